/*
 * Runs start-up behind a splash window. run() builds the single splash and calls Form_Load, then
 * either ends at once with the exit code Form_Load returns or shows the splash and enters the
 * event loop. Form_Load takes the instance lock, checks deploy.ini and writes conf.ini, runs the
 * version check and then starts the one-second, single-shot Timer1. On timeout the database is
 * connected and the opener given to setMainFormOpener is called before the splash hides and
 * deletes itself. g_instance holds the splash until its destructor clears it.
 */
#include "ui/FrmSplash.h"

#include "foundation/DownLoad.h"
#include "foundation/MsgBox.h"
#include "ui/FormRuntime.h"

#include <QApplication>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QTimer>

namespace {
// Cleared by the destructor, so instance() after a deletion builds a new splash.
FrmSplash *g_instance = nullptr;
std::function<void()> g_mainFormOpener;

// There is no splash picture file: a dark panel carrying the title stands in for it.
class SplashPicture : public QWidget {
public:
    using QWidget::QWidget;
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(20, 34, 64));
        QFont f(QStringLiteral("NanumGothic"));
        // A quarter of the panel's height, never below 12 pixels: the 94-pixel panel gets 23-pixel
        // text.
        f.setPixelSize(qMax(12, height() / 4));
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Orda 생산정보화 시스템"));
    }
};
} // namespace

void FrmSplash::setMainFormOpener(std::function<void()> opener) { g_mainFormOpener = std::move(opener); }

FrmSplash *FrmSplash::instance()
{
    if (!g_instance) g_instance = new FrmSplash();
    return g_instance;
}

FrmSplash::FrmSplash(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmSplash"));
    // Twips 5895,7260, sized 7140 x 1500, is pixels 393,484, sized 476 x 100.
    setGeometry(twipsRect(5895, 7260, 7140, 1500));
    // Only the skip-task-bar state is set, so the window keeps its splash type.
    skipTaskBar(this);

    Image1 = new SplashPicture(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twipsRect(45, 45, 7050, 1410));

    Label1 = new QLabel(QStringLiteral("시스템을 시작합니다. 잠시 기다려 주십시요."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(240, 1050, 6660, 300));
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    Label1->setStyleSheet(QStringLiteral("color: cyan; background: transparent;"));
    Label1->hide();

    lbl_msg_1 = new QLabel(QStringLiteral("Orda 생산정보화 시스템"), this);
    lbl_msg_1->setObjectName(QStringLiteral("lbl_msg_1"));
    lbl_msg_1->setGeometry(twipsRect(240, 300, 6660, 500));
    QFont title(QStringLiteral("NanumGothic"));
    title.setPointSize(12);
    title.setBold(true);
    lbl_msg_1->setFont(title);
    lbl_msg_1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lbl_msg_1->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    // Fires once, one second after Form_Load starts it.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &FrmSplash::Timer1_Timer);

    Inet1 = new QNetworkAccessManager(this);
    DN = new DownLoad(this);
    DN->setObjectName(QStringLiteral("DN"));
    DN->ReadProperties({}); // the form saves none of its properties: every one takes its default
}

FrmSplash::~FrmSplash()
{
    // Cleared only when this is the registered splash.
    if (g_instance == this) g_instance = nullptr;
}

int FrmSplash::Form_Load()
{
    QString why;
    switch (Startup::takeInstanceLock(&why)) {
    case Startup::InstanceLock::Taken: break;
    case Startup::InstanceLock::Held:
        MsgBox::show(QStringLiteral("이미 실행중입니다."), MsgBox::OkOnly, MsgBox::Information, QStringLiteral("알림"));
        // Returned before the timer starts, so run() deletes the splash without showing it.
        return Startup::ExitAlreadyRunning;
    case Startup::InstanceLock::CannotMake:
        // Nothing runs: saying so would send the operator looking for another terminal.
        Startup::showInstanceLockFailed(why);
        return Startup::ExitNoInstanceLock;
    }
    // conf.ini is written from deploy.ini: a missing or wrong one ends here, before the write.
    if (!Startup::checkDeploy()) return Startup::ExitBadDeploy;
    if (!Startup::refreshConf()) return Startup::ExitConfNotWritten;
    const int code = Startup::versionCheck(Inet1);
    // A code of 0 or more ends the program with that code; -1 lets start-up go on.
    if (code >= 0) return code;
    Timer1->start();
    return -1;
}

void FrmSplash::endProgram(int code)
{
    // Kept for endCode(); QCoreApplication::exit makes app.exec() in run() return the same code.
    m_endCode = code;
    hide();
    QCoreApplication::exit(code);
}

void FrmSplash::Timer1_Timer()
{
    Label1->setText(QStringLiteral("DataBase에 연결중입니다. 잠시 기다려 주십시요."));
    Timer1->stop();

    if (!Startup::connectDatabase()) {
        endProgram(Startup::ExitNoDatabase);
        return;
    }
    // The board comes up before the splash goes, so the program never is without a window.
    if (g_mainFormOpener) g_mainFormOpener();
    hide();
    // Deleted once control is back in the event loop; the destructor then clears g_instance.
    deleteLater();
}

int FrmSplash::run(QApplication &app)
{
    // The application name is set before the splash or any start-up step exists.
    QCoreApplication::setApplicationName(QStringLiteral("Korvan MES"));
    FrmSplash *splash = instance();
    const int code = splash->Form_Load();
    if (code >= 0) {
        // Deleting the splash clears g_instance through its destructor.
        delete splash;
        return code;
    }
    splash->show();
    return app.exec();
}
