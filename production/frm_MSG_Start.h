#pragma once
// Auto-start countdown: five seconds before the selected job starts by itself, with cancel. The
// outcome goes to the board's lvStartPop (true: ran out, false: cancelled) and to Result.
#include "production/CountdownForm.h"

class frm_MSG_Start : public CountdownOf<frm_MSG_Start> {
    Q_OBJECT
public:
    frm_MSG_Start();

protected:
    void finish(Countdown::Outcome outcome) override;
};
