/*
 * Reads measurement texts as plain signed decimals and judges three readings of one check item
 * against optional upper and lower limits. readsAsNumber decides both which limits exist and
 * whether each reading is a measurement or a word.
 */
#include "inspection/JajuJudge.h"

#include <QLocale>

namespace JajuJudge {

// Scans once: an optional sign, then only digits and at most one point. "1.2.3" fails at the
// second point, and "." fails because it has no digit. A leading '+' is removed before the
// C-locale conversion.
bool readsAsNumber(const QString &text, double *value)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-'))) ++i;
    int digits = 0;
    int points = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else if (c == QLatin1Char('.') && ++points == 1)
            continue;
        else
            return false;
    }
    if (digits == 0) return false;
    if (value) {
        bool ok = false;
        QString n = t;
        if (n.startsWith(QLatin1Char('+'))) n.remove(0, 1);
        *value = QLocale::c().toDouble(n, &ok);
        if (!ok) return false;
    }
    return true;
}

// A reading is red only when both limits exist and it lies outside them, or when it is a word
// other than empty, OK in any case, or 양호. With one limit or none, a numeric reading can fail the
// item yet stay black. With max 10 and no min, 11 fails and stays black, while the verdict turns
// red; 10 itself passes.
Verdict judge(const QString &max, const QString &min, const QString &x1, const QString &x2, const QString &x3)
{
    double hi = 0, lo = 0;
    const bool hasMax = readsAsNumber(max, &hi);
    const bool hasMin = readsAsNumber(min, &lo);
    Verdict v;
    const std::array<QString, 3> readings{x1, x2, x3};
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const QString &t = readings[i];
        double x = 0;
        bool fails = false;
        bool red = false;
        if (readsAsNumber(t, &x)) {
            if (hasMax && hasMin) {
                fails = x > hi || x < lo;
                red = fails;
            } else if (hasMax) {
                fails = x > hi;
            } else if (hasMin) {
                fails = x < lo;
            } else {
                fails = true; // a measurement without limits to hold it against
            }
        } else {
            const QString word = t.toUpper();
            fails = !(word.isEmpty() || word == QLatin1String("OK") || word == QStringLiteral("양호"));
            red = fails;
        }
        if (fails) {
            v.pass = false;
            v.verdictRed = true;
        }
        v.readingRed[i] = red;
    }
    return v;
}

} // namespace JajuJudge
