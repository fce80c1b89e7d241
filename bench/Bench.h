#pragma once
// The benchmark program: each case registers itself and prints `NAME VALUE` lines.
#include <functional>
#include <QByteArray>
#include <QString>

namespace Bench {
using Case = std::function<void()>;
// Registers a case at static-initialisation time; cases run in name order.
struct Register {
    Register(const char *name, Case fn);
};
// Prints one figure line "NAME VALUE".
void figure(const QString &name, double value);
// A fresh temporary folder for the current case (removed when the program ends).
QString workDir();
QString sourceDir();
// The Qt platform the caller named in QT_QPA_PLATFORM, empty when none (the cases then run offscreen).
QByteArray askedPlatform();
} // namespace Bench
