#pragma once
// The self-inspection judgement of one check item: its limits and its first, middle and last
// reading give the item's verdict and the text colours of the verdict and reading cells. No
// widgets; the screen writes the outcome into its grid.
#include <array>
#include <QColor>
#include <QString>

namespace JajuJudge {

inline const QString kPass = QStringLiteral("합격");
inline const QString kFail = QStringLiteral("불합격");

inline const QColor kRed{255, 0, 0};
inline const QColor kBlack{0, 0, 0};

// A text reads as a number when, blanks trimmed, it is an optional sign followed by digits with
// at most one decimal point (at least one digit). Nothing else: no separators, no exponent.
bool readsAsNumber(const QString &text, double *value = nullptr);

struct Verdict {
    bool pass = true;
    bool verdictRed = false;          // colour of the "판정" cell
    std::array<bool, 3> readingRed{}; // colours of x1, x2, x3
    QString text() const { return pass ? kPass : kFail; }
    QColor verdictColor() const { return verdictRed ? kRed : kBlack; }
    QColor readingColor(int i) const { return readingRed.at(std::size_t(i)) ? kRed : kBlack; }
};

// Judges the three readings against the limits (both inclusive). A failing reading fails the item.
Verdict judge(const QString &max, const QString &min, const QString &x1, const QString &x2, const QString &x3);

} // namespace JajuJudge
