#include "production/frm_MSG_End.h"

#include "production/frm_S_dayReport.h"

frm_MSG_End::frm_MSG_End()
    : CountdownOf(QStringLiteral("frm_MSG_End"),
                  {QStringLiteral("선택한 작업이   초 후에 자동 종료됩니다."),
                   QStringLiteral("작업 종료를 원치 않으시면"), QStringLiteral("[취소]를 눌러주세요.")})
{
    Result = Countdown::Outcome::None;
}

void frm_MSG_End::finish(Countdown::Outcome outcome)
{
    // Only a loaded running-job screen takes the flag; none is loaded for it.
    if (frm_S_dayReport::exists()) frm_S_dayReport::instance()->lvStartPop = outcome == Countdown::Outcome::Accepted;
    end(outcome);
}
