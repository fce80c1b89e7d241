#include "production/LabelNumber.h"

#include <cmath>
#include <limits>
#include <QLocale>
#include <QRegularExpression>

namespace LabelNumber {

namespace {

template <typename T> bool whole(const QString &text, T *out)
{
    double d = 0;
    if (!number(text, &d)) return false;
    d = roundWhole(d);
    if (d < double(std::numeric_limits<T>::min()) || d > double(std::numeric_limits<T>::max())) return false;
    *out = T(d);
    return true;
}

} // namespace

double roundWhole(double v)
{
    if (!std::isfinite(v)) return v;
    const double r = std::round(v); // halves away from zero
    if (std::fabs(v - std::trunc(v)) == 0.5) return 2.0 * std::round(v / 2.0);
    return r;
}

bool number(const QString &text, double *out)
{
    bool ok = false;
    const double d = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(d)) return false;
    *out = d;
    return true;
}

bool whole32(const QString &text, qint32 *out) { return whole(text, out); }
bool whole16(const QString &text, qint16 *out) { return whole(text, out); }

bool whole64(const QString &text, qint64 *out)
{
    double d = 0;
    if (!number(text, &d)) return false;
    d = roundWhole(d);
    // 2^63 itself is out of range.
    if (d < -9223372036854775808.0 || d >= 9223372036854775808.0) return false;
    *out = qint64(d);
    return true;
}

bool numeral(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)$"));
    return form.match(text.trimmed()).hasMatch();
}

QString rangeNotice(const QString &caption, const QString &value, qint64 min, qint64 max)
{
    // A run of a thousand digits would not fit the dialog; its head names it.
    constexpr int kShown = 20;
    QString shown = value.trimmed();
    if (shown.size() > kShown) shown = shown.left(kShown) + QStringLiteral("…");
    return QStringLiteral("%1 %2은(는) 입력할 수 없는 값입니다. (%3 ~ %4)").arg(caption, shown).arg(min).arg(max);
}

} // namespace LabelNumber
