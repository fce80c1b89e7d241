/*
 * End-time pad: TimePadOf builds the keys and the display, and TimePad supplies the check and its
 * rejection text.
 */
#include "production/frm_S_endtime.h"

#include "production/TimePad.h"

frm_S_endtime::frm_S_endtime()
    : TimePadOf(QStringLiteral("frm_S_endtime"), QStringLiteral("종료시간"), QStringLiteral("lblEndtime"))
{
    lblEndtime = display();
}

bool frm_S_endtime::lsEndTimeCheck() { return checkTime(); }

QString frm_S_endtime::rejectedText() const { return TimePad::endRejectedText(); }
