/*
 * Declares the key pointers the constructor fills and the private handlers its key lambdas call.
 */
#pragma once
// Numeric keypad: digits, clear, backspace, confirm and close.
#include "ui/KeypadForm.h"

class frmKey2 : public Keypad<frmKey2> {
    Q_OBJECT
public:
    frmKey2();

    // These have no initializer; the constructor assigns every one of them.
    fpBtn *cmd0, *cmd1, *cmd2, *cmd3, *cmd4, *cmd5, *cmd6, *cmd7, *cmd8, *cmd9;
    fpBtn *cmdCrea = nullptr;
    fpBtn *cmdBackSpace = nullptr;
    fpBtn *Command19 = nullptr;
    fpBtn *Command20 = nullptr;

private:
    void cmdDigit_Click(int n);
    void cmdCrea_Click();
    void cmdBackSpace_Click();
};
