// GUI tests show real boxes and pointers where no answer was queued, as the program does.
#include "ui/WidgetSeams.h"

#include <QCoreApplication>

namespace {
void installWidgetSeams() { WidgetSeams::install(); }
} // namespace
Q_COREAPP_STARTUP_FUNCTION(installWidgetSeams)
