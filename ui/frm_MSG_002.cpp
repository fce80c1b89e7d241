/*
 * Sets the quit question on the yes/no dialog and records the pressed key in AA before unloading.
 */
#include "ui/frm_MSG_002.h"

frm_MSG_002::frm_MSG_002() : YesNoDialog(QStringLiteral("frm_MSG_002"), twipsRect(840, 480, 4575, 615)) { Form_Load(); }

void frm_MSG_002::Form_Load() { Lb_msg->setText(QStringLiteral("정말로 종료하시겠습니까?")); }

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
    // Any answer but the left key's "Exit" returns false.
    return AA == QLatin1String("Exit");
}
