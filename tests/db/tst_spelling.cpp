// Every table and column is spelt in the SQL texts exactly as db/schema.sql spells it. The plant's
// server may run with a case-sensitive collation (or a copy be restored onto one), where a name
// spelt in another letter case names nothing.
#include "spelling_check.h"

#include <QtTest>

using namespace Spelling;

// The schema is loaded once in initTestCase, which QtTest runs before any other slot, and is then
// shared by checker, sqlFile and tree.
class tst_spelling : public QObject {
    Q_OBJECT

    Schema m_schema;

private slots:
    void initTestCase()
    {
        m_schema = loadSchema();
        // This fails early if the schema loaded too little, so that the later slots do not pass
        // against a nearly empty map.
        QVERIFY(m_schema.tables.size() > 20);
        // Table names are keyed by their lower-case form and map to the schema's own spelling;
        // column names are keyed by the lower-case table name and then the lower-case column name.
        QCOMPARE(m_schema.tables.value(QStringLiteral("p_sangsan_master")), QStringLiteral("P_SANGSAN_MASTER"));
        QCOMPARE(m_schema.columns.value(QStringLiteral("p_sangsan_master")).value(QStringLiteral("employee_su")),
                 QStringLiteral("employee_Su"));
    }

    // The checker itself, on texts that show each kind of fault and each text it must leave alone.
    void checker_data()
    {
        QTest::addColumn<QString>("source");
        // The checker slot builds its list in this same "found>expected" form, so the two lists
        // compare directly.
        QTest::addColumn<QStringList>("found"); // "found>expected", in order

        // clang-format off
        QTest::newRow("table in another case")
            << R"(q("UPDATE P_SangSan_Master SET Qty = ?");)" << QStringList{"P_SangSan_Master>P_SANGSAN_MASTER"};
        QTest::newRow("column of another table's spelling")
            << R"(q("UPDATE P_SANGSAN_MASTER SET employee_su = ?");)" << QStringList{"employee_su>employee_Su"};
        // Each qualifier is resolved through its alias to its own table, so JM.Qty passes as
        // B_JAKUPJISI_MASTER spells it, while PS.QTY is checked against P_SANGSAN_MASTER's Qty.
        QTest::newRow("qualified through an alias")
            << R"(q("SELECT PS.QTY, JM.Qty FROM P_SANGSAN_MASTER PS"); q(" INNER JOIN B_JAKUPJISI_MASTER JM ON JM.seq = PS.Seq");)"
            << QStringList{"QTY>Qty"};
        QTest::newRow("qualified by the table")
            << R"(q("SELECT B_JAKUPJISI_MASTER.END_YN FROM B_JAKUPJISI_MASTER");)" << QStringList{"END_YN>end_yn"};
        // When no table is in reach, the expected text lists every schema spelling of the name,
        // joined by '/'; employee_No matches one of them and is not reported.
        QTest::newRow("no table in reach: any schema spelling")
            << R"(q(" AND x.EMPLOYEE_NO = ?"); q("WHERE employee_No = ?");)" << QStringList{"EMPLOYEE_NO>EMPLOYEE_No/Employee_no/employee_No/employee_no"};
        QTest::newRow("aliases, functions, values and messages left alone")
            << R"(q("SELECT MIN(Qty) AS QTY, 'Min' FROM P_SANGSAN_MASTER"); m("no such MIN"); // PS.QTY
)"          << QStringList{};
        // The QTY in the first statement is judged only against B_JAKUPJISI_MASTER_SUB, and is not
        // reported.
        QTest::newRow("each statement its own scope")
            << R"(q("SELECT QTY FROM B_JAKUPJISI_MASTER_SUB"); q("SELECT QTY FROM P_SANGSAN_MASTER");)"
            << QStringList{"QTY>Qty"};
        // A q() text ending in a comma is continued by the next q() call, so SDATE is still judged
        // against P_SANGSAN_MASTER; the bracketed [MIN] is checked, while the d("yyyy") argument
        // is not.
        QTest::newRow("a statement's further lines")
            << "q(\"UPDATE P_SANGSAN_MASTER SET Qty = ?,\");\nq(\"  SDATE = ?, [MIN] = ?\", {d(\"yyyy\")});"
            << QStringList{"SDATE>Sdate", "MIN>Min"};
        // The aliases come from the orderJoin arguments, not from the SQL text: JM.Color is
        // reported, while ST.ORDER_QTY is not.
        QTest::newRow("aliases of the order join")
            << R"src(q("SELECT JM.Color, ST.ORDER_QTY FROM P_SANGSAN_MASTER PS");
orderJoin(st, QStringLiteral("PS"), QStringLiteral("ST"), QStringLiteral("JM"));)src"
            << QStringList{"Color>color"};
        // The table and column strings of the key spec are read as a pair.
        QTest::newRow("key column")
            << R"(constexpr KeyAllocator::Spec kKey{"P_SANGSAN_MASTER", "OP_SEQ_SUB", 8, 3, 11};)"
            << QStringList{"OP_SEQ_SUB>op_seq_sub"};
        // A test row's name that follows a statement must not be read as a further line of that
        // statement.
        QTest::newRow("a test row's name beside a statement")
            << "q(\"UPDATE P_SANGSAN_MASTER SET Qty = ?\");\nQTest::newRow(\"by employee, no remark\");" << QStringList{};
        QTest::newRow("raw string")
            << "q(R\"(SELECT Prod_No FROM P_SANGSAN_MASTER)\");" << QStringList{"Prod_No>Prod_no"};
        // clang-format on
    }

    void checker()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, found);
        QStringList got;
        // The third argument marks the text as C++ source rather than an SQL file; the name
        // "x.cpp" only labels the findings.
        for (const Finding &f : check(QStringLiteral("x.cpp"), source, false, m_schema))
            got << f.found + u'>' + f.expected;
        QCOMPARE(got, found);
    }

    void sqlFile()
    {
        const QString demo = QStringLiteral("INSERT INTO B_JAKUPJISI_MASTER (seq, Prod_no) VALUES ('a', 'b');\n"
                                            "-- Prod_No in a comment\n");
        const auto got = check(QStringLiteral("demo.sql"), demo, true, m_schema);
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].found, QStringLiteral("Prod_no"));
        QCOMPARE(got[0].expected, QStringLiteral("prod_no"));
        QCOMPARE(got[0].line, 1);
    }

    // The project's own texts.
    void tree()
    {
        const QDir root(QStringLiteral(TERMINAL_SOURCE_DIR));
        QStringList lines;
        for (const char *folder :
             {"foundation", "production", "inspection", "reports", "ui", "app", "bench", "preview", "tests", "db"}) {
            QDirIterator it(root.filePath(folder), {"*.cpp", "*.h", "*.sql"}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                // The checker and the run check hold misspellings on purpose, as cases.
                if (path.endsWith(QStringLiteral("/tst_spelling.cpp"))
                    || path.endsWith(QStringLiteral("/spelling_check.h"))
                    || path.endsWith(QStringLiteral("/tst_sqlrun.cpp")))
                    continue;
                QFile f(path);
                QVERIFY(f.open(QIODevice::ReadOnly));
                // Reporting paths relative to the root keeps the messages the same wherever the
                // tree lies.
                const QString rel = root.relativeFilePath(path);
                for (const Finding &x : check(rel, QString::fromUtf8(f.readAll()), path.endsWith(".sql"), m_schema))
                    lines << QStringLiteral("%1:%2: %3 should be %4")
                                 .arg(x.file)
                                 .arg(x.line)
                                 .arg(x.qualifier.isEmpty() ? x.found : x.qualifier + u'.' + x.found, x.expected);
            }
        }
        // Sorting gives a fixed order to the messages, whatever order the directory walk took.
        lines.sort();
        for (const QString &l : lines) qWarning("%s", qPrintable(l));
        // Each finding was already printed above; the failure message only gives their count.
        QVERIFY2(lines.isEmpty(), qPrintable(QStringLiteral("%1 names spelt unlike db/schema.sql").arg(lines.size())));
    }
};

QTEST_GUILESS_MAIN(tst_spelling)
#include "tst_spelling.moc"
