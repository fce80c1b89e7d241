/*
 * Builds the frameless, always-on-top message dialog with one label and an OK key; both OK and a
 * modal cancel unload it. showMessage writes the text into the shared instance, then waits in
 * Modal::show until the dialog closes.
 */
#include "ui/frm_MSG_001.h"

frm_MSG_001::frm_MSG_001()
{
    setObjectName(QStringLiteral("frm_MSG_001"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    keepOffTaskBar(this);
    resize(twipsSize(7710, 1965));
    setBackColor(this, QColor(255, 128, 128));

    Lb_msg = newLabel(this, QStringLiteral("Lb_msg"), QStringLiteral("======================"),
                      twipsRect(360, 165, 4695, 1455), formFont(QStringLiteral("굴림"), 18, true));
    Command14 = new fpBtn(this, QStringLiteral("Command14"), QStringLiteral("확인"), twipsRect(5280, 240, 2220, 1500));
    Command14->setFont(formFont(QStringLiteral("굴림"), 24, true));
    connect(Command14, &QAbstractButton::clicked, this, [this] { Command14_Click(); });
    Form_Load();
}

void frm_MSG_001::Form_Load()
{
    const QSize board = mainBoardSizeTwips();
    // The top-left corner goes at one third of the board's width and height. For example, a 15000
    // x 9000 twips board puts the dialog at 5000, 3000.
    placeInBoard(this, twipsPoint(board.width() / 3.0, board.height() / 3.0));
}

void frm_MSG_001::Command14_Click() { unloadSelf(this); }

void frm_MSG_001::showMessage(const QString &message)
{
    instance()->Lb_msg->setText(message);
    Modal::show(instance());
}
