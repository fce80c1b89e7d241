// Box labels: counts, the ZPL text byte for byte on a pseudo-terminal, escaping, the port's life.
#include "report_fixture.h"

#include "foundation/MsgBox.h"
#include "reports/BoxLabel.h"
#include "support/ZplBarcode.h"

#include <QTest>

using namespace ReportFixture;
using BoxLabel::Kind;

namespace {

// The label exactly as it must reach the printer, pieces joined.
QByteArray golden(const QByteArray &barcodePos, const QByteArray &barcodeData, const QByteArray &pumbun,
                  const QByteArray &partLine, const QByteArray &nameLine, const QByteArray &lot, const QByteArray &pack,
                  const QByteArray &count)
{
    // The label is assembled in the order the pieces are sent; everything up to the barcode is the
    // same for every label, and only the arguments below vary with the kind and the texts.
    QByteArray b;
    b += "\x10"
         "CT~~CD,~CC^~CT~";
    b += "^XA~TA000~JSN^LT0^MNW^MTT^PON^PMN^LH0,0^JMA^PR2,2~SD15^JUS^LRN^CI0^XZ";
    b += "^XA"
         "^MMT"
         "^PW799"
         "^LL0759"
         "^LS0";
    b += "^FO22,30^GB765,715,8^FS";
    b += "^FT44,99^A0N,73,72^FH\\^FDZAV CORP^FS";
    b += "^FO25,112^GB755,0,3^FS"
         "^FO25,467^GB755,0,3^FS"
         "^FO25,522^GB755,0,3^FS"
         "^FO25,678^GB550,0,3^FS"
         "^FO25,181^GB755,0,3^FS";
    b += "^FT55,367^A0N,34,33^FH\\^FDNO^FS";
    b += "^FT35,723^A0N,34,33^FH\\^FDQTY / BOX^FS";
    b += "^FT602,511^A0N,34,33^FH\\^FDJUDGMENT^FS";
    b += "^FT165,511^A0N,34,33^FH\\^FDDELIVERY LOT NO^FS";
    b += "^FT39,316^A0N,34,33^FH\\^FDPART^FS";
    b += "^FT35,163^A0N,34,33^FH\\^FDCONTROL NUMBER^FS";
    b += "^FO123,184^GB0,286,3^FS"
         "^FO303,115^GB0,67,3^FS"
         "^FO183,682^GB0,59,3^FS"
         "^FO575,470^GB0,267,3^FS";
    // barcodePos carries the barcode's module and placement prefix, which differs by kind: the
    // Small rows put it at x 270 and the Large rows at x 230.
    b += barcodePos;
    // The data uses ZPL's Code 128 invocation codes: ">;" starts subset C, which packs digits in
    // pairs, and ">6" switches to subset B for a leftover odd digit. So the 11-digit record
    // 20260310001 becomes ">;2026031000>61".
    b += "^FD" + barcodeData + "^FS";
    b += "^FT325,165^A0N,50,35^FH\\^FD" + pumbun + "^FS";
    // partLine and nameLine are passed whole, with position and font, because both change with the
    // length of the text they carry.
    b += partLine;
    b += nameLine;
    // lot is passed already cut: a deliveryLot of LOT12345678 reaches the printer as LOT1234, its
    // first seven characters.
    b += "^FT95,630^A0N,90,50^FH\\^FD" + lot + "^FS";
    b += "^FT335,720^A0N,35,35^FH\\^FD" + pack + "^FS";
    // The count from Label::count goes into ^PQ, so one label text prints that many copies.
    b += "^PQ" + count + ",0,1,Y^XZ";
    return b;
}

} // namespace

class tst_boxlabel : public QObject {
    Q_OBJECT
private slots:
    // Each test reads MsgBox::history() to see what the operator was told, so the boxes of earlier
    // tests are cleared first.
    void init() { MsgBox::clearHistory(); }

    void labelCount_data()
    {
        QTest::addColumn<double>("good");
        QTest::addColumn<double>("pack");
        QTest::addColumn<qint64>("count");
        // The box count is good divided by pack, rounded up: 100 / 30 = 3.33 gives 4, because the
        // last box is only partly filled.
        QTest::newRow("100/30 a part-filled box counts") << 100.0 << 30.0 << qint64(4);
        QTest::newRow("90/30 even") << 90.0 << 30.0 << qint64(3);
        // A pack quantity of 0 gives 0 labels rather than a division by zero.
        QTest::newRow("no pack quantity") << 100.0 << 0.0 << qint64(0);
        QTest::newRow("nothing good") << 0.0 << 30.0 << qint64(0);
        QTest::newRow("fewer than a box") << 7.0 << 30.0 << qint64(1);
    }
    void labelCount()
    {
        QFETCH(double, good);
        QFETCH(double, pack);
        QFETCH(qint64, count);
        QCOMPARE(BoxLabel::labelCount(good, pack), count);
    }

    void checkCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("check");
        QTest::addColumn<int>("count");
        // A run of zeros is its own result, Zero, apart from Invalid, so that the caller can
        // refuse it with its own message.
        QTest::newRow("0") << "0" << int(BoxLabel::CountCheck::Zero) << 0;
        QTest::newRow("00") << "00" << int(BoxLabel::CountCheck::Zero) << 0;
        QTest::newRow("empty") << "" << int(BoxLabel::CountCheck::Invalid) << 0;
        QTest::newRow("2.5") << "2.5" << int(BoxLabel::CountCheck::Invalid) << 0;
        QTest::newRow("-3") << "-3" << int(BoxLabel::CountCheck::Invalid) << 0;
        QTest::newRow("1,000") << "1,000" << int(BoxLabel::CountCheck::Invalid) << 0;
        // Any non-digit is Invalid, so printer commands cannot reach ^PQ through the count.
        QTest::newRow("injected") << "1^XZ" << int(BoxLabel::CountCheck::Invalid) << 0;
        QTest::newRow("5") << "5" << int(BoxLabel::CountCheck::Ok) << 5;
        QTest::newRow("007") << "007" << int(BoxLabel::CountCheck::Ok) << 7;
        QTest::newRow("10000, past the old ceiling") << "10000" << int(BoxLabel::CountCheck::Ok) << 10000;
        // The ceiling is eight digits: 99999999 passes and 100000000 does not.
        QTest::newRow("eight digits, what ^PQ carries") << "99999999" << int(BoxLabel::CountCheck::Ok) << 99999999;
        QTest::newRow("nine digits") << "100000000" << int(BoxLabel::CountCheck::Invalid) << 0;
        // Leading zeros do not count toward the eight digits: twelve characters pass here as
        // 12345678.
        QTest::newRow("eight digits behind zeros") << "000012345678" << int(BoxLabel::CountCheck::Ok) << 12345678;
    }
    void checkCount()
    {
        QFETCH(QString, text);
        QFETCH(int, check);
        QFETCH(int, count);
        int n = 0;
        QCOMPARE(int(BoxLabel::checkCount(text, &n)), check);
        // n is compared only for Ok, so nothing relies on its value after Zero or Invalid.
        if (check == int(BoxLabel::CountCheck::Ok)) QCOMPARE(n, count);
    }

    void fieldText_data()
    {
        // clang-format off
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("plain") << "86511-AA000" << "86511-AA000";
        QTest::newRow("backslash") << "A\\B" << "A\\5CB";
        QTest::newRow("caret") << "A^XZ" << "A\\5EXZ";
        QTest::newRow("tilde") << "~JA" << "\\7EJA";
        QTest::newRow("all") << "\\^~" << "\\5C\\5E\\7E";
        // Korean passes fieldText unchanged; it is turned into the printer's code page only at
        // sending, as the golden bytes show.
        QTest::newRow("korean") << "범퍼" << "범퍼";
        // clang-format on
    }
    void fieldText()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(BoxLabel::fieldText(in), out);
    }

    // Both kinds and both sides of the 9/10-character font thresholds, byte for byte.
    void goldenOnPort_data()
    {
        // clang-format off
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("culha");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("small, 10-character part, short name")
            << int(Kind::Small) << "86511-AA00" << "범퍼"
            << golden("^BY4,3,92^FT270,380^BCN,,N,N", ">;2026031000>61", "86511-AA000",
                      "^FT230,255^A0N,70,50^FH\\^FD86511-AA00^FS",
                      "^FT385,450^A0N,80,45^FH\\^FD\xb9\xfc\xc6\xdb^FS", "LOT1234", "30", "4");
        // The 9/10 thresholds work in opposite directions. A 10-character part number takes the
        // smaller 70,50 font at x 230, and a 9-character one takes 80,60 at x 290. A 10-character
        // name takes 80,35 at x 210, and 9 or fewer take 80,45 at x 385.
        QTest::newRow("large, 9-character part, 10-character name")
            << int(Kind::Large) << "86511-AA0" << "프론트 범퍼 커버A"
            << golden("^BY4,3,92^FT230,380^BCN,,N,N", ">;2026031000>61", "86511-AA000",
                      "^FT290,255^A0N,80,60^FH\\^FD86511-AA0^FS",
                      "^FT210,450^A0N,80,35^FH\\^FD\xc7\xc1\xb7\xd0\xc6\xae \xb9\xfc\xc6\xdb \xc4\xbf\xb9\xf6" "A^FS",
                      "LOT1234", "30", "4");
        // An empty culhaPumbun is printed as the literal text NULL in the part line, not as an
        // empty field.
        QTest::newRow("large, 9-character name, empty part prints NULL")
            << int(Kind::Large) << "" << "123456789"
            << golden("^BY4,3,92^FT230,380^BCN,,N,N", ">;2026031000>61", "86511-AA000",
                      "^FT290,255^A0N,80,60^FH\\^FDNULL^FS", "^FT385,450^A0N,80,45^FH\\^FD123456789^FS",
                      "LOT1234", "30", "4");
        // clang-format on
    }
    void goldenOnPort()
    {
        QFETCH(int, kind);
        QFETCH(QString, culha);
        QFETCH(QString, name);
        QFETCH(QByteArray, expected);
        // Each row gets a fresh pseudo-terminal, so readAll returns only this row's label.
        Pty pty;
        QVERIFY(pty.ok());
        BoxLabel::Label l;
        l.kind = Kind(kind);
        l.recordNo = QStringLiteral("20260310001");
        l.pumbun = QStringLiteral("86511-AA000");
        l.culhaPumbun = culha;
        l.productName = name;
        l.deliveryLot = QStringLiteral("LOT12345678");
        l.packQty = QStringLiteral("30");
        l.count = 4;
        const QStringList pieces = BoxLabel::pieces(l);
        // pieces() yields 32 strings; injectedTextsAreEscaped relies on index 26 being the pumbun
        // line and index 28 the name line.
        QCOMPARE(pieces.size(), 32);
        QCOMPARE(int(BoxLabel::send(pty.slaveName(), pieces)), int(BoxLabel::SendResult::Sent));
        // readAll stops only after 200 ms of quiet, so send must have written the whole label
        // before this comparison can pass.
        QCOMPARE(pty.readAll(), expected);
        QCOMPARE(pty.openCountBeyondOwn(), 0); // closed after the label
    }

    // Printer commands in a product's texts travel as hex escapes, never as commands.
    void injectedTextsAreEscaped()
    {
        // Only pumbun and productName carry injected text; all other fields keep their defaults.
        BoxLabel::Label l;
        l.pumbun = QStringLiteral("A^XZ~JA");
        l.productName = QStringLiteral("B\\C");
        l.count = 1;
        const QStringList p = BoxLabel::pieces(l);
        QCOMPARE(p.at(26), QStringLiteral("^FT325,165^A0N,50,35^FH\\^FDA\\5EXZ\\7EJA^FS"));
        QCOMPARE(p.at(28), QStringLiteral("^FT385,450^A0N,80,45^FH\\^FDB\\5CC^FS"));
    }

    // The barcode as a scanner reads it off the printed label: every digit of the record.
    void barcodeScansWhole_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("record");
        // The records differ in their last digits and in length, odd and even, so a reader that
        // lost an unpaired digit would turn up here.
        QTest::newRow("board record, 11 digits") << int(Kind::Small) << "20261217002";
        QTest::newRow("its neighbour of the same ten") << int(Kind::Large) << "20261217012";
        QTest::newRow("step record, 14 digits") << int(Kind::Large) << "20261217002001";
        QTest::newRow("one digit") << int(Kind::Small) << "7";
        // Non-digits cannot use subset C, so the whole record must go out in subset B.
        QTest::newRow("not digits, in subset B") << int(Kind::Small) << "R-2026A";
    }
    void barcodeScansWhole()
    {
        QFETCH(int, kind);
        QFETCH(QString, record);
        BoxLabel::Label l;
        l.kind = Kind(kind);
        l.recordNo = record;
        QString error;
        // The pieces are joined and encoded to bytes exactly as send would write them. The reader
        // then decodes the ^BC field to the value a scanner would see.
        const QStringList scanned = ZplBarcode::scan(BoxLabel::encode(BoxLabel::pieces(l).join(QString())), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(scanned, QStringList{QStringLiteral("CODE-128:") + record});
    }

    // The reader drops an unpaired digit of subset C as the printer does, so pairs alone lose the
    // last digit of an odd record.
    void readerDropsUnpairedDigit()
    {
        QString error;
        // With ">;" alone, the 11-digit record loses its last digit and reads 2026121700. This is
        // why the label adds ">6" and the odd digit.
        QCOMPARE(ZplBarcode::scan("^BY4,3,92^FT270,380^BCN,,N,N^FD>;20261217002^FS", &error),
                 QStringList{QStringLiteral("CODE-128:2026121700")});
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void portThatCannotOpen()
    {
        QString error;
        // A path that cannot be opened gives OpenFailed and fills error with text the caller can
        // show.
        QCOMPARE(int(BoxLabel::send(QStringLiteral("/dev/nonexistent-label-port"), {QStringLiteral("^XA")}, &error)),
                 int(BoxLabel::SendResult::OpenFailed));
        QVERIFY(!error.isEmpty());
    }

    // A printer that takes nothing: the write fails and the port is closed all the same.
    void portClosedAfterFailedWrite()
    {
        Pty pty;
        QVERIFY(pty.ok());
        // 512 KiB is more than the pseudo-terminal queues while the master side is not read, so
        // the write cannot finish.
        const QStringList big{QString(512 * 1024, QLatin1Char('A'))};
        QCOMPARE(int(BoxLabel::send(pty.slaveName(), big)), int(BoxLabel::SendResult::WriteFailed));
        // The slave was opened and the write failed, yet no descriptor of the port is left open.
        QCOMPARE(pty.openCountBeyondOwn(), 0);
    }

    // The print from a grid row's values: the product and lot come from the database.
    void printFromDatabase()
    {
        QTemporaryDir dir;
        // The record's lot is LT-20260310-9, so the printed lot shows what print does to a lot
        // read from the database.
        QVERIFY(
            open(dir, masterSql()
                          + recordSql(QStringLiteral("20260310001"), QStringLiteral("S1"), QStringLiteral("2026-03-10"),
                                      QStringLiteral("002"), QStringLiteral("P1"), 90, 0, QStringLiteral("2026-03-10"),
                                      QStringLiteral("0101"), QStringLiteral("'LT-20260310-9'"))));
        Pty pty;
        QVERIFY(pty.ok());
        BoxLabel::Request r;
        r.kind = Kind::Large;
        r.countText = QStringLiteral("5");
        r.productCode = QStringLiteral("P1");
        r.packQty = QStringLiteral("30");
        r.recordNo = QStringLiteral("20260310001");
        // Request carries only grid values. print looks up the product's pumbun, culhaPumbun and
        // name and the record's lot before building the label.
        QCOMPARE(int(BoxLabel::print(r, QStringLiteral("실적내역"), pty.slaveName())), int(BoxLabel::Outcome::Printed));
        const QByteArray got = pty.readAll();
        QVERIFY(got.contains("^FT325,165^A0N,50,35^FH\\^FD86511-AA000^FS"));
        // P1's culhaPumbun 86511-AA000K is 11 characters, so it takes the 10-or-more font: 70,50
        // at x 230.
        QVERIFY(got.contains("^FT230,255^A0N,70,50^FH\\^FD86511-AA000K^FS"));
        // LT-20260310-9 is cut to its first seven characters, LT-2026.
        QVERIFY(got.contains("^FT95,630^A0N,90,50^FH\\^FDLT-2026^FS"));
        // Kind::Large places the barcode at x 230, and the record 20260310001 ends in subset B
        // with its odd digit 1.
        QVERIFY(got.contains("^BY4,3,92^FT230,380^BCN,,N,N^FD>;2026031000>61^FS"));
        QVERIFY(got.endsWith("^PQ5,0,1,Y^XZ"));

        // A product without a master row ends the print before the port is touched.
        r.productCode = QStringLiteral("NOPE");
        // An unknown product code stops print at the lookup.
        QCOMPARE(int(BoxLabel::print(r, QStringLiteral("실적내역"), pty.slaveName())),
                 int(BoxLabel::Outcome::ProductMissing));
        // A count of 0 is refused before anything is read.
        r.productCode = QStringLiteral("P1");
        // "0" is checked before the product or record is read and yields CountZero.
        r.countText = QStringLiteral("0");
        QCOMPARE(int(BoxLabel::print(r, QStringLiteral("실적내역"), pty.slaveName())),
                 int(BoxLabel::Outcome::CountZero));
        // Neither refused print wrote anything to the port.
        QCOMPARE(pty.readAll(), QByteArray());
    }

    // Characters the printer's code page lacks are named; Korean, hanja and the escapes pass.
    void unencodable_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lacking");
        // The escape characters themselves are in the code page; only characters outside it are
        // reported.
        QTest::newRow("korean and ascii") << "프론트 범퍼 86511-AA000 \\^~" << "";
        QTest::newRow("hanja") << "漢字" << "";
        // A character the code page lacks is named once, however often it occurs.
        QTest::newRow("emoji, once though twice")
            << QStringLiteral("범퍼") + QString::fromUcs4(U"\U0001F600") + QString::fromUcs4(U"\U0001F600")
            << QString::fromUcs4(U"\U0001F600");
        // Only the lacking characters come back, in their order in the text; the ASCII ones are
        // dropped.
        QTest::newRow("thai") << "ABCกข" << "กข";
        QTest::newRow("empty") << "" << "";
        // clang-format on
    }
    void unencodable()
    {
        QFETCH(QString, text);
        QFETCH(QString, lacking);
        QCOMPARE(BoxLabel::unencodable(text), lacking);
    }

    // A product text the code page lacks: the label is refused, naming the text, before the port
    // is opened.
    void unencodableTextRefused()
    {
        // P1's name is changed so that it holds two Thai characters after the Korean word.
        QTemporaryDir dir;
        QVERIFY(open(
            dir,
            masterSql()
                + QStringLiteral("UPDATE B_PRODUCT_MASTER SET product_name = '범퍼 กข' WHERE product_code = 'P1';\n")
                + recordSql(QStringLiteral("20260310001"), QStringLiteral("S1"), QStringLiteral("2026-03-10"),
                            QStringLiteral("002"), QStringLiteral("P1"), 90, 0)));
        Pty pty;
        QVERIFY(pty.ok());
        BoxLabel::Request r;
        r.kind = Kind::Small;
        r.countText = QStringLiteral("2");
        r.productCode = QStringLiteral("P1");
        r.packQty = QStringLiteral("30");
        r.recordNo = QStringLiteral("20260310001");
        QString bad;
        // On Unencodable, the bad out-parameter receives the whole offending text, not just its
        // lacking characters.
        QCOMPARE(int(BoxLabel::print(r, QStringLiteral("실적내역"), pty.slaveName(), &bad)),
                 int(BoxLabel::Outcome::Unencodable));
        QCOMPARE(bad, QStringLiteral("범퍼 กข"));
        // Nothing was written and, by the next check, no descriptor of the port is open: the check
        // comes before the port is opened.
        QCOMPARE(pty.readAll(), QByteArray());
        QCOMPARE(pty.openCountBeyondOwn(), 0);
        // The message names the lacking characters on its first line and the full text on the
        // second.
        QCOMPARE(BoxLabel::unencodableMessage(bad),
                 QStringLiteral("라벨 프린터가 찍을 수 없는 글자가 있습니다: กข\n범퍼 กข\n출력할 수 없습니다."));
    }

    void portName()
    {
        QTemporaryDir dir;
        // A deploy.ini without a LABEL_PORT line makes portName fall back to /dev/ttyS8.
        TestDb::writeDeploy(dir.path(), dir.path());
        AppEnv::setAppPath(dir.path());
        QCOMPARE(BoxLabel::portName(), QStringLiteral("/dev/ttyS8"));
        // With a LABEL_PORT line, the port named there is returned instead.
        TestDb::writeDeploy(dir.path(), dir.path(), QString(), {QStringLiteral("LABEL_PORT=/dev/ttyUSB0")});
        QCOMPARE(BoxLabel::portName(), QStringLiteral("/dev/ttyUSB0"));
        // The app path is reset so that later tests do not read this temporary folder's
        // deploy.ini.
        AppEnv::setAppPath(QString());
    }
};

QTEST_MAIN(tst_boxlabel)
#include "tst_boxlabel.moc"
