#include "inspection/frm_MSG_004.h"

#include "inspection/frm_S_jajutest.h"
#include "ui/Palette.h"

frm_MSG_004::frm_MSG_004()
{
    setObjectName(QStringLiteral("frm_MSG_004"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    resize(twipsSize(5955, 2820));
    setBackColor(this, Palette::DialogBlue);

    Lb_msg = newLabel(this, QStringLiteral("Lb_msg"), QStringLiteral("초중종검사를 삭제하시겠습니까?"),
                      twipsRect(240, 480, 5475, 615), formFont(QStringLiteral("굴림"), 18, true),
                      Qt::AlignCenter);
    Command14 = new fpBtn(this, QStringLiteral("Command14"), QStringLiteral("예"), twipsRect(600, 1320, 2100, 1000));
    Command1 = new fpBtn(this, QStringLiteral("Command1"), QStringLiteral("아니오"), twipsRect(3240, 1320, 2100, 1000));
    for (fpBtn *b : {Command14, Command1}) b->setFont(formFont(QStringLiteral("굴림"), 24, true));
    connect(Command14, &QAbstractButton::clicked, this, [this] { Command14_Click(); });
    connect(Command1, &QAbstractButton::clicked, this, [this] { Command1_Click(); });
    Form_Load();
}

void frm_MSG_004::Form_Load()
{
    const QSize board = mainBoardSizeTwips();
    move(twipsPoint(board.width() * 0.35, board.height() * 0.35));
}

void frm_MSG_004::Command14_Click()
{
    AA = QStringLiteral("Exit");
    if (frm_S_jajutest::exists()) frm_S_jajutest::instance()->lbldelete_type->setText(QStringLiteral("OK"));
    unloadSelf(this);
}

void frm_MSG_004::Command1_Click()
{
    AA = QStringLiteral("Cancel");
    if (frm_S_jajutest::exists()) frm_S_jajutest::instance()->lbldelete_type->setText(QString());
    unloadSelf(this);
}
