#pragma once
// Inspection keypad: digits, the decimal point, the words OK and NG, backspace, confirm and
// close. Its display also takes typed text.
#include "ui/KeypadForm.h"

class frmKey2_jaju : public Keypad<frmKey2_jaju> {
    Q_OBJECT
public:
    frmKey2_jaju();

    // The grid cells and the sheet's values hold at most this many characters.
    static constexpr int kMaxLength = 60;

    fpBtn *cmd0, *cmd1, *cmd2, *cmd3, *cmd4, *cmd5, *cmd6, *cmd7, *cmd8, *cmd9;
    fpBtn *cmdOK = nullptr;
    fpBtn *cmd_NG = nullptr;
    fpBtn *cmdBackSpace = nullptr;
    fpBtn *Command3 = nullptr; // decimal point

    void cmdDigit_Click(int n);
    void Command3_Click();
    void cmdOK_Click();
    void cmd_NG_Click();
    void cmdBackSpace_Click();

private:
    bool isWord() const;
    void lsClearJaju();
};
