#include "production/frm_MSG_Start.h"

#include "production/frm_S_jakupjisi_list_Total.h"

frm_MSG_Start::frm_MSG_Start()
    : CountdownOf(QStringLiteral("frm_MSG_Start"),
                  {QStringLiteral("선택한 작업이   초 후에 자동 시작됩니다."),
                   QStringLiteral("작업 시작을 원치 않으시면"), QStringLiteral("[취소]를 눌러주세요.")})
{
    Result = Countdown::Outcome::None;
}

void frm_MSG_Start::finish(Countdown::Outcome outcome)
{
    // The board is the program's hub; a dialog shown without it loads no board of its own.
    if (frm_S_jakupjisi_list_Total::exists())
        frm_S_jakupjisi_list_Total::instance()->lvStartPop = outcome == Countdown::Outcome::Accepted;
    end(outcome);
}
