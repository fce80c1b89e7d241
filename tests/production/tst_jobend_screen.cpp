// "작업종료" on the running-job screen: the checks' notices, the end in one batch, then the board
// in front and the screen gone; after a failure the screen keeps the job as it was.
#include "jobend_fixture.h"
#include "support/FixedClock.h"
#include "tests/support/Tap.h"

#include "foundation/Clock.h"
#include "foundation/MsgBox.h"
#include "production/frm_S_dayReport.h"
#include "production/frm_S_jakupjisi_list_Total.h"
#include "ui/clsSpread.h"
#include "ui/fpSpread.h"
#include "ui/Modal.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Two running orders, each with an open production record (empty Edate and Etime). The
// finished-goods order on process 002 has a BOM of C1 at usage 0.5 and C2 at usage 2, with stock
// of 100 and 300. The in-process order on 003 has no BOM rows at all.
const char *kFixture = R"SQL(
INSERT INTO B_PROCESS (process_code, process_name) VALUES ('002', '조립'), ('003', '재공');
INSERT INTO B_PRODUCT_MASTER (product_code, type, pumbun, product_name, standard, unit_code) VALUES
 ('FG', '완제품', 'FG-1', '완제품', 'S', 'EA'),
 ('C1', '자재', 'C-1', '부품 1', 'S', 'EA'),
 ('C2', '반제품', 'C-2', '부품 2', 'S', 'EA'),
 ('IP', '사출품', 'IP-1', '재공품', 'S', 'EA');
INSERT INTO B_BOM (bom_code, high_bom_code, product_code, usage) VALUES
 ('B0', NULL, 'FG', 1), ('B1', 'B0', 'C1', 0.5), ('B2', 'B0', 'C2', 2);
INSERT INTO S_PRODUCT_STORE (PRODUCT_CODE, ipgo_su, culgo_su, lot_no, JEGO_SU, REG_DATE) VALUES
 ('C1', 100, NULL, '0', 100, '2024-03-01'), ('C2', 300, NULL, '0', 300, '2024-03-01');
INSERT INTO B_JAKUPJISI_MASTER (seq, prod_no, jisi_date, process_code, equipment_code, product_code,
                                color, order_qty, employee_Su, employee_No, end_yn) VALUES
 ('20240304001001', '20240304001', '2024-03-04', '002', 'E01', 'FG', '흑색', 200, 2, 'E01', '2'),
 ('20240304002001', '20240304002', '2024-03-04', '003', 'E01', 'IP', '', 50, 1, 'E01', '2');
INSERT INTO P_SANGSAN_MASTER (op_seq_sub, Seq, Process_Code, Equipment_Code, Product_Code, JisiQty,
                              Qty, Bad_Qty, Sdate, Stime, Edate, Etime, Min, employee_Su, employee_no, lot_no) VALUES
 ('20240304001', '20240304001001', '002', 'E01', 'FG', 200, 0, 0, '2024-03-04', '08:00', '', '', '0', 2, 'E01', 'L1'),
 ('20240304002', '20240304002001', '003', 'E01', 'IP', 50, 0, 0, '2024-03-04', '09:00', '', '', '0', 1, 'E01', NULL);
)SQL";

// This is the op_seq_sub key of the finished-goods record. open() appends "001" to it to get the
// order's seq.
const QString kFg = QStringLiteral("20240304001");
const QString kIp = QStringLiteral("20240304002");
// The job is ended two days after its order date.
const QDateTime kNow(QDate(2024, 3, 6), QTime(10, 5, 30));

// Joins the text of every frm_MSG_001 notice in the Modal history with '|', keeping what follows
// ": ". For example, "frm_MSG_001: 저장이 완료되었습니다." gives "저장이 완료되었습니다.", and no notices give an
// empty string.
QString messages()
{
    QStringList m;
    for (const QString &h : Modal::history())
        if (h.startsWith(QLatin1String("frm_MSG_001"))) m << h.mid(h.indexOf(QLatin1Char(':')) + 2);
    return m.join(QLatin1Char('|'));
}

} // namespace

// Drives the running-job screen's end button against a database seeded fresh for each test, then
// checks both the notices and the tables.
class tst_jobend_screen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void endsAndReturnsToTheBoard();
    void refused_data();
    void refused();
    void errorMarkStopsTheEnd_data();
    void errorMarkStopsTheEnd();
    void failedEndKeepsTheScreen_data();
    void failedEndKeepsTheScreen();
    void screenAndEndRoundAlike_data();
    void screenAndEndRoundAlike();

private:
    // As the board hands a running job over, then the figures as the operator entered them.
    frm_S_dayReport *open(const QString &op, const QString &kind, const QString &process, const QString &ok,
                          const QString &bad);
    // Holds the database file and any *.err logs. It is created in init() and deleted in
    // cleanup().
    QTemporaryDir *m_dir = nullptr;
};

// Each test starts from a new folder and fixture, with the clock held at kNow. Message boxes
// answer yes on their own, modals close on their own, and Modal scripts and history start empty.
void tst_jobend_screen::init()
{
    m_dir = new QTemporaryDir();
    QVERIFY(Fx::open(*m_dir));
    QVERIFY(
        TestDb::runSql(QDir(m_dir->path()).filePath(QStringLiteral("MES_Korvan.sqlite")), QString::fromUtf8(kFixture)));
    FixedClock::hold(kNow);
    MsgBox::setAutoAnswer(true);
    Modal::setAutoClose(true);
    Modal::clearScripts();
    Modal::clearHistory();
    gsMemberCode.clear();
}

void tst_jobend_screen::cleanup()
{
    // The form is unloaded and pending deferred deletions are run, so objects queued with
    // deleteLater are gone before the connection closes. The connection is closed before the
    // folder holding its file is deleted.
    frm_S_dayReport::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FixedClock::release();
    if (gAdoCn) gAdoCn->db().close();
    delete m_dir;
    m_dir = nullptr;
}

// The steps follow the board's hand-over: the kind is set before show, then the process, seq and
// key, then lsQuery loads the record. Only after that are the operator's figures set, followed by
// the bottom grid, the input sum and one timer tick.
frm_S_dayReport *tst_jobend_screen::open(const QString &op, const QString &kind, const QString &process,
                                         const QString &ok, const QString &bad)
{
    frm_S_dayReport *f = frm_S_dayReport::instance();
    f->lblProduct_Gubun->setText(kind);
    f->show();
    f->lblProcess_code->setText(process);
    // For example, "20240304001" becomes "20240304001001", the fixture order's seq. An empty op
    // gives only "001".
    f->lblseq->setText(op + QStringLiteral("001"));
    f->lblOp_seq_sub->setText(op);
    f->lsQuery();
    f->lblOk_Cnt->setText(ok);
    f->lblBad_Cnt->setText(bad);
    // As the defect entry leaves it: the record holds the total the screen shows.
    Fx::exec(QStringLiteral("UPDATE P_SANGSAN_MASTER SET Bad_Qty = ? WHERE op_seq_sub = ?"), {bad, op});
    f->lsBottomQuery();
    f->lsTuip_Sum();
    f->Timer1_Timer();
    return f;
}

void tst_jobend_screen::endsAndReturnsToTheBoard()
{
    frm_S_dayReport *f = open(kFg, QStringLiteral("완제품"), QStringLiteral("002"), QStringLiteral("95"),
                              QStringLiteral("5"));
    // There is one grid row for each of the two BOM components.
    QCOMPARE(f->ss->maxRows(), 2);
    Tap::tap(f->btnEnd);

    QCOMPARE(messages(), QStringLiteral("저장이 완료되었습니다."));
    QVERIFY(!frm_S_dayReport::exists());
    QVERIFY(frm_S_jakupjisi_list_Total::instance()->isVisible());

    // Status "3" is what the end leaves on the order; the fixture starts it at "2".
    QCOMPARE(Fx::value(QStringLiteral("SELECT end_yn FROM B_JAKUPJISI_MASTER WHERE seq = ?"), {kFg + "001"}).toString(),
             QStringLiteral("3"));
    const auto rec = Fx::rows(QStringLiteral("SELECT Qty, Bad_Qty, Edate, Etime, Sdate, [Min], employee_Su, lot_no"
                                             " FROM P_SANGSAN_MASTER WHERE op_seq_sub = ?"),
                              {kFg});
    // Min is 3005 because from 2024-03-04 08:00 to the clock's 2024-03-06 10:05 is 2×1440 + 125
    // minutes. employee_Su stays at the fixture's 2.
    QCOMPARE(QStringList({Fx::num(rec[0][0]), Fx::num(rec[0][1]), rec[0][2].toString(), rec[0][3].toString(),
                          rec[0][4].toString(), rec[0][5].toString(), rec[0][6].toString(), rec[0][7].toString()}),
             (QStringList{"95", "5", "2024-03-04", "10:05", "2024-03-04", "3005", "2", "0"}));
    // (95 + 5) × usage taken from the grid: C1 50, C2 200.
    QStringList moves;
    for (const auto &r : Fx::rows(QStringLiteral("SELECT PRODUCT_CODE, culgo_su, JEGO_SU FROM S_PRODUCT_STORE"
                                                 " WHERE CULGO_NO_SUB = ? ORDER BY idx"),
                                  {kFg}))
        moves << r[0].toString() + QLatin1Char(' ') + Fx::num(r[1]) + QLatin1Char(' ') + Fx::num(r[2]);
    // Sorting compares the moves without depending on the order of their idx values.
    moves.sort();
    // C1 draws 100 × 0.5 = 50, taking its stock from 100 to 50. C2 draws 100 × 2 = 200, taking its
    // stock from 300 to 100.
    QCOMPARE(moves, (QStringList{"C1 50 50", "C2 200 100"}));
    // The product store receives only the good quantity, not the 5 bad.
    QCOMPARE(Fx::num(Fx::value(QStringLiteral("SELECT JEGO_SU FROM P_PRODUCT_STORE WHERE IPGO_NO_SUB = ?"), {kFg})),
             QStringLiteral("95"));
}

void tst_jobend_screen::refused_data()
{
    // clang-format off
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("process");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("message");
    // An empty op means no job is on the screen; the expected message "" means no notice is shown
    // at all.
    QTest::newRow("no job loaded") << "" << "완제품" << "002" << "5" << "";
    QTest::newRow("good quantity 0") << kFg << "완제품" << "002" << "0" << "양품수량이 0입니다.";
    // The in-process order has no BOM rows, so its grid comes up empty.
    QTest::newRow("003 without in-process rows") << kIp << "사출품" << "003" << "8" << "공정품을 추가하세요.";
    // clang-format on
}

void tst_jobend_screen::refused()
{
    QFETCH(QString, op);
    QFETCH(QString, kind);
    QFETCH(QString, process);
    QFETCH(QString, ok);
    QFETCH(QString, message);
    // With a bad count of "0", the Bad_Qty update inside open() matches the fixture's 0, so a
    // snapshot taken before open stays comparable.
    const QStringList before = Fx::dumpAll();
    frm_S_dayReport *f = open(op, kind, process, ok, QStringLiteral("0"));
    // Clearing here means only notices raised by the end button are compared.
    Modal::clearHistory();
    Tap::tap(f->btnEnd);
    QCOMPARE(messages(), message);
    QVERIFY(frm_S_dayReport::exists());
    QCOMPARE(f->lblOk_Cnt->text(), ok);
    QCOMPARE(Fx::dumpAll(), before);
}

// An input quantity that shows an error mark when the end reads it (row 1's formula over row 2,
// row 2 changed afterwards) is named by row; nothing is posted, nothing is written.
void tst_jobend_screen::errorMarkStopsTheEnd_data()
{
    // The column letter is built from the 1-based grid column. For example, column 3 gives 'A' + 2
    // = "C", so the formula refers to "C2".
    QTest::addColumn<QString>("formula"); // row 1's, over cell %1 (row 2's input quantity)
    QTest::addColumn<double>("row2");
    QTest::addColumn<QString>("mark");
    QTest::newRow("division by zero") << "100/%1" << 0.0 << "#DIV/0!";
    // A row-2 value this large makes row 1's formula produce #NUM! instead of a number.
    QTest::newRow("past the column") << "%1*2" << 999999999999999.0 << "#NUM!";
}

void tst_jobend_screen::errorMarkStopsTheEnd()
{
    QFETCH(QString, formula);
    QFETCH(double, row2);
    QFETCH(QString, mark);
    frm_S_dayReport *f = open(kFg, QStringLiteral("완제품"), QStringLiteral("002"), QStringLiteral("95"),
                              QStringLiteral("5"));
    // The snapshot is taken after open(), so only writes made by the end can differ.
    const QStringList before = Fx::dumpAll();
    const int col = f->ss->colFromId(QStringLiteral("투입수량"));
    f->ss->sheet()->setFormula(col, 1, formula.arg(QChar(u'A' + col - 1) + QStringLiteral("2")));
    f->CS1->ValueWithColID(QStringLiteral("투입수량"), 2, row2);
    // This checks the precondition: row 1 already shows the mark before the button is tapped.
    QCOMPARE(f->CS1->TextWithColID(QStringLiteral("투입수량"), 1), mark);
    Modal::clearHistory();
    Tap::tap(f->btnEnd);
    QCOMPARE(messages(), "1행 투입수량 " + mark + "은(는) 숫자가 아닙니다.\r\n저장하지 않았습니다.");
    QVERIFY(frm_S_dayReport::exists());
    QCOMPARE(Fx::dumpAll(), before);
}

// The database refuses the end, or another terminal ended the job first: nothing is stored, the
// operator is told, and every figure stays on the screen for another try.
void tst_jobend_screen::failedEndKeepsTheScreen_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("logged"); // a database error is logged in full; a refusal is not logged
    // The trigger aborts any update of Etime on the record, so the end's write fails with the text
    // 'refused'.
    QTest::newRow("database refuses") << QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE OF Etime ON P_SANGSAN_MASTER"
        " BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                      << QStringLiteral("저장 실패") << true;
    // Another terminal has already given the record an end date and time.
    QTest::newRow("ended on another terminal") << QStringLiteral(
        "UPDATE P_SANGSAN_MASTER SET Edate = '2024-03-04', Etime = '09:00' WHERE op_seq_sub = '20240304001'")
                                               << QStringLiteral("이미 종료된 작업입니다.") << false;
    // Another terminal has already set the order to status "3".
    QTest::newRow("order closed on another terminal")
        << QStringLiteral("UPDATE B_JAKUPJISI_MASTER SET end_yn = '3' WHERE seq = '20240304001001'")
        << QStringLiteral("이미 종료된 작업입니다.") << false;
}

void tst_jobend_screen::failedEndKeepsTheScreen()
{
    QFETCH(QString, meanwhile);
    QFETCH(QString, message);
    QFETCH(bool, logged);
    frm_S_dayReport *f = open(kFg, QStringLiteral("완제품"), QStringLiteral("002"), QStringLiteral("95"),
                              QStringLiteral("5"));
    // This change lands after the screen has loaded the job, as if made while the operator was
    // working.
    QVERIFY(Fx::exec(meanwhile));
    const QStringList before = Fx::dumpAll();
    Modal::clearHistory();
    Tap::tap(f->btnEnd);
    QCOMPARE(messages(), message);
    QCOMPARE(Fx::dumpAll(), before);
    QVERIFY(frm_S_dayReport::exists());
    QCOMPARE(f->lblOp_seq_sub->text(), kFg);
    QCOMPARE(f->lblOk_Cnt->text(), QStringLiteral("95"));
    QCOMPARE(f->lblBad_Cnt->text(), QStringLiteral("5"));
    QCOMPARE(f->ss->maxRows(), 2);
    // The grid's row order is not fixed, so the row holding C2 is found first. Its input stays at
    // (95 + 5) × 2 = 200.
    const int c2 = f->CS1->TextWithColID(QStringLiteral("제품코드"), 1) == QLatin1String("C2") ? 1 : 2;
    QCOMPARE(f->CS1->ValueWithColID(QStringLiteral("투입수량"), c2).toDouble(), 200.0);

    // Refusals leave no *.err file. A database error leaves exactly one, stamped from the held
    // clock and carrying the trigger's text.
    const QStringList logs = QDir(m_dir->path()).entryList({QStringLiteral("*.err")}, QDir::Files);
    if (!logged) {
        QVERIFY2(logs.isEmpty(), qPrintable(logs.join(' ')));
        return;
    }
    QCOMPARE(logs.size(), 1);
    QFile log(QDir(m_dir->path()).filePath(logs.first()));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString entry = QString::fromUtf8(log.readAll());
    QVERIFY2(entry.contains(QStringLiteral("[2024년03월06일")) && entry.contains(QStringLiteral("ERR NO("))
                 && entry.contains(QStringLiteral("refused")),
             qPrintable(entry));
}

// A fractional figure is shown and posted as the same whole number: halves go to the even one.
void tst_jobend_screen::screenAndEndRoundAlike_data()
{
    // clang-format off
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("posted");
    // Each figure is rounded on its own. 2.5 goes to the even 2 and 0.5 to 0, so the screen shows
    // 2 rather than the rounded total of 3.
    QTest::newRow("2.5 and 0.5") << "2.5" << "0.5" << "2" << "2 0";
    // 3.5 rounds to 4 and 1.5 rounds to 2, which gives 6.
    QTest::newRow("3.5 and 1.5") << "3.5" << "1.5" << "6" << "4 2";
    // 2.6 rounds to 3 and 0.4 rounds to 0, which gives 3.
    QTest::newRow("2.6 and 0.4") << "2.6" << "0.4" << "3" << "3 0";
    // clang-format on
}

void tst_jobend_screen::screenAndEndRoundAlike()
{
    QFETCH(QString, ok);
    QFETCH(QString, bad);
    QFETCH(QString, shown);
    QFETCH(QString, posted);
    frm_S_dayReport *f = open(kFg, QStringLiteral("완제품"), QStringLiteral("002"), ok, bad);
    QCOMPARE(f->lblJakup_Cnt->text(), shown);
    Tap::tap(f->btnEnd);
    QCOMPARE(messages(), QStringLiteral("저장이 완료되었습니다."));
    const auto rec = Fx::rows(QStringLiteral("SELECT Qty, Bad_Qty FROM P_SANGSAN_MASTER WHERE op_seq_sub = ?"), {kFg});
    QCOMPARE(Fx::num(rec[0][0]) + QLatin1Char(' ') + Fx::num(rec[0][1]), posted);
    // The stored whole numbers must add up to what the screen showed.
    QCOMPARE(QString::number(rec[0][0].toInt() + rec[0][1].toInt()), shown);
}

QTEST_MAIN(tst_jobend_screen)
#include "tst_jobend_screen.moc"
