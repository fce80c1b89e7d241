/*
 * Builds the plant database a test runs on and connects the program to it. create feeds the schema
 * and demo scripts to the sqlite3 shell, runSql applies more SQL, writeDeploy writes deploy.ini,
 * and useProgramFolder points the program's shared settings at it and connects; openPlant runs
 * these in that order. On the server backend the file is pushed to the server after each change,
 * and runSql and peek first pull it from the server, so file and server hold the same rows.
 * disconnect releases the program's connection and the peek connection.
 */
#include "TestDb.h"

#include "TestServer.h"

#include "foundation/AppEnv.h"
#include "foundation/ModBas.h"
#include "foundation/ModDB.h"
#include "foundation/MsgBox.h"

#include <cstdio>
#include <QCoreApplication>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>

namespace {
// The server backend without a server: one line, and the run ends before any test (CTest then
// reports it skipped, never passed).
void skipServerBackendWithoutServer()
{
    // Returns, letting the tests run, unless this is the server backend and
    // TERMINAL_TEST_SQLSERVER is empty.
    if (!TestServer::active() || !TestServer::connectionText().isEmpty()) return;
    std::puts(TestServer::kSkipLine);
    // Flushed by hand because ::_exit ends the process without flushing stdio buffers, which would
    // lose the skip line.
    std::fflush(stdout);
    ::_exit(0);
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(skipServerBackendWithoutServer)

namespace TestDb {

QString sourceDir() { return QStringLiteral(TERMINAL_SOURCE_DIR); }
QString binDir() { return QStringLiteral(TERMINAL_BIN_DIR); }

static bool shell(const QString &file, const QByteArray &input)
{
    QProcess p;
    // -bail makes the shell stop at the first failing statement, so a failed script ends with the
    // nonzero exit code checked below.
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), file});
    if (!p.waitForStarted()) return false;
    p.write(input);
    // Closing stdin lets the shell reach the end of its input and exit; otherwise waitForFinished
    // would wait out its two minutes.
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
    // The old file is removed first, so the scripts always start from an empty database rather
    // than a previous run's tables.
    QFile::remove(file);
    for (const QString &script : withDemo ? QStringList{"schema.sql", "demo.sql"} : QStringList{"schema.sql"}) {
        QFile f(QDir(sourceDir()).filePath(QStringLiteral("db/") + script));
        if (!f.open(QIODevice::ReadOnly) || !shell(file, f.readAll())) return QString();
    }
    // The server backend: the file is the fixtures' working copy of the server's tables.
    if (TestServer::active() && !(TestServer::createSchema() && TestServer::push(file))) return QString();
    return file;
}

bool runSql(const QString &file, const QString &sql)
{
    // On the server backend the server holds the current rows: the file is refreshed from it,
    // changed by the shell, and copied back; any failing step stops the chain.
    if (!TestServer::active()) return shell(file, sql.toUtf8());
    return TestServer::pull(file) && shell(file, sql.toUtf8()) && TestServer::push(file);
}

void writeDeploy(const QString &programDir, const QString &dataDir, const QString &updateHost,
                 const QStringList &extraLines)
{
    QFile f(QDir(programDir).filePath(QStringLiteral("deploy.ini")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QTextStream out(&f);
    const bool server = TestServer::active();
    out << "[DEPLOY]\r\n"
        << "DB_SERVER=" << (server ? TestServer::attribute(QStringLiteral("Server")) : QStringLiteral("127.0.0.1,1433"))
        << "\r\n"
        << "FTP_SERVER=127.0.0.1,13579\r\n"
        << "FTP_USER=korvan\r\n"
        << "UPDATE_HOST=" << updateHost << "\r\n"
        << "DB_ENGINE=" << (server ? "SQLSERVER" : "SQLITE") << "\r\n"
        << "DATA_DIR=" << dataDir << "\r\n"
        << "LOCAL_IP=127.0.0.1\r\n";
    if (server && !TestServer::attribute(QStringLiteral("DRIVER")).isEmpty())
        out << "ODBC_DRIVER=" << TestServer::attribute(QStringLiteral("DRIVER")) << "\r\n";
    for (const QString &l : extraLines) out << l << "\r\n";
}

bool useProgramFolder(const QString &programDir, const QString &dbName, bool connect)
{
    MsgBox::setAutoAnswer(true);
    AppEnv::setAppPath(programDir);
    AppEnv::reloadDeploy();
    gsDBName = dbName;
    gsDBUser = QStringLiteral("sa");
    gsDBPwd.clear();
    gsDBServer = QStringLiteral("127.0.0.1,1433");
    if (TestServer::active()) {
        // The terminal builds its own connection text from these; the driver's extra settings
        // (encryption and the like) are added to it.
        gsDBName = TestServer::attribute(QStringLiteral("DATABASE"));
        gsDBUser = TestServer::attribute(QStringLiteral("UID"));
        gsDBPwd = TestServer::attribute(QStringLiteral("PWD"));
        gsDBServer = TestServer::attribute(QStringLiteral("Server"));
        const QString extra = TestServer::extraAttributes();
        Db::setConnectTextHook([extra](const QString &text) { return text + extra; });
    }
    // With connect false the result is always false, whatever the settings, so callers that only
    // want the settings must ignore it.
    return connect ? gfDB_CONNECT() : false;
}

QString openPlant(const QString &dir, const QString &extraSql, bool withDemo, const QString &name)
{
    const QString file = create(dir, name, withDemo);
    if (file.isEmpty()) return {};
    if (!extraSql.isEmpty() && !runSql(file, extraSql)) return {};
    writeDeploy(dir, dir);
    // useProgramFolder connects by default here, so a failed connection makes openPlant return an
    // empty string.
    if (!useProgramFolder(dir, name)) return {};
    return file;
}

QVariant peek(const QString &file, const QString &sql)
{
    if (TestServer::active() && !TestServer::pull(file)) return QVariant(QStringLiteral("<failed>"));
    // The false argument keeps database() from opening the connection. The first call adds it
    // bound to `file`, and later calls reuse it under the name it already has.
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("peek"), false);
    if (!db.isValid()) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        db.setDatabaseName(file);
    }
    if (!db.isOpen()) db.open();
    QSqlQuery q(db);
    // A failed statement and a result with no rows both give "<failed>".
    if (!q.exec(sql) || !q.next()) return QVariant(QStringLiteral("<failed>"));
    return q.value(0);
}

void disconnect()
{
    delete gAdoCn;
    gAdoCn = nullptr;
    gAdoRs.close();
    QSqlDatabase p = QSqlDatabase::database(QStringLiteral("peek"), false);
    // The peek connection is only closed, not removed, so the next peek reopens it on the file
    // name it kept.
    if (p.isValid()) p.close();
}

} // namespace TestDb
