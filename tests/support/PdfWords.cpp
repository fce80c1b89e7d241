/*
 * Reads where each word sits on page 1 of a PDF and checks that expected texts lie inside their
 * cells. read() runs pdftotext in bounding-box mode, replaces stray control bytes, and turns each
 * word element into a Word with its text and box in points. check() flags every word shorter than
 * minHeight, then for each Placed text joins the words wholly inside its cell in reading order and
 * looks for the text without its blanks. The faults are returned joined by newlines, so an empty
 * string means every check passed.
 */
#include "PdfWords.h"

#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>

namespace PdfWords {

namespace {

QString describe(const Word &w)
{
    // Gives text such as "\"AB\" at (10.00, 20.50) 30.00 x 12.00 pt" for fault messages.
    return QStringLiteral("\"%1\" at (%2, %3) %4 x %5 pt")
        .arg(w.text)
        .arg(w.box.left(), 0, 'f', 2)
        .arg(w.box.top(), 0, 'f', 2)
        .arg(w.box.width(), 0, 'f', 2)
        .arg(w.box.height(), 0, 'f', 2);
}

bool inside(const QRectF &box, const QRectF &cell)
{
    // The reader's boxes are rounded to hundredths of a point.
    return cell.adjusted(-0.05, -0.05, 0.05, 0.05).contains(box);
}

} // namespace

QList<Word> read(const QString &pdf, QString *error)
{
    QList<Word> out;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                          QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    // On a timeout, a crash or a non-zero exit the list is empty and the error carries pdftotext's
    // stderr.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error) *error = QStringLiteral("pdftotext failed: ") + QString::fromUtf8(p.readAllStandardError());
        return out;
    }
    // A glyph mapped to a control character (a blank of some faces) is no valid XML: keep it as a
    // replacement character, so it shows in the words rather than spoiling the page.
    QByteArray raw = p.readAllStandardOutput();
    QByteArray clean;
    clean.reserve(raw.size());
    for (const char ch : std::as_const(raw)) {
        // The byte is compared as unsigned, so UTF-8 bytes of Korean text (0x80 and above) pass
        // untouched; only single control bytes are replaced.
        if (uchar(ch) < 0x20 && ch != '\t' && ch != '\n' && ch != '\r')
            clean += "\xEF\xBF\xBD";
        else
            clean += ch;
    }
    QXmlStreamReader xml(clean);
    while (!xml.atEnd()) {
        // Only the start tags of word elements matter. readElementText() then consumes the word's
        // text up to its end tag.
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("word")) continue;
        const QXmlStreamAttributes a = xml.attributes();
        const double x0 = a.value(QLatin1String("xMin")).toDouble();
        const double y0 = a.value(QLatin1String("yMin")).toDouble();
        const double x1 = a.value(QLatin1String("xMax")).toDouble();
        const double y1 = a.value(QLatin1String("yMax")).toDouble();
        out << Word{xml.readElementText(), QRectF(QPointF(x0, y0), QPointF(x1, y1))};
    }
    if (xml.hasError() && error) *error = QStringLiteral("unreadable pdftotext output: ") + xml.errorString();
    // After any XML error the whole list is dropped, so a half-read page cannot pass the checks.
    if (xml.hasError()) out.clear();
    return out;
}

QString check(const QList<Word> &words, const QList<Placed> &placed, double minHeight)
{
    QStringList faults;
    // Every word on the page must meet minHeight, whether or not it belongs to a placed text.
    for (const Word &w : words)
        if (w.box.height() < minHeight) faults << QStringLiteral("too small: ") + describe(w);
    for (const Placed &pl : placed) {
        // The reader joins words whose gap is narrow (a blank between Korean syllables), so the
        // words inside the cell are compared without their blanks, in reading order.
        QList<Word> in;
        QStringList across;
        for (const Word &w : words) {
            // Words wholly inside the cell are collected; words that only cross the cell's edge
            // are kept for the message.
            if (inside(w.box, pl.cell))
                in << w;
            else if (w.box.intersects(pl.cell))
                across << describe(w);
        }
        std::sort(in.begin(), in.end(), [](const Word &a, const Word &b) {
            // Words whose tops differ by more than 1 pt are on different lines, ordered top to
            // bottom; otherwise they are ordered left to right.
            if (qAbs(a.box.top() - b.box.top()) > 1) return a.box.top() < b.box.top();
            return a.box.left() < b.box.left();
        });
        QString got;
        for (const Word &w : std::as_const(in)) got += w.text;
        const QString want = QString(pl.text).remove(QLatin1Char(' '));
        // A containment test, so other text in the same cell is allowed: "차 종" becomes "차종" and
        // passes if the words inside join to "차종".
        if (got.contains(want)) continue;
        faults << QStringLiteral("\"%1\" not inside its cell (%2, %3) %4 x %5 pt: inside \"%6\"%7")
                      .arg(pl.text)
                      .arg(pl.cell.left(), 0, 'f', 2)
                      .arg(pl.cell.top(), 0, 'f', 2)
                      .arg(pl.cell.width(), 0, 'f', 2)
                      .arg(pl.cell.height(), 0, 'f', 2)
                      .arg(got, across.isEmpty()
                                    ? QString()
                                    : QStringLiteral("; across its edge: ") + across.join(QStringLiteral(", ")));
    }
    return faults.join(QLatin1Char('\n'));
}

} // namespace PdfWords
