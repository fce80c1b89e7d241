#pragma once
// The start and end time pads without their widgets: the display text the keys build (HH:MM) and
// the check of a confirmed time.
#include <QString>

namespace TimePad {

// The display after digit key `digit` (0-9): up to two hour digits, a colon before the third
// digit, up to two minute digits; a sixth key changes nothing.
QString typeDigit(const QString &display, int digit);
// The display after backspace: the last character goes (so "12:3" gives "12:", then "12").
QString backspace(const QString &display);

enum class Check {
    Accepted,   // an hour part below "24" and a minute part below 60
    Rejected,   // the rejection message
    Incomplete, // the minute part is no number: the pad closes without a message
};
// `wholeTime`: only a whole HH:MM from 00:00 to 23:59 is accepted ("2" and "12" are rejected).
Check check(const QString &display, bool wholeTime);

QString startRejectedText(); // "시작시간이 잘못 입력되었습니다."
QString endRejectedText();   // "종료시간이 잘못 입력되었습니다."
QString rejectedTitle();     // "입력오류"

} // namespace TimePad
