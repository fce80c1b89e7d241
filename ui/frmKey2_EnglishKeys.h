#pragma once
// What the two letter keyboards share: letter keys A to Z, "-", one "." per entry (lvDotFlag),
// clear, backspace, the hidden shift key and a masked display for passwords. Each keyboard
// places the keys itself; only the rows differ between them.
#include "ui/KeypadForm.h"

#include <QVector>

template <class T> class LetterKeypad : public Keypad<T> {
public:
    fpBtn *cmda, *cmdb, *cmdc, *cmdd, *cmde, *cmdf, *cmdg, *cmdh, *cmdi, *cmdj, *cmdk, *cmdl, *cmdm, *cmdn, *cmdo,
        *cmdp, *cmdq, *cmdr, *cmds, *cmdt, *cmdu, *cmdv, *cmdw, *cmdx, *cmdy, *cmdz;
    fpBtn *cmdBackSpace = nullptr;
    fpBtn *cmdCrea = nullptr;
    fpBtn *cmdshift = nullptr;  // laid out hidden and never shown: letters stay upper case
    fpBtn *Command15 = nullptr; // "-"
    fpBtn *Command3 = nullptr;  // "."
    fpBtn *Command1 = nullptr;  // blank
    fpBtn *Command20 = nullptr; // blank

    // Password entry: the display shows a mark for every character. Set before the showing; the
    // keyboard is loaded afresh at each showing, so it never carries over to the next caller.
    void setMasked(bool on) { this->Text2->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal); }
    bool masked() const { return this->Text2->echoMode() == QLineEdit::Password; }

    QString dotFlag() const { return lvDotFlag; }

protected:
    static QColor letterBack() { return QColor(208, 208, 208); }

    // The 26 letter keys in three rows of 9, 9 and 8, each 1200 x 1000 twips, 1320 apart from 120.
    void addLetters(const int rowTops[3])
    {
        fpBtn **keys[26] = {&cmda, &cmdb, &cmdc, &cmdd, &cmde, &cmdf, &cmdg, &cmdh, &cmdi, &cmdj, &cmdk, &cmdl, &cmdm,
                            &cmdn, &cmdo, &cmdp, &cmdq, &cmdr, &cmds, &cmdt, &cmdu, &cmdv, &cmdw, &cmdx, &cmdy, &cmdz};
        for (int i = 0; i < 26; ++i) {
            const QChar letter = QLatin1Char(char('A' + i));
            const QString name = QStringLiteral("cmd") + QLatin1Char(char('a' + i));
            *keys[i] = this->addKey(
                name, QString(letter), twipsRect(120 + (i % 9) * 1320, rowTops[i / 9], 1200, 1000),
                [this, letter] { appendChar(QString(letter)); }, letterBack());
            (*keys[i])->setFont(formFont(QStringLiteral("HY견고딕"), 36, true));
        }
        cmdBackSpace = this->addKey(
            QStringLiteral("cmdBackSpace"), QStringLiteral("←"), twipsRect(10680, rowTops[2], 1200, 1000),
            [this] { cmdBackSpace_Click(); }, funcBack());
    }

    // The bottom row: "-", ".", two blanks, clear, confirm and close; the hidden shift key.
    void addBottomRow(int top, int confirmLeft)
    {
        Command15 = this->addKey(
            QStringLiteral("Command15"), QStringLiteral("-"), twipsRect(120, top, 1200, 1000),
            [this] { Command15_Click(); }, letterBack());
        Command3 = this->addKey(
            QStringLiteral("Command3"), QStringLiteral("."), twipsRect(1440, top, 1200, 1000),
            [this] { Command3_Click(); }, letterBack());
        Command1 = this->addKey(QStringLiteral("Command1"), QString(), twipsRect(2760, top, 1200, 1000), nullptr);
        Command20 = this->addKey(QStringLiteral("Command20"), QString(), twipsRect(4080, top, 1200, 1000), nullptr);
        cmdCrea = this->addKey(
            QStringLiteral("cmdCrea"), QStringLiteral("C"), twipsRect(5400, top, 1200, 1000),
            [this] { cmdCrea_Click(); }, funcBack());
        this->addConfirmClose(twipsRect(confirmLeft, top, 2280, 1000), twipsRect(9480, top, 2280, 1000));
        cmdshift = this->addKey(QStringLiteral("cmdshift"), QStringLiteral("Shift"), twipsRect(120, top, 1200, 1000),
                                nullptr, funcBack());
        cmdshift->hide();
    }

    void appendChar(const QString &c) { this->appendDisplay(c); }

    void Command15_Click() { appendChar(QStringLiteral("-")); }

    // One point per entry: removing it with backspace does not allow another until the display
    // has been emptied.
    void Command3_Click()
    {
        if (lvDotFlag == QLatin1String("1")) return;
        appendChar(QStringLiteral("."));
        lvDotFlag = QStringLiteral("1");
    }

    void cmdBackSpace_Click()
    {
        this->backspaceDisplay();
        if (this->display().isEmpty()) lvDotFlag = QStringLiteral("0");
    }

    void cmdCrea_Click()
    {
        this->setDisplay(QString());
        lvDotFlag = QStringLiteral("0");
    }

    QString lvDotFlag = QStringLiteral("0");

private:
    static QColor funcBack() { return QColor(255, 226, 140); }
};
