/*
 * Continue-entry dialog on YesNoDialog. Yes passes the order's seq from the hidden lblseq to
 * ContinueEntry::open, and the dialog closes only when a record was opened, leaving its key in
 * lvOp_seq_sub. No sets AA to Cancel and closes.
 */
#include "production/frm_MSG_003.h"

#include "foundation/MsgBox.h"
#include "production/ContinueEntry.h"
#include "ui/ScreenChrome.h"

frm_MSG_003::frm_MSG_003() : YesNoDialog(QStringLiteral("frm_MSG_003"), twipsRect(600, 480, 4935, 615))
{
    setWindowTitle(QStringLiteral("Form1"));
    lblseq = newLabel(this, QStringLiteral("lblseq"), QString(), twipsRect(120, 60, 2000, 300));
    lblseq->hide();
    Form_Load();
}

void frm_MSG_003::Form_Load()
{
    Lb_msg->setText(QStringLiteral("계속 입력을 하시겠습니까?"));
    // The key is cleared on each load, so one from an earlier Yes never survives into this
    // showing.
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
