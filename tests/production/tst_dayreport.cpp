// Running-job screen: loading from the board's hand-over, the labels, the component grid with its
// stock, the clock, and figure entry through the numeric keypad.
#include "tests/support/FixedClock.h"
#include "tests/support/Tap.h"
#include "tests/support/TestDb.h"

#include "foundation/Clock.h"
#include "foundation/ModDB.h"
#include "foundation/MsgBox.h"
#include "production/frm_S_dayReport.h"
#include "production/frm_S_jakupjisi_list_Total.h"
#include "production/frm_S_Product.h"
#include "ui/clsSpread.h"
#include "ui/fpSpread.h"
#include "ui/frmKey2.h"
#include "ui/Modal.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Jobs of a fixed work-order date; the clock stands at 2024-05-12 10:30:45 unless a test moves it.
const char *kFixture = R"SQL(
INSERT INTO B_PRODUCT_MASTER (product_code, type, pumbun, product_name, standard, unit_code) VALUES
 ('TP01', '완제품', 'TP-01', '시험 완제품', '100x50', 'EA'),
 ('TS01', '반제품', 'TS-01', '시험 반제품', '50x50', 'EA'),
 ('TC01', '반제품', 'TC-01', '부품 1', '10x10', 'EA'),
 ('TC02', '자재', 'TC-02', '부품 2', 'D5', 'KG'),
 ('TC03', '자재', 'TC-03', '손자 부품', 'D3', 'EA'),
 ('TM01', '자재', 'TM-01', '시험 자재', '25kg', 'KG');
INSERT INTO B_BOM (bom_code, high_bom_code, product_code, usage) VALUES
 ('TB01', NULL, 'TP01', 1),
 ('TB02', 'TB01', 'TC01', 0.5),
 ('TB03', 'TB01', 'TC02', 2),
 ('TB04', 'TB01', 'TC02', 2),
 ('TB05', 'TB02', 'TC03', 3),
 ('TB10', NULL, 'TS01', 1),
 ('TB11', 'TB10', 'TC02', 1.5);
INSERT INTO S_PRODUCT_STORE (PRODUCT_CODE, process_code, ipgo_su, culgo_su, lot_no, REG_DATE) VALUES
 ('TC01', NULL, 100, NULL, '0', '2024-05-01'),
 ('TC01', '002', 40, NULL, 'L-1', '2024-05-12'),
 ('TC01', NULL, NULL, 30, '0', '2024-05-11'),
 ('TC01', NULL, 50, NULL, '0', '2024-05-13'),
 ('TC03', NULL, 999, NULL, '0', '2024-05-01');
INSERT INTO B_JAKUPJISI_MASTER (seq, prod_no, jisi_date, process_code, equipment_code, product_code,
                                color, order_qty, employee_Su, employee_No, end_yn) VALUES
 ('20240510901001', '20240510901', '2024-05-10', '002', 'E02', 'TP01', '흑색', 200, 2, '0101', '2'),
 ('20240510902001', '20240510902', '2024-05-10', '002', 'E03', 'TS01', '회색', 0, 1, '0102', '2'),
 ('20240510903001', '20240510903', '2024-05-10', '001', 'E01', 'TM01', '', 100, 1, '0102', '2'),
 ('20240510904001', '20240510904', '2024-05-10', '003', 'E04', 'TS01', '흑색', 50, 1, '0105', '2'),
 ('20240510905001', '20240510905', '2024-05-10', '002', 'E02', 'TP01', '흑색', 10, 1, '0101', '3'),
 ('20240510906001', '20240510906', '2024-05-10', '002', 'E02', 'TP01', '청색', 300, 2, '0101', '2');
INSERT INTO P_SANGSAN_MASTER (op_seq_sub, Seq, Process_Code, Equipment_Code, Product_Code, Color, JisiQty,
                              Qty, Bad_Qty, Sdate, Stime, Edate, Etime, Min, employee_Su, employee_no) VALUES
 ('20240510901', '20240510901001', '002', 'E02', 'TP01', '흑색', 200, 5, 2, '2024-05-10', '08:00', '', '', '0', NULL, '0101'),
 ('20240510902', '20240510902001', '002', 'E03', 'TS01', '회색', 0, 0, 0, '2024-05-10', '09:15', '', '', '0', 1, '9999'),
 ('20240510903', '20240510903001', '001', 'E01', 'TM01', '', 100, NULL, NULL, '2024-05-10', '07:00', '', '', '0', 1, '0102'),
 ('20240510904', '20240510904001', '003', 'E04', 'TS01', '흑색', 50, 0, 0, '2024-05-10', '10:00', '', '', '0', 1, '0105'),
 ('20240510905', '20240510905001', '002', 'E02', 'TP01', '흑색', 10, 10, 0, '2024-05-10', '06:00', '2024-05-10', '07:00', '60', 1, '0101'),
 ('20240510906', '20240510906001', '002', 'E02', 'TP01', '청색', 300, 0, 0, '2024-05-10', '10:20', '', '', '0', 2, '0101');
)SQL";

// The job's `seq` is this `op_seq_sub` plus "001", the form `openJob` is called with. Its order is
// 200.
const QString kRunning = QStringLiteral("20240510901");  // TP01, good 5, defects 2, head count null
// Order 0 checks that progress shows "0%" instead of dividing by zero.
const QString kSemi = QStringLiteral("20240510902");     // TS01, order 0, worker without employee row
// TM01 has no `B_BOM` row, so this job loads an empty component grid.
const QString kMaterial = QStringLiteral("20240510903"); // TM01, null quantities
// This is the only job on process 003, the one process where rows can be added and cancelled.
const QString kStep003 = QStringLiteral("20240510904");  // TS01 on process 003
// `lsQuery` finds no row for this `end_yn`, so loading it blanks the labels.
const QString kFinished = QStringLiteral("20240510905"); // order already "3"
// Started at 10:20 with a head count of 2, which `loadsStartedJobAsTheBoardHandsItOver` reads
// back.
const QString kStarted = QStringLiteral("20240510906");  // TP01, just started (0, 0)

// For the running job's start, 2024-05-10 08:00, this gives 2 × 1440 + 150 = 3030 minutes; the 45
// seconds are dropped.
const QDateTime kNow(QDate(2024, 5, 12), QTime(10, 30, 45));

// Presses the digits on the numeric keypad, then confirm (or close).
Modal::Script keypad(const QString &digits, bool confirm = true)
{
    // Digits and confirm are captured by value, because the script runs later, once the keypad is
    // shown.
    return [digits, confirm](QWidget *w) {
        auto *k = qobject_cast<frmKey2 *>(w);
        QVERIFY(k);
        // Each character's `digitValue()` indexes this array, so `digits` may hold only 0 to 9.
        fpBtn *keys[10] = {k->cmd0, k->cmd1, k->cmd2, k->cmd3, k->cmd4, k->cmd5, k->cmd6, k->cmd7, k->cmd8, k->cmd9};
        for (QChar c : digits) Tap::tap(keys[c.digitValue()]);
        // `Command13` is the confirm key and `Command14` the close key.
        Tap::tap(confirm ? k->Command13 : k->Command14);
    };
}

QString gridText(const QString &id, int row) { return frm_S_dayReport::instance()->CS1->TextWithColID(id, row); }
double gridValue(const QString &id, int row)
{
    return frm_S_dayReport::instance()->CS1->ValueWithColID(id, row).toDouble();
}
// Rows are counted from 1; `maxRows` is the number of data rows.
int gridRows() { return frm_S_dayReport::instance()->ss->maxRows(); }
// Returns 0 when the code is not listed; no data row has index 0.
int rowOf(const QString &code)
{
    for (int r = 1; r <= gridRows(); ++r)
        if (gridText(QStringLiteral("제품코드"), r) == code) return r;
    return 0;
}

} // namespace

class tst_dayreport : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Path of the plant database from `TestDb::openPlant`. Empty means the setup failed.
    QString m_db;

    frm_S_dayReport *screen() { return frm_S_dayReport::instance(); }

    // As the board's "생산작업현황" hands a running job over.
    void openJob(const QString &kind, const QString &seq, const QString &op, const QString &process)
    {
        // `lsQuery` reads what the labels and `lvSerchSQL` hold, so it must come after every
        // setting.
        frm_S_dayReport *f = screen();
        f->lblProduct_Gubun->setText(kind);
        f->show();
        // The process is bound as a parameter of the filter, not spliced into the SQL.
        f->lvSerchSQL = SqlStatement(QStringLiteral("B_PR.process_code = ?"), {process});
        f->lblProcess_code->setText(process);
        f->lvEquipment_code = QStringLiteral("E02");
        f->lblseq->setText(seq);
        f->lblOp_seq_sub->setText(op);
        f->lsQuery();
    }
    void openRunning() { openJob(QStringLiteral("완제품"), kRunning + "001", kRunning, QStringLiteral("002")); }

    // Reads one column of the record straight from the table, apart from the screen. It tells what
    // was saved from what is only shown. `column` is spliced into the SQL text and must be a
    // column name or expression.
    QVariant stored(const QString &column, const QString &op)
    {
        return gfGET_VALUE(SqlStatement(QStringLiteral("SELECT ") + column
                                            + QStringLiteral(" FROM P_SANGSAN_MASTER WHERE op_seq_sub = ?"),
                                        {op}),
                           gAdoCn, QString());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Builds the database in the temporary directory and runs `kFixture` on it.
        m_db = TestDb::openPlant(m_dir.path(), QString::fromUtf8(kFixture));
        QVERIFY(!m_db.isEmpty());
        // Message boxes are answered, and modals without a script close by themselves, so a tap
        // that opens a dialog never blocks a case.
        MsgBox::setAutoAnswer(true);
        Modal::setAutoClose(true);
        FixedClock::hold(kNow);
    }

    void init()
    {
        // Each case starts on a freshly loaded screen.
        frm_S_dayReport::unload();
        // The screen dropped by `unload` is actually deleted here, so the case's first
        // `instance()` builds a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Scripts and histories are emptied so that each case counts only its own dialogs and
        // notices.
        Modal::clearScripts();
        Modal::clearHistory();
        MsgBox::clearHistory();
        // The clock is set again because the `clock` cases move it.
        FixedClock::hold(kNow);
    }

    void cleanupTestCase()
    {
        frm_S_dayReport::unload();
        FixedClock::release();
    }

    // ---- loading

    void firstLoadHasEmptyLayout()
    {
        // Not loaded at all: 10 columns, no rows, and column 5 headed as for a semi-finished job.
        frm_S_dayReport *f = screen();
        QCOMPARE(f->ss->maxCols(), 10);
        QCOMPARE(f->ss->maxRows(), 0);
        // Row -1000 addresses the column header; `fifthColumnByKind` compares it against
        // `colFromId`.
        QCOMPARE(f->ss->text(5, -1000), QStringLiteral("등급"));
        QCOMPARE(f->windowTitle(), QStringLiteral("작업지시목록"));
    }

    void loadsRunningJob()
    {
        openRunning();
        frm_S_dayReport *f = screen();
        QCOMPARE(f->lblseq->text(), kRunning + "001");
        QCOMPARE(f->lbl_jakupjisi_num->text(), kRunning + "001");
        QCOMPARE(f->lblJakupdate->text(), QStringLiteral("2024-05-10"));
        QCOMPARE(f->lblOp_seq_sub->text(), kRunning);
        QCOMPARE(f->lblWC_code->text(), QStringLiteral("002"));
        QCOMPARE(f->lblWC_name->text(), QStringLiteral("공정명 : 사출"));
        QCOMPARE(f->lblEquipment_code->text(), QStringLiteral("E02"));
        QCOMPARE(f->lblProduct_code->text(), QStringLiteral("TP01"));
        QCOMPARE(f->lblProduct_Gubun->text(), QStringLiteral("완제품"));
        QCOMPARE(f->lblPumbun->text(), QStringLiteral("TP-01"));
        QCOMPARE(f->lblStandard->text(), QStringLiteral("100x50"));
        QCOMPARE(f->lblUnit_Code->text(), QStringLiteral("EA"));
        QCOMPARE(f->lblColor->text(), QStringLiteral("흑색"));
        QCOMPARE(f->lblJisi_Cnt->text(), QStringLiteral("200"));
        QCOMPARE(f->lblOk_Cnt->text(), QStringLiteral("5"));
        QCOMPARE(f->lblBad_Cnt->text(), QStringLiteral("2"));
        // The production quantity is good plus defects: 5 + 2 = 7.
        QCOMPARE(f->lblJakup_Cnt->text(), QStringLiteral("7"));
        QCOMPARE(f->lblJakupsu->text(), QStringLiteral("0")); // null head count
        QCOMPARE(f->lblemployee_no->text(), QStringLiteral("0101"));
        QCOMPARE(f->lblEmployee_name->text(), QStringLiteral("김민수"));
        QCOMPARE(f->lblStDate->text(), QStringLiteral("2024-05-10"));
        QCOMPARE(f->lblStTime->text(), QStringLiteral("08:00"));
        // 5 × 100 / 200 = 2.5, and the fraction is cut off.
        QCOMPARE(f->lblProgress->text(), QStringLiteral("2%")); // 5 of 200
        QCOMPARE(f->lblMin->text(), QStringLiteral("3030분"));  // from the load on, before any tick
    }

    void loadsStartedJobAsTheBoardHandsItOver()
    {
        // Same order of steps as `openJob`, but with the good and defect labels zeroed as the
        // board leaves them.
        frm_S_dayReport *f = screen();
        f->lblProduct_Gubun->setText(QStringLiteral("완제품"));
        f->show();
        f->lvSerchSQL = SqlStatement(QStringLiteral("B_PR.process_code = ?"), {QStringLiteral("002")});
        f->lblseq->setText(kStarted + "001");
        f->lblOp_seq_sub->setText(kStarted);
        f->lblProcess_code->setText(QStringLiteral("002"));
        f->lblOk_Cnt->setText(QStringLiteral("0"));
        f->lblBad_Cnt->setText(QStringLiteral("0"));
        f->lsQuery();
        QCOMPARE(f->lblColor->text(), QStringLiteral("청색"));
        QCOMPARE(f->lblOk_Cnt->text(), QStringLiteral("0"));
        QCOMPARE(f->lblBad_Cnt->text(), QStringLiteral("0"));
        QCOMPARE(f->lblJakup_Cnt->text(), QStringLiteral("0"));
        QCOMPARE(f->lblJakupsu->text(), QStringLiteral("2"));
        QCOMPARE(f->lblProgress->text(), QStringLiteral("0%"));
        QCOMPARE(f->lblProcess_code->text(), QStringLiteral("002")); // the opener's, kept
        // TP01's direct components, TC01 and TC02.
        QCOMPARE(gridRows(), 2);
    }

    void workerWithoutEmployeeRowAndZeroOrder()
    {
        openJob(QStringLiteral("반제품"), kSemi + "001", kSemi, QStringLiteral("002"));
        frm_S_dayReport *f = screen();
        // With no employee row the name stays empty, while the number comes from the record.
        QCOMPARE(f->lblEmployee_name->text(), QString());
        QCOMPARE(f->lblemployee_no->text(), QStringLiteral("9999"));
        QCOMPARE(f->lblJisi_Cnt->text(), QStringLiteral("0"));
        QCOMPARE(f->lblProgress->text(), QStringLiteral("0%"));
    }

    void finishedOrderLoadsAsNoRow()
    {
        openRunning();
        frm_S_dayReport *f = screen();
        // A marker value: the load below must leave it as it is.
        f->lblMin->setText(QStringLiteral("17분"));
        openJob(QStringLiteral("완제품"), kFinished + "001", kFinished, QStringLiteral("002"));
        for (auto *l :
             {f->lblseq, f->lblJakupdate, f->lblOp_seq_sub, f->lblWC_code, f->lblWC_name, f->lblEquipment_code,
              f->lblProduct_code, f->lblProduct_Gubun, f->lblPumbun, f->lblStandard, f->lblUnit_Code, f->lblJisi_Cnt,
              f->lblJakupsu, f->lblemployee_no, f->lblEmployee_name, f->lblStDate, f->lblStTime})
            QVERIFY2(l->text().isEmpty(), qPrintable(l->objectName()));
        // Unlike the other labels, the three counts show "0", not empty.
        QCOMPARE(f->lblOk_Cnt->text(), QStringLiteral("0"));
        QCOMPARE(f->lblBad_Cnt->text(), QStringLiteral("0"));
        QCOMPARE(f->lblJakup_Cnt->text(), QStringLiteral("0"));
        // untouched by a load that finds nothing
        QCOMPARE(f->lbl_jakupjisi_num->text(), kRunning + "001");
        QCOMPARE(f->lblColor->text(), QStringLiteral("흑색"));
        QCOMPARE(f->lblMin->text(), QStringLiteral("17분"));
    }

    void nullQuantitiesShowZero()
    {
        // Null `Qty` and `Bad_Qty` in the record show as 0, and the empty colour stays empty.
        openJob(QStringLiteral("자재"), kMaterial + "001", kMaterial, QStringLiteral("001"));
        frm_S_dayReport *f = screen();
        QCOMPARE(f->lblOk_Cnt->text(), QStringLiteral("0"));
        QCOMPARE(f->lblBad_Cnt->text(), QStringLiteral("0"));
        QCOMPARE(f->lblJakup_Cnt->text(), QStringLiteral("0"));
        QCOMPARE(f->lblColor->text(), QString());
    }

    // ---- component grid

    void componentsWithStock()
    {
        openRunning();
        QCOMPARE(gridRows(), 2);                    // TC02 listed twice with one usage shows once
        // TC03 hangs under TB02, one level below the job's product.
        QCOMPARE(rowOf(QStringLiteral("TC03")), 0); // only direct components
        const int c1 = rowOf(QStringLiteral("TC01")), c2 = rowOf(QStringLiteral("TC02"));
        QVERIFY(c1 > 0 && c2 > 0);
        QCOMPARE(gridText(QStringLiteral("구분"), c1), QStringLiteral("반제품"));
        QCOMPARE(gridText(QStringLiteral("품번"), c1), QStringLiteral("TC-01"));
        QCOMPARE(gridText(QStringLiteral("규격"), c1), QStringLiteral("10x10"));
        // The colour comes from the job record, not from the component.
        QCOMPARE(gridText(QStringLiteral("색상"), c1), QStringLiteral("흑색"));
        QCOMPARE(gridValue(QStringLiteral("usage"), c1), 0.5);
        QCOMPARE(gridText(QStringLiteral("LOT NO"), c1), QStringLiteral("0"));
        // 100 + 40 (today, another stage and lot) - 30; the row dated after today is not counted
        QCOMPARE(gridValue(QStringLiteral("LOT재고"), c1), 110.0);
        // TC02 has no `S_PRODUCT_STORE` row.
        QCOMPARE(gridValue(QStringLiteral("LOT재고"), c2), 0.0); // no ledger row
        QCOMPARE(gridValue(QStringLiteral("투입수량"), c1), 0.0);
        QCOMPARE(gridText(QStringLiteral("단위"), c2), QStringLiteral("KG"));
        // The global row count follows the grid after the load.
        QCOMPARE(glRowCnt, 2);
    }

    void fifthColumnByKind()
    {
        openRunning();
        frm_S_dayReport *f = screen();
        // For a finished product, column 5 is the colour column and is locked. For a semi-finished
        // one it is the grade column, which is editable and filled from the job's colour.
        QCOMPARE(f->ss->text(5, -1000), QStringLiteral("색상"));
        QCOMPARE(f->ss->colFromId(QStringLiteral("색상")), 5);
        QVERIFY(f->ss->sheet()->style(5, 1).lock);
        // Column 8 is shown for this job; `materialJobHasNoComponents` finds it hidden for a
        // material job.
        QVERIFY(!f->ss->colHidden(8));

        openJob(QStringLiteral("반제품"), kSemi + "001", kSemi, QStringLiteral("002"));
        QCOMPARE(f->ss->text(5, -1000), QStringLiteral("등급"));
        QCOMPARE(f->ss->colFromId(QStringLiteral("등급")), 5);
        // TS01's one direct component is TB11 (TC02).
        QCOMPARE(gridRows(), 1);
        QCOMPARE(gridText(QStringLiteral("등급"), 1), QStringLiteral("회색"));
        QVERIFY(!f->ss->sheet()->style(5, 1).lock);
    }

    void materialJobHasNoComponents()
    {
        openRunning();
        QCOMPARE(gridRows(), 2);
        openJob(QStringLiteral("자재"), kMaterial + "001", kMaterial, QStringLiteral("001"));
        QCOMPARE(gridRows(), 0);
        // Column 8 is hidden once the material job is loaded.
        QVERIFY(screen()->ss->colHidden(8));
    }

    // ---- clock

    void clock_data()
    {
        // clang-format off
        QTest::addColumn<QString>("stDate");
        QTest::addColumn<QString>("stTime");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("min");
        QTest::newRow("started two days ago") << "2024-05-10" << "08:00" << kNow << "3030분";
        // From 10:29 to 10:30:00 is one minute.
        QTest::newRow("seconds do not count") << "2024-05-12" << "10:29"
                                              << QDateTime(QDate(2024, 5, 12), QTime(10, 30, 0)) << "1분";
        // From 10:30 to 10:30:45 is 0 minutes, since seconds are dropped.
        QTest::newRow("same minute") << "2024-05-12" << "10:30" << kNow << "0분";
        // A start after now gives a negative count; it is not clamped.
        QTest::newRow("start in the future") << "2024-05-12" << "11:00" << kNow << "-30분";
        // When the start cannot be read, the "9분" preset in `clock` stays in place.
        QTest::newRow("empty start date keeps the label") << "" << "08:00" << kNow << "9분";
        QTest::newRow("unreadable time keeps the label") << "2024-05-12" << "xx" << kNow << "9분";
        // clang-format on
    }
    // Calls the tick handler directly, with no waiting. One tick writes the date, the time and the
    // minutes, and sums good and defects: 12 + 3 = 15.
    void clock()
    {
        QFETCH(QString, stDate);
        QFETCH(QString, stTime);
        QFETCH(QDateTime, now);
        QFETCH(QString, min);
        FixedClock::hold(now);
        frm_S_dayReport *f = screen();
        f->lblMin->setText(QStringLiteral("9분"));
        f->lblStDate->setText(stDate);
        f->lblStTime->setText(stTime);
        f->lblOk_Cnt->setText(QStringLiteral("12"));
        f->lblBad_Cnt->setText(QStringLiteral("3"));
        f->Timer1_Timer();
        QCOMPARE(f->lblMin->text(), min);
        QCOMPARE(f->lblDate->text(), now.date().toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(f->lblTime->text(), now.time().toString(QStringLiteral("HH:mm:ss")));
        QCOMPARE(f->lblJakup_Cnt->text(), QStringLiteral("15"));
    }

    void clockLeavesProductionQuantityOnUnreadableFigure()
    {
        frm_S_dayReport *f = screen();
        f->lblJakup_Cnt->setText(QStringLiteral("7"));
        // An empty good quantity leaves the production label at 7, and the timer keeps running.
        f->lblOk_Cnt->setText(QString());
        f->Timer1_Timer();
        QCOMPARE(f->lblJakup_Cnt->text(), QStringLiteral("7"));
        QVERIFY(f->Timer1->isActive());
    }

    // ---- figure entry

    void goodQuantityThroughKeypad()
    {
        openRunning();
        frm_S_dayReport *f = screen();
        // Production is 95 + 2 = 97.
        f->lblBad_Cnt->setText(QStringLiteral("2"));
        Modal::setNextScript(keypad(QStringLiteral("95")));
        Tap::tap(f->lblOk_Cnt); // the tap on the box
        QCOMPARE(f->lblOk_Cnt->text(), QStringLiteral("95"));
        // 95 × 100 / 200 = 47.5, which shows as 47%.
        QCOMPARE(f->lblProgress->text(), QStringLiteral("47%"));
        QCOMPARE(f->lblJakup_Cnt->text(), QStringLiteral("97"));
        // The input quantity is production times usage: 97 × 0.5 = 48.5 for TC01, and 97 × 2 = 194
        // for TC02.
        QCOMPARE(gridValue(QStringLiteral("투입수량"), rowOf(QStringLiteral("TC01"))), 48.5);
        QCOMPARE(gridValue(QStringLiteral("투입수량"), rowOf(QStringLiteral("TC02"))), 194.0);
        // nothing of it is stored before the job end
        QCOMPARE(stored(QStringLiteral("Qty"), kRunning).toInt(), 5);
    }

    // The record and the order hold 32 bits: a larger figure is refused by name and the label
    // keeps what it held; the largest that fits is taken.
    void goodQuantityTheRecordCannotHold_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("notice"); // empty: taken
        // One more than 2147483647, the largest 32-bit signed value.
        QTest::newRow("2^31") << "2147483648"
                              << "양품수량 2147483648은(는) 입력할 수 없는 값입니다. (0 ~ 2147483647)";
        // The notice quotes the first 20 digits and then an ellipsis.
        QTest::newRow("a thousand digits")
            << QString(1000, QLatin1Char('9'))
            << "양품수량 99999999999999999999…은(는) 입력할 수 없는 값입니다. (0 ~ 2147483647)";
        // Exactly the largest value that fits, so it is taken with no notice.
        QTest::newRow("2^31 - 1") << "2147483647" << QString();
    }
    void goodQuantityTheRecordCannotHold()
    {
        QFETCH(QString, digits);
        QFETCH(QString, notice);
        openRunning();
        frm_S_dayReport *f = screen();
        Modal::clearHistory();
        Modal::setNextScript(keypad(digits));
        Tap::tap(f->lblOk_Cnt);
        if (notice.isEmpty()) {
            QCOMPARE(f->lblOk_Cnt->text(), digits);
            // A history of one means the keypad was the only dialog, with no notice.
            QCOMPARE(Modal::history().size(), 1); // the keypad alone
            return;
        }
        // After a refusal the label still holds the record's good quantity.
        QCOMPARE(f->lblOk_Cnt->text(), QStringLiteral("5"));
        QCOMPARE(Modal::history().last(), QStringLiteral("frm_MSG_001: ") + notice);
    }

    void goodQuantityReloadResetsLotsAndInputs()
    {
        openRunning();
        const int c1 = rowOf(QStringLiteral("TC01"));
        // Marker values that the reload after the keypad must overwrite.
        screen()->CS1->TextWithColID(QStringLiteral("LOT NO"), c1, QStringLiteral("L-1"));
        screen()->CS1->ValueWithColID(QStringLiteral("투입수량"), c1, 999);
        Modal::setNextScript(keypad(QStringLiteral("10")));
        Tap::tap(screen()->lblOk_Cnt);
        // The row is looked up again, because the grid was filled anew.
        const int r = rowOf(QStringLiteral("TC01"));
        QCOMPARE(gridText(QStringLiteral("LOT NO"), r), QStringLiteral("0"));
        QCOMPARE(gridValue(QStringLiteral("투입수량"), r), 6.0); // (10 + 2) x 0.5
    }

    void keypadClosedOrNoRecordChangesNothing()
    {
        openRunning();
        frm_S_dayReport *f = screen();
        // Closing the keypad leaves the good quantity at 5 and the head count at its null-as-0.
        Modal::setNextScript(keypad(QStringLiteral("33"), false));
        Tap::tap(f->lblOk_Cnt);
        QCOMPARE(f->lblOk_Cnt->text(), QStringLiteral("5"));
        Modal::setNextScript(keypad(QStringLiteral("4"), false));
        Tap::tap(f->lblJakupsu);
        QCOMPARE(f->lblJakupsu->text(), QStringLiteral("0"));

        // With no record loaded, none of these four taps opens a dialog.
        openJob(QStringLiteral("완제품"), kFinished + "001", kFinished, QStringLiteral("002"));
        Modal::clearHistory();
        Tap::tap(f->lblOk_Cnt);
        Tap::tap(f->lblJakupsu);
        Tap::tap(f->lblBad_Cnt);
        Tap::tap(f->lblEmployee_name);
        QVERIFY(Modal::history().isEmpty());
    }

    void defectEntryThenFiguresFollow()
    {
        openRunning();
        frm_S_dayReport *f = screen();
        // the defect entry writes its total into lblBad_Cnt before it closes
        Modal::setNextScript([](QWidget *w) {
            QVERIFY(w->objectName().startsWith(QStringLiteral("frm_S_badqty")));
            // The label is set inside the defect entry's script, as the defect form does, before
            // the screen recomputes.
            frm_S_dayReport::instance()->lblBad_Cnt->setText(QStringLiteral("4"));
        });
        Tap::tap(f->lblBad_Cnt);
        // 5 + 4 = 9. That gives 9 × 0.5 = 4.5 for TC01 and 9 × 2 = 18 for TC02.
        QCOMPARE(f->lblJakup_Cnt->text(), QStringLiteral("9"));
        QCOMPARE(gridValue(QStringLiteral("투입수량"), rowOf(QStringLiteral("TC01"))), 4.5);
        QCOMPARE(gridValue(QStringLiteral("투입수량"), rowOf(QStringLiteral("TC02"))), 18.0);
    }

    void workerTapOpensThePicker()
    {
        openRunning();
        Tap::tap(screen()->lblEmployee_name);
        QCOMPARE(Modal::history().size(), 1);
        // The worker tap opens the employee picker and nothing else.
        QVERIFY(Modal::history().first().startsWith(QStringLiteral("frm_S_employee")));
    }

    void progress_data()
    {
        // clang-format off
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("good");
        QTest::addColumn<QString>("progress");
        QTest::newRow("95 of 200") << "200" << "95" << "47%";
        // 300 of 200 shows 150%; progress is not capped.
        QTest::newRow("over the order") << "200" << "300" << "150%";
        // In doubles, 0.29 × 100 is 28.999999999999996, so truncating a share computed that way
        // would show 28.
        QTest::newRow("exact share is not cut to one less") << "100" << "29" << "29%";
        QTest::newRow("exact share of 57 in 100") << "100" << "57" << "57%";
        // Order 0 gives 0% instead of a division by zero.
        QTest::newRow("order 0") << "0" << "95" << "0%";
        QTest::newRow("no order") << "" << "95" << "0%";
        QTest::newRow("no good quantity") << "200" << "" << "0%";
        // The text "0.000" is read as zero.
        QTest::newRow("order 0.000 as the server gives it") << "0.000" << "5" << "0%";
        // clang-format on
    }
    // No screen method is called: setting the two labels is enough for `lblProgress` to follow.
    void progress()
    {
        QFETCH(QString, order);
        QFETCH(QString, good);
        QFETCH(QString, progress);
        frm_S_dayReport *f = screen();
        f->lblJisi_Cnt->setText(order);
        f->lblOk_Cnt->setText(good);
        QCOMPARE(f->lblProgress->text(), progress);
    }

    // Unlike the good quantity, the head count is written to the record as soon as it is entered.
    void headCountSavedAtOnce()
    {
        openRunning();
        frm_S_dayReport *f = screen();
        Modal::setNextScript(keypad(QStringLiteral("4")));
        Tap::tap(f->lblJakupsu);
        QCOMPARE(f->lblJakupsu->text(), QStringLiteral("4"));
        QCOMPARE(stored(QStringLiteral("employee_Su"), kRunning).toInt(), 4);
        QVERIFY(!Modal::history().join(QLatin1Char('|')).contains(QStringLiteral("저장 실패")));
    }

    void headCountOnVanishedRecordReportsNothing()
    {
        openRunning();
        frm_S_dayReport *f = screen();
        // No record has this `op_seq_sub`, so the update touches no row. That is not reported as a
        // failure.
        f->lblOp_seq_sub->setText(QStringLiteral("20240510999"));
        Modal::setNextScript(keypad(QStringLiteral("3")));
        Tap::tap(f->lblJakupsu);
        QCOMPARE(f->lblJakupsu->text(), QStringLiteral("3"));
        QVERIFY(!Modal::history().join(QLatin1Char('|')).contains(QStringLiteral("저장 실패")));
    }

    void headCountFailureKeepsTheLabel()
    {
        openRunning();
        const QVariant before = stored(QStringLiteral("employee_Su"), kRunning);
        // The trigger makes every update of the record fail.
        QVERIFY(gfEXEC_SQL(SqlStatement(QStringLiteral("CREATE TRIGGER t_refuse BEFORE UPDATE ON P_SANGSAN_MASTER "
                                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")),
                           gAdoCn, QString()));
        Modal::setNextScript(keypad(QStringLiteral("6")));
        Tap::tap(screen()->lblJakupsu);
        // The trigger is dropped before the comparisons, so a failed comparison cannot leave it in
        // place for later cases.
        QVERIFY(gfEXEC_SQL(SqlStatement(QStringLiteral("DROP TRIGGER t_refuse")), gAdoCn, QString()));
        // The label takes the figure even though it could not be stored.
        QCOMPARE(screen()->lblJakupsu->text(), QStringLiteral("6"));
        QVERIFY(Modal::history().contains(QStringLiteral("frm_MSG_001: 저장 실패")));
        QCOMPARE(stored(QStringLiteral("employee_Su"), kRunning), before);
    }

    void inputQuantities_data()
    {
        // clang-format off
        QTest::addColumn<QString>("good");
        QTest::addColumn<QString>("bad");
        QTest::addColumn<double>("tc01");
        QTest::addColumn<double>("tc02");
        // (10 + 2) × 0.5 = 6 for TC01, and (10 + 2) × 2 = 24 for TC02.
        QTest::newRow("10 and 2") << "10" << "2" << 6.0 << 24.0;
        // An empty defect figure is taken as 0: 7 × 0.5 = 3.5 and 7 × 2 = 14.
        QTest::newRow("no defects yet") << "7" << "" << 3.5 << 14.0;
        QTest::newRow("nothing") << "0" << "0" << 0.0 << 0.0;
        // clang-format on
    }
    void inputQuantities()
    {
        QFETCH(QString, good);
        QFETCH(QString, bad);
        QFETCH(double, tc01);
        QFETCH(double, tc02);
        openRunning();
        frm_S_dayReport *f = screen();
        f->lblOk_Cnt->setText(good);
        f->lblBad_Cnt->setText(bad);
        f->lblJakup_Cnt->setText(QStringLiteral("x"));
        f->lsTuip_Sum();
        if (bad.isEmpty()) QCOMPARE(f->lblBad_Cnt->text(), QStringLiteral("0"));
        QCOMPARE(gridValue(QStringLiteral("투입수량"), rowOf(QStringLiteral("TC01"))), tc01);
        QCOMPARE(gridValue(QStringLiteral("투입수량"), rowOf(QStringLiteral("TC02"))), tc02);
    }

    // The consistency check reads the cells' values: "2,400" is 2400 and 4.5 shown as "5" is 4.5.
    void inputConsistency_data()
    {
        QTest::addColumn<QStringList>("rows"); // product code, usage, input quantity, unit
        QTest::addColumn<QString>("production");
        QTest::addColumn<bool>("differs");
        // 2400 / 0.5 = 4800, which matches the production figure.
        QTest::newRow("thousands separator") << QStringList{"TC01|0.5|2400|ea"} << "4800" << false;
        // 4.5 / 0.5 = 9.
        QTest::newRow("fraction shown rounded") << QStringList{"TC01|0.5|4.5|KG"} << "9" << false;
        QTest::newRow("fraction, ea compared as text") << QStringList{"TC01|0.5|2.25|ea"} << "4.5" << false;
        // Consecutive rows of one product are summed first: (10 + 8) / 2 = 9.
        QTest::newRow("run of two rows agrees") << QStringList{"TC02|2|10|KG", "TC02|2|8|KG"} << "9" << false;
        // (10 + 6) / 2 = 8, which differs from 9.
        QTest::newRow("run of two rows disagrees") << QStringList{"TC02|2|10|KG", "TC02|2|6|KG"} << "9" << true;
        // TC02's 9000 / 2 = 4500, which differs from 4800.
        QTest::newRow("second product disagrees")
            << QStringList{"TC01|0.5|2400|ea", "TC02|2|9000|KG"} << "4800" << true;
    }
    void inputConsistency()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, production);
        QFETCH(bool, differs);
        openRunning();
        frm_S_dayReport *f = screen();
        // Dropping the loaded rows first leaves only the case's own rows.
        f->ss->setMaxRows(0);
        f->ss->setMaxRows(int(rows.size()));
        for (int r = 1; r <= rows.size(); ++r) {
            const QStringList v = rows.at(r - 1).split(QLatin1Char('|'));
            f->CS1->TextWithColID(QStringLiteral("제품코드"), r, v.at(0));
            f->CS1->ValueWithColID(QStringLiteral("usage"), r, v.at(1).toDouble());
            f->CS1->ValueWithColID(QStringLiteral("투입수량"), r, v.at(2).toDouble());
            f->CS1->TextWithColID(QStringLiteral("단위"), r, v.at(3));
        }
        QCOMPARE(gridText(QStringLiteral("투입수량"), 1).contains(QLatin1Char('.')), false); // shown whole
        f->lblJakup_Cnt->setText(production);
        // `lsTuip_Check` returns true when any product's input disagrees with the production
        // figure.
        QCOMPARE(f->lsTuip_Check(), differs);
    }

    void inputQuantitiesWithoutProductionQuantity()
    {
        openRunning();
        screen()->lblJakup_Cnt->setText(QString());
        screen()->lsTuip_Sum();
        QCOMPARE(Modal::history().count(QStringLiteral("frm_MSG_001: 작업수량이 없습니다.")), 2);
        QCOMPARE(gridValue(QStringLiteral("투입수량"), 1), 0.0);
    }

    void inputQuantityCell()
    {
        openRunning();
        frm_S_dayReport *f = screen();
        const int col = f->ss->colFromId(QStringLiteral("투입수량"));
        f->lblOk_Cnt->setText(QStringLiteral("0"));
        f->lblBad_Cnt->setText(QStringLiteral("0"));
        // With good and defects both 0, the tap brings a critical message box and no keypad.
        Tap::tapCell(f->ss, col, 1);
        QCOMPARE(MsgBox::history().size(), 1);
        QCOMPARE(MsgBox::history().first().text, QStringLiteral("양품수량이나 불량수량을 먼저 입력 하십시오."));
        QCOMPARE(MsgBox::history().first().title, QStringLiteral("입력순서 오류"));
        QCOMPARE(MsgBox::history().first().icon, MsgBox::Critical);
        QVERIFY(Modal::history().isEmpty()); // no keypad

        // One defect is enough for the next tap to open the keypad.
        f->lblBad_Cnt->setText(QStringLiteral("1"));
        Modal::setNextScript(keypad(QStringLiteral("12")));
        Tap::tapCell(f->ss, col, 2);
        QCOMPARE(gridValue(QStringLiteral("투입수량"), 2), 12.0);

        // header, row-header column and other columns do nothing
        Modal::clearHistory();
        QSignalSpy taps(f->ss, &fpSpread::Click);
        Tap::tapCell(f->ss, col, 0);
        Tap::tapCell(f->ss, 0, 1);
        Tap::tapCell(f->ss, f->ss->colFromId(QStringLiteral("품번")), 1);
        // The spy shows that the taps did reach the grid, so the empty history is the grid's own
        // choice.
        QCOMPARE(taps.size(), 3); // every tap reached the grid
        QVERIFY(Modal::history().isEmpty());
    }

    // Input quantities are posted to the ledgers' DECIMAL(18,3) at the job end: a keypad figure
    // beyond its 15 whole digits is refused by name and the cell keeps its value.
    void inputQuantityTheLedgerCannotHold_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("notice"); // empty: taken
        // Fifteen nines: `DECIMAL(18,3)` keeps 18 − 3 = 15 whole digits.
        const QString range = QStringLiteral("은(는) 입력할 수 없는 값입니다. (0 ~ 999999999999999)");
        QTest::newRow("sixteen nines") << QString(16, QLatin1Char('9')) << "투입수량 9999999999999999" + range;
        QTest::newRow("twenty nines") << QString(20, QLatin1Char('9')) << "투입수량 99999999999999999999" + range;
        QTest::newRow("a thousand digits")
            << QString(1000, QLatin1Char('9')) << "투입수량 99999999999999999999…" + range;
        QTest::newRow("fifteen nines") << QString(15, QLatin1Char('9')) << QString();
    }
    void inputQuantityTheLedgerCannotHold()
    {
        QFETCH(QString, digits);
        QFETCH(QString, notice);
        openRunning();
        frm_S_dayReport *f = screen();
        const int col = f->ss->colFromId(QStringLiteral("투입수량"));
        // A marker value: after a refusal the cell must still hold 12.
        f->CS1->ValueWithColID(QStringLiteral("투입수량"), 1, 12);
        Modal::clearHistory();
        Modal::setNextScript(keypad(digits));
        Tap::tapCell(f->ss, col, 1);
        if (notice.isEmpty()) {
            // Fifteen nines are below 2^53, so a double holds them exactly and the text
            // round-trips.
            QCOMPARE(f->CS1->ValueWithColID(QStringLiteral("투입수량"), 1).toString(), digits);
            QCOMPARE(Modal::history().size(), 1);
            return;
        }
        QCOMPARE(Modal::history().last(), QStringLiteral("frm_MSG_001: ") + notice);
        QCOMPARE(gridValue(QStringLiteral("투입수량"), 1), 12.0);
        QCOMPARE(f->CS1->TextWithColID(QStringLiteral("투입수량"), 1), QStringLiteral("12"));
    }

    // The cell typed on a keyboard is held to the ledgers' column as the keypad's figure is: what
    // it cannot hold is named as typed and the cell keeps its value; never a number made of the
    // keys let through.
    void inputQuantityTypedOnAKeyboard_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("refused");
        // The last three rows are taken: "４２" becomes 42, and "=6*7" evaluates to 42.
        QTest::newRow("a sign") << "-5" << 12.0 << true;
        QTest::newRow("decimals") << "3.7" << 12.0 << true;
        QTest::newRow("an exponent") << "1e20" << 12.0 << true;
        QTest::newRow("sixteen digits") << QString(16, QLatin1Char('9')) << 12.0 << true;
        // The formula evaluates to −3, which is below zero.
        QTest::newRow("a formula below zero") << "=2-5" << 12.0 << true;
        QTest::newRow("plain") << "42" << 42.0 << false;
        QTest::newRow("full-width digits") << "４２" << 42.0 << false;
        QTest::newRow("a formula") << "=6*7" << 42.0 << false;
    }
    void inputQuantityTypedOnAKeyboard()
    {
        QFETCH(QString, keys);
        QFETCH(double, value);
        QFETCH(bool, refused);
        openRunning();
        frm_S_dayReport *f = screen();
        const int col = f->ss->colFromId(QStringLiteral("투입수량"));
        f->CS1->ValueWithColID(QStringLiteral("투입수량"), 1, 12);
        f->ss->setActiveCell(col, 1);
        f->ss->setFocus();
        Modal::clearHistory();
        // Space starts the edit on the active cell.
        QTest::keyClick(f->ss, Qt::Key_Space);
        QLineEdit *ed = nullptr;
        // The last visible line edit in the viewport is taken as the cell's editor.
        for (QLineEdit *e : f->ss->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible()) ed = e;
        QVERIFY(ed);
        ed->clear();
        // Text that survives a Latin-1 round trip is typed key by key; the full-width digits are
        // inserted in one piece.
        if (keys == QString::fromLatin1(keys.toLatin1()))
            QTest::keyClicks(ed, keys);
        else
            ed->insert(keys); // an input method hands its text over whole
        QTest::keyClick(ed, Qt::Key_Return);
        // Lets the grid finish committing the edit before the value is read.
        QCoreApplication::processEvents();
        QCOMPARE(gridValue(QStringLiteral("투입수량"), 1), value);
        // and what the job end reads is what the cell shows
        QCOMPARE(f->CS1->ValueWithColID(QStringLiteral("투입수량"), 1).toDouble(), value);
        // The notice quotes the text as it was typed.
        QCOMPARE(Modal::history(), refused ? QStringList{"frm_MSG_001: 투입수량 " + keys
                                                         + "은(는) 입력할 수 없는 값입니다. (0 ~ 999999999999999)"}
                                           : QStringList());
    }

    void lotCellRefusals()
    {
        openRunning();
        frm_S_dayReport *f = screen();
        const int col = f->ss->colFromId(QStringLiteral("LOT NO"));
        f->ss->setColHidden(col, false); // laid out hidden; shown so a finger can reach it
        f->lblOk_Cnt->setText(QStringLiteral("0"));
        f->lblBad_Cnt->setText(QStringLiteral("0"));
        // The first tap is refused for the order of entry. The second is refused because a lot
        // number is already set.
        Tap::tapCell(f->ss, col, 1);
        f->lblOk_Cnt->setText(QStringLiteral("3"));
        f->CS1->TextWithColID(QStringLiteral("LOT NO"), 1, QStringLiteral("L-1"));
        Tap::tapCell(f->ss, col, 1);
        QCOMPARE(Modal::history(),
                 QStringList({QStringLiteral("frm_MSG_001: 양품수량이나 불량수량을 먼저 입력 하십시오."),
                              QStringLiteral("frm_MSG_001: 등록한 LOT NO는 변경할 수 없습니다.")}));
    }

    void inProcessRowsOnlyOnStep003()
    {
        openRunning();
        frm_S_dayReport *f = screen();
        // The running job is on process 002, so both buttons only give the notice.
        Tap::tap(f->btnRowadd);
        Tap::tap(f->btnCancel);
        QCOMPARE(Modal::history(), QStringList({QStringLiteral("frm_MSG_001: 세빙공정이 아닙니다."),
                                                QStringLiteral("frm_MSG_001: 세빙공정이 아닙니다.")}));
        QCOMPARE(gridRows(), 2);
    }

    void inProcessRowsAddAndCancel()
    {
        openJob(QStringLiteral("반제품"), kStep003 + "001", kStep003, QStringLiteral("003"));
        frm_S_dayReport *f = screen();
        // TS01 on process 003 loads its one component, TC02.
        QCOMPARE(gridRows(), 1);
        Tap::tap(f->btnRowadd);
        // No script is set, so the auto-closed picker leaves each added row empty.
        Tap::tap(f->btnRowadd);
        QCOMPARE(gridRows(), 3);
        // each press shows the semi-finished product picker; closed without a choice the row stays
        QCOMPARE(Modal::history().size(), 2);
        QVERIFY(Modal::history().at(0).startsWith(QStringLiteral("frm_S_Product")));
        // Column 0 carries the row mark.
        QCOMPARE(f->ss->text(0, 3), RowMark::New);
        QCOMPARE(gridText(QStringLiteral("제품코드"), 3), QString());

        // cancelling a loaded row only clears its mark; a new row goes away
        f->ss->setActiveCell(2, 3);
        // Row 3 is a new row, so the cancel removes it. Row 1 was loaded, so it stays.
        Tap::tap(f->btnCancel);
        QCOMPARE(gridRows(), 2);
        f->ss->setActiveCell(2, 1);
        Tap::tap(f->btnCancel);
        QCOMPARE(gridRows(), 2);
        QCOMPARE(gridText(QStringLiteral("제품코드"), 1), QStringLiteral("TC02"));
    }

    void addedRowFilledByThePicker()
    {
        openJob(QStringLiteral("반제품"), kStep003 + "001", kStep003, QStringLiteral("003"));
        Modal::setNextScript([](QWidget *w) {
            auto *picker = qobject_cast<frm_S_Product *>(w);
            QVERIFY(picker);
            QVERIFY(picker->ss->maxRows() > 0);
            // Chooses column 3 of row 1 in the picker before saving.
            picker->ss->setActiveCell(3, 1);
            Tap::tap(picker->cmdSave);
        });
        Tap::tap(screen()->btnRowadd);
        QCOMPARE(gridRows(), 2);
        QCOMPARE(gridText(QStringLiteral("제품코드"), 2), QStringLiteral("S0001")); // first by part number
        QCOMPARE(gridText(QStringLiteral("구분"), 2), QStringLiteral("반제품"));
        QCOMPARE(gridText(QStringLiteral("단위"), 2), QStringLiteral("EA"));
    }

    void boardButtonKeepsTheScreen()
    {
        openRunning();
        frm_S_dayReport *f = screen();
        // The board is shown, while the same screen instance keeps the loaded job.
        Tap::tap(f->btnJakupJisi);
        QVERIFY(frm_S_jakupjisi_list_Total::instance()->isVisible());
        QVERIFY(frm_S_dayReport::exists());
        QCOMPARE(frm_S_dayReport::instance(), f);
        QCOMPARE(f->lblOp_seq_sub->text(), kRunning);
    }

    void exitCancelledKeepsGoing()
    {
        openRunning();
        // Tapping `Command1` in the one dialog the exit shows leaves the screen in place.
        Modal::setNextScript([](QWidget *w) { Tap::tap(w->findChild<fpBtn *>(QStringLiteral("Command1"))); });
        Tap::tap(screen()->btnExit);
        QCOMPARE(Modal::history().size(), 1);
        QVERIFY(frm_S_dayReport::exists());
    }

    void reopeningRefillsTheSameScreen()
    {
        openRunning();
        frm_S_dayReport *f = screen();
        // A second `openJob` refills the same instance with the semi-finished job.
        openJob(QStringLiteral("반제품"), kSemi + "001", kSemi, QStringLiteral("002"));
        QCOMPARE(screen(), f);
        QCOMPARE(f->lblProduct_code->text(), QStringLiteral("TS01"));
        QCOMPARE(f->lblJakup_Cnt->text(), QStringLiteral("0"));
        QCOMPARE(gridRows(), 1);
    }

    // A job on an order three days old, started today a minute ago: it ran one minute, not three
    // days and one. The record's dates stay the order's. Runs last: it ends an order.
    void minutesFromTheRealStart()
    {
        QVERIFY(gfEXEC_SQL(SqlStatement(QStringLiteral(
                               "INSERT INTO B_JAKUPJISI_MASTER (seq, prod_no, jisi_date, process_code, equipment_code,"
                               " product_code, color, order_qty, employee_Su, employee_No, end_yn) VALUES"
                               " ('20240509907001', '20240509907', '2024-05-09', '002', 'E02', 'TM01', '', 10, 1,"
                               " '0101', '2')")),
                           gAdoCn, QString()));
        // `Sdate` is the order's date, while `Last_date`/`Last_time` hold 2024-05-12 10:29:00.
        QVERIFY(
            gfEXEC_SQL(SqlStatement(QStringLiteral(
                           "INSERT INTO P_SANGSAN_MASTER (op_seq_sub, Seq, Process_Code, Equipment_Code, Product_Code,"
                           " JisiQty, Qty, Bad_Qty, Sdate, Stime, Edate, Etime, Min, employee_Su, employee_no,"
                           " Last_date, Last_time) VALUES ('20240509907', '20240509907001', '002', 'E02', 'TM01', 10,"
                           " 0, 0, '2024-05-09', '10:29', '', '', '0', 1, '0101', '2024-05-12', '102900')")),
                       gAdoCn, QString()));
        openJob(QStringLiteral("자재"), QStringLiteral("20240509907001"), QStringLiteral("20240509907"),
                QStringLiteral("002"));
        frm_S_dayReport *f = screen();
        QCOMPARE(f->lblStDate->text(), QStringLiteral("2024-05-09"));
        // No tick of the timer yet: the end in the screen's first second still writes the minutes.
        QCOMPARE(f->lblMin->text(), QStringLiteral("1분"));
        f->lblOk_Cnt->setText(QStringLiteral("3"));
        // Calls the end handler directly, with a good quantity of 3.
        f->btnEnd_Click();
        QCOMPARE(stored(QStringLiteral("Min"), QStringLiteral("20240509907")).toString(), QStringLiteral("1"));
        // Both dates are stored as the order's date, not as the clock's.
        QCOMPARE(stored(QStringLiteral("Sdate || Edate"), QStringLiteral("20240509907")).toString(),
                 QStringLiteral("2024-05-092024-05-09"));
    }
};

QTEST_MAIN(tst_dayreport)
#include "tst_dayreport.moc"
