#pragma once
// Auto-end countdown: five seconds before the selected job ends by itself, with cancel. The
// outcome goes to the running-job screen's lvStartPop (true: ran out, false: cancelled) and to
// Result.
#include "production/CountdownForm.h"

class frm_MSG_End : public CountdownOf<frm_MSG_End> {
    Q_OBJECT
public:
    frm_MSG_End();

protected:
    void finish(Countdown::Outcome outcome) override;
};
