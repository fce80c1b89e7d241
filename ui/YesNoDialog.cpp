/*
 * Builds the common body of the yes/no dialogs: a frameless, always-on-top blue window with the
 * message label and two keys whose clicks go to the subclass's Command14_Click and Command1_Click,
 * then places it inside the main board.
 */
#include "ui/YesNoDialog.h"

#include "ui/Palette.h"

YesNoDialog::YesNoDialog(const QString &objectName, const QRect &messageTwips, const QString &message,
                         Qt::Alignment messageAlign)
{
    setObjectName(objectName);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    keepOffTaskBar(this);
    resize(twipsSize(5955, 2820));
    setBackColor(this, Palette::DialogBlue);

    Lb_msg = newLabel(this, QStringLiteral("Lb_msg"), message, messageTwips, formFont(QStringLiteral("굴림"), 18, true),
                      messageAlign);
    Command14 = new fpBtn(this, QStringLiteral("Command14"), QStringLiteral("예"), twipsRect(600, 1320, 2100, 1000));
    Command1 = new fpBtn(this, QStringLiteral("Command1"), QStringLiteral("아니오"), twipsRect(3240, 1320, 2100, 1000));
    for (fpBtn *b : {Command14, Command1}) b->setFont(formFont(QStringLiteral("굴림"), 24, true));
    connect(Command14, &QAbstractButton::clicked, this, [this] { Command14_Click(); });
    connect(Command1, &QAbstractButton::clicked, this, [this] { Command1_Click(); });

    const QSize board = mainBoardSizeTwips();
    // The top-left corner is set 35 % across and 35 % down the board, computed in twips; for
    // example, a 20000 × 15000 board puts it at 7000, 5250.
    placeInBoard(this, twipsPoint(board.width() * 0.35, board.height() * 0.35));
}
