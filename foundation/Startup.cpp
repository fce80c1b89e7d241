#include "foundation/Startup.h"

#include "foundation/AppEnv.h"
#include "foundation/Clock.h"
#include "foundation/Dialect.h"
#include "foundation/ModDB.h"
#include "foundation/Modini.h"
#include "foundation/MsgBox.h"
#include "foundation/PrivateProfile.h"

#include <memory>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLockFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace {
// The single-instance lock is held until the program ends.
std::unique_ptr<QLockFile> g_instanceLock;

const char *const kServerFailed = "서버에 접속할 수 없습니다. 확인하여 주시기 바랍니다.";
const char *const kSystemEnds = "시스템을 종료합니다.";

QString versionFile() { return QDir(AppEnv::appPath()).filePath(QStringLiteral("Korvan_qxversion.txt")); }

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

// The version file's address on the update host: only http and https (a file: or other scheme
// would read the version from somewhere else than the update server).
QUrl versionUrl()
{
    QString host = AppEnv::deploy().updateHost.trimmed();
    if (host.isEmpty()) return QUrl();
    if (!host.contains(QLatin1String("://"))) host.prepend(QLatin1String("http://"));
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    const QUrl url(host + QStringLiteral("/Korvan/Korvan_qxversion.txt"));
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) return QUrl();
    return url;
}

// Body of the server's version file; false when the host cannot be reached, does not answer with
// a 2xx status, or the request outlasts its time or its body the cap.
bool fetchServerVersion(QNetworkAccessManager *nam, QString &body)
{
    const QUrl url = versionUrl();
    if (url.isEmpty()) return false;

    QNetworkRequest request(url);
    // The transfer time-out only watches for silence; the timer below bounds the whole request.
    request.setTransferTimeout(Startup::kVersionTimeoutMs);
    QNetworkReply *reply = nam->get(request);
    reply->setReadBufferSize(Startup::kVersionBodyCap + 1);
    QByteArray data;
    bool overLimit = false;
    const auto take = [&] {
        data += reply->read(Startup::kVersionBodyCap + 1 - data.size());
        if (data.size() > Startup::kVersionBodyCap && !overLimit) {
            overLimit = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QIODevice::readyRead, reply, take);
    if (!reply->isFinished()) {
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, reply, [&] {
            overLimit = true;
            reply->abort();
        });
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        deadline.start(Startup::kVersionTimeoutMs);
        if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!overLimit) take();
    QObject::disconnect(reply, nullptr, nullptr, nullptr);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = !overLimit && reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    if (ok) body = QString::fromUtf8(data);
    reply->deleteLater();
    return ok;
}

void showEndBox(const QString &text)
{
    MsgBox::show(text + QStringLiteral("\r\n") + QString::fromUtf8(kSystemEnds), MsgBox::OkOnly, MsgBox::Critical,
                 QStringLiteral("에러"));
}

} // namespace

namespace Startup {

QString instanceLockPath()
{
    // The runtime folder is the user's own (Qt checks its owner and 0700); without one the
    // program folder, which the terminal writes anyway. Never the world-writable temporary folder,
    // where Qt falls back (with a warning) when XDG_RUNTIME_DIR is unset.
#ifdef Q_OS_WIN
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
#else
    const QString runtime = qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")
                                ? QString()
                                : QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
#endif
    if (runtime.isEmpty()) return QDir(AppEnv::appPath()).filePath(QStringLiteral("terminal.lock"));
    // One terminal per program folder and user.
    const QByteArray key = QCryptographicHash::hash(QDir(AppEnv::appPath()).canonicalPath().toUtf8(),
                                                    QCryptographicHash::Sha1)
                               .toHex()
                               .left(16);
    return QDir(runtime).filePath(QStringLiteral("korvan-terminal-") + QString::fromLatin1(key)
                                  + QStringLiteral(".lock"));
}

bool takeInstanceLock()
{
    auto lock = std::make_unique<QLockFile>(instanceLockPath());
    lock->setStaleLockTime(0); // a lock left by a dead process is taken over
    if (!lock->tryLock(0)) return false;
    g_instanceLock = std::move(lock);
    return true;
}

void releaseInstanceLock() { g_instanceLock.reset(); }

void showServerFailed() { showEndBox(QString::fromUtf8(kServerFailed)); }

bool checkDeploy()
{
    // Both profiles are looked at before either is read or written.
    for (const QString &path : {AppEnv::deployPath(), AppEnv::confPath()}) {
        const QString name = QDir::toNativeSeparators(path);
        switch (PrivateProfile::fileState(path)) {
        case ProfileFile::NotRegular:
            showEndBox(QStringLiteral("설정 파일 ") + name
                       + QStringLiteral("은(는) 일반 파일이 아니어서 읽을 수 없습니다."));
            return false;
        case ProfileFile::TooLarge:
            showEndBox(QStringLiteral("설정 파일 ") + name + QStringLiteral("이(가) ")
                       + QString::number(kProfileMaxBytes / 1024) + QStringLiteral(" KB보다 커서 읽을 수 없습니다."));
            return false;
        default: break;
        }
    }
    const DeploySettings &d = AppEnv::deploy();
    const QString file = QDir::toNativeSeparators(AppEnv::deployPath());
    if (!d.found) {
        showEndBox(QStringLiteral("배포 설정 파일이 없거나 비어 있습니다: ") + file);
        return false;
    }
    if (!d.dbEngineKnown) {
        showEndBox(QStringLiteral("배포 설정 파일 ") + file + QStringLiteral("의 [DEPLOY] DB_ENGINE 값 \"")
                   + d.dbEngineText + QStringLiteral("\"은(는) 알 수 없는 값입니다 (SQLSERVER 또는 SQLITE)."));
        return false;
    }
    if (!d.updateHost.trimmed().isEmpty() && versionUrl().isEmpty()) {
        showEndBox(QStringLiteral("배포 설정 파일 ") + file + QStringLiteral("의 [DEPLOY] UPDATE_HOST 값 \"")
                   + d.updateHost + QStringLiteral("\"은(는) http 또는 https 주소가 아닙니다."));
        return false;
    }
    return true;
}

double versionNumber(const QString &text)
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

int versionCheck(QNetworkAccessManager *nam)
{
    const auto fail = [] {
        showServerFailed();
        return int(ExitVersionCheck);
    };

    QString local;
    if (QFile::exists(versionFile()) && !readFirstItem(versionFile(), local)) return fail();

    // The server is asked in every case, also without a local file.
    QString server;
    if (!fetchServerVersion(nam, server)) return fail();

    if (!local.isEmpty() && versionNumber(local) >= versionNumber(server)) return -1;

    const QString updater = QDir(AppEnv::appPath()).filePath(QStringLiteral("update.exe"));
    if (!QProcess::startDetached(updater, {}, AppEnv::appPath())) return fail();
    return ExitNormal; // the updater takes over
}

bool setPcClock(const QString &sdate, const QString &stime)
{
    const QDate d = QDate::fromString(sdate.trimmed(), QStringLiteral("yyyy-MM-dd"));
    const QTime t = QTime::fromString(stime.trimmed().left(8), QStringLiteral("HH:mm:ss"));
    if (!d.isValid() || !t.isValid()) return false;
    return SystemClock::set(QDateTime(d, t));
}

bool connectDatabase()
{
    if (!gfDB_CONNECT()) {
        showServerFailed();
        return false;
    }
    // The PC follows the server's clock. The embedded engine's clock is the PC's own, so there
    // is nothing to set; a refusal by the system leaves the PC's clock as it is.
    if (gfOPEN_RS(Dialect::clockQuery(), false) && !gAdoRs.eof() && Dialect::engine() == DbEngine::SqlServer) {
        if (!setPcClock(gAdoRs.field(QStringLiteral("SDATE")).toString(),
                        gAdoRs.field(QStringLiteral("STIME")).toString()))
            qWarning("The system clock could not be set from the database server.");
    }
    if (gAdoRs.isOpen()) gAdoRs.close();
    return true;
}

} // namespace Startup
