/*
 * Uses three letter-row tops 1080 twips apart and puts the bottom row at 5280, with confirm
 * starting at 6840.
 */
#include "ui/frmKey2_English.h"

#include "ui/Palette.h"

frmKey2_English::frmKey2_English()
{
    setObjectName(QStringLiteral("frmKey2_English"));
    setupForm(twipsRect(795, 3000, 12000, 7005), Palette::DialogBlue);
    setupDisplay(twipsRect(840, 600, 10455, 855), formFont(QStringLiteral("굴림"), 36, true));
    const int rows[3] = {2040, 3120, 4200};
    addLetters(rows);
    addBottomRow(5280, 6840);
}
