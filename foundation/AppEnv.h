#pragma once
// The program folder and the deployment's read-only settings (deploy.ini beside the program).
#include <QString>

namespace AppEnv {
// Folder of the executable; tests may point it at a temporary program folder.
QString appPath();
void setAppPath(const QString &folder); // empty restores the executable's folder
} // namespace AppEnv

enum class DbEngine { SqlServer, Sqlite };

struct DeploySettings {
    QString dbServer;                     // DB_SERVER: address,port (written into IMIP)
    QString ftpServer;                    // FTP_SERVER: address,port
    QString ftpUser;                      // FTP_USER
    QString updateHost;                   // UPDATE_HOST, e.g. http://127.0.0.1:8080
    DbEngine dbEngine = DbEngine::Sqlite; // DB_ENGINE: SQLSERVER or SQLITE
    QString dbEngineText;                 // DB_ENGINE as written
    bool dbEngineKnown = false;           // DB_ENGINE is SQLSERVER or SQLITE
    bool found = false;                   // deploy.ini exists and holds at least one of these keys
    QString odbcDriver;                   // ODBC_DRIVER, default "SQL Server"
    QString dataDir;                      // DATA_DIR: folder of the embedded engine's files, default the program folder
    QString localIp;                      // LOCAL_IP: optional fixed local address
};

namespace AppEnv {
// deploy.ini of the program folder, read on first use (and again after reloadDeploy).
const DeploySettings &deploy();
void reloadDeploy();
QString deployPath();
} // namespace AppEnv
