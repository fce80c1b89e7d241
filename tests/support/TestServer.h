#pragma once
// The server backend of the suite: the database-layer, job-start, job-end and concurrency tests run
// against a real SQL Server test database when TERMINAL_TEST_SQLSERVER names one as an ODBC
// connection text, for example
//   DRIVER={SQL Server};Server=10.0.0.5,1433;UID=tester;PWD=...;DATABASE=terminal_test;
// CTest runs those tests a second time as <name>_sqlserver with TERMINAL_TEST_BACKEND=SQLSERVER; on
// that backend TestDb keeps its SQLite file as the fixtures' working copy and mirrors it to the
// server around every fixture step, so the terminal's own statements run on the server. Without
// a server named, such a run prints one SKIP line and ends (CTest counts it as skipped).
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace TestServer {

extern const char *const kSkipLine;

QString connectionText();               // TERMINAL_TEST_SQLSERVER, or empty
bool active();                          // this run is the server backend
QString attribute(const QString &name); // an attribute of the connection text, letter case ignored
// The connection text without DRIVER, Server, UID, PWD and DATABASE (extra driver settings).
QString extraAttributes();

QSqlDatabase db(); // the support's own connection to the test database

// The statements that create db/schema.sql's tables on the server.
QStringList serverSchema();
// Drops and creates every table of db/schema.sql on the server.
bool createSchema();
// Replaces the server's rows of every table by those of the SQLite file, or the other way round.
bool push(const QString &sqliteFile);
bool pull(const QString &sqliteFile);

} // namespace TestServer
