/*
 * Prints box labels on a serial label printer. print first validates the typed count, then reads
 * the product's name and part numbers and the record's lot from the database. It fills a Label and
 * refuses any text the printer's code page cannot carry. pieces builds the printer command
 * strings, escaping field text and encoding the barcode, and send writes them in order over a
 * 9600-baud line. The message helpers turn count and encoding outcomes into operator notices for
 * the small or large kind.
 */
#include "reports/BoxLabel.h"

#include "foundation/AppEnv.h"
#include "foundation/ModDB.h"
#include "foundation/PrivateProfile.h"
#include "production/LabelNumber.h"

#include <cmath>
#include <QDir>
#include <QSerialPort>
#include <QStringEncoder>

namespace BoxLabel {

// Rounds up to whole labels: good 25, perBox 10 gives floor 2 with a remainder of 5, so 3; good 20
// gives exactly 2. A perBox of 0 gives 0.
qint64 labelCount(double good, double perBox)
{
    if (perBox == 0) return 0;
    const double q = std::floor(good / perBox);
    const qint64 whole = static_cast<qint64>(q);
    return std::fmod(good, perBox) == 0 ? whole : whole + 1;
}

CountCheck checkCount(const QString &text, int *count)
{
    const QString t = text.trimmed();
    bool digits = !t.isEmpty();
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) digits = false;
    // An empty or non-digit count is nothing ^PQ can carry.
    if (!digits) return CountCheck::Invalid;
    // Leading zeros are stripped before the length check: "007" gives 7, "000" gives Zero, and
    // "000012345678" still fits because its eight digits remain, so toInt cannot overflow.
    qsizetype lead = 0;
    while (lead < t.size() && t.at(lead) == QLatin1Char('0')) ++lead;
    const QString s = t.mid(lead);
    if (s.isEmpty()) return CountCheck::Zero;
    // ^PQ carries at most eight digits.
    if (s.size() > 8) return CountCheck::Invalid;
    if (count) *count = s.toInt();
    return CountCheck::Ok;
}

// Each field is opened with ^FH\, so a backslash followed by two hex digits is read as an escape;
// the three command characters are sent that way, for example "A^B" becomes "A\5EB".
QString fieldText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\5C");
        else if (c == QLatin1Char('^'))
            out += QStringLiteral("\\5E");
        else if (c == QLatin1Char('~'))
            out += QStringLiteral("\\7E");
        else
            out += c;
    }
    return out;
}

// For example, "1234" gives ">;1234", and "12345" gives ">;1234>65", with the odd last digit after
// the switch. A number containing any non-digit is sent whole after ">:".
QString barcodeData(const QString &recordNo)
{
    bool digits = true;
    for (const QChar c : recordNo)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) digits = false;
    if (!digits) return QStringLiteral(">:") + recordNo;
    // Subset C carries digit pairs and the printer drops an unpaired last digit: it goes in B.
    if (recordNo.size() % 2 == 0) return QStringLiteral(">;") + recordNo;
    return QStringLiteral(">;") + recordNo.chopped(1) + QStringLiteral(">6") + recordNo.right(1);
}

QStringList pieces(const Label &l)
{
    const bool large = l.kind == Kind::Large;
    // An empty part number or name prints as the word NULL rather than leaving the field blank.
    const auto orNull = [](const QString &s) { return s.isEmpty() ? QStringLiteral("NULL") : s; };
    const QString pumbun = orNull(l.pumbun);
    const QString culha = orNull(l.culhaPumbun);
    const QString name = orNull(l.productName);

    QStringList p;
    // The pieces are sent in this order. Names longer than nine characters take the smaller font
    // at a further-left position, the large kind shifts the barcode left, the delivery lot is cut
    // to seven characters, and ^PQ carries the validated count.
    p << QChar(0x10) + QStringLiteral("CT~~CD,~CC^~CT~")
      << QStringLiteral("^XA~TA000~JSN^LT0^MNW^MTT^PON^PMN^LH0,0^JMA^PR2,2~SD15^JUS^LRN^CI0^XZ")
      << QStringLiteral("^XA") << QStringLiteral("^MMT") << QStringLiteral("^PW799") << QStringLiteral("^LL0759")
      << QStringLiteral("^LS0") << QStringLiteral("^FO22,30^GB765,715,8^FS")
      << QStringLiteral("^FT44,99^A0N,73,72^FH\\^FDZAV CORP^FS") << QStringLiteral("^FO25,112^GB755,0,3^FS")
      << QStringLiteral("^FO25,467^GB755,0,3^FS") << QStringLiteral("^FO25,522^GB755,0,3^FS")
      << QStringLiteral("^FO25,678^GB550,0,3^FS") << QStringLiteral("^FO25,181^GB755,0,3^FS")
      << QStringLiteral("^FT55,367^A0N,34,33^FH\\^FDNO^FS") << QStringLiteral("^FT35,723^A0N,34,33^FH\\^FDQTY / BOX^FS")
      << QStringLiteral("^FT602,511^A0N,34,33^FH\\^FDJUDGMENT^FS")
      << QStringLiteral("^FT165,511^A0N,34,33^FH\\^FDDELIVERY LOT NO^FS")
      << QStringLiteral("^FT39,316^A0N,34,33^FH\\^FDPART^FS")
      << QStringLiteral("^FT35,163^A0N,34,33^FH\\^FDCONTROL NUMBER^FS") << QStringLiteral("^FO123,184^GB0,286,3^FS")
      << QStringLiteral("^FO303,115^GB0,67,3^FS") << QStringLiteral("^FO183,682^GB0,59,3^FS")
      << QStringLiteral("^FO575,470^GB0,267,3^FS")
      << (large ? QStringLiteral("^BY4,3,92^FT230,380^BCN,,N,N") : QStringLiteral("^BY4,3,92^FT270,380^BCN,,N,N"))
      << QStringLiteral("^FD") + barcodeData(l.recordNo) + QStringLiteral("^FS")
      << QStringLiteral("^FT325,165^A0N,50,35^FH\\^FD") + fieldText(pumbun) + QStringLiteral("^FS")
      << (culha.size() > 9 ? QStringLiteral("^FT230,255^A0N,70,50^FH\\^FD")
                           : QStringLiteral("^FT290,255^A0N,80,60^FH\\^FD"))
             + fieldText(culha) + QStringLiteral("^FS")
      << (name.size() > 9 ? QStringLiteral("^FT210,450^A0N,80,35^FH\\^FD")
                          : QStringLiteral("^FT385,450^A0N,80,45^FH\\^FD"))
             + fieldText(name) + QStringLiteral("^FS")
      << QStringLiteral("^FT95,630^A0N,90,50^FH\\^FD") + fieldText(l.deliveryLot.left(7)) + QStringLiteral("^FS")
      << QStringLiteral("^FT335,720^A0N,35,35^FH\\^FD") + fieldText(l.packQty) + QStringLiteral("^FS")
      << QStringLiteral("^PQ") + QString::number(l.count) + QStringLiteral(",0,1,Y^XZ");
    return p;
}

namespace {

QStringEncoder labelEncoder()
{
#ifdef Q_OS_WIN
    // The system's ANSI code page.
    return QStringEncoder(QStringConverter::System);
#else
    // The plant's Korean Windows code page; ICU's "windows-949" keeps the backslash at 0x5C.
    return QStringEncoder("windows-949");
#endif
}

QStringDecoder labelDecoder()
{
#ifdef Q_OS_WIN
    return QStringDecoder(QStringConverter::System);
#else
    return QStringDecoder("windows-949");
#endif
}

} // namespace

QByteArray encode(const QString &text)
{
    QStringEncoder enc = labelEncoder();
    return enc.encode(text);
}

// Returns each character that fails to survive encoding and decoding, listed once in order of
// first appearance; an empty result means the whole text can be printed.
QString unencodable(const QString &text)
{
    // A character has its place when it comes back unchanged from the code page.
    QString lacking;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is tested as one character, so a character outside the basic plane is
        // not split into two halves that would each fail.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2
                                                                                                                   : 1;
        const QString ch = text.mid(i, n);
        i += n - 1;
        // A fresh encoder and decoder for each character keep an error on one character from
        // marking the ones after it.
        QStringEncoder enc = labelEncoder();
        QStringDecoder dec = labelDecoder();
        const QByteArray bytes = enc.encode(ch);
        const QString back = dec.decode(bytes);
        if (enc.hasError() || dec.hasError() || back != ch) {
            if (!lacking.contains(ch)) lacking += ch;
        }
    }
    return lacking;
}

QString portName()
{
    // The label port is the deployment's; deploy.ini is only read here, never written.
    const QString file = QDir(AppEnv::appPath()).filePath(QStringLiteral("deploy.ini"));
    // The DEPLOY section's LABEL_PORT key is read with a 1024-character limit; an empty or absent
    // value falls back to the platform's fixed port below.
    const QString v = PrivateProfile::readString(QStringLiteral("DEPLOY"), QStringLiteral("LABEL_PORT"), QString(),
                                                 file, 1024);
    if (!v.isEmpty()) return v;
#ifdef Q_OS_WIN
    return QStringLiteral("COM9");
#else
    return QStringLiteral("/dev/ttyS8");
#endif
}

SendResult send(const QString &port, const QStringList &parts, QString *error)
{
    QSerialPort sp;
    sp.setPortName(port);
    // The port is opened write-only; an open failure returns before any line settings are tried.
    if (!sp.open(QIODevice::WriteOnly)) {
        if (error) *error = sp.errorString();
        return SendResult::OpenFailed;
    }
    // The line is 9600 baud, 8 data bits, no parity, one stop bit and no flow control; any setting
    // that fails closes the port and counts as a write failure.
    const bool lineOk = sp.setBaudRate(QSerialPort::Baud9600) && sp.setDataBits(QSerialPort::Data8)
                        && sp.setParity(QSerialPort::NoParity) && sp.setStopBits(QSerialPort::OneStop)
                        && sp.setFlowControl(QSerialPort::NoFlowControl);
    if (!lineOk) {
        if (error) *error = sp.errorString();
        sp.close();
        return SendResult::WriteFailed;
    }
    for (const QString &piece : parts) {
        const QByteArray bytes = encode(piece);
        qint64 done = 0;
        while (done < bytes.size()) {
            // A write may take only part of the bytes, so the loop advances by what was accepted;
            // a negative return stops it short, which the flush test below treats as failure.
            const qint64 n = sp.write(bytes.constData() + done, bytes.size() - done);
            if (n < 0) break;
            done += n;
        }
        // Each wait writes one chunk: the piece is out only when nothing is left to write.
        bool flushed = done == bytes.size();
        while (flushed && sp.bytesToWrite() > 0) flushed = sp.waitForBytesWritten(5000);
        // A piece that was not fully written, or a 5-second wait that timed out, closes the port,
        // and the remaining pieces are never sent.
        if (!flushed) {
            if (error) *error = sp.errorString();
            sp.close();
            return SendResult::WriteFailed;
        }
    }
    sp.close();
    return SendResult::Sent;
}

Outcome print(const Request &r, const QString &location, const QString &port, QString *badText)
{
    int count = 0;
    // The count is checked before any database read, so a bad count never reaches the printer or
    // the database.
    switch (checkCount(r.countText, &count)) {
    case CountCheck::Zero: return Outcome::CountZero;
    case CountCheck::Invalid: return Outcome::CountInvalid;
    case CountCheck::Ok: break;
    }

    bool ok = false;
    SqlStatement product(
        QStringLiteral("SELECT COALESCE(product_name, ''), COALESCE(pumbun, ''), COALESCE(culha_pumbun, '')"
                       "\nFROM B_PRODUCT_MASTER WHERE product_code = ?"),
        {Db::bindText(r.productCode)});
    const QVariantList row = gfGET_ROW(product, gAdoCn, location, &ok);
    if (!ok) return Outcome::ReadFailed;
    // A row of fewer than three values is reported as a missing product rather than a read
    // failure.
    if (row.size() < 3) return Outcome::ProductMissing;

    // The delivery lot is the record's own lot, as its route card prints it.
    SqlStatement lot(QStringLiteral("SELECT lot_no FROM P_SANGSAN_MASTER WHERE op_seq_sub = ?"),
                     {Db::bindText(r.recordNo)});
    // A null lot_no becomes an empty delivery lot through toString.
    const QVariant lotNo = gfGET_VALUE(lot, gAdoCn, location, &ok);
    if (!ok) return Outcome::ReadFailed;

    Label l;
    l.kind = r.kind;
    l.recordNo = r.recordNo;
    l.productName = row.at(0).toString();
    l.pumbun = row.at(1).toString();
    l.culhaPumbun = row.at(2).toString();
    l.deliveryLot = lotNo.toString();
    l.packQty = r.packQty;
    l.count = count;

    // A character the printer's code page lacks would print as "?": the label is refused.
    for (const QString &t : {l.recordNo, l.pumbun, l.culhaPumbun, l.productName, l.deliveryLot.left(7), l.packQty}) {
        if (!unencodable(t).isEmpty()) {
            if (badText) *badText = t;
            return Outcome::Unencodable;
        }
    }

    switch (send(port, pieces(l))) {
    case SendResult::Sent: return Outcome::Printed;
    case SendResult::OpenFailed: return Outcome::OpenFailed;
    case SendResult::WriteFailed: return Outcome::WriteFailed;
    }
    // Reached only for a SendResult outside the three handled values.
    return Outcome::WriteFailed;
}

QString zeroCountMessage(Kind kind)
{
    // Any kind other than Small gets the large-pack wording.
    return (kind == Kind::Small ? QStringLiteral("소포장출력수가 0 입니다.")
                                : QStringLiteral("대포장출력수가 0 입니다."))
           + QStringLiteral("\n출력할 수 없습니다.");
}

QString invalidCountMessage(Kind kind)
{
    return (kind == Kind::Small ? QStringLiteral("소포장출력수는 1에서 99999999 사이의 정수여야 합니다.")
                                : QStringLiteral("대포장출력수는 1에서 99999999 사이의 정수여야 합니다."))
           + QStringLiteral("\n출력할 수 없습니다.");
}

QString typedCountNotice(Kind kind, const QString &typed)
{
    // The range passed for the notice is 0 to 99999999, the widest count that the eight-digit ^PQ
    // limit in checkCount accepts.
    return LabelNumber::rangeNotice(
        kind == Kind::Small ? QStringLiteral("소포장출력수") : QStringLiteral("대포장출력수"), typed, 0, 99999999);
}

QString unencodableMessage(const QString &text)
{
    // The message lists only the characters that cannot be printed, then repeats the whole text so
    // the operator can find them.
    return QStringLiteral("라벨 프린터가 찍을 수 없는 글자가 있습니다: ") + unencodable(text) + QStringLiteral("\n")
           + text + QStringLiteral("\n출력할 수 없습니다.");
}

} // namespace BoxLabel
