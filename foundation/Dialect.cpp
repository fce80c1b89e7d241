#include "foundation/Dialect.h"

#include "foundation/OdbcNative.h"
#include "foundation/Platform.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QUrl>
#include <sqlite3.h>
#include <type_traits>

namespace {
// The server backend's T-SQL, each text written once here and nowhere else in the program.
const char *const kTsqlDate = "convert(char(10),getdate(),120)";                // yyyy-mm-dd
const char *const kTsqlClock = "convert(char(8),getdate(),114)";                // HH:MM:SS
const char *const kTsqlTime = "replace(convert(char(8),getdate(),108),':','')"; // hhmmss
// sp_getapplock reports a time-out or deadlock by its return code, not as an error: raise one so
// the transaction stops instead of going on without the lock. The lock is owned by the transaction
// the opener below has opened; being bound, the batch goes to the server as a remote procedure
// call, which must leave the transaction count as it found it, so it holds no transaction keyword.
const char *const kTsqlLock = "DECLARE @r int; "
                              "EXEC @r = sp_getapplock @Resource = ?, @LockMode = 'Exclusive', "
                              "@LockOwner = 'Transaction', @LockTimeout = 100000; "
                              "IF @r < 0 RAISERROR('lock not granted', 16, 1)";
// Sent alone, unbound, right after autocommit is off: a plain batch may change the transaction
// count. FreeTDS has already opened the transaction then (count 1: nothing to do). Microsoft's
// drivers only set IMPLICIT_TRANSACTIONS ON (count 0), under which BEGIN TRANSACTION opens the
// implicit level and its own (count 2); the COMMIT takes its own back. One level is left either way,
// for the driver's commit or rollback to end.
const char *const kTsqlOpen = "IF @@TRANCOUNT = 0 BEGIN BEGIN TRANSACTION; "
                              "IF @@TRANCOUNT > 1 COMMIT TRANSACTION; END";
} // namespace

namespace Dialect {

DbEngine engine() { return AppEnv::deploy().dbEngine; }

SqlStatement clockQuery()
{
    if (engine() == DbEngine::SqlServer)
        return SqlStatement(QStringLiteral("\nselect ") + QLatin1String(kTsqlDate) + QStringLiteral(" As SDATE,\n")
                            + QLatin1String(kTsqlClock) + QStringLiteral(" as STIME"));
    // 'now' is fixed for the whole statement, so date and time come from one instant.
    return SqlStatement(QStringLiteral("\nselect strftime('%Y-%m-%d','now','localtime') As SDATE,"
                                       "\nstrftime('%H:%M:%S','now','localtime') as STIME"));
}

QString serverDateSql()
{
    if (engine() == DbEngine::SqlServer) return QLatin1String(kTsqlDate);
    return QStringLiteral("strftime('%Y-%m-%d','now','localtime')");
}

QString serverTimeSql()
{
    if (engine() == DbEngine::SqlServer) return QLatin1String(kTsqlTime);
    return QStringLiteral("strftime('%H%M%S','now','localtime')");
}

bool selectDefaultDatabase(QSqlDatabase &db, const QString &name, QSqlError &error)
{
    error = QSqlError();
    if (!db.isOpen()) {
        error = QSqlError(QStringLiteral("Connection is not open"), QStringLiteral("Connection is not open."),
                          QSqlError::ConnectionError);
        return false;
    }
    if (db.driverName() == QLatin1String("QSQLITE")) {
        const QString uri = sqliteUri(name);
        if (db.databaseName() == uri) return true;
        const QString previous = db.databaseName();
        db.close();
        db.setDatabaseName(uri);
        if (db.open() && checkOpened(db, error)) {
            registerSqliteFunctions(db);
            return true;
        }
        if (error.type() == QSqlError::NoError) error = db.lastError();
        db.close();
        db.setDatabaseName(previous);
        if (db.open()) registerSqliteFunctions(db);
        return false;
    }
    // The driver's current-catalog attribute quotes the name itself; a plain USE with the name
    // bracketed is the fallback when the ODBC library cannot be reached directly.
    if (OdbcNative::available(db)) {
        QString text;
        int native = 0;
        if (OdbcNative::setCurrentCatalog(db, name, &text, &native)) return true;
        error = QSqlError(QStringLiteral("Unable to select the database"), text, QSqlError::StatementError,
                          native ? QString::number(native) : QString());
        return false;
    }
    QString quoted = name;
    quoted.replace(QLatin1Char(']'), QLatin1String("]]"));
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("USE [") + quoted + QLatin1Char(']'))) return true;
    error = q.lastError();
    return false;
}

bool selectDefaultDatabase(QSqlDatabase &db, const QString &name)
{
    QSqlError e;
    return selectDefaultDatabase(db, name, e);
}

bool beginWrite(QSqlDatabase &db, QSqlError &error)
{
    error = QSqlError();
    if (engine() == DbEngine::Sqlite && db.driverName() == QLatin1String("QSQLITE")) {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return true;
        error = q.lastError();
        return false;
    }
    if (db.transaction()) return true;
    error = db.lastError();
    return false;
}

bool beginWrite(QSqlDatabase &db, QString *error)
{
    QSqlError e;
    const bool ok = beginWrite(db, e);
    if (!ok && error) *error = e.text();
    return ok;
}

QString sqliteUri(const QString &dbName)
{
    const QString path = QDir::cleanPath(
        QDir(AppEnv::deploy().dataDir).absoluteFilePath(dbName + QStringLiteral(".sqlite")));
    // Everything but unreserved characters and '/' is percent-encoded, so '?', '#' and '%' in a
    // folder name stay part of the path.
    return QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/"))
           + QStringLiteral("?mode=rw");
}

bool checkOpened(QSqlDatabase &db, QSqlError &error)
{
    if (db.driverName() != QLatin1String("QSQLITE")) return true;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && q.next()) return true;
    error = q.lastError();
    if (error.type() == QSqlError::NoError)
        error = QSqlError(QStringLiteral("Unable to read the database"), QString(), QSqlError::ConnectionError);
    return false;
}

bool probeServer(const QString &server, int timeoutMs, QString &why)
{
    QString host = server.trimmed();
    quint16 port = 1433;
    if (host.contains(QLatin1Char('\\'))) return true; // a named instance: its port is the driver's to find
    const qsizetype comma = host.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        bool ok = false;
        port = host.mid(comma + 1).trimmed().toUShort(&ok);
        host = host.left(comma).trimmed();
        if (!ok || port == 0) return true; // the driver reports what it makes of it
    }
    if (host.isEmpty()) return true;

    // PRELOGIN: header, then the VERSION and ENCRYPTION options (encryption not supported).
    static const char kPrelogin[] = {0x12,       0x01, 0x00, 0x1a, 0x00, 0x00, 0x01, 0x00, 0x00,
                                     0x00,       0x0b, 0x00, 0x06, 0x01, 0x00, 0x11, 0x00, 0x01,
                                     char(0xff), 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02};
    const QDeadlineTimer deadline(timeoutMs);
    const auto left = [&deadline] { return int(qMax<qint64>(1, deadline.remainingTime())); };
    const QString noAnswer =
        QStringLiteral("The server %1 did not answer within %2 seconds.").arg(server.trimmed()).arg(timeoutMs / 1000);
    QTcpSocket s;
    s.connectToHost(host, port);
    if (!s.waitForConnected(left())) {
        why = deadline.hasExpired() ? noAnswer : s.errorString();
        return false;
    }
    s.write(kPrelogin, sizeof kPrelogin);
    QByteArray reply;
    while (reply.size() < 8) {
        if (deadline.hasExpired() || !s.waitForReadyRead(left())) {
            why = s.state() == QAbstractSocket::ConnectedState && deadline.hasExpired() ? noAnswer : s.errorString();
            if (why.isEmpty() || s.error() == QAbstractSocket::UnknownSocketError) why = noAnswer;
            return false;
        }
        reply += s.readAll();
    }
    s.abort();
    if (reply.at(0) != 0x04) { // a tabular-result packet answers a pre-login
        why = QStringLiteral("The server %1 does not speak the database protocol.").arg(server.trimmed());
        return false;
    }
    return true;
}

QString sqliteConnectOptions() { return QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=30000"); }

QString transactionOpener() { return engine() == DbEngine::SqlServer ? QLatin1String(kTsqlOpen) : QString(); }

bool takesLock(const SqlStatement &statement)
{
    return engine() == DbEngine::SqlServer && statement.text == QLatin1String(kTsqlLock);
}

SqlStatement lockStatement(const QString &resource)
{
    if (engine() == DbEngine::SqlServer) return SqlStatement(QLatin1String(kTsqlLock), {resource});
    // BEGIN IMMEDIATE already holds the database's write lock.
    return SqlStatement(QStringLiteral("SELECT ?"), {resource});
}

namespace {
// The SQLite calls made on the handle of Qt's SQLite plugin come from the copy of SQLite that owns
// the handle. On Linux the plugin and the program share the system's library. On Windows the plugin
// carries a copy of its own, which the program's copy must never touch: it is reached in the loaded
// plugin when the plugin exports it, and otherwise nothing is registered (the program's own SQL
// calls neither function).
struct SqliteApi {
    decltype(&sqlite3_create_function) createFunction = nullptr;
    decltype(&sqlite3_result_text) resultText = nullptr;
    decltype(&sqlite3_result_null) resultNull = nullptr;
    decltype(&sqlite3_result_int64) resultInt64 = nullptr;
    decltype(&sqlite3_value_type) valueType = nullptr;
    decltype(&sqlite3_value_text) valueText = nullptr;
    decltype(&sqlite3_value_bytes) valueBytes = nullptr;
};

const SqliteApi &sqliteApi()
{
    static const SqliteApi api = [] {
        SqliteApi a;
#ifdef Q_OS_WIN
        const char *const plugins[] = {"qsqlite.dll", "qsqlited.dll"};
        for (const char *lib : plugins) {
            const auto find = [lib](auto &fn, const char *name) {
                fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(Platform::loadedSymbol(lib, name));
                return fn != nullptr;
            };
            if (find(a.createFunction, "sqlite3_create_function") && find(a.resultText, "sqlite3_result_text")
                && find(a.resultNull, "sqlite3_result_null") && find(a.resultInt64, "sqlite3_result_int64")
                && find(a.valueType, "sqlite3_value_type") && find(a.valueText, "sqlite3_value_text")
                && find(a.valueBytes, "sqlite3_value_bytes"))
                return a;
            a = SqliteApi();
        }
#else
        a = {&sqlite3_create_function, &sqlite3_result_text, &sqlite3_result_null, &sqlite3_result_int64,
             &sqlite3_value_type,      &sqlite3_value_text,  &sqlite3_value_bytes};
#endif
        return a;
    }();
    return api;
}

void getdateFn(sqlite3_context *ctx, int, sqlite3_value **)
{
    const QByteArray s = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    sqliteApi().resultText(ctx, s.constData(), int(s.size()), SQLITE_TRANSIENT);
}

// LEN counts characters without trailing blanks; null stays null.
void lenFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const SqliteApi &api = sqliteApi();
    if (api.valueType(argv[0]) == SQLITE_NULL) {
        api.resultNull(ctx);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(api.valueText(argv[0]));
    QString s = QString::fromUtf8(text, api.valueBytes(argv[0]));
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
    api.resultInt64(ctx, QStringView(s).left(n).toUcs4().size());
}
} // namespace

void registerSqliteFunctions(QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver()) return;
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return;
    sqlite3 *handle = *static_cast<sqlite3 *const *>(h.constData());
    const SqliteApi &api = sqliteApi();
    if (!handle || !api.createFunction) return;
    api.createFunction(handle, "GETDATE", 0, SQLITE_UTF8, nullptr, getdateFn, nullptr, nullptr);
    api.createFunction(handle, "LEN", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, lenFn, nullptr, nullptr);
}

} // namespace Dialect
