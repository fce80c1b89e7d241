#pragma once
// Cell formulas of the grid: arithmetic (+ - * /, also × ÷ −, parentheses) over numbers and cell
// references ("A1", "$B$2": column letters from A = 1, rows from 1), and SUM over ranges
// ("SUM(A1:A5, C2)"). Evaluated against values the grid hands in; no widgets.
//
// A formula that cannot be evaluated gives an error mark in place of a number:
//   "#NAME?"  it cannot be read (a syntax error, an unknown function)
//   "#REF!"   it refers to a cell beyond the grid
//   "#VALUE!" a text where a number belongs, or a cell that depends on itself
//   "#DIV/0!" a division by zero
//   "#NUM!"   a result too large to hold
#include <functional>
#include <QList>
#include <QString>

namespace SpreadFormula {

inline const QString NameError = QStringLiteral("#NAME?");
inline const QString RefError = QStringLiteral("#REF!");
inline const QString ValueError = QStringLiteral("#VALUE!");
inline const QString DivError = QStringLiteral("#DIV/0!");
inline const QString NumError = QStringLiteral("#NUM!");

// A block of cells, corners in order (a single cell has both corners alike).
struct Range {
    int col1 = 0, row1 = 0, col2 = 0, row2 = 0;
    bool contains(int col, int row) const { return col >= col1 && col <= col2 && row >= row1 && row <= row2; }
};

// A cell as a formula reads it. A text that reads as a number ("2,400") carries it in `number`
// with `numeric` set, and counts as that number.
struct Value {
    enum Kind { Empty, Number, Text, Error };
    Kind kind = Empty;
    double number = 0;
    bool numeric = false;
    QString text; // the text, or the error mark
};

struct Result {
    double number = 0;
    QString error; // empty when the formula gave a number
    bool ok() const { return error.isEmpty(); }
};

// `text` with the digits of every script as ASCII digits and the full-width forms (a Korean input
// method's full-width mode: "１２", "＋", "．", "Ａ", the wide blank) as their ASCII twins. Grid
// numbers and formulas are read through it, so what a person typed is read as typed.
QString halfWidth(const QString &text);

// The cells a formula refers to (the recompute order follows them); none when it cannot be read.
QList<Range> references(const QString &formula);

// The formula's value; `cell` gives the value of any cell inside the grid of `cols` × `rows`.
// SUM passes texts that are no numbers, and empty cells, by.
Result evaluate(const QString &formula, const std::function<Value(int col, int row)> &cell, int cols, int rows);

} // namespace SpreadFormula
