#include "production/frm_MSG_003.h"

#include "foundation/MsgBox.h"
#include "production/ContinueEntry.h"
#include "ui/Palette.h"
#include "ui/ScreenChrome.h"

frm_MSG_003::frm_MSG_003()
{
    setObjectName(QStringLiteral("frm_MSG_003"));
    setWindowTitle(QStringLiteral("Form1"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    resize(twipsSize(5955, 2820));
    setBackColor(this, Palette::DialogBlue);

    lblseq = newLabel(this, QStringLiteral("lblseq"), QString(), twipsRect(120, 60, 2000, 300));
    lblseq->hide();
    Lb_msg = newLabel(this, QStringLiteral("Lb_msg"), QString(), twipsRect(600, 480, 4935, 615),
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

void frm_MSG_003::Form_Load()
{
    const QSize board = mainBoardSizeTwips();
    move(twipsPoint(board.width() * 0.35, board.height() * 0.35));
    Lb_msg->setText(QStringLiteral("계속 입력을 하시겠습니까?"));
    lvOp_seq_sub.clear();
}

void frm_MSG_003::Command14_Click()
{
    const QString seq = lblseq->text();
    const ContinueEntry::Result r = ContinueEntry::open(seq);
    if (r.outcome == ContinueEntry::Outcome::Opened) {
        lvOp_seq_sub = r.opSeqSub;
        unloadSelf(this);
        return;
    }
    // Nothing was written; the dialog stays for another try or No.
    if (r.outcome == ContinueEntry::Outcome::SaveFailed)
        MsgBox::show(QStringLiteral("저장실패"), MsgBox::OkOnly, MsgBox::Critical, QStringLiteral("오류"));
    else
        ScreenChrome::notice(ContinueEntry::notice(r.outcome, seq));
}

void frm_MSG_003::Command1_Click()
{
    AA = QStringLiteral("Cancel");
    unloadSelf(this);
}
