#pragma once
// Inspection keypad with only a display (typed into), confirm and close.
#include "ui/KeypadForm.h"

class frmKey2_jaju_Vc : public Keypad<frmKey2_jaju_Vc> {
    Q_OBJECT
public:
    frmKey2_jaju_Vc();
};
