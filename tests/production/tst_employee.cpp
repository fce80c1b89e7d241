// Worker picker: the searches (bound contains-matches whose wildcard characters match themselves),
// confirm saving the worker at once and showing it on the running-job screen, close, a failed save.
#include "support/FixedClock.h"
#include "tests/production/picker_fixture.h"
#include "tests/support/Tap.h"

#include "production/frm_S_employee.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace PickerFixture;

namespace {

// Employees whose names and numbers hold the characters a contains-match treats specially.
const char *kFixture = R"SQL(
INSERT INTO B_EMPLOYEE (employee_no, employee_name) VALUES
 ('9%01', '백%할인'),
 ('9_02', '언더_바'),
 ('9903', 'O''Brien'),
 ('9904', '[임시]작업자'),
 ('9905', '역\슬래시');
)SQL";

} // namespace

// Tests for the worker picker. The database is built once in initTestCase, and init puts the
// record back to worker 0103 before each test, so the tests do not depend on the order they run
// in.
class tst_employee : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Every test reads and writes the record's worker through this key. initTestCase checks that
    // it has 11 characters, so an empty lookup fails there rather than in a later test.
    QString m_op; // the demo's running record of S0002, worker 0103

    // Reads the worker straight from P_SANGSAN_MASTER, so it shows what was committed and not what
    // a screen shows; the failed-save test relies on the two differing.
    QString storedWorker() const
    {
        return value(QStringLiteral("SELECT employee_no FROM P_SANGSAN_MASTER WHERE op_seq_sub = ?"), {m_op})
            .toString();
    }

    // Types the search texts as the operator does and presses "조회".
    static void search(frm_S_employee *p, const QString &name, const QString &no)
    {
        // Both boxes are cleared first so the search runs on exactly the given texts, even on a
        // picker that already holds earlier entries.
        p->txtemployee_name->clear();
        p->txtemployee_no->clear();
        typeText(p->txtemployee_name, name);
        typeText(p->txtemployee_no, no);
        // Empty boxes are a valid search: with both empty the grid lists everyone, as the first
        // search row expects.
        tap(p->cmd_query);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The fixture adds five employees to the demo's eight (0101 to 0108), which gives the 13
        // rows the opening and search tests count.
        QVERIFY(setUp(m_dir, QString::fromUtf8(kFixture)));
        m_op = runningRecord(QStringLiteral("S0002"));
        // A record number of any other length means runningRecord did not find the running job for
        // S0002.
        QCOMPARE(m_op.size(), 11);
    }

    void init()
    {
        // Both forms are unloaded and deletions flushed so that instance() in the next test builds
        // a fresh picker and screen.
        frm_S_employee::unload();
        frm_S_dayReport::unload();
        flushDeletes();
        resetSeams();
        // Saving tests change the worker, and closeChangesNothing, confirmOnAnEmptyListIsIgnored
        // and failedSaveShowsNoticeAndTheChosenWorker expect 0103 to still be stored.
        QVERIFY(exec(QStringLiteral("UPDATE P_SANGSAN_MASTER SET employee_no = '0103' WHERE op_seq_sub = ?"), {m_op}));
    }

    void cleanupTestCase()
    {
        frm_S_employee::unload();
        frm_S_dayReport::unload();
        flushDeletes();
        // Runs after the forms are unloaded and their deletions flushed.
        FixedClock::release();
    }

    void opensWithEveryEmployee()
    {
        frm_S_employee *p = frm_S_employee::instance();
        QVERIFY(p->txtemployee_name->text().isEmpty());
        QVERIFY(p->txtemployee_no->text().isEmpty());
        // 13 rows are the 8 demo employees plus the 5 fixture ones; glRowCnt has to agree with the
        // grid's own row count.
        QCOMPARE(p->ss->maxRows(), 13);
        QCOMPARE(glRowCnt, 13);
        QCOMPARE(p->ss->maxCols(), 3);
        // Column 1 is hidden, so the visible headers are in columns 2 and 3.
        QVERIFY(p->ss->colHidden(1));
        QCOMPARE(p->ss->text(2, -1000), QStringLiteral("사번"));
        QCOMPARE(p->ss->text(3, -1000), QStringLiteral("작업자명"));
    }

    void search_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("no");
        QTest::addColumn<QStringList>("numbers"); // in the grid's order (by name)

        // Sorted by name: 'O''Brien' (9903) and '[임시]작업자' (9904) come before every Hangul name
        // because their first characters sort lower.
        QTest::newRow("both empty: everyone by name")
            << QString() << QString() << QStringList{"9903", "9904", "0106", "0101", "0103", "9%01", "9_02",
                                                     "9905", "0108", "0102", "0105", "0107", "0104"};
        QTest::newRow("one syllable") << QStringLiteral("민") << QString() << QStringList{"0101", "0107"};
        QTest::newRow("syllable and number") << QStringLiteral("민") << QStringLiteral("7") << QStringList{"0107"};
        QTest::newRow("number part") << QString() << QStringLiteral("010")
                                     << QStringList{"0106", "0101", "0103", "0108", "0102", "0105", "0107", "0104"};
        // The boxes' texts as typed: blanks are part of the contains-match.
        QTest::newRow("blanks around the text") << QStringLiteral("  민 ") << QString() << QStringList{};
        // Blanks are not trimmed, and no name contains two blanks in a row, so nothing matches.
        QTest::newRow("only blanks") << QStringLiteral("  ") << QString() << QStringList{};
        QTest::newRow("a blank number") << QString() << QStringLiteral(" ") << QStringList{};
        QTest::newRow("nobody") << QStringLiteral("홍길동") << QString() << QStringList{};
        // If % were a wildcard here every employee would come back; only 9%01, whose name holds a
        // literal %, does.
        QTest::newRow("percent in a name") << QStringLiteral("%") << QString() << QStringList{"9%01"};
        QTest::newRow("percent in a number") << QString() << QStringLiteral("%0") << QStringList{"9%01"};
        QTest::newRow("underscore") << QString() << QStringLiteral("_") << QStringList{"9_02"};
        // Both texts must match: 언더_바 has number 9_02 with no %, and 백%할인 has no _, so nobody
        // qualifies.
        QTest::newRow("underscore and percent together") << QStringLiteral("_") << QStringLiteral("%") << QStringList{};
        // The quote is bound as a value, so it matches inside O'Brien instead of ending the text.
        QTest::newRow("quote") << QStringLiteral("'") << QString() << QStringList{"9903"};
        QTest::newRow("bracket") << QStringLiteral("[임") << QString() << QStringList{"9904"};
        QTest::newRow("backslash") << QStringLiteral("\\") << QString() << QStringList{"9905"};
    }

    void search()
    {
        QFETCH(QString, name);
        QFETCH(QString, no);
        QFETCH(QStringList, numbers);
        frm_S_employee *p = frm_S_employee::instance();
        search(p, name, no);
        // Reads the 사번 column in grid order, so the comparison checks both membership and the
        // by-name ordering.
        QCOMPARE(column(p->CS1, QStringLiteral("사번")), numbers);
        QCOMPARE(glRowCnt, qint32(numbers.size()));
        // An empty box history means no read error box was shown during the search.
        QVERIFY(MsgBox::history().isEmpty()); // no read failed
    }

    void confirmSavesTheWorkerAtOnce()
    {
        // The running-job screen starts with worker 0103, the value init stored.
        frm_S_dayReport *day = openJob(m_op);
        QCOMPARE(day->lblemployee_no->text(), QStringLiteral("0103"));
        // The script runs on the picker once the tap below opens it; pendingScripts() being 0
        // afterwards shows it was used.
        Modal::setNextScript([](QWidget *w) {
            auto *p = qobject_cast<frm_S_employee *>(w);
            QVERIFY(p);
            // "하" matches one employee, 윤하은 (0108), so row 1 is that worker.
            search(p, QStringLiteral("하"), QString());
            QCOMPARE(p->ss->maxRows(), 1);
            tapCell(p->CS1, QStringLiteral("작업자명"), 1);
            tap(p->cmdSave);
            QVERIFY(!p->isVisible());
        });
        Tap::tap(day->lblEmployee_name); // opens the picker
        QCOMPARE(Modal::pendingScripts(), 0);
        // After the deletions are flushed the picker no longer exists, which is why the next
        // instance() further down must build a new one.
        flushDeletes();
        QVERIFY(!frm_S_employee::exists());
        // The stored worker changed before the running-job screen saved anything, which shows that
        // the picker itself writes it.
        QCOMPARE(storedWorker(), QStringLiteral("0108"));
        QCOMPARE(day->lblEmployee_name->text(), QStringLiteral("윤하은"));
        QCOMPARE(day->lblemployee_no->text(), QStringLiteral("0108"));
        QVERIFY(!Modal::history().join('|').contains(QStringLiteral("저장 실패")));

        // The next opening is fresh: empty boxes, every employee.
        frm_S_employee *again = frm_S_employee::instance();
        QVERIFY(again->txtemployee_name->text().isEmpty());
        QCOMPARE(again->ss->maxRows(), 13);
    }

    void confirmTakesTheTappedRow()
    {
        frm_S_dayReport *day = openJob(m_op);
        Modal::setNextScript([](QWidget *w) {
            auto *p = qobject_cast<frm_S_employee *>(w);
            const int row = rowOf(p->CS1, QStringLiteral("사번"), QStringLiteral("0105"));
            // The row must not be the first one, so that a save that took row 1 by default would
            // fail this test.
            QVERIFY(row > 1);
            tapCell(p->CS1, QStringLiteral("사번"), row);
            tap(p->cmdSave);
        });
        Tap::tap(day->lblEmployee_name); // opens the picker
        QCOMPARE(Modal::pendingScripts(), 0);
        QCOMPARE(storedWorker(), QStringLiteral("0105"));
        QCOMPARE(day->lblEmployee_name->text(), QStringLiteral("정현우"));
    }

    // Tap 김민수, then 윤하은 with a finger that wobbles, on the name, the number or the row mark,
    // and 등록: 윤하은 is saved and shown.
    void wobblingTapSavesItsWorker_data()
    {
        // An empty column id maps to column 0 below, the row mark.
        QTest::addColumn<QString>("colId"); // empty: the row mark
        QTest::addColumn<QPoint>("wobble");
        QTest::newRow("10 px") << QStringLiteral("작업자명") << QPoint(0, 10);
        QTest::newRow("15 px") << QStringLiteral("사번") << QPoint(-15, 0);
        QTest::newRow("20 px") << QStringLiteral("작업자명") << QPoint(0, -20);
        QTest::newRow("20 px aslant") << QStringLiteral("사번") << QPoint(10, 10);
        QTest::newRow("20 px on the mark") << QString() << QPoint(0, 20);
    }
    void wobblingTapSavesItsWorker()
    {
        QFETCH(QString, colId);
        QFETCH(QPoint, wobble);
        frm_S_dayReport *day = openJob(m_op);
        Modal::setNextScript([colId, wobble](QWidget *w) {
            auto *p = qobject_cast<frm_S_employee *>(w);
            QVERIFY(p);
            p->show();
            const int first = rowOf(p->CS1, QStringLiteral("작업자명"), QStringLiteral("김민수"));
            const int other = rowOf(p->CS1, QStringLiteral("작업자명"), QStringLiteral("윤하은"));
            QVERIFY(first > 0 && other > 0 && other != first);
            tapCell(p->CS1, QStringLiteral("작업자명"), first);
            Tap::wobbleCell(p->ss, colId.isEmpty() ? 0 : p->ss->colFromId(colId), other, wobble);
            // Even a 20 px wobble must leave the second-tapped row active, so 등록 takes 윤하은 and not
            // 김민수.
            QCOMPARE(p->ss->activeRow(), other);
            tap(p->cmdSave);
        });
        Tap::tap(day->lblEmployee_name); // opens the picker
        QCOMPARE(Modal::pendingScripts(), 0);
        QCOMPARE(day->lblEmployee_name->text(), QStringLiteral("윤하은"));
        QCOMPARE(storedWorker(), value(QStringLiteral("SELECT employee_no FROM B_EMPLOYEE WHERE employee_name = ?"),
                                       {QStringLiteral("윤하은")})
                                     .toString());
    }

    // Tap 김민수, scroll the list with a finger that lands on 정현우, tap 등록: 김민수 is saved. The
    // drag leaves the chosen row and the selection as they were.
    void dragChoosesNoWorker()
    {
        frm_S_dayReport *day = openJob(m_op);
        Modal::setNextScript([](QWidget *w) {
            auto *p = qobject_cast<frm_S_employee *>(w);
            QVERIFY(p);
            p->show();
            // The drag only counts as a scroll if there is room to scroll.
            QVERIFY(p->ss->verticalScrollBar()->maximum() > 0); // a list long enough to scroll
            const int chosen = rowOf(p->CS1, QStringLiteral("작업자명"), QStringLiteral("김민수"));
            const int other = rowOf(p->CS1, QStringLiteral("작업자명"), QStringLiteral("정현우"));
            QVERIFY(chosen > 0 && other > 0 && other != chosen);
            tapCell(p->CS1, QStringLiteral("작업자명"), chosen);
            // The drag starts on 정현우; the checks that follow confirm that it moved neither the
            // active row nor the selection away from 김민수.
            dragFrom(p->CS1, QStringLiteral("사번"), other, other > chosen ? 2 : -2);
            QCOMPARE(p->ss->activeRow(), chosen);
            QCOMPARE(p->ss->selectedRows(), QList<int>{chosen});
            tap(p->cmdSave);
        });
        Tap::tap(day->lblEmployee_name); // opens the picker
        QCOMPARE(Modal::pendingScripts(), 0);
        QCOMPARE(day->lblEmployee_name->text(), QStringLiteral("김민수"));
        QCOMPARE(storedWorker(), value(QStringLiteral("SELECT employee_no FROM B_EMPLOYEE WHERE employee_name = ?"),
                                       {QStringLiteral("김민수")})
                                     .toString());
    }

    // The running-job grid has cells to edit: a drag over its rows selects them as a block (its
    // 취소 takes the selected rows), and scrolls nothing.
    void runningJobGridKeepsBlockSelection()
    {
        frm_S_dayReport *day = openJob(m_op);
        day->show();
        while (day->ss->maxRows() < 3) day->CS1->OneAddRow(day->ss->maxRows() + 1); // as 공정품 추가 adds them
        const int rows = day->ss->maxRows();
        QVERIFY2(rows >= 3, qPrintable(QString::number(rows)));
        QSignalSpy clicks(day->ss, &fpSpread::Click);
        int col = 1;
        while (day->ss->colHidden(col)) ++col;
        dragFrom(day->ss, col, rows, 2);
        // Dragging up two rows from the last row selects it and the two above it; with 3 rows that
        // is 1, 2 and 3.
        QCOMPARE(day->ss->selectedRows(), (QList<int>{rows - 2, rows - 1, rows}));
        // A Click would open a picker or keypad; the drag must only select.
        QCOMPARE(clicks.count(), 0); // no picker or keypad opened
        QVERIFY(Modal::history().isEmpty());
    }

    void closeChangesNothing()
    {
        frm_S_dayReport *day = openJob(m_op);
        Modal::setNextScript([](QWidget *w) {
            auto *p = qobject_cast<frm_S_employee *>(w);
            // Row 2 is tapped but Command14 closes the picker, so nothing is saved and 0103 (박지훈)
            // stays.
            tapCell(p->CS1, QStringLiteral("작업자명"), 2);
            tap(p->Command14);
            QVERIFY(!p->isVisible());
        });
        Tap::tap(day->lblEmployee_name); // opens the picker
        QCOMPARE(Modal::pendingScripts(), 0);
        flushDeletes();
        QVERIFY(!frm_S_employee::exists());
        QCOMPARE(storedWorker(), QStringLiteral("0103"));
        QCOMPARE(day->lblemployee_no->text(), QStringLiteral("0103"));
        QCOMPARE(day->lblEmployee_name->text(), QStringLiteral("박지훈"));
    }

    void confirmOnAnEmptyListIsIgnored()
    {
        frm_S_dayReport *day = openJob(m_op);
        Modal::setNextScript([](QWidget *w) {
            auto *p = qobject_cast<frm_S_employee *>(w);
            search(p, QStringLiteral("홍길동"), QString());
            // With no rows there is nobody to save, so the tap leaves the picker open and
            // Command14 closes it.
            tap(p->cmdSave);
            QVERIFY(p->isVisible()); // nobody chosen: the picker waits for a choice or close
            tap(p->Command14);
        });
        Tap::tap(day->lblEmployee_name); // opens the picker
        QCOMPARE(Modal::pendingScripts(), 0);
        QCOMPARE(storedWorker(), QStringLiteral("0103"));
        QCOMPARE(day->lblemployee_no->text(), QStringLiteral("0103"));
    }

    void failedSaveShowsNoticeAndTheChosenWorker()
    {
        frm_S_dayReport *day = openJob(m_op);
        // The trigger makes any update of P_SANGSAN_MASTER abort, which forces the picker's save
        // to fail.
        QVERIFY(exec(QStringLiteral("CREATE TRIGGER t_refuse BEFORE UPDATE ON P_SANGSAN_MASTER "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        Modal::setNextScript([](QWidget *w) {
            auto *p = qobject_cast<frm_S_employee *>(w);
            search(p, QString(), QStringLiteral("0101"));
            tapCell(p->CS1, QStringLiteral("작업자명"), 1);
            tap(p->cmdSave);
        });
        Tap::tap(day->lblEmployee_name); // opens the picker
        QCOMPARE(Modal::pendingScripts(), 0);
        // Dropped at once so that init's reset of the worker in the next test can update the
        // record again.
        QVERIFY(exec(QStringLiteral("DROP TRIGGER t_refuse")));
        QVERIFY(Modal::history().contains(QStringLiteral("frm_MSG_001: 저장 실패")));
        QCOMPARE(storedWorker(), QStringLiteral("0103"));
        // The screen shows the chosen worker 0101 (김민수) even though the stored worker stayed 0103.
        QCOMPARE(day->lblemployee_no->text(), QStringLiteral("0101"));
        QCOMPARE(day->lblEmployee_name->text(), QStringLiteral("김민수"));
        flushDeletes();
        QVERIFY(!frm_S_employee::exists());
    }
};

// Builds the application and runs every private slot as a test.
QTEST_MAIN(tst_employee)
#include "tst_employee.moc"
