#include "foundation/MousePointer.h"

#include <QApplication>

namespace {
bool g_hourglass = false;

bool haveGui() { return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr; }
} // namespace

void MousePointer::setHourglass()
{
    if (g_hourglass) return;
    g_hourglass = true;
    if (haveGui()) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void MousePointer::setDefault()
{
    if (!g_hourglass) return;
    g_hourglass = false;
    if (haveGui()) QGuiApplication::restoreOverrideCursor();
}

bool MousePointer::isHourglass() { return g_hourglass; }
