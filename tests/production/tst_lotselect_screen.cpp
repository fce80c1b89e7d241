// Lot picker on the running-job screen: opened from the grid's "LOT NO" cell, a lot taken from the
// list or by barcode lands in the clicked row (its stock as a number), refused scans keep the
// picker open, a lot already on the grid is refused, and closing writes nothing.
#include "support/FixedClock.h"
#include "tests/production/lotselect_fixture.h"

#include "production/frm_S_lot_select.h"

#include <QtTest>

using namespace PickerFixture;

namespace {

// The running S0002 job lists LA twice (two usages) besides M0001.
const char *kBom = "INSERT INTO B_BOM (bom_code, high_bom_code, product_code, usage) VALUES "
                   "('BL01', 'B0003', 'LA', 2), ('BL02', 'B0011', 'LA', 3);";

// Both grids use these column ids: the lot column and the stock column.
const QString kLot = QStringLiteral("LOT NO");
const QString kStock = QStringLiteral("LOT재고");

// Rows are numbered from 1, so the 0 returned when no row matches can never be confused with a
// real row; with no usage given, the first row of the product wins.
int componentRow(frm_S_dayReport *day, const QString &product, const QString &usage = QString())
{
    for (int r = 1; r <= day->ss->maxRows(); ++r)
        if (day->CS1->TextWithColID(QStringLiteral("제품코드"), r) == product
            && (usage.isEmpty() || day->CS1->TextWithColID(QStringLiteral("usage"), r) == usage))
            return r;
    return 0;
}

// A tap on the row's "LOT NO" (laid out hidden; shown here so a finger can reach it), with the
// script run on the picker.
void tapLot(frm_S_dayReport *day, int row, std::function<void(frm_S_lot_select *)> script)
{
    day->ss->setColHidden(day->ss->colFromId(kLot), false);
    // QVERIFY inside the script returns only from the lambda, and the picker may never open at
    // all, so checking the flag after the tap is what makes a missing picker fail the test.
    bool ran = false;
    // The script must be set before the tap, because the picker opens modally within tapCell and
    // the script runs while it is up.
    Modal::setNextScript([script, &ran](QWidget *w) {
        auto *p = qobject_cast<frm_S_lot_select *>(w);
        QVERIFY(p);
        ran = true;
        script(p);
    });
    tapCell(day->CS1, kLot, row);
    QVERIFY(ran);
    // The closed picker is deleted later, and flushing those deletions lets the next check of
    // exists(), and the next tap, see it gone.
    flushDeletes();
}

// Return in the barcode box is what triggers the picker's scan handling.
void scan(frm_S_lot_select *p, const QString &barcode)
{
    typeText(p->txtBar_Code, barcode);
    QTest::keyClick(p->txtBar_Code, Qt::Key_Return);
}

// This yields the last modal entry, with notices in the form "frm_MSG_001: " followed by the text,
// or an empty string if nothing was shown.
QString lastShown()
{
    const QStringList h = Modal::history();
    return h.isEmpty() ? QString() : h.last();
}

} // namespace

class tst_lotselect_screen : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // The running S0002 job record, reopened by each test on a fresh screen.
    QString m_op;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(setUp(m_dir, QString::fromUtf8(LotFixture::sql()) + QString::fromUtf8(kBom)));
        m_op = runningRecord(QStringLiteral("S0002"));
        QVERIFY(!m_op.isEmpty());
    }

    // Both forms are unloaded before each test, so lots written to the grid by an earlier test
    // never carry over.
    void init()
    {
        frm_S_lot_select::unload();
        frm_S_dayReport::unload();
        flushDeletes();
        resetSeams();
    }

    void cleanupTestCase()
    {
        frm_S_lot_select::unload();
        frm_S_dayReport::unload();
        flushDeletes();
        FixedClock::release();
    }

    // Tapping the usage-3 row makes it the target; its lot "0" is passed in as lvLotNoIn, the list
    // shows three lots with their quantities formatted as text, and row 2 (L1) is chosen.
    void listChoiceLandsInTheClickedRow()
    {
        frm_S_dayReport *day = openJob(m_op);
        const int second = componentRow(day, QStringLiteral("LA"), QStringLiteral("3"));
        const int first = componentRow(day, QStringLiteral("LA"), QStringLiteral("2"));
        QVERIFY(first > 0 && second > 0);
        tapLot(day, second, [second](frm_S_lot_select *p) {
            QCOMPARE(p->lblType->text(), QStringLiteral("자재"));
            QCOMPARE(p->lvLotProduct, QStringLiteral("LA"));
            QCOMPARE(p->lvLotNoIn, QStringLiteral("0"));
            QCOMPARE(p->targetRow(), second);
            QCOMPARE(column(p->CS1, kLot), (QStringList{"L$4", "L1", "L7"}));
            QCOMPARE(column(p->CS1, QStringLiteral("수량")), (QStringList{"20.00", "69.50", "123,456,789.46"}));
            QVERIFY(p->ss->colHidden(1));
            tapCell(p->CS1, kLot, 2);
            tap(p->cmdSave);
            QVERIFY(!p->isVisible());
        });
        QVERIFY(!frm_S_lot_select::exists());
        QCOMPARE(day->CS1->TextWithColID(kLot, second), QStringLiteral("L1"));
        // The stock arrives as a number, not as the list's text.
        QCOMPARE(day->CS1->ValueWithColID(kStock, second).toDouble(), 69.5);
        // The other LA row keeps "0", which shows that the choice goes only to the clicked row.
        QCOMPARE(day->CS1->TextWithColID(kLot, first), QStringLiteral("0"));
    }

    // Centred on the board's area, whatever the desktop around it; the barcode box in its yellow.
    void opensOnTheBoard()
    {
        frm_S_dayReport *day = openJob(m_op);
        const int row = componentRow(day, QStringLiteral("LA"), QStringLiteral("2"));
        QWidget board;
        // On a 1280 × 767 board the centre is at (640, 383.5), so each axis is allowed one pixel
        // of rounding.
        board.setGeometry(0, 0, 1280, 767);
        setMainBoard(&board);
        QRect frame;
        QColor box;
        tapLot(day, row, [&](frm_S_lot_select *p) {
            frame = p->frameGeometry();
            // The pixel six in from the left edge at mid-height shows the box's background rather
            // than its text.
            box = p->txtBar_Code->grab().toImage().pixelColor(6, p->txtBar_Code->height() / 2);
            tap(p->Command14);
        });
        // The board is a local widget that is destroyed on return, so it must be unset before
        // later tests centre on it.
        setMainBoard(nullptr);
        QVERIFY(QRect(0, 0, 1280, 768).contains(frame));
        QVERIFY(qAbs(frame.center().x() - 640) <= 1 && qAbs(frame.center().y() - 383) <= 1);
        QCOMPARE(box, QColor(255, 255, 0));
    }

    void barcodeTakesTheLot()
    {
        frm_S_dayReport *day = openJob(m_op);
        const int row = componentRow(day, QStringLiteral("LA"), QStringLiteral("2"));
        tapLot(day, row, [](frm_S_lot_select *p) {
            // The stars around the code are stripped, and L7's stock of 123456789.46 reaches the
            // grid as a number.
            scan(p, QStringLiteral("**L7$LA**"));
            QVERIFY(!p->isVisible());
        });
        QCOMPARE(day->CS1->TextWithColID(kLot, row), QStringLiteral("L7"));
        QCOMPARE(day->CS1->ValueWithColID(kStock, row).toDouble(), 123456789.46);
        QVERIFY(!lastShown().startsWith(QStringLiteral("frm_MSG_001")));
    }

    // boxAfter shows that a lot-not-found refusal clears the box, while a wrong-product or empty
    // scan keeps what was typed.
    void refusedScansKeepThePickerOpen_data()
    {
        // clang-format off
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("boxAfter");
        QTest::newRow("no $") << "L1" << "해당 LOT 가 없습니다.\r\n다시확인하세요." << "";
        QTest::newRow("used up") << "L2$LA" << "해당 LOT 가 없습니다.\r\n다시확인하세요." << "";
        QTest::newRow("another product") << "L1$LB" << "해당제품의 LOT가 아닙니다.\r\n다시확인하세요." << "L1$LB";
        QTest::newRow("only stars") << "***" << "바코드를 입력하세요." << "***";
        // clang-format on
    }

    void refusedScansKeepThePickerOpen()
    {
        QFETCH(QString, barcode);
        QFETCH(QString, notice);
        QFETCH(QString, boxAfter);
        frm_S_dayReport *day = openJob(m_op);
        // With no usage given, the first LA row is used.
        const int row = componentRow(day, QStringLiteral("LA"));
        tapLot(day, row, [&](frm_S_lot_select *p) {
            scan(p, barcode);
            QCOMPARE(lastShown(), QStringLiteral("frm_MSG_001: ") + notice);
            QVERIFY(p->isVisible());
            QCOMPARE(p->txtBar_Code->text(), boxAfter);
            // still usable: a good scan afterwards goes through
            p->txtBar_Code->clear();
            scan(p, QStringLiteral("L1$LA"));
            QVERIFY(!p->isVisible());
        });
        QCOMPARE(day->CS1->TextWithColID(kLot, row), QStringLiteral("L1"));
    }

    // A lot already on another row is refused whichever way it is chosen: a scan shows the notice
    // and closes the picker, while a list choice marks lvDupFlag "NG" and writes nothing.
    void lotAlreadyOnTheGridIsRefused()
    {
        frm_S_dayReport *day = openJob(m_op);
        const int first = componentRow(day, QStringLiteral("LA"), QStringLiteral("2"));
        const int second = componentRow(day, QStringLiteral("LA"), QStringLiteral("3"));
        tapLot(day, first, [](frm_S_lot_select *p) { scan(p, QStringLiteral("L1$LA")); });
        tapLot(day, second, [](frm_S_lot_select *p) {
            scan(p, QStringLiteral("L1$LA"));
            QCOMPARE(lastShown(), QStringLiteral("frm_MSG_001: 이미 등록 된 LOT 입니다.\r\n다시확인하세요."));
            QVERIFY(!p->isVisible());
        });
        tapLot(day, second, [](frm_S_lot_select *p) {
            tapCell(p->CS1, kLot, 2); // L1 from the list
            tap(p->cmdSave);
            QCOMPARE(p->lvDupFlag, QStringLiteral("NG"));
        });
        QCOMPARE(day->CS1->TextWithColID(kLot, first), QStringLiteral("L1"));
        QCOMPARE(day->CS1->TextWithColID(kLot, second), QStringLiteral("0"));
    }

    // M0001 has no lot in stock, so the list is empty; saving with no row chosen keeps the picker
    // open, and only Command14 closes it without touching the lot or the stock.
    void emptyListAndCloseWriteNothing()
    {
        frm_S_dayReport *day = openJob(m_op);
        const int row = componentRow(day, QStringLiteral("M0001"));
        const QString stock = day->CS1->TextWithColID(kStock, row);
        tapLot(day, row, [](frm_S_lot_select *p) {
            QCOMPARE(p->ss->maxRows(), 0);
            tap(p->cmdSave); // no row chosen: stays open
            QVERIFY(p->isVisible());
            tap(p->Command14);
            QVERIFY(!p->isVisible());
        });
        QCOMPARE(day->CS1->TextWithColID(kLot, row), QStringLiteral("0"));
        QCOMPARE(day->CS1->TextWithColID(kStock, row), stock);
    }

    // The FIFO check takes its date from the running job's date label, not the fixture's today: on
    // 2024-05-02 A1 is older than A3, and on 2024-04-30 no older lot is found, giving "0".
    void fifoLotReadsTheRunningJobsDate()
    {
        frm_S_dayReport *day = openJob(m_op);
        day->lblJakupdate->setText(QStringLiteral("2024-05-02"));
        frm_S_lot_select *p = frm_S_lot_select::instance();
        QCOMPARE(p->lsFifoLot(QStringLiteral("FA"), QStringLiteral("A3")), QStringLiteral("A1"));
        day->lblJakupdate->setText(QStringLiteral("2024-04-30"));
        QCOMPARE(p->lsFifoLot(QStringLiteral("FA"), QStringLiteral("A3")), QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_lotselect_screen)
#include "tst_lotselect_screen.moc"
