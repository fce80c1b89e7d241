/*
 * Builds the letters-and-digits keyboard: a row of digit keys at 1920 twips above the shared
 * letter rows, then the bottom row at 6360 with confirm starting at 6960.
 */
#include "ui/frmKey2_EnglishandNum.h"

#include "ui/Palette.h"

frmKey2_EnglishandNum::frmKey2_EnglishandNum()
{
    setObjectName(QStringLiteral("frmKey2_EnglishandNum"));
    setupForm(twipsRect(3510, 6000, 12000, 7500), Palette::DialogBlue);
    setupDisplay(twipsRect(840, 600, 10455, 855), formFont(QStringLiteral("굴림"), 36, true));

    // Digits 1 to 9, then 0, in one row.
    fpBtn **digits[10] = {&cmd1, &cmd2, &cmd3, &cmd4, &cmd5, &cmd6, &cmd7, &cmd8, &cmd9, &cmd0};
    for (int i = 0; i < 10; ++i) {
        // Index i shows n = (i+1)%10, so the keys read 1 to 9 from left to right and index 9 shows
        // 0. Each key is 900 twips wide and the keys are 1200 twips apart.
        const int n = (i + 1) % 10;
        *digits[i] = addKey(QStringLiteral("cmd%1").arg(n), QString::number(n),
                            twipsRect(120 + i * 1200, 1920, 900, 1000), [this, n] { cmdDigit_Click(n); });
    }
    const int rows[3] = {3120, 4200, 5280};
    addLetters(rows);
    addBottomRow(6360, 6960);
}

// A digit goes through appendChar and leaves lvDotFlag unchanged.
void frmKey2_EnglishandNum::cmdDigit_Click(int n) { appendChar(QString::number(n)); }
