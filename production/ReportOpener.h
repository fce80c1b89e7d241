#pragma once
// The report screens sit above this layer; the screens here open them through openers the
// program installs at start (app/, the preview tool). Without one, a report button does nothing.
#include <functional>

namespace ReportOpener {

enum class Report { Badqty, Bigadong, Sangsan };

// Shows the report modeless and calls its btnFind_Click.
using Opener = std::function<void()>;

void setOpener(Report report, Opener opener); // an empty one removes it
bool open(Report report);                     // false when no opener is installed

} // namespace ReportOpener
