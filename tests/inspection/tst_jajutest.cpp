// The self-inspection screen driven as an inspector does: loading a product's items with a stored
// inspection, readings typed on the keypad and judged at once, the completeness mark both ways,
// the inspector picker, saving, reopening and saving untouched, the delete and its confirmation,
// and the product picture with its fall-backs.
#include "screen_fixture.h"
#include "tests/ui/UiTest.h"

#include "foundation/AppEnv.h"
#include "inspection/frm_MSG_004.h"
#include "inspection/frm_S_jaju_employee.h"
#include "ui/frm_MSG_001.h"
#include "ui/frmImgShow.h"

#include <QDateEdit>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using namespace JajuFx;
using namespace ScreenFx;

// init gives each test its own database copy and looks up the two work orders the tests open.
class tst_jajutest : public QObject {
    Q_OBJECT
    QTemporaryDir *m_dir = nullptr;
    // Read in init from the fixture's S0002 work order whose end_yn is '2'.
    QString m_seq008; // today's running S0002 order
    // The sequence of the only stored S0001 header, which many tests reopen, update or delete.
    QString m_seqOld; // the open S0001 order with the demo's earlier inspection

    QStringList notices() const
    {
        QStringList out;
        for (const QString &h : Modal::history())
            if (h.startsWith(QLatin1String("frm_MSG_001: "))) out << h.mid(13);
        return out;
    }

private slots:
    void init()
    {
        m_dir = new QTemporaryDir();
        QVERIFY(setUp(*m_dir));
        m_seq008 = value(QStringLiteral(
                             "SELECT seq FROM B_JAKUPJISI_MASTER WHERE product_code = 'S0002' AND end_yn = '2'"))
                       .toString();
        m_seqOld = value(QStringLiteral("SELECT seq FROM Q_CHOJUNGJONGTEST_RESULT WHERE product_code = 'S0001'"))
                       .toString();
        // Every test opens one of these orders, so a missing row stops the test here instead of
        // failing later in an unclear way.
        QVERIFY(!m_seq008.isEmpty() && !m_seqOld.isEmpty());
        // Scripts and histories are cleared, so each test's checks see only the dialogs it opened
        // itself.
        Modal::clearScripts();
        Modal::clearHistory();
        MsgBox::clearHistory();
    }
    void cleanup()
    {
        // A script still pending means a dialog the test expected never opened.
        QCOMPARE(Modal::pendingScripts(), 0);
        // The forms are unloaded and their deferred deletes flushed before the connection is
        // closed and the folder removed.
        frm_S_jajutest::unload();
        frm_S_jaju_employee::unload();
        flushDeletes();
        if (gAdoCn) gAdoCn->db().close();
        delete m_dir;
        m_dir = nullptr;
    }

    void layout()
    {
        frm_S_jajutest *f = open(QStringLiteral("S0002"), m_seq008, QStringLiteral("주간"), QStringLiteral("QS-0004"));
        QCOMPARE(f->windowTitle(), QStringLiteral("자주검사등록"));
        // The sheet has 25 columns under two header rows.
        QCOMPARE(f->ss->maxCols(), 25);
        QCOMPARE(f->ss->colHeaderRows(), 2);
        // Row -1000 is the upper header row and -999 the lower one, which holds the count labels
        // under each reading group.
        QCOMPARE(f->ss->text(2, -1000), QStringLiteral("검사항목"));
        QCOMPARE(f->ss->text(5, -1000), QStringLiteral("SPEC"));
        QCOMPARE(f->ss->text(11, -1000), QStringLiteral("초물"));
        QCOMPARE(f->ss->text(13, -1000), QStringLiteral("종물"));
        QCOMPARE(f->ss->text(11, -999), QStringLiteral("1회"));
        // Columns are found by their id; the x3 reading sits at column 13 and the confirmation
        // column at column 20.
        QCOMPARE(f->ss->colFromId(QStringLiteral("x3")), 13);
        QCOMPARE(f->ss->colFromId(QStringLiteral("검사확인")), 20);
        // QVERIFY2 reports the id of any column that should be hidden but is not.
        for (const char *hidden : {"세부출하검사번호", "검사항목코드", "검사구", "x4", "x9", "비고", "검사자"})
            QVERIFY2(f->ss->colHidden(f->ss->colFromId(QString::fromUtf8(hidden))), hidden);
        QVERIFY(!f->ss->colHidden(f->ss->colFromId(QStringLiteral("판정"))));
        QVERIFY(!f->btn_deletejaju->isVisible());
        // The test date comes from the fixed clock and cannot be edited.
        QCOMPARE(f->dtptest_date->date(), fixedNow().date());
        QVERIFY(!f->dtptest_date->isEnabled());
        QCOMPARE(f->lblDate->text(), QStringLiteral("2024-05-12"));
        QCOMPARE(f->lblTime->text(), QStringLiteral("10:30:45"));
        // One reading is entered before rendering, so the saved picture shows a judged row.
        enter(f, QStringLiteral("QS-0004-02"), QStringLiteral("x1"), QStringLiteral("45.6"));
        UiTest::render(f, QStringLiteral("frm_S_jajutest.png"));
    }

    // Items of the sheets in force in sortby order, the stored result of the same product, shift
    // and work whatever its date, its inspector, mark and verdict, uncoloured.
    void loadShowsTheStoredInspection()
    {
        frm_S_jajutest *f = open(QStringLiteral("S0001"), m_seqOld, QStringLiteral("주간"), QStringLiteral("QS-0001"));
        // Only items of sheets in force are listed, in sortby order.
        QCOMPARE(f->ss->maxRows(), 3); // QS-0003 is not in force
        QCOMPARE(f->CS1->TextWithColID(QStringLiteral("항목명"), 1), QStringLiteral("외관 상태"));
        QCOMPARE(f->CS1->TextWithColID(QStringLiteral("유형명"), 2), QStringLiteral("치수검사"));
        // The stored reading and verdict are shown as read from the database.
        QCOMPARE(f->CS1->TextWithColID(QStringLiteral("x2"), 2), QStringLiteral("1653"));
        QCOMPARE(f->CS1->TextWithColID(QStringLiteral("판정"), 2), QStringLiteral("불합격"));
        QCOMPARE(f->lbl_employee->text(), QStringLiteral("정현우"));
        QCOMPARE(f->lblemployee_no->text(), QStringLiteral("0105"));
        // The completeness mark and the fail option come from the stored header.
        QVERIFY(f->optCheck->isChecked());
        QVERIFY(f->optNotpass->isChecked());
        // Shown as stored and uncoloured: nothing is judged at load, the failing 1653 included.
        for (int r = 1; r <= 3; ++r)
            for (const char *c : {"x1", "x2", "x3", "판정"}) QVERIFY2(!red(f, QString::fromUtf8(c), r), c);
        // Column 0, which shows a tick when a row passes, stays empty at load.
        QCOMPARE(f->ss->text(0, 1), QString());
        // A reading entered judges its row: then the stored 1653 shows red.
        enter(f, QStringLiteral("QS-0001-02"), QStringLiteral("x1"), QStringLiteral("1651"));
        // The stored 1653 is out of spec, so it and the verdict turn red, while the new 1651 stays
        // black.
        QVERIFY(red(f, QStringLiteral("x2"), 2) && red(f, QStringLiteral("판정"), 2));
        QVERIFY(!red(f, QStringLiteral("x1"), 2));
        // Reloading redraws the rows, which clears every judgement colour.
        f->lsQuery(); // loaded again: uncoloured again
        QVERIFY(!red(f, QStringLiteral("x2"), 2) && !red(f, QStringLiteral("판정"), 2));

        // The night shift of the same work has no stored result.
        f = open(QStringLiteral("S0001"), m_seqOld, QStringLiteral("야간"), QStringLiteral("QS-0001"));
        // The night shift lists the same three items but has no stored readings, inspector, mark
        // or verdict.
        QCOMPARE(f->ss->maxRows(), 3);
        QCOMPARE(f->CS1->TextWithColID(QStringLiteral("x2"), 2), QString());
        QCOMPARE(f->lbl_employee->text(), QString());
        QVERIFY(!f->optCheck->isChecked());
        QVERIFY(!f->optPass->isChecked() && !f->optNotpass->isChecked());
    }

    void productWithoutVehicleListsNothing()
    {
        // No item is listed for a vehicle code that matches nothing.
        QVERIFY(exec(QStringLiteral("UPDATE B_PRODUCT_MASTER SET car_code = 'XX' WHERE product_code = 'S0002'")));
        frm_S_jajutest *f = open(QStringLiteral("S0002"), m_seq008, QStringLiteral("주간"), QStringLiteral("QS-0004"));
        QCOMPARE(f->ss->maxRows(), 0);
        // Saving an empty list writes nothing and shows no notice.
        tap(f->btn_Savejaju); // nothing to save
        QVERIFY(notices().isEmpty());
        // Only the header that was already stored remains.
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Q_CHOJUNGJONGTEST_RESULT")).toInt(), 1);
    }

    void readingsAreJudgedAsTheyAreEntered()
    {
        frm_S_jajutest *f = open(QStringLiteral("S0002"), m_seq008, QStringLiteral("주간"), QStringLiteral("QS-0004"));
        const int both = rowOf(f->CS1, QStringLiteral("QS-0004-02"));    // 44.5 .. 45.5
        const int minOnly = rowOf(f->CS1, QStringLiteral("QS-0004-03")); // 2.5 and over
        // 45.5 is exactly the upper limit and passes, so the limits are inclusive.
        enter(f, QStringLiteral("QS-0004-02"), QStringLiteral("x1"), QStringLiteral("45.5"));
        QCOMPARE(f->CS1->TextWithColID(QStringLiteral("x1"), both), QStringLiteral("45.5"));
        QCOMPARE(f->CS1->TextWithColID(QStringLiteral("판정"), both), QStringLiteral("합격"));
        QVERIFY(f->optPass->isChecked());
        // A passing row gets a tick in column 0.
        QCOMPARE(f->ss->text(0, both), QStringLiteral("√"));

        // 45.6 is above the limit. Only that reading and the verdict turn red; the passing x1
        // stays black.
        enter(f, QStringLiteral("QS-0004-02"), QStringLiteral("x2"), QStringLiteral("45.6"));
        QCOMPARE(f->CS1->TextWithColID(QStringLiteral("판정"), both), QStringLiteral("불합격"));
        QVERIFY(red(f, QStringLiteral("x2"), both) && red(f, QStringLiteral("판정"), both));
        QVERIFY(!red(f, QStringLiteral("x1"), both));
        QVERIFY(f->optNotpass->isChecked());

        // 2.4 is under the minimum of an item that has only a lower limit.
        enter(f, QStringLiteral("QS-0004-03"), QStringLiteral("x1"), QStringLiteral("2.4"));
        QCOMPARE(f->CS1->TextWithColID(QStringLiteral("판정"), minOnly), QStringLiteral("불합격"));
        QVERIFY(red(f, QStringLiteral("판정"), minOnly));
        QVERIFY(!red(f, QStringLiteral("x1"), minOnly)); // one limit only: the reading stays black

        // Correcting the failing reading judges the row afresh; another row still fails.
        enter(f, QStringLiteral("QS-0004-02"), QStringLiteral("x2"), QStringLiteral("45"));
        // Correcting x2 to 45 judges the row afresh, but the failing QS-0004-03 keeps the overall
        // verdict at fail.
        QCOMPARE(f->CS1->TextWithColID(QStringLiteral("판정"), both), QStringLiteral("합격"));
        QVERIFY(!red(f, QStringLiteral("x2"), both));
        QVERIFY(f->optNotpass->isChecked());
        enter(f, QStringLiteral("QS-0004-03"), QStringLiteral("x1"), QStringLiteral("3"));
        // With 3, the last failing row passes, and so does the whole sheet.
        QVERIFY(f->optPass->isChecked());

        // A closed keypad leaves the cell; a word fails on the dashes row, OK passes.
        enter(f, QStringLiteral("QS-0004-02"), QStringLiteral("x1"), QStringLiteral("99"), false);
        // The keypad was closed without confirming, so the earlier 45.5 stays in the cell.
        QCOMPARE(f->CS1->TextWithColID(QStringLiteral("x1"), both), QStringLiteral("45.5"));
        // G enters the fail word, which fails this row; K, entered next, gives the pass word.
        enter(f, QStringLiteral("QS-0004-05"), QStringLiteral("x1"), QStringLiteral("G"));
        QCOMPARE(f->CS1->TextWithColID(QStringLiteral("판정"), rowOf(f->CS1, QStringLiteral("QS-0004-05"))),
                 QStringLiteral("불합격"));
        enter(f, QStringLiteral("QS-0004-05"), QStringLiteral("x1"), QStringLiteral("K"));
        QCOMPARE(f->CS1->TextWithColID(QStringLiteral("판정"), rowOf(f->CS1, QStringLiteral("QS-0004-05"))),
                 QStringLiteral("합격"));

        // The confirmation column takes a value without judging.
        enter(f, QStringLiteral("QS-0004-04"), QStringLiteral("검사확인"), QStringLiteral("1"));
        // The value is stored, but the verdict stays empty because this column is not judged.
        QCOMPARE(f->CS1->TextWithColID(QStringLiteral("검사확인"), rowOf(f->CS1, QStringLiteral("QS-0004-04"))),
                 QStringLiteral("1"));
        QCOMPARE(f->CS1->TextWithColID(QStringLiteral("판정"), rowOf(f->CS1, QStringLiteral("QS-0004-04"))), QString());
        // A tap outside the reading columns opens nothing.
        tapCell(f->ss, f->ss->colFromId(QStringLiteral("항목명")), both);
        // Nine keypads have opened, one for each entry in this test; tapping the item-name column
        // added none.
        QCOMPARE(Modal::history().filter(QStringLiteral("frmKey2_jaju")).size(), 9);
    }

    // On the 1280 x 768 screen: the sheet fits it, and the keypad opens at its own place, 9795,
    // 3000 twips, whichever reading is tapped, with every key on the screen.
    void keypadOpensAtItsPlace_data()
    {
        QTest::addColumn<QString>("id");
        // One case for each reading column plus the confirmation column.
        for (const char *id : {"x1", "x2", "x3", "검사확인"}) QTest::newRow(id) << QString::fromUtf8(id);
    }
    void keypadOpensAtItsPlace()
    {
        QFETCH(QString, id);
        // A 1280 by 768 screen, in pixels, at the origin.
        const QRect screen(0, 0, 1280, 768);
        frm_S_jajutest *f = open(QStringLiteral("S0002"), m_seq008, QStringLiteral("주간"), QStringLiteral("QS-0004"));
        // The form must be shown before its frame geometry can be checked.
        f->show();
        QVERIFY(screen.contains(f->frameGeometry()));
        QVERIFY(screen.contains(screenRect(f->btn_Savejaju)) && screen.contains(screenRect(f->btnExit)));
        QPoint at;
        QList<QRect> keys;
        Modal::setNextScript([&](QWidget *w) {
            at = w->pos();
            // Each button's rectangle is moved into the same coordinates as the keypad's position,
            // and the keypad is then closed without a value.
            for (fpBtn *b : w->findChildren<fpBtn *>()) keys << QRect(w->pos() + b->pos(), b->size());
            tap(qobject_cast<frmKey2_jaju *>(w)->Command14);
        });
        tapCell(f->ss, f->ss->colFromId(id), 2);
        // The keypad opens at the same twips point whichever column was tapped.
        QCOMPARE(at, twipsPoint(9795, 3000));
        // Sixteen keys, each of which must lie wholly on the screen.
        QCOMPARE(keys.size(), 16);
        for (const QRect &k : keys) QVERIFY(screen.contains(k));
    }

    void completenessFollowsTheReadings()
    {
        frm_S_jajutest *f = open(QStringLiteral("S0002"), m_seq008, QStringLiteral("주간"), QStringLiteral("QS-0004"));
        const QStringList items{QStringLiteral("QS-0004-01"), QStringLiteral("QS-0004-02"),
                                QStringLiteral("QS-0004-03"), QStringLiteral("QS-0004-04"),
                                QStringLiteral("QS-0004-05")};
        // One value for each item that is within its spec: the pass word for the word items and
        // in-range numbers for the others.
        const QStringList good{QStringLiteral("K"), QStringLiteral("45"), QStringLiteral("3"), QStringLiteral("0.1"),
                               QStringLiteral("K")};
        for (int i = 0; i < items.size(); ++i)
            for (const char *x : {"x1", "x2", "x3"}) {
                // The mark stays off until the last of the fifteen readings has been entered.
                QVERIFY(!f->optCheck->isChecked());
                enter(f, items[i], QString::fromLatin1(x), good[i]);
            }
        QVERIFY(f->optCheck->isChecked());
        QVERIFY(f->optPass->isChecked());

        const int row = rowOf(f->CS1, QStringLiteral("QS-0004-02"));
        // The reading is cleared through the in-cell editor instead of the keypad: select all,
        // Backspace, then Return commits an empty cell.
        f->ss->setActiveCell(f->ss->colFromId(QStringLiteral("x3")), row);
        f->ss->setEditMode(true);
        auto *editor = f->ss->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(f->CS1->TextWithColID(QStringLiteral("x3"), row), QString());
        // One empty reading is enough to turn the mark off again.
        QVERIFY(!f->optCheck->isChecked());
    }

    // Entered, inspector picked, saved; reopened as saved; saved again untouched; still the same.
    void saveReopenAndSaveUntouched()
    {
        frm_S_jajutest *f = open(QStringLiteral("S0002"), m_seq008, QStringLiteral("주간"), QStringLiteral("QS-0004"));
        enter(f, QStringLiteral("QS-0004-02"), QStringLiteral("x1"), QStringLiteral("45.2"));
        // 0.5 is over the item's 0.3 limit, so the sheet fails.
        enter(f, QStringLiteral("QS-0004-04"), QStringLiteral("x1"), QStringLiteral("0.5")); // over 0.3

        Modal::setNextScript([](QWidget *w) {
            auto *p = qobject_cast<frm_S_jaju_employee *>(w);
            QVERIFY(p);
            // The picker lists eight workers sorted by name; tapping column 2 of row 3 and then
            // cmdSave picks that worker.
            QCOMPARE(p->ss->maxRows(), 8);
            QCOMPARE(p->CS1->TextWithColID(QStringLiteral("작업자명"), 1), QStringLiteral("강수빈")); // by name
            tapCell(p->ss, 2, 3);
            tap(p->cmdSave);
        });
        // Tapping the inspector label opens the picker, which runs the script above.
        tap(f->lbl_employee);
        const QString pickedName = f->lbl_employee->text();
        const QString pickedNo = f->lblemployee_no->text();
        QVERIFY(!pickedNo.isEmpty());

        tap(f->btn_Savejaju);
        // Exactly one notice is expected: that the save worked.
        QCOMPARE(notices(), QStringList{QStringLiteral("저장이 완료되었습니다.")});
        flushDeletes();
        // Reloaded without being shown: labels at their first captions, the grid empty.
        QVERIFY(frm_S_jajutest::exists());
        f = frm_S_jajutest::instance();
        QVERIFY(!f->isVisible());
        QCOMPARE(f->ss->maxRows(), 0);
        QCOMPARE(f->lbl_seq->text(), QString());
        // Result, mark, inspector, passed and bad quantities, and number, joined with slashes so a
        // single comparison checks them all.
        const QString header = QStringLiteral(
            "SELECT process_test_result || '/' || process_test_check || '/' || process_tester_id"
            " || '/' || process_pass_su || '/' || process_bad_su || '/' || process_num"
            " FROM Q_CHOJUNGJONGTEST_RESULT WHERE seq = ?");
        // A fail with an incomplete sheet stores 0/0, all 120 as bad, under the date's first
        // number.
        QCOMPARE(value(header, {m_seq008}).toString(),
                 QStringLiteral("0/0/") + pickedNo + QStringLiteral("/0/120/20240512001"));

        // The stored fail is shown uncoloured, since nothing is judged at load.
        f = open(QStringLiteral("S0002"), m_seq008, QStringLiteral("주간"), QStringLiteral("QS-0004"));
        const int row = rowOf(f->CS1, QStringLiteral("QS-0004-04"));
        QCOMPARE(f->CS1->TextWithColID(QStringLiteral("판정"), row), QStringLiteral("불합격"));
        QVERIFY(!red(f, QStringLiteral("판정"), row) && !red(f, QStringLiteral("x1"), row));
        QCOMPARE(f->lbl_employee->text(), pickedName);
        QVERIFY(f->optNotpass->isChecked());
        // Saving without any change must store the same header.
        tap(f->btn_Savejaju);
        flushDeletes();
        QCOMPARE(value(header, {m_seq008}).toString(),
                 QStringLiteral("0/0/") + pickedNo + QStringLiteral("/0/120/20240512001"));

        // Corrected to a pass, saved, then saved untouched twice: the pass stays.
        f = open(QStringLiteral("S0002"), m_seq008, QStringLiteral("주간"), QStringLiteral("QS-0004"));
        // 0.2 is within the limit, so the sheet becomes a pass.
        enter(f, QStringLiteral("QS-0004-04"), QStringLiteral("x1"), QStringLiteral("0.2"));
        QVERIFY(f->optPass->isChecked());
        tap(f->btn_Savejaju);
        flushDeletes();
        for (int i = 0; i < 2; ++i) {
            f = open(QStringLiteral("S0002"), m_seq008, QStringLiteral("주간"), QStringLiteral("QS-0004"));
            QVERIFY(f->optPass->isChecked());
            tap(f->btn_Savejaju);
            flushDeletes();
            // The pass stays through untouched saves: result 1, all 120 passed, same number.
            QCOMPARE(value(header, {m_seq008}).toString(),
                     QStringLiteral("1/0/") + pickedNo + QStringLiteral("/120/0/20240512001"));
        }
        // Still five item rows; the later saves updated them rather than adding more.
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Q_CHOJUNGJONGTEST_RESULT_SUB WHERE seq = ?"), {m_seq008})
                     .toInt(),
                 5);
    }

    // The work's inspection was stored under the earlier sheet number, and the standard has been
    // revised since: the screen shows each item once with what was stored, its verdict and mark;
    // the save updates that one header; reopened, each item shows once with what was saved.
    void revisedSheetKeepsTheOneInspection()
    {
        // The stored header and its items are moved to QS-0003, a sheet no longer in force, while
        // the screen opens under QS-0001.
        QVERIFY(exec(QStringLiteral("UPDATE Q_CHOJUNGJONGTEST_RESULT SET process_test_num = 'QS-0003' WHERE seq = ?"),
                     {m_seqOld}));
        QVERIFY(
            exec(QStringLiteral("UPDATE Q_CHOJUNGJONGTEST_RESULT_SUB SET process_test_num = 'QS-0003' WHERE seq = ?"),
                 {m_seqOld}));
        // Kept so the check after the save can show the number survived.
        const QString number = value(QStringLiteral("SELECT process_num FROM Q_CHOJUNGJONGTEST_RESULT WHERE seq = ?"),
                                     {m_seqOld})
                                   .toString();
        const QString headers = QStringLiteral("SELECT COUNT(*) FROM Q_CHOJUNGJONGTEST_RESULT WHERE seq = ?");
        const QString items = QStringLiteral("SELECT COUNT(*) FROM Q_CHOJUNGJONGTEST_RESULT_SUB WHERE seq = ?");

        frm_S_jajutest *f = open(QStringLiteral("S0001"), m_seqOld, QStringLiteral("주간"), QStringLiteral("QS-0001"));
        QCOMPARE(f->ss->maxRows(), 3);
        // Items are matched to what was stored even though the sheet code differs.
        QCOMPARE(f->CS1->TextWithColID(QStringLiteral("x2"), 2), QStringLiteral("1653"));
        QVERIFY(f->optCheck->isChecked());
        QVERIFY(f->optNotpass->isChecked()); // the stored verdict
        enter(f, QStringLiteral("QS-0001-02"), QStringLiteral("x2"), QStringLiteral("1651"));
        QCOMPARE(f->CS1->TextWithColID(QStringLiteral("판정"), 2), QStringLiteral("합격"));
        QVERIFY(f->optPass->isChecked());
        tap(f->btn_Savejaju);
        QCOMPARE(notices(), QStringList{QStringLiteral("저장이 완료되었습니다.")});
        flushDeletes();
        // The save updated the one header and its three items and kept its number.
        QCOMPARE(value(headers, {m_seqOld}).toInt(), 1);
        QCOMPARE(value(items, {m_seqOld}).toInt(), 3);
        QCOMPARE(value(QStringLiteral("SELECT process_num || '/' || process_test_result || '/' || process_test_check"
                                      " FROM Q_CHOJUNGJONGTEST_RESULT WHERE seq = ?"),
                       {m_seqOld})
                     .toString(),
                 number + QStringLiteral("/1/1"));

        for (int i = 0; i < 2; ++i) {
            f = open(QStringLiteral("S0001"), m_seqOld, QStringLiteral("주간"), QStringLiteral("QS-0001"));
            QCOMPARE(f->ss->maxRows(), 3);
            QCOMPARE(f->CS1->TextWithColID(QStringLiteral("x2"), 2), QStringLiteral("1651"));
            QCOMPARE(f->CS1->TextWithColID(QStringLiteral("판정"), 2), QStringLiteral("합격"));
            // The stored first reading is shown as the pass word.
            QCOMPARE(f->CS1->TextWithColID(QStringLiteral("x1"), 1), QStringLiteral("OK"));
            QVERIFY(f->optPass->isChecked());
            QVERIFY(f->optCheck->isChecked());
            QCOMPARE(f->lbl_employee->text(), QStringLiteral("정현우"));
            tap(f->btn_Savejaju); // saved untouched: still the one header
            flushDeletes();
            QCOMPARE(value(headers, {m_seqOld}).toInt(), 1);
            QCOMPARE(value(items, {m_seqOld}).toInt(), 3);
        }

        // The delete takes the inspection whatever sheet it was stored under.
        f = open(QStringLiteral("S0001"), m_seqOld, QStringLiteral("주간"), QStringLiteral("QS-0001"));
        // Command14 confirms the delete.
        Modal::setNextScript([](QWidget *w) { tap(qobject_cast<frm_MSG_004 *>(w)->Command14); });
        f->btn_deletejaju->click();
        QCOMPARE(value(headers, {m_seqOld}).toInt(), 0);
        QCOMPARE(value(items, {m_seqOld}).toInt(), 0);
        flushDeletes();
        // The delete wrote no error log.
        QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("*.err")}, QDir::Files), QStringList());
    }

    void pickerCloseKeepsTheInspector()
    {
        frm_S_jajutest *f = open(QStringLiteral("S0001"), m_seqOld, QStringLiteral("주간"), QStringLiteral("QS-0001"));
        Modal::setNextScript([](QWidget *w) {
            auto *p = qobject_cast<frm_S_jaju_employee *>(w);
            QVERIFY(p);
            // A row is selected, but the picker is then closed with Command14, so the inspector
            // and number shown before stay.
            tapCell(p->ss, 2, 1);
            tap(p->Command14);
        });
        tap(f->lbl_employee);
        QCOMPARE(f->lbl_employee->text(), QStringLiteral("정현우"));
        QCOMPARE(f->lblemployee_no->text(), QStringLiteral("0105"));
    }

    void quantityNotANumberIsRefused()
    {
        // The quantity is the fifth argument; here its last character is a letter, so it is not a
        // number.
        frm_S_jajutest *f = open(QStringLiteral("S0002"), m_seq008, QStringLiteral("주간"), QStringLiteral("QS-0004"),
                                 QStringLiteral("12O"));
        enter(f, QStringLiteral("QS-0004-02"), QStringLiteral("x1"), QStringLiteral("45"));
        tap(f->btn_Savejaju);
        // A single notice is shown, starting with the refused quantity.
        QCOMPARE(notices().size(), 1);
        QVERIFY2(notices().first().startsWith(QStringLiteral("지시수량 12O은(는) 입력할 수 없는 값입니다.")),
                 qPrintable(notices().first()));
        // The form stays open after the refusal, and nothing is stored.
        QVERIFY(f->isVisible());
        QCOMPARE(
            value(QStringLiteral("SELECT COUNT(*) FROM Q_CHOJUNGJONGTEST_RESULT WHERE seq = ?"), {m_seq008}).toInt(),
            0);
    }

    void deleteAsksFirst()
    {
        frm_S_jajutest *f = open(QStringLiteral("S0001"), m_seqOld, QStringLiteral("주간"), QStringLiteral("QS-0001"));
        const QString stored = QStringLiteral("SELECT COUNT(*) FROM Q_CHOJUNGJONGTEST_RESULT_SUB WHERE seq = ?");

        // Command1 cancels; the form's answer AA then reads "Cancel".
        Modal::setNextScript([](QWidget *w) { tap(qobject_cast<frm_MSG_004 *>(w)->Command1); });
        f->btn_deletejaju->click();
        QCOMPARE(frm_MSG_004::AA, QStringLiteral("Cancel"));
        QCOMPARE(notices(), QStringList{QStringLiteral("삭제가 취소되었습니다.")});
        QCOMPARE(value(stored, {m_seqOld}).toInt(), 3);
        // The confirmation question was asked before the cancel.
        QVERIFY(Modal::history().contains(QStringLiteral("frm_MSG_004: 초중종검사를 삭제하시겠습니까?")));

        Modal::clearHistory();
        // Command14 confirms, which sets AA to "Exit".
        Modal::setNextScript([](QWidget *w) { tap(qobject_cast<frm_MSG_004 *>(w)->Command14); });
        f->btn_deletejaju->click();
        QCOMPARE(frm_MSG_004::AA, QStringLiteral("Exit"));
        QCOMPARE(notices(), QStringList{QStringLiteral("초중종검사가 삭제되었습니다.")});
        QCOMPARE(value(stored, {m_seqOld}).toInt(), 0);
        // The fixture's only header is gone along with its items.
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Q_CHOJUNGJONGTEST_RESULT")).toInt(), 0);
        // After deleting, the form hides itself and is destroyed at the next flush.
        QVERIFY(!f->isVisible());
        flushDeletes();
        QVERIFY(!frm_S_jajutest::exists());

        // Nothing stored: said so. No sheet number: nothing at all.
        f = open(QStringLiteral("S0001"), m_seqOld, QStringLiteral("주간"), QStringLiteral("QS-0001"));
        // Opened again with nothing stored, a confirmed delete shows this notice and keeps the
        // form open.
        Modal::clearHistory();
        Modal::setNextScript([](QWidget *w) { tap(qobject_cast<frm_MSG_004 *>(w)->Command14); });
        f->btn_deletejaju->click();
        QCOMPARE(notices(), QStringList{QStringLiteral("삭제할 초중종검사가 없습니다.")});
        QVERIFY(f->isVisible());
        QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("*.err")}, QDir::Files), QStringList()); // a notice
        Modal::clearHistory();
        // With the sheet-number label empty, the delete button opens no dialog at all.
        f->lbltest_num->setText(QString());
        f->btn_deletejaju->click();
        QVERIFY(Modal::history().isEmpty());
    }

    // The picture of the sheet when its path is on the terminal's own share prefix; the stock
    // picture otherwise, or when the file is missing; an empty frame when that is missing too.
    void picture_data()
    {
        QTest::addColumn<QString>("path");
        // Whether img/no_photo.gif exists in the program folder for this case.
        QTest::addColumn<bool>("stock");
        QTest::addColumn<QString>("expected"); // "product", "stock" or "none"
        // The path's host equals LOCAL_IP, and the file exists under the share.
        QTest::newRow("own share") << "\\\\192.168.10.15\\photo\\P.png" << true << "product";
        QTest::newRow("other host") << "\\\\192.168.99.15\\photo\\P.png" << true << "stock";
        QTest::newRow("no path") << "" << true << "stock";
        QTest::newRow("missing file") << "\\\\192.168.10.15\\photo\\none.png" << true << "stock";
        // The path climbs out of the share with "..", so the stock picture is shown.
        QTest::newRow("out of the share") << "\\\\192.168.10.15\\..\\..\\P.png" << true << "stock";
        // A link inside the share that points to a file outside it also gives the stock picture.
        QTest::newRow("link out of the share") << "\\\\192.168.10.15\\photo\\out.png" << true << "stock";
        // A link whose target stays within the share shows the product picture.
        QTest::newRow("link within the share") << "\\\\192.168.10.15\\photo\\in.png" << true << "product";
        // With neither picture available, the frame is left empty.
        QTest::newRow("no stock picture either") << "\\\\192.168.10.15\\photo\\none.png" << false << "none";
    }
    void picture()
    {
        QFETCH(QString, path);
        QFETCH(bool, stock);
        QFETCH(QString, expected);
        const QString prog = m_dir->path();
        QFile deploy(QDir(prog).filePath(QStringLiteral("deploy.ini")));
        QVERIFY(deploy.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The picture host is the same as LOCAL_IP, so the first 12 characters match. The mount is
        // the share folder created below in the program folder, which is where \\host\photo\...
        // paths are looked up.
        deploy.write(
            "[DEPLOY]\r\nDB_ENGINE=SQLITE\r\nDATA_DIR=.\r\nLOCAL_IP=192.168.10.15\r\n"
            "PICTURE_HOST=192.168.10.15\r\nPICTURE_MOUNT=share\r\nPICTURE_USER=qc\r\nPICTURE_PASSWORD=secret\r\n");
        deploy.close();
        // The deploy settings are read again, so the new picture host and mount take effect for
        // this test.
        AppEnv::reloadDeploy();
        QDir(prog).mkpath(QStringLiteral("share/photo"));
        // A 40 by 30 image, so the product picture can be told from the stock one by its size.
        QImage product(40, 30, QImage::Format_RGB32);
        product.fill(QColor(0, 0, 200));
        QVERIFY(product.save(QDir(prog).filePath(QStringLiteral("share/photo/P.png"))));
        // A second copy outside the share, used as the target of the outward link.
        QVERIFY(product.save(QDir(prog).filePath(QStringLiteral("P.png"))));
        // Links inside the share: one to a picture outside it, one to a picture within it.
        QFile::remove(QDir(prog).filePath(QStringLiteral("share/photo/out.png")));
        // QFile::link fails if the link name already exists, so any old link is removed first.
        QFile::remove(QDir(prog).filePath(QStringLiteral("share/photo/in.png")));
        QVERIFY(QFile::link(QDir(prog).filePath(QStringLiteral("P.png")),
                            QDir(prog).filePath(QStringLiteral("share/photo/out.png"))));
        // A relative target resolves from the link's own folder, share/photo, so it points to the
        // picture inside the share.
        QVERIFY(QFile::link(QStringLiteral("P.png"), QDir(prog).filePath(QStringLiteral("share/photo/in.png"))));
        QDir(prog).mkpath(QStringLiteral("img"));
        const QString stockFile = QDir(prog).filePath(QStringLiteral("img/no_photo.gif"));
        // The stock picture is removed, then copied back from the source tree only when the case
        // wants it.
        QFile::remove(stockFile);
        if (stock)
            QVERIFY(QFile::copy(QDir(TestDb::sourceDir()).filePath(QStringLiteral("db/img/no_photo.gif")), stockFile));
        // The picture path is stored on the QS-0004 sheet row, which the screen reads when it
        // loads the items.
        QVERIFY(exec(QStringLiteral("UPDATE Q_CHOJUNGJONGTEST_STD SET path = ? WHERE process_test_num = 'QS-0004'"),
                     {path}));

        frm_S_jajutest *f = open(QStringLiteral("S0002"), m_seq008, QStringLiteral("주간"), QStringLiteral("QS-0004"));
        const QPixmap shown = f->imgProduct->pixmap();
        QImage stockImage(stockFile);
        if (expected == QLatin1String("product")) {
            // The product picture is recognised by its 40 by 30 size.
            QCOMPARE(shown.size(), QSize(40, 30));
        } else if (expected == QLatin1String("stock")) {
            QVERIFY(!stockImage.isNull());
            // The stock picture is recognised by having the stock file's own size.
            QCOMPARE(shown.size(), stockImage.size());
        } else {
            QVERIFY(shown.isNull());
        }
        // A tap enlarges what is shown.
        tap(f->imgProduct);
        // Tapping the picture opens a viewer showing a picture of the same size.
        QVERIFY(frmImgShow::exists());
        QCOMPARE(frmImgShow::instance()->img->pixmap().size(), shown.size());
        // The viewer is unloaded here, since cleanup unloads only the inspection and picker forms.
        frmImgShow::unload();
    }

    void noActiveRowLeavesThePicture()
    {
        frm_S_jajutest *f = open(QStringLiteral("S0002"), m_seq008, QStringLiteral("주간"), QStringLiteral("QS-0004"));
        // A small red marker shows whether the picture gets replaced.
        QPixmap marker(7, 7);
        marker.fill(Qt::red);
        f->imgProduct->setPixmap(marker);
        // With a NULL vehicle code the reload lists no rows, so there is no active row to take a
        // picture from.
        QVERIFY(exec(QStringLiteral("UPDATE B_PRODUCT_MASTER SET car_code = NULL WHERE product_code = 'S0002'")));
        f->lsQuery();
        QCOMPARE(f->ss->maxRows(), 0);
        // The marker is still shown, so an empty list leaves the picture untouched.
        QCOMPARE(f->imgProduct->pixmap().size(), QSize(7, 7));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tst_jajutest t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_jajutest.moc"
