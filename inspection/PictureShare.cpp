#include "inspection/PictureShare.h"

#include "foundation/AppEnv.h"
#include "foundation/PrivateProfile.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <thread>
#include <windows.h>
#include <winnetwk.h>
#endif

namespace PictureShare {

Settings settings()
{
    const QString file = QDir(AppEnv::appPath()).filePath(QStringLiteral("deploy.ini"));
    const auto get = [&](const char *key) {
        return PrivateProfile::readString(QStringLiteral("DEPLOY"), QString::fromLatin1(key), QString(), file, 1024);
    };
    Settings s;
    s.host = get("PICTURE_HOST");
    s.user = get("PICTURE_USER");
    s.password = get("PICTURE_PASSWORD");
    s.mount = get("PICTURE_MOUNT");
    return s;
}

void connect()
{
#ifdef Q_OS_WIN
    const Settings s = settings();
    if (s.host.isEmpty()) return;
    // The log-on runs beside the screen, as the two commands did; its outcome is not observed.
    std::thread([s] {
        const std::wstring remote = (QStringLiteral("\\\\") + s.host).toStdWString();
        const std::wstring user = s.user.toStdWString();
        std::wstring password = s.password.toStdWString();
        WNetCancelConnection2W(remote.c_str(), 0, TRUE);
        NETRESOURCEW res{};
        res.dwType = RESOURCETYPE_ANY;
        res.lpRemoteName = const_cast<wchar_t *>(remote.c_str());
        WNetAddConnection2W(&res, password.c_str(), user.empty() ? nullptr : user.c_str(), 0);
        SecureZeroMemory(password.data(), password.size() * sizeof(wchar_t));
    }).detach();
#endif
}

QString localPath(const QString &path)
{
#ifdef Q_OS_WIN
    return path;
#else
    const Settings s = settings();
    if (s.host.isEmpty() || s.mount.isEmpty()) return path;
    const QString prefix = QStringLiteral("\\\\") + s.host + QLatin1Char('\\');
    if (!path.startsWith(prefix, Qt::CaseInsensitive)) return path;
    QString rest = path.mid(prefix.size());
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString mount = QDir::cleanPath(QDir(AppEnv::appPath()).absoluteFilePath(s.mount));
    const QString local = QDir::cleanPath(mount + QLatin1Char('/') + rest);
    // ".." in a stored path does not lead out of the share, and neither does a link inside it:
    // the check is made on the resolved path, and that is the path read.
    if (!local.startsWith(mount + QLatin1Char('/'))) return QString();
    const QString realMount = QFileInfo(mount).canonicalFilePath();
    const QString real = QFileInfo(local).canonicalFilePath();
    if (realMount.isEmpty() || real.isEmpty()) return QString(); // nothing there to show
    return real.startsWith(realMount + QLatin1Char('/')) ? real : QString();
#endif
}

QString stockPicture() { return QDir(AppEnv::appPath()).filePath(QStringLiteral("img/no_photo.gif")); }

} // namespace PictureShare
