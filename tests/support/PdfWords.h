#pragma once
// The words of a rendered page as pdftotext -bbox (poppler-utils) reads them back, with their boxes
// in points from the page's top-left corner, and the check that printed texts are readable and
// stay inside their cells.
#include <QList>
#include <QRectF>
#include <QString>

namespace PdfWords {

struct Word {
    QString text;
    QRectF box;
};

// The words of the first page of `pdf`; empty (with `error` set) when it cannot be read.
QList<Word> read(const QString &pdf, QString *error = nullptr);

// A text printed on the page and the cell it belongs in: the words lying wholly inside `cell`,
// read in order without blanks, must hold the text without its blanks.
struct Placed {
    QString text;
    QRectF cell;
};

// Empty when every word on the page is at least `minHeight` points tall and every placed text is
// found inside its cell; otherwise what failed, one line per fault.
QString check(const QList<Word> &words, const QList<Placed> &placed, double minHeight = 5.0);

} // namespace PdfWords
