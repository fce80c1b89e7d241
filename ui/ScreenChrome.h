#pragma once
// What every full screen carries beside its own work: the clock strip, the quit path and the
// notice. The screen places its own lblDate and lblTime (geometry, fonts and colours are its
// own) and hands them in; the chrome owns Timer1 and writes the labels from the terminal's clock.
//
//   m_chrome = new ScreenChrome(this, lblDate, lblTime);
//   Timer1 = m_chrome->Timer1;                  // the screen keeps its member name
//   m_chrome->onTick = [this](const QDateTime &now) { /* the screen's own per-second work */ };
//   m_chrome->start();                          // writes the clock once, then every 1000 ms
//
//   void btnExit_Click() { ScreenChrome::confirmQuit(); }   // "정말로 종료하시겠습니까?"
//   ScreenChrome::notice(QStringLiteral("..."));          // information dialog, modal
#include <functional>
#include <QDateTime>
#include <QObject>
#include <QPointer>

class QLabel;
class QTimer;
class QWidget;

class ScreenChrome : public QObject {
    Q_OBJECT
public:
    // The labels may be null for a screen that has only one of them.
    ScreenChrome(QWidget *screen, QLabel *lblDate, QLabel *lblTime);

    QTimer *Timer1 = nullptr; // 1000 ms, object name "Timer1", child of the screen

    // Called on every tick after the clock labels are written, with the time they show.
    std::function<void(const QDateTime &now)> onTick;

    void tick();  // one tick now: labels "yyyy-MM-dd" / "HH:mm:ss", then onTick
    void start(); // tick, then start the timer
    void stop();

    // The quit dialog frm_MSG_002; on "Exit" in its AA the program ends through the exit below.
    // True when the user chose to quit.
    static bool confirmQuit();
    // The information dialog frm_MSG_001 with `message` in its Lb_msg, modal.
    static void notice(const QString &message);

    // Ends the program with `code`; the default leaves the event loop (QCoreApplication::exit).
    using Exit = std::function<void(int code)>;
    static void exitProgram(int code = 0);
    static void setExit(Exit exit); // empty function restores the default

private:
    QPointer<QLabel> m_date;
    QPointer<QLabel> m_time;
};
