/*
 * Writes one page to a PDF through a high-resolution QPrinter: setup adjusts the printer before
 * painting begins, then draw paints over the printable area's device-pixel size; false when begin
 * or end fails.
 */
#include "ui/PagePdf.h"

#include <QPainter>
#include <QPrinter>

namespace PagePdf {

bool render(const QString &file, const std::function<void(QPrinter &)> &setup,
            const std::function<void(QPainter &, const QRectF &page)> &draw)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    setup(printer);
    QPainter p;
    if (!p.begin(&printer)) return false;
    draw(p, QRectF(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size()));
    return p.end();
}

} // namespace PagePdf
