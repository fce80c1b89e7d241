#pragma once
// A text drawn into a cell of a printed page: shrunk until it fits the cell's width, cut with an
// ellipsis when it still does not fit at half its size, so it never runs over the cell's rules.
#include <QFont>
#include <QString>

class QPainter;
class QRectF;

namespace PageText {

// Draws `text` in `cell` with `font` (its size set in points or pixels), `inset` kept clear on the
// left and right, vertically centred. Word by word: the Korean face's blank glyph carries no text
// in a PDF, so a drawn blank would read back as a control character, a gap reads back as a blank.
void draw(QPainter &p, const QRectF &cell, const QString &text, const QFont &font, double inset,
          Qt::Alignment align = Qt::AlignVCenter | Qt::AlignLeft);

} // namespace PageText
