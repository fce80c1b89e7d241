#pragma once
// The only path from the screens to the plant database: one shared connection, one shared result
// set, single statements, batches in one transaction, single-value and single-row reads.
#include "foundation/ModBas.h"

#include <functional>
#include <optional>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

// The error as the database client reported it (number and description).
struct ErrObject {
    qint32 number = 0;
    QString description;
};

// Number of a failure on a connection that is lost or not open (the grid fill reconnects on it).
constexpr qint32 kDbErrConnection = -2147467259;
// A reading routine found the shared result set still open.
constexpr qint32 kDbErrObjectOpen = -2146824583;
// A statement without text.
constexpr qint32 kDbErrNoCommand = -2147217908;
// A database error whose native code is not a number.
constexpr qint32 kDbErrCommand = -2147217900;

class QSqlError;

namespace Db {
// The error object for a failure on `db`: the driver's native code when numeric, the driver's text.
ErrObject errorOf(const QSqlError &e, const QSqlDatabase &db);
// Prepares, binds and runs one statement with the command time-out; false on a database error.
bool runQuery(QSqlQuery &q, const SqlStatement &stmt);
// The grid and chart fills' read, in three steps. beginGridRead shows the hourglass, closes the
// shared set and hands out the shared connection's database; false (hourglass off) when no
// connection is open.
bool beginGridRead(QSqlDatabase &db);
// The default database selected on `db`, then `stmt` run on it. No query, with `err` set, when the
// selection or the statement failed or the statement has no text.
std::optional<QSqlQuery> runOnDefaultDatabase(QSqlDatabase &db, const SqlStatement &stmt, ErrObject &err);
// After a failed read: `db` let go (a reconnect replaces the connection it points at), the
// hourglass off, the connect routine run on a lost connection, then `err` reported under `location`.
void failGridRead(QSqlDatabase &db, const ErrObject &err, const QString &location);
} // namespace Db

// The program's one connection. Created unopened on first use; gfDB_CONNECT replaces it.
class AdoConnection {
public:
    AdoConnection();
    ~AdoConnection();
    AdoConnection(const AdoConnection &) = delete;
    AdoConnection &operator=(const AdoConnection &) = delete;

    bool isOpen() const;
    QSqlDatabase db() const; // the Qt connection behind it
    QString connectionName() const;
private:
    QString m_name;
};

// The shared result set: rows read in full on open (a static, read-only cursor).
class AdoRecordset {
public:
    bool isOpen() const { return m_open; }
    bool eof() const { return !m_open || m_pos >= m_rows.size(); }
    void moveNext()
    {
        if (m_pos < m_rows.size()) ++m_pos;
    }
    void moveFirst() { m_pos = 0; }
    int recordCount() const { return m_rows.size(); }
    int fieldCount() const { return m_fields.size(); }
    QStringList fieldNames() const { return m_fields; }
    QVariant field(int index) const;           // value of the current row, as stored
    QVariant field(const QString &name) const; // by name, letter case ignored
    void close()
    {
        m_open = false;
        m_rows.clear();
        m_fields.clear();
        m_pos = 0;
    }

    // Used by the layer when it opens the set.
    void assign(const QStringList &fields, QVector<QVariantList> rows)
    {
        m_fields = fields;
        m_rows = std::move(rows);
        m_pos = 0;
        m_open = true;
    }
private:
    bool m_open = false;
    int m_pos = 0;
    QStringList m_fields;
    QVector<QVariantList> m_rows;
};

extern AdoConnection *gAdoCn; // null when no connection object remains
extern AdoRecordset gAdoRs;

// What the last routine of this layer ended with, so a caller can tell "no row" from "failed".
struct DbOutcome {
    bool ok = true;
    bool countMismatch = false; // a statement affected another number of rows than expected
    int failedIndex = -1;       // statement of a batch that failed
    ErrObject error;
};
namespace Db {
extern DbOutcome lastOutcome; // what the last routine of this layer ended with
} // namespace Db

bool gfDB_CONNECT();
void gfDB_RECONNECT();
bool gfEXEC_SQL(const SqlStatement &stmt, AdoConnection *&cn, const QString &location);
// Runs every statement in index order in one transaction; a statement whose expectRows is set
// must affect exactly that many rows, else everything is rolled back (logged like a count mismatch).
bool gfEXEC_BATCH(const SqlStatementArray &arr, AdoConnection *&cn, const QString &location);
bool gfEXEC_BATCH_CHECK(const SqlStatementArray &arr, AdoConnection *&cn, const QString &location,
                        qint16 expectedCount);
// `ok`, when given, is false only when the read failed (no row is a success with an empty value).
QVariant gfGET_VALUE(const SqlStatement &stmt, AdoConnection *&cn, const QString &location, bool *ok = nullptr);
QVariantList gfGET_ROW(const SqlStatement &stmt, AdoConnection *&cn, const QString &location, bool *ok = nullptr);
bool gfEXISTS(const SqlStatement &stmt, AdoConnection *&cn, bool closeFlag, const QString &location);
bool gfOPEN_RS(const SqlStatement &stmt, bool releaseFlag);

namespace Db {
// Value as an ODBC connection attribute, read back exactly by the driver manager and FreeTDS:
// braced when it holds ';', begins with '{' or has blanks at either end; a null text when such a
// value also holds '}' (no form carries it; the connect then refuses the setting).
QString odbcValue(const QString &value);
bool odbcCarries(const QString &value);
// Test seam: sees the connection text before it is opened and returns the text to open.
void setConnectTextHook(std::function<QString(const QString &)> hook);
// Test seams: the connection time-out in seconds (0 restores the 100 s), and the server probe of
// the SQL Server backend (off for drivers that reach no server, such as SQLite's ODBC driver).
void setConnectTimeout(int seconds);
void setServerProbe(bool on);
// Test seam: sees every statement with its values as it is handed to the database (prepared and
// bound); the transaction opener is reported as TxnStep::Open instead.
void setStatementObserver(std::function<void(const SqlStatement &)> observer);
// Test seam: sees a writing transaction begin (autocommit off on ODBC), the dialect's transaction
// opener sent alone as a plain unbound statement, commit and roll back, in order with the statements.
enum class TxnStep { Begin, Open, Commit, Rollback };
void setTransactionObserver(std::function<void(TxnStep)> observer);
} // namespace Db

// A transaction whose statements depend on values read inside it (keys drawn under a lock).
class DbTxn {
public:
    explicit DbTxn(QSqlDatabase db) : m_db(db) {}
    // Each returns false on a database error (which ends the transaction with a rollback).
    bool exec(const SqlStatement &stmt, int *rowsAffected = nullptr);
    bool value(const SqlStatement &stmt, QVariant &out, bool *found = nullptr);
    bool rows(const SqlStatement &stmt, QVector<QVariantList> &out);
    bool lock(const QString &resource); // the dialect's exclusive lock until the transaction ends
    bool hasError() const { return m_failed; }
    const ErrObject &error() const { return m_error; }
private:
    bool run(const SqlStatement &stmt, QSqlQuery &q);
    QSqlDatabase m_db;
    bool m_failed = false;
    ErrObject m_error;
};

namespace Db {
// Runs `body` inside one writing transaction: commit when it returns true, roll back otherwise.
// A database error is reported through gfERR_LOG with its description and the location; a body
// that returns false without an error is logged like a count mismatch (location only, no box), and
// the caller tells the operator why. `location` is read when the failure is reported, so a body
// may change it to name the step that failed.
bool runTransaction(AdoConnection *&cn, const QString &location, const std::function<bool(DbTxn &)> &body);
} // namespace Db
