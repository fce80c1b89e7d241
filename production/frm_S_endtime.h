#pragma once
// End-time pad: an HH:MM from the touch keys, only checked; the accepted time is left in
// KEYPAD_no for the opener.
#include "production/TimePadForm.h"

class frm_S_endtime : public TimePadOf<frm_S_endtime> {
    Q_OBJECT
public:
    frm_S_endtime();

    QLabel *lblEndtime = nullptr; // the display

    // The check of the typed time, with its rejection message.
    bool lsEndTimeCheck();

protected:
    QString rejectedText() const override;
    void accepted(const QString &) override {}
};
