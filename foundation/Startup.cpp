#include "foundation/Startup.h"

#include "foundation/AppEnv.h"
#include "foundation/Clock.h"
#include "foundation/Dialect.h"
#include "foundation/ModDB.h"
#include "foundation/MsgBox.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLockFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
// The single-instance lock is held until the program ends.
std::unique_ptr<QLockFile> g_instanceLock;

constexpr int kVersionTimeoutMs = 10000;

const char *const kServerFailed = "서버에 접속할 수 없습니다. 확인하여 주시기 바랍니다.";
const char *const kSystemEnds = "시스템을 종료합니다.";

QString versionFile() { return QDir(gfAPP_PATH()).filePath(QStringLiteral("Korvan_qxversion.txt")); }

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

namespace Startup {

bool takeInstanceLock()
{
    // One terminal per program folder and user; a lock left by a dead process is taken over.
#ifdef Q_OS_UNIX
    const QString user = QString::number(getuid());
#else
    const QString user = qEnvironmentVariable("USERNAME");
#endif
    const QByteArray key = QCryptographicHash::hash((user + QLatin1Char('\n') + gfAPP_PATH()).toUtf8(),
                                                    QCryptographicHash::Sha1).toHex().left(16);
    auto lock = std::make_unique<QLockFile>(
        QDir::temp().filePath(QStringLiteral("korvan-terminal-") + QString::fromLatin1(key) + QStringLiteral(".lock")));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) return false;
    g_instanceLock = std::move(lock);
    return true;
}

void releaseInstanceLock() { g_instanceLock.reset(); }

void showServerFailed()
{
    MsgBox::show(QString::fromUtf8(kServerFailed) + QStringLiteral("\r\n") + QString::fromUtf8(kSystemEnds),
                 MsgBox::OkOnly, MsgBox::Critical, QStringLiteral("에러"));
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

    const QString updater = QDir(gfAPP_PATH()).filePath(QStringLiteral("update.exe"));
    if (!QProcess::startDetached(updater, {}, gfAPP_PATH())) return fail();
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
