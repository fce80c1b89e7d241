#pragma once
// Code 39 bars drawn through libzint's vector output onto any painter (printer page, PDF).
#include <QString>

class QPainter;
class QRectF;

namespace Code39 {

// Draws the bars of `data` (without the start and stop asterisks, which the symbol adds) filling
// `r` with their quiet zones; false, drawing nothing, when the data cannot be encoded (characters
// outside Code 39).
bool draw(QPainter &p, const QRectF &r, const QString &data);

} // namespace Code39
