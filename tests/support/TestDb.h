#pragma once
// Builds plant databases for tests from db/schema.sql (and db/demo.sql) with the sqlite3 shell,
// exactly as the demo does.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace TestDb {
// Creates dir/NAME.sqlite; returns its path, or an empty string when the shell failed.
QString create(const QString &dir, const QString &name, bool withDemo = true);
// Runs extra SQL through the sqlite3 shell on an existing file; false on failure.
bool runSql(const QString &file, const QString &sql);
// Writes a deploy.ini for the embedded engine into the program folder.
void writeDeploy(const QString &programDir, const QString &dataDir, const QString &updateHost = QString(),
                 const QStringList &extraLines = {});
// Points the program at programDir (deploy.ini there), reads it, and resets the shared settings so
// gsDBName names the database; connects when `connect` is true. Returns gfDB_CONNECT's result.
bool useProgramFolder(const QString &programDir, const QString &dbName, bool connect = true);
// The plant a test runs on: dir/NAME.sqlite from the schema (and the demo) plus `extraSql`, a
// deploy.ini in dir pointing at it, the program connected. Returns the file, or an empty string
// when a step failed.
QString openPlant(const QString &dir, const QString &extraSql = QString(), bool withDemo = true,
                  const QString &name = QStringLiteral("MES_Korvan"));
// First value of `sql` read through a second, independent connection to `file` (opened once
// and kept under the name "peek"); "<failed>" when the read fails.
QVariant peek(const QString &file, const QString &sql);
// Drops the program's connection and closes its shared recordset and the peek connection, so that
// the test may remove or replace the database file.
void disconnect();
QString sourceDir();
QString binDir();
} // namespace TestDb
