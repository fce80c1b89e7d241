/*
 * Runs a race between child processes. race starts each child as this same executable with
 * "--child" and polls until every ready file exists or one minute has passed in all. It then
 * creates the go file and collects the exit codes in start order. Each child calls readyThenWait,
 * which creates its ready file and polls for the go file.
 */
#include "Terminals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <memory>

namespace Terminals {

QList<int> race(const QList<Child> &children, const QString &go, bool *allReady, QProcess::ProcessChannelMode channels)
{
    std::vector<std::unique_ptr<QProcess>> started;
    for (const Child &c : children) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(channels);
        p->start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + c.args);
        started.push_back(std::move(p));
    }
    QElapsedTimer t;
    t.start();
    bool ready = true;
    for (const Child &c : children) {
        while (!QFile::exists(c.readyFile) && t.elapsed() < 60000) QThread::msleep(2);
        ready = ready && QFile::exists(c.readyFile);
    }
    if (allReady) *allReady = ready;
    QFile(go).open(QIODevice::WriteOnly);
    QList<int> codes;
    for (const auto &p : started) {
        p->waitForFinished(120000);
        codes << (p->state() == QProcess::NotRunning && p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1);
    }
    return codes;
}

bool readyThenWait(const QString &readyFile, const QString &go)
{
    QFile ready(readyFile);
    if (!ready.open(QIODevice::WriteOnly)) return false;
    ready.close();
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(go)) {
        if (t.elapsed() > 60000) return false;
        QThread::msleep(1);
    }
    return true;
}

} // namespace Terminals
