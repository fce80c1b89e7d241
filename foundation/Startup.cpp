#include "foundation/Startup.h"

#include "foundation/AppEnv.h"
#include "foundation/Clock.h"
#include "foundation/Dialect.h"
#include "foundation/ModDB.h"
#include "foundation/Modini.h"
#include "foundation/MsgBox.h"
#include "foundation/Platform.h"
#include "foundation/PrivateProfile.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTimer>

namespace {
// The single-instance lock is held until the program ends.
qintptr g_instanceLock = -1;

const char *const kServerFailed = "서버에 접속할 수 없습니다. 확인하여 주시기 바랍니다.";
const char *const kSystemEnds = "시스템을 종료합니다.";

QString versionFile() { return QDir(AppEnv::appPath()).filePath(QStringLiteral("Korvan_qxversion.txt")); }

// First item of the version file's bytes as a sequential read takes it: up to the first comma or
// line end, or the text between double quotes. False when there is no item at all (no bytes).
bool firstItem(const QByteArray &data, QString &item)
{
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

// The version file's address on the update host: only an http or https address with a host (a
// file: or other scheme would read the version from somewhere else than the update server).
QUrl versionUrl()
{
    QString host = AppEnv::deploy().updateHost.trimmed();
    if (!host.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        && !host.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return QUrl();
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    const QUrl url(host + QStringLiteral("/Korvan/Korvan_qxversion.txt"), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return QUrl();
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

// The box of a start-up file that is no regular file or larger than a start-up file can be; false
// (nothing shown) for any other state. `what` names the kind of file.
bool refuseOddFile(const QString &what, const QString &path, ProfileFile state)
{
    const QString name = what + QLatin1Char(' ') + QDir::toNativeSeparators(path);
    switch (state) {
    case ProfileFile::NotRegular:
        showEndBox(name + QStringLiteral("은(는) 일반 파일이 아니어서 읽을 수 없습니다."));
        return true;
    case ProfileFile::TooLarge:
        showEndBox(name + QStringLiteral("이(가) ") + QString::number(kProfileMaxBytes / 1024)
                   + QStringLiteral(" KB보다 커서 읽을 수 없습니다."));
        return true;
    default: return false;
    }
}

// What is wrong with a start-up profile that the profile reader would take for empty (it cannot
// be read, is in UTF-16, has CR-only line ends or NUL bytes); empty when nothing of that is.
// `what` names the kind of file.
QString profileFault(const QString &what, const QString &path)
{
    const QString name = what + QLatin1Char(' ') + QDir::toNativeSeparators(path);
    QByteArray data;
    QString why;
    if (Platform::readSmallFile(path, kProfileMaxBytes, &data, &why) == ProfileFile::Unreadable)
        return name + QStringLiteral("을(를) 읽을 수 없습니다: ") + why;
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF"))
        return name + QStringLiteral("은(는) UTF-16으로 저장되어 있어 읽을 수 없습니다. UTF-8로 저장하여 주십시요.");
    if (data.contains('\0'))
        return name + QStringLiteral("에 NUL 문자가 들어 있어 읽을 수 없습니다 (손상되었거나 텍스트 파일이 아닙니다).");
    if (data.contains('\r') && !data.contains('\n'))
        return name + QStringLiteral("의 줄 끝이 CR뿐이어서 읽을 수 없습니다. 줄 끝을 CR LF로 저장하여 주십시요.");
    // Lines are split on LF: a CR alone would join its line to the next.
    if (const qsizetype line = PrivateProfile::loneCrLine(data))
        return name + QStringLiteral("의 ") + QString::number(line)
               + QStringLiteral("번째 줄에 LF 없는 CR이 있어 읽을 수 없습니다 (그 줄과 다음 줄이 한 줄로 읽힙니다). "
                                "줄 끝을 CR LF로 저장하여 주십시요.");
    return QString();
}

// The account that owns a file, by name where it has one.
QString ownerOf(const QFileInfo &file)
{
    return file.owner().isEmpty() ? QString::number(file.ownerId()) : file.owner();
}

} // namespace

namespace Startup {

// One lock per program folder, wherever and under whichever account the terminal is started: a
// lock in the session's runtime folder would let a start without one (cron, sudo -u, a service)
// run beside it.
QString instanceLockPath() { return QDir(AppEnv::appPath()).filePath(QStringLiteral("terminal.lock")); }

InstanceLock takeInstanceLock(QString *why)
{
    if (g_instanceLock != -1) return InstanceLock::Taken; // held by this process already
    const QString path = instanceLockPath();
    QString sysWhy;
    switch (Platform::lockFile(path, &g_instanceLock, &sysWhy)) {
    case Platform::FileLock::Taken: return InstanceLock::Taken;
    case Platform::FileLock::Held: return InstanceLock::Held;
    case Platform::FileLock::NotOpened: break;
    }
    if (why) {
        const QFileInfo there(path);
        const QFileInfo folder(there.absolutePath());
        const bool exists = there.exists() || there.isSymLink();
        QString reason;
        if (exists && (!there.isFile() || there.isSymLink()))
            reason = QStringLiteral("그 자리에 파일이 아닌 것이 있습니다");
        else if (exists)
            reason = QStringLiteral("계정 ") + ownerOf(there)
                     + QStringLiteral(
                         "의 파일을 이 계정이 읽을 수 없어 실행 중인 단말기가 잡고 있는지 알 수 없습니다 (")
                     + sysWhy + QStringLiteral("). 실행 중인 단말기가 없으면 그 파일을 지워 주십시요");
        else if (!folder.isDir())
            reason = QStringLiteral("폴더가 없습니다");
        else if (!folder.isWritable())
            reason = QStringLiteral("폴더에 쓸 권한이 없습니다");
        else
            reason = QStringLiteral("파일을 만들 수 없습니다 (") + sysWhy + QLatin1Char(')');
        *why = QStringLiteral("실행 잠금 파일 ") + QDir::toNativeSeparators(path)
               + (exists ? QStringLiteral("을(를) 쓸 수 없습니다: ") : QStringLiteral("을(를) 만들 수 없습니다: "))
               + reason + QLatin1Char('.');
    }
    return InstanceLock::CannotMake;
}

void showInstanceLockFailed(const QString &why) { showEndBox(why); }

void releaseInstanceLock()
{
    Platform::unlockFile(g_instanceLock);
    g_instanceLock = -1;
}

void showServerFailed() { showEndBox(QString::fromUtf8(kServerFailed)); }

bool checkDeploy()
{
    const QString deployWord = QStringLiteral("배포 설정 파일");
    const QString confWord = QStringLiteral("설정 파일");
    // Both profiles are looked at before either is read or written.
    if (refuseOddFile(deployWord, AppEnv::deployPath(), PrivateProfile::fileState(AppEnv::deployPath()))
        || refuseOddFile(confWord, AppEnv::confPath(), PrivateProfile::fileState(AppEnv::confPath())))
        return false;
    // conf.ini read as empty would lose DBPWD, and the refresh would add a second block to it;
    // deploy.ini's values would be read without a NUL or joined to the next line, and copied.
    for (const QString &fault :
         {profileFault(confWord, AppEnv::confPath()), profileFault(deployWord, AppEnv::deployPath())}) {
        if (fault.isEmpty()) continue;
        showEndBox(fault);
        return false;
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

bool refreshConf()
{
    QString why;
    if (!gfINI_WRITE_DEFAULT(&why)) {
        // Going on would dial the values of the last refresh, not those deploy.ini names now.
        showEndBox(QStringLiteral("설정 파일 ") + QDir::toNativeSeparators(AppEnv::confPath())
                   + QStringLiteral("에 쓸 수 없습니다: ") + why
                   + QStringLiteral(". 단말기를 실행하는 계정이 이 파일과 프로그램 폴더에 쓸 수 있어야 합니다."));
        return false;
    }
    gfINI_READ();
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

    // Read as a start-up file: a device, a FIFO or a runaway file would hold start-up or fill
    // the memory. A missing file leaves the local text empty.
    QString local;
    QByteArray data;
    const ProfileFile state = Platform::readSmallFile(versionFile(), kProfileMaxBytes, &data);
    if (refuseOddFile(QStringLiteral("버전 파일"), versionFile(), state)) return ExitVersionCheck;
    if (state == ProfileFile::Unreadable || (state == ProfileFile::Readable && !firstItem(data, local))) return fail();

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
