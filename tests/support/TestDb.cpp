#include "TestDb.h"

#include "foundation/AppEnv.h"
#include "foundation/ModBas.h"
#include "foundation/ModDB.h"
#include "foundation/MsgBox.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>

namespace TestDb {

QString sourceDir() { return QStringLiteral(TERMINAL_SOURCE_DIR); }
QString binDir() { return QStringLiteral(TERMINAL_BIN_DIR); }

static bool shell(const QString &file, const QByteArray &input)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), file});
    if (!p.waitForStarted()) return false;
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("sqlite3 failed: %s", p.readAllStandardError().constData());
        return false;
    }
    return true;
}

QString create(const QString &dir, const QString &name, bool withDemo)
{
    const QString file = QDir(dir).filePath(name + QStringLiteral(".sqlite"));
    QFile::remove(file);
    for (const QString &script : withDemo ? QStringList{"schema.sql", "demo.sql"} : QStringList{"schema.sql"}) {
        QFile f(QDir(sourceDir()).filePath(QStringLiteral("db/") + script));
        if (!f.open(QIODevice::ReadOnly) || !shell(file, f.readAll())) return QString();
    }
    return file;
}

bool runSql(const QString &file, const QString &sql) { return shell(file, sql.toUtf8()); }

void writeDeploy(const QString &programDir, const QString &dataDir, const QString &updateHost,
                 const QStringList &extraLines)
{
    QFile f(QDir(programDir).filePath(QStringLiteral("deploy.ini")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QTextStream out(&f);
    out << "[DEPLOY]\r\n"
        << "DB_SERVER=127.0.0.1,1433\r\n"
        << "FTP_SERVER=127.0.0.1,13579\r\n"
        << "FTP_USER=korvan\r\n"
        << "UPDATE_HOST=" << updateHost << "\r\n"
        << "DB_ENGINE=SQLITE\r\n"
        << "DATA_DIR=" << dataDir << "\r\n"
        << "LOCAL_IP=127.0.0.1\r\n";
    for (const QString &l : extraLines) out << l << "\r\n";
}

bool useProgramFolder(const QString &programDir, const QString &dbName, bool connect)
{
    MsgBox::setAutoAnswer(true);
    gfSET_APP_PATH(programDir);
    gfRELOAD_DEPLOY();
    gsDBName = dbName;
    gsDBUser = QStringLiteral("sa");
    gsDBPwd.clear();
    gsDBServer = QStringLiteral("127.0.0.1,1433");
    return connect ? gfDB_CONNECT() : false;
}

QVariant peek(const QString &file, const QString &sql)
{
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("peek"), false);
    if (!db.isValid()) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        db.setDatabaseName(file);
    }
    if (!db.isOpen()) db.open();
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next()) return QVariant(QStringLiteral("<failed>"));
    return q.value(0);
}

} // namespace TestDb
