/*
 * Builds the inspection keypad as a four-by-four grid of keys placed in twips, and edits its
 * display on each press. Digits and the point are appended while the display is shorter than
 * kMaxLength. OK and NG replace the whole display with a word, and the next digit, point or
 * backspace clears that word instead of editing it.
 */
#include "inspection/frmKey2_jaju.h"

namespace {
// Left edges of the four key columns and top edges of the four rows. Each key is 2100 by 1500
// twips, which leaves 180 twips between columns and 60 between rows.
constexpr int kCol[4] = {240, 2520, 4800, 7080};
constexpr int kRow[4] = {2040, 3600, 5160, 6720};
QRect key(int row, int col) { return twipsRect(kCol[col], kRow[row], 2100, 1500); }
const QColor kWordKey(255, 226, 140);
const QColor kFuncKey(235, 235, 235);
} // namespace

frmKey2_jaju::frmKey2_jaju()
{
    setObjectName(QStringLiteral("frmKey2_jaju"));
    setupForm(twipsRect(9795, 3000, 9525, 8460), QColor(255, 204, 153), Placement::OwnPlace);
    setupDisplay(twipsRect(240, 600, 9015, 975), formFont(QStringLiteral("굴림"), 36, true), false);
    Text2->setMaxLength(kMaxLength);

    fpBtn **digits[10] = {&cmd0, &cmd1, &cmd2, &cmd3, &cmd4, &cmd5, &cmd6, &cmd7, &cmd8, &cmd9};
    // Digits 1 to 9 fill the first three rows left to right: n = 5 gives row (5-1)/3 = 1 and
    // column (5-1)%3 = 1, the centre key.
    for (int n = 1; n <= 9; ++n)
        *digits[n] = addKey(QStringLiteral("cmd%1").arg(n), QString::number(n), key((n - 1) / 3, (n - 1) % 3),
                            [this, n] { cmdDigit_Click(n); });
    cmd0 = addKey(QStringLiteral("cmd0"), QStringLiteral("0"), key(3, 1), [this] { cmdDigit_Click(0); });
    cmdOK = addKey(
        QStringLiteral("cmdOK"), QStringLiteral("OK"), key(0, 3), [this] { cmdOK_Click(); }, kWordKey);
    cmd_NG = addKey(
        QStringLiteral("cmd_NG"), QStringLiteral("NG"), key(1, 3), [this] { cmd_NG_Click(); }, kWordKey,
        QColor(200, 0, 0));
    cmdBackSpace = addKey(
        QStringLiteral("cmdBackSpace"), QStringLiteral("←"), key(3, 0), [this] { cmdBackSpace_Click(); }, kFuncKey);
    Command3 = addKey(QStringLiteral("Command3"), QStringLiteral("."), key(3, 2), [this] { Command3_Click(); });
    addConfirmClose(key(2, 3), key(3, 3));
}

bool frmKey2_jaju::isWord() const { return display() == QLatin1String("OK") || display() == QLatin1String("NG"); }

void frmKey2_jaju::lsClearJaju()
{
    if (!display().isEmpty()) setDisplay(QString());
}

void frmKey2_jaju::cmdDigit_Click(int n)
{
    // A word is cleared first, so a digit starts a new number rather than following "OK".
    if (isWord()) lsClearJaju();
    if (display().size() < kMaxLength) appendDisplay(QString::number(n));
}

// Never at the start, but as often as pressed: a text of two points is judged as no number,
// and a figure column refuses it where it is entered.
void frmKey2_jaju::Command3_Click()
{
    // After OK or NG this press only clears the word, because the display is then empty and takes
    // no point.
    if (isWord()) lsClearJaju();
    if (!display().isEmpty() && display().size() < kMaxLength) appendDisplay(QStringLiteral("."));
}

void frmKey2_jaju::cmdOK_Click() { setDisplay(QStringLiteral("OK")); }

void frmKey2_jaju::cmd_NG_Click() { setDisplay(QStringLiteral("NG")); }

void frmKey2_jaju::cmdBackSpace_Click()
{
    if (isWord())
        lsClearJaju();
    else
        backspaceDisplay();
}
