#pragma once
// Letters-and-digits keyboard: digits, A to Z, "-" and one ".", clear, backspace, confirm, close.
// The sign-in screen takes the member code and the password from it.
#include "ui/frmKey2_EnglishKeys.h"

class frmKey2_EnglishandNum : public LetterKeypad<frmKey2_EnglishandNum> {
    Q_OBJECT
public:
    frmKey2_EnglishandNum();

    fpBtn *cmd0, *cmd1, *cmd2, *cmd3, *cmd4, *cmd5, *cmd6, *cmd7, *cmd8, *cmd9;

private:
    void cmdDigit_Click(int n);
};
