/*
 * Pure text functions behind the time pads. typeDigit and backspace build the HH:MM display one
 * key at a time, check classifies the confirmed text, and the last three give the message texts.
 */
#include "production/TimePad.h"

namespace TimePad {

namespace {

bool allDigits(const QString &s)
{
    if (s.isEmpty()) return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

} // namespace

QString typeDigit(const QString &display, int digit)
{
    if (digit < 0 || digit > 9) return display;
    const QString d = QString::number(digit);
    // The display length picks the step: "1" plus 2 gives "12", "12" plus 3 gives "12:3", and
    // "12:3" plus 4 gives "12:34". At five characters the key is ignored.
    switch (display.size()) {
    case 0: return d;
    case 1:
    case 3:
    case 4: return display + d;
    case 2: return display + QLatin1Char(':') + d;
    default: return display;
    }
}

QString backspace(const QString &display) { return display.size() <= 1 ? QString() : display.left(display.size() - 1); }

Check check(const QString &display, bool wholeTime)
{
    const QString hour = display.left(2);
    // On a short display the hour and minute overlap: "12" has hour "12" and minute "12", so it
    // passes without wholeTime, while "12:" has minute "2:" and is Incomplete.
    const QString minute = display.right(2);
    if (!allDigits(minute)) return Check::Incomplete;
    // The hour is compared as text, by character codes, as the pads always did.
    if (hour >= QLatin1String("24") || minute.toInt() >= 60) return Check::Rejected;
    if (wholeTime && (display.size() != 5 || display.at(2) != QLatin1Char(':') || !allDigits(hour)))
        return Check::Rejected;
    return Check::Accepted;
}

QString startRejectedText() { return QStringLiteral("시작시간이 잘못 입력되었습니다."); }
QString endRejectedText() { return QStringLiteral("종료시간이 잘못 입력되었습니다."); }
QString rejectedTitle() { return QStringLiteral("입력오류"); }

} // namespace TimePad
