#pragma once
// How the figures of a running job, held as texts in the screen's labels, become whole numbers.
// The screen and the job end convert through these, so what is shown is what is posted.
#include <limits>
#include <QString>
#include <QtGlobal>

namespace LabelNumber {

// Nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
double roundWhole(double v);

// A label read strictly as a number (blanks around it allowed); false when it is none.
bool number(const QString &text, double *out);

// A label as a whole number of 32 or 16 bits; false when it is no number or does not fit.
bool whole32(const QString &text, qint32 *out);
bool whole16(const QString &text, qint16 *out);
// Without a width limit beyond 64 bits.
bool whole64(const QString &text, qint64 *out);

// A number in writing, also one too long for any width (a thousand keypad digits).
bool numeral(const QString &text);

// The notice refusing `value` as `caption`: the value (its head when it is long) and the range
// the record holds.
QString rangeNotice(const QString &caption, const QString &value, qint64 min, qint64 max);
template <typename T> QString rangeNotice(const QString &caption, const QString &value)
{
    return rangeNotice(caption, value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
}

} // namespace LabelNumber
