// The older list by process step: the list, the start under the previous-step rule with its
// 14-character keys, a stale second press, failures that leave every table as before, opening the
// running job, the delete of a step and the hand-overs, through the screen's own buttons.
#include "olderlist_fixture.h"
#include "support/FixedClock.h"
#include "tests/support/Tap.h"

#include "production/frm_S_bigadong2.h"
#include "production/frm_S_dayReport.h"
#include "production/frm_S_Jakup.h"
#include "production/frm_S_jakupjisi_list.h"
#include "production/frm_S_jakupjisi_list_Total.h"
#include "production/LongKeyRecord.h"
#include "production/ReportOpener.h"
#include "production/StepList.h"
#include "ui/clsSpread.h"
#include "ui/fpSpread.h"
#include "ui/SpreadModel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

using namespace OlderFx;
using PickerFixture::tap;
using PickerFixture::tapCell;

namespace {

// Three step keys of one order that differ only in their last two characters. Rows are found by
// these keys through rowOf, and records are matched by them.
const QString kS1 = QStringLiteral("2026030800100101");
const QString kS2 = QStringLiteral("2026030800100102");
const QString kS3 = QStringLiteral("2026030800100103");

// The sheet is addressed by column id rather than position, so a column moved in the layout does
// not break the checks. Rows start at 1.
QString cell(frm_S_jakupjisi_list *f, const QString &id, int row) { return f->ss->text(f->ss->colFromId(id), row); }

// Scans every row from 1 to maxRows in the 작업지시번호 column and returns the first row whose text
// equals the key. It returns 0 when no row matches, which callers test with row > 0 because no row
// is numbered 0.
int rowOf(frm_S_jakupjisi_list *f, const QString &seqSub)
{
    const int c = f->ss->colFromId(QStringLiteral("작업지시번호"));
    for (int r = 1; r <= f->ss->maxRows(); ++r)
        if (f->ss->text(c, r) == seqSub) return r;
    return 0;
}

// Forms closed with deleteLater are only destroyed when their DeferredDelete events are delivered.
// Without this call, exists() checks on a closed screen would still see it.
void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The error log of the program folder, every month's file.
QString errLog(const QString &dir)
{
    // Returns an empty string when the folder holds no .err file, so a contains check then fails
    // rather than passing by accident.
    QString out;
    // Every monthly file is read in the order entryList gives and joined into one text. Files that
    // cannot be opened are skipped silently.
    for (const QString &name : QDir(dir).entryList({QStringLiteral("*.err")}, QDir::Files)) {
        QFile f(QDir(dir).filePath(name));
        if (f.open(QIODevice::ReadOnly)) out += QString::fromUtf8(f.readAll());
    }
    return out;
}

} // namespace

// Qt Test runs init before and cleanup after each slot. Each test therefore starts with a fresh
// temporary folder, empty dialog histories and no forms left from the one before.
class tst_steplist : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void listsOpenStepsOfTheOrderAndTodaysFinished();
    void previousStepRule_data();
    void previousStepRule();
    void failedPreviousStepReadIsLoggedUnderCaption();
    void recordKeys_data();
    void recordKeys();
    void startWritesRecordAndHandsOver();
    void secondPressOnStaleListMakesNoSecondRecord();
    void failedLastStatementLeavesTablesAsBefore();
    void failedKeyReadWritesNothing();
    void refusalsByShownStatus_data();
    void refusalsByShownStatus();
    void openRunningJob();
    void deleteOnlyNotStarted();
    void emptyListDoesNothing();
    void handOversToOtherScreens();
    void wholePathOfAStep();
    void stepsInOrderOfTheirNumbers();
    void demoRunningStepShowsItsJob();

private:
    // Opens the fixture database with the given SQL and shows the list for the order seq, which
    // defaults to kOrder. It returns nullptr when the fixture cannot open, so every caller guards
    // the result with QVERIFY.
    frm_S_jakupjisi_list *openList(const QString &sql, const QString &seq = kOrder);
    // Created in init and deleted in cleanup. It holds the database file and the .err logs that
    // errLog reads.
    QTemporaryDir *m_dir = nullptr;
};

void tst_steplist::init()
{
    m_dir = new QTemporaryDir();
    // The histories are cleared so that notices() and the Modal and MsgBox checks see only what
    // the current test caused.
    Modal::clearScripts();
    Modal::clearHistory();
    MsgBox::clearHistory();
}

void tst_steplist::cleanup()
{
    // The forms are unloaded before flush so that their pending deletes actually run within this
    // cleanup.
    frm_S_jakupjisi_list::unload();
    frm_S_Jakup::unload();
    frm_S_dayReport::unload();
    frm_S_jakupjisi_list_Total::unload();
    flush();
    // Resets each opener to an empty function. In handOversToOtherScreens the installed lambdas
    // capture a local list by reference, and they must not outlive that test.
    ReportOpener::setOpener(ReportOpener::Report::Badqty, {});
    ReportOpener::setOpener(ReportOpener::Report::Bigadong, {});
    ReportOpener::setOpener(ReportOpener::Report::Sangsan, {});
    // The connection is deleted before the temporary folder, so the database file is closed when
    // the folder is removed.
    delete gAdoCn;
    gAdoCn = nullptr;
    delete m_dir;
}

frm_S_jakupjisi_list *tst_steplist::openList(const QString &sql, const QString &seq)
{
    // The list's own find reads the database the fixture has just built. Opening must succeed
    // before instance() creates the form.
    if (!OlderFx::open(*m_dir, sql)) return nullptr;
    frm_S_jakupjisi_list *f = frm_S_jakupjisi_list::instance();
    // lvSeq must be set before btnFind_Click, because the find lists the steps of this order.
    f->lvSeq = seq;
    f->show();
    f->btnFind_Click();
    return f;
}

void tst_steplist::listsOpenStepsOfTheOrderAndTodaysFinished()
{
    // Seven steps are seeded. Only kS1 to kS3 of the order and B1, which another order finished
    // today, are expected on the list. B2 finished on another day, B3 is open in another order,
    // and X1 names a product missing from the master.
    const QString sql = stepSql(kS1, kOrder, QStringLiteral("1"), QStringLiteral("3"), kToday)
                        + stepSql(kS2, kOrder, QStringLiteral("2"), QStringLiteral("2"))
                        + stepSql(kS3, kOrder, QStringLiteral("3"), QStringLiteral("1"), QString())
                        // another order: one step finished today, one finished earlier, one open
                        + stepSql(QStringLiteral("B1"), QStringLiteral("20260308002001"), QStringLiteral("1"),
                                  QStringLiteral("3"), kToday, QStringLiteral("P2"))
                        + stepSql(QStringLiteral("B2"), QStringLiteral("20260308002001"), QStringLiteral("2"),
                                  QStringLiteral("3"), QStringLiteral("2026-03-09"), QStringLiteral("P2"))
                        + stepSql(QStringLiteral("B3"), QStringLiteral("20260308002001"), QStringLiteral("3"),
                                  QStringLiteral("1"), QStringLiteral("NULL"), QStringLiteral("P2"))
                        // a step whose product is not in the master is not listed
                        + stepSql(QStringLiteral("X1"), kOrder, QStringLiteral("4"), QStringLiteral("1"),
                                  QStringLiteral("NULL"), QStringLiteral("NOPE"));
    frm_S_jakupjisi_list *f = openList(sql);
    QVERIFY(f);
    QStringList keys;
    for (int r = 1; r <= f->ss->maxRows(); ++r) keys << cell(f, QStringLiteral("작업지시번호"), r);
    // The sheet order kS1, kS2, kS3, B1 also shows that this order's open steps come before the
    // other order's finished one.
    QCOMPARE(keys, QStringList({kS1, kS2, kS3, QStringLiteral("B1")}));
    QCOMPARE(f->lblWC_name->text(), QStringLiteral("작업 전체조회"));
    QCOMPARE(cell(f, QStringLiteral("완료여부"), 1), QStringLiteral("완료"));
    QCOMPARE(cell(f, QStringLiteral("완료여부"), 2), QStringLiteral("진행중"));
    QCOMPARE(cell(f, QStringLiteral("완료여부"), 3), QStringLiteral("미완료"));
    QCOMPARE(cell(f, QStringLiteral("작업자"), 1), QStringLiteral("김민수"));
    QCOMPARE(cell(f, QStringLiteral("공정명"), 1), QStringLiteral("사출"));
    QCOMPARE(cell(f, QStringLiteral("LastNo"), 1), QStringLiteral("L9"));
    // Row colours by status; an open step stays white.
    QCOMPARE(QColor(f->ss->sheet()->style(5, 1).back), QColor(255, 128, 128));
    QCOMPARE(QColor(f->ss->sheet()->style(5, 2).back), QColor(0, 192, 0));
    QCOMPARE(QColor(f->ss->sheet()->style(5, 3).back), QColor(255, 255, 255));

    // A tap on a row names its process in the title band.
    tapCell(f->ss, f->ss->colFromId(QStringLiteral("품번")), 3);
    // The title band changes from the whole-list caption to the tapped row's process name.
    QCOMPARE(f->lblWC_name->text(), QStringLiteral("공정명 : 사출"));
}

void tst_steplist::previousStepRule_data()
{
    // Each entry is a step's number and its status joined by a colon. A number that is not whole,
    // such as NULL, '' or 'x', is written into the row as raw SQL.
    QTest::addColumn<QStringList>("steps"); // number:status ("-" for a null status); a number is SQL
    QTest::addColumn<QString>("start");     // number of the step to start
    QTest::addColumn<bool>("started");

    QTest::newRow("first step starts at once") << QStringList{"1:1", "2:1", "3:1"} << "1" << true;
    QTest::newRow("step 3 while step 2 open") << QStringList{"1:3", "2:1", "3:1"} << "3" << false;
    QTest::newRow("step 3 while step 1 running") << QStringList{"1:2", "2:3", "3:1"} << "3" << false;
    QTest::newRow("earlier steps all finished") << QStringList{"1:3", "2:3", "3:1"} << "3" << true;
    QTest::newRow("empty status is not finished") << QStringList{"1:-", "2:1"} << "2" << false;
    QTest::newRow("step 10 after open step 9") << QStringList{"2:3", "9:1", "10:1"} << "10" << false;
    QTest::newRow("step 10 after finished 2 and 9") << QStringList{"2:3", "9:3", "10:1"} << "10" << true;
    QTest::newRow("step 2 before open step 10") << QStringList{"1:3", "2:1", "10:1"} << "2" << true;
    // A step without a number is below nothing, and nothing is below it.
    QTest::newRow("open NULL-numbered step blocks nothing") << QStringList{"NULL:1", "1:3", "2:1"} << "2" << true;
    QTest::newRow("open empty-numbered step blocks nothing") << QStringList{"'':1", "1:3", "2:1"} << "2" << true;
    QTest::newRow("NULL-numbered step starts") << QStringList{"1:1", "NULL:1"} << "NULL" << true;
    QTest::newRow("open numbered step still blocks") << QStringList{"NULL:3", "1:1", "2:1"} << "2" << false;
    // Where a number is not whole, the two compare as texts.
    QTest::newRow("text above a number blocks nothing") << QStringList{"'x':1", "1:3", "2:1"} << "2" << true;
    QTest::newRow("text below a number blocks it") << QStringList{"'1a':1", "2:1"} << "2" << false;
    QTest::newRow("text step after an open number") << QStringList{"1:1", "'x':1"} << "'x'" << false;
}

void tst_steplist::previousStepRule()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, start);
    QFETCH(bool, started);
    QString sql;
    QString key;
    // Each step gets a 14-character key: the first 11 characters of kOrder, then "0", then the
    // position as two digits. For example, i = 2 gives the suffix "003".
    for (int i = 0; i < steps.size(); ++i) {
        const QString n = steps.at(i).section(QLatin1Char(':'), 0, 0), st = steps.at(i).section(QLatin1Char(':'), 1);
        const QString k = kOrder.left(11) + QStringLiteral("0")
                          + QString::number(i + 1).rightJustified(2, QLatin1Char('0'));
        // Only a leading digit counts as whole. Anything else is first inserted as 0 and then
        // overwritten by the UPDATE below, so NULL, an empty text or a text really lands in
        // Jakup_Sun.
        const bool whole = !n.isEmpty() && n.front().isDigit();
        sql += stepSql(k, kOrder, whole ? n : QStringLiteral("0"),
                       st == QLatin1String("-") ? QStringLiteral("NULL") : st);
        if (!whole)
            sql += QStringLiteral("UPDATE B_JAKUPJISI_MASTER_SUB SET Jakup_Sun = %1 WHERE Seq_Sub = '%2';\n").arg(n, k);
        // start is compared with the raw number text, so "NULL" or "'x'" pick out the step whose
        // number was written exactly that way.
        if (n == start) key = k;
    }
    frm_S_jakupjisi_list *f = openList(sql);
    QVERIFY(f);
    const int row = rowOf(f, key);
    QVERIFY(row > 0);
    // Column 3 is tapped only to select the row. btnStart then acts on that selection.
    tapCell(f->ss, 3, row);
    tap(f->btnStart);
    // A start writes one production record and moves the step's END_YN from 1 to 2. A refusal
    // leaves no record, keeps status 1 and shows exactly one notice.
    QCOMPARE(count(QStringLiteral("P_SANGSAN_MASTER")), started ? 1 : 0);
    QCOMPARE(value(QStringLiteral("SELECT END_YN FROM B_JAKUPJISI_MASTER_SUB WHERE Seq_Sub = ?"), {key}).toString(),
             started ? QStringLiteral("2") : QStringLiteral("1"));
    if (!started)
        QCOMPARE(notices(),
                 QStringList{QStringLiteral("이전 공정작업이 완료되지 않았습니다.\r\n이전 공정을 마무리 하세요.")});
}

// A failed read of the earlier steps is logged under the list's caption, and nothing starts.
void tst_steplist::failedPreviousStepReadIsLoggedUnderCaption()
{
    // A single open step 1 would start at once if the read of the earlier steps succeeded. The
    // broken read is therefore the only reason nothing starts.
    frm_S_jakupjisi_list *f = openList(stepSql(kS1, kOrder, QStringLiteral("1"), QStringLiteral("1")));
    QVERIFY(f);
    // From here on, reads of Jakup_Sun in the step table fail, so the previous-step check cannot
    // complete.
    QVERIFY(breakKeyReads(QStringLiteral("B_JAKUPJISI_MASTER_SUB"), QStringLiteral("Jakup_Sun")));
    tapCell(f->ss, 3, 1);
    tap(f->btnStart);
    QCOMPARE(count(QStringLiteral("P_SANGSAN_MASTER")), 0);
    // The status is read from the _REAL table, not the broken step table, and stays 1.
    QCOMPARE(value(QStringLiteral("SELECT END_YN FROM B_JAKUPJISI_MASTER_SUB_REAL")).toString(), QStringLiteral("1"));
    QVERIFY(notices().contains(QStringLiteral("이전 공정의 완료 여부를 확인할 수 없어 작업을 시작하지 않았습니다.")));
    const QString log = errLog(m_dir->path());
    QVERIFY2(log.contains(QStringLiteral("ERR LOCATION : 작업지시목록 / ")), qPrintable(log));
    QVERIFY(!log.contains(QStringLiteral("frm_S_jakupjisi_list")));
}

void tst_steplist::recordKeys_data()
{
    // Records seeded before the start, as SQL from recordSql.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("key"); // empty: refused

    // With no stored record, the key is the order date's first counter, 001, followed by 001.
    QTest::newRow("first of the order date") << QString() << "20260308001001";
    // Stored counters 007 and 003 give 008: the highest counter of the date plus one, not the
    // latest row inserted.
    QTest::newRow("007 gives 008") << recordSql("20260308007001") + recordSql("20260308003001") << "20260308008001";
    QTest::newRow("board's 11-character key of the date ignored")
        << recordSql("20260308005") + recordSql("20260308002001") << "20260308003001";
    QTest::newRow("other dates ignored") << recordSql("20260309004001") + recordSql("20260307009001")
                                         << "20260308001001";
    // Counter 999 leaves no next three-digit value, so the start is refused rather than wrapping
    // around to 000.
    QTest::newRow("999 refused") << recordSql("20260308999001") << QString();
}

void tst_steplist::recordKeys()
{
    QFETCH(QString, stored);
    QFETCH(QString, key);
    frm_S_jakupjisi_list *f = openList(stepSql(kS1, kOrder, QStringLiteral("1"), QStringLiteral("1")) + stored);
    QVERIFY(f);
    const QString before = snapshot();
    tapCell(f->ss, 3, rowOf(f, kS1));
    tap(f->btnStart);
    // A refusal must leave the whole database as the snapshot found it and give one notice that
    // names 999.
    if (key.isEmpty()) {
        QCOMPARE(snapshot(), before);
        QCOMPARE(notices().size(), 1);
        QVERIFY(notices().first().contains(QStringLiteral("999")));
        return;
    }
    // op_seq_sub is the full 14-character key. Op_Seq is its first 11 characters, for example
    // 20260308008 for the 008 row.
    QCOMPARE(value(QStringLiteral("SELECT op_seq_sub FROM P_SANGSAN_MASTER WHERE Seq = ?"), {kS1}).toString(), key);
    QCOMPARE(value(QStringLiteral("SELECT Op_Seq FROM P_SANGSAN_MASTER WHERE Seq = ?"), {kS1}).toString(),
             key.left(11));
}

void tst_steplist::startWritesRecordAndHandsOver()
{
    frm_S_jakupjisi_list *f = openList(stepSql(kS1, kOrder, QStringLiteral("1"), QStringLiteral("1")));
    QVERIFY(f);
    tapCell(f->ss, 3, 1);
    tap(f->btnStart);
    QSqlQuery q(gAdoCn->db());
    // The columns are listed in a fixed order so that expected can be compared by position. The
    // last two, 20 and 21, are checked for NULL separately.
    QVERIFY(q.exec(QStringLiteral("SELECT Prod_no, Seq, Op_Seq, op_seq_sub, Process_Code, Product_Code, JisiQty, Qty,"
                                  " Bad_Qty, Sdate, Edate, Stime, Etime, Min, JISI_DATE, Jakup_Date, employee_Su,"
                                  " employee_no, Last_date, Last_time, Equipment_Code, Color FROM P_SANGSAN_MASTER")));
    QVERIFY(q.next());
    // This holds 20 values for columns 0 to 19. Stime 10:30 and Last_time 103015 come from the
    // clock the fixture holds, and Edate and Etime stay empty while the job runs.
    const QStringList expected{
        kOrder,  kS1, "20260308001", "20260308001001", "002",      "P1", "500",  "0",    "0",     kToday, "",
        "10:30", "",  "0",           kOrderDate,       kOrderDate, "2",  "0101", kToday, "103015"};
    // The loop stops at expected.size(), which is 20, so columns 20 and 21 are not compared as
    // text. An empty string would not prove they are NULL.
    for (int i = 0; i < expected.size(); ++i) QCOMPARE(q.value(i).toString(), expected.at(i));
    QVERIFY(q.value(20).isNull()); // no machine
    QVERIFY(q.value(21).isNull()); // no colour
    // Exactly one record was written.
    QVERIFY(!q.next());
    QCOMPARE(value(QStringLiteral("SELECT END_YN FROM B_JAKUPJISI_MASTER_SUB WHERE Seq_Sub = ?"), {kS1}).toString(),
             QStringLiteral("2"));
    // The order itself is not touched.
    QCOMPARE(value(QStringLiteral("SELECT end_yn FROM B_JAKUPJISI_MASTER WHERE seq = ?"), {kOrder}).toString(),
             QStringLiteral("1"));

    // The running-job screen is shown with what the list hands it; its own load then reads the
    // record through the order, which a step's record does not name, and empties the figures.
    QVERIFY(frm_S_dayReport::exists());
    frm_S_dayReport *day = frm_S_dayReport::instance();
    QVERIFY(day->isVisible());
    QCOMPARE(day->lblOrder_No->text(), QStringLiteral("SO-1"));
    QCOMPARE(day->lblNo->text(), QStringLiteral("N1"));
    QCOMPARE(day->lvSerchSQL.values, QVariantList{QStringLiteral("002")});

    // handOverOnStart is checked directly, with values the database never held. This shows that
    // goodQty 1234 is turned into the text "1234", while the defect count is always handed over as
    // "0".
    StepList::Step s;
    s.seqSub = kS1;
    s.processCode = QStringLiteral("002");
    s.goodQty = 1234;
    s.wanYn = QStringLiteral("Y");
    const DayReportHandOver h = StepList::handOverOnStart(s, QStringLiteral("20260308001001"));
    QCOMPARE(h.seq, kS1);
    QCOMPARE(h.opSeqSub.value_or(QString()), QStringLiteral("20260308001001"));
    QCOMPARE(h.okCnt.value_or(QString()), QStringLiteral("1234"));
    QCOMPARE(h.badCnt.value_or(QString()), QStringLiteral("0"));
    QCOMPARE(h.wanYn.value_or(QString()), QStringLiteral("Y"));
    // Leaving productGubun empty means the running-job screen keeps its own product type instead
    // of having it overwritten.
    QVERIFY(!h.productGubun.has_value()); // the list leaves the screen's product type alone
}

void tst_steplist::secondPressOnStaleListMakesNoSecondRecord()
{
    // A step that is not started, so the first press starts it.
    frm_S_jakupjisi_list *f = openList(stepSql(kS1, kOrder, QStringLiteral("1"), QStringLiteral("1")));
    QVERIFY(f);
    tapCell(f->ss, 3, 1);
    tap(f->btnStart);
    // The list is not refreshed after a start: the row still reads 미완료.
    QCOMPARE(cell(f, QStringLiteral("완료여부"), 1), QStringLiteral("미완료"));
    Modal::clearHistory();
    // The running-job screen opened by the first start sits in front. The list is activated again
    // so that the next tap reaches it.
    f->activateWindow();
    tapCell(f->ss, 3, 1);
    tap(f->btnStart);
    // Still one record. The second press is judged by the database status, 2, not the stale 미완료
    // shown on the row.
    QCOMPARE(count(QStringLiteral("P_SANGSAN_MASTER")), 1);
    QCOMPARE(notices(), QStringList{QStringLiteral("이미 진행중인 작업입니다.")});
    // ... and the list now shows what the database holds.
    QCOMPARE(cell(f, QStringLiteral("완료여부"), 1), QStringLiteral("진행중"));

    // Another terminal started the step meanwhile: the same refusal from a stale row.
    QVERIFY(exec(QStringLiteral("UPDATE B_JAKUPJISI_MASTER_SUB SET END_YN = '1'")));
    // The list is refreshed while the status is 1. The status is then set to 3 behind its back, so
    // the shown row is stale in the other direction.
    f->btnFind_Click();
    QVERIFY(exec(QStringLiteral("UPDATE B_JAKUPJISI_MASTER_SUB SET END_YN = '3'")));
    Modal::clearHistory();
    tapCell(f->ss, 3, 1);
    tap(f->btnStart);
    QCOMPARE(count(QStringLiteral("P_SANGSAN_MASTER")), 1);
    QCOMPARE(notices(), QStringList{QStringLiteral("이미 완료된 작업입니다.")});
}

void tst_steplist::failedLastStatementLeavesTablesAsBefore()
{
    frm_S_jakupjisi_list *f = openList(stepSql(kS1, kOrder, QStringLiteral("1"), QStringLiteral("1")));
    QVERIFY(f);
    // Makes the final update of the start, on the step table, fail after the record has been
    // written.
    QVERIFY(failUpdates(QStringLiteral("B_JAKUPJISI_MASTER_SUB")));
    const QString before = snapshot();
    tapCell(f->ss, 3, 1);
    tap(f->btnStart);
    // An unchanged snapshot shows that the record insert was rolled back together with the failed
    // update.
    QCOMPARE(snapshot(), before);
    bool boxed = false;
    for (const MsgBox::Shown &s : MsgBox::history())
        if (s.text == QStringLiteral("저장실패") && s.icon == MsgBox::Critical) boxed = true;
    QVERIFY(boxed);
    QVERIFY(!frm_S_dayReport::exists() || !frm_S_dayReport::instance()->isVisible());
    QVERIFY(errLog(m_dir->path()).contains(QStringLiteral("ERR LOCATION : frm_S_jakupjisi_list / ")));
}

void tst_steplist::failedKeyReadWritesNothing()
{
    // One existing record is seeded so that computing the next key has a row to read.
    frm_S_jakupjisi_list *f = openList(stepSql(kS1, kOrder, QStringLiteral("1"), QStringLiteral("1"))
                                       + recordSql(QStringLiteral("20260308004001")));
    QVERIFY(f);
    // Breaks reads of op_seq_sub in the record table, which the next-key lookup needs.
    QVERIFY(breakKeyReads(QStringLiteral("P_SANGSAN_MASTER"), QStringLiteral("op_seq_sub")));
    tapCell(f->ss, 3, 1);
    tap(f->btnStart);
    // Only the seeded record remains, counted in the _REAL table, and the step stays at status 1.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM P_SANGSAN_MASTER_REAL")).toInt(), 1);
    QCOMPARE(value(QStringLiteral("SELECT END_YN FROM B_JAKUPJISI_MASTER_SUB")).toString(), QStringLiteral("1"));
    QVERIFY(notices().contains(QStringLiteral("생산실적번호를 만들 수 없어 작업을 시작하지 못했습니다.")));
    // The key's read is logged under no location.
    const QString log = errLog(m_dir->path());
    // The key read's error is logged with an error number but no location line.
    QVERIFY2(log.contains(QStringLiteral("ERR NO(")) && !log.contains(QStringLiteral("ERR LOCATION")), qPrintable(log));
}

void tst_steplist::refusalsByShownStatus_data()
{
    // clang-format off
    QTest::addColumn<QString>("status");
    // The button is named by its objectName and found with findChild in the test.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("notice");

    QTest::newRow("start running") << "2" << "btnStart" << "이미 진행중인 작업입니다.";
    QTest::newRow("start finished") << "3" << "btnStart" << "이미 완료된 작업입니다.";
    QTest::newRow("open not started") << "1" << "btnDayReport" << "미완료인 품번은 작업시작을 눌러주세요.";
    QTest::newRow("open finished") << "3" << "btnDayReport" << "완료된 품번입니다.";
    QTest::newRow("delete running") << "2" << "btnCancel" << "이미 진행,완료 된 품번입니다.";
    QTest::newRow("delete finished") << "3" << "btnCancel" << "이미 진행,완료 된 품번입니다.";
    // A NULL status also counts as not deletable. Only status 1 allows a delete, as
    // deleteOnlyNotStarted shows.
    QTest::newRow("delete empty status") << "NULL" << "btnCancel" << "이미 진행,완료 된 품번입니다.";
    // clang-format on
}

void tst_steplist::refusalsByShownStatus()
{
    QFETCH(QString, status);
    QFETCH(QString, button);
    QFETCH(QString, notice);
    frm_S_jakupjisi_list *f = openList(stepSql(kS1, kOrder, QStringLiteral("1"), status, kToday));
    QVERIFY(f);
    const QString before = snapshot();
    // findChild matches objectName, so each button name in the data must exist on the form or
    // QVERIFY fails.
    auto *b = f->findChild<fpBtn *>(button);
    QVERIFY(b);
    // Buttons laid out hidden are shown first so that the tap reaches them. Otherwise the test
    // would pass without the button's handler ever running.
    b->show(); // the delete key is laid out hidden
    tapCell(f->ss, 3, 1);
    tap(b);
    QCOMPARE(notices(), QStringList{notice});
    // A refusal writes nothing and leaves the running-job screen closed or hidden.
    QCOMPARE(snapshot(), before);
    QVERIFY(!frm_S_dayReport::exists() || !frm_S_dayReport::instance()->isVisible());
}

void tst_steplist::openRunningJob()
{
    // Two running steps, but only kS1 is tied to a record through recordSql's second argument.
    frm_S_jakupjisi_list *f = openList(stepSql(kS1, kOrder, QStringLiteral("1"), QStringLiteral("2"))
                                       + stepSql(kS2, kOrder, QStringLiteral("2"), QStringLiteral("2"))
                                       + recordSql(QStringLiteral("20260308003001"), kS1));
    QVERIFY(f);
    tapCell(f->ss, 3, rowOf(f, kS1));
    tap(f->btnDayReport);
    frm_S_dayReport *day = frm_S_dayReport::instance();
    QVERIFY(day->isVisible());
    QCOMPARE(day->lblNo->text(), QStringLiteral("N1"));
    QVERIFY(notices().isEmpty());

    // The running step's record key, or none (the screen then keeps the key it holds).
    StepList::Step s;
    s.seqSub = kS1;
    // handOverOnOpen looks up the record of the given step. kS1 gets its record key, and kS2,
    // which has none, gets an empty value.
    QCOMPARE(StepList::handOverOnOpen(s).opSeqSub.value_or(QString()), QStringLiteral("20260308003001"));
    s.seqSub = kS2;
    QCOMPARE(StepList::handOverOnOpen(s).opSeqSub.value_or(QString()), QString());
}

void tst_steplist::deleteOnlyNotStarted()
{
    frm_S_jakupjisi_list *f = openList(stepSql(kS1, kOrder, QStringLiteral("1"), QStringLiteral("1"))
                                       + stepSql(kS2, kOrder, QStringLiteral("2"), QStringLiteral("1")));
    QVERIFY(f);
    // The delete key is laid out hidden and has to be shown before it is tapped.
    f->btnCancel->show();
    tapCell(f->ss, 3, rowOf(f, kS2));
    tap(f->btnCancel);
    QCOMPARE(notices(), QStringList{QStringLiteral("작업취소가 완료되었습니다.")});
    QCOMPARE(count(QStringLiteral("B_JAKUPJISI_MASTER_SUB")), 1);
    // After a successful delete the list reloads, so only the row of kS1 remains.
    QCOMPARE(f->ss->maxRows(), 1); // listed again

    // Started elsewhere while the list still shows 미완료: the statement's own check keeps it.
    QVERIFY(exec(QStringLiteral("UPDATE B_JAKUPJISI_MASTER_SUB SET END_YN = '2'")));
    Modal::clearHistory();
    tapCell(f->ss, 3, 1);
    tap(f->btnCancel);
    QCOMPARE(notices(), QStringList{QStringLiteral("취소 실패")});
    QCOMPARE(count(QStringLiteral("B_JAKUPJISI_MASTER_SUB")), 1);
}

void tst_steplist::emptyListDoesNothing()
{
    // An empty SQL string seeds no steps, so the sheet has no rows and no row can be selected.
    frm_S_jakupjisi_list *f = openList(QString());
    QVERIFY(f);
    QCOMPARE(f->ss->maxRows(), 0);
    f->btnCancel->show();
    // With no selected row, every button returns quietly: no dialog, no message box, no screen and
    // no record.
    for (fpBtn *b : {f->btnStart, f->btnDayReport, f->btnCancel}) tap(b);
    QVERIFY(Modal::history().isEmpty());
    QVERIFY(MsgBox::history().isEmpty());
    QVERIFY(!frm_S_dayReport::exists());
    QCOMPARE(count(QStringLiteral("P_SANGSAN_MASTER")), 0);
}

void tst_steplist::handOversToOtherScreens()
{
    frm_S_jakupjisi_list *f = openList(stepSql(kS1, kOrder, QStringLiteral("1"), QStringLiteral("1")));
    QVERIFY(f);

    // Registration gets the opener's process and machine and lists their products.
    f->lvJakup_procode = QStringLiteral("002");
    f->lvJakup_proname = QStringLiteral("사출");
    f->lvJakup_equipcode = QStringLiteral("E01");
    f->lvJakup_equipname = QStringLiteral("사출기 1호");
    f->btnJakup->show();
    tap(f->btnJakup);
    QVERIFY(frm_S_Jakup::exists());
    frm_S_Jakup *j = frm_S_Jakup::instance();
    QVERIFY(j->isVisible());
    QCOMPARE(j->txtprocess_code->text(), QStringLiteral("002"));
    QCOMPARE(j->txtequipment_name->text(), QStringLiteral("사출기 1호"));
    // Only two products are listed for the process.
    QCOMPARE(j->ss->maxRows(), 2); // P3 has no car row

    // The reports through the openers the program installs.
    QStringList opened;
    // Each opener appends its name to opened, so the tap order fixes the expected order in the
    // list.
    ReportOpener::setOpener(ReportOpener::Report::Badqty, [&] { opened << QStringLiteral("badqty"); });
    ReportOpener::setOpener(ReportOpener::Report::Bigadong, [&] { opened << QStringLiteral("bigadong"); });
    ReportOpener::setOpener(ReportOpener::Report::Sangsan, [&] { opened << QStringLiteral("sangsan"); });
    for (fpBtn *b : {f->btnBadList, f->btnBigadongList, f->btnJakupList}) {
        b->show();
        tap(b);
    }
    QCOMPARE(opened, QStringList({"badqty", "bigadong", "sangsan"}));

    // The board, refreshed.
    tap(f->btnJakupJisi);
    // The board is created and shown, and after its refresh it lists at least two rows.
    QVERIFY(frm_S_jakupjisi_list_Total::exists());
    QVERIFY(frm_S_jakupjisi_list_Total::instance()->isVisible());
    QVERIFY(frm_S_jakupjisi_list_Total::instance()->ss->maxRows() >= 2);
}

// Start step 1 on the list, open it on the running-job screen, enter the figures, end it: the
// screen shows the step's own product and quantity (not its order's), the end closes the step and
// leaves the order, and the list comes back with step 2 free to start (the reports' side is in
// tst_reportqueries).
void tst_steplist::wholePathOfAStep()
{
    // Step 1 makes P2 with an order quantity of 300. Its BOM gives P2 the child P3 at usage 2. The
    // product type, defect code and downtime code rows let the running-job screen and its dialogs
    // load.
    const QString sql = stepSql(kS1, kOrder, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("NULL"),
                                QStringLiteral("P2"))
                        + stepSql(kS2, kOrder, QStringLiteral("2"), QStringLiteral("1"))
                        + QStringLiteral("UPDATE B_JAKUPJISI_MASTER_SUB SET ORDER_QTY = 300 WHERE Seq_Sub = '%1';\n"
                                         "INSERT INTO B_BOM (bom_code, high_bom_code, product_code, usage) VALUES"
                                         " ('B0', NULL, 'P2', 1), ('B1', 'B0', 'P3', 2);\n"
                                         "INSERT INTO B_PRODUCT_TYPE VALUES ('T1');\n"
                                         "UPDATE B_PRODUCT_MASTER SET product_type_code = 'T1';\n"
                                         "INSERT INTO B_PROCESSBAD VALUES ('D1', '미성형');\n"
                                         "INSERT INTO B_BIGADONG VALUES ('G1', '금형교체');\n")
                              .arg(kS1);
    frm_S_jakupjisi_list *f = openList(sql);
    QVERIFY(f);
    tapCell(f->ss, 3, rowOf(f, kS1));
    tap(f->btnStart);
    // The first record key of the order date, as in the first row of recordKeys.
    const QString key = QStringLiteral("20260308001001");
    frm_S_dayReport *day = frm_S_dayReport::instance();
    QVERIFY(day->isVisible());
    QCOMPARE(day->lblOp_seq_sub->text(), key);
    QCOMPARE(day->lblseq->text(), kS1);
    QCOMPARE(day->lbl_jakupjisi_num->text(), kS1);
    QCOMPARE(day->lblProduct_code->text(), QStringLiteral("P2"));
    QCOMPARE(day->lblPumbun->text(), QStringLiteral("P2-01"));
    // The screen shows the product type of T1, which the UPDATE assigned to every product.
    QCOMPARE(day->lblProduct_Gubun->text(), QStringLiteral("반제품"));
    QCOMPARE(day->lblJisi_Cnt->text(), QStringLiteral("300"));
    QCOMPARE(day->lblWC_name->text(), QStringLiteral("공정명 : 사출"));
    QCOMPARE(day->lblJakupdate->text(), kOrderDate);
    // One component row, from the BOM child of P2.
    QCOMPARE(day->ss->maxRows(), 1);
    QCOMPARE(day->CS1->TextWithColID(QStringLiteral("제품코드"), 1), QStringLiteral("P3"));
    // The record names no machine: the job runs on its order's, which the reports join on.
    QCOMPARE(day->lblEquipment_code->text(), QStringLiteral("E01"));

    // Downtime on the step's record carries that machine.
    Modal::setNextScript([](QWidget *w) {
        auto *entry = qobject_cast<frm_S_bigadong2 *>(w);
        QVERIFY(entry);
        Modal::setNextScript(PickerFixture::keypad(QStringLiteral("9")));
        PickerFixture::tapCell(entry->CS1, QStringLiteral("분"), 1);
        tap(entry->cmdSave);
    });
    // The dialog is shown directly, not through a button on the running-job screen. Flushing
    // afterwards lets the dialog's delete run before the table is read.
    Modal::show(frm_S_bigadong2::instance());
    flush();
    QCOMPARE(value(QStringLiteral("SELECT Min || '|' || EquipMent_Code FROM P_BIGADONG WHERE Op_seq_sub = ?"), {key})
                 .toString(),
             QStringLiteral("9|E01"));

    // Figures through the keypad, then the end, with no tick of the clock between the load and
    // the end: the minutes stand from the load.
    Modal::setNextScript(PickerFixture::keypad(QStringLiteral("40")));
    Tap::tap(day->lblOk_Cnt);
    QCOMPARE(day->lblOk_Cnt->text(), QStringLiteral("40"));
    // The input quantity follows the good count times the BOM usage: 40 × 2 = 80.
    QCOMPARE(day->CS1->ValueWithColID(QStringLiteral("투입수량"), 1).toDouble(), 80.0);
    Modal::clearHistory();
    // The end saves with no clock tick after the load, so Min stays at the value taken at the
    // load.
    tap(day->btnEnd);
    QCOMPARE(notices(), QStringList{QStringLiteral("저장이 완료되었습니다.")});
    flush();
    // The running-job screen closes itself once the save is done.
    QVERIFY(!frm_S_dayReport::exists());

    // The step is closed with its result: the older list shows its 양품수량.
    QCOMPARE(value(QStringLiteral("SELECT END_YN || '|' || end_date || '|' || CAST(QTY AS INTEGER)"
                                  " FROM B_JAKUPJISI_MASTER_SUB WHERE Seq_Sub = ?"),
                   {kS1})
                 .toString(),
             QStringLiteral("3|") + kToday + QStringLiteral("|40"));
    // The order row keeps end_yn 1, and its end date and quantity stay NULL, shown here as the
    // text null by COALESCE.
    QCOMPARE(value(QStringLiteral("SELECT end_yn || '|' || COALESCE(end_date, 'null') || '|' || COALESCE(Qty, 'null')"
                                  " FROM B_JAKUPJISI_MASTER WHERE seq = ?"),
                   {kOrder})
                 .toString(),
             QStringLiteral("1|null|null"));
    // The record's Edate is the order date, kOrderDate, not today.
    QCOMPARE(value(QStringLiteral("SELECT Qty || '|' || Edate FROM P_SANGSAN_MASTER WHERE op_seq_sub = ?"), {key})
                 .toString(),
             QStringLiteral("40|") + kOrderDate);
    // The step's product is posted, and its component consumed.
    QCOMPARE(value(QStringLiteral("SELECT SUM(ipgo_su) FROM S_PRODUCT_STORE WHERE PRODUCT_CODE = 'P2'")).toInt(), 40);
    QCOMPARE(value(QStringLiteral("SELECT SUM(culgo_su) FROM S_PRODUCT_STORE WHERE PRODUCT_CODE = 'P3'")).toInt(), 80);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM S_PRODUCT_STORE WHERE PRODUCT_CODE = 'P1'")).toInt(), 0);

    // Back on the list, refreshed: step 1 finished, step 2 starts.
    QVERIFY(f->isVisible());
    QCOMPARE(cell(f, QStringLiteral("양품수량"), rowOf(f, kS1)), QStringLiteral("40"));
    QCOMPARE(cell(f, QStringLiteral("완료여부"), rowOf(f, kS1)), QStringLiteral("완료"));
    Modal::clearHistory();
    // Step 2 now passes the previous-step rule because step 1 is status 3.
    tapCell(f->ss, 3, rowOf(f, kS2));
    tap(f->btnStart);
    QVERIFY(notices().isEmpty());
    QCOMPARE(value(QStringLiteral("SELECT END_YN FROM B_JAKUPJISI_MASTER_SUB WHERE Seq_Sub = ?"), {kS2}).toString(),
             QStringLiteral("2"));
    // The reopened screen shows step 2's own product, not the one still held from step 1.
    QCOMPARE(frm_S_dayReport::instance()->lblProduct_code->text(), QStringLiteral("P1"));
}

// The plant keeps the step order as text: 10 sorts before 2 there. The list goes by number, and
// each row keeps its own colour.
void tst_steplist::stepsInOrderOfTheirNumbers()
{
    // Renaming the column and adding a new TEXT column stores the step numbers as text. The typeof
    // check below confirms it. Sorted as text, the order would be K1, K10, K2, K9.
    const QString text = QStringLiteral("ALTER TABLE B_JAKUPJISI_MASTER_SUB RENAME COLUMN Jakup_Sun TO Jakup_Sun_n;\n"
                                        "ALTER TABLE B_JAKUPJISI_MASTER_SUB ADD COLUMN Jakup_Sun TEXT;\n");
    const QString sql = text + stepSql(QStringLiteral("K10"), kOrder, QStringLiteral("10"), QStringLiteral("1"))
                        + stepSql(QStringLiteral("K2"), kOrder, QStringLiteral("2"), QStringLiteral("2"))
                        + stepSql(QStringLiteral("K1"), kOrder, QStringLiteral("1"), QStringLiteral("3"), kToday)
                        + stepSql(QStringLiteral("K9"), kOrder, QStringLiteral("9"), QStringLiteral("1"));
    frm_S_jakupjisi_list *f = openList(sql);
    QVERIFY(f);
    QCOMPARE(value(QStringLiteral("SELECT typeof(Jakup_Sun) FROM B_JAKUPJISI_MASTER_SUB LIMIT 1")).toString(),
             QStringLiteral("text"));
    QStringList keys;
    for (int r = 1; r <= f->ss->maxRows(); ++r) keys << cell(f, QStringLiteral("작업지시번호"), r);
    // The list sorts by number: K1, K2, K9, K10.
    QCOMPARE(keys, QStringList({"K1", "K2", "K9", "K10"}));
    // The colours follow their rows after sorting: K1 finished, K2 running and K10 open, in rows
    // 1, 2 and 4.
    QCOMPARE(QColor(f->ss->sheet()->style(5, 1).back), QColor(255, 128, 128));
    QCOMPARE(QColor(f->ss->sheet()->style(5, 2).back), QColor(0, 192, 0));
    QCOMPARE(QColor(f->ss->sheet()->style(5, 4).back), QColor(255, 255, 255));

    // Runs of one order each go by number; steps without a number come last, as returned.
    QCOMPARE(StepList::stepOrder({"A", "A", "A", "A", "B", "B"}, {"10", "x", "2", " 9 ", "3", "1"}),
             QVector<int>({2, 3, 0, 1, 5, 4}));
}

// The demo's running step (record <today>002001 on step <today>00300102), opened from the list,
// shows the step's product, quantity, figures and components.
void tst_steplist::demoRunningStepShowsItsJob()
{
    // Opens the demo plant database in the temporary folder and fails when it returns no path.
    QVERIFY(!TestDb::openPlant(m_dir->path()).isEmpty());
    // Automatic answers and closes keep any box or modal the demo raises from blocking the test.
    MsgBox::setAutoAnswer(true);
    Modal::setAutoClose(true);
    // The demo is dated by the machine's day.
    const QString t = value(QStringLiteral("SELECT strftime('%Y%m%d', 'now', 'localtime')")).toString();
    const QDate today = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    // Holding the program's clock at noon of that same day keeps the screens' date reads in line
    // with the demo's data.
    FixedClock::hold(QDateTime(today, QTime(12, 0)));
    frm_S_jakupjisi_list *f = frm_S_jakupjisi_list::instance();
    // The demo's order key is t followed by 003001. Its running step's key adds 02 at the end.
    f->lvSeq = t + QStringLiteral("003001");
    f->show();
    f->btnFind_Click();
    const int row = rowOf(f, t + QStringLiteral("00300102"));
    QVERIFY(row > 0);
    tapCell(f->ss, 3, row);
    tap(f->btnDayReport);
    frm_S_dayReport *day = frm_S_dayReport::instance();
    QVERIFY(day->isVisible());
    // The opened record's key is t followed by 002001, not a key derived from the step.
    QCOMPARE(day->lblOp_seq_sub->text(), t + QStringLiteral("002001"));
    QCOMPARE(day->lblProduct_code->text(), QStringLiteral("W0002"));
    QCOMPARE(day->lblPumbun->text(), QStringLiteral("PP-INJ-01"));
    QCOMPARE(day->lblJisi_Cnt->text(), QStringLiteral("200"));
    QCOMPARE(day->lblWC_name->text(), QStringLiteral("공정명 : 사출"));
    QCOMPARE(day->lblEmployee_name->text().isEmpty(), false);
    QCOMPARE(day->lblOk_Cnt->text(), QStringLiteral("0"));
    QVERIFY(!day->lblStTime->text().isEmpty());
    QVERIFY(day->ss->maxRows() >= 1);
    QCOMPARE(day->CS1->TextWithColID(QStringLiteral("제품코드"), 1), QStringLiteral("W0001"));
    QVERIFY(notices().isEmpty());
}

int main(int argc, char **argv)
{
    // The forms are widgets, so a QApplication must exist before the test object is created and
    // run.
    QApplication app(argc, argv);
    tst_steplist t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_steplist.moc"
