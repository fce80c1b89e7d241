// The database layer and the dialect's T-SQL on a real SQL Server test database, when
// TERMINAL_TEST_SQLSERVER names one (tests/support/TestServer.h); skipped with one line otherwise.
#include "tests/support/TestDb.h"
#include "tests/support/TestServer.h"

#include "foundation/AppEnv.h"
#include "foundation/Dialect.h"
#include "foundation/ModBas.h"
#include "foundation/ModDB.h"
#include "foundation/MsgBox.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

class tst_sqlserver : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Whatever TestDb::create returns for the server. runSql takes it as it takes a SQLite file
    // path.
    QString m_file;

    // sp_getapplock on the support's own connection, not waiting: >= 0 granted, < 0 refused.
    int tryLock(const QString &resource)
    {
        // Uses the support's connection, not gAdoCn, so a lock that a transaction holds on
        // gAdoCn's session refuses this request.
        QSqlQuery q(TestServer::db());
        // With @LockTimeout = 0 the call answers at once instead of waiting. @r is 0 or 1 when the
        // lock is granted and negative otherwise.
        q.prepare(QStringLiteral("DECLARE @r int; EXEC @r = sp_getapplock @Resource = ?, @LockMode = 'Exclusive', "
                                 "@LockOwner = 'Session', @LockTimeout = 0; SELECT @r"));
        q.addBindValue(resource);
        // A failed query also gives a negative value, so a caller reads it as not granted.
        if (!q.exec() || !q.next()) return -100;
        const int r = q.value(0).toInt();
        // A granted lock is released at once, so the probe itself holds nothing for later checks.
        if (r >= 0) {
            QSqlQuery rel(TestServer::db());
            rel.prepare(QStringLiteral("EXEC sp_releaseapplock @Resource = ?, @LockOwner = 'Session'"));
            rel.addBindValue(resource);
            rel.exec();
        }
        return r;
    }

private slots:
    void initTestCase()
    {
        if (TestServer::connectionText().isEmpty()) QSKIP(TestServer::kSkipLine + 9); // without "SKIP   : "
        // Set before create and useProgramFolder, so the schema and the program's connection both
        // go to the server.
        qputenv("TERMINAL_TEST_BACKEND", "SQLSERVER");
        m_file = TestDb::create(m_dir.path(), QStringLiteral("MES_Korvan"), false);
        QVERIFY2(!m_file.isEmpty(), "the schema could not be made on the server");
        TestDb::writeDeploy(m_dir.path(), m_dir.path());
        QVERIFY(TestDb::useProgramFolder(m_dir.path(), QStringLiteral("MES_Korvan")));
        // Confirms that the program really runs on SQL Server through QODBC and not on a SQLite
        // fallback.
        QCOMPARE(Dialect::engine(), DbEngine::SqlServer);
        QCOMPARE(gAdoCn->db().driverName(), QStringLiteral("QODBC"));
    }
    void init()
    {
        MsgBox::clearHistory();
        // Each test starts with B_PROCESS empty, so the counts below begin at 0.
        QVERIFY(TestDb::runSql(m_file, QStringLiteral("DELETE FROM B_PROCESS;")));
    }

    void clockQuery()
    {
        QVERIFY(gfOPEN_RS(Dialect::clockQuery(), false));
        QVERIFY(!gAdoRs.eof());
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$"))
                    .match(gAdoRs.field("SDATE").toString())
                    .hasMatch());
        // STIME is trimmed before matching, so trailing blanks in the value do not fail the check.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                    .match(gAdoRs.field("STIME").toString().trimmed())
                    .hasMatch());
        gAdoRs.close();
    }

    void auditClock()
    {
        // The audit form of the clock: the date with dashes, the time as six digits without
        // colons, unlike clockQuery's hh:mm:ss.
        const QVariantList row = gfGET_ROW(SqlStatement(QStringLiteral("SELECT ") + Dialect::serverDateSql()
                                                        + QStringLiteral(" AS d, ") + Dialect::serverTimeSql()
                                                        + QStringLiteral(" AS t")),
                                           gAdoCn, QString());
        QCOMPARE(row.size(), 2);
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$")).match(row[0].toString()).hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{6}$")).match(row[1].toString().trimmed()).hasMatch());
    }

    void batchRollsBackAndChecksCounts()
    {
        SqlStatementArray arr;
        arr << SqlStatement(QStringLiteral("INSERT INTO B_PROCESS (process_code, process_name) VALUES (?, ?)"),
                            {QStringLiteral("001"), QStringLiteral("사출")})
            << SqlStatement(QStringLiteral("INSERT INTO B_PROCESS (process_code, process_name) VALUES (?, ?)"),
                            {QStringLiteral("001"), QStringLiteral("twice")});
        // The second insert repeats code 001 and is expected to fail. A count of 0 afterwards
        // shows the first insert was undone with it.
        QVERIFY(!gfEXEC_BATCH(arr, gAdoCn, QStringLiteral("tst")));
        QCOMPARE(gfGET_VALUE(SqlStatement("SELECT COUNT(*) FROM B_PROCESS"), gAdoCn, QString()).toInt(), 0);

        // The first statement on its own succeeds, and the Korean name reads back unchanged.
        QVERIFY(gfEXEC_SQL(arr.at(0), gAdoCn, QString()));
        QCOMPARE(gfGET_VALUE(
                     SqlStatement("SELECT process_name FROM B_PROCESS WHERE process_code = ?", {QStringLiteral("001")}),
                     gAdoCn, QString())
                     .toString(),
                 QStringLiteral("사출"));
        SqlStatementArray none{
            SqlStatement(QStringLiteral("UPDATE B_PROCESS SET process_name = ? WHERE process_code = ?"),
                         {QStringLiteral("x"), QStringLiteral("999")})};
        // The update matches no row (code 999), so the expected count of 1 is missed. lastOutcome
        // must mark this as a count mismatch.
        QVERIFY(!gfEXEC_BATCH_CHECK(none, gAdoCn, QStringLiteral("tst"), 1));
        QVERIFY(Db::lastOutcome.countMismatch);
    }

    void lockHeldUntilTheTransactionEnds()
    {
        const QString resource = QStringLiteral("tst_sqlserver:lock");
        int whileHeld = 0;
        // The lambda returns false to abort if the lock is not granted. The probe runs while the
        // lock is held inside the transaction.
        QVERIFY(Db::runTransaction(gAdoCn, QStringLiteral("tst"), [&](DbTxn &t) {
            if (!t.lock(resource)) return false;
            whileHeld = tryLock(resource);
            return true;
        }));
        QVERIFY2(whileHeld < 0, "another connection got the lock while the transaction held it");
        // Granted again once runTransaction has committed, so the lock lasted exactly as long as
        // the transaction.
        QVERIFY(tryLock(resource) >= 0); // released with the commit
    }

    // The opener leaves one open level under the lock, whichever way the driver turns autocommit
    // off, and the commit ends it: nothing is left open after the call.
    void lockedTransactionHoldsOneLevel()
    {
        QVariant inside;
        QVERIFY(Db::runTransaction(gAdoCn, QStringLiteral("tst"), [&](DbTxn &t) {
            return t.lock(QStringLiteral("tst_sqlserver:level")) && t.value(SqlStatement("SELECT @@TRANCOUNT"), inside);
        }));
        QCOMPARE(inside.toInt(), 1);
        // The same query on gAdoCn after the call must show no transaction left open.
        QCOMPARE(gfGET_VALUE(SqlStatement("SELECT @@TRANCOUNT"), gAdoCn, QString()).toInt(), 0);
        QVERIFY(MsgBox::history().isEmpty());
    }

    void decimalsAndKoreanRoundTrip()
    {
        // The row is written through runSql and read through the layer. The value must come back
        // as a double equal to 12.5, not as text.
        QVERIFY(TestDb::runSql(
            m_file, QStringLiteral("INSERT INTO B_JAKUPJISI_MASTER (seq, order_qty) VALUES ('T001', 12.5);")));
        const QVariant v = gfGET_VALUE(SqlStatement("SELECT order_qty FROM B_JAKUPJISI_MASTER WHERE seq = 'T001'"),
                                       gAdoCn, QString());
        QCOMPARE(v.typeId(), QMetaType::Double);
        QCOMPARE(v.toDouble(), 12.5);
        // init clears only B_PROCESS, so this table is emptied here.
        QVERIFY(TestDb::runSql(m_file, QStringLiteral("DELETE FROM B_JAKUPJISI_MASTER;")));
    }
};

QTEST_MAIN(tst_sqlserver)
#include "tst_sqlserver.moc"
