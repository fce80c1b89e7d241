// The database layer on the embedded engine: results on success and failure, the shared result
// set's open/close rules, batches in one transaction, reconnects and the write lock.
#include "tests/support/FixedClock.h"
#include "tests/support/TestDb.h"

#include "foundation/AppEnv.h"
#include "foundation/Clock.h"
#include "foundation/Dialect.h"
#include "foundation/ModBas.h"
#include "foundation/ModDB.h"
#include "foundation/ModFN.h"
#include "foundation/MousePointer.h"
#include "foundation/MsgBox.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

namespace {
// Every test starts from these rows. Rows c and d share N = 7, so an update on N = 7 touches two
// rows. Row a holds N = 0 with a null S, which separates a stored zero from a null. LOG starts
// empty, so a count of its rows shows whether a write survived.
const char *kLayerSql = "CREATE TABLE T (K TEXT PRIMARY KEY, N INTEGER, S TEXT);\n"
                        "INSERT INTO T VALUES ('a', 0, NULL), ('b', 5, '가나다'), ('c', 7, 'x'), ('d', 7, 'y');\n"
                        "CREATE TABLE LOG (V TEXT);\n";

// Counts calls of the SQL function MARK. Each call increments it and returns the new count, so a
// zero after a batch proves that no statement calling MARK ever ran.
int g_marks = 0;
void markFn(sqlite3_context *ctx, int, sqlite3_value **)
{
    ++g_marks;
    sqlite3_result_int(ctx, g_marks);
}

// Collects only the text of each recorded box, in the order shown, so one QCOMPARE can check the
// whole sequence of boxes.
QStringList boxTexts()
{
    QStringList out;
    for (const MsgBox::Shown &s : MsgBox::history()) out << s.text;
    return out;
}
} // namespace

// Each test starts from a freshly rebuilt LAYER database in a temporary folder, with the shared
// connection gAdoCn opened through the layer itself and MsgBox recording every box in a history
// that the tests inspect.
class tst_moddb : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_file;

    // The layer writes its error log to this file in the temporary folder. init removes the file
    // before each test, so its bytes belong to the current test alone.
    QString logPath() const { return QDir(m_dir.path()).filePath(QStringLiteral("202612.err")); }
    // A missing file reads as an empty array; tests use this to assert that nothing was logged.
    QByteArray logBytes() const
    {
        QFile f(logPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A second, independent connection to check what was stored.
    QVariant peek(const QString &sql) { return TestDb::peek(m_file, sql); }
    // MARK exists only on the connection it is registered on, so it must be registered again after
    // every connect. init therefore calls this right after gfDB_CONNECT.
    void registerMark()
    {
        const QVariant h = gAdoCn->db().driver()->handle();
        // The Qt SQLite driver's handle QVariant holds a sqlite3 pointer; it is unwrapped here so
        // the C API can register MARK as a function taking zero arguments.
        sqlite3 *handle = *static_cast<sqlite3 *const *>(h.constData());
        sqlite3_create_function(handle, "MARK", 0, SQLITE_UTF8, nullptr, markFn, nullptr, nullptr);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TestDb::writeDeploy(m_dir.path(), m_dir.path());
        // Holding the clock makes the timestamp header of each log entry a fixed byte string that
        // tests can compare exactly.
        FixedClock::hold(QDateTime(QDate(2026, 12, 14), QTime(9, 5, 33)));
        m_file = QDir(m_dir.path()).filePath(QStringLiteral("LAYER.sqlite"));
    }

    // The order matters. The old connection is dropped before its file is removed and rebuilt,
    // then the program folder is pointed at LAYER and the shared connection is opened. MARK is
    // registered on that new connection, and the counter and box history are reset last.
    void init()
    {
        TestDb::disconnect();
        QFile::remove(m_file);
        QFile::remove(logPath());
        QVERIFY(TestDb::runSql(m_file, QString::fromUtf8(kLayerSql)));
        TestDb::useProgramFolder(m_dir.path(), QStringLiteral("LAYER"), false);
        QVERIFY(gfDB_CONNECT());
        registerMark();
        g_marks = 0;
        MsgBox::clearHistory();
    }

    void cleanup()
    {
        // Every routine leaves the pointer as it found it, on both paths.
        QVERIFY(!MousePointer::isHourglass());
        // existsLeavesSetOpen is the one test allowed to end with the shared result set still
        // open; the close below then releases it for the next test.
        QVERIFY(!gAdoRs.isOpen() || QTest::currentTestFunction() == QByteArray("existsLeavesSetOpen"));
        gAdoRs.close();
        MsgBox::clearHistory();
    }

    // "no row" and "null" must both come back as an empty QString, while a stored 0 keeps a
    // numeric type. Line breaks of both kinds in the SQL and Korean text as a bound value must
    // pass through unchanged.
    void getValue_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isText");
        QTest::newRow("no row") << "SELECT S FROM T WHERE K = 'zz'" << QVariantList() << "" << true;
        QTest::newRow("null") << "SELECT S FROM T WHERE K = 'a'" << QVariantList() << "" << true;
        QTest::newRow("stored zero") << "SELECT N FROM T WHERE K = 'a'" << QVariantList() << "0" << false;
        QTest::newRow("korean text") << "SELECT S\nFROM T\r\nWHERE K = ?" << QVariantList{"b"} << "가나다" << true;
        QTest::newRow("korean bound") << "SELECT K FROM T WHERE S = ?" << QVariantList{"가나다"} << "b" << true;
    }
    void getValue()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(QString, text);
        QFETCH(bool, isText);
        bool ok = false;
        const QVariant v = gfGET_VALUE(SqlStatement(sql, values), gAdoCn, QStringLiteral("x"), &ok);
        QVERIFY(ok);
        QVERIFY(Db::lastOutcome.ok);
        QCOMPARE(v.toString(), text);
        // This is what tells a missing row or a null, which is empty text, from a stored zero,
        // which is numeric and converts to 0.
        QCOMPARE(v.typeId() == QMetaType::QString, isText);
        if (!isText) QCOMPARE(v.toInt(), 0);
        QVERIFY(MsgBox::history().isEmpty());
    }

    void getRow()
    {
        bool ok = false;
        QVariantList r = gfGET_ROW(SqlStatement("SELECT K, N, S FROM T WHERE K = 'a'"), gAdoCn, QString(), &ok);
        QVERIFY(ok);
        QCOMPARE(r.size(), 3);
        QCOMPARE(r.at(0).toString(), QStringLiteral("a"));
        QCOMPARE(r.at(1).toInt(), 0);
        QVERIFY(r.at(2).isNull()); // a null stays null in a row

        r = gfGET_ROW(SqlStatement("SELECT K, N, S FROM T WHERE K = 'zz'"), gAdoCn, QString(), &ok);
        QVERIFY(ok);
        // A query that finds no row gives a one-element list holding an empty QString, not an
        // empty list. An empty list is what a failed read returns, as readFailures checks.
        QCOMPARE(r, QVariantList{QString()});
        QCOMPARE(r.at(0).typeId(), QMetaType::QString);
    }

    // A failed read is told from an empty one, is shown and logged, and leaves nothing open.
    void readFailures()
    {
        // ok starts true so that the check below proves the routine cleared it on failure.
        bool ok = true;
        QVariant v = gfGET_VALUE(SqlStatement("SELECT NOPE FROM T"), gAdoCn, QStringLiteral("frm_S_badqty"), &ok);
        QVERIFY(!ok);
        QVERIFY(!Db::lastOutcome.ok);
        QVERIFY(!v.isValid());
        // The box shows the engine's message alone. The log pairs that message with the location
        // passed as the third argument.
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("no such column: NOPE")});
        QVERIFY(logBytes().contains("ERR LOCATION : frm_S_badqty / no such column: NOPE\r\n"));

        MsgBox::clearHistory();
        ok = true;
        const QVariantList r = gfGET_ROW(SqlStatement("SELECT K FROM NOTABLE"), gAdoCn, QString(), &ok);
        QVERIFY(!ok);
        QVERIFY(r.isEmpty());
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("no such table: NOTABLE")});

        MsgBox::clearHistory();
        // gfEXISTS returns false both for a failing query and for an empty result. Only
        // Db::lastOutcome.ok tells the two apart, and the shared set must be closed in either
        // case.
        QVERIFY(!gfEXISTS(SqlStatement("SELECT K FROM NOTABLE"), gAdoCn, false, QStringLiteral("x")));
        QVERIFY(!Db::lastOutcome.ok);
        QVERIFY(!gAdoRs.isOpen());
    }

    void execSql()
    {
        // The Korean value is read back through a separate connection, which shows it was
        // committed and not merely visible on the writing connection.
        QVERIFY(gfEXEC_SQL(SqlStatement("UPDATE T SET S = ? WHERE K = ?", {QStringLiteral("한글"), "c"}), gAdoCn,
                           QStringLiteral("frm")));
        QCOMPARE(peek("SELECT S FROM T WHERE K = 'c'").toString(), QStringLiteral("한글"));

        // Key 'c' already exists, so the primary key rejects this insert. Exactly one box carries
        // the engine's UNIQUE message, with no icon.
        QVERIFY(!gfEXEC_SQL(SqlStatement("INSERT INTO T VALUES ('c', 1, '')"), gAdoCn, QStringLiteral("frm")));
        QVERIFY(!Db::lastOutcome.ok);
        QVERIFY(Db::lastOutcome.error.number != 0);
        QCOMPARE(MsgBox::history().size(), 1);
        QVERIFY(MsgBox::history().at(0).text.contains(QStringLiteral("UNIQUE")));
        QCOMPARE(MsgBox::history().at(0).icon, MsgBox::NoIcon);
        // The next write works: nothing was left half-open.
        QVERIFY(gfEXEC_SQL(SqlStatement("INSERT INTO LOG VALUES ('ok')"), gAdoCn, QStringLiteral("frm")));
    }

    // The third statement names a missing table. Statements four and five call MARK, so g_marks
    // shows whether they ran, and the first two must be undone together with everything else.
    void batchThirdOfFiveFails()
    {
        const SqlStatementArray arr{
            SqlStatement("INSERT INTO LOG VALUES ('1')"),    SqlStatement("UPDATE T SET N = 99 WHERE K = 'a'"),
            SqlStatement("INSERT INTO NOSUCH VALUES (1)"),   SqlStatement("INSERT INTO LOG VALUES (MARK())"),
            SqlStatement("INSERT INTO LOG VALUES (MARK())"),
        };
        QVERIFY(!gfEXEC_BATCH(arr, gAdoCn, QStringLiteral("frm_S_badqty")));
        QCOMPARE(peek("SELECT COUNT(*) FROM LOG").toInt(), 0);
        QCOMPARE(peek("SELECT N FROM T WHERE K = 'a'").toInt(), 0);
        QCOMPARE(g_marks, 0); // the fourth and fifth never ran
        // failedIndex is zero-based: the third statement of the array is index 2.
        QCOMPARE(Db::lastOutcome.failedIndex, 2);
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("no such table: NOSUCH")});
        // A full entry for a database error: a bracketed timestamp line, an ERR NO line with the
        // engine's number and message, the location line, and two blank CRLF lines that close the
        // entry.
        QCOMPARE(logBytes(), QByteArray("[2026년12월14일 09시05분33초]\r\n"
                                        "ERR NO(1) : no such table: NOSUCH     \r\n"
                                        "ERR LOCATION : frm_S_badqty / no such table: NOSUCH\r\n\r\n\r\n"));
    }

    // After a failed batch the connection holds no transaction: the same connection reads the
    // database unchanged (an open transaction would show it its own undone writes), its next
    // write commits, and another terminal can take the write lock.
    void failedBatchLeavesConnectionUsable()
    {
        const SqlStatementArray arr{
            SqlStatement("INSERT INTO LOG VALUES ('1')"),
            SqlStatement("UPDATE T SET N = 99 WHERE K = 'a'"),
            SqlStatement("INSERT INTO NOSUCH VALUES (1)"),
        };
        QVERIFY(!gfEXEC_BATCH(arr, gAdoCn, QStringLiteral("frm")));
        QVERIFY(!gAdoCn->db().driver()->handle().isNull());
        const QVariant h = gAdoCn->db().driver()->handle();
        // sqlite3_get_autocommit returns nonzero only when no transaction is open on that handle.
        QVERIFY(sqlite3_get_autocommit(*static_cast<sqlite3 *const *>(h.constData())) != 0);
        QCOMPARE(gfGET_VALUE(SqlStatement("SELECT COUNT(*) FROM LOG"), gAdoCn, QStringLiteral("frm")).toInt(), 0);
        QCOMPARE(gfGET_VALUE(SqlStatement("SELECT N FROM T WHERE K = 'a'"), gAdoCn, QStringLiteral("frm")).toInt(), 0);

        MsgBox::clearHistory();
        QVERIFY(gfEXEC_BATCH({SqlStatement("INSERT INTO LOG VALUES ('next')")}, gAdoCn, QStringLiteral("frm")));
        QCOMPARE(gfGET_VALUE(SqlStatement("SELECT V FROM LOG"), gAdoCn, QStringLiteral("frm")).toString(),
                 QStringLiteral("next"));
        QCOMPARE(peek("SELECT V FROM LOG").toString(), QStringLiteral("next"));
        QVERIFY(MsgBox::history().isEmpty());

        // A busy timeout of 0 makes BEGIN IMMEDIATE fail at once if any connection holds the write
        // lock. Its success here proves that the main connection kept none after the failed batch.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(m_file);
        other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        QVERIFY(other.open());
        {
            QSqlQuery q(other);
            QVERIFY2(q.exec(QStringLiteral("BEGIN IMMEDIATE")), qPrintable(q.lastError().text()));
            q.exec(QStringLiteral("ROLLBACK"));
        }
        // The copy is dropped before removeDatabase, because Qt warns when a connection that is
        // still referenced is removed.
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }

    void batchSuccess()
    {
        // The second batch inserts and then deletes, for a net of zero rows; both statements
        // commit together as one success.
        QVERIFY(gfEXEC_BATCH({SqlStatement("INSERT INTO LOG VALUES (?)", {"only"})}, gAdoCn, QStringLiteral("frm")));
        QCOMPARE(peek("SELECT V FROM LOG").toString(), QStringLiteral("only"));
        QVERIFY(gfEXEC_BATCH({SqlStatement("INSERT INTO LOG VALUES ('1')"), SqlStatement("DELETE FROM LOG")}, gAdoCn,
                             QStringLiteral("frm")));
        QCOMPARE(peek("SELECT COUNT(*) FROM LOG").toInt(), 0);
        QVERIFY(MsgBox::history().isEmpty());
    }

    // An empty array is no save: the caller must not report success.
    void batchEmptyFails()
    {
        // Even with nothing to run, the result is a failure with exactly one box, so a caller
        // cannot read an empty save as success.
        QVERIFY(!gfEXEC_BATCH({}, gAdoCn, QStringLiteral("frm")));
        QVERIFY(!Db::lastOutcome.ok);
        QCOMPARE(MsgBox::history().size(), 1);
    }

    // The expected count is the last argument of gfEXEC_BATCH_CHECK, here 1. 'none' matches no row
    // and N = 7 matches both c and d, so only the K = 'c' row commits anything.
    void batchCheck_data()
    {
        QTest::addColumn<QString>("update");
        QTest::addColumn<bool>("result");
        QTest::newRow("touches no row") << "UPDATE T SET S = 'z' WHERE K = 'none'" << false;
        QTest::newRow("touches two rows") << "UPDATE T SET S = 'z' WHERE N = 7" << false;
        QTest::newRow("touches one row") << "UPDATE T SET S = 'z' WHERE K = 'c'" << true;
    }
    void batchCheck()
    {
        QFETCH(QString, update);
        QFETCH(bool, result);
        const SqlStatementArray arr{SqlStatement("INSERT INTO LOG VALUES ('1')"), SqlStatement(update)};
        // A mismatch is reported against index 1, the update, and it rolls back the insert that
        // came before it.
        QCOMPARE(gfEXEC_BATCH_CHECK(arr, gAdoCn, QStringLiteral("frm_S_jakupjisi_list"), 1), result);
        QCOMPARE(peek("SELECT COUNT(*) FROM LOG").toInt(), result ? 1 : 0);
        QCOMPARE(peek("SELECT COUNT(*) FROM T WHERE S = 'z'").toInt(), result ? 1 : 0);
        QVERIFY(MsgBox::history().isEmpty()); // a count mismatch shows no box
        // A count mismatch logs only the location line, with an empty message and no timestamp
        // header, unlike a database error.
        QCOMPARE(logBytes(), result ? QByteArray() : QByteArray("ERR LOCATION : frm_S_jakupjisi_list / \r\n\r\n\r\n"));
        QCOMPARE(Db::lastOutcome.countMismatch, !result);
        QCOMPARE(Db::lastOutcome.failedIndex, result ? -1 : 1);
    }

    // A statement's own expected count inside a plain batch; its notice tells the operator why.
    void batchExpectRows()
    {
        // The update matches only while S is still 'x'. The first batch sets it to 'mine', so the
        // same statement in the second batch touches zero rows instead of the expected one.
        SqlStatement claim("UPDATE T SET S = 'mine' WHERE K = ? AND S = 'x'", {"c"});
        claim.expectRows = 1;
        claim.expectNotice = QStringLiteral("이미 진행중인 작업입니다.");
        QVERIFY(gfEXEC_BATCH({SqlStatement("INSERT INTO LOG VALUES ('1')"), claim}, gAdoCn, QStringLiteral("frm")));
        QVERIFY(MsgBox::history().isEmpty());
        // The same claim again finds the row taken: everything is undone and the notice shown.
        QVERIFY(!gfEXEC_BATCH({SqlStatement("INSERT INTO LOG VALUES ('2')"), claim}, gAdoCn, QStringLiteral("frm")));
        // LOG holds only the first batch's row; the second batch's insert was rolled back with the
        // mismatch.
        QCOMPARE(peek("SELECT COUNT(*) FROM LOG").toInt(), 1);
        QCOMPARE(MsgBox::history().size(), 1);
        QCOMPARE(MsgBox::history().at(0).text, QStringLiteral("이미 진행중인 작업입니다."));
        // The operator sees the statement's own notice under this title, not an engine message.
        QCOMPARE(MsgBox::history().at(0).title, QStringLiteral("알림"));
        QVERIFY(Db::lastOutcome.countMismatch);
    }

    // A closed shared connection is opened again, silently, before the work.
    void reconnectsBeforeWork_data()
    {
        // kind picks which of the six entry points runs after the connection has been closed. Each
        // must reopen the connection silently and succeed.
        QTest::addColumn<int>("kind");
        QTest::newRow("exec") << 0;
        QTest::newRow("batch") << 1;
        QTest::newRow("batch check") << 2;
        QTest::newRow("value") << 3;
        QTest::newRow("row") << 4;
        QTest::newRow("exists") << 5;
    }
    void reconnectsBeforeWork()
    {
        QFETCH(int, kind);
        // Only the underlying QSqlDatabase is closed; gAdoCn itself stays non-null, so each
        // routine meets a connection that exists but is closed.
        gAdoCn->db().close();
        QVERIFY(!gAdoCn->isOpen());
        const SqlStatement w("UPDATE T SET S = 'w' WHERE K = 'c'");
        const SqlStatement r("SELECT N FROM T WHERE K = 'b'");
        bool ok = false;
        switch (kind) {
        case 0: QVERIFY(gfEXEC_SQL(w, gAdoCn, "f")); break;
        case 1: QVERIFY(gfEXEC_BATCH({w}, gAdoCn, "f")); break;
        case 2: QVERIFY(gfEXEC_BATCH_CHECK({w}, gAdoCn, "f", 1)); break;
        case 3:
            // Row b holds N = 5.
            QCOMPARE(gfGET_VALUE(r, gAdoCn, "f", &ok).toInt(), 5);
            QVERIFY(ok);
            break;
        case 4:
            QCOMPARE(gfGET_ROW(r, gAdoCn, "f", &ok).value(0).toInt(), 5);
            QVERIFY(ok);
            break;
        case 5: QVERIFY(gfEXISTS(r, gAdoCn, true, "f")); break;
        }
        QVERIFY(gAdoCn && gAdoCn->isOpen());
        QVERIFY(MsgBox::history().isEmpty());
    }

    // Only an existing file is a database: a missing one is a failed connect, never a new file.
    void failedConnectThenRecovers()
    {
        // gsDBName names the database file in the program folder, and NOPE has no .sqlite file
        // there.
        gsDBName = QStringLiteral("NOPE");
        QVERIFY(!gfDB_CONNECT());
        // After a failed connect the shared connection pointer is null, not merely closed.
        QVERIFY(!gAdoCn);
        QVERIFY(!QFile::exists(QDir(m_dir.path()).filePath(QStringLiteral("NOPE.sqlite"))));
        QCOMPARE(MsgBox::history().size(), 1);
        const MsgBox::Shown box = MsgBox::history().at(0);
        QVERIFY(box.text.startsWith(QStringLiteral("데이타베이스를 OPEN 할수 없습니다.\nCAUSE - ")));
        // The box must carry some cause text after the fixed lead.
        QVERIFY(box.text.size() > QStringLiteral("데이타베이스를 OPEN 할수 없습니다.\nCAUSE - ").size());
        QCOMPARE(box.icon, MsgBox::Exclamation);
        QCOMPARE(box.title, MsgBox::appTitle());
        QVERIFY(!QFile::exists(logPath())); // the connect routine logs nothing

        MsgBox::clearHistory();
        gsDBName = QStringLiteral("LAYER");
        bool ok = false;
        // gAdoCn is still null here, yet the read returns row c's 7, so gfGET_VALUE connects on
        // its own once the name is valid again.
        QCOMPARE(gfGET_VALUE(SqlStatement("SELECT N FROM T WHERE K = 'c'"), gAdoCn, QString(), &ok).toInt(), 7);
        QVERIFY(ok);
        QVERIFY(MsgBox::history().isEmpty());
    }

    void existsLeavesSetOpen()
    {
        // The bound 7 matches c and d. Passing false keeps the set open on the first row in K
        // order, which is c, and field lookup ignores the case of the name.
        QVERIFY(gfEXISTS(SqlStatement("SELECT K, N FROM T WHERE N = ? ORDER BY K", {7}), gAdoCn, false, "frm"));
        QVERIFY(gAdoRs.isOpen());
        QCOMPARE(gAdoRs.field(QStringLiteral("k")).toString(), QStringLiteral("c"));
        QCOMPARE(gAdoRs.field(1).toInt(), 7);
        QCOMPARE(gAdoRs.recordCount(), 2);

        // A read before the caller closed it fails once; the handler closes the set.
        bool ok = true;
        // The shared set is still open, so this read fails once. The handler sets ok to false,
        // closes the set, shows one box and logs an error number.
        gfGET_VALUE(SqlStatement("SELECT N FROM T WHERE K = 'b'"), gAdoCn, QStringLiteral("frm"), &ok);
        QVERIFY(!ok);
        QVERIFY(!gAdoRs.isOpen());
        QCOMPARE(MsgBox::history().size(), 1);
        QVERIFY(logBytes().contains("ERR NO(-2146824583)"));
        // The same read now succeeds because the failed call closed the set.
        QCOMPARE(gfGET_VALUE(SqlStatement("SELECT N FROM T WHERE K = 'b'"), gAdoCn, QStringLiteral("frm"), &ok).toInt(),
                 5);
        QVERIFY(ok);

        // Passing true closes the set right after the check. An empty result returns false but
        // leaves lastOutcome.ok true, because finding no row is not a failure.
        QVERIFY(!gfEXISTS(SqlStatement("SELECT K FROM T WHERE K = 'zz'"), gAdoCn, true, "frm"));
        QVERIFY(Db::lastOutcome.ok);
        QVERIFY(!gAdoRs.isOpen());
        QVERIFY(gfEXISTS(SqlStatement("SELECT K FROM T"), gAdoCn, true, "frm"));
        QVERIFY(!gAdoRs.isOpen());
    }

    // gfOPEN_RS takes no connection argument; it opens whichever database gsDBName names. Row b
    // holds different text in LAYER and OTHER, so the value read shows which file was used.
    void openRsFollowsSiteChoice()
    {
        const QString other = QDir(m_dir.path()).filePath(QStringLiteral("OTHER.sqlite"));
        QFile::remove(other);
        QVERIFY(TestDb::runSql(
            other, QStringLiteral("CREATE TABLE T (K TEXT, S TEXT); INSERT INTO T VALUES ('b', '다른곳');")));

        QVERIFY(gfOPEN_RS(SqlStatement("SELECT S FROM T WHERE K = 'b'"), false));
        QCOMPARE(gAdoRs.field(0).toString(), QStringLiteral("가나다"));
        gAdoRs.close();

        gsDBName = QStringLiteral("OTHER");
        QVERIFY(gfOPEN_RS(SqlStatement("SELECT S FROM T WHERE K = ?", {"b"}), false));
        QCOMPARE(gAdoRs.field(QStringLiteral("S")).toString(), QStringLiteral("다른곳"));
        gAdoRs.close();
        // With true as the second argument the set is closed right after it is opened.
        QVERIFY(gfOPEN_RS(SqlStatement("SELECT S FROM T"), true)); // released at once
        QVERIFY(!gAdoRs.isOpen());

        // A name without a database fails and leaves the connection where it was.
        gsDBName = QStringLiteral("MISSING");
        // A name without a file fails with one box and no location line. It leaves gAdoCn open on
        // the previous database and creates no file.
        QVERIFY(!gfOPEN_RS(SqlStatement("SELECT S FROM T"), false));
        QVERIFY(gAdoCn->isOpen());
        QVERIFY(!QFile::exists(QDir(m_dir.path()).filePath(QStringLiteral("MISSING.sqlite"))));
        QCOMPARE(MsgBox::history().size(), 1);
        QVERIFY(!logBytes().contains("ERR LOCATION"));
        gsDBName = QStringLiteral("OTHER");
        QVERIFY(gfOPEN_RS(SqlStatement("SELECT S FROM T"), true));
    }

    // No connection check: a closed connection fails, the handler offers the reconnect before the
    // message, and the next call works.
    void openRsOnClosedConnection()
    {
        gAdoCn->db().close();
        // The answers are consumed in order: Retry for the reconnect question, then Ok for each of
        // the two boxes that follow.
        MsgBox::setNextAnswer(MsgBox::Retry);
        MsgBox::setNextAnswer(MsgBox::Ok);
        MsgBox::setNextAnswer(MsgBox::Ok);
        // The call still returns false after the reconnect succeeds, because the failed open is
        // not retried. The next call works.
        QVERIFY(!gfOPEN_RS(Dialect::clockQuery(), false));
        const QList<MsgBox::Shown> h = MsgBox::history();
        QCOMPARE(h.size(), 3);
        QCOMPARE(h.at(0).text, QStringLiteral("데이터베이스와의 접속이 끊여졌습니다.\n재시도 하시겠습니까?"));
        QCOMPARE(h.at(0).buttons, MsgBox::RetryCancel);
        QCOMPARE(h.at(1).text, QStringLiteral("접속되었습니다."));
        QCOMPARE(h.at(2).text, QStringLiteral("Operation is not allowed when the object is closed."));
        QVERIFY(logBytes().startsWith("[2026년12월14일 09시05분33초]\r\nERR NO(-2147467259) : "));
        QVERIFY(gfOPEN_RS(Dialect::clockQuery(), false));
        gAdoRs.close();
    }

    void clockAndCompatFunctions()
    {
        // Only the shape of SDATE and STIME is checked, since their values come from the query
        // rather than from the held clock.
        QVERIFY(gfOPEN_RS(Dialect::clockQuery(), false));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$"))
                    .match(gAdoRs.field("SDATE").toString())
                    .hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                    .match(gAdoRs.field("STIME").toString())
                    .hasMatch());
        gAdoRs.close();
        // GETDATE and LEN run on this connection. LEN of the bound text gives 2, so its trailing
        // space is not counted.
        const QString stamp = gfGET_VALUE(SqlStatement("SELECT GETDATE()"), gAdoCn, QString()).toString();
        QVERIFY2(
            QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")).match(stamp).hasMatch(),
            qPrintable(stamp));
        QCOMPARE(gfGET_VALUE(SqlStatement("SELECT LEN(?)", {"가나 "}), gAdoCn, QString()).toInt(), 2);
        const QVariantList audit = gfGET_ROW(SqlStatement(QStringLiteral("SELECT ") + Dialect::serverDateSql()
                                                          + QStringLiteral(", ") + Dialect::serverTimeSql()),
                                             gAdoCn, QString());
        QVERIFY(
            QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$")).match(audit.value(0).toString()).hasMatch());
        // serverTimeSql gives six digits with no separators, unlike the colon-separated STIME.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{6}$")).match(audit.value(1).toString()).hasMatch());
    }

    // The writing transaction holds the database's write lock from its start, so a key drawn
    // inside it cannot be drawn by another terminal at the same moment.
    void transactionHoldsWriteLock()
    {
        // With a busy timeout of 0 this second connection reports a lock at once instead of
        // waiting for it.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(m_file);
        other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        QVERIFY(other.open());
        QString seen;
        // The lambda runs inside the transaction, and returning false undoes all of it. After
        // locking T and reading MAX(K), the other connection's BEGIN IMMEDIATE must fail with a
        // locked message, which proves the lock was held while the key was read.
        const bool ok = Db::runTransaction(gAdoCn, QStringLiteral("frm"), [&](DbTxn &t) {
            QVariant top;
            bool found = false;
            if (!t.lock(QStringLiteral("T")) || !t.value(SqlStatement("SELECT MAX(K) FROM T"), top, &found))
                return false;
            QSqlQuery q(other);
            if (q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
                q.exec(QStringLiteral("ROLLBACK"));
                seen = QStringLiteral("free");
            } else {
                seen = q.lastError().databaseText();
            }
            int rows = 0;
            // MAX(K) is 'd', so the new key is 'dx'. Exactly one inserted row is required for the
            // body to succeed.
            return found && t.exec(SqlStatement("INSERT INTO T (K, N) VALUES (?, 1)", {top.toString() + "x"}), &rows)
                   && rows == 1;
        });
        QVERIFY(ok);
        QVERIFY2(seen.contains(QStringLiteral("locked")), qPrintable(seen));
        QCOMPARE(peek("SELECT COUNT(*) FROM T WHERE K = 'dx'").toInt(), 1);
        {
            QSqlQuery q(other);
            // After the commit the lock is released, so the other connection can begin a write.
            QVERIFY(q.exec(QStringLiteral("BEGIN IMMEDIATE")));
            q.exec(QStringLiteral("ROLLBACK"));
        }
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }

    void transactionFailures()
    {
        // The body gives up (the caller tells the operator why): undone, location logged, no box.
        QVERIFY(!Db::runTransaction(gAdoCn, QStringLiteral("frm_S_Jakup"), [](DbTxn &t) {
            // The insert succeeds, but the && false makes the body return false. The work is
            // rolled back, only the location is logged with an empty message, and no box is shown.
            return t.exec(SqlStatement("INSERT INTO LOG VALUES ('1')")) && false;
        }));
        QCOMPARE(peek("SELECT COUNT(*) FROM LOG").toInt(), 0);
        QVERIFY(MsgBox::history().isEmpty());
        QCOMPARE(logBytes(), QByteArray("ERR LOCATION : frm_S_Jakup / \r\n\r\n\r\n"));
        QVERIFY(!Db::lastOutcome.ok);

        // A database error ends the transaction: nothing after it runs, everything is undone.
        QFile::remove(logPath());
        // The body ignores the result of each exec, yet MARK never runs. Once a statement has
        // failed, the transaction refuses every later statement and the whole body is undone.
        QVERIFY(!Db::runTransaction(gAdoCn, QStringLiteral("frm_S_Jakup"), [](DbTxn &t) {
            t.exec(SqlStatement("INSERT INTO LOG VALUES ('1')"));
            t.exec(SqlStatement("INSERT INTO NOSUCH VALUES (1)"));
            QVariant v;
            return t.value(SqlStatement("SELECT MARK()"), v);
        }));
        QCOMPARE(g_marks, 0);
        QCOMPARE(peek("SELECT COUNT(*) FROM LOG").toInt(), 0);
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("no such table: NOSUCH")});
        QCOMPARE(Db::lastOutcome.error.description, QStringLiteral("no such table: NOSUCH"));
        QVERIFY(logBytes().contains("ERR LOCATION : frm_S_Jakup / no such table: NOSUCH"));
    }
};

// QTEST_MAIN builds main for this class. The moc include is needed because the Q_OBJECT class is
// defined in this .cpp file.
QTEST_MAIN(tst_moddb)
#include "tst_moddb.moc"
