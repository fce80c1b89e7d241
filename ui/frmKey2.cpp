/*
 * Lays out the numeric keypad on a 4 by 4 grid of twips positions. Digits 1 to 9 fill the first
 * three columns row by row and 0 sits at the bottom left. The fourth column holds clear, backspace
 * and two blank keys, and confirm and close take the two remaining bottom cells. Every handler
 * edits the display kept by the Keypad base.
 */
#include "ui/frmKey2.h"

#include "ui/Palette.h"

namespace {
constexpr int kCol[4] = {240, 2520, 4800, 7080};
constexpr int kRow[4] = {2040, 3600, 5160, 6720};
// row indexes kRow and col indexes kCol; every key is 2100 x 1500 twips.
QRect key(int row, int col) { return twipsRect(kCol[col], kRow[row], 2100, 1500); }
const QColor kFunc(255, 226, 140);
} // namespace

frmKey2::frmKey2()
{
    setObjectName(QStringLiteral("frmKey2"));
    setupForm(twipsRect(795, 3000, 9615, 9000), Palette::DialogBlue, Placement::OwnPlace);
    setupDisplay(twipsRect(240, 600, 9015, 975), formFont(QStringLiteral("굴림"), 36, true));

    fpBtn **digits[10] = {&cmd0, &cmd1, &cmd2, &cmd3, &cmd4, &cmd5, &cmd6, &cmd7, &cmd8, &cmd9};
    // Digit n goes to row (n-1)/3 and column (n-1)%3, so 5 lands at row 1, column 1 and 9 at row
    // 2, column 2; slot 0 is filled below.
    for (int n = 1; n <= 9; ++n)
        *digits[n] = addKey(QStringLiteral("cmd%1").arg(n), QString::number(n), key((n - 1) / 3, (n - 1) % 3),
                            [this, n] { cmdDigit_Click(n); });
    cmd0 = addKey(QStringLiteral("cmd0"), QStringLiteral("0"), key(3, 0), [this] { cmdDigit_Click(0); });

    cmdCrea = addKey(
        QStringLiteral("cmdCrea"), QStringLiteral("C"), key(0, 3), [this] { cmdCrea_Click(); }, kFunc);
    cmdBackSpace = addKey(
        QStringLiteral("cmdBackSpace"), QStringLiteral("←"), key(1, 3), [this] { cmdBackSpace_Click(); }, kFunc);
    // The blank keys get a null handler, so they do nothing.
    Command20 = addKey(QStringLiteral("Command20"), QString(), key(2, 3), nullptr);
    Command19 = addKey(QStringLiteral("Command19"), QString(), key(3, 3), nullptr);
    addConfirmClose(key(3, 1), key(3, 2));
}

void frmKey2::cmdDigit_Click(int n) { appendDisplay(QString::number(n)); }

void frmKey2::cmdCrea_Click() { setDisplay(QString()); }

void frmKey2::cmdBackSpace_Click() { backspaceDisplay(); }
