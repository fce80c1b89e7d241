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

// A figure as a save reads it off a grid cell (the value the grid gives: its number, an error
// mark such as "#DIV/0!", or a text): an empty cell counts as 0, as an empty number cell reads;
// false for anything that is not a number, which the save must refuse, never take as 0.
bool cellFigure(const QString &value, double *out);
// The notice that stops a save at such a cell: the field, the grid row (from 1) and what it holds.
QString cellNotice(const QString &field, int row, const QString &value);

// A number in writing, also one too long for any width (a thousand keypad digits).
bool numeral(const QString &text);

// The notice refusing `value` as `caption`: the value (its head when it is long) and the range
// the record holds.
QString rangeNotice(const QString &caption, const QString &value, qint64 min, qint64 max);
// The same with the limits as written (a decimal limit).
QString limitsNotice(const QString &caption, const QString &value, const QString &min, const QString &max);
template <typename T> QString rangeNotice(const QString &caption, const QString &value)
{
    return rangeNotice(caption, value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
}

// The column a typed figure is written to, by the plant's schema: a whole number of 32 or 16
// bits, or DECIMAL(precision, scale). `decimals` narrows the places to what the cell shows
// (-1: the column's scale); `sign` lets a minus through where the keypad can give one.
struct Column {
    enum Kind { Int32, Int16, Decimal };
    Kind kind = Int32;
    int precision = 0;
    int scale = 0;
    int decimals = -1;
    bool sign = false;
};
inline Column int32Column() { return {}; }
inline Column int16Column() { return {Column::Int16, 0, 0, -1, false}; }
inline Column decimalColumn(int precision, int scale, int decimals = -1)
{
    return {Column::Decimal, precision, scale, decimals, false};
}

// Empty when `typed` is plain digits (an optional point, and a minus only where the column
// allows one) that `column` holds exactly; otherwise the notice refusing it as `caption`, in
// rangeNotice's form. Judged on the text, never through a double, so no digit is lost.
QString columnNotice(const QString &caption, const QString &typed, const Column &column);

} // namespace LabelNumber
