#include "production/LabelNumber.h"

#include <cmath>
#include <limits>
#include <QLocale>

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

} // namespace LabelNumber
