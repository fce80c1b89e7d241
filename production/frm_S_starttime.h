#pragma once
// Start-time pad: an HH:MM from the touch keys; a confirmed time replaces the running-job
// screen's start time.
#include "production/TimePadForm.h"

class frm_S_starttime : public TimePadOf<frm_S_starttime> {
    Q_OBJECT
public:
    frm_S_starttime();

    QLabel *lblStarttime = nullptr; // the display

    // The check of the typed time: the rejection message empties the display.
    bool lsStartTimeCheck();

protected:
    QString rejectedText() const override;
    // A lone hour ("2", "12") would become the job's start time and spoil the elapsed minutes
    // the job end stores.
    bool wholeTimeOnly() const override { return true; }
    void rejected() override;
    void accepted(const QString &time) override;
};
