/*
 * Writes the deployment's connection values into conf.ini and reads every key back into the shared
 * settings. Each read goes through gsIniBuf: readKey blanks it to 255 characters, places the value
 * at its front and trims it. gfINI_WRITE_DEFAULT stops at the first write that fails, so the keys
 * after it keep what the file already held.
 */
#include "foundation/Modini.h"

#include "foundation/AppEnv.h"
#include "foundation/ModBas.h"
#include "foundation/PrivateProfile.h"

#include <QDir>

QString gsIniBuf;

namespace {
constexpr int kIniBufSize = 255;

QString readKey(const char *section, const char *key, const char *def)
{
    gsIniBuf = QString(kIniBufSize, QLatin1Char(' '));
    const QString value = PrivateProfile::readString(QString::fromLatin1(section), QString::fromLatin1(key),
                                                     QString::fromLatin1(def), AppEnv::confPath(), kIniBufSize);
    // The value lands at the front of the blank buffer, ended by a NUL.
    gsIniBuf = value + QChar(0) + gsIniBuf.mid(value.size() + 1);
    // Dropping the NUL and trimming clears the leftover blanks. "abc" becomes "abc", a NUL and 251
    // blanks, and is read back as "abc"; blanks at either end of the stored value are lost as
    // well.
    gsIniBuf.remove(QChar(0));
    return gsIniBuf.trimmed();
}

bool writeKey(const char *section, const char *key, const QString &value, QString *why)
{
    return PrivateProfile::writeString(QString::fromLatin1(section), QString::fromLatin1(key), value,
                                       AppEnv::confPath(), why);
}
} // namespace

QString AppEnv::confPath() { return QDir(AppEnv::appPath()).filePath(QStringLiteral("conf.ini")); }

bool gfINI_WRITE_DEFAULT(QString *why)
{
    const DeploySettings &d = AppEnv::deploy();
    // && stops at the first write that returns false, so `why` holds that write's reason.
    return writeKey("DB_SETTING", "DBNAME", QStringLiteral("MES_Korvan"), why)
           && writeKey("DB_SETTING", "DBUSER", QStringLiteral("sa"), why)
           && writeKey("DB_SETTING", "IMIP", d.dbServer, why)        // deploy.ini holds it as address,port
           && writeKey("FTP_SETTING", "FTPServer", d.ftpServer, why) // likewise
           && writeKey("FTP_SETTING", "FTPPort", QStringLiteral("21"), why)
           && writeKey("FTP_SETTING", "FTPUser", d.ftpUser, why);
}

void gfINI_READ()
{
    // A missing DBNAME or DBUSER reads as "None", while the other keys read as empty.
    gsDBName = readKey("DB_SETTING", "DBNAME", "None");
    gsDBUser = readKey("DB_SETTING", "DBUSER", "None");
    gsDBPwd = readKey("DB_SETTING", "DBPWD", "");
    gsComGb = readKey("DB_SETTING", "COMGB", "");
    gsWorkCd = readKey("WORK_INFO", "WorkCd", "");
    gsDBServer = readKey("DB_SETTING", "IMIP", "");
    gsFtpServer = readKey("FTP_SETTING", "FTPServer", "");
    // Nothing uses the port; an empty or non-numeric value (or one beyond 32 bits) becomes 0.
    bool ok = false;
    const qint32 port = readKey("FTP_SETTING", "FTPPort", "").toInt(&ok);
    glFtpPort = ok ? port : 0;
    gsFtpUser = readKey("FTP_SETTING", "FTPUser", "");
    gsFtpPass = readKey("FTP_SETTING", "FTPPass", "");
}
