#include "ui/frm_MSG_002.h"

#include "ui/Palette.h"

frm_MSG_002::frm_MSG_002()
{
    setObjectName(QStringLiteral("frm_MSG_002"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    resize(twipsSize(5955, 2820));
    setBackColor(this, Palette::DialogBlue);

    Lb_msg = newLabel(this, QStringLiteral("Lb_msg"), QString(), twipsRect(840, 480, 4575, 615),
                      formFont(QStringLiteral("굴림"), 18, true));
    Command14 = new fpBtn(this, QStringLiteral("Command14"), QStringLiteral("예"),
                          twipsRect(600, 1320, 2100, 1000));
    Command1 = new fpBtn(this, QStringLiteral("Command1"), QStringLiteral("아니오"),
                         twipsRect(3240, 1320, 2100, 1000));
    for (fpBtn *b : {Command14, Command1})
        b->setFont(formFont(QStringLiteral("굴림"), 24, true));
    connect(Command14, &QAbstractButton::clicked, this, [this] { Command14_Click(); });
    connect(Command1, &QAbstractButton::clicked, this, [this] { Command1_Click(); });
    Form_Load();
}

void frm_MSG_002::Form_Load()
{
    const QSize board = mainBoardSizeTwips();
    move(twipsPoint(board.width() * 0.35, board.height() * 0.35));
    Lb_msg->setText(QStringLiteral("정말로 종료하시겠습니까?"));
}

void frm_MSG_002::Command14_Click()
{
    AA = QStringLiteral("Exit");
    unloadSelf(this);
}

void frm_MSG_002::Command1_Click()
{
    AA = QStringLiteral("Cancel");
    unloadSelf(this);
}

bool frm_MSG_002::confirmExit()
{
    Modal::show(instance());
    return AA == QLatin1String("Exit");
}
