/*
 * Builds the display-only inspection keypad, which takes typed text up to the full keypad's length
 * and has confirm and close in a single row of keys.
 */
#include "inspection/frmKey2_jaju_Vc.h"

#include "inspection/frmKey2_jaju.h"

frmKey2_jaju_Vc::frmKey2_jaju_Vc()
{
    setObjectName(QStringLiteral("frmKey2_jaju_Vc"));
    setupForm(twipsRect(9795, 3000, 9525, 4110), QColor(255, 204, 153), Placement::OwnPlace);
    setupDisplay(twipsRect(240, 600, 9015, 975), formFont(QStringLiteral("굴림"), 36, true), false);
    Text2->setMaxLength(frmKey2_jaju::kMaxLength);
    addConfirmClose(twipsRect(4800, 2040, 2100, 1500), twipsRect(7080, 2040, 2100, 1500));
}
