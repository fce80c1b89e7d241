#pragma once
// The few ODBC calls Qt's driver does not offer, made on the handles it owns: per-statement
// query time-out, the current catalog and the driver's own "connection dead" report. The ODBC
// library is the one Qt's driver already loaded; without it every call reports false.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace OdbcNative {
// True when `db` is an ODBC connection whose handles these calls can reach.
bool available(const QSqlDatabase &db);
bool setQueryTimeout(const QSqlQuery &q, int seconds);
// Selects the current catalog (default database); on failure `error` gets the driver's text.
bool setCurrentCatalog(const QSqlDatabase &db, const QString &name, QString *error = nullptr,
                       int *nativeCode = nullptr);
bool connectionDead(const QSqlDatabase &db);
} // namespace OdbcNative
