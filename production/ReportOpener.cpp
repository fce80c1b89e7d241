/*
 * Keeps one installed callback per report in a function-local static map: setOpener installs one
 * or removes it when empty, and open runs it and tells whether one ran.
 */
#include "production/ReportOpener.h"

#include <map>

namespace ReportOpener {

namespace {

std::map<Report, Opener> &openers()
{
    static std::map<Report, Opener> m;
    return m;
}

} // namespace

void setOpener(Report report, Opener opener)
{
    if (opener)
        openers()[report] = std::move(opener);
    else
        openers().erase(report);
}

bool open(Report report)
{
    const auto it = openers().find(report);
    if (it == openers().end() || !it->second) return false;
    it->second();
    return true;
}

} // namespace ReportOpener
