// The SQL Server backend (QODBC and the connection text) run for real against the SQLite ODBC
// driver: connect, statements, batches, reads, the shared result set, and what a setting can and
// cannot do to the connection text.
//
// The SQLite ODBC driver matches attribute names exactly, so the text's " database " (with its
// blanks, which the SQL Server drivers accept) never reaches it. The connect hook therefore
// rewrites that one attribute to the driver's own "database=<file>" form; everything else is the
// text as the terminal builds it.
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

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QStringList g_messages;
QtMessageHandler g_previous = nullptr;
void collect(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
{
    g_messages << msg;
    if (g_previous) g_previous(type, ctx, msg);
}

QString findDriverLibrary()
{
    for (const QString &root : {QStringLiteral("/usr/lib"), QStringLiteral("/usr/local/lib")}) {
        QDirIterator it(root, {QStringLiteral("libsqlite3odbc.so")}, QDir::Files, QDirIterator::Subdirectories);
        if (it.hasNext()) return it.next();
    }
    return QString();
}
} // namespace

class tst_odbc : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_file;
    QString m_lastText; // the text the terminal built, as the hook saw it
    QString m_dbFile;   // the file the hook points the driver at

    void installHook()
    {
        Db::setConnectTextHook([this](const QString &text) {
            m_lastText = text;
            QString t = text;
            t.replace(QStringLiteral("; database =") + Db::odbcValue(gsDBName) + QLatin1Char(';'),
                      QStringLiteral(";database=") + m_dbFile + QLatin1Char(';'));
            return t;
        });
    }

    QByteArray logBytes() const
    {
        QFile f(QDir(m_dir.path()).filePath(QStringLiteral("202612.err")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QVariant peek(const QString &sql) { return TestDb::peek(m_file, sql); }

    QString m_trace; // the driver manager's trace of the whole run, read by openerSentAsPlainBatch

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
            QSKIP("Qt's ODBC driver (libqt6sql6-odbc) is not installed");
        const QString lib = findDriverLibrary();
        if (lib.isEmpty()) QSKIP("the SQLite ODBC driver (libsqliteodbc) is not installed");
        // A private driver list, so the test does not depend on what the machine registered.
        // The driver manager reads its trace setting once, for the first environment.
        m_trace = QDir(m_dir.path()).filePath(QStringLiteral("odbc.trace"));
        QFile ini(QDir(m_dir.path()).filePath(QStringLiteral("odbcinst.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[ODBC]\nTrace=Yes\nTraceFile=" + m_trace.toUtf8()
                  + "\n[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=" + lib.toUtf8() + "\n");
        ini.close();
        qputenv("ODBCSYSINI", m_dir.path().toUtf8());

        QFile deploy(QDir(m_dir.path()).filePath(QStringLiteral("deploy.ini")));
        QVERIFY(deploy.open(QIODevice::WriteOnly));
        deploy.write("[DEPLOY]\r\nDB_SERVER=127.0.0.1,1433\r\nDB_ENGINE=SQLSERVER\r\nODBC_DRIVER=SQLite3\r\n"
                     "LOCAL_IP=127.0.0.1\r\n");
        deploy.close();
        m_file = QDir(m_dir.path()).filePath(QStringLiteral("ODBC.sqlite"));

        FixedClock::hold(QDateTime(QDate(2026, 12, 14), QTime(9, 5, 33)));
        installHook();
        Db::setServerProbe(false); // the SQLite ODBC driver reaches no server
        g_previous = qInstallMessageHandler(collect);
    }

    void cleanupTestCase()
    {
        qInstallMessageHandler(g_previous);
        Db::setConnectTextHook({});
        Db::setServerProbe(true);
        delete gAdoCn;
        gAdoCn = nullptr;
    }

    void init()
    {
        TestDb::disconnect();
        QFile::remove(m_file);
        QFile::remove(QDir(m_dir.path()).filePath(QStringLiteral("202612.err")));
        QVERIFY(TestDb::runSql(
            m_file,
            QStringLiteral("CREATE TABLE T (K TEXT PRIMARY KEY, N INTEGER, S TEXT);\n"
                           "INSERT INTO T VALUES ('a', 0, NULL), ('b', 5, '가나다'), ('c', 7, 'x'), ('d', 7, 'y');\n"
                           "CREATE TABLE LOG (V TEXT);\n")));
        TestDb::useProgramFolder(m_dir.path(), QStringLiteral("ODBC"), false); // reads this folder's deploy.ini
        gsDBPwd.clear();
        m_dbFile = m_file;
        QCOMPARE(Dialect::engine(), DbEngine::SqlServer);
        QVERIFY(gfDB_CONNECT());
        QCOMPARE(gAdoCn->db().driverName(), QStringLiteral("QODBC"));
        MsgBox::clearHistory();
    }

    void cleanup()
    {
        QVERIFY(!MousePointer::isHourglass());
        gAdoRs.close();
        MsgBox::clearHistory();
    }

    void connectionText()
    {
        QCOMPARE(m_lastText, QStringLiteral("DRIVER={SQLite3};Server=127.0.0.1,1433;UID=sa;PWD=; database =ODBC;"));
        QCOMPARE(Dialect::clockQuery().text, QStringLiteral("\nselect convert(char(10),getdate(),120) As SDATE,\n"
                                                            "convert(char(8),getdate(),114) as STIME"));
    }

    void bracedValues_data()
    {
        // clang-format off
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("attribute");
        QTest::newRow("plain") << "sa" << "sa";
        QTest::newRow("injected attribute") << "x;DATABASE=other" << "{x;DATABASE=other}";
        QTest::newRow("closing brace, bare") << "a}b" << "a}b";
        QTest::newRow("opening brace") << "{x" << "{{x}";
        QTest::newRow("leading blank") << " pw" << "{ pw}";
        QTest::newRow("equals alone") << "a=b" << "a=b";
        // No form carries these exactly ("": refused, nothing is opened).
        QTest::newRow("doubled brace and a second user") << "x}};;UID={y" << "";
        QTest::newRow("brace before semicolon") << "a};b" << "";
        QTest::newRow("braced whole") << "{a}" << "";
        // clang-format on
    }
    void bracedValues()
    {
        QFETCH(QString, value);
        QFETCH(QString, attribute);
        QCOMPARE(Db::odbcValue(value), attribute);
        QCOMPARE(Db::odbcCarries(value), !attribute.isEmpty());
        gsDBPwd = value;
        if (!attribute.isEmpty()) gsDBUser = value;
        // Only the text is looked at here: no driver gets to open anything.
        QString built;
        Db::setConnectTextHook([&](const QString &text) {
            built = text;
            return QStringLiteral("DRIVER={NoSuch};");
        });
        QVERIFY(!gfDB_CONNECT());
        installHook();
        if (attribute.isEmpty()) {
            QVERIFY(built.isEmpty());
            QCOMPARE(MsgBox::history().size(), 1);
            QVERIFY2(MsgBox::history().at(0).text.contains(QStringLiteral("[DB_SETTING] DBPWD")),
                     qPrintable(MsgBox::history().at(0).text));
            QVERIFY(!MsgBox::history().at(0).text.contains(value));
            return;
        }
        QCOMPARE(built, QStringLiteral("DRIVER={SQLite3};Server=127.0.0.1,1433;UID=") + attribute
                            + QStringLiteral(";PWD=") + attribute + QStringLiteral("; database =ODBC;"));
    }

    // The driver manager takes the last DRIVER attribute of a text: an unbraced password could
    // switch the driver. Braced, the password stays a password.
    void injectedAttributeStopped()
    {
        gsDBPwd = QStringLiteral("x;DRIVER=NoSuch");
        QVERIFY(gfDB_CONNECT());
        QVERIFY(m_lastText.contains(QStringLiteral(";PWD={x;DRIVER=NoSuch}; database =")));
        QVERIFY(MsgBox::history().isEmpty());

        // The same text without the braces is taken over by the injected attribute.
        Db::setConnectTextHook([this](const QString &text) {
            m_lastText = text;
            QString t = text;
            t.replace(QStringLiteral("PWD={x;DRIVER=NoSuch}"), QStringLiteral("PWD=x;DRIVER=NoSuch"));
            t.replace(QStringLiteral("; database =ODBC;"), QStringLiteral(";database=") + m_dbFile + QLatin1Char(';'));
            return t;
        });
        QVERIFY(!gfDB_CONNECT());
        installHook();
        QCOMPARE(MsgBox::history().size(), 1);
        QVERIFY2(MsgBox::history().at(0).text.contains(QStringLiteral("NoSuch")),
                 qPrintable(MsgBox::history().at(0).text));
    }

    // After a failed connect the password shows up nowhere: not in a box, the log or a warning.
    void passwordNeverLeaks()
    {
        const QString secret = QStringLiteral("S3cret;pw");
        gsDBPwd = secret;
        m_dbFile = QDir(m_dir.path()).filePath(QStringLiteral("no/such/dir/x.sqlite"));
        g_messages.clear();
        QVERIFY(!gfDB_CONNECT());
        MsgBox::setNextAnswer(MsgBox::Ok);
        MsgBox::setNextAnswer(MsgBox::Retry);
        QVERIFY(!gfEXEC_SQL(SqlStatement("INSERT INTO LOG VALUES ('1')"), gAdoCn, QStringLiteral("frm")));
        QVERIFY(MsgBox::history().size() >= 4);
        QVERIFY(
            MsgBox::history().at(0).text.startsWith(QStringLiteral("데이타베이스를 OPEN 할수 없습니다.\nCAUSE - ")));
        for (const MsgBox::Shown &s : MsgBox::history()) {
            QVERIFY2(!s.text.contains(QStringLiteral("S3cret")), qPrintable(s.text));
            QVERIFY(!s.text.contains(QStringLiteral("PWD=")));
        }
        const QByteArray log = logBytes();
        QVERIFY(!log.isEmpty());
        QVERIFY(!log.contains("S3cret"));
        QVERIFY(!log.contains("PWD="));
        for (const QString &m : g_messages) QVERIFY2(!m.contains(QStringLiteral("S3cret")), qPrintable(m));
        gsDBPwd.clear();
        m_dbFile = m_file;
    }

    void statementsAndReads()
    {
        QVERIFY(
            gfEXEC_SQL(SqlStatement("UPDATE T SET S = ? WHERE K = ?", {QStringLiteral("사출"), "c"}), gAdoCn, "frm"));
        QCOMPARE(peek("SELECT S FROM T WHERE K = 'c'").toString(), QStringLiteral("사출"));
        QVERIFY(gfEXEC_SQL(SqlStatement("INSERT INTO T VALUES (?, ?, ?)", {"e", 3, QVariant()}), gAdoCn, "frm"));
        QVERIFY(peek("SELECT S FROM T WHERE K = 'e'").isNull());

        bool ok = false;
        QCOMPARE(gfGET_VALUE(SqlStatement("SELECT S FROM T WHERE K = 'zz'"), gAdoCn, "", &ok), QVariant(QString()));
        QVERIFY(ok);
        QCOMPARE(gfGET_VALUE(SqlStatement("SELECT S FROM T WHERE K = 'a'"), gAdoCn, "", &ok), QVariant(QString()));
        const QVariant zero = gfGET_VALUE(SqlStatement("SELECT N FROM T WHERE K = 'a'"), gAdoCn, "", &ok);
        QCOMPARE(zero.toInt(), 0);
        QVERIFY(zero.typeId() != QMetaType::QString);
        QCOMPARE(
            gfGET_VALUE(SqlStatement("SELECT K FROM T WHERE S = ?", {QStringLiteral("가나다")}), gAdoCn, "").toString(),
            QStringLiteral("b"));

        QVariantList row = gfGET_ROW(SqlStatement("SELECT K, N, S FROM T WHERE K = 'a'"), gAdoCn, "", &ok);
        QCOMPARE(row.size(), 3);
        QVERIFY(row.at(2).isNull());
        QCOMPARE(gfGET_ROW(SqlStatement("SELECT K FROM T WHERE K = 'zz'"), gAdoCn, ""), QVariantList{QString()});
        QVERIFY(gfGET_ROW(SqlStatement("SELECT NOPE FROM T"), gAdoCn, "", &ok).isEmpty());
        QVERIFY(!ok);
        QCOMPARE(MsgBox::history().size(), 1);
        QVERIFY(Db::lastOutcome.error.number != 0);
        QVERIFY(!logBytes().isEmpty());
    }

    void batches()
    {
        const SqlStatementArray five{
            SqlStatement("INSERT INTO LOG VALUES ('1')"), SqlStatement("UPDATE T SET N = 99 WHERE K = 'a'"),
            SqlStatement("INSERT INTO NOSUCH VALUES (1)"), SqlStatement("INSERT INTO LOG VALUES ('4')"),
            SqlStatement("INSERT INTO LOG VALUES ('5')")};
        QVERIFY(!gfEXEC_BATCH(five, gAdoCn, QStringLiteral("frm_S_badqty")));
        QCOMPARE(peek("SELECT COUNT(*) FROM LOG").toInt(), 0);
        QCOMPARE(peek("SELECT N FROM T WHERE K = 'a'").toInt(), 0);
        QCOMPARE(Db::lastOutcome.failedIndex, 2);
        QCOMPARE(MsgBox::history().size(), 1);
        QVERIFY(MsgBox::history().at(0).text.contains(QStringLiteral("no such table: NOSUCH")));
        QVERIFY(logBytes().contains("ERR LOCATION : frm_S_badqty / "));

        MsgBox::clearHistory();
        QVERIFY(!gfEXEC_BATCH_CHECK(
            {SqlStatement("INSERT INTO LOG VALUES ('1')"), SqlStatement("UPDATE T SET S = 'z' WHERE N = 7")}, gAdoCn,
            QStringLiteral("frm"), 1));
        QVERIFY(MsgBox::history().isEmpty());
        QCOMPARE(peek("SELECT COUNT(*) FROM LOG").toInt(), 0);
        QVERIFY(gfEXEC_BATCH_CHECK(
            {SqlStatement("INSERT INTO LOG VALUES ('1')"), SqlStatement("UPDATE T SET S = 'z' WHERE K = 'c'")}, gAdoCn,
            QStringLiteral("frm"), 1));
        QCOMPARE(peek("SELECT COUNT(*) FROM LOG").toInt(), 1);
        // A body of Db::runTransaction begins with the T-SQL opener, which this driver refuses
        // (lockedTransactionOpensFirst); tst_moddb runs such bodies on SQLite.
    }

    void sharedResultSet()
    {
        QVERIFY(gfEXISTS(SqlStatement("SELECT K, N FROM T WHERE N = ? ORDER BY K", {7}), gAdoCn, false, "frm"));
        QCOMPARE(gAdoRs.field(QStringLiteral("K")).toString(), QStringLiteral("c"));
        bool ok = true;
        gfGET_VALUE(SqlStatement("SELECT N FROM T"), gAdoCn, "frm", &ok);
        QVERIFY(!ok);
        QVERIFY(!gAdoRs.isOpen());
        QVERIFY(gfOPEN_RS(SqlStatement("SELECT S FROM T WHERE K = ?", {"b"}), false));
        QCOMPARE(gAdoRs.field(0).toString(), QStringLiteral("가나다"));
        gAdoRs.close();
    }

    // The server backend's T-SQL as it reaches the driver: the dialect's texts, byte for byte. (The
    // SQLite driver refuses them; what was sent is what counts here.)
    void dialectTextsSent()
    {
        QList<SqlStatement> sent;
        g_messages.clear();
        Db::setStatementObserver([&sent](const SqlStatement &st) { sent << st; });
        gfOPEN_RS(Dialect::clockQuery(), false);
        gAdoRs.close();
        gfEXEC_SQL(SqlStatement("INSERT INTO LOG VALUES ('t')"), gAdoCn, "frm");
        Db::setStatementObserver({});
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].text, QStringLiteral("\nselect convert(char(10),getdate(),120) As SDATE,\n"
                                              "convert(char(8),getdate(),114) as STIME"));
        QCOMPARE(sent[1].text, QStringLiteral("INSERT INTO LOG VALUES ('t')"));
        const SqlStatement lock = Dialect::lockStatement(QStringLiteral("JOB:20261214"));
        QCOMPARE(lock.text, QStringLiteral("DECLARE @r int; EXEC @r = sp_getapplock @Resource = ?, "
                                           "@LockMode = 'Exclusive', @LockOwner = 'Transaction', "
                                           "@LockTimeout = 100000; IF @r < 0 RAISERROR('lock not granted', 16, 1)"));
        QCOMPARE(lock.values, QVariantList{QStringLiteral("JOB:20261214")});
        QCOMPARE(Dialect::transactionOpener(), QStringLiteral("IF @@TRANCOUNT = 0 BEGIN BEGIN TRANSACTION; "
                                                              "IF @@TRANCOUNT > 1 COMMIT TRANSACTION; END"));
        QCOMPARE(Dialect::serverDateSql(), QStringLiteral("convert(char(10),getdate(),120)"));
        QCOMPARE(Dialect::serverTimeSql(), QStringLiteral("replace(convert(char(8),getdate(),108),':','')"));
        // This driver takes the query time-out: nothing to say about it.
        for (const QString &m : g_messages) QVERIFY2(!m.contains(QStringLiteral("time-out")), qPrintable(m));
        MsgBox::clearHistory();
    }

    // A bound statement reaches SQL Server as a procedure call, which may not change the
    // transaction count: the transaction a lock is owned by is opened by the dialect's opener, sent
    // alone and unbound, right after autocommit is off and before any statement of a transaction
    // that locks. A transaction without a lock is left to the driver.
    void lockedTransactionOpensFirst_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<bool>("opened");
        QTest::newRow("body under a lock") << 0 << true;
        QTest::newRow("body reading before its lock") << 1 << true;
        QTest::newRow("batch beginning with the lock") << 2 << true;
        QTest::newRow("batch locking after a write") << 3 << true;
        QTest::newRow("single lock statement") << 4 << true;
        QTest::newRow("batch without a lock") << 5 << false;
    }
    void lockedTransactionOpensFirst()
    {
        QFETCH(int, road);
        QFETCH(bool, opened);
        QStringList steps;
        QList<SqlStatement> bound;
        Db::setStatementObserver([&](const SqlStatement &st) {
            steps << st.text;
            bound << st;
        });
        Db::setTransactionObserver([&steps](Db::TxnStep s) {
            steps << (s == Db::TxnStep::Begin    ? QStringLiteral("<begin>")
                      : s == Db::TxnStep::Open   ? QStringLiteral("<open>")
                      : s == Db::TxnStep::Commit ? QStringLiteral("<commit>")
                                                 : QStringLiteral("<rollback>"));
        });
        const SqlStatement lock = Dialect::lockStatement(QStringLiteral("stock:P-1"));
        const SqlStatement write("INSERT INTO LOG VALUES ('b')");
        bool ok = false;
        switch (road) {
        case 0:
            ok = Db::runTransaction(gAdoCn, "frm", [](DbTxn &t) { return t.lock(QStringLiteral("stock:P-1")); });
            break;
        case 1:
            ok = Db::runTransaction(gAdoCn, "frm", [&](DbTxn &t) {
                QVariant v;
                return t.value(SqlStatement("SELECT N FROM T WHERE K = ?", {"b"}), v) && t.exec(lock);
            });
            break;
        case 2: ok = gfEXEC_BATCH({lock, write}, gAdoCn, "frm"); break;
        case 3: ok = gfEXEC_BATCH({write, lock}, gAdoCn, "frm"); break;
        case 4: ok = gfEXEC_SQL(lock, gAdoCn, "frm"); break;
        default: ok = gfEXEC_BATCH({write}, gAdoCn, "frm"); break;
        }
        Db::setStatementObserver({});
        Db::setTransactionObserver({});
        if (opened) {
            // The SQLite driver refuses the T-SQL opener: the transaction ends there, rolled back
            // and reported, with nothing of it run or kept.
            QCOMPARE(steps,
                     (QStringList{QStringLiteral("<begin>"), QStringLiteral("<open>"), QStringLiteral("<rollback>")}));
            QVERIFY(!ok);
            QCOMPARE(MsgBox::history().size(), 1);
            QCOMPARE(peek("SELECT COUNT(*) FROM LOG").toInt(), 0);
        } else {
            QCOMPARE(steps, (QStringList{QStringLiteral("<begin>"), write.text, QStringLiteral("<commit>")}));
            QVERIFY(ok);
            QCOMPARE(peek("SELECT COUNT(*) FROM LOG").toInt(), 1);
        }
        // No statement with values opens or ends a transaction, the lock included.
        static const QRegularExpression keyword(QStringLiteral(R"(\b(BEGIN|COMMIT|ROLLBACK|SAVE)\s+TRAN)"),
                                                QRegularExpression::CaseInsensitiveOption);
        bound << lock;
        for (const SqlStatement &st : bound) QVERIFY2(!keyword.match(st.text).hasMatch(), qPrintable(st.text));
        MsgBox::clearHistory();
    }

    // What the driver manager was asked to do, as its trace records it: the opener goes through
    // SQLExecDirect on a forward-only statement with nothing bound (a plain batch; a prepared or
    // bound statement, or a scrollable cursor, would go to SQL Server as a procedure call), after
    // autocommit is off; no prepared statement holds a transaction keyword.
    void openerSentAsPlainBatch()
    {
        QFile f(m_trace);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const qint64 from = f.size();
        Db::runTransaction(gAdoCn, "frm", [](DbTxn &t) { return t.lock(QStringLiteral("JOB:1")); });
        gfEXEC_BATCH({SqlStatement("INSERT INTO LOG VALUES ('1')"), Dialect::lockStatement(QStringLiteral("stock:P"))},
                     gAdoCn, "frm");
        gfEXEC_BATCH({SqlStatement("INSERT INTO LOG VALUES (?)", {"2"})}, gAdoCn, "frm");
        MsgBox::clearHistory();
        QVERIFY(f.seek(from));
        const QString text = QString::fromUtf8(f.readAll());

        struct Call {
            QString function, handle, sql, attribute, value;
        };
        QList<Call> calls;
        static const QRegularExpression head(QStringLiteral(R"(^\[ODBC\]\[\d+\]\[[\d.]+\]\[(\w+)\.c\]\[\d+\]$)"));
        static const QRegularExpression field(
            QStringLiteral(R"(^\s+(Statement|Connection|SQL|Attribute|Value) = (.*)$)"));
        for (const QString &line : text.split(u'\n')) {
            const auto h = head.match(line);
            if (h.hasMatch()) {
                calls.append({h.captured(1), {}, {}, {}, {}});
                continue;
            }
            const auto m = field.match(line);
            if (!m.hasMatch() || calls.isEmpty()) continue;
            Call &c = calls.last();
            const QString v = m.captured(2);
            if (m.captured(1) == u"SQL")
                c.sql = v.mid(1, v.lastIndexOf(QStringLiteral("][length")) - 1);
            else if (m.captured(1) == u"Attribute")
                c.attribute = v;
            else if (m.captured(1) == u"Value")
                c.value = v;
            else if (c.handle.isEmpty())
                c.handle = v;
        }

        static const QRegularExpression keyword(QStringLiteral(R"(\b(BEGIN|COMMIT|ROLLBACK|SAVE)\s+TRAN)"),
                                                QRegularExpression::CaseInsensitiveOption);
        const QString opener = Dialect::transactionOpener();
        int sentAlone = 0, prepared = 0;
        bool autocommit = true;
        for (int i = 0; i < calls.size(); ++i) {
            const Call &c = calls[i];
            if (c.function == u"SQLSetConnectAttrW" && c.attribute == u"SQL_ATTR_AUTOCOMMIT")
                autocommit = c.value != u"(nil)";
            if (c.function.startsWith(u"SQLPrepare")) {
                ++prepared;
                QVERIFY2(!keyword.match(c.sql).hasMatch(), qPrintable(c.sql));
            }
            if (c.sql != opener) continue;
            QCOMPARE(c.function, QStringLiteral("SQLExecDirectW"));
            QVERIFY2(!autocommit, "the opener was sent before autocommit was off");
            // Nothing bound or prepared on its statement, and no cursor but the default one.
            QString cursor;
            for (int j = i - 1; j >= 0 && !(calls[j].function == u"SQLAllocHandle" && calls[j].handle.isEmpty()); --j) {
                if (calls[j].handle != c.handle) continue;
                QVERIFY2(!calls[j].function.startsWith(u"SQLBindParam") && !calls[j].function.startsWith(u"SQLPrepare"),
                         qPrintable(calls[j].function));
                if (cursor.isEmpty() && calls[j].attribute == u"SQL_ATTR_CURSOR_TYPE") cursor = calls[j].value;
            }
            QVERIFY2(cursor.isEmpty() || cursor == u"(nil)", qPrintable(cursor));
            ++sentAlone;
        }
        QCOMPARE(sentAlone, 2); // the body and the locking batch; the batch without a lock has none
        QVERIFY(prepared >= 1); // the unlocked batch's insert went the prepared road
    }

    // The server backend's T-SQL is written in the dialect and nowhere else in the program.
    void tsqlOnlyInTheDialect()
    {
        const QStringList markers{QStringLiteral("sp_getapplock"), QStringLiteral("raiserror"),
                                  QStringLiteral("convert(char"),  QStringLiteral("@lockmode"),
                                  QStringLiteral("@@trancount"),   QStringLiteral("begin tran"),
                                  QStringLiteral("commit tran"),   QStringLiteral("rollback tran")};
        const QString root = TestDb::sourceDir();
        int scanned = 0;
        for (const char *folder : {"foundation", "ui", "production", "inspection", "reports", "app"}) {
            QDirIterator it(QDir(root).filePath(QString::fromLatin1(folder)),
                            {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                if (path.endsWith(QLatin1String("foundation/Dialect.cpp"))) continue;
                QFile f(path);
                QVERIFY(f.open(QIODevice::ReadOnly));
                const QString text = QString::fromUtf8(f.readAll()).toLower();
                for (const QString &m : markers)
                    QVERIFY2(!text.contains(m), qPrintable(path + QStringLiteral(": ") + m));
                ++scanned;
            }
        }
        QVERIFY(scanned > 0);
    }

    void reconnectsAfterClose()
    {
        gAdoCn->db().close();
        QVERIFY(gfEXEC_SQL(SqlStatement("INSERT INTO LOG VALUES ('r')"), gAdoCn, "frm"));
        QVERIFY(gAdoCn->isOpen());
        QVERIFY(MsgBox::history().isEmpty());
        QCOMPARE(peek("SELECT COUNT(*) FROM LOG").toInt(), 1);
    }
};

QTEST_MAIN(tst_odbc)
#include "tst_odbc.moc"
