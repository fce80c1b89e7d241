#include "production/Code39.h"

#include <QPainter>
#include <QRectF>
#include <zint.h>

namespace Code39 {

bool draw(QPainter &p, const QRectF &r, const QString &data)
{
    if (data.isEmpty()) return false;
    for (const QChar c : data)
        if (c.unicode() > 0x7f) return false;
    zint_symbol *sym = ZBarcode_Create();
    if (!sym) return false;
    sym->symbology = BARCODE_CODE39;
    sym->show_hrt = 0;
    // A scanner needs ten narrow bars of white either side: the symbol's width includes them, so
    // the bars stay clear of the rules around `r`.
    sym->output_options |= BARCODE_QUIET_ZONES;
    const QByteArray bytes = data.toLatin1();
    bool drawn = false;
    if (ZBarcode_Encode_and_Buffer_Vector(sym, reinterpret_cast<const unsigned char *>(bytes.constData()),
                                          int(bytes.size()), 0)
            < ZINT_ERROR
        && sym->vector && sym->vector->width > 0 && sym->vector->height > 0) {
        const double sx = r.width() / sym->vector->width;
        const double sy = r.height() / sym->vector->height;
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        for (zint_vector_rect *b = sym->vector->rectangles; b; b = b->next)
            p.drawRect(QRectF(r.left() + b->x * sx, r.top() + b->y * sy, b->width * sx, b->height * sy));
        p.restore();
        drawn = true;
    }
    ZBarcode_Delete(sym);
    return drawn;
}

} // namespace Code39
