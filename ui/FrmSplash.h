#pragma once
// The start-up form: single instance, conf.ini, version check and updater hand-off, database
// connect, the PC clock from the server, then the work-order board. The steps themselves live in
// foundation/Startup; this form shows them.
#include "foundation/Startup.h"

#include <functional>
#include <QWidget>

class DownLoad;
class QApplication;
class QLabel;
class QNetworkAccessManager;
class QTimer;

class FrmSplash : public QWidget {
    Q_OBJECT
public:
    // Runs the program: start-up, then the event loop; returns the process's exit code.
    static int run(QApplication &app);
    // What opens the board once start-up is through (set by main; this library cannot see it).
    static void setMainFormOpener(std::function<void()> opener);

    static FrmSplash *instance();
    ~FrmSplash() override;

    QLabel *Label1 = nullptr;    // status text, laid out hidden
    QLabel *lbl_msg_1 = nullptr; // title, laid out hidden
    QWidget *Image1 = nullptr;   // the splash picture
    QTimer *Timer1 = nullptr;
    QNetworkAccessManager *Inet1 = nullptr;
    DownLoad *DN = nullptr; // the downloader the form carries; nothing drives it

    // Load event: -1 when start-up goes on (the form is then shown and Timer1 runs), else the exit
    // code the program ends with.
    int Form_Load();
    void Timer1_Timer();

    // Code the program ended with from the timer step (-1 while it has not ended).
    int endCode() const { return m_endCode; }

private:
    explicit FrmSplash(QWidget *parent = nullptr);
    void endProgram(int code);

    int m_endCode = -1;
};
