#include "foundation/FrmSplash.h"

#include "foundation/AppEnv.h"
#include "foundation/Clock.h"
#include "foundation/Dialect.h"
#include "foundation/ModDB.h"
#include "foundation/Modini.h"
#include "foundation/MsgBox.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QProcess>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
FrmSplash *g_instance = nullptr;
std::function<void()> g_mainFormOpener;
// The single-instance lock outlives the splash: it is held until the program ends.
std::unique_ptr<QLockFile> g_heldInstanceLock;

// The forms are laid out in twips; 15 twips make a pixel at 96 dpi. (Same rule as the form
// runtime's helper, which this library cannot use.)
constexpr int kTwipsPerPixel = 15;
constexpr int px(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

constexpr int kVersionTimeoutMs = 10000;

const char *const kServerFailed = "서버에 접속할 수 없습니다. 확인하여 주시기 바랍니다.";
const char *const kSystemEnds = "시스템을 종료합니다.";

QString versionFile() { return QDir(gfAPP_PATH()).filePath(QStringLiteral("Korvan_qxversion.txt")); }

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
        f.setPixelSize(qMax(12, height() / 4));
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Orda 생산정보화 시스템"));
    }
};

// First item of the version file as a sequential read takes it: up to the first comma or line
// end, or the text between double quotes. False when there is no item at all (an empty file).
bool readFirstItem(const QString &path, QString &item)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = f.readAll();
    if (data.isEmpty()) return false;
    qsizetype i = 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t')) ++i;
    QByteArray text;
    if (i < data.size() && data[i] == '"') {
        const qsizetype close = data.indexOf('"', i + 1);
        text = data.mid(i + 1, close < 0 ? -1 : close - i - 1);
    } else {
        qsizetype e = i;
        while (e < data.size() && data[e] != ',' && data[e] != '\r' && data[e] != '\n') ++e;
        text = data.mid(i, e - i).trimmed();
    }
    item = QString::fromUtf8(text);
    return true;
}

// Body of the server's version file; false when the host cannot be reached, times out or does
// not answer with a 2xx status.
bool fetchServerVersion(QNetworkAccessManager *nam, QString &body)
{
    QString host = gDeploy().updateHost.trimmed();
    if (host.isEmpty()) return false;
    if (!host.contains(QLatin1String("://"))) host.prepend(QLatin1String("http://"));
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    const QUrl url(host + QStringLiteral("/Korvan/Korvan_qxversion.txt"));
    if (!url.isValid()) return false;

    QNetworkRequest request(url);
    request.setTransferTimeout(kVersionTimeoutMs);
    QNetworkReply *reply = nam->get(request);
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    if (ok) body = QString::fromUtf8(reply->readAll());
    reply->deleteLater();
    return ok;
}
} // namespace

void FrmSplash::setMainFormOpener(std::function<void()> opener) { g_mainFormOpener = std::move(opener); }

FrmSplash *FrmSplash::instance()
{
    if (!g_instance) g_instance = new FrmSplash();
    return g_instance;
}

FrmSplash::FrmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmSplash"));
    setGeometry(px(5895), px(7260), px(7140), px(1500));

    Image1 = new SplashPicture(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(px(45), px(45), px(7050), px(1410));

    Label1 = new QLabel(QStringLiteral("시스템을 시작합니다. 잠시 기다려 주십시요."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(px(240), px(1050), px(6660), px(300));
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    Label1->setStyleSheet(QStringLiteral("color: cyan; background: transparent;"));
    Label1->hide();

    lbl_msg_1 = new QLabel(QStringLiteral("Orda 생산정보화 시스템"), this);
    lbl_msg_1->setObjectName(QStringLiteral("lbl_msg_1"));
    lbl_msg_1->setGeometry(px(240), px(300), px(6660), px(500));
    QFont title(QStringLiteral("NanumGothic"));
    title.setPointSize(12);
    title.setBold(true);
    lbl_msg_1->setFont(title);
    lbl_msg_1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lbl_msg_1->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &FrmSplash::Timer1_Timer);

    Inet1 = new QNetworkAccessManager(this);
}

FrmSplash::~FrmSplash()
{
    if (g_instance == this) g_instance = nullptr;
    if (m_instanceLock) g_heldInstanceLock = std::move(m_instanceLock);
}

bool FrmSplash::isAnotherInstanceRunning()
{
    // One terminal per program folder and user; a lock left by a dead process is taken over.
#ifdef Q_OS_UNIX
    const QString user = QString::number(getuid());
#else
    const QString user = qEnvironmentVariable("USERNAME");
#endif
    const QByteArray key = QCryptographicHash::hash((user + QLatin1Char('\n') + gfAPP_PATH()).toUtf8(),
                                                    QCryptographicHash::Sha1).toHex().left(16);
    m_instanceLock = std::make_unique<QLockFile>(
        QDir::temp().filePath(QStringLiteral("korvan-terminal-") + QString::fromLatin1(key) + QStringLiteral(".lock")));
    m_instanceLock->setStaleLockTime(0);
    if (m_instanceLock->tryLock(0)) return false;
    m_instanceLock.reset();
    return true;
}

int FrmSplash::Form_Load()
{
    if (isAnotherInstanceRunning()) {
        MsgBox::show(QStringLiteral("이미 실행중입니다."), MsgBox::OkOnly, MsgBox::Information,
                     QStringLiteral("알림"));
        return ExitAlreadyRunning;
    }
    gfINI_WRITE_DEFAULT();
    gfINI_READ();
    if (!lsVersionCheck()) return m_endCode;
    Timer1->start();
    return -1;
}

double FrmSplash::versionNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
    while (i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) ++i;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) ++i;
    }
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    return ok ? v : 0.0;
}

bool FrmSplash::lsVersionCheck()
{
    const auto fail = [this] {
        MsgBox::show(QString::fromUtf8(kServerFailed) + QStringLiteral("\r\n") + QString::fromUtf8(kSystemEnds),
                     MsgBox::OkOnly, MsgBox::Critical, QStringLiteral("에러"));
        m_endCode = ExitVersionCheck;
        return false;
    };

    QString local;
    if (QFile::exists(versionFile()) && !readFirstItem(versionFile(), local)) return fail();

    // The server is asked in every case, also without a local file.
    QString server;
    if (!fetchServerVersion(Inet1, server)) return fail();

    if (!local.isEmpty() && versionNumber(local) >= versionNumber(server)) return true;

    const QString updater = QDir(gfAPP_PATH()).filePath(QStringLiteral("update.exe"));
    if (!QProcess::startDetached(updater, {}, gfAPP_PATH())) return fail();
    m_endCode = ExitNormal; // the updater takes over
    return false;
}

bool FrmSplash::setPcClock(const QString &sdate, const QString &stime)
{
    const QDate d = QDate::fromString(sdate.trimmed(), QStringLiteral("yyyy-MM-dd"));
    const QTime t = QTime::fromString(stime.trimmed().left(8), QStringLiteral("HH:mm:ss"));
    if (!d.isValid() || !t.isValid()) return false;
    return SystemClock::set(QDateTime(d, t));
}

void FrmSplash::endProgram(int code)
{
    m_endCode = code;
    hide();
    QCoreApplication::exit(code);
}

void FrmSplash::Timer1_Timer()
{
    Label1->setText(QStringLiteral("DataBase에 연결중입니다. 잠시 기다려 주십시요."));
    Timer1->stop();

    if (!gfDB_CONNECT()) {
        MsgBox::show(QString::fromUtf8(kServerFailed) + QStringLiteral("\r\n") + QString::fromUtf8(kSystemEnds),
                     MsgBox::OkOnly, MsgBox::Critical, QStringLiteral("에러"));
        endProgram(ExitNoDatabase);
        return;
    }

    // The PC follows the server's clock. The embedded engine's clock is the PC's own, so there
    // is nothing to set; a refusal by the system leaves the PC's clock as it is.
    if (gfOPEN_RS(Dialect::clockQuery(), false) && !gAdoRs.eof() && Dialect::engine() == DbEngine::SqlServer) {
        if (!setPcClock(gAdoRs.field(QStringLiteral("SDATE")).toString(),
                        gAdoRs.field(QStringLiteral("STIME")).toString()))
            qWarning("The system clock could not be set from the database server.");
    }
    if (gAdoRs.isOpen()) gAdoRs.close();

    // The board comes up before the splash goes, so the program never is without a window.
    if (g_mainFormOpener) g_mainFormOpener();
    hide();
    deleteLater();
}

int FrmSplash::run(QApplication &app)
{
    QCoreApplication::setApplicationName(QStringLiteral("Korvan MES"));
    FrmSplash *splash = instance();
    const int code = splash->Form_Load();
    if (code >= 0) {
        delete splash;
        return code;
    }
    splash->show();
    return app.exec();
}
