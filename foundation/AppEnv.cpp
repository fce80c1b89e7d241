/*
 * Resolves the program folder (a folder set by setAppPath, otherwise the executable's folder) and
 * reads the DEPLOY section of deploy.ini there into DeploySettings. deploy() reads the file once
 * and caches the result, setAppPath drops that cache because the file lives in the folder, and
 * reloadDeploy rereads it on demand, for callers that have just rewritten the file.
 */
#include "foundation/AppEnv.h"

#include "foundation/Platform.h"
#include "foundation/PrivateProfile.h"

#include <optional>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString g_appPath;
std::optional<DeploySettings> g_deploy;

QString executableFolder()
{
    // Without an application object applicationDirPath cannot answer, so the path comes from the
    // platform layer instead.
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QFileInfo(Platform::executablePath()).absolutePath();
}

DeploySettings readDeploy()
{
    const QString file = AppEnv::deployPath();
    const auto get = [&](const char *key, const QString &def = QString()) {
        return PrivateProfile::readString(QStringLiteral("DEPLOY"), QString::fromLatin1(key), def, file, 1024);
    };
    DeploySettings d;
    d.dbServer = get("DB_SERVER");
    d.ftpServer = get("FTP_SERVER");
    d.ftpUser = get("FTP_USER");
    d.updateHost = get("UPDATE_HOST");
    // Only an explicit SQLSERVER selects the server backend; start-up refuses any other value but
    // SQLITE (dbEngineKnown), so a typo never posts production into a local file.
    d.dbEngineText = get("DB_ENGINE");
    const bool server = d.dbEngineText.compare(QLatin1String("SQLSERVER"), Qt::CaseInsensitive) == 0;
    d.dbEngine = server ? DbEngine::SqlServer : DbEngine::Sqlite;
    d.dbEngineKnown = server || d.dbEngineText.compare(QLatin1String("SQLITE"), Qt::CaseInsensitive) == 0;
    d.odbcDriver = get("ODBC_DRIVER");
    // An empty or absent ODBC_DRIVER falls back to this driver name.
    if (d.odbcDriver.isEmpty()) d.odbcDriver = QStringLiteral("SQL Server");
    const QString dataDir = get("DATA_DIR");
    // A relative DATA_DIR is taken from the program folder, e.g. "data" under /opt/app gives
    // /opt/app/data; an empty one gives the folder itself.
    d.dataDir = QDir::cleanPath(
        QDir(AppEnv::appPath()).absoluteFilePath(dataDir.isEmpty() ? QStringLiteral(".") : dataDir));
    d.localIp = get("LOCAL_IP");
    // found is false only when every key is empty; ODBC_DRIVER is read again because odbcDriver
    // already holds its default.
    d.found = !(d.dbServer.isEmpty() && d.ftpServer.isEmpty() && d.ftpUser.isEmpty() && d.updateHost.isEmpty()
                && d.dbEngineText.isEmpty() && get("ODBC_DRIVER").isEmpty() && dataDir.isEmpty()
                && d.localIp.isEmpty());
    return d;
}
} // namespace

QString AppEnv::deployPath() { return QDir(AppEnv::appPath()).filePath(QStringLiteral("deploy.ini")); }

QString AppEnv::appPath() { return g_appPath.isEmpty() ? executableFolder() : g_appPath; }

void AppEnv::setAppPath(const QString &folder)
{
    // An empty folder returns to the executable's folder.
    g_appPath = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
    g_deploy.reset(); // deploy.ini belongs to the program folder
}

const DeploySettings &AppEnv::deploy()
{
    if (!g_deploy) g_deploy = readDeploy();
    return *g_deploy;
}

// Rereads even when a cached copy exists, so edits written to deploy.ini since the last read take
// effect.
void AppEnv::reloadDeploy() { g_deploy = readDeploy(); }
