/*
 * Mirrors the SQLite working copy to a SQL Server test database over ODBC. serverSchema rewrites
 * db/schema.sql into T-SQL statements and, along the way, fills the shared table list with each
 * table's name and whether it has an IDENTITY key. createSchema drops those tables in reverse
 * order and recreates them. push and pull copy every listed table's rows between the server
 * connection and a SQLite connection, inside one transaction on the receiving side. Connection
 * attributes are parsed from the connection text in the environment.
 */
#include "TestServer.h"

#include "TestDb.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace TestServer {

const char *const kSkipLine =
    "SKIP   : TERMINAL_TEST_SQLSERVER names no SQL Server test database; the server backend is not run";

namespace {
const char *const kServerConnection = "testserver";
const char *const kShadowConnection = "testserver_shadow";

struct Table {
    QString name;
    bool identity = false; // an idx column the server numbers itself
};

// The tables of the schema, in creation order.
QList<Table> &tables()
{
    // Filled by serverSchema. copyAll calls serverSchema while the list is still empty, so push
    // and pull work even if createSchema never ran.
    static QList<Table> t;
    return t;
}

QStringList attributePairs()
{
    QStringList out;
    const QString text = connectionText();
    QString cur;
    bool braced = false;
    // Splits on semicolons outside braces, so a braced value keeps its semicolons; braces do not
    // nest. Example: "DRIVER={x;y};UID=u;" gives "DRIVER={x;y}" and "UID=u".
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('{')) braced = true;
        if (c == QLatin1Char('}')) braced = false;
        if (c == QLatin1Char(';') && !braced) {
            if (!cur.trimmed().isEmpty()) out << cur.trimmed();
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.trimmed().isEmpty()) out << cur.trimmed();
    return out;
}

bool exec(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    qWarning("server backend: %s\n  in: %s", qPrintable(q.lastError().text()), qPrintable(sql.left(300)));
    return false;
}

} // namespace

// The schema in T-SQL: texts as NVARCHAR (TEXT cannot be compared or indexed there), the
// self-numbered idx columns as IDENTITY.
QStringList serverSchema()
{
    QFile f(QDir(TestDb::sourceDir()).filePath(QStringLiteral("db/schema.sql")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString sql = QString::fromUtf8(f.readAll());
    // Comments are stripped first, so a semicolon inside one cannot split a statement below.
    sql.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    // This runs before the plain INTEGER rule. That rule would otherwise turn INTEGER into INT
    // first and leave this pattern unmatched.
    sql.replace(QRegularExpression(QStringLiteral("\\bINTEGER\\s+PRIMARY\\s+KEY\\s+AUTOINCREMENT\\b")),
                QStringLiteral("INT IDENTITY(1,1) PRIMARY KEY"));
    sql.replace(QRegularExpression(QStringLiteral("\\bTEXT\\b")), QStringLiteral("NVARCHAR(200)"));
    sql.replace(QRegularExpression(QStringLiteral("\\bINTEGER\\b")), QStringLiteral("INT"));
    QStringList out;
    tables().clear();
    static const QRegularExpression create(QStringLiteral("^CREATE\\s+TABLE\\s+(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Statements are split on every semicolon. BEGIN and COMMIT, the SQLite script's transaction
    // wrappers, are skipped, and every other statement runs on its own.
    for (QString s : sql.split(QLatin1Char(';'))) {
        s = s.trimmed();
        if (s.isEmpty() || s.compare(QLatin1String("BEGIN"), Qt::CaseInsensitive) == 0
            || s.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0)
            continue;
        const auto m = create.match(s);
        // A table counts as identity when its statement contains IDENTITY anywhere; after the
        // rewrite above, that means it had an AUTOINCREMENT key.
        if (m.hasMatch()) tables() << Table{m.captured(1), s.contains(QLatin1String("IDENTITY"))};
        out << s;
    }
    return out;
}

namespace {

QSqlDatabase shadow(const QString &file)
{
    QSqlDatabase db = QSqlDatabase::database(QLatin1String(kShadowConnection), false);
    if (!db.isValid()) db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kShadowConnection));
    // A different file closes the connection and renames it; the same file keeps the open one.
    if (db.databaseName() != file) {
        db.close();
        db.setDatabaseName(file);
    }
    if (!db.isOpen()) db.open();
    return db;
}

// Every row of `table` from one connection into the other, after emptying it there.
bool copyTable(QSqlDatabase from, QSqlDatabase to, const Table &t, bool toServer)
{
    QSqlQuery read(from);
    read.setForwardOnly(true);
    if (!read.exec(QStringLiteral("SELECT * FROM ") + t.name)) {
        qWarning("server backend: %s", qPrintable(read.lastError().text()));
        return false;
    }
    // The target is emptied first, so the copy replaces its rows rather than merging them;
    // copyAll's transaction undoes this on failure.
    if (!exec(to, QStringLiteral("DELETE FROM ") + t.name)) return false;
    const QSqlRecord rec = read.record();
    QStringList cols, marks;
    for (int i = 0; i < rec.count(); ++i) {
        cols << rec.fieldName(i);
        marks << QStringLiteral("?");
    }
    // Explicit idx values are inserted only toward the server. SQL Server refuses them for an
    // IDENTITY column unless IDENTITY_INSERT is on, while SQLite takes them as given.
    const bool identity = toServer && t.identity;
    if (identity && !exec(to, QStringLiteral("SET IDENTITY_INSERT ") + t.name + QStringLiteral(" ON"))) return false;
    QSqlQuery write(to);
    write.prepare(QStringLiteral("INSERT INTO ") + t.name + QStringLiteral(" (") + cols.join(QLatin1Char(','))
                  + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'));
    bool ok = true;
    while (ok && read.next()) {
        // Values are bound by position in SELECT * column order, the same order the column list
        // above was built from.
        for (int i = 0; i < rec.count(); ++i) write.bindValue(i, read.value(i));
        ok = write.exec();
        if (!ok) qWarning("server backend: %s", qPrintable(write.lastError().text()));
    }
    // Switched off even after a failed insert, because SQL Server allows IDENTITY_INSERT on only
    // one table per session.
    if (identity) exec(to, QStringLiteral("SET IDENTITY_INSERT ") + t.name + QStringLiteral(" OFF"));
    return ok;
}

bool copyAll(QSqlDatabase from, QSqlDatabase to, bool toServer)
{
    if (tables().isEmpty()) serverSchema();
    // Both ends must already be open. A failing table rolls back every table copied before it,
    // leaving the receiving side as it was.
    if (!from.isOpen() || !to.isOpen() || !to.transaction()) return false;
    for (const Table &t : tables())
        if (!copyTable(from, to, t, toServer)) {
            to.rollback();
            return false;
        }
    return to.commit();
}
} // namespace

QString connectionText() { return qEnvironmentVariable("TERMINAL_TEST_SQLSERVER").trimmed(); }

bool active()
{
    return qEnvironmentVariable("TERMINAL_TEST_BACKEND").compare(QLatin1String("SQLSERVER"), Qt::CaseInsensitive) == 0;
}

QString attribute(const QString &name)
{
    for (const QString &pair : attributePairs()) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        // eq > 0 skips pairs with no key before '='; the first matching pair wins.
        if (eq > 0 && pair.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            QString v = pair.mid(eq + 1).trimmed();
            // Example: "DRIVER={SQL Server}" gives "SQL Server".
            if (v.startsWith(QLatin1Char('{')) && v.endsWith(QLatin1Char('}'))) v = v.mid(1, v.size() - 2);
            return v;
        }
    }
    return QString();
}

QString extraAttributes()
{
    static const QStringList known{QStringLiteral("DRIVER"), QStringLiteral("SERVER"), QStringLiteral("UID"),
                                   QStringLiteral("PWD"), QStringLiteral("DATABASE")};
    QString out;
    for (const QString &pair : attributePairs()) {
        // A pair without '=' yields its whole text as the key, so it is kept among the extra
        // attributes.
        const QString key = pair.section(QLatin1Char('='), 0, 0).trimmed().toUpper();
        if (!known.contains(key)) out += pair + QLatin1Char(';');
    }
    return out;
}

QSqlDatabase db()
{
    QSqlDatabase d = QSqlDatabase::database(QLatin1String(kServerConnection), false);
    if (!d.isValid()) {
        d = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QLatin1String(kServerConnection));
        d.setDatabaseName(connectionText());
    }
    // A failed open is only logged; the connection is returned closed, and later exec calls fail
    // and log their own errors.
    if (!d.isOpen() && !d.open()) qWarning("server backend: %s", qPrintable(d.lastError().text()));
    return d;
}

bool createSchema()
{
    const QStringList statements = serverSchema();
    if (statements.isEmpty()) return false;
    QSqlDatabase d = db();
    // Dropping in reverse creation order removes a later table that refers to an earlier one
    // before the earlier one.
    for (auto it = tables().crbegin(); it != tables().crend(); ++it)
        if (!exec(d, QStringLiteral("IF OBJECT_ID(N'") + it->name + QStringLiteral("', N'U') IS NOT NULL DROP TABLE ")
                         + it->name))
            return false;
    for (const QString &s : statements)
        if (!exec(d, s)) return false;
    return true;
}

bool push(const QString &sqliteFile) { return copyAll(shadow(sqliteFile), db(), true); }
bool pull(const QString &sqliteFile) { return copyAll(db(), shadow(sqliteFile), false); }

} // namespace TestServer
