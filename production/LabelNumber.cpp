/*
 * Turns label and cell texts into numbers and builds the notices that refuse them. number() trims,
 * parses with the C locale and rejects non-finite values. The whole* functions round through
 * roundWhole and range-check against their width. columnNotice checks typed text digit by digit
 * against a column's limits, without going through a double. Every refusal text is built by
 * noticeText, so all of them share one form and one shortened display of long values.
 */
#include "production/LabelNumber.h"

#include <cmath>
#include <limits>
#include <QLocale>
#include <QRegularExpression>

namespace LabelNumber {

namespace {

// qint16 and qint32 limits are exact as doubles, so the comparison runs after rounding. For
// qint16, "-32768.4" gives -32768 and fits, while "32767.5" rounds to 32768 and fails.
template <typename T> bool whole(const QString &text, T *out)
{
    double d = 0;
    if (!number(text, &d)) return false;
    d = roundWhole(d);
    if (d < double(std::numeric_limits<T>::min()) || d > double(std::numeric_limits<T>::max())) return false;
    *out = T(d);
    return true;
}

QString shownValue(const QString &value)
{
    // A run of a thousand digits would not fit the dialog; its head names it.
    constexpr int kShown = 20;
    QString shown = value.trimmed();
    // A 25-digit value shows as its first 20 characters followed by "…".
    if (shown.size() > kShown) shown = shown.left(kShown) + QStringLiteral("…");
    return shown;
}

QString noticeText(const QString &caption, const QString &value, const QString &min, const QString &max)
{
    return QStringLiteral("%1 %2은(는) 입력할 수 없는 값입니다. (%3 ~ %4)").arg(caption, shownValue(value), min, max);
}

} // namespace

double roundWhole(double v)
{
    // NaN and infinities are returned unchanged; number() has already refused them.
    if (!std::isfinite(v)) return v;
    const double r = std::round(v); // halves away from zero
    // For an exact half, v/2 has a fractional .25 or .75, so rounding it and doubling gives the
    // even neighbour. For 2.5: round(1.25)=1, giving 2. For -2.5 it gives -2.
    if (std::fabs(v - std::trunc(v)) == 0.5) return 2.0 * std::round(v / 2.0);
    return r;
}

bool number(const QString &text, double *out)
{
    bool ok = false;
    // The C locale fixes '.' as the decimal point whatever the system locale is.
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

bool cellFigure(const QString &value, double *out)
{
    // A whitespace-only cell also counts as 0.
    if (value.trimmed().isEmpty()) {
        *out = 0;
        return true;
    }
    return number(value, out);
}

QString cellNotice(const QString &field, int row, const QString &value)
{
    return QStringLiteral("%1행 %2 %3은(는) 숫자가 아닙니다.\r\n저장하지 않았습니다.")
        .arg(QString::number(row), field, shownValue(value));
}

bool numeral(const QString &text)
{
    // Accepts "12", "12.", ".5" and "+3". Rejects exponents such as "1e5", an empty text, and a
    // lone sign or point.
    static const QRegularExpression form(QStringLiteral("^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)$"));
    return form.match(text.trimmed()).hasMatch();
}

QString rangeNotice(const QString &caption, const QString &value, qint64 min, qint64 max)
{
    return noticeText(caption, value, QString::number(min), QString::number(max));
}

QString limitsNotice(const QString &caption, const QString &value, const QString &min, const QString &max)
{
    return noticeText(caption, value, min, max);
}

QString columnNotice(const QString &caption, const QString &typed, const Column &column)
{
    // Example: decimalColumn(10, 3, 2) allows 2 places and a limit of "9999999.99" (seven nines
    // before the point).
    int places = column.kind == Column::Decimal ? column.scale : 0;
    if (column.decimals >= 0 && column.decimals < places) places = column.decimals;
    QString max;
    if (column.kind == Column::Decimal) {
        // When precision equals scale, the whole part still gets one nine.
        max = QString(qMax(1, column.precision - column.scale), QLatin1Char('9'));
        if (places > 0) max += QLatin1Char('.') + QString(places, QLatin1Char('9'));
    } else {
        max = QString::number(column.kind == Column::Int16 ? std::numeric_limits<qint16>::max()
                                                           : std::numeric_limits<qint32>::max());
    }
    // A signed column's minimum is minus the maximum text, so a qint16 column shows -32767 to
    // 32767.
    const QString min = column.sign ? QStringLiteral("-") + max : QStringLiteral("0");
    const QString refused = noticeText(caption, typed, min, max);

    static const QRegularExpression form(QStringLiteral("^(-?)([0-9]*)(?:[.]([0-9]*))?$"));
    const auto m = form.match(typed.trimmed());
    if (!m.hasMatch()) return refused;
    if (!m.captured(1).isEmpty() && !column.sign) return refused;
    QString whole = m.captured(2);
    QString fraction = m.captured(3);
    // A lone "-" or "." has no digits and is refused.
    if (whole.isEmpty() && fraction.isEmpty()) return refused;
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
    while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    // Leading and trailing zeros are stripped first, so "0012.500" is checked as "12" and "5". An
    // int column, with 0 places, accepts "5.0".
    if (fraction.size() > places) return refused;
    const QString maxWhole = max.section(QLatin1Char('.'), 0, 0);
    if (whole.size() > maxWhole.size()) return refused;
    // Same length: digit texts compare as their numbers.
    if (whole.size() == maxWhole.size() && whole > maxWhole) return refused;
    return {};
}

} // namespace LabelNumber
