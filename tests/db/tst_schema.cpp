// The embedded plant database as the sqlite3 shell builds it from db/schema.sql and db/demo.sql.
#include "tests/support/TestDb.h"
#include "tests/support/TestServer.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <QVariant>

// Builds two databases once per run, one from the schema alone and one with the demo data on top.
// It checks column types, keys, indexes and the demo's consistency against them. Most tests write
// to the schema-only copy inside a Scratch transaction that rolls back. idxGrowsWithInsertion
// commits its rows and empties its table again at the end.
class tst_schema : public QObject {
    Q_OBJECT

private:
    // Holds both database files. QTemporaryDir removes it, files and all, when the test object
    // goes.
    QTemporaryDir m_dir;
    QSqlDatabase m_empty; // schema only
    QSqlDatabase m_demo;  // schema + demo
    // Recorded just before the demo is built, so demoHasTodaysOrders can tell when the day turned
    // over in between and skip.
    QString m_demoDay;    // today's date when the demo was built

    // Registers a connection under the given name. On failure it only warns, and initTestCase's
    // isOpen check then fails the run.
    static QSqlDatabase open(const QString &file, const QString &name)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (!db.open()) qWarning("open %s: %s", qPrintable(file), qPrintable(db.lastError().text()));
        return db;
    }

    // Returns the first column of the first row. The result is an invalid QVariant when prepare,
    // exec or the fetch fails, or when no row comes back. A caller can test isValid to tell a
    // failed query from a zero, as demoIsConsistent does.
    static QVariant one(QSqlDatabase &db, const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q(db);
        if (!q.prepare(sql)) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
            return QVariant();
        }
        for (const QVariant &v : binds) q.addBindValue(v);
        if (!q.exec() || !q.next()) return QVariant();
        return q.value(0);
    }

    // Rolls back on every way out of a test, so a failed row leaves nothing behind for the next.
    struct Scratch {
        QSqlDatabase &db;
        // Records whether the transaction began. Tests QVERIFY it first, so none writes outside a
        // transaction, and the destructor rolls back only a transaction that really began.
        const bool ok;
        explicit Scratch(QSqlDatabase &d) : db(d), ok(d.transaction()) {}
        ~Scratch()
        {
            if (ok) db.rollback();
        }
    };

    // Returns false without a warning on either a prepare or an exec failure.
    // naturalKeysRejectDuplicates counts on that false as the sign of a rejected insert.
    static bool exec(QSqlDatabase &db, const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q(db);
        if (!q.prepare(sql)) return false;
        for (const QVariant &v : binds) q.addBindValue(v);
        return q.exec();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString emptyFile = TestDb::create(m_dir.path(), QStringLiteral("EMPTY"), false);
        QVERIFY2(!emptyFile.isEmpty(), "schema.sql does not load");
        // Taken before the demo is built, since the demo's dates follow the day it was built on.
        m_demoDay = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        const QString demoFile = TestDb::create(m_dir.path(), QStringLiteral("DEMO"), true);
        QVERIFY2(!demoFile.isEmpty(), "schema.sql + demo.sql do not load");
        m_empty = open(emptyFile, QStringLiteral("schema_empty"));
        m_demo = open(demoFile, QStringLiteral("schema_demo"));
        QVERIFY(m_empty.isOpen() && m_demo.isOpen());
    }

    void cleanupTestCase()
    {
        m_empty.close();
        m_demo.close();
        // Both handles are dropped before removeDatabase, which otherwise warns that the
        // connection is still in use.
        m_empty = m_demo = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("schema_empty"));
        QSqlDatabase::removeDatabase(QStringLiteral("schema_demo"));
    }

    // The server suite's tables as the plant has them: the route card writes the buffer's idx
    // itself, which an IDENTITY column refuses (Msg 544); the records' row numbers stay the server's.
    void serverTablesTakeWhatTheTerminalWrites()
    {
        // Finds the server schema statement that creates the named table, matching only the
        // statement's head. It returns an empty string when none matches. The name goes into the
        // pattern unescaped, which works for these plain table names.
        const auto create = [](const QString &table) {
            const QRegularExpression head(QStringLiteral("^CREATE\\s+TABLE\\s+%1\\s*\\(").arg(table));
            for (const QString &s : TestServer::serverSchema())
                if (head.match(s).hasMatch()) return s;
            return QString();
        };
        const QString buffer = create(QStringLiteral("S_DATAREPORT1"));
        QVERIFY(!buffer.isEmpty());
        // On failure the message shows the whole CREATE statement.
        QVERIFY2(!buffer.contains(QLatin1String("IDENTITY")), qPrintable(buffer));
        QVERIFY(create(QStringLiteral("P_SANGSAN_MASTER")).contains(QLatin1String("IDENTITY")));

        // and the embedded copy takes the card's idx again after it was emptied
        Scratch tx(m_empty);
        QVERIFY(tx.ok);
        // Two rounds of emptying the table and inserting idx 1. The second insert only succeeds if
        // the emptied table takes that idx again. The count of 1 shows the delete really removed
        // the first row.
        for (int i = 0; i < 2; ++i) {
            QVERIFY(exec(m_empty, QStringLiteral("DELETE FROM S_DATAREPORT1")));
            QVERIFY(exec(m_empty, QStringLiteral("INSERT INTO S_DATAREPORT1 (idx, op_seq_sub) VALUES (?, ?)"),
                         {QStringLiteral("1"), QStringLiteral("K")}));
        }
        QCOMPARE(one(m_empty, QStringLiteral("SELECT COUNT(*) FROM S_DATAREPORT1 WHERE idx = ?"), {QStringLiteral("1")})
                     .toInt(),
                 1);
    }

    // A code bound as text must come back as the same text, leading zeros and all.
    void codesStayText_data()
    {
        // clang-format off
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("insert"); // one ? for the value

        QTest::newRow("process code") << "B_PROCESS" << "process_code"
                                      << "INSERT INTO B_PROCESS (process_code) VALUES (?)";
        QTest::newRow("product code") << "B_PRODUCT_MASTER" << "product_code"
                                      << "INSERT INTO B_PRODUCT_MASTER (product_code) VALUES (?)";
        QTest::newRow("product's process") << "B_PRODUCT_MASTER" << "process_code"
                                           << "INSERT INTO B_PRODUCT_MASTER (product_code, process_code) VALUES ('X1', ?)";
        QTest::newRow("employee number") << "B_EMPLOYEE" << "employee_no"
                                         << "INSERT INTO B_EMPLOYEE (employee_no) VALUES (?)";
        QTest::newRow("order state") << "B_JAKUPJISI_MASTER" << "end_yn"
                                     << "INSERT INTO B_JAKUPJISI_MASTER (seq, end_yn) VALUES ('S1', ?)";
        QTest::newRow("order key") << "B_JAKUPJISI_MASTER" << "seq"
                                   << "INSERT INTO B_JAKUPJISI_MASTER (seq) VALUES (?)";
        QTest::newRow("record key") << "P_SANGSAN_MASTER" << "op_seq_sub"
                                    << "INSERT INTO P_SANGSAN_MASTER (op_seq_sub) VALUES (?)";
        QTest::newRow("record minutes") << "P_SANGSAN_MASTER" << "Min"
                                        << "INSERT INTO P_SANGSAN_MASTER (op_seq_sub, Min) VALUES ('K1', ?)";
        QTest::newRow("ledger lot") << "S_PRODUCT_STORE" << "lot_no"
                                    << "INSERT INTO S_PRODUCT_STORE (PRODUCT_CODE, lot_no) VALUES ('X1', ?)";
        QTest::newRow("ledger stage") << "S_PRODUCT_STORE" << "process_code"
                                      << "INSERT INTO S_PRODUCT_STORE (PRODUCT_CODE, process_code) VALUES ('X1', ?)";
        QTest::newRow("defect code") << "P_BADQTY" << "ProcessBad_code"
                                     << "INSERT INTO P_BADQTY (Op_seq_sub, ProcessBad_code) VALUES ('K1', ?)";
        QTest::newRow("downtime code") << "P_BIGADONG" << "bigadong_code"
                                       << "INSERT INTO P_BIGADONG (Op_seq_sub, bigadong_code) VALUES ('K1', ?)";
        QTest::newRow("inspection reading") << "Q_CHOJUNGJONGTEST_RESULT_SUB" << "x1"
                                            << "INSERT INTO Q_CHOJUNGJONGTEST_RESULT_SUB (seq, product_code, process_juya, process_test_num_sub, x1) VALUES ('S1', 'X1', 1, 'I1', ?)";
        QTest::newRow("label number") << "S_BARCODE" << "barcode_seq"
                                      << "INSERT INTO S_BARCODE (barcode_seq) VALUES (?)";
        // clang-format on
    }

    void codesStayText()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, insert);
        Scratch tx(m_empty);
        QVERIFY(tx.ok);
        QSqlQuery q(m_empty);
        QVERIFY2(q.prepare(insert), qPrintable(q.lastError().text()));
        // With text "007", a column that converted to a number would store 7 and lose the zeros.
        // The checks below would then read "integer" and "7".
        q.addBindValue(QStringLiteral("007"));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        // With SQLite this is the new row's rowid, which finds the row again whatever its key
        // columns are.
        const QVariant rowid = q.lastInsertId();
        QSqlQuery r(m_empty);
        // typeof reports the storage class SQLite kept, so the check sees how the value was
        // stored, not just how it reads back.
        QVERIFY(r.exec(
            QStringLiteral("SELECT %1, typeof(%1) FROM %2 WHERE rowid = %3").arg(column, table, rowid.toString())));
        QVERIFY(r.next());
        QCOMPARE(r.value(1).toString(), QStringLiteral("text"));
        QCOMPARE(r.value(0).toString(), QStringLiteral("007"));
    }

    // Quantities keep their fraction whether bound as a number or as text.
    void quantitiesKeepDecimals()
    {
        Scratch tx(m_empty);
        QVERIFY(tx.ok);
        // The three values are bound as a double, a text and a double, so both ways of binding a
        // quantity are covered in one row.
        QVERIFY(exec(m_empty,
                     "INSERT INTO S_PRODUCT_STORE (PRODUCT_CODE, ipgo_su, culgo_su, JEGO_SU, REG_DATE) "
                     "VALUES ('Q1', ?, ?, ?, '2024-03-04')",
                     {4.5, QStringLiteral("1.25"), 3.25}));
        // Worked through: 4.5 in minus 1.25 out gives 3.25. This only holds when the text "1.25"
        // counts as a number.
        QCOMPARE(one(m_empty,
                     "SELECT SUM(COALESCE(ipgo_su,0)) - SUM(COALESCE(culgo_su,0)) FROM S_PRODUCT_STORE "
                     "WHERE PRODUCT_CODE = ?",
                     {QStringLiteral("Q1")})
                     .toDouble(),
                 3.25);
        // "real" shows the bound text was converted when stored rather than kept as text.
        QCOMPARE(one(m_empty, "SELECT typeof(culgo_su) FROM S_PRODUCT_STORE WHERE PRODUCT_CODE = 'Q1'").toString(),
                 QStringLiteral("real"));
    }

    // idx follows insertion order and is never handed out again after a delete.
    void idxGrowsWithInsertion_data()
    {
        // clang-format off
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("insert"); // %1: a distinct text per row
        QTest::newRow("in-process ledger") << "S_PRODUCT_STORE"
                                           << "INSERT INTO S_PRODUCT_STORE (PRODUCT_CODE, REG_DATE) VALUES ('G1', '%1')";
        QTest::newRow("finished ledger") << "P_PRODUCT_STORE"
                                         << "INSERT INTO P_PRODUCT_STORE (PRODUCT_CODE, REG_DATE) VALUES ('G1', '%1')";
        QTest::newRow("production records") << "P_SANGSAN_MASTER"
                                            << "INSERT INTO P_SANGSAN_MASTER (op_seq_sub) VALUES ('%1')";
        QTest::newRow("defect rows") << "P_BADQTY"
                                     << "INSERT INTO P_BADQTY (Op_seq_sub, ProcessBad_code) VALUES ('K', '%1')";
        QTest::newRow("downtime rows") << "P_BIGADONG"
                                       << "INSERT INTO P_BIGADONG (Op_seq_sub, bigadong_code) VALUES ('K', '%1')";
        QTest::newRow("employees") << "B_EMPLOYEE" << "INSERT INTO B_EMPLOYEE (employee_no) VALUES ('%1')";
        // clang-format on
    }

    void idxGrowsWithInsertion()
    {
        QFETCH(QString, table);
        QFETCH(QString, insert);
        // committed, since AUTOINCREMENT keeps its high-water mark across transactions
        qlonglong last = 0;
        // The values go 9, 10, 2, so neither their numeric order nor their text order matches
        // insertion order. idx must still rise at every row.
        for (const char *v : {"9", "10", "2"}) {
            QVERIFY(exec(m_empty, insert.arg(QLatin1String(v))));
            const qlonglong idx = one(m_empty, QStringLiteral("SELECT MAX(idx) FROM %1").arg(table)).toLongLong();
            QVERIFY2(idx > last, qPrintable(QStringLiteral("idx %1 after %2").arg(idx).arg(last)));
            last = idx;
        }
        // Deletes the row with the highest idx and inserts again. A plain rowid table would hand
        // out that same idx again (highest + 1), so the strict > below checks that AUTOINCREMENT
        // keeps it retired.
        QVERIFY(exec(m_empty, QStringLiteral("DELETE FROM %1 WHERE idx = %2").arg(table).arg(last)));
        QVERIFY(exec(m_empty, insert.arg(QStringLiteral("3"))));
        QVERIFY(one(m_empty, QStringLiteral("SELECT MAX(idx) FROM %1").arg(table)).toLongLong() > last);
        // These rows were committed, so the table is emptied for the tests after it. The
        // sequence's high-water mark stays behind.
        QVERIFY(exec(m_empty, QStringLiteral("DELETE FROM %1").arg(table)));
    }

    void naturalKeysRejectDuplicates_data()
    {
        QTest::addColumn<QString>("insert");
        // Each row inserts one key. The test inserts it twice, and the second insert must fail on
        // the uniqueness of that key.
        QTest::newRow("work order seq") << "INSERT INTO B_JAKUPJISI_MASTER (seq) VALUES ('20240304001001')";
        QTest::newRow("record op_seq_sub") << "INSERT INTO P_SANGSAN_MASTER (op_seq_sub) VALUES ('20240304001')";
        QTest::newRow("product") << "INSERT INTO B_PRODUCT_MASTER (product_code) VALUES ('P1')";
        QTest::newRow("employee") << "INSERT INTO B_EMPLOYEE (employee_no) VALUES ('0101')";
        QTest::newRow("process") << "INSERT INTO B_PROCESS (process_code) VALUES ('001')";
        QTest::newRow("machine") << "INSERT INTO B_EQUIPMENT (equipment_code) VALUES ('E01')";
        QTest::newRow("bom node") << "INSERT INTO B_BOM (bom_code) VALUES ('B1')";
        QTest::newRow("defect of a record")
            << "INSERT INTO P_BADQTY (Op_seq_sub, ProcessBad_code) VALUES ('20240304001', 'B01')";
        QTest::newRow("downtime of a record")
            << "INSERT INTO P_BIGADONG (Op_seq_sub, bigadong_code) VALUES ('20240304001', '01')";
        QTest::newRow("receipt line") << "INSERT INTO P_PRODUCT_IPGO (ipgo_no_sub) VALUES ('20240304001')";
        QTest::newRow("process step") << "INSERT INTO B_JAKUPJISI_MASTER_SUB (Seq_Sub) VALUES ('S1')";
        QTest::newRow("machine set-up")
            << "INSERT INTO B_EQUIPMENT_TIME (process_code, equipment_code, product_code) VALUES ('001', 'E01', 'P1')";
        QTest::newRow("moulding sheet of a day")
            << "INSERT INTO Q_MOLDTEST_RESULT (op_seq_sub, test_date) VALUES ('S1', '2024-03-04')";
        QTest::newRow("inspection header")
            << "INSERT INTO Q_CHOJUNGJONGTEST_RESULT (seq, product_code, process_juya, process_test_num) "
               "VALUES ('S1', 'P1', 1, 'T1')";
        QTest::newRow("label number") << "INSERT INTO S_BARCODE (barcode_seq) VALUES ('202403040001')";
    }

    void naturalKeysRejectDuplicates()
    {
        QFETCH(QString, insert);
        Scratch tx(m_empty);
        QVERIFY(tx.ok);
        // The first insert must succeed, or a rejected second one would prove nothing. Both are
        // rolled back by tx.
        QVERIFY(exec(m_empty, insert));
        QVERIFY2(!exec(m_empty, insert), "a second row with the same key was accepted");
    }

    // Codes are compared as stored: case and trailing blanks make another code.
    void keysCompareAsStored()
    {
        Scratch tx(m_empty);
        QVERIFY(tx.ok);
        // All three inserts must be accepted under the unique product_code. That holds only if
        // comparison keeps case and trailing blanks. The count then finds exactly one row equal to
        // 'IN3'.
        QVERIFY(exec(m_empty, "INSERT INTO B_PRODUCT_MASTER (product_code) VALUES ('in3')"));
        QVERIFY(exec(m_empty, "INSERT INTO B_PRODUCT_MASTER (product_code) VALUES ('IN3')"));
        QVERIFY(exec(m_empty, "INSERT INTO B_PRODUCT_MASTER (product_code) VALUES ('IN3 ')"));
        QCOMPARE(one(m_empty, "SELECT COUNT(*) FROM B_PRODUCT_MASTER WHERE product_code = ?", {QStringLiteral("IN3")})
                     .toInt(),
                 1);
    }

    void lookupsUseIndexes_data()
    {
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("index");
        // Each expected text is the index name followed by the constraint part of the plan's
        // detail column.
        QTest::newRow("stock up to a date")
            << "SELECT SUM(ipgo_su) - SUM(culgo_su) FROM S_PRODUCT_STORE WHERE PRODUCT_CODE = ? AND REG_DATE <= ?"
            << "IX_S_PRODUCT_STORE_product_date (PRODUCT_CODE=? AND REG_DATE<?)";
        QTest::newRow("stage-bound stock")
            << "SELECT SUM(ipgo_su) FROM S_PRODUCT_STORE WHERE PRODUCT_CODE = ? AND process_code = ? AND REG_DATE <= ?"
            << "IX_S_PRODUCT_STORE_product_stage_date (PRODUCT_CODE=? AND process_code=? AND REG_DATE<?)";
        QTest::newRow("later rows to shift")
            << "SELECT COUNT(*) FROM P_PRODUCT_STORE WHERE PRODUCT_CODE = ? AND REG_DATE > ?"
            << "IX_P_PRODUCT_STORE_product_date (PRODUCT_CODE=? AND REG_DATE>?)";
        QTest::newRow("record of an order") << "SELECT op_seq_sub FROM P_SANGSAN_MASTER WHERE Seq = ?"
                                            << "IX_P_SANGSAN_MASTER_Seq (Seq=?)";
        QTest::newRow("components") << "SELECT product_code FROM B_BOM WHERE high_bom_code = ?"
                                    << "IX_B_BOM_high_bom_code (high_bom_code=?)";
        QTest::newRow("orders ended on a day") << "SELECT seq FROM B_JAKUPJISI_MASTER WHERE end_date = ?"
                                               << "IX_B_JAKUPJISI_MASTER_end_date (end_date=?)";
        // sqlite_autoindex_ names the index SQLite makes for a UNIQUE or PRIMARY KEY constraint.
        // This lookup must use P_BADQTY's own unique key.
        QTest::newRow("defects of a record") << "SELECT Bad_Qty FROM P_BADQTY WHERE Op_seq_sub = ?"
                                             << "sqlite_autoindex_P_BADQTY_1 (Op_seq_sub=?)";
    }

    void lookupsUseIndexes()
    {
        QFETCH(QString, select);
        QFETCH(QString, index);
        QSqlQuery q(m_demo);
        // Each EXPLAIN QUERY PLAN row carries its detail text in column 3, e.g. "SEARCH ... USING
        // INDEX name (...)".
        QVERIFY2(q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + select), qPrintable(q.lastError().text()));
        // One dummy text per '?' lets the statement run. The values do not change the plan's
        // shape.
        for (int i = 0; i < select.count(QLatin1Char('?')); ++i) q.addBindValue(QStringLiteral("x"));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QStringList plan;
        while (q.next()) plan << q.value(3).toString();
        // Either wording passes. SQLite says COVERING when the index holds every column the query
        // reads.
        QVERIFY2(plan.join(QLatin1Char('\n')).contains(QStringLiteral("USING INDEX ") + index)
                     || plan.join(QLatin1Char('\n')).contains(QStringLiteral("USING COVERING INDEX ") + index),
                 qPrintable(plan.join(QLatin1Char('\n'))));
    }

    // Today's board has orders in every state, and every running order has its open record.
    void demoHasTodaysOrders()
    {
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // The demo's rows carry the build day. Checking them against a later today would fail for
        // no fault of the data.
        if (today != m_demoDay) QSKIP("the date changed while the demo was built");
        const QVariantList t{today};
        // At least one of today's orders must be in each of the three end_yn states.
        for (const char *state : {"1", "2", "3"})
            QVERIFY2(one(m_demo, "SELECT COUNT(*) FROM B_JAKUPJISI_MASTER WHERE jisi_date = ? AND end_yn = ?",
                         {today, QString::fromLatin1(state)})
                             .toInt()
                         > 0,
                     state);
        // Every order in state '3' issued today carries today's end_date.
        QCOMPARE(one(m_demo,
                     "SELECT COUNT(*) FROM B_JAKUPJISI_MASTER WHERE end_yn = '3' AND jisi_date = ? "
                     "AND COALESCE(end_date, '') <> ?",
                     {today, today})
                     .toInt(),
                 0);
        // No order outside state '3' carries an end date.
        QCOMPARE(one(m_demo, "SELECT COUNT(*) FROM B_JAKUPJISI_MASTER WHERE end_yn <> '3' "
                             "AND COALESCE(end_date, '') <> ''")
                     .toInt(),
                 0);
        // An order from an earlier day still in state '1' must exist too.
        QVERIFY(one(m_demo, "SELECT COUNT(*) FROM B_JAKUPJISI_MASTER WHERE end_yn = '1' AND jisi_date < ?", t).toInt()
                > 0);
        QVERIFY(one(m_demo,
                    "SELECT COUNT(*) FROM B_JAKUPJISI_MASTER WHERE jisi_date = ? AND end_yn = '1' "
                    "AND process_code = '003'",
                    t)
                    .toInt()
                > 0);
        // Each of the two product types must have at least one order today.
        for (const char *type : {"완제품", "반제품"})
            QVERIFY2(one(m_demo,
                         "SELECT COUNT(*) FROM B_JAKUPJISI_MASTER o JOIN B_PRODUCT_MASTER p "
                         "ON p.product_code = o.product_code WHERE o.jisi_date = ? AND p.type = ?",
                         {today, QString::fromUtf8(type)})
                             .toInt()
                         > 0,
                     type);

        // each running order: one open record keyed by its order date + a 3-digit serial
        QSqlQuery q(m_demo);
        QVERIFY(q.exec("SELECT seq, jisi_date FROM B_JAKUPJISI_MASTER WHERE end_yn = '2'"));
        // Counts running orders, so the loop cannot pass by finding none.
        int running = 0;
        while (q.next()) {
            ++running;
            const QString seq = q.value(0).toString();
            // The key's prefix is the order date without dashes. For example, '2024-03-04' gives
            // '20240304', and a key like '20240304001' adds a 3-digit serial for 11 characters in
            // all.
            const QString prefix = q.value(1).toString().remove(QLatin1Char('-'));
            const QString key = one(m_demo,
                                    "SELECT op_seq_sub FROM P_SANGSAN_MASTER WHERE Seq = ? "
                                    "AND Edate = '' AND Etime = ''",
                                    {seq})
                                    .toString();
            QVERIFY2(key.size() == 11 && key.startsWith(prefix), qPrintable(seq + QStringLiteral(": ") + key));
            // A running order has exactly one record in all, the open one found above.
            QCOMPARE(one(m_demo, "SELECT COUNT(*) FROM P_SANGSAN_MASTER WHERE Seq = ?", {seq}).toInt(), 1);
        }
        QVERIFY(running > 0);
    }

    // The demo holds together: no row points at a missing master row, and balances add up.
    void demoIsConsistent_data()
    {
        // Each query returns a single count of faulty rows, and the test expects 0.
        QTest::addColumn<QString>("faults"); // counts the offending rows
        // An order fails if any of its product, process, machine or employee codes has no master
        // row.
        QTest::newRow("order without product, process or machine")
            << "SELECT COUNT(*) FROM B_JAKUPJISI_MASTER o WHERE NOT EXISTS (SELECT 1 FROM B_PRODUCT_MASTER p "
               "WHERE p.product_code = o.product_code) OR NOT EXISTS (SELECT 1 FROM B_PROCESS r WHERE "
               "r.process_code = o.process_code) OR NOT EXISTS (SELECT 1 FROM B_EQUIPMENT e WHERE "
               "e.equipment_code = o.equipment_code) OR NOT EXISTS (SELECT 1 FROM B_EMPLOYEE w WHERE "
               "w.employee_no = o.employee_No)";
        // a record of the board's starts belongs to an order, one of the older list's to a step of one
        QTest::newRow("record without order or step")
            << "SELECT COUNT(*) FROM P_SANGSAN_MASTER s WHERE NOT EXISTS (SELECT 1 FROM B_JAKUPJISI_MASTER o "
               "WHERE o.seq = s.Seq AND o.product_code = s.Product_Code) AND NOT EXISTS (SELECT 1 FROM "
               "B_JAKUPJISI_MASTER_SUB t JOIN B_JAKUPJISI_MASTER o ON o.seq = t.Seq WHERE t.Seq_Sub = s.Seq "
               "AND t.PRODUCT_CODE = s.Product_Code)";
        // A node with a NULL high_bom_code is a root and needs no parent. Any other node must name
        // an existing bom_code.
        QTest::newRow("bom node without product or parent")
            << "SELECT COUNT(*) FROM B_BOM b WHERE NOT EXISTS (SELECT 1 FROM B_PRODUCT_MASTER p WHERE "
               "p.product_code = b.product_code) OR (b.high_bom_code IS NOT NULL AND NOT EXISTS "
               "(SELECT 1 FROM B_BOM h WHERE h.bom_code = b.high_bom_code))";
        // Both ledgers' faults are added into one count. A P_PRODUCT_STORE row also needs its
        // product to have the type named in the query.
        QTest::newRow("ledger row without product")
            << "SELECT (SELECT COUNT(*) FROM S_PRODUCT_STORE s WHERE NOT EXISTS (SELECT 1 FROM B_PRODUCT_MASTER p "
               "WHERE p.product_code = s.PRODUCT_CODE)) + (SELECT COUNT(*) FROM P_PRODUCT_STORE s WHERE NOT EXISTS "
               "(SELECT 1 FROM B_PRODUCT_MASTER p WHERE p.product_code = s.PRODUCT_CODE AND p.type = '완제품'))";
        // a downtime reason may have left the plant's list since (the reports show such rows)
        QTest::newRow("defect without record or code, downtime without record")
            << "SELECT (SELECT COUNT(*) FROM P_BADQTY b WHERE NOT EXISTS (SELECT 1 FROM P_SANGSAN_MASTER s WHERE "
               "s.op_seq_sub = b.Op_seq_sub) OR NOT EXISTS (SELECT 1 FROM B_PROCESSBAD c WHERE "
               "c.ProcessBad_code = b.ProcessBad_code)) + (SELECT COUNT(*) FROM P_BIGADONG b WHERE NOT EXISTS "
               "(SELECT 1 FROM P_SANGSAN_MASTER s WHERE s.op_seq_sub = b.Op_seq_sub))";
        // Only records that have defect rows are checked. Their Bad_Qty must equal the SUM of
        // those rows.
        QTest::newRow("defect total differs from record")
            << "SELECT COUNT(*) FROM P_SANGSAN_MASTER s WHERE EXISTS (SELECT 1 FROM P_BADQTY b WHERE "
               "b.Op_seq_sub = s.op_seq_sub) AND s.Bad_Qty <> (SELECT SUM(b.Bad_Qty) FROM P_BADQTY b "
               "WHERE b.Op_seq_sub = s.op_seq_sub)";
        // a running record holds what the job start and the defect entry write: no good quantity
        // (stored at the end), the saved defect total
        QTest::newRow("running record not as the terminal writes it")
            << "SELECT COUNT(*) FROM P_SANGSAN_MASTER s WHERE COALESCE(s.Edate, '') = '' AND (COALESCE(s.Qty, 0) <> 0 "
               "OR COALESCE(s.Bad_Qty, 0) <> COALESCE((SELECT SUM(b.Bad_Qty) FROM P_BADQTY b WHERE "
               "b.Op_seq_sub = s.op_seq_sub), 0) OR (NOT EXISTS (SELECT 1 FROM B_JAKUPJISI_MASTER o WHERE "
               "o.seq = s.Seq AND o.end_yn = '2') AND NOT EXISTS (SELECT 1 FROM B_JAKUPJISI_MASTER_SUB t WHERE "
               "t.Seq_Sub = s.Seq AND t.END_YN = '2')))";
        // A state '3' order passes when some finished record of it (non-empty Edate) carries the
        // same Qty and Bad_Qty.
        QTest::newRow("closed order whose figures differ from its record")
            << "SELECT COUNT(*) FROM B_JAKUPJISI_MASTER o WHERE o.end_yn = '3' AND NOT EXISTS (SELECT 1 FROM "
               "P_SANGSAN_MASTER s WHERE s.Seq = o.seq AND COALESCE(s.Edate, '') <> '' AND s.Qty = o.Qty "
               "AND s.Bad_Qty = o.Bad_Qty)";
        // this terminal's machines and a second plant's, each on its terminal's address
        QTest::newRow("machine without a terminal")
            << "SELECT COUNT(*) FROM B_EQUIPMENT WHERE COALESCE(ipaddress, '') = ''";
        // balances over all stages, for products kept without stage
        QTest::newRow("balance differs from the movements")
            << "SELECT (SELECT COUNT(*) FROM S_PRODUCT_STORE r WHERE NOT EXISTS (SELECT 1 FROM S_PRODUCT_STORE x "
               "WHERE x.PRODUCT_CODE = r.PRODUCT_CODE AND x.process_code IS NOT NULL) AND ABS(r.JEGO_SU - "
               "(SELECT SUM(COALESCE(a.ipgo_su,0) - COALESCE(a.culgo_su,0)) FROM S_PRODUCT_STORE a WHERE "
               "a.PRODUCT_CODE = r.PRODUCT_CODE AND (a.REG_DATE < r.REG_DATE OR (a.REG_DATE = r.REG_DATE AND "
               "a.idx <= r.idx)))) > 0.0005) + (SELECT COUNT(*) FROM P_PRODUCT_STORE r WHERE ABS(r.JEGO_SU - "
               "(SELECT SUM(COALESCE(a.ipgo_su,0) - COALESCE(a.culgo_su,0)) FROM P_PRODUCT_STORE a WHERE "
               "a.PRODUCT_CODE = r.PRODUCT_CODE AND (a.REG_DATE < r.REG_DATE OR (a.REG_DATE = r.REG_DATE AND "
               "a.idx <= r.idx)))) > 0.0005)";
    }

    // Ledger balances as the job end keeps them, for products kept in stages: each row's balance
    // runs over the rows of its own stage (an absent stage and the empty text are one stage).
    void demoStagedBalances()
    {
        QSqlQuery q(m_demo);
        // Takes only products that have at least one row with a process_code. For each row it sums
        // in minus out over the same product and stage, up to and including that row, by REG_DATE
        // and then by idx within a day. Example: rows of +10 and then −3 on one stage must hold
        // balances 10 and 7.
        QVERIFY(q.exec("SELECT r.idx, r.PRODUCT_CODE, COALESCE(r.process_code, ''), r.JEGO_SU, "
                       "(SELECT SUM(COALESCE(a.ipgo_su,0) - COALESCE(a.culgo_su,0)) FROM S_PRODUCT_STORE a "
                       "WHERE a.PRODUCT_CODE = r.PRODUCT_CODE AND COALESCE(a.process_code, '') = "
                       "COALESCE(r.process_code, '') AND (a.REG_DATE < r.REG_DATE OR (a.REG_DATE = r.REG_DATE "
                       "AND a.idx <= r.idx))) FROM S_PRODUCT_STORE r WHERE EXISTS (SELECT 1 FROM S_PRODUCT_STORE x "
                       "WHERE x.PRODUCT_CODE = r.PRODUCT_CODE AND x.process_code IS NOT NULL) ORDER BY r.idx"));
        int staged = 0;
        while (q.next()) {
            ++staged;
            const QString row = q.value(1).toString() + QStringLiteral(" stage '") + q.value(2).toString()
                                + QStringLiteral("' row ") + q.value(0).toString();
            // The 0.0005 tolerance absorbs rounding in the floating-point sums.
            QVERIFY2(qAbs(q.value(3).toDouble() - q.value(4).toDouble()) < 0.0005,
                     qPrintable(row + QStringLiteral(": balance ") + q.value(3).toString()
                                + QStringLiteral(", its stage's movements ") + q.value(4).toString()));
        }
        // Makes sure the demo has staged products, so the loop did check something.
        QVERIFY(staged > 0);
    }

    void demoIsConsistent()
    {
        QFETCH(QString, faults);
        const QVariant n = one(m_demo, faults);
        // one returns invalid when the query fails. A COUNT always yields a row, so invalid here
        // can only mean a failure, never zero rows.
        QVERIFY2(n.isValid(), "query failed");
        QCOMPARE(n.toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_schema)
#include "tst_schema.moc"
