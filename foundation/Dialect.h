#pragma once
// Everything that truly differs between SQL Server and the embedded SQLite engine.
#include "foundation/AppEnv.h"
#include "foundation/ModBas.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace Dialect {

DbEngine engine(); // the deployment's engine

// The start-up clock query: columns SDATE ("yyyy-mm-dd") and STIME ("HH:MM:SS").
SqlStatement clockQuery();

// SQL expressions yielding the database server's current date "yyyy-mm-dd" and time "hhmmss",
// for audit columns that must carry the server's clock.
QString serverDateSql();
QString serverTimeSql();

// Selects the default database on an open connection. SQLite: each database is a file of its
// own, so selecting another name re-opens the connection on that file (the old one stays open
// when the new one cannot be opened).
bool selectDefaultDatabase(QSqlDatabase &db, const QString &name);
bool selectDefaultDatabase(QSqlDatabase &db, const QString &name, QSqlError &error);

// Starts a writing transaction. SQLite takes the database's write lock at once (BEGIN IMMEDIATE)
// so two terminals queue instead of failing half-way.
bool beginWrite(QSqlDatabase &db, QString *error = nullptr);
bool beginWrite(QSqlDatabase &db, QSqlError &error);

// A statement that, run inside a transaction, holds an exclusive lock named `resource` until the
// transaction ends (key drawing, balances of one product). SQLite's write lock already covers it.
SqlStatement lockStatement(const QString &resource);
// SQL Server: the statement that opens the transaction such a lock is owned by. It goes alone and
// unbound (a plain batch), after the transaction has begun and before its first statement; a bound
// statement never opens or ends a transaction. Empty on SQLite, whose BEGIN IMMEDIATE has done it.
QString transactionOpener();
// Whether `statement` is the lock statement of this engine's dialect (its transaction needs the
// opener).
bool takesLock(const SqlStatement &statement);

// SQLite: the database name of the file for `dbName` in the data folder, as a URI that opens an
// existing file only (mode=rw), and the connect options that go with it.
QString sqliteUri(const QString &dbName);
QString sqliteConnectOptions();

// A freshly opened connection is usable: SQLite opens a file lazily, so one read tells a file
// that is no database (random bytes) from a database. The server backend has nothing to add.
bool checkOpened(QSqlDatabase &db, QSqlError &error);

// The SQL Server backend: asks the server at `server` ("address,port", port 1433 when absent) for
// its pre-login answer and waits at most `timeoutMs` for it. The driver applies its login time-out
// only after that first exchange, so a peer that accepts and never answers would hold the connect
// for ever. False with the reason when no answer came; true when it came, or when the address
// names an instance that only the driver can find.
bool probeServer(const QString &server, int timeoutMs, QString &why);

// Registers the T-SQL built-ins the shared SQL text uses on a fresh SQLite connection.
void registerSqliteFunctions(QSqlDatabase &db);

} // namespace Dialect
