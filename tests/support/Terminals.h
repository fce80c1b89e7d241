#pragma once
// Terminals racing on one database, each a process of its own: the test program started again
// with "--child" and the child's arguments. Every child says it is ready by making a file, then
// waits for the start signal (the file `go`), so that all of them act at the same moment.
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace Terminals {

struct Child {
    QStringList args;  // after "--child"
    QString readyFile; // the child makes it once it is ready
};

// Starts the children, gives the start signal once every one is ready (a minute at the most) and
// waits for them to end: their exit codes in order, -1 for one that crashed or never ended.
// `allReady`, when given, tells whether every child was ready before the signal.
QList<int> race(const QList<Child> &children, const QString &go, bool *allReady = nullptr,
                QProcess::ProcessChannelMode channels = QProcess::ForwardedErrorChannel);

// In a child: makes `readyFile` and waits for `go`; false when the file could not be made or the
// signal did not come within a minute.
bool readyThenWait(const QString &readyFile, const QString &go);

} // namespace Terminals
