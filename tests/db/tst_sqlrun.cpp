// The statements the units hand to the database, as they run them, spell every table and column as
// db/schema.sql does. Texts put together from pieces (the moulding sheet's column lists, aliases
// handed to a join, a column chosen by the ledger) never appear whole in the source, so the check
// of the source tree cannot see them; this one reads them as the database layer receives them.
#include "spelling_check.h"

#include "tests/production/jobend_fixture.h"

#include "foundation/Dialect.h"
#include "foundation/MsgBox.h"
#include "inspection/MoldTest.h"
#include "production/Defects.h"
#include "production/Downtime.h"
#include "production/JobStart.h"
#include "production/LotSelect.h"
#include "production/RunningJob.h"
#include "reports/ReportQueries.h"

#include <QtTest>

namespace {
const QString kSeq = QStringLiteral("20240304001001");
const QString kDate = QStringLiteral("2024-03-04");
} // namespace

class tst_sqlrun : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    Spelling::Schema m_schema;
    QList<SqlStatement> m_run;

    // Every misspelling in the statements run since the last call, one line each.
    QStringList misspelt()
    {
        QStringList lines;
        for (const SqlStatement &st : std::as_const(m_run))
            for (const Spelling::Finding &f : Spelling::check(QStringLiteral("run"), st.text, true, m_schema))
                lines << QStringLiteral("%1 should be %2 in: %3")
                             .arg(f.qualifier.isEmpty() ? f.found : f.qualifier + u'.' + f.found, f.expected,
                                  st.text.simplified());
        m_run.clear();
        return lines;
    }
    bool ran(const QString &table) const
    {
        for (const SqlStatement &st : m_run)
            if (st.text.contains(table)) return true;
        return false;
    }
    void read(const SqlStatement &st)
    {
        QVERIFY2(gfOPEN_RS(st, false), qPrintable(st.text));
        gAdoRs.close();
    }

private slots:
    void initTestCase()
    {
        m_schema = Spelling::loadSchema();
        QVERIFY(m_schema.tables.size() > 20);
        QVERIFY(Fx::open(m_dir));
        MsgBox::setAutoAnswer(true);
        QVERIFY(Fx::product(QStringLiteral("FG"), QStringLiteral("완제품")));
        QVERIFY(Fx::product(QStringLiteral("A"), QStringLiteral("자재")));
        QVERIFY(Fx::exec(QStringLiteral("INSERT INTO B_JAKUPJISI_MASTER (seq, prod_no, jisi_date, process_code,"
                                        " equipment_code, product_code, order_qty, employee_Su, employee_No, end_yn)"
                                        " VALUES (?, ?, ?, '001', 'EQ1', 'FG', 100, 1, 'E01', '1')"),
                         {kSeq, kSeq.left(11), kDate}));
        QVERIFY(Fx::ledger({QStringLiteral("S|A|50|||50|2024-03-01"), QStringLiteral("P|FG|3|3|2024-03-01")}));
        Db::setStatementObserver([this](const SqlStatement &st) { m_run << st; });
    }
    void cleanupTestCase() { Db::setStatementObserver({}); }
    void init() { m_run.clear(); }
    void cleanup() { QVERIFY(MsgBox::history().isEmpty()); }

    // The check reads a run text as the database gets it: a pieced column in another letter case,
    // a qualified one through the alias the join was given, a quoted value left alone.
    void checkerOnRunTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("pieced column") << "UPDATE Q_MOLDTEST_RESULT SET CV_JU1 = ?, cylinder2 = ? WHERE op_seq_sub = ?"
                                       << QStringList{"CV_JU1>cv_ju1"};
        QTest::newRow("through an alias")
            << "SELECT ST.Color FROM B_JAKUPJISI_MASTER ST WHERE ST.seq = ?" << QStringList{"Color>color"};
        QTest::newRow("values and spelt names")
            << "SELECT seq FROM B_JAKUPJISI_MASTER WHERE end_yn = 'SEQ'" << QStringList{};
    }
    void checkerOnRunTexts()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        QStringList got;
        for (const Spelling::Finding &f : Spelling::check(QStringLiteral("run"), text, true, m_schema))
            got << f.found + u'>' + f.expected;
        QCOMPARE(got, found);
    }

    // Load, first save (a full row), later save (the values entered), load again.
    void mouldingSheet()
    {
        QString key;
        QVERIFY(MoldTest::orderKey(kSeq, QString(), &key, QStringLiteral("성형")));
        MoldTest::Values values;
        QVERIFY(MoldTest::load(kSeq, &values, QStringLiteral("성형")));
        MoldTest::SaveInput in{kSeq, QStringLiteral("FG"), kDate, {}};
        for (const QString &c : MoldTest::columns()) in.values.insert(c, QStringLiteral("1.5"));
        QCOMPARE(int(MoldTest::save(in, QStringLiteral("성형")).outcome), int(MoldTest::SaveOutcome::Inserted));
        in.values = {{QStringLiteral("cv_ju3"), QStringLiteral("2")},
                     {QStringLiteral("cylinder5"), QStringLiteral("3")}};
        QCOMPARE(int(MoldTest::save(in, QStringLiteral("성형")).outcome), int(MoldTest::SaveOutcome::Updated));
        QVERIFY(MoldTest::load(kSeq, &values, QStringLiteral("성형")));
        QVERIFY(ran(QStringLiteral("Q_MOLDTEST_RESULT")));
        const QStringList wrong = misspelt();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
        QCOMPARE(values.value(QStringLiteral("cv_ju3")), QStringLiteral("2"));
    }

    // The main road: job start, the running-job screen's reads, lots, defects and downtime, job end.
    void runningJob()
    {
        JobStart::Order o;
        o.seq = kSeq;
        o.processCode = QStringLiteral("001");
        o.equipmentCode = QStringLiteral("EQ1");
        o.productCode = QStringLiteral("FG");
        o.orderQty = 100;
        o.jisiDate = kDate;
        o.employeeSu = QStringLiteral("1");
        o.employeeNo = QStringLiteral("E01");
        const JobStart::Result started = JobStart::start(o);
        QCOMPARE(int(started.outcome), int(JobStart::Outcome::Started));
        const QString k = started.key;

        read(RunningJob::loadStatement(k));
        read(RunningJob::componentsStatement(QStringLiteral("FG"), QString(), QDate(2024, 3, 6)));
        read(RunningJob::runningKeyStatement(kSeq));
        read(LotSelect::listStatement(QStringLiteral("A"), QStringLiteral("2024-03-06")));
        for (LotSelect::Ledger l : {LotSelect::Ledger::InProcess, LotSelect::Ledger::Finished})
            read(
                LotSelect::lookupStatement(l, QStringLiteral("A"), QStringLiteral("L1"), QStringLiteral("2024-03-06")));
        read(LotSelect::fifoFirstStatement(QStringLiteral("A"), QStringLiteral("L1")));
        read(Defects::listStatement(k, QStringLiteral("001"), QStringLiteral("FG")));
        read(Downtime::listStatement(k, QStringLiteral("FG")));
        QVERIFY(gfEXEC_SQL(RunningJob::headCountSQL(k, 2), gAdoCn, QStringLiteral("frm_S_dayReport")));
        QVERIFY(gfEXEC_SQL(RunningJob::workerSQL(k, QStringLiteral("E02")), gAdoCn, QStringLiteral("frm_S_dayReport")));

        const JobEnd::ScreenValues v = Fx::screen(kSeq, k, kDate, QStringLiteral("001"), QStringLiteral("FG"),
                                                  QStringLiteral("완제품"), QStringLiteral("001"), 5,
                                                  {{QStringLiteral("A"), 2}});
        const SqlStatementArray end = Fx::batch(v);
        QVERIFY(!end.isEmpty());
        QCOMPARE(int(JobEnd::execute(end, v.seq, v.opSeqSub)), int(JobEnd::Outcome::Ended));
        QVERIFY(ran(QStringLiteral("S_PRODUCT_STORE")));
        const QStringList wrong = misspelt();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    // The report screens' reads, with and without the terminal's address.
    void reports()
    {
        const QDate day(2024, 3, 4);
        const QString ip = QStringLiteral("127.0.0.1");
        read(ReportQueries::processButtonsSQL(day, &ip));
        read(ReportQueries::processButtonsSQL(day, nullptr));
        for (const QString &process : {QString(), QStringLiteral("001")}) {
            read(ReportQueries::sangsanSQL(day, ip, process));
            read(ReportQueries::badSQL(day, process));
            read(ReportQueries::bigaSQL(day, process));
        }
        const QStringList wrong = misspelt();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(tst_sqlrun)
#include "tst_sqlrun.moc"
