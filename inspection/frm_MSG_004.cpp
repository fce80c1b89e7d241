/*
 * Asks whether to delete the first, middle and last inspection; each answer sets AA and, when the
 * self-inspection screen exists, its lbldelete_type, then closes the dialog.
 */
#include "inspection/frm_MSG_004.h"

#include "inspection/frm_S_jajutest.h"

frm_MSG_004::frm_MSG_004()
    : YesNoDialog(QStringLiteral("frm_MSG_004"), twipsRect(240, 480, 5475, 615),
                  QStringLiteral("초중종검사를 삭제하시겠습니까?"), Qt::AlignCenter)
{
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
