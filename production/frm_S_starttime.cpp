/*
 * Start-time pad over the shared time-pad base: a rejected time only clears the display, and an
 * accepted one is written to the running-job screen's start-time label when that screen is loaded.
 */
#include "production/frm_S_starttime.h"

#include "production/frm_S_dayReport.h"
#include "production/TimePad.h"

frm_S_starttime::frm_S_starttime()
    : TimePadOf(QStringLiteral("frm_S_starttime"), QStringLiteral("시작시간"), QStringLiteral("lblStarttime"))
{
    lblStarttime = display();
}

bool frm_S_starttime::lsStartTimeCheck() { return checkTime(); }

QString frm_S_starttime::rejectedText() const { return TimePad::startRejectedText(); }

// The running job keeps its start time; only the display is emptied.
void frm_S_starttime::rejected() { lblStarttime->clear(); }

void frm_S_starttime::accepted(const QString &time)
{
    if (frm_S_dayReport::exists()) frm_S_dayReport::instance()->lblStTime->setText(time);
}
