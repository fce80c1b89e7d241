// The job end's checks, the result it writes into the work order and the production record, and
// that an end stores all of itself or nothing: a failing last statement and a second end of the
// same job leave every table as it was.
#include "jobend_fixture.h"

#include "foundation/MsgBox.h"

#include <QtTest>

namespace {
const QString D = QStringLiteral("2024-03-04");
const QString K = QStringLiteral("20240304001");
const QString SEQ = QStringLiteral("20240301001001");
} // namespace

class tst_jobend : public QObject {
    Q_OBJECT
private slots:
    void checks_data();
    void checks();
    void inputQuantities_data();
    void inputQuantities();

    void init();
    void cleanup();
    void resultColumns();
    void failingLastStatementStoresNothing();
    void secondEndIsRefused_data();
    void secondEndIsRefused();
    void stepRecordClosesItsStepOnce();

private:
    QTemporaryDir *m_dir = nullptr;
};

void tst_jobend::checks_data()
{
    // clang-format off
    QTest::addColumn<QString>("opSeqSub");
    QTest::addColumn<QString>("jakupDate");
    QTest::addColumn<QString>("process");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("jakupsu");
    QTest::addColumn<QString>("minText");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<int>("minutes");

    using V = JobEnd::Verdict;
    const QString none;
    QTest::newRow("no job loaded") << "" << "" << "003" << "0" << "0" << "0" << "" << 0 << int(V::NoJob) << none << 0;
    QTest::newRow("good 0, any defects") << K << D << "001" << "0" << "7" << "1" << "5분" << 1 << int(V::Refused)
                                         << "양품수량이 0입니다." << 0;
    QTest::newRow("good not a number") << K << D << "001" << "" << "0" << "1" << "5분" << 1 << int(V::Refused)
                                       << "양품수량이 0입니다." << 0;
    QTest::newRow("003 without a row") << K << D << "003" << "5" << "0" << "1" << "5분" << 0 << int(V::Refused)
                                       << "공정품을 추가하세요." << 0;
    QTest::newRow("003 with one row") << K << D << "003" << "5" << "0" << "1" << "5분" << 1 << int(V::Proceed) << none << 5;
    QTest::newRow("good 1, no rows, 001") << K << D << "001" << "1" << "0" << "1" << "125분" << 0 << int(V::Proceed)
                                          << none << 125;
    QTest::newRow("date only loaded") << "" << D << "001" << "1" << "0" << "1" << "0분" << 0 << int(V::Proceed) << none << 0;
    QTest::newRow("start in the future") << K << D << "001" << "1" << "0" << "1" << "-12분" << 0 << int(V::Proceed)
                                         << none << -12;
    QTest::newRow("minutes without digits") << K << D << "001" << "1" << "0" << "1" << "분" << 0
                                            << int(V::Unreadable) << none << 0;
    QTest::newRow("minutes never shown") << K << D << "001" << "1" << "0" << "1" << "" << 0 << int(V::Unreadable)
                                         << none << 0;
    // Figures too large for the record are refused by name, never ended silently nor wrapped.
    const QString r32 = QStringLiteral("은(는) 입력할 수 없는 값입니다. (0 ~ 2147483647)");
    const QString r16 = QStringLiteral("은(는) 입력할 수 없는 값입니다. (0 ~ 32767)");
    QTest::newRow("head count beyond 16 bits") << K << D << "001" << "1" << "0" << "40000" << "1분" << 0
                                               << int(V::Refused) << "작업인원 40000" + r16 << 0;
    // No keypad gives a sign: a negative figure would post the opposite movement.
    QTest::newRow("good negative") << K << D << "001" << "-5" << "0" << "1" << "1분" << 0 << int(V::Refused)
                                   << "양품수량 -5" + r32 << 0;
    QTest::newRow("defects negative") << K << D << "001" << "5" << "-1" << "1" << "1분" << 0 << int(V::Refused)
                                      << "불량수량 -1" + r32 << 0;
    QTest::newRow("head count negative") << K << D << "001" << "5" << "0" << "-2" << "1분" << 0 << int(V::Refused)
                                         << "작업인원 -2" + r16 << 0;
    QTest::newRow("good beyond 32 bits") << K << D << "001" << "2147483648" << "0" << "1" << "1분" << 0
                                         << int(V::Refused) << "양품수량 2147483648" + r32 << 0;
    QTest::newRow("good of a thousand digits") << K << D << "001" << QString(1000, '7') << "0" << "1" << "1분" << 0
                                               << int(V::Refused) << "양품수량 77777777777777777777…" + r32 << 0;
    QTest::newRow("defects beyond 32 bits") << K << D << "001" << "1" << "2400000000" << "1" << "1분" << 0
                                            << int(V::Refused) << "불량수량 2400000000" + r32 << 0;
    QTest::newRow("largest that fit") << K << D << "001" << "2147483647" << "2147483647" << "32767" << "1분" << 0
                                      << int(V::Proceed) << none << 1;
    QTest::newRow("defects empty") << K << D << "001" << "1" << "" << "1" << "1분" << 0 << int(V::Unreadable)
                                   << none << 0;
    // clang-format on
}

void tst_jobend::checks()
{
    QFETCH(QString, opSeqSub);
    QFETCH(QString, jakupDate);
    QFETCH(QString, process);
    QFETCH(QString, ok);
    QFETCH(QString, bad);
    QFETCH(QString, jakupsu);
    QFETCH(QString, minText);
    QFETCH(int, rows);
    QFETCH(int, verdict);
    QFETCH(QString, notice);
    QFETCH(int, minutes);

    JobEnd::ScreenValues v;
    v.opSeqSub = opSeqSub;
    v.jakupDate = jakupDate;
    v.processCode = process;
    v.okCnt = ok;
    v.badCnt = bad;
    v.jakupsu = jakupsu;
    v.minText = minText;
    for (int i = 0; i < rows; ++i) v.rows << JobEnd::GridRow{QStringLiteral("A"), 1};
    JobEnd::Figures f;
    QString said;
    QCOMPARE(int(JobEnd::check(v, &f, &said)), verdict);
    QCOMPARE(said, notice);
    if (verdict == int(JobEnd::Verdict::Proceed)) QCOMPARE(f.minutes, minutes);
}

// The grid's input quantities go to the ledgers' DECIMAL(18,3): one it cannot hold stops the end
// by name before anything is built; decimals past the third are the column's own rounding.
void tst_jobend::inputQuantities_data()
{
    QTest::addColumn<QString>("gubun");
    QTest::addColumn<double>("qty");
    QTest::addColumn<QString>("notice"); // empty: the end proceeds
    const QString range = QStringLiteral("은(는) 입력할 수 없는 값입니다. (0 ~ 999999999999999.999)");
    const QString fg = QStringLiteral("완제품");
    QTest::newRow("sixteen nines") << fg << 9999999999999999.0 << "투입수량 10000000000000000" + range;
    QTest::newRow("twenty nines") << fg << 1e20 << "투입수량 10000000000000000000…" + range;
    QTest::newRow("negative") << fg << -5.0 << "투입수량 -5" + range;
    QTest::newRow("largest whole") << fg << 999999999999999.0 << QString();
    QTest::newRow("computed decimals") << fg << 0.7000000000000001 << QString();
    QTest::newRow("usage of six places") << QStringLiteral("반제품") << 0.001001 << QString();
    // A process-001 job of another kind posts no grid row, so its cells are not its figures.
    QTest::newRow("rows not posted") << QStringLiteral("사출품") << 1e20 << QString();
}

void tst_jobend::inputQuantities()
{
    QFETCH(QString, gubun);
    QFETCH(double, qty);
    QFETCH(QString, notice);
    JobEnd::ScreenValues v = Fx::screen(SEQ, K, D, QStringLiteral("001"), QStringLiteral("FG"), gubun,
                                        QStringLiteral("001"), 5,
                                        {{QStringLiteral("A"), 1}, {QStringLiteral("A"), qty}});
    QString said;
    const auto verdict = JobEnd::check(v, nullptr, &said);
    QCOMPARE(said, notice);
    QCOMPARE(verdict, notice.isEmpty() ? JobEnd::Verdict::Proceed : JobEnd::Verdict::Refused);
}

void tst_jobend::init()
{
    m_dir = new QTemporaryDir();
    QVERIFY(Fx::open(*m_dir));
    MsgBox::setAutoAnswer(true);
    gsMemberCode.clear();
    QVERIFY(Fx::product(QStringLiteral("FG"), QStringLiteral("완제품")));
    QVERIFY(Fx::product(QStringLiteral("A"), QStringLiteral("자재")));
    QVERIFY(Fx::job(SEQ, K, D, QStringLiteral("001"), QStringLiteral("FG")));
    QVERIFY(Fx::ledger({QStringLiteral("S|A|50|||50|2024-03-01"), QStringLiteral("S|A|5|||55|2024-03-09"),
                        QStringLiteral("P|FG|3|3|2024-03-09")}));
}

void tst_jobend::cleanup()
{
    if (gAdoCn) gAdoCn->db().close();
    delete m_dir;
    m_dir = nullptr;
}

// An order dated 2024-03-04 ended on 2024-03-06: the business date goes everywhere, the clock
// only into the end time and the audit stamp.
void tst_jobend::resultColumns()
{
    auto v = Fx::screen(SEQ, K, D, QStringLiteral("001"), QStringLiteral("FG"), QStringLiteral("완제품"),
                        QStringLiteral("001"), 95, {{QStringLiteral("A"), 10}});
    v.badCnt = QStringLiteral("5");
    QVERIFY(gfEXEC_BATCH(Fx::batch(v), gAdoCn, QStringLiteral("frm_S_dayReport")));

    const auto order = Fx::rows(
        QStringLiteral("SELECT end_date, Qty, Bad_Qty, end_yn FROM B_JAKUPJISI_MASTER WHERE seq = ?"), {SEQ});
    QCOMPARE(order.size(), 1);
    QCOMPARE(order[0][0].toString(), D);
    QCOMPARE(Fx::num(order[0][1]), QStringLiteral("95"));
    QCOMPARE(Fx::num(order[0][2]), QStringLiteral("5"));
    QCOMPARE(order[0][3].toString(), QStringLiteral("3"));

    const auto rec = Fx::rows(
        QStringLiteral(
            "SELECT Qty, Bad_Qty, Edate, Etime, Sdate, Stime, [Min], employee_Su, employee_no, Last_date, Last_time,"
            " User_id, lot_no FROM P_SANGSAN_MASTER WHERE op_seq_sub = ?"),
        {K});
    QCOMPARE(rec.size(), 1);
    const QStringList got{Fx::num(rec[0][0]),    Fx::num(rec[0][1]),
                          rec[0][2].toString(),  rec[0][3].toString(),
                          rec[0][4].toString(),  rec[0][5].toString(),
                          rec[0][6].toString(),  rec[0][7].toString(),
                          rec[0][8].toString(),  rec[0][9].toString(),
                          rec[0][10].toString(), rec[0][11].isNull() ? QStringLiteral("<null>") : rec[0][11].toString(),
                          rec[0][12].toString()};
    QCOMPARE(got, (QStringList{"95", "5", D, "17:05", D, "08:00", "125", "3", "E01", "2024-03-06", "170509", "", "0"}));

    // The postings went with it: the component and the finished goods, later rows shifted.
    QCOMPARE(Fx::num(Fx::value(QStringLiteral("SELECT JEGO_SU FROM S_PRODUCT_STORE WHERE idx = 2"))),
             QStringLiteral("45"));
    QCOMPARE(Fx::num(Fx::value(QStringLiteral("SELECT JEGO_SU FROM S_PRODUCT_STORE WHERE idx = 3"))),
             QStringLiteral("40"));
    QCOMPARE(Fx::num(Fx::value(QStringLiteral("SELECT JEGO_SU FROM P_PRODUCT_STORE WHERE idx = 1"))),
             QStringLiteral("98"));
    QCOMPARE(Fx::num(Fx::value(QStringLiteral("SELECT JEGO_SU FROM P_PRODUCT_STORE WHERE idx = 2"))),
             QStringLiteral("95"));
}

// The production record's result is the last statement; when the database refuses it, the lot
// reset, every posting and the order's closing before it are gone too.
void tst_jobend::failingLastStatementStoresNothing()
{
    QVERIFY(Fx::exec(QStringLiteral("CREATE TRIGGER refuse_result BEFORE UPDATE OF Etime ON P_SANGSAN_MASTER"
                                    " BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    const QStringList before = Fx::dumpAll();
    const auto v = Fx::screen(SEQ, K, D, QStringLiteral("001"), QStringLiteral("FG"), QStringLiteral("완제품"),
                              QStringLiteral("001"), 95, {{QStringLiteral("A"), 10}});
    const SqlStatementArray arr = Fx::batch(v);
    QVERIFY(arr.size() > 5);
    QVERIFY(!gfEXEC_BATCH(arr, gAdoCn, QStringLiteral("frm_S_dayReport")));
    QCOMPARE(Db::lastOutcome.failedIndex, int(arr.size()) - 1);
    QVERIFY(!Db::lastOutcome.countMismatch);
    QCOMPARE(Fx::dumpAll(), before);

    // Once the cause is gone the same end goes through.
    QVERIFY(Fx::exec(QStringLiteral("DROP TRIGGER refuse_result")));
    QVERIFY(gfEXEC_BATCH(Fx::batch(v), gAdoCn, QStringLiteral("frm_S_dayReport")));
    QCOMPARE(Fx::value(QStringLiteral("SELECT end_yn FROM B_JAKUPJISI_MASTER")).toString(), QStringLiteral("3"));
}

// A job is ended once: after it ended (here or on another terminal), or when its order was
// closed elsewhere, or its record was, the end touches no running row and stores nothing.
void tst_jobend::secondEndIsRefused_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("ended already") << QString();
    QTest::newRow("order closed elsewhere") << QStringLiteral("UPDATE B_JAKUPJISI_MASTER SET end_yn = '3'");
    QTest::newRow("record ended elsewhere") << QStringLiteral("UPDATE P_SANGSAN_MASTER SET Edate = '2024-03-04'");
}

void tst_jobend::secondEndIsRefused()
{
    QFETCH(QString, meanwhile);
    const auto v = Fx::screen(SEQ, K, D, QStringLiteral("001"), QStringLiteral("FG"), QStringLiteral("완제품"),
                              QStringLiteral("001"), 95, {{QStringLiteral("A"), 10}});
    if (meanwhile.isEmpty())
        QVERIFY(gfEXEC_BATCH(Fx::batch(v), gAdoCn, QStringLiteral("frm_S_dayReport")));
    else
        QVERIFY(Fx::exec(meanwhile));
    const QStringList before = Fx::dumpAll();

    QVERIFY(!gfEXEC_BATCH(Fx::batch(v), gAdoCn, QStringLiteral("frm_S_dayReport")));
    QVERIFY(Db::lastOutcome.countMismatch);
    QCOMPARE(Fx::dumpAll(), before);
}

// A record started on the older list names its step: the end closes that step (today as its end
// date) in place of the order, which stays as the list left it; a second end stores nothing.
void tst_jobend::stepRecordClosesItsStepOnce()
{
    const QString order = QStringLiteral("20240304009001"), step = QStringLiteral("2024030400900102");
    const QString key = QStringLiteral("20240304002001");
    QVERIFY(Fx::exec(QStringLiteral("INSERT INTO B_JAKUPJISI_MASTER (seq, prod_no, jisi_date, process_code,"
                                    " product_code, order_qty, end_yn) VALUES (?, ?, ?, '002', 'FG', 100, '1')"),
                     {order, order.left(11), D}));
    QVERIFY(Fx::exec(QStringLiteral("INSERT INTO B_JAKUPJISI_MASTER_SUB (Seq_Sub, Seq, Jakup_Sun, process_code,"
                                    " PRODUCT_CODE, END_YN) VALUES (?, ?, 2, '001', 'FG', '2')"),
                     {step, order}));
    QVERIFY(Fx::exec(QStringLiteral("INSERT INTO P_SANGSAN_MASTER (op_seq_sub, Seq, Prod_no, Process_Code,"
                                    " Product_Code, Qty, Bad_Qty, Sdate, Stime, Edate, Etime, [Min]) VALUES"
                                    " (?, ?, ?, '001', 'FG', 0, 0, '2024-03-06', '08:00', '', '', '0')"),
                     {key, step, order}));
    auto v = Fx::screen(step, key, D, QStringLiteral("001"), QStringLiteral("FG"), QStringLiteral("완제품"),
                        QStringLiteral("001"), 30, {{QStringLiteral("A"), 10}});
    v.stepRecord = true;
    const SqlStatementArray arr = Fx::batch(v);
    const auto orderRow = [&] {
        QStringList cells;
        for (const QVariant &c :
             Fx::rows(QStringLiteral("SELECT * FROM B_JAKUPJISI_MASTER WHERE seq = ?"), {order}).value(0))
            cells << (c.isNull() ? QStringLiteral("<null>") : c.toString());
        return cells.join(QLatin1Char('|'));
    };
    const QString before = orderRow();

    QCOMPARE(int(JobEnd::execute(arr, v.seq, v.opSeqSub, true)), int(JobEnd::Outcome::Ended));
    const auto st = Fx::rows(QStringLiteral("SELECT END_YN, end_date FROM B_JAKUPJISI_MASTER_SUB WHERE Seq_Sub = ?"),
                             {step});
    QCOMPARE(st.value(0).value(0).toString(), QStringLiteral("3"));
    QCOMPARE(st.value(0).value(1).toString(), QStringLiteral("2024-03-06")); // the day of the end
    QCOMPARE(orderRow(), before);
    QCOMPARE(Fx::num(Fx::value(QStringLiteral("SELECT Qty FROM P_SANGSAN_MASTER WHERE op_seq_sub = ?"), {key})),
             QStringLiteral("30"));
    QCOMPARE(Fx::value(QStringLiteral("SELECT Edate FROM P_SANGSAN_MASTER WHERE op_seq_sub = ?"), {key}).toString(), D);
    QCOMPARE(Fx::value(QStringLiteral("SELECT COUNT(*) FROM P_PRODUCT_STORE WHERE IPGO_NO_SUB = ?"), {key}).toInt(), 1);
    // The board's job on the same product is untouched.
    QCOMPARE(Fx::value(QStringLiteral("SELECT end_yn FROM B_JAKUPJISI_MASTER WHERE seq = ?"), {SEQ}).toString(),
             QStringLiteral("2"));

    const QStringList after = Fx::dumpAll();
    QCOMPARE(int(JobEnd::execute(arr, v.seq, v.opSeqSub, true)), int(JobEnd::Outcome::AlreadyEnded));
    QCOMPARE(Fx::dumpAll(), after);
    // The step closing must touch exactly its step: a step no longer running rolls the end back.
    QVERIFY(Fx::exec(QStringLiteral("UPDATE P_SANGSAN_MASTER SET Edate = '' WHERE op_seq_sub = ?"), {key}));
    const QStringList reopened = Fx::dumpAll();
    QVERIFY(!gfEXEC_BATCH(arr, gAdoCn, QStringLiteral("frm_S_dayReport")));
    QCOMPARE(Fx::dumpAll(), reopened);
}

QTEST_MAIN(tst_jobend)
#include "tst_jobend.moc"
