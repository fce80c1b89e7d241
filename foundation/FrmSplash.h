#pragma once
// The start-up form: single instance, conf.ini, version check and updater hand-off, database
// connect, the PC clock from the server, then the work-order board.
#include <QWidget>
#include <functional>
#include <memory>

class QApplication;
class QLabel;
class QLockFile;
class QNetworkAccessManager;
class QTimer;

class FrmSplash : public QWidget {
    Q_OBJECT
public:
    // Exit codes of the program when start-up does not reach the board.
    enum ExitCode { ExitNormal = 0, ExitAlreadyRunning = 1, ExitVersionCheck = 2, ExitNoDatabase = 3 };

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

    // Load event: -1 when start-up goes on (the form is then shown and Timer1 runs), else the exit
    // code the program ends with.
    int Form_Load();
    void Timer1_Timer();

    // Code the program ended with from the timer step (-1 while it has not ended).
    int endCode() const { return m_endCode; }

    // Sets the PC clock from the server's "yyyy-mm-dd" and "HH:MM:SS"; false when the texts do
    // not form a time or the system refused it.
    static bool setPcClock(const QString &sdate, const QString &stime);
    // Numeric value of the leading text of a version ("1.10" -> 1.1, "abc" -> 0).
    static double versionNumber(const QString &text);

private:
    explicit FrmSplash(QWidget *parent = nullptr);
    bool lsVersionCheck();         // false when the program must end (m_endCode says how)
    bool isAnotherInstanceRunning();
    void endProgram(int code);

    std::unique_ptr<QLockFile> m_instanceLock;
    int m_endCode = -1;
};
