/*
 * Reads and evaluates grid cell formulas by recursive descent. expr handles + and -, term handles
 * * and /, unary handles signs, and primary handles numbers, parentheses, cell references, blocks
 * and SUM. One Pass serves two callers. references() gives it no cell function, so it only
 * collects the referenced ranges. evaluate() reads cells through the callback and checks each
 * against cols and rows. A syntax problem stops reading and becomes NameError. An evaluation
 * problem keeps its first error text and lets reading go on. Full-width characters and other
 * decimal digits are first folded to ASCII by halfWidth.
 */
#include "ui/SpreadFormula.h"

#include <cmath>

namespace SpreadFormula {

namespace {

// Deeper nesting than this is refused as unreadable rather than risking the stack.
constexpr int kMaxDepth = 100;

// One pass over a formula: reads it, and evaluates it when `cell` is given; always records the
// references. Reading goes on after an evaluation error (the first one is kept), so the
// references and a syntax error further on are still found.
class Pass {
public:
    // Reading works on the half-width copy, so full-width digits, letters and operators parse like
    // their ASCII forms.
    Pass(const QString &f, const std::function<Value(int, int)> *cell, int cols, int rows)
        : s(halfWidth(f)), m_cell(cell), m_cols(cols), m_rows(rows)
    {
    }

    double run()
    {
        // The leading '=' is optional: "=A1+1" and "A1+1" read alike.
        if (s.startsWith(QLatin1Char('='))) i = 1;
        const double v = expr();
        skip();
        // Text left after a complete expression, as in "1 2", makes the whole formula unreadable.
        if (i < s.size()) unreadable();
        return v;
    }

    bool syntax = false;
    QString error;
    QList<Range> refs;

private:
    // Moving i to the end makes every loop and peek stop at once after a syntax error.
    void unreadable()
    {
        syntax = true;
        i = s.size();
    }
    // Only the first error is kept, so "1/0+ZZ0" reports DivError.
    void fail(const QString &mark)
    {
        if (error.isEmpty()) error = mark;
    }
    void skip()
    {
        while (i < s.size() && s.at(i).isSpace()) ++i;
    }
    bool peekIs(const char *chars)
    {
        skip();
        if (i >= s.size()) return false;
        for (const char *c = chars; *c; ++c)
            if (s.at(i) == QLatin1Char(*c)) return true;
        return false;
    }
    bool eat(QChar c)
    {
        skip();
        if (i < s.size() && s.at(i) == c) {
            ++i;
            return true;
        }
        return false;
    }
    // Parentheses, signs and SUM each add one level and their callers remove it; a formula nested
    // more than 100 deep becomes unreadable.
    bool deeper()
    {
        if (++depth <= kMaxDepth) return true;
        unreadable();
        return false;
    }

    static bool isPlus(QChar c) { return c == QLatin1Char('+'); }
    // These also accept the Unicode minus, multiplication and division signs.
    static bool isMinus(QChar c) { return c == QLatin1Char('-') || c == QChar(0x2212); }
    static bool isTimes(QChar c) { return c == QLatin1Char('*') || c == QChar(0x00D7); }
    static bool isDivide(QChar c) { return c == QLatin1Char('/') || c == QChar(0x00F7); }

    double expr()
    {
        double v = term();
        while (!syntax) {
            skip();
            if (i >= s.size()) break;
            const QChar c = s.at(i);
            if (!isPlus(c) && !isMinus(c)) break;
            ++i;
            const double t = term();
            // Left to right: "8-3-2" is (8-3)-2, giving 3.
            v = isPlus(c) ? v + t : v - t;
        }
        return v;
    }

    double term()
    {
        double v = unary();
        while (!syntax) {
            skip();
            if (i >= s.size()) break;
            const QChar c = s.at(i);
            if (!isTimes(c) && !isDivide(c)) break;
            ++i;
            const double t = unary();
            if (isTimes(c)) {
                v *= t;
            } else if (t == 0) {
                fail(DivError);
                v = 0;
            } else {
                v /= t;
            }
        }
        return v;
    }

    double unary()
    {
        skip();
        // A sign binds tighter than * and /, so "-2*3" is (-2)*3; because unary recurses, "--2"
        // reads as 2 and uses two depth levels.
        if (i < s.size() && (isPlus(s.at(i)) || isMinus(s.at(i)))) {
            const bool minus = isMinus(s.at(i));
            ++i;
            if (!deeper()) return 0;
            const double v = unary();
            --depth;
            return minus ? -v : v;
        }
        return primary();
    }

    double primary()
    {
        skip();
        if (i >= s.size()) {
            unreadable();
            return 0;
        }
        const QChar c = s.at(i);
        if (c == QLatin1Char('(')) {
            ++i;
            if (!deeper()) return 0;
            const double v = expr();
            --depth;
            if (!eat(QLatin1Char(')'))) unreadable();
            return v;
        }
        if (c.isDigit() || c == QLatin1Char('.')) return number();
        if (c == QLatin1Char('$') || isLetter(c)) {
            const qsizetype start = i;
            int col = 0, row = 0;
            // A reference is tried before a function name; "SUM1" is therefore a reference to row
            // 1, while "SUM(" has no digits and is read again below as a name.
            if (reference(&col, &row)) {
                if (eat(QLatin1Char(':'))) {
                    int col2 = 0, row2 = 0;
                    if (!reference(&col2, &row2)) {
                        unreadable();
                        return 0;
                    }
                    note(col, row, col2, row2);
                    // A block outside SUM is noted for the references but gives ValueError.
                    fail(ValueError); // a block is no number
                    return 0;
                }
                note(col, row, col, row);
                return operand(col, row);
            }
            i = start;
            QString name;
            while (i < s.size() && isLetter(s.at(i))) name += s.at(i++).toUpper();
            // Only SUM directly followed by '(' is a function; "SUM" alone is unreadable.
            if (name == QLatin1String("SUM") && eat(QLatin1Char('('))) {
                if (!deeper()) return 0;
                const double v = sum();
                --depth;
                return v;
            }
            unreadable(); // no other function is known
            return 0;
        }
        unreadable();
        return 0;
    }

    static bool isLetter(QChar c)
    {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    }

    double number()
    {
        const qsizetype start = i;
        while (i < s.size() && s.at(i).isDigit()) ++i;
        if (i < s.size() && s.at(i) == QLatin1Char('.')) ++i;
        while (i < s.size() && s.at(i).isDigit()) ++i;
        // The exponent is taken only when digits follow it, so in "2e" the 'e' is left behind and
        // makes the formula unreadable.
        if (i < s.size() && (s.at(i) == QLatin1Char('e') || s.at(i) == QLatin1Char('E'))) {
            qsizetype j = i + 1;
            if (j < s.size() && (s.at(j) == QLatin1Char('+') || s.at(j) == QLatin1Char('-'))) ++j;
            if (j < s.size() && s.at(j).isDigit()) {
                i = j;
                while (i < s.size() && s.at(i).isDigit()) ++i;
            }
        }
        bool ok = false;
        const double v = s.mid(start, i - start).toDouble(&ok);
        if (ok) return v;
        // An overflowing text such as "1e999" gives NumError instead of a syntax error.
        if (std::isinf(v)) { // a number too large to hold ("1e999")
            fail(NumError);
            return 0;
        }
        // Too small to hold reads as 0 ("1e-999"); "." alone is no number.
        bool digit = false;
        // Scanned text with no digit at all, such as ".", is unreadable; an underflow such as
        // "1e-999" has digits and reads as 0.
        for (qsizetype k = start; k < i && !digit; ++k) digit = s.at(k).isDigit();
        if (!digit) unreadable();
        return 0;
    }

    // "A1", "$A$1": column letters, then the row. Columns and rows beyond what a number here
    // holds read as beyond the grid (0).
    bool reference(int *col, int *row)
    {
        skip();
        qsizetype j = i;
        // The '$' markers of absolute references are accepted and otherwise ignored.
        if (j < s.size() && s.at(j) == QLatin1Char('$')) ++j;
        const qsizetype letters = j;
        qint64 c = 0;
        while (j < s.size() && isLetter(s.at(j))) {
            // Columns are read in base 26: "AB" is 1*26+2 = 28. Growth stops past the cap, so a
            // very long run of letters cannot overflow and reads as column 0, which lies outside
            // the grid.
            if (c <= 100000) c = c * 26 + (s.at(j).toUpper().unicode() - 'A' + 1);
            ++j;
        }
        // Letters with no row digits, such as "A" or "SUM", are no reference, and i is left
        // unmoved.
        if (j == letters) return false;
        if (j < s.size() && s.at(j) == QLatin1Char('$')) ++j;
        const qsizetype digits = j;
        qint64 r = 0;
        while (j < s.size() && s.at(j).isDigit()) {
            if (r <= 100000000) r = r * 10 + s.at(j).digitValue();
            ++j;
        }
        if (j == digits) return false;
        i = j;
        *col = c <= 100000 ? int(c) : 0;
        *row = r <= 100000000 ? int(r) : 0;
        return true;
    }

    void note(int col, int row, int col2, int row2)
    {
        // Corners are put in order: "B3:A1" is noted as columns 1..2, rows 1..3.
        refs << Range{qMin(col, col2), qMin(row, row2), qMax(col, col2), qMax(row, row2)};
    }

    bool inGrid(int col, int row) const { return col >= 1 && row >= 1 && col <= m_cols && row <= m_rows; }

    // A referenced cell as a number in arithmetic.
    double operand(int col, int row)
    {
        // Without a cell function (the references pass), or after an earlier error, no cell is
        // read.
        if (!m_cell || !error.isEmpty()) return 0;
        if (!inGrid(col, row)) {
            fail(RefError);
            return 0;
        }
        const Value v = (*m_cell)(col, row);
        // An empty cell reads as 0, a numeric text as its number and an error cell as its own
        // error; any other text gives ValueError.
        switch (v.kind) {
        case Value::Empty: return 0;
        case Value::Number: return v.number;
        case Value::Error: fail(v.text); return 0;
        case Value::Text:
            if (v.numeric) return v.number;
            break;
        }
        fail(ValueError);
        return 0;
    }

    // SUM( arguments ): blocks and single references add their numbers (other texts and empty
    // cells pass by); any other argument is an expression.
    double sum()
    {
        double total = 0;
        // "SUM()" is 0.
        if (eat(QLatin1Char(')'))) return 0;
        while (!syntax) {
            const qsizetype start = i;
            int col = 0, row = 0;
            bool done = false;
            if (reference(&col, &row)) {
                int col2 = col, row2 = row;
                bool block = true;
                if (eat(QLatin1Char(':'))) {
                    if (!reference(&col2, &row2)) {
                        unreadable();
                        break;
                    }
                } else {
                    // A single reference counts as a block only when ',' or ')' follows it.
                    // "SUM(A1)" therefore skips a text in A1. "SUM(A1*2)" rewinds and reads the
                    // argument as an expression, where a text gives ValueError.
                    block = peekIs(",)");
                }
                if (block) {
                    note(col, row, col2, row2);
                    total += blockSum(qMin(col, col2), qMin(row, row2), qMax(col, col2), qMax(row, row2));
                    done = true;
                } else {
                    i = start;
                }
            }
            if (!done) total += expr();
            if (eat(QLatin1Char(','))) continue;
            if (!eat(QLatin1Char(')'))) unreadable();
            break;
        }
        return total;
    }

    double blockSum(int c1, int r1, int c2, int r2)
    {
        if (!m_cell || !error.isEmpty()) return 0;
        // The corners are already in order, so checking the two corners keeps every cell between
        // them inside the grid.
        if (!inGrid(c1, r1) || !inGrid(c2, r2)) {
            fail(RefError);
            return 0;
        }
        double total = 0;
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c) {
                const Value v = (*m_cell)(c, r);
                // Empty cells and non-numeric texts add nothing; an error cell ends the sum with
                // its own error.
                if (v.kind == Value::Number || (v.kind == Value::Text && v.numeric)) total += v.number;
                if (v.kind == Value::Error) {
                    fail(v.text);
                    return 0;
                }
            }
        return total;
    }

    QString s;
    qsizetype i = 0;
    int depth = 0;
    const std::function<Value(int, int)> *m_cell;
    int m_cols, m_rows;
};

} // namespace

QString halfWidth(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u < 0x80) continue;
        // ASCII is kept as it is. The full-width block moves down by 0xFEE0, so '１' (U+FF11)
        // becomes '1' (0x31). The ideographic space becomes a space, and any other decimal digit
        // becomes the ASCII digit of its value.
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - 0xFEE0));
        else if (u == 0x3000)
            c = QLatin1Char(' ');
        else if (c.category() == QChar::Number_DecimalDigit && c.digitValue() >= 0)
            c = QChar(char16_t('0' + c.digitValue()));
    }
    return out;
}

QList<Range> references(const QString &formula)
{
    Pass p(formula, nullptr, 0, 0);
    p.run();
    // References found before a syntax error are dropped, so an unreadable formula reports none.
    return p.syntax ? QList<Range>() : p.refs;
}

Result evaluate(const QString &formula, const std::function<Value(int col, int row)> &cell, int cols, int rows)
{
    Pass p(formula, &cell, cols, rows);
    const double v = p.run();
    Result r;
    // A syntax error wins over an evaluation error, which wins over a non-finite result;
    // "1e308*10" reads cleanly but multiplies to infinity and so gives NumError.
    if (p.syntax)
        r.error = NameError;
    else if (!p.error.isEmpty())
        r.error = p.error;
    else if (!std::isfinite(v))
        r.error = NumError;
    else
        r.number = v;
    return r;
}

} // namespace SpreadFormula
