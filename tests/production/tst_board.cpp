// The work-order board: layout, the list with its filters, statuses and row colours, the clock
// and the quit path.
#include "board_fixture.h"
#include "support/FixedClock.h"
#include "tests/support/Tap.h"

#include "production/frm_MSG_003.h"
#include "production/frm_MSG_End.h"
#include "production/frm_MSG_Start.h"
#include "production/frm_S_employee.h"
#include "production/frm_S_jakupjisi_list.h"
#include "production/frm_S_Product.h"
#include "ui/frm_MSG_001.h"
#include "ui/frm_MSG_002.h"
#include "ui/SpreadModel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QScrollBar>
#include <QTimer>

using namespace BoardFixture;

namespace {

// Orders of 2026-03-10 (today on the fixed clock). Finished earlier: O07. Missing product: O09.
QString boardOrders()
{
    return productsSql() + orderSql("O01", "PM", "1", "NULL") + orderSql("O02", "P4", "1", "")
           + orderSql("O03", "P5", "2", "NULL") + orderSql("O04", "P5", "3", "2026-03-10")
           + orderSql("O05", "P6", "1", "NULL") + orderSql("O06", "PN", "1", "NULL")
           + orderSql("O07", "P4", "3", "2026-03-09") + orderSql("O08", "PE", "X", "NULL")
           + orderSql("O09", "ZZ", "1", "NULL") + orderSql("O10", "P4", "3", "2026-03-10")
           + orderSql("O11", "P6", "2", "", "2026-03-10", "009", "E99", "9999")
           + orderSql("O12", "P5", "1", "NULL", "2025-01-02") + orderSql("O13", "PN", "NULL", "NULL");
}

QRgb backOf(frm_S_jakupjisi_list_Total *b, int col, int row) { return b->ss->sheet()->style(col, row).back; }

// A finger laid on a grid cell and drawn `rows` rows up (down when negative) before it lifts.
void dragFrom(fpSpread *g, int col, int row, int rows)
{
    QWidget *vp = g->viewport();
    const QPoint from = g->visualRect(g->model()->index(row - 1, col - 1)).center();
    auto send = [vp](QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, vp->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    const int step = g->rowHeight(row - 1);
    for (int i = 1; i <= qAbs(rows); ++i)
        send(QEvent::MouseMove, from - QPoint(0, i * step * (rows < 0 ? -1 : 1)), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from - QPoint(0, rows * step), Qt::NoButton);
}

// Child mode of this executable: the board in a real event loop, quit answered with `answer`.
int quitChild(const QString &dir, const QString &answer)
{
    if (!TestDb::useProgramFolder(dir, QStringLiteral("MES_Korvan"))) return 90;
    Modal::setNextScript([answer](QWidget *f) {
        auto *dlg = static_cast<frm_MSG_002 *>(f);
        (answer == QLatin1String("Exit") ? dlg->Command14 : dlg->Command1)->click();
    });
    frm_S_jakupjisi_list_Total *board = frm_S_jakupjisi_list_Total::instance();
    board->show();
    QTimer::singleShot(0, board, [board, answer] {
        board->btnExit->click();
        // Still running after "Cancel": the board must be there; end with a code of our own.
        if (answer != QLatin1String("Exit"))
            QTimer::singleShot(0, qApp, [] {
                QCoreApplication::exit(
                    frm_S_jakupjisi_list_Total::exists() && frm_S_jakupjisi_list_Total::instance()->isVisible() ? 7
                                                                                                                : 8);
            });
    });
    return QApplication::exec();
}

} // namespace

class tst_board : public QObject {
    Q_OBJECT
private slots:
    void init() { reset(); }
    void cleanup()
    {
        unloadForms();
        FixedClock::release();
    }

    void layoutAndLoad();
    void offTheTaskBar();
    void dragStartsNothing();
    void wobblingTapChoosesItsRow_data();
    void wobblingTapChoosesItsRow();
    void filters_data();
    void filters();
    void filterSurvivesRefresh();
    void statusAndColours_data();
    void statusAndColours();
    void missingMastersShowEmpty();
    void emptyResult();
    void closedConnectionKeepsRows();
    void demoPlant();
    void confirmQuit_data();
    void confirmQuit();
};

// The board, the running-job screen, its pickers, the older list and the dialogs shown over
// them have no task-bar button: tool windows that also ask an X11 window manager to leave them
// out.
void tst_board::offTheTaskBar()
{
    QTemporaryDir dir;
    QVERIFY(open(dir, boardOrders()));
    const QList<QWidget *> forms{frm_S_jakupjisi_list_Total::instance(),
                                 frm_S_dayReport::instance(),
                                 frm_S_employee::instance(),
                                 frm_S_Product::instance(),
                                 frm_S_jakupjisi_list::instance(),
                                 frm_MSG_001::instance(),
                                 frm_MSG_002::instance(),
                                 frm_MSG_003::instance(),
                                 frm_MSG_Start::instance(),
                                 frm_MSG_End::instance()};
    for (QWidget *f : forms) {
        QVERIFY2(keptOffTaskBar(f), qPrintable(f->objectName()));
        QVERIFY2(f->windowFlags() & Qt::FramelessWindowHint, qPrintable(f->objectName()));
    }
    for (QWidget *f : forms.mid(5)) QVERIFY2(f->windowFlags() & Qt::WindowStaysOnTopHint, qPrintable(f->objectName()));
    frm_S_employee::unload();
    frm_S_Product::unload();
    frm_S_jakupjisi_list::unload();
    frm_MSG_001::unload();
    frm_MSG_002::unload();
    frm_MSG_003::unload();
    frm_MSG_Start::unload();
    frm_MSG_End::unload();
}

// The operator taps order O01, scrolls the board with a finger that happens to land on O06 and
// taps 작업시작: O01 starts, and the drag changed nothing the board shows or starts from.
void tst_board::dragStartsNothing()
{
    QTemporaryDir dir;
    QVERIFY(open(dir, boardOrders()));
    frm_S_jakupjisi_list_Total *b = frm_S_jakupjisi_list_Total::instance();
    b->move(0, 0);
    b->show();
    QVERIFY(QTest::qWaitForWindowExposed(b));
    const int first = rowOf(b, "O01"), other = rowOf(b, "O06");
    QVERIFY(first > 0 && other > first + 2);
    Tap::tapCell(b->ss, b->ss->colFromId(QStringLiteral("품번")), first);
    QCOMPARE(b->ss->activeRow(), first);
    const QString title = b->lblWC_name->text();

    dragFrom(b->ss, b->ss->colFromId(QStringLiteral("품명")), other, 3);
    QCOMPARE(b->ss->activeRow(), first);
    QCOMPARE(b->ss->selectedRows(), QList<int>{first});
    QCOMPARE(b->lblWC_name->text(), title);
    dragFrom(b->ss, b->ss->colFromId(QStringLiteral("품명")), other, -2); // and back down
    QCOMPARE(b->ss->activeRow(), first);

    Tap::tap(b->btnStart);
    QCOMPARE(scalar("SELECT end_yn FROM B_JAKUPJISI_MASTER WHERE seq = 'O01'").toString(), QStringLiteral("2"));
    QCOMPARE(scalar("SELECT end_yn FROM B_JAKUPJISI_MASTER WHERE seq = 'O06'").toString(), QStringLiteral("1"));
    QCOMPARE(scalar("SELECT COUNT(*) FROM P_SANGSAN_MASTER WHERE Seq = 'O06'").toInt(), 0);
    QCOMPARE(frm_S_dayReport::instance()->lblseq->text(), QStringLiteral("O01"));
}

// The operator taps row 1, then row 4 with a finger that wobbles, and taps 작업시작: row 4's order
// starts, tapped on its cells or on its row mark. A 60 px drag from row 4 scrolls the board and
// chooses nothing: row 1's order starts.
void tst_board::wobblingTapChoosesItsRow_data()
{
    QTest::addColumn<int>("col"); // 0: the row mark
    QTest::addColumn<QPoint>("wobble");
    QTest::addColumn<bool>("tap");
    QTest::newRow("10 px") << 5 << QPoint(0, 10) << true;
    QTest::newRow("15 px") << 5 << QPoint(-15, 0) << true;
    QTest::newRow("20 px") << 5 << QPoint(0, -20) << true;
    QTest::newRow("20 px aslant") << 6 << QPoint(12, 8) << true;
    QTest::newRow("20 px on the mark") << 0 << QPoint(0, 20) << true;
    QTest::newRow("60 px drag") << 5 << QPoint(0, -60) << false;
    QTest::newRow("60 px drag on the mark") << 0 << QPoint(0, -60) << false;
}

void tst_board::wobblingTapChoosesItsRow()
{
    QFETCH(int, col);
    QFETCH(QPoint, wobble);
    QFETCH(bool, tap);
    QTemporaryDir dir;
    QString sql = productsSql();
    for (int i = 1; i <= 14; ++i)
        sql += orderSql(QStringLiteral("W%1").arg(i, 2, 10, QLatin1Char('0')), "P4", "1", "NULL");
    QVERIFY(open(dir, sql));
    frm_S_jakupjisi_list_Total *b = frm_S_jakupjisi_list_Total::instance();
    b->move(0, 0);
    b->show();
    QVERIFY(QTest::qWaitForWindowExposed(b));
    QVERIFY(b->ss->verticalScrollBar()->maximum() > 0); // a list a drag can scroll
    Tap::tapCell(b->ss, 5, 1);
    QCOMPARE(b->ss->activeRow(), 1);

    Tap::wobbleCell(b->ss, col, 4, wobble);
    QCOMPARE(b->ss->verticalScrollBar()->value(), tap ? 0 : 1);
    const QString chosen = tap ? QStringLiteral("W04") : QStringLiteral("W01");
    QCOMPARE(b->ss->activeRow(), rowOf(b, chosen));
    QCOMPARE(b->ss->selectedRows(), QList<int>{rowOf(b, chosen)});
    Tap::tap(b->btnStart);
    QCOMPARE(frm_S_dayReport::instance()->lblseq->text(), chosen);
    QCOMPARE(scalar("SELECT COUNT(*) FROM B_JAKUPJISI_MASTER WHERE end_yn = '2'").toInt(), 1);
    QCOMPARE(scalar("SELECT end_yn FROM B_JAKUPJISI_MASTER WHERE seq = ?", {chosen}).toString(), QStringLiteral("2"));
}

void tst_board::layoutAndLoad()
{
    QTemporaryDir dir;
    QVERIFY(open(dir, boardOrders()));
    frm_S_jakupjisi_list_Total *b = frm_S_jakupjisi_list_Total::instance();

    // Borderless, 19200 x 11505 twips at the top left, the main board of the dialogs.
    QCOMPARE(b->size(), twipsSize(19200, 11505));
    QCOMPARE(b->pos(), QPoint(0, 0));
    QVERIFY(b->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(mainBoard(), b);
    QCOMPARE(b->windowTitle(), QStringLiteral("작업지시목록"));

    // The load ran the first query and the clock.
    QVERIFY(b->ss->maxRows() > 0);
    QCOMPARE(b->lblWC_name->text(), QStringLiteral("전체조회"));
    QCOMPARE(b->lblDate->text(), QStringLiteral("2026-03-10"));
    QCOMPARE(b->lblTime->text(), QStringLiteral("10:30:15"));
    QCOMPARE(b->Timer1->interval(), 1000);
    QVERIFY(b->Timer1->isActive());

    // The grid's columns: ids the other screens address, hidden ones, the number column.
    const QStringList ids = {"지시일자", "작업번호", "품번코드",     "구분",       "품번",     "품명",
                             "규격",     "색상",     "작업지시수량", "단위",       "공정코드", "공정",
                             "설비코드", "설비",     "작업인원",     "작업자코드", "작업자",   "완료여부"};
    QCOMPARE(b->ss->maxCols(), 18);
    for (int c = 1; c <= 18; ++c) {
        QCOMPARE(b->ss->colId(c), ids.at(c - 1));
        QCOMPARE(b->ss->colHidden(c), c == 2 || c == 3 || c == 11 || c == 13);
        const SpreadStyle st = b->ss->sheet()->style(c, 1);
        QVERIFY2(st.lock, qPrintable(ids.at(c - 1)));
        QCOMPARE(st.type, c == 9 ? int(SpreadType::Number) : int(SpreadType::Edit));
    }
    QCOMPARE(b->ss->sheet()->headerText(9, 0), QStringLiteral("지시\n수량"));
    QCOMPARE(b->ss->sheet()->headerText(18, 0), QStringLiteral("완료\n여부"));
    // Quantities show without decimals, with the thousands separator.
    QVERIFY(exec("UPDATE B_JAKUPJISI_MASTER SET order_qty = 12500 WHERE seq = 'O01'"));
    b->lsQuery();
    QCOMPARE(cell(b, "작업지시수량", rowOf(b, "O01")), QStringLiteral("12,500"));

    // Showing the board again does not reload it.
    QCOMPARE(frm_S_jakupjisi_list_Total::instance(), b);
}

void tst_board::filters_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("seqs");
    const QStringList today = {"O04", "O10"}; // finished today: listed under every filter
    QTest::newRow("전체조회") << "btnFind" << QStringList{"O01", "O02", "O03", "O04", "O05", "O06",
                                                          "O08", "O10", "O11", "O12", "O13"};
    QTest::newRow("원자재: product type 자재") << "btnReady" << QStringList{"O01", "O04", "O10"};
    QTest::newRow("염색: product process 004") << "btnColor" << QStringList{"O02", "O04", "O10"};
    QTest::newRow("건조: product process 005") << "btnDry" << QStringList{"O03", "O04", "O10", "O12"};
    QTest::newRow("도장: product process 006") << "btnPaint" << QStringList{"O04", "O05", "O10", "O11"};
}

void tst_board::filters()
{
    QFETCH(QString, button);
    QFETCH(QStringList, seqs);
    QTemporaryDir dir;
    QVERIFY(open(dir, boardOrders()));
    frm_S_jakupjisi_list_Total *b = frm_S_jakupjisi_list_Total::instance();
    b->findChild<fpBtn *>(button)->click();
    QCOMPARE(listedSeqs(b), seqs);
    // The title names the full list whichever filter is in force.
    QCOMPARE(b->lblWC_name->text(), QStringLiteral("전체조회"));
}

void tst_board::filterSurvivesRefresh()
{
    QTemporaryDir dir;
    QVERIFY(open(dir, boardOrders()));
    frm_S_jakupjisi_list_Total *b = frm_S_jakupjisi_list_Total::instance();
    b->btnColor->click();
    // A refresh from another screen keeps the filter and shows new data.
    QVERIFY(exec("UPDATE B_JAKUPJISI_MASTER SET product_code = 'P4' WHERE seq = 'O06'"));
    b->lsQuery();
    QCOMPARE(listedSeqs(b), (QStringList{"O02", "O04", "O06", "O10"}));
    b->btnFind_Click();
    QCOMPARE(listedSeqs(b).size(), 11);
}

void tst_board::statusAndColours_data()
{
    // clang-format off
    QTest::addColumn<QString>("seq");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QColor>("back");
    QTest::newRow("1 미완료, white") << "O01" << "미완료" << QColor(255, 255, 255);
    QTest::newRow("2 진행중, green") << "O03" << "진행중" << QColor(0, 192, 0);
    QTest::newRow("3 완료 today, red") << "O04" << "완료" << QColor(255, 128, 128);
    QTest::newRow("other value: empty, white") << "O08" << "" << QColor(255, 255, 255);
    QTest::newRow("null: empty, white") << "O13" << "" << QColor(255, 255, 255);
    // clang-format on
}

void tst_board::statusAndColours()
{
    QFETCH(QString, seq);
    QFETCH(QString, status);
    QFETCH(QColor, back);
    QTemporaryDir dir;
    QVERIFY(open(dir, boardOrders()));
    frm_S_jakupjisi_list_Total *b = frm_S_jakupjisi_list_Total::instance();
    const int row = rowOf(b, seq);
    QVERIFY(row > 0);
    QCOMPARE(cell(b, "완료여부", row), status);
    // The whole row, first to last column, hidden ones included.
    for (int c = 1; c <= 18; ++c) QCOMPARE(QColor(backOf(b, c, row)), back);
    // A refresh after the order moved on colours the row anew.
    if (seq == QLatin1String("O01")) {
        QVERIFY(exec("UPDATE B_JAKUPJISI_MASTER SET end_yn = '2' WHERE seq = 'O01'"));
        b->lsQuery();
        QCOMPARE(QColor(backOf(b, 5, rowOf(b, seq))), QColor(0, 192, 0));
    }
}

void tst_board::missingMastersShowEmpty()
{
    QTemporaryDir dir;
    QVERIFY(open(dir, boardOrders()));
    frm_S_jakupjisi_list_Total *b = frm_S_jakupjisi_list_Total::instance();
    const int row = rowOf(b, "O11");
    QVERIFY(row > 0);
    QCOMPARE(cell(b, "공정코드", row), QStringLiteral("009"));
    QCOMPARE(cell(b, "공정", row), QString());
    QCOMPARE(cell(b, "설비", row), QString());
    QCOMPARE(cell(b, "작업자코드", row), QStringLiteral("9999"));
    QCOMPARE(cell(b, "작업자", row), QString());
    const int known = rowOf(b, "O01");
    QCOMPARE(cell(b, "공정", known), QStringLiteral("사출"));
    QCOMPARE(cell(b, "설비", known), QStringLiteral("사출기 1호"));
    QCOMPARE(cell(b, "작업자", known), QStringLiteral("김민수"));
    QCOMPARE(cell(b, "구분", known), QStringLiteral("자재"));
    QCOMPARE(cell(b, "지시일자", known), QStringLiteral("2026-03-10"));
}

void tst_board::emptyResult()
{
    QTemporaryDir dir;
    QVERIFY(open(dir, boardOrders()));
    frm_S_jakupjisi_list_Total *b = frm_S_jakupjisi_list_Total::instance();
    QVERIFY(exec("DELETE FROM B_JAKUPJISI_MASTER"));
    b->btnFind_Click();
    QCOMPARE(b->ss->maxRows(), 0);
    // Nothing to start or open on an empty list: no record, no notice.
    b->btnStart->click();
    b->btnDayReport->click();
    QCOMPARE(scalar("SELECT COUNT(*) FROM P_SANGSAN_MASTER").toInt(), 0);
    QVERIFY(Modal::history().isEmpty());
    QVERIFY(!frm_S_dayReport::exists());
}

void tst_board::closedConnectionKeepsRows()
{
    QTemporaryDir dir;
    QVERIFY(open(dir, boardOrders()));
    frm_S_jakupjisi_list_Total *b = frm_S_jakupjisi_list_Total::instance();
    const QStringList before = listedSeqs(b);
    gAdoCn->db().close();
    b->lsQuery();
    QCOMPARE(glRowCnt, -99);
    QCOMPARE(listedSeqs(b), before);
    QCOMPARE(QColor(backOf(b, 1, rowOf(b, "O04"))), QColor(255, 128, 128));
}

void tst_board::demoPlant()
{
    // The demo plant is dated the day it is built: follow the machine's date here.
    FixedClock::release();
    QTemporaryDir dir;
    QVERIFY(open(dir, QString(), true));
    frm_S_jakupjisi_list_Total *b = frm_S_jakupjisi_list_Total::instance();
    const QString t = QDate::currentDate().toString("yyyyMMdd");
    const QString t3 = QDate::currentDate().addDays(-3).toString("yyyyMMdd");
    QVERIFY(rowOf(b, t + "001001") > 0);
    QCOMPARE(cell(b, "완료여부", rowOf(b, t + "008001")), QStringLiteral("진행중"));
    QCOMPARE(cell(b, "완료여부", rowOf(b, t + "010001")), QStringLiteral("완료"));
    QCOMPARE(QColor(backOf(b, 1, rowOf(b, t + "009001"))), QColor(0, 192, 0));
    QCOMPARE(QColor(backOf(b, 1, rowOf(b, t + "011001"))), QColor(255, 128, 128));
    QVERIFY(rowOf(b, t3 + "001001") > 0); // open since three days
    QCOMPARE(rowOf(b, t3 + "002001"), 0); // finished on its own day
}

void tst_board::confirmQuit_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("Exit ends the program") << "Exit" << 0;
    QTest::newRow("Cancel leaves the board") << "Cancel" << 7;
}

void tst_board::confirmQuit()
{
    QFETCH(QString, answer);
    QFETCH(int, exitCode);
    QTemporaryDir dir;
    QVERIFY(open(dir, boardOrders()));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--quit-child", dir.path(), answer});
    QVERIFY(child.waitForStarted());
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        QFAIL("the board did not end");
    }
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), exitCode);
}

int main(int argc, char **argv)
{
    if (argc >= 4 && qstrcmp(argv[1], "--quit-child") == 0) {
        QApplication app(argc, argv);
        return quitChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QApplication app(argc, argv);
    tst_board tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_board.moc"
