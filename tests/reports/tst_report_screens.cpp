// The three report screens driven as an operator does: view-all, process buttons, navigation,
// the date picker, exit, label counts and prints from the grid, and the route card button.
#include "report_fixture.h"
#include "tests/support/Tap.h"
#include "tests/ui/UiTest.h"

#include "foundation/ModFN.h"
#include "foundation/MsgBox.h"
#include "production/frm_S_dayReport.h"
#include "production/frm_S_jakupjisi_list_Total.h"
#include "reports/BoxLabel.h"
#include "reports/DataReport1.h"
#include "reports/frm_S_Report_badqty.h"
#include "reports/frm_S_Report_bigadong.h"
#include "reports/frm_S_Report_Sangsan.h"
#include "ui/clsSpread.h"
#include "ui/fpSpread.h"
#include "ui/frm_MSG_002.h"
#include "ui/frmKey2.h"
#include "ui/Modal.h"
#include "ui/ScreenChrome.h"

#include <QDateEdit>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QScopeGuard>
#include <QTest>

using namespace ReportFixture;

namespace {

// Four orders with one record each. 20260310001 (process 002, 100 good and 2 bad) and 20260310002
// (process 006, NULL lot) are this terminal's. 20260310003 is on E00, a machine without an
// address. 20260309001 lies on the day before.
QString plantSql()
{
    QString s = masterSql();
    s += QStringLiteral("INSERT INTO B_PROCESSBAD VALUES ('B01','미성형');\n");
    s += QStringLiteral("INSERT INTO B_BIGADONG VALUES ('01','금형교체');\n");
    s += orderSql(QStringLiteral("20260310001001"), QStringLiteral("2026-03-10"), QStringLiteral("002"),
                  QStringLiteral("E01"), QStringLiteral("3"));
    s += orderSql(QStringLiteral("20260310002001"), QStringLiteral("2026-03-10"), QStringLiteral("006"),
                  QStringLiteral("E02"), QStringLiteral("2"));
    s += orderSql(QStringLiteral("20260310003001"), QStringLiteral("2026-03-10"), QStringLiteral("002"),
                  QStringLiteral("E00"), QStringLiteral("3"));
    s += orderSql(QStringLiteral("20260309001001"), QStringLiteral("2026-03-09"), QStringLiteral("004"),
                  QStringLiteral("E01"), QStringLiteral("3"));
    s += recordSql(QStringLiteral("20260310001"), QStringLiteral("20260310001001"), QStringLiteral("2026-03-10"),
                   QStringLiteral("002"), QStringLiteral("P1"), 100, 2);
    // An empty QString for edate stores '' as the record's date, and lot NULL is the case
    // routeCardButton refuses.
    s += recordSql(QStringLiteral("20260310002"), QStringLiteral("20260310002001"), QStringLiteral("2026-03-10"),
                   QStringLiteral("006"), QStringLiteral("P2"), 10, 0, QString(), QStringLiteral("0101"),
                   QStringLiteral("NULL"));
    s += recordSql(QStringLiteral("20260310003"), QStringLiteral("20260310003001"), QStringLiteral("2026-03-10"),
                   QStringLiteral("002"), QStringLiteral("P1"), 1, 0);
    s += recordSql(QStringLiteral("20260309001"), QStringLiteral("20260309001001"), QStringLiteral("2026-03-09"),
                   QStringLiteral("004"), QStringLiteral("P1"), 3, 0);
    // One bad-quantity row and two downtime rows, one per record, give the badqty screen one row
    // and the bigadong screen two.
    s += QStringLiteral("INSERT INTO P_BADQTY (Op_seq_sub, ProcessBad_code, Bad_Qty, process_code) VALUES "
                        "('20260310001','B01',2,'002');\n");
    s += QStringLiteral("INSERT INTO P_BIGADONG (Op_seq_sub, bigadong_code, Min, EquipMent_Code, Biga_date) VALUES "
                        "('20260310001','01',20,'E01','2026-03-10'),('20260310002','01',5,'E02','2026-03-10');\n");
    return s;
}

// isVisibleTo(f) asks about the button relative to the form, so the result does not depend on
// whether the form is on screen.
QStringList visibleButtons(ReportFrame *f)
{
    QStringList out;
    for (fpBtn *b : f->btnEquipment)
        if (b->isVisibleTo(f)) out << b->caption();
    return out;
}

bool orange(fpBtn *b) { return b->backColor() == ReportFrame::highlightColor(); }

// The grid's (col, row) are 1-based and the model's are 0-based. scrollTo brings the cell into the
// viewport so that its rect can be clicked.
QRect cellRect(fpSpread *ss, int col, int row)
{
    const QModelIndex i = ss->model()->index(row - 1, col - 1);
    ss->scrollTo(i);
    return ss->visualRect(i);
}

using Tap::tapCell;

// The record keys of the grid, top to bottom, as the tests compare them.
QStringList keys(fpSpread *ss)
{
    QStringList k;
    const int c = ss->colFromId(QStringLiteral("생산실적순번"));
    for (int r = 1; r <= ss->maxRows(); ++r) k << ss->text(c, r);
    return k;
}

} // namespace

class tst_report_screens : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Set through the ScreenChrome exit hook instead of ending the process; -1 means exit was not
    // called.
    int m_exitCode = -1;

    // deploy.ini names the label printer's port (none: as the fixture writes it), read again.
    void setLabelPort(const QString &port = QString())
    {
        // An empty port writes deploy.ini with no LABEL_PORT line, so portName falls back to its
        // default.
        TestDb::writeDeploy(m_dir.path(), m_dir.path(), QString(),
                            port.isEmpty() ? QStringList() : QStringList{QStringLiteral("LABEL_PORT=") + port});
        AppEnv::reloadDeploy();
    }
    frm_S_Report_Sangsan *sangsan()
    {
        // The form is a single instance shared by all tests, so what one test leaves in it carries
        // over. Most tests therefore tap btnFind first.
        auto *f = frm_S_Report_Sangsan::instance();
        f->show();
        return f;
    }

private slots:
    void initTestCase()
    {
        // The plant database is built once for the whole run; tests that change it undo their
        // change before they end.
        QVERIFY(open(m_dir, plantSql()));
        // Exits are recorded in m_exitCode so that exitThroughQuitDialog can check the code
        // without the test process ending.
        ScreenChrome::setExit([this](int code) { m_exitCode = code; });
        // Modal dialogs close by themselves unless a test scripts them with Modal::setNextScript.
        Modal::setAutoClose(true);
    }
    void init()
    {
        MsgBox::clearHistory();
        Modal::clearHistory();
    }

    void viewAllAndProcessButtons()
    {
        auto *f = sangsan();
        QVERIFY(UiTest::tap(f, "btnFind"));
        QCOMPARE(f->lblWC_name->text(), QStringLiteral("실적내역 전체조회"));
        QVERIFY(orange(f->btnFind));
        QVERIFY(orange(f->btnJakupList));
        // This terminal's orders of the date; the machine without an address is not this one's.
        QCOMPARE(visibleButtons(f), QStringList({QStringLiteral("도장"), QStringLiteral("사출")}));
        // 20260310003 is missing because its machine has no address, and 20260309001 because of
        // its date.
        QCOMPARE(keys(f->ss), QStringList({QStringLiteral("20260310001"), QStringLiteral("20260310002")}));
        // The production quantity shown is 102 for a record of 100 good and 2 bad.
        QCOMPARE(f->ss->text(f->ss->colFromId(QStringLiteral("생산수량")), 1), QStringLiteral("102"));
        UiTest::render(f, QStringLiteral("frm_S_Report_Sangsan.png"));

        // The buttons are ordered by name, 도장 then 사출, so index 1 is 사출 and its tap filters the
        // grid to process 002.
        QVERIFY(UiTest::tap(f, "btnEquipment_1"));
        QCOMPARE(f->lblWC_name->text(), QStringLiteral("사출"));
        QCOMPARE(keys(f->ss), QStringList({QStringLiteral("20260310001")}));
        QVERIFY(orange(f->btnEquipment[1]));
        QVERIFY(!orange(f->btnEquipment[0]));
        QVERIFY(!orange(f->btnFind));

        // View-all takes the highlight back from the process button.
        QVERIFY(UiTest::tap(f, "btnFind"));
        QCOMPARE(keys(f->ss).size(), 2);
        QVERIFY(orange(f->btnFind));
        QVERIFY(!orange(f->btnEquipment[1]));
        QCOMPARE(f->lblWC_name->text(), QStringLiteral("실적내역 전체조회"));
    }

    // A refill that moves the chosen process to another position moves its highlight with it.
    void highlightFollowsProcessCode()
    {
        auto *f = sangsan();
        QVERIFY(UiTest::tap(f, "btnFind"));
        // Before the insert, 사출 (002) sits at position 1.
        QCOMPARE(f->tagOf(1), QStringLiteral("002"));
        const QString file = m_dir.filePath(QStringLiteral("MES_Korvan.sqlite"));
        // A new process 001 named 가공, with an order on this terminal's E01 for the same date, is
        // added behind the form's back.
        QVERIFY(
            TestDb::runSql(file, QStringLiteral("INSERT INTO B_PROCESS VALUES ('001','가공');\n")
                                     + orderSql(QStringLiteral("20260310009001"), QStringLiteral("2026-03-10"),
                                                QStringLiteral("001"), QStringLiteral("E01"), QStringLiteral("1"))));
        // This tap chooses 사출 and refills the bar; 가공 sorts first, so 사출 moves to position 2 and
        // the highlight moves with it.
        QVERIFY(UiTest::tap(f, "btnEquipment_1"));
        QCOMPARE(visibleButtons(f),
                 QStringList({QStringLiteral("가공"), QStringLiteral("도장"), QStringLiteral("사출")}));
        QVERIFY(orange(f->btnEquipment[2]));
        QVERIFY(!orange(f->btnEquipment[1]));
        QCOMPARE(f->lblWC_name->text(), QStringLiteral("사출"));
        // The extra order is removed, and view-all restores the bar for the tests that follow.
        QVERIFY(TestDb::runSql(file, QStringLiteral("DELETE FROM B_JAKUPJISI_MASTER WHERE seq = '20260310009001';")));
        QVERIFY(UiTest::tap(f, "btnFind"));
    }

    // The chosen process leaves the bar with the refill: view-all takes over, so one button is
    // still orange and the grid shows every process.
    void chosenProcessGone()
    {
        auto *f = sangsan();
        QVERIFY(UiTest::tap(f, "btnFind"));
        // 도장 (006) sits at position 0 before its order is moved.
        QCOMPARE(f->tagOf(0), QStringLiteral("006"));
        const QString file = m_dir.filePath(QStringLiteral("MES_Korvan.sqlite"));
        // The order moves to another date and is no longer running; its record stays on the date.
        QVERIFY(
            TestDb::runSql(file, QStringLiteral("UPDATE B_JAKUPJISI_MASTER SET jisi_date = '2026-03-01', end_yn = '3' "
                                                "WHERE seq = '20260310002001';")));
        // The guard restores the order and refreshes the form even when a QVERIFY returns early.
        const auto restore = qScopeGuard([&] {
            TestDb::runSql(file, QStringLiteral("UPDATE B_JAKUPJISI_MASTER SET jisi_date = '2026-03-10', end_yn = '2' "
                                                "WHERE seq = '20260310002001';"));
            f->btnFind_Click();
        });
        // Choosing 도장 refills the bar, and 도장 is no longer on it.
        QVERIFY(UiTest::tap(f, "btnEquipment_0"));
        QCOMPARE(visibleButtons(f), QStringList({QStringLiteral("사출")}));
        QVERIFY(orange(f->btnFind));
        for (fpBtn *b : f->btnEquipment) QVERIFY(!orange(b));
        QCOMPARE(f->lblWC_name->text(), QStringLiteral("실적내역 전체조회"));
        QCOMPARE(keys(f->ss), QStringList({QStringLiteral("20260310001"), QStringLiteral("20260310002")}));
        // A process click from here works as ever.
        QVERIFY(UiTest::tap(f, "btnEquipment_0"));
        QCOMPARE(f->lblWC_name->text(), QStringLiteral("사출"));
        QVERIFY(orange(f->btnEquipment[0]));
        QVERIFY(!orange(f->btnFind));
    }

    void datePickerRefreshesNothingByItself()
    {
        auto *f = sangsan();
        QVERIFY(UiTest::tap(f, "btnFind"));
        // Setting the date alone does not reload: the grid still holds the two rows of 03-10 until
        // btnFind is tapped.
        f->dtpSt_date->setDate(QDate(2026, 3, 9));
        QCOMPARE(keys(f->ss).size(), 2);
        QVERIFY(UiTest::tap(f, "btnFind"));
        QCOMPARE(keys(f->ss), QStringList({QStringLiteral("20260309001")}));
        // 도장 is listed on 03-09 though its order is dated 03-10; that order's end_yn is '2', the
        // value chosenProcessGone changes to drop the button.
        QCOMPARE(visibleButtons(f), QStringList({QStringLiteral("도장"), QStringLiteral("염색")}));
        // The date goes back to 03-10 so that later tests see the plant's day.
        f->dtpSt_date->setDate(QDate(2026, 3, 10));
        QVERIFY(UiTest::tap(f, "btnFind"));
    }

    void ownBarButtonAndNavigation()
    {
        auto *f = sangsan();
        QVERIFY(UiTest::tap(f, "btnFind"));
        QVERIFY(UiTest::tap(f, "btnEquipment_0"));
        QVERIFY(UiTest::tap(f, "btnJakupList")); // its own: nothing happens
        // The 도장 filter survives tapping the screen's own bar button.
        QCOMPARE(f->lblWC_name->text(), QStringLiteral("도장"));
        QCOMPARE(keys(f->ss).size(), 1);

        QVERIFY(UiTest::tap(f, "btnBadList"));
        // The other report screens are created on first use, so exists() proves the tap opened
        // one.
        QVERIFY(frm_S_Report_badqty::exists());
        auto *bad = frm_S_Report_badqty::instance();
        QVERIFY(bad->isVisible());
        QCOMPARE(bad->lblWC_name->text(), QStringLiteral("불량내역 전체조회"));
        QVERIFY(orange(bad->btnBadList));
        // One row, the single P_BADQTY row.
        QCOMPARE(bad->ss->maxRows(), 1);
        QCOMPARE(visibleButtons(bad), QStringList({QStringLiteral("도장"), QStringLiteral("사출")}));

        QVERIFY(UiTest::tap(bad, "btnBigadongList"));
        auto *biga = frm_S_Report_bigadong::instance();
        QVERIFY(biga->isVisible());
        QCOMPARE(biga->lblWC_name->text(), QStringLiteral("비가동내역 전체조회"));
        QCOMPARE(biga->ss->maxRows(), 2);
        UiTest::render(biga, QStringLiteral("frm_S_Report_bigadong.png"));
        // The layout's save button: hidden beyond the form's right edge, and it does nothing.
        QVERIFY(biga->btnSave);
        QCOMPARE(biga->btnSave->caption(), QStringLiteral("비가동 저장"));
        // The save button exists with its caption but is not visible on the form.
        QVERIFY(!biga->btnSave->isVisibleTo(biga));
        const QRect saveOnForm(biga->btnSave->parentWidget()->mapTo(biga, biga->btnSave->pos()), biga->btnSave->size());
        // Its position, mapped to form coordinates, starts at or past the form's right edge.
        QVERIFY(saveOnForm.left() >= biga->width());
        // Clicking it directly changes nothing in the grid.
        biga->btnSave->click();
        QCOMPARE(biga->ss->maxRows(), 2);
        QVERIFY(UiTest::tap(biga, "btnEquipment_0"));
        // 도장 leaves only record 20260310002, whose downtime row is on E02.
        QCOMPARE(biga->ss->maxRows(), 1);
        QCOMPARE(biga->ss->text(biga->ss->colFromId(QStringLiteral("생산실적번호")), 1), QStringLiteral("20260310002"));

        // The bar's 실적 button from another screen brings back this form in its view-all state.
        QVERIFY(UiTest::tap(biga, "btnJakupList"));
        QCOMPARE(f->lblWC_name->text(), QStringLiteral("실적내역 전체조회"));
        bad->hide();
        biga->hide();

        // The board and the running-job screen.
        QVERIFY(UiTest::tap(f, "btnJakupJisi"));
        QVERIFY(frm_S_jakupjisi_list_Total::exists());
        QVERIFY(frm_S_jakupjisi_list_Total::instance()->isVisible());
        // The work order board lists at least one order of the plant.
        QVERIFY(frm_S_jakupjisi_list_Total::instance()->ss->maxRows() > 0);
        QVERIFY(UiTest::tap(f, "btnDayReport"));
        QVERIFY(frm_S_dayReport::exists());
        QVERIFY(frm_S_dayReport::instance()->isVisible());
        frm_S_dayReport::instance()->hide();
        frm_S_jakupjisi_list_Total::instance()->hide();
        // None of the navigation raised a message box.
        QVERIFY(MsgBox::history().isEmpty());
    }

    // More processes than buttons: the first seven by name, the rest under view-all only.
    void eightProcesses()
    {
        const QString file = m_dir.filePath(QStringLiteral("MES_Korvan.sqlite"));
        QString sql;
        // Eight processes P0 to P7 named 공정0 to 공정7, each with one order of the date on E09.
        for (int i = 0; i < 8; ++i) {
            sql += QStringLiteral("INSERT INTO B_PROCESS VALUES ('P%1','공정%1');\n").arg(i);
            sql += orderSql(QStringLiteral("2026031080%1001").arg(i), QStringLiteral("2026-03-10"),
                            QStringLiteral("P%1").arg(i), QStringLiteral("E09"), QStringLiteral("1"));
        }
        QVERIFY(TestDb::runSql(file, sql));
        auto *bad = frm_S_Report_badqty::instance();
        bad->show();
        QVERIFY(UiTest::tap(bad, "btnFind"));
        // Only seven process buttons exist. By name 공정0 to 공정6 come first, so 공정7, 도장 and 사출 are
        // reachable only through view-all.
        QCOMPARE(visibleButtons(bad),
                 QStringList({QStringLiteral("공정0"), QStringLiteral("공정1"), QStringLiteral("공정2"),
                              QStringLiteral("공정3"), QStringLiteral("공정4"), QStringLiteral("공정5"),
                              QStringLiteral("공정6")}));
        QVERIFY(MsgBox::history().isEmpty());
        // The orders and processes are removed, and the next btnFind refill drops their buttons.
        QVERIFY(TestDb::runSql(file, QStringLiteral("DELETE FROM B_JAKUPJISI_MASTER WHERE seq LIKE '2026031080%';"
                                                    "DELETE FROM B_PROCESS WHERE process_code LIKE 'P%';")));
        bad->hide();
    }

    // Without an address nothing is listed, and a machine recorded without an address is not taken
    // for this terminal's. The address routine's own box (when it has one) is the only word.
    void emptyAddress_data()
    {
        QTest::addColumn<QString>("host"); // empty: the host name cannot be had
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("no IPv4 address") << "terminal" << QStringList{"::1"} << QStringList();
        // An empty address list with a failed lookup gives the address routine's own box, and
        // nothing more from the screen.
        QTest::newRow("name not found") << "terminal" << QStringList() << QStringList{"Winsock.dll is not responding."};
        QTest::newRow("no host name") << "" << QStringList{"192.0.2.1"}
                                      << QStringList{"Windows Sockets Error  10093"};
    }
    void emptyAddress()
    {
        QFETCH(QString, host);
        QFETCH(QStringList, addresses);
        QFETCH(QStringList, boxes);
        auto *f = sangsan();
        // deploy.ini without LOCAL_IP makes the address come from the host lookup stubbed below.
        setDeploy(m_dir, {});
        // The three stubs answer the host name, the addresses for a name, and the socket error
        // code, here 10093.
        LocalAddress::setHostLookup({[host] { return host; },
                                     [addresses](const QString &) {
                                         QList<QHostAddress> out;
                                         for (const QString &a : addresses) out << QHostAddress(a);
                                         return out;
                                     },
                                     [] { return 10093; }});
        Modal::clearHistory();
        QVERIFY(UiTest::tap(f, "btnFind"));
        // The real lookup is restored before any QCOMPARE can return, so later tests resolve
        // normally.
        LocalAddress::setHostLookup({});
        QCOMPARE(f->ss->maxRows(), 0);
        QVERIFY(visibleButtons(f).isEmpty());
        QStringList shown;
        for (const MsgBox::Shown &s : MsgBox::history()) shown << s.text;
        QCOMPARE(shown, boxes);
        // No modal dialog opened, only the boxes compared above.
        QCOMPARE(Modal::history(), QStringList());
        // LOCAL_IP returns and the two rows of the day come back.
        setDeploy(m_dir, {QStringLiteral("LOCAL_IP=127.0.0.1")});
        QVERIFY(UiTest::tap(f, "btnFind"));
        QCOMPARE(f->ss->maxRows(), 2);
    }

    void exitThroughQuitDialog()
    {
        auto *f = sangsan();
        m_exitCode = -1;
        // The script runs when the quit dialog opens; Command1 closes it without calling exit.
        Modal::setNextScript([](QWidget *) { QVERIFY(UiTest::tap(frm_MSG_002::instance(), "Command1")); });
        QVERIFY(UiTest::tap(f, "btnExit"));
        QCOMPARE(m_exitCode, -1);
        // Command14 confirms, and the exit hook receives code 0.
        Modal::setNextScript([](QWidget *) { QVERIFY(UiTest::tap(frm_MSG_002::instance(), "Command14")); });
        QVERIFY(UiTest::tap(f, "btnExit"));
        QCOMPARE(m_exitCode, 0);
    }

    // Counts from the pack quantities, a typed count, and the label of the row whose button was
    // pressed on the port of deploy.ini.
    void labelsFromTheGrid()
    {
        Pty pty;
        QVERIFY(pty.ok());
        // The form reads the label port from deploy.ini, so it is pointed at the pseudo-terminal.
        setLabelPort(pty.slaveName());
        auto *f = sangsan();
        QVERIFY(UiTest::tap(f, "btnFind"));
        fpSpread *ss = f->ss;
        clsSpread cs;
        cs.Spr(ss);
        // The plant shows the label columns.
        for (const char *id : {"소포장수량", "소출력수", "바코드소포장", "대포장수량", "대출력수", "바코드대포장"})
            ss->setColHidden(ss->colFromId(QString::fromUtf8(id)), false);
        // The Small and Large count columns; the Large one starts at 0 because 대포장수량 is empty.
        const int small = ss->colFromId(QStringLiteral("소출력수")), large = ss->colFromId(QStringLiteral("대출력수"));
        // The print columns show their cells as buttons captioned 출력.
        QCOMPARE(ss->sheet()->style(ss->colFromId(QStringLiteral("바코드대포장")), 1).buttonText,
                 QStringLiteral("출력"));
        QCOMPARE(ss->text(small, 1), QStringLiteral("0"));

        // A pack quantity of 30 is typed into row 1.
        cs.TextWithColID(QStringLiteral("소포장수량"), 1, QStringLiteral("30"));
        // lsSum recomputes the counts from the pack quantities: 100 good at 30 a box gives 4.
        f->lsSum();
        QCOMPARE(ss->text(small, 1), QStringLiteral("4")); // 100 good at 30 a box
        QCOMPARE(ss->text(large, 1), QStringLiteral("0"));

        // A count of 0: refused, nothing sent.
        tapCell(ss, ss->colFromId(QStringLiteral("바코드대포장")), 1);
        // The tap on the Large print button with a count of 0 gave exactly this box.
        QCOMPARE(MsgBox::history().size(), 1);
        QCOMPARE(MsgBox::history().first().text, QStringLiteral("대포장출력수가 0 입니다.\n출력할 수 없습니다."));
        QCOMPARE(MsgBox::history().first().title, QStringLiteral("오류"));
        QCOMPARE(pty.readAll(), QByteArray());

        // A count typed on the keypad for row 2, printed from row 2's button while row 1 is active.
        Modal::setNextScript([](QWidget *) {
            // The keypad script presses 5 and then Command13, which enters the value.
            auto *k = frmKey2::instance();
            Tap::tap(k->cmd5);
            Tap::tap(k->Command13);
        });
        // Double-clicking the Large count cell of row 2 opens the keypad that the script answers.
        QTest::mouseDClick(ss->viewport(), Qt::LeftButton, Qt::NoModifier, cellRect(ss, large, 2).center());
        QCOMPARE(ss->text(large, 2), QStringLiteral("5"));
        // Keypad closed without a value: the count stays.
        Modal::setNextScript([](QWidget *) { Tap::tap(frmKey2::instance()->Command14); });
        QTest::mouseDClick(ss->viewport(), Qt::LeftButton, Qt::NoModifier, cellRect(ss, large, 2).center());
        QCOMPARE(ss->text(large, 2), QStringLiteral("5"));
        // Nine digits are more than ^PQ carries: refused where typed, the count stays.
        MsgBox::clearHistory();
        // Nine presses of 9 give 999999999, one digit more than checkCount accepts.
        Modal::setNextScript([](QWidget *) {
            auto *k = frmKey2::instance();
            for (int i = 0; i < 9; ++i) Tap::tap(k->cmd9);
            Tap::tap(k->Command13);
        });
        QTest::mouseDClick(ss->viewport(), Qt::LeftButton, Qt::NoModifier, cellRect(ss, large, 2).center());
        // The refused value is not written; the 5 typed earlier stays.
        QCOMPARE(ss->text(large, 2), QStringLiteral("5"));
        QCOMPARE(MsgBox::history().size(), 1);
        QCOMPARE(MsgBox::history().first().text,
                 QStringLiteral("대포장출력수 999999999은(는) 입력할 수 없는 값입니다. (0 ~ 99999999)"));

        // Row 1 is made the active row so that the print below shows it takes its record from the
        // tapped button's row 2.
        ss->setActiveCell(1, 1);
        MsgBox::clearHistory();
        tapCell(ss, ss->colFromId(QStringLiteral("바코드대포장")), 2);
        QVERIFY(MsgBox::history().isEmpty());
        const QByteArray got = pty.readAll();
        // Row 2's record 20260310002 is odd in length, so its barcode ends in subset B with 2, and
        // it prints with the typed count 5.
        QVERIFY(got.contains("^BY4,3,92^FT230,380^BCN,,N,N^FD>;2026031000>62^FS"));
        QVERIFY(got.endsWith("^PQ5,0,1,Y^XZ"));
        // The port is closed again after the print.
        QCOMPARE(pty.openCountBeyondOwn(), 0);

        // A printer that is not there.
        setLabelPort(QStringLiteral("/dev/no-such-port"));
        // With the port path gone, the print fails to open the port and says so.
        tapCell(ss, ss->colFromId(QStringLiteral("바코드소포장")), 1);
        QCOMPARE(MsgBox::history().size(), 1);
        QCOMPARE(MsgBox::history().first().text, QStringLiteral("프린터의 연결상태를 확인하세요!!"));
        // The port setting goes back to the default for later tests.
        setLabelPort();
    }

    // A printer that stopped reading, and a product text the code page lacks: the operator is
    // told, instead of a silent five seconds or "?" on the label.
    void labelFailuresAreSaid()
    {
        Pty pty;
        QVERIFY(pty.ok());
        setLabelPort(pty.slaveName());
        auto *f = sangsan();
        QVERIFY(UiTest::tap(f, "btnFind"));
        fpSpread *ss = f->ss;
        const int button = ss->colFromId(QStringLiteral("바코드소포장"));
        ss->setColHidden(button, false);
        const QString file = m_dir.filePath(QStringLiteral("MES_Korvan.sqlite"));
        // The guard restores pumbun, hides the column again and resets the port even if a check
        // returns early.
        const auto restore = qScopeGuard([&] {
            TestDb::runSql(
                file, QStringLiteral("UPDATE B_PRODUCT_MASTER SET pumbun = '86511-AA000' WHERE product_code = 'P1';"));
            ss->setColHidden(button, true);
            setLabelPort();
        });
        clsSpread cs;
        cs.Spr(ss);
        // 30 a box and a typed count of 2 make row 1 printable.
        cs.TextWithColID(QStringLiteral("소포장수량"), 1, QStringLiteral("30"));
        cs.TextWithColID(QStringLiteral("소출력수"), 1, QStringLiteral("2"));

        // The slave's buffer is filled while the master is never read, so the label's write cannot
        // go out.
        QVERIFY(pty.fill() > 0);
        MsgBox::clearHistory();
        tapCell(ss, button, 1);
        QCOMPARE(MsgBox::history().size(), 1);
        QCOMPARE(MsgBox::history().first().text, QStringLiteral("프린터의 연결상태를 확인하세요!!"));
        // The failed write is reported with the Information icon.
        QCOMPARE(MsgBox::history().first().icon, MsgBox::Information);
        QCOMPARE(pty.openCountBeyondOwn(), 0);
        // Draining the master frees the line so that the next label could go through.
        pty.readAll(); // the printer reads again

        // A Thai character appended to P1's pumbun puts it outside the printer's code page.
        QVERIFY(TestDb::runSql(
            file, QStringLiteral("UPDATE B_PRODUCT_MASTER SET pumbun = '86511-AA000ก' WHERE product_code = 'P1';")));
        MsgBox::clearHistory();
        tapCell(ss, button, 1);
        QCOMPARE(MsgBox::history().size(), 1);
        // The box names the full pumbun that cannot be printed.
        QVERIFY(MsgBox::history().first().text.contains(QStringLiteral("86511-AA000ก")));
        QCOMPARE(MsgBox::history().first().title, QStringLiteral("오류"));
        // The refusal came before anything was written to the port.
        QCOMPARE(pty.readAll(), QByteArray());
    }

    void routeCardButton()
    {
        auto *f = sangsan();
        QVERIFY(UiTest::tap(f, "btnFind"));
        // Row 2 is a running record without a lot.
        tapCell(f->ss, 1, 2);
        // Row 2's record has a NULL lot, so the route card is refused and DataReport1 is never
        // created.
        QVERIFY(UiTest::tap(f, "btn_gongjung"));
        QCOMPARE(MsgBox::history().size(), 1);
        QCOMPARE(MsgBox::history().first().text, QStringLiteral("LOT NO가 없습니다."));
        QVERIFY(!DataReport1::exists());

        tapCell(f->ss, 1, 1);
        QVERIFY(UiTest::tap(f, "btn_gongjung"));
        // The count stays at 1 because the history was not cleared: printing row 1 added no new
        // box.
        QCOMPARE(MsgBox::history().size(), 1);
        QVERIFY(DataReport1::exists());
        DataReport1 *r = DataReport1::instance();
        QCOMPARE(r->card().opSeqSub, QStringLiteral("20260310001"));
        // The car name comes from B_CAR for P1's car code CN7, followed by " - CAR".
        QCOMPARE(r->card().carName, QStringLiteral("아반떼 - CAR"));
        QCOMPARE(r->card().jakupDate, QStringLiteral("2026년 03월 10일 "));
        // The print preview opens without being modal, so the screen stays usable behind it.
        QVERIFY(r->preview() && r->preview()->isVisible());
        QVERIFY(!r->preview()->isModal());
        QCOMPARE(r->printer()->pageLayout().orientation(), QPageLayout::Landscape);
        // Printing the card writes one row to S_DATAREPORT1.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM S_DATAREPORT1")).toInt(), 1);
        r->hide();

        // An empty grid: the not-completed message and nothing else.
        f->dtpSt_date->setDate(QDate(2020, 1, 1));
        QVERIFY(UiTest::tap(f, "btnFind"));
        MsgBox::clearHistory();
        QVERIFY(UiTest::tap(f, "btn_gongjung"));
        QCOMPARE(MsgBox::history().size(), 1);
        QCOMPARE(MsgBox::history().first().text,
                 QStringLiteral("생산이 완료된 품번이 아닙니다. 확인후 다시 출력하세요."));
        // The date goes back to the plant's day.
        f->dtpSt_date->setDate(QDate(2026, 3, 10));
    }

    void clockTicks()
    {
        auto *f = sangsan();
        // Waiting past one second lets the labels' timer fire; the held clock keeps them at the
        // fixed time.
        QTest::qWait(1100);
        QCOMPARE(f->lblDate->text(), QStringLiteral("2026-03-10"));
        QCOMPARE(f->lblTime->text(), QStringLiteral("10:30:15"));
    }
};

QTEST_MAIN(tst_report_screens)
#include "tst_report_screens.moc"
