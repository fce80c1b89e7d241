#include "foundation/ModDB.h"

#include "foundation/AppEnv.h"
#include "foundation/Dialect.h"
#include "foundation/ModFN.h"
#include "foundation/MousePointer.h"
#include "foundation/MsgBox.h"
#include "foundation/OdbcNative.h"

#include <algorithm>
#include <limits>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

AdoConnection *gAdoCn = nullptr;
AdoRecordset gAdoRs;
DbOutcome Db::lastOutcome;

namespace {
int g_connectionSeq = 0;
std::function<QString(const QString &)> g_connectHook;
// The text last handed to the ODBC driver, kept only to strip it from the driver's error texts.
QString g_connectText;

constexpr int kCommandTimeout = 100;    // seconds, every statement
constexpr int kConnectTimeout = 100;    // seconds
constexpr int kServerPasswordMax = 128; // characters (UTF-16) of the server login's password
int g_connectTimeout = kConnectTimeout;
bool g_serverProbe = true;
bool g_queryTimeoutWarned = false;
std::function<void(const SqlStatement &)> g_statementObserver;
std::function<void(Db::TxnStep)> g_transactionObserver;
void noteStep(Db::TxnStep step)
{
    if (g_transactionObserver) g_transactionObserver(step);
}
constexpr qint32 kErrObjectClosed = -2146824584;
constexpr qint32 kErrSubscript = 9;

ErrObject notOpenError()
{
    return {kDbErrConnection, QStringLiteral("Operation is not allowed when the object is closed.")};
}

// Error texts of the ODBC backend may echo the connection text; neither it nor the password leaves
// this unit.
QString scrub(QString text)
{
    if (!g_connectText.isEmpty()) text.replace(g_connectText, QString());
    static const QRegularExpression pwd(QStringLiteral(R"(PWD\s*=\s*(\{(?:[^}]|\}\})*\}|[^;\s]*))"),
                                        QRegularExpression::CaseInsensitiveOption);
    text.replace(pwd, QStringLiteral("PWD=***"));
    if (gsDBPwd.size() >= 4) text.replace(gsDBPwd, QStringLiteral("***"));
    return text;
}

QString describe(const QSqlError &e)
{
    const QString t = e.databaseText().trimmed().isEmpty() ? e.text() : e.databaseText();
    return scrub(t.trimmed());
}

AdoConnection *ensure(AdoConnection *&cn)
{
    if (!cn) cn = new AdoConnection;
    return cn;
}

// Before the work: a closed shared connection is opened again; the outcome is not examined.
void connectionCheck()
{
    if (!gAdoCn || !gAdoCn->isOpen()) gfDB_CONNECT();
}

// A connection the driver reports dead is closed, so the error handler offers the reconnect.
void noteLostConnection(QSqlDatabase &db)
{
    if (db.isOpen() && OdbcNative::connectionDead(db)) db.close();
}

// Runs one statement on `q`; false with the error when it has no text or the database refused it.
bool runChecked(const QSqlDatabase &db, QSqlQuery &q, const SqlStatement &s, ErrObject &err)
{
    if (s.isEmpty()) {
        err = {kDbErrNoCommand, QStringLiteral("Command text was not set for the command object.")};
        return false;
    }
    if (Db::runQuery(q, s)) return true;
    err = Db::errorOf(q.lastError(), db);
    return false;
}

bool execOne(QSqlDatabase &db, const SqlStatement &s, int *rows, ErrObject &err)
{
    QSqlQuery q(db);
    if (!runChecked(db, q, s, err)) return false;
    if (rows) *rows = q.numRowsAffected();
    return true;
}

// Every row of a query that ran; false when fetching failed.
bool fetchRows(QSqlQuery &q, QVector<QVariantList> &rows)
{
    rows.clear();
    const int n = q.record().count();
    while (q.next()) {
        QVariantList r;
        r.reserve(n);
        for (int i = 0; i < n; ++i) r << q.value(i);
        rows << r;
    }
    if (q.lastError().type() == QSqlError::NoError) return true;
    rows.clear();
    return false;
}

bool readAll(QSqlDatabase &db, const SqlStatement &s, QStringList &fields, QVector<QVariantList> &rows, ErrObject &err)
{
    if (!db.isOpen()) {
        err = notOpenError();
        return false;
    }
    QSqlQuery q(db);
    if (!runChecked(db, q, s, err)) return false;
    if (!q.isSelect()) { // a statement without a result leaves the set closed
        err = {kErrObjectClosed, QStringLiteral("Operation is not allowed when the object is closed.")};
        return false;
    }
    const QSqlRecord rec = q.record();
    fields.clear();
    for (int i = 0; i < rec.count(); ++i) fields << rec.fieldName(i);
    if (!fetchRows(q, rows)) {
        err = Db::errorOf(q.lastError(), db);
        return false;
    }
    return true;
}

bool openShared(AdoConnection *cn, const SqlStatement &s, ErrObject &err)
{
    if (gAdoRs.isOpen()) { // the caller of an earlier read has not closed it
        err = {kDbErrObjectOpen, QStringLiteral("Operation is not allowed when the object is open.")};
        return false;
    }
    QSqlDatabase db = cn->db();
    QStringList fields;
    QVector<QVariantList> rows;
    if (!readAll(db, s, fields, rows, err)) {
        noteLostConnection(db);
        return false;
    }
    gAdoRs.assign(fields, std::move(rows));
    return true;
}

// Reports a failure through the error handler and records it; the handler may reconnect, which
// resets Db::lastOutcome, so the outcome is written after it.
void reportFailure(const ErrObject &err, const QString &message, const QString &location, bool countMismatch = false,
                   int failedIndex = -1)
{
    gfERR_LOG(err, message, location);
    Db::lastOutcome = DbOutcome{false, countMismatch, failedIndex, err};
}

// The end of a failed write: pointer back, the connection released (the handler may replace
// it), then the error handler.
bool failWrite(QSqlDatabase &db, const ErrObject &err, const QString &message, const QString &location,
               bool countMismatch = false, int failedIndex = -1)
{
    MousePointer::setDefault();
    db = QSqlDatabase();
    reportFailure(err, message, location, countMismatch, failedIndex);
    return false;
}

bool commitOrError(QSqlDatabase &db, ErrObject &err)
{
    noteStep(Db::TxnStep::Commit);
    if (db.commit()) return true;
    err = Db::errorOf(db.lastError(), db);
    return false;
}

void rollback(QSqlDatabase &db);

// Hourglass, connection check, and a writing transaction on the connection handed in; `locking`
// when the transaction takes the dialect's lock, whose transaction the dialect's opener opens first.
// False (with the error, nothing left open) when there is no open connection or the transaction
// cannot start.
bool startWrite(AdoConnection *&cn, QSqlDatabase &db, ErrObject &err, bool locking)
{
    MousePointer::setHourglass();
    Db::lastOutcome = DbOutcome();
    connectionCheck();
    MousePointer::setHourglass(); // a reconnect resets the pointer
    db = ensure(cn)->db();
    if (!db.isOpen()) {
        err = notOpenError();
        return false;
    }
    QSqlError se;
    if (!Dialect::beginWrite(db, se)) {
        err = Db::errorOf(se, db);
        noteLostConnection(db);
        return false;
    }
    noteStep(Db::TxnStep::Begin);
    const QString opener = locking ? Dialect::transactionOpener() : QString();
    if (opener.isEmpty()) return true;
    // Alone, unbound and forward-only, so the driver sends it as a plain batch (SQLExecDirect): a
    // bound statement or a scrollable cursor goes to SQL Server as a procedure call, which may not
    // change the transaction count.
    noteStep(Db::TxnStep::Open);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (q.exec(opener)) return true;
    err = Db::errorOf(q.lastError(), db);
    rollback(db);
    return false;
}

void rollback(QSqlDatabase &db)
{
    noteStep(Db::TxnStep::Rollback);
    if (db.isOpen()) db.rollback();
    noteLostConnection(db);
}

bool runBatch(const SqlStatementArray &arr, AdoConnection *&cn, const QString &location, int expected)
{
    QSqlDatabase db;
    ErrObject err;
    if (arr.isEmpty()) { // nothing to save is not a save
        Db::lastOutcome = DbOutcome();
        const ErrObject none{kErrSubscript, QStringLiteral("Subscript out of range")};
        return failWrite(db, none, none.description, location);
    }
    const bool locking = std::any_of(arr.cbegin(), arr.cend(), Dialect::takesLock);
    if (!startWrite(cn, db, err, locking)) return failWrite(db, err, err.description, location);
    for (int i = 0; i < arr.size(); ++i) {
        int rows = -1;
        if (!execOne(db, arr.at(i), &rows, err)) {
            rollback(db);
            return failWrite(db, err, err.description, location, false, i);
        }
        const int need = expected >= 0 ? expected : arr.at(i).expectRows;
        if (need >= 0 && rows != need) {
            rollback(db);
            failWrite(db, ErrObject(), QString(), location, true, i);
            if (!arr.at(i).expectNotice.isEmpty()) gfMSG_INFO(arr.at(i).expectNotice);
            return false;
        }
    }
    if (!commitOrError(db, err)) {
        rollback(db);
        return failWrite(db, err, err.description, location);
    }
    MousePointer::setDefault();
    return true;
}
} // namespace

// --- connection and result set objects ---

AdoConnection::AdoConnection() : m_name(QStringLiteral("terminal_db_%1").arg(++g_connectionSeq))
{
    QSqlDatabase::addDatabase(
        Dialect::engine() == DbEngine::SqlServer ? QStringLiteral("QODBC") : QStringLiteral("QSQLITE"), m_name);
}

AdoConnection::~AdoConnection()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

bool AdoConnection::isOpen() const { return QSqlDatabase::database(m_name, false).isOpen(); }
QSqlDatabase AdoConnection::db() const { return QSqlDatabase::database(m_name, false); }
QString AdoConnection::connectionName() const { return m_name; }

QVariant AdoRecordset::field(int index) const
{
    if (eof() || index < 0 || index >= m_fields.size()) return QVariant();
    return m_rows.at(m_pos).value(index);
}

QVariant AdoRecordset::field(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).compare(name, Qt::CaseInsensitive) == 0) return field(i);
    return QVariant();
}

// --- helpers shared with the grid fill ---

ErrObject Db::errorOf(const QSqlError &e, const QSqlDatabase &db)
{
    ErrObject o;
    bool numeric = false;
    const qlonglong n = e.nativeErrorCode().trimmed().toLongLong(&numeric);
    if (numeric && n != 0 && n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max())
        o.number = qint32(n);
    else
        o.number = e.type() == QSqlError::ConnectionError ? kDbErrConnection : kDbErrCommand;
    if (!db.isValid() || !db.isOpen() || OdbcNative::connectionDead(db)) o.number = kDbErrConnection;
    o.description = describe(e);
    if (o.description.isEmpty()) o.description = QStringLiteral("Unspecified error");
    return o;
}

bool Db::runQuery(QSqlQuery &q, const SqlStatement &stmt)
{
    q.setForwardOnly(true);
    // Decimal quantities come back as numbers on both backends (the ODBC driver's default is text).
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (stmt.isEmpty()) return false;
    if (g_statementObserver) g_statementObserver(stmt);
    if (!q.prepare(stmt.text)) return false;
    const bool odbc = q.driver() && qstrcmp(q.driver()->metaObject()->className(), "QODBCDriver") == 0;
    if (odbc && !OdbcNative::setQueryTimeout(q, kCommandTimeout) && !g_queryTimeoutWarned) {
        // Statements then wait as long as the driver lets them; said once, not per statement.
        g_queryTimeoutWarned = true;
        qWarning("The ODBC query time-out of %d s could not be set; statements run without it.", kCommandTimeout);
    }
    for (const QVariant &v : stmt.values) q.addBindValue(v);
    return q.exec();
}

bool Db::beginGridRead(QSqlDatabase &db)
{
    MousePointer::setHourglass();
    if (!gAdoCn || !gAdoCn->isOpen()) {
        MousePointer::setDefault();
        return false;
    }
    if (gAdoRs.isOpen()) gAdoRs.close();
    db = gAdoCn->db();
    return true;
}

void Db::failGridRead(QSqlDatabase &db, const ErrObject &err, const QString &location)
{
    db = QSqlDatabase();
    if (gAdoRs.isOpen()) gAdoRs.close();
    MousePointer::setDefault();
    if (err.number == kDbErrConnection) gfDB_CONNECT();
    gfERR_LOG(err, err.description, location);
}

std::optional<QSqlQuery> Db::runOnDefaultDatabase(QSqlDatabase &db, const SqlStatement &stmt, ErrObject &err)
{
    QSqlError selectErr;
    if (!Dialect::selectDefaultDatabase(db, gsDBName, selectErr)) {
        err = Db::errorOf(selectErr, db);
        return std::nullopt;
    }
    // Made after the selection: selecting may reopen the connection.
    QSqlQuery q(db);
    if (Db::runQuery(q, stmt)) return q;
    err = stmt.isEmpty() ? ErrObject{kDbErrNoCommand, QStringLiteral("Command text was not set.")}
                         : Db::errorOf(q.lastError(), db);
    return std::nullopt;
}

namespace {
// The driver manager ends a braced value at its first '}', FreeTDS at its first "};", and
// neither undoes a doubled "}}": a value is braced only when it must be, and only when it holds
// no '}'. A bare value runs to the next ';' for both.
bool needsBraces(const QString &value)
{
    return value.contains(QLatin1Char(';')) || value.startsWith(QLatin1Char('{')) || value != value.trimmed();
}
} // namespace

bool Db::odbcCarries(const QString &value) { return !(needsBraces(value) && value.contains(QLatin1Char('}'))); }

QString Db::odbcValue(const QString &value)
{
    if (!Db::odbcCarries(value)) return QString();
    return needsBraces(value) ? QLatin1Char('{') + value + QLatin1Char('}') : value;
}

void Db::setConnectTextHook(std::function<QString(const QString &)> hook) { g_connectHook = std::move(hook); }
void Db::setConnectTimeout(int seconds) { g_connectTimeout = seconds > 0 ? seconds : kConnectTimeout; }
void Db::setServerProbe(bool on) { g_serverProbe = on; }
void Db::setStatementObserver(std::function<void(const SqlStatement &)> observer)
{
    g_statementObserver = std::move(observer);
}
void Db::setTransactionObserver(std::function<void(TxnStep)> observer) { g_transactionObserver = std::move(observer); }

namespace {
// The first setting the connection text cannot carry exactly, as a reason naming its key; empty
// when every one can. The reason never holds the value.
QString uncarried()
{
    const struct {
        const char *where;
        const QString &value;
    } settings[] = {
        {"conf.ini [DB_SETTING] IMIP", gsDBServer},
        {"conf.ini [DB_SETTING] DBUSER", gsDBUser},
        {"conf.ini [DB_SETTING] DBPWD", gsDBPwd},
        {"conf.ini [DB_SETTING] DBNAME", gsDBName},
    };
    for (const auto &s : settings)
        if (!Db::odbcCarries(s.value))
            return QString::fromLatin1(s.where)
                   + QStringLiteral(" 값은 ODBC 접속 문자열로 그대로 보낼 수 없습니다 (';'가 들었거나 '{'로 시작하는 "
                                    "값에는 '}'를 쓸 수 없습니다).");
    // The server's login carries at most 128 characters of password (FreeTDS cuts the rest off
    // silently), so a longer one would log in with another password than conf.ini's.
    if (gsDBPwd.size() > kServerPasswordMax)
        return QStringLiteral("conf.ini [DB_SETTING] DBPWD 값은 %1자보다 길어 서버에 그대로 보낼 수 없습니다.")
            .arg(kServerPasswordMax);
    if (AppEnv::deploy().odbcDriver.contains(QLatin1Char('}')))
        return QStringLiteral("deploy.ini [DEPLOY] ODBC_DRIVER 값에는 '}'를 쓸 수 없습니다.");
    return QString();
}
} // namespace

// --- the routines ---

bool gfDB_CONNECT()
{
    MousePointer::setHourglass();
    Db::lastOutcome = DbOutcome();
    delete gAdoCn;
    gAdoCn = new AdoConnection;

    bool ok = false;
    QSqlError se;
    QString why;
    QElapsedTimer waited;
    waited.start();
    {
        QSqlDatabase db = gAdoCn->db();
        // The login sent is exactly what the settings hold, or nothing is sent.
        if (Dialect::engine() == DbEngine::SqlServer) why = uncarried();
        if (!why.isEmpty()) {
            se = QSqlError(QStringLiteral("Unable to connect"), why, QSqlError::ConnectionError);
        } else if (Dialect::engine() == DbEngine::SqlServer && g_serverProbe
                   && !Dialect::probeServer(gsDBServer, g_connectTimeout * 1000, why)) {
            se = QSqlError(QStringLiteral("Unable to connect"), why, QSqlError::ConnectionError);
        } else if (Dialect::engine() == DbEngine::SqlServer) {
            QString text = QStringLiteral("DRIVER={") + AppEnv::deploy().odbcDriver + QLatin1Char('}')
                           + QStringLiteral(";Server=") + Db::odbcValue(gsDBServer) + QStringLiteral(";UID=")
                           + Db::odbcValue(gsDBUser) + QStringLiteral(";PWD=") + Db::odbcValue(gsDBPwd)
                           + QStringLiteral("; database =") + Db::odbcValue(gsDBName) + QLatin1Char(';');
            if (g_connectHook) text = g_connectHook(text);
            g_connectText = text;
            // The probe's wait counts against the one connection time-out.
            const qint64 left = qMax<qint64>(1, g_connectTimeout - waited.elapsed() / 1000);
            db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=") + QString::number(left));
            db.setDatabaseName(text);
        } else {
            db.setConnectOptions(Dialect::sqliteConnectOptions());
            db.setDatabaseName(Dialect::sqliteUri(gsDBName));
        }
        if (se.type() == QSqlError::NoError) {
            ok = db.open();
            if (!ok) se = db.lastError();
            if (ok) ok = Dialect::checkOpened(db, se);
        }
        if (ok) {
            Dialect::registerSqliteFunctions(db);
            ok = Dialect::selectDefaultDatabase(db, gsDBName, se);
        }
    }
    if (ok) {
        MousePointer::setDefault();
        return true;
    }
    const ErrObject err{kDbErrConnection, describe(se)};
    MsgBox::show(QStringLiteral("데이타베이스를 OPEN 할수 없습니다.") + QLatin1Char('\n') + QStringLiteral("CAUSE - ")
                     + err.description,
                 MsgBox::OkOnly, MsgBox::Exclamation);
    MousePointer::setDefault();
    delete gAdoCn;
    gAdoCn = nullptr;
    Db::lastOutcome = DbOutcome{false, false, -1, err};
    return false;
}

void gfDB_RECONNECT()
{
    const MsgBox::Button b = MsgBox::show(QStringLiteral("데이터베이스와의 접속이 끊여졌습니다.") + QLatin1Char('\n')
                                              + QStringLiteral("재시도 하시겠습니까?"),
                                          MsgBox::RetryCancel, MsgBox::Question, MsgBox::appTitle());
    if (b != MsgBox::Retry) return;
    if (gfDB_CONNECT())
        MsgBox::show(QStringLiteral("접속되었습니다."), MsgBox::OkOnly, MsgBox::Information, MsgBox::appTitle());
    else
        MsgBox::show(QStringLiteral("접속실패!!! 전산실에 문의하여 주십시요..."), MsgBox::OkOnly, MsgBox::Exclamation,
                     MsgBox::appTitle());
}

bool gfEXEC_SQL(const SqlStatement &stmt, AdoConnection *&cn, const QString &location)
{
    QSqlDatabase db;
    ErrObject err;
    if (!startWrite(cn, db, err, Dialect::takesLock(stmt))) return failWrite(db, err, err.description, location);
    if (!execOne(db, stmt, nullptr, err) || !commitOrError(db, err)) {
        rollback(db);
        return failWrite(db, err, err.description, location);
    }
    MousePointer::setDefault();
    return true;
}

bool gfEXEC_BATCH(const SqlStatementArray &arr, AdoConnection *&cn, const QString &location)
{
    return runBatch(arr, cn, location, -1);
}

bool gfEXEC_BATCH_CHECK(const SqlStatementArray &arr, AdoConnection *&cn, const QString &location, qint16 expectedCount)
{
    return runBatch(arr, cn, location, qMax<int>(0, expectedCount));
}

namespace {
// The reading routines' common part: connection check and the shared set opened on the
// statement. On failure the set is closed and the error handler has run.
bool openForRead(const SqlStatement &stmt, AdoConnection *&cn, const QString &location, bool *ok)
{
    Db::lastOutcome = DbOutcome();
    connectionCheck();
    ErrObject err;
    const bool opened = openShared(ensure(cn), stmt, err);
    if (!opened) {
        if (gAdoRs.isOpen()) gAdoRs.close();
        reportFailure(err, err.description, location);
    }
    if (ok) *ok = opened;
    return opened;
}
} // namespace

QVariant gfGET_VALUE(const SqlStatement &stmt, AdoConnection *&cn, const QString &location, bool *ok)
{
    if (!openForRead(stmt, cn, location, ok)) return QVariant();
    QVariant v;
    if (gAdoRs.eof() || gAdoRs.field(0).isNull())
        v = QString(QLatin1String(""));
    else
        v = gAdoRs.field(0);
    gAdoRs.close();
    return v;
}

QVariantList gfGET_ROW(const SqlStatement &stmt, AdoConnection *&cn, const QString &location, bool *ok)
{
    if (!openForRead(stmt, cn, location, ok)) return {};
    QVariantList row;
    if (gAdoRs.eof()) {
        row << QString(QLatin1String(""));
    } else {
        for (int i = 0; i < gAdoRs.fieldCount(); ++i) row << gAdoRs.field(i);
    }
    gAdoRs.close();
    return row;
}

bool gfEXISTS(const SqlStatement &stmt, AdoConnection *&cn, bool closeFlag, const QString &location)
{
    if (!openForRead(stmt, cn, location, nullptr)) return false;
    const bool found = !gAdoRs.eof();
    if (closeFlag) gAdoRs.close();
    return found;
}

bool gfOPEN_RS(const SqlStatement &stmt, bool releaseFlag)
{
    Db::lastOutcome = DbOutcome();
    ErrObject err;
    QSqlDatabase db = ensure(gAdoCn)->db();
    QSqlError se;
    // The site choice may have changed the database name since the connect.
    if (!Dialect::selectDefaultDatabase(db, gsDBName, se)) {
        err = db.isOpen() ? Db::errorOf(se, db) : notOpenError();
        noteLostConnection(db);
        db = QSqlDatabase();
        reportFailure(err, err.description, QString());
        return false;
    }
    gAdoRs.close(); // replaced by a new set
    QStringList fields;
    QVector<QVariantList> rows;
    if (!readAll(db, stmt, fields, rows, err)) {
        noteLostConnection(db);
        db = QSqlDatabase();
        reportFailure(err, err.description, QString());
        return false;
    }
    gAdoRs.assign(fields, std::move(rows));
    if (releaseFlag) gAdoRs.close();
    return true;
}

// --- transactions whose statements depend on values read inside them ---

bool DbTxn::run(const SqlStatement &stmt, QSqlQuery &q)
{
    if (m_failed) return false;
    if (runChecked(m_db, q, stmt, m_error)) return true;
    m_failed = true;
    return false;
}

bool DbTxn::exec(const SqlStatement &stmt, int *rowsAffected)
{
    QSqlQuery q(m_db);
    if (!run(stmt, q)) return false;
    if (rowsAffected) *rowsAffected = q.numRowsAffected();
    return true;
}

bool DbTxn::value(const SqlStatement &stmt, QVariant &out, bool *found)
{
    out = QVariant();
    if (found) *found = false;
    QSqlQuery q(m_db);
    if (!run(stmt, q)) return false;
    if (q.next()) {
        out = q.value(0);
        if (found) *found = true;
    } else if (q.lastError().type() != QSqlError::NoError) {
        m_failed = true;
        m_error = Db::errorOf(q.lastError(), m_db);
        return false;
    }
    return true;
}

bool DbTxn::rows(const SqlStatement &stmt, QVector<QVariantList> &out)
{
    out.clear();
    QSqlQuery q(m_db);
    if (!run(stmt, q)) return false;
    if (fetchRows(q, out)) return true;
    m_failed = true;
    m_error = Db::errorOf(q.lastError(), m_db);
    return false;
}

bool DbTxn::lock(const QString &resource) { return exec(Dialect::lockStatement(resource)); }

bool Db::runTransaction(AdoConnection *&cn, const QString &location, const std::function<bool(DbTxn &)> &body)
{
    QSqlDatabase db;
    ErrObject err;
    // A body draws keys or checks records under a lock, possibly after a first read: its
    // transaction is opened for the lock before anything runs.
    if (!startWrite(cn, db, err, true)) return failWrite(db, err, err.description, location);
    bool done = false;
    bool failed = false;
    {
        DbTxn txn(db);
        done = body && body(txn);
        failed = txn.hasError();
        if (failed) err = txn.error();
    }
    if (done && !failed) {
        if (commitOrError(db, err)) {
            MousePointer::setDefault();
            return true;
        }
        failed = true;
    }
    rollback(db);
    // A body that gave up without an error is logged like a count mismatch.
    return failed ? failWrite(db, err, err.description, location)
                  : failWrite(db, ErrObject(), QString(), location, true);
}
