#pragma once
// Letters-only keyboard: A to Z, "-" and one ".", clear, backspace, confirm and close.
#include "ui/frmKey2_EnglishKeys.h"

class frmKey2_English : public LetterKeypad<frmKey2_English> {
    Q_OBJECT
public:
    frmKey2_English();
};
