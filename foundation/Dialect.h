#pragma once
// Everything that truly differs between SQL Server and the embedded SQLite engine.
#include "foundation/AppEnv.h"
#include "foundation/ModBas.h"

#include <QSqlDatabase>

namespace Dialect {

DbEngine engine(); // the deployment's engine

// The start-up clock query: columns SDATE ("yyyy-mm-dd") and STIME ("HH:MM:SS").
SqlStatement clockQuery();

// SQL expressions yielding the database server's current date "yyyy-mm-dd" and time "hhmmss",
// for audit columns that must carry the server's clock.
QString serverDateSql();
QString serverTimeSql();

// Selects the default database on an open connection (SQLite: the file already is the database).
bool selectDefaultDatabase(QSqlDatabase &db, const QString &name);

// Starts a writing transaction. SQLite takes the database's write lock at once (BEGIN IMMEDIATE)
// so two terminals queue instead of failing half-way.
bool beginWrite(QSqlDatabase &db, QString *error = nullptr);

// A statement that, run inside a transaction, holds an exclusive lock named `resource` until the
// transaction ends (key drawing, balances of one product). SQLite's write lock already covers it.
SqlStatement lockStatement(const QString &resource);

// Registers the T-SQL built-ins the shared SQL text uses on a fresh SQLite connection.
void registerSqliteFunctions(QSqlDatabase &db);

} // namespace Dialect
