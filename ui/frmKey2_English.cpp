#include "ui/frmKey2_English.h"

frmKey2_English::frmKey2_English()
{
    setObjectName(QStringLiteral("frmKey2_English"));
    setupForm(twipsRect(795, 3000, 12000, 7005), QColor(19, 150, 227));
    setupDisplay(twipsRect(840, 600, 10455, 855), formFont(QStringLiteral("굴림"), 36, true));
    const int rows[3] = {2040, 3120, 4200};
    addLetters(rows);
    addBottomRow(5280, 6840);
}
