/*
 * Drives a screen's date and time labels from a one-second timer parented to the screen. It also
 * holds the static quit and notice paths that every screen shares. The exit action lives in a
 * replaceable function kept in a local static, so a test can take over the program's end instead
 * of leaving the event loop.
 */
#include "ui/ScreenChrome.h"

#include "foundation/Clock.h"
#include "ui/frm_MSG_001.h"
#include "ui/frm_MSG_002.h"
#include "ui/Modal.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

namespace {

ScreenChrome::Exit &exitHook()
{
    static ScreenChrome::Exit hook;
    return hook;
}

} // namespace

// The chrome is a child of the screen and is destroyed with it; each QPointer label reads null if
// that label is deleted first, and tick then skips it.
ScreenChrome::ScreenChrome(QWidget *screen, QLabel *lblDate, QLabel *lblTime)
    : QObject(screen), m_date(lblDate), m_time(lblTime)
{
    setObjectName(QStringLiteral("ScreenChrome"));
    Timer1 = new QTimer(screen);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &ScreenChrome::tick);
}

void ScreenChrome::tick()
{
    const QDateTime now = Clock::now();
    if (m_date) m_date->setText(now.date().toString(QStringLiteral("yyyy-MM-dd")));
    if (m_time) m_time->setText(now.time().toString(QStringLiteral("HH:mm:ss")));
    if (onTick) onTick(now);
}

void ScreenChrome::start()
{
    // Ticking before the timer starts shows the time at once instead of leaving the labels blank
    // for the first second.
    tick();
    Timer1->start();
}

void ScreenChrome::stop() { Timer1->stop(); }

bool ScreenChrome::confirmQuit()
{
    Modal::show(frm_MSG_002::instance());
    // Any value of AA other than "Exit" leaves the program running and returns false.
    if (frm_MSG_002::AA != QLatin1String("Exit")) return false;
    exitProgram(0);
    return true;
}

void ScreenChrome::notice(const QString &message) { frm_MSG_001::showMessage(message); }

void ScreenChrome::exitProgram(int code)
{
    if (exitHook())
        exitHook()(code);
    else
        QCoreApplication::exit(code);
}

void ScreenChrome::setExit(Exit exit) { exitHook() = std::move(exit); }
