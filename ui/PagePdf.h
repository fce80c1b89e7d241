#pragma once
// One printed page rendered into a PDF file, laid out and drawn as the printer would get it.
#include <functional>
#include <QString>

class QPainter;
class QPrinter;
class QRectF;

namespace PagePdf {
// Renders a page into `file` at the printer's high resolution: `setup` lays the page out, then
// `draw` paints it with the origin at the printable area's top-left corner and `page` that area's
// size. False when the file cannot be written.
bool render(const QString &file, const std::function<void(QPrinter &)> &setup,
            const std::function<void(QPainter &, const QRectF &page)> &draw);
} // namespace PagePdf
