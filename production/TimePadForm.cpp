/*
 * A frameless keypad window for typing a time. Its digit and backspace keys rewrite the display
 * label through TimePad. Confirm checks the text and, only when it passes, stores it in
 * keypadResult and calls accepted; close just clears the result, and both then unload the pad.
 * When the day report form exists, its hidden labels copy that form's product, record, process and
 * work date.
 */
#include "production/TimePadForm.h"

#include "foundation/MsgBox.h"
#include "production/frm_S_dayReport.h"
#include "production/TimePad.h"
#include "ui/Palette.h"

#include <QApplication>
#include <QPalette>

namespace {
// The key grid in twips: three columns and four rows of 1800 by 1260 keys. Rows 0 to 2 hold 1 to 9
// left to right, and row 3 holds backspace, 0 and a blank key.
constexpr int kKeyCol[3] = {240, 2160, 4080};
constexpr int kKeyRow[4] = {2580, 3900, 5220, 6540};
QRect key(int row, int col) { return twipsRect(kKeyCol[col], kKeyRow[row], 1800, 1260); }
} // namespace

TimePadForm::TimePadForm(const QString &name, const QString &title, const QString &displayName) : QWidget(nullptr)
{
    setObjectName(name);
    setWindowTitle(title);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    keepOffTaskBar(this);
    setBackColor(this, Palette::DialogBlue);
    resize(twipsSize(8730, 8040));
    centreInBoard(this);

    const QFont big = formFont(QStringLiteral("HY헤드라인M"), 27.75);
    lblTitle = newLabel(this, QStringLiteral("lblTitle"), title, twipsRect(240, 240, 3600, 840), big, Qt::AlignCenter);
    setBackColor(lblTitle, QColor(0, 128, 0));
    setForeColor(lblTitle, QColor(255, 255, 0));

    Shape12 = newLabel(this, QStringLiteral("Shape12"), QString(), twipsRect(240, 1260, 5640, 1080));
    Shape12->setFrameShape(QFrame::Box);
    m_display = newLabel(this, displayName, QString(), twipsRect(300, 1320, 5520, 960), big, Qt::AlignCenter);

    const QFont keyFont = formFont(QStringLiteral("굴림"), 36, true);
    auto addKey = [&](const QString &n, const QString &face, const QRect &g) {
        auto *b = new fpBtn(this, n, face, g);
        b->setFont(keyFont);
        b->setBackColor(QColor(245, 245, 245));
        return b;
    };
    for (int d = 1; d <= 9; ++d) {
        // Digit d goes to row (d-1)/3 and column (d-1)%3, so 5 lands in row 1, column 1, the
        // centre key.
        cmdNum[d] = addKey(QStringLiteral("cmdNum%1").arg(d), QString::number(d), key((d - 1) / 3, (d - 1) % 3));
        connect(cmdNum[d], &QAbstractButton::clicked, this, [this, d] { cmdNum_Click(d); });
    }
    cmdBackSpace = addKey(QStringLiteral("cmdBackSpace"), QStringLiteral("←"), key(3, 0));
    cmdNum[0] = addKey(QStringLiteral("cmdNum0"), QStringLiteral("0"), key(3, 1));
    // The blank key gets no click connection and does nothing.
    cmdBlank = addKey(QStringLiteral("cmdBlank"), QString(), key(3, 2));
    connect(cmdNum[0], &QAbstractButton::clicked, this, [this] { cmdNum_Click(0); });
    connect(cmdBackSpace, &QAbstractButton::clicked, this, [this] { cmdBackSpace_Click(); });

    const QFont buttonFont = formFont(QStringLiteral("굴림"), 24, true);
    cmdSave = new fpBtn(this, QStringLiteral("cmdSave"), QStringLiteral("확인"), twipsRect(6180, 2580, 2280, 1920));
    cmdSave->setFont(buttonFont);
    cmdSave->setBackColor(QColor(0, 150, 80));
    cmdSave->setForeColor(QColor(255, 255, 255));
    Command14 = new fpBtn(this, QStringLiteral("Command14"), QStringLiteral("닫기"), twipsRect(6180, 5880, 2280, 1920));
    Command14->setFont(buttonFont);
    Command14->setBackColor(QColor(210, 60, 60));
    Command14->setForeColor(QColor(255, 255, 255));
    connect(cmdSave, &QAbstractButton::clicked, this, [this] { cmdSave_Click(); });
    connect(Command14, &QAbstractButton::clicked, this, [this] { Command14_Click(); });

    lblProduct_code = newHiddenLabel(this, QStringLiteral("lblProduct_code"));
    lblOp_seq_sub = newHiddenLabel(this, QStringLiteral("lblOp_seq_sub"));
    lblProcess_code = newHiddenLabel(this, QStringLiteral("lblProcess_code"));
    lblJakupdate = newHiddenLabel(this, QStringLiteral("lblJakupdate"));

    m_sizer = new Sizer(this);
    // Called after every child widget exists and before Form_Load fills the labels.
    m_sizer->capture();
    Form_Load();
}

void TimePadForm::Form_Load()
{
    // Without an open day report the hidden labels stay empty. lblProcess_code takes the day
    // report's lblWC_code.
    if (frm_S_dayReport::exists()) {
        frm_S_dayReport *day = frm_S_dayReport::instance();
        lblProduct_code->setText(day->lblProduct_code->text());
        lblOp_seq_sub->setText(day->lblOp_seq_sub->text());
        lblProcess_code->setText(day->lblWC_code->text());
        lblJakupdate->setText(day->lblJakupdate->text());
    }
    // The display box in the system's window colour.
    setBackColor(Shape12, QApplication::palette().color(QPalette::Base));
}

QString TimePadForm::displayText() const { return m_display->text(); }

void TimePadForm::cmdNum_Click(int Index) { m_display->setText(TimePad::typeDigit(m_display->text(), Index)); }

void TimePadForm::cmdBackSpace_Click() { m_display->setText(TimePad::backspace(m_display->text())); }

bool TimePadForm::checkTime()
{
    // A rejection shows the message box before rejected() is called; Incomplete returns false with
    // no message.
    switch (TimePad::check(m_display->text(), wholeTimeOnly())) {
    case TimePad::Check::Accepted: return true;
    case TimePad::Check::Rejected:
        MsgBox::show(rejectedText(), MsgBox::OkOnly, MsgBox::Critical, TimePad::rejectedTitle());
        rejected();
        return false;
    case TimePad::Check::Incomplete: // no message: the pad just closes
        return false;
    }
    return false;
}

void TimePadForm::cmdSave_Click()
{
    // The text is taken before the check, and keypadResult is cleared first, so a rejected or
    // incomplete entry leaves it empty. The pad unloads in every case.
    const QString typed = m_display->text();
    keypadResult().clear();
    if (checkTime()) {
        keypadResult() = typed;
        accepted(typed);
    }
    unloadPad();
}

void TimePadForm::Command14_Click()
{
    // Closing leaves keypadResult empty, the same result a rejected entry gives, and never calls
    // accepted.
    keypadResult().clear();
    unloadPad();
}
