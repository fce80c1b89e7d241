#include "production/PageText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

namespace PageText {

namespace {

// The font at `factor` of its own size, in the unit the size was set in.
QFont scaled(const QFont &f, double factor)
{
    QFont out = f;
    if (f.pixelSize() > 0)
        out.setPixelSize(qMax(1, int(f.pixelSize() * factor)));
    else
        out.setPointSizeF(f.pointSizeF() * factor);
    return out;
}

} // namespace

void draw(QPainter &p, const QRectF &cell, const QString &text, const QFont &font, double inset, Qt::Alignment align)
{
    constexpr double kSmallest = 0.5; // of the font's own size
    const QRectF inner = cell.adjusted(inset, 0, -inset, 0);
    const double full = QFontMetricsF(font, p.device()).horizontalAdvance(text);
    double factor = 1;
    QFont f = font;
    while (QFontMetricsF(f, p.device()).horizontalAdvance(text) > inner.width() && factor > kSmallest) {
        // Metrics do not scale exactly with the size: aim at the width, then step down.
        factor = qMax(kSmallest, qMin(factor * 0.95, full > 0 ? inner.width() / full : kSmallest));
        f = scaled(font, factor);
    }
    p.setFont(f);
    const QFontMetricsF fm(f, p.device());
    const QString shown = fm.horizontalAdvance(text) <= inner.width()
                              ? text
                              : fm.elidedText(text, Qt::ElideRight, inner.width());
    const double blank = fm.horizontalAdvance(QLatin1Char(' '));
    const double width = fm.horizontalAdvance(shown);
    double x = inner.left();
    if (align & Qt::AlignHCenter)
        x = inner.center().x() - width / 2;
    else if (align & Qt::AlignRight)
        x = inner.right() - width;
    const double baseline = inner.center().y() + (fm.ascent() - fm.descent()) / 2;
    for (const QString &w : shown.split(QLatin1Char(' '))) {
        if (!w.isEmpty()) p.drawText(QPointF(x, baseline), w);
        x += fm.horizontalAdvance(w) + blank;
    }
}

} // namespace PageText
