// Defect entry: the list of every defect type with the record's stored figures, keypad entry and
// remarks, the one-transaction save of the changed types (inserts, updates, deletes, the record's
// total over its stored rows), lblBad_Cnt, close, and a failed save leaving the screen and the
// database as they were.
#include "support/FixedClock.h"
#include "tests/production/picker_fixture.h"
#include "tests/support/Tap.h"

#include "production/Defects.h"
#include "production/frm_S_badqty.h"

#include <QLineEdit>
#include <QtTest>

using namespace PickerFixture;

namespace {

// A second per-process row for B01: the defect type must still be listed (and counted) once.
const char *kFixture = "INSERT INTO B_PROCESSBAD1 (processbad_code, process_code) VALUES ('B01', '003');";

const QString kQty = QStringLiteral("수량");
const QString kCode = QStringLiteral("부적합코드");

int rowOfCode(frm_S_badqty *f, const QString &code) { return rowOf(f->CS1, kCode, code); }

// A tap on the defect's quantity with the keypad answering `digits` (empty: the keypad is closed).
void enterQty(frm_S_badqty *f, const QString &code, const QString &digits)
{
    Modal::setNextScript(keypad(digits, !digits.isEmpty()));
    tapCell(f->CS1, kQty, rowOfCode(f, code));
}

// Typing a remark into the grid: a tap on the cell, then the keys (the first one opens the cell
// and replaces its text), Enter closes it.
void typeRemark(frm_S_badqty *f, const QString &code, const QString &text)
{
    fpSpread *g = f->ss;
    tapCell(f->CS1, QStringLiteral("비고"), rowOfCode(f, code));
    typeText(g, text.left(1));
    QLineEdit *editor = nullptr;
    for (QLineEdit *e : g->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible()) editor = e;
    QVERIFY(editor);
    typeText(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
}

// Typing a quantity on a keyboard: the first key opens the cell, Enter closes it.
void typeQty(frm_S_badqty *f, const QString &code, const QString &keys)
{
    fpSpread *g = f->ss;
    g->setActiveCell(g->colFromId(kQty), rowOfCode(f, code));
    g->setFocus();
    QTest::keyClick(g, keys.at(0).toLatin1());
    QLineEdit *editor = nullptr;
    for (QLineEdit *e : g->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible()) editor = e;
    QVERIFY(editor);
    QTest::keyClicks(editor, keys.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

struct DefectRow {
    QString qty, bigo, product, employee, process, date, time, user;
};

} // namespace

class tst_badqty : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_op;  // S0002 on process 002: no good quantity yet, defects 3 (B01 2, B05 1)
    QString m_op3; // P0001 on process 006: no defects yet

    DefectRow stored(const QString &op, const QString &code) const
    {
        const QVariantList r = gfGET_ROW(
            SqlStatement(
                QStringLiteral("SELECT Bad_Qty, Bigo, Product_code, Employee_no, process_code, Last_Date, "
                               "Last_Time, User_Id FROM P_BADQTY WHERE Op_seq_sub = ? AND ProcessBad_code = ?"),
                {op, code}),
            gAdoCn, QString());
        if (r.size() < 8) return {};
        return {QString::number(r[0].toDouble()),
                r[1].toString(),
                r[2].toString(),
                r[3].toString(),
                r[4].toString(),
                r[5].toString(),
                r[6].toString(),
                r[7].toString()};
    }
    int storedRows(const QString &op) const
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM P_BADQTY WHERE Op_seq_sub = ?"), {op}).toInt();
    }
    int recordTotal(const QString &op) const
    {
        return value(QStringLiteral("SELECT Bad_Qty FROM P_SANGSAN_MASTER WHERE op_seq_sub = ?"), {op}).toInt();
    }

    // Opens the defect entry as the operator does, by tapping the defect quantity.
    static void tapDefects(frm_S_dayReport *day, Modal::Script script)
    {
        Modal::setNextScript([script](QWidget *w) {
            QVERIFY(qobject_cast<frm_S_badqty *>(w));
            script(w);
        });
        Tap::tap(day->lblBad_Cnt);
        QCOMPARE(Modal::pendingScripts(), 0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(setUp(m_dir, QString::fromUtf8(kFixture)));
        m_op = runningRecord(QStringLiteral("S0002"));
        m_op3 = runningRecord(QStringLiteral("P0001"));
        QVERIFY(!m_op.isEmpty() && !m_op3.isEmpty());
    }

    void init()
    {
        frm_S_badqty::unload();
        frm_S_dayReport::unload();
        flushDeletes();
        resetSeams();
        gsMemberCode.clear();
        // The demo's defect rows with an old stamp.
        QVERIFY(exec(QStringLiteral("DELETE FROM P_BADQTY WHERE Op_seq_sub IN (?, ?)"), {m_op, m_op3}));
        QVERIFY(exec(QStringLiteral("INSERT INTO P_BADQTY (Op_seq_sub, ProcessBad_code, Bad_Qty, Bigo, Product_code, "
                                    "Employee_no, process_code, Last_Date, Last_Time, User_Id) VALUES "
                                    "(?, 'B01', 2, '게이트 미충진', 'S0002', '', '002', '2024-05-01', '080000', ''), "
                                    "(?, 'B05', 1, '', 'S0002', '', '002', '2024-05-01', '080000', '')"),
                     {m_op, m_op}));
        QVERIFY(exec(QStringLiteral("UPDATE P_SANGSAN_MASTER SET Bad_Qty = 3 WHERE op_seq_sub = ?"), {m_op}));
        QVERIFY(exec(QStringLiteral("UPDATE P_SANGSAN_MASTER SET Bad_Qty = 0 WHERE op_seq_sub = ?"), {m_op3}));
    }

    void cleanupTestCase()
    {
        frm_S_badqty::unload();
        frm_S_dayReport::unload();
        flushDeletes();
        gsMemberCode.clear();
        FixedClock::release();
    }

    // The scroll area ends on a whole row: the bottom row in view is never cut in half.
    void bottomRowShowsWhole()
    {
        frm_S_dayReport *day = openJob(m_op);
        int cut = -1;
        tapDefects(day, [&cut](QWidget *w) {
            auto *f = qobject_cast<frm_S_badqty *>(w);
            const int shown = f->ss->viewport()->height() - f->ss->rowCut().height();
            QVERIFY(f->ss->maxRows() * f->ss->heightPx(40) > shown);
            cut = shown % f->ss->heightPx(40);
            tap(f->Command14);
        });
        QCOMPARE(cut, 0);
    }

    void listsEveryTypeOnceWithTheStoredFigures()
    {
        frm_S_dayReport *day = openJob(m_op);
        tapDefects(day, [this](QWidget *w) {
            auto *f = static_cast<frm_S_badqty *>(w);
            QCOMPARE(column(f->CS1, QStringLiteral("부적합명")),
                     (QStringList{"도장불량", "미성형", "버(BURR)", "수축", "웰드라인", "은줄", "이색", "흑점"}));
            QCOMPARE(column(f->CS1, kQty), (QStringList{"0", "2", "0", "1", "0", "0", "0", "0"}));
            const int b01 = rowOfCode(f, QStringLiteral("B01"));
            QCOMPARE(f->CS1->TextWithColID(QStringLiteral("비고"), b01), QStringLiteral("게이트 미충진"));
            QVERIFY(!f->CS1->TextWithColID(QStringLiteral("idx"), b01).isEmpty());
            QVERIFY(f->CS1->TextWithColID(QStringLiteral("idx"), rowOfCode(f, QStringLiteral("B02"))).isEmpty());
            QCOMPARE(column(f->CS1, QStringLiteral("생산실적순번")), QStringList(8, m_op));
            QCOMPARE(column(f->CS1, QStringLiteral("공정코드")), QStringList(8, QStringLiteral("002")));
            QCOMPARE(column(f->CS1, QStringLiteral("제품코드")), QStringList(8, QStringLiteral("S0002")));
            for (int c = 1; c <= 8; ++c) QCOMPARE(f->ss->colHidden(c), c <= 5);
            QCOMPARE(f->txtBad_Total_cnt->text(), QStringLiteral("3"));
            QCOMPARE(f->txtBad_cnt->text(), QStringLiteral("0"));
            QVERIFY(!f->txtBad_cnt->isVisibleTo(f));
            tap(f->Command14);
        });
    }

    void counters_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<bool>("red");
        QTest::newRow("more than entered") << QStringLiteral("5") << QStringLiteral("2") << false;
        QTest::newRow("less than entered") << QStringLiteral("1") << QStringLiteral("-2") << true;
        QTest::newRow("empty label") << QString() << QStringLiteral("-3") << true;
    }

    void counters()
    {
        QFETCH(QString, shown);
        QFETCH(QString, rest);
        QFETCH(bool, red);
        frm_S_dayReport *day = openJob(m_op);
        day->lblBad_Cnt->setText(shown);
        auto *f = frm_S_badqty::instance();
        QCOMPARE(f->txtBad_Total_cnt->text(), QStringLiteral("3"));
        QCOMPARE(f->txtBad_cnt->text(), rest);
        QCOMPARE(f->txtBad_cnt->palette().color(QPalette::Text) == QColor(255, 0, 0), red);
    }

    void saveInsertsUpdatesAndDeletes()
    {
        gsMemberCode = QStringLiteral("0105");
        frm_S_dayReport *day = openJob(m_op);
        tapDefects(day, [](QWidget *w) {
            auto *f = static_cast<frm_S_badqty *>(w);
            enterQty(f, QStringLiteral("B03"), QStringLiteral("3")); // new
            enterQty(f, QStringLiteral("B01"), QStringLiteral("5")); // stored 2
            typeRemark(f, QStringLiteral("B01"), QStringLiteral("재확인"));
            enterQty(f, QStringLiteral("B05"), QStringLiteral("0")); // stored 1
            QCOMPARE(column(f->CS1, kQty), (QStringList{"0", "5", "0", "0", "0", "0", "0", "3"}));
            tap(f->cmdSave);
            QVERIFY(!f->isVisible());
        });
        flushDeletes();
        QVERIFY(!frm_S_badqty::exists());
        QCOMPARE(storedRows(m_op), 2);
        const DefectRow b01 = stored(m_op, QStringLiteral("B01"));
        QCOMPARE(b01.qty, QStringLiteral("5"));
        QCOMPARE(b01.bigo, QStringLiteral("재확인"));
        QCOMPARE(b01.employee, QStringLiteral("0105"));
        QCOMPARE(b01.user, QStringLiteral("0105"));
        QCOMPARE(b01.date, QStringLiteral("2024-05-12"));
        QCOMPARE(b01.time, QStringLiteral("103045"));
        const DefectRow b03 = stored(m_op, QStringLiteral("B03"));
        QCOMPARE(b03.qty, QStringLiteral("3"));
        QCOMPARE(b03.bigo, QString());
        QCOMPARE(b03.product, QStringLiteral("S0002"));
        QCOMPARE(b03.process, QStringLiteral("002")); // the defect report finds it by its process
        QCOMPARE(b03.employee, QStringLiteral("0105"));
        QCOMPARE(b03.date, QStringLiteral("2024-05-12"));
        QCOMPARE(b03.time, QStringLiteral("103045"));
        QCOMPARE(recordTotal(m_op), 8);
        QCOMPARE(day->lblBad_Cnt->text(), QStringLiteral("8"));
        QCOMPARE(day->lblJakup_Cnt->text(), QStringLiteral("8")); // no good quantity yet + 8
        QVERIFY(MsgBox::history().isEmpty());
    }

    // A save writes only what this screen changed: the stored rows keep their stamps, and the
    // record's total is set to what its rows add up to.
    void saveWithoutChangesWritesNoRow()
    {
        gsMemberCode = QStringLiteral("0107");
        QVERIFY(exec(QStringLiteral("UPDATE P_SANGSAN_MASTER SET Bad_Qty = 99 WHERE op_seq_sub = ?"), {m_op}));
        frm_S_dayReport *day = openJob(m_op);
        tapDefects(day, [](QWidget *w) { tap(static_cast<frm_S_badqty *>(w)->cmdSave); });
        QVERIFY(!frm_S_badqty::exists());
        QCOMPARE(storedRows(m_op), 2);
        for (const QString &code : {QStringLiteral("B01"), QStringLiteral("B05")}) {
            const DefectRow r = stored(m_op, code);
            QCOMPARE(r.employee, QString());
            QCOMPARE(r.date, QStringLiteral("2024-05-01"));
            QCOMPARE(r.time, QStringLiteral("080000"));
        }
        QCOMPARE(stored(m_op, QStringLiteral("B01")).qty, QStringLiteral("2"));
        QCOMPARE(stored(m_op, QStringLiteral("B01")).bigo, QStringLiteral("게이트 미충진"));
        // B01 has two per-process rows; it still counts once
        QCOMPARE(recordTotal(m_op), 3);
        QCOMPARE(day->lblBad_Cnt->text(), QStringLiteral("3"));
    }

    // Another terminal saves while this screen is open: its edit, remark, delete and new type
    // stand, this screen's own entry is added, and 불량 shows the record's stored total.
    void anotherTerminalsSaveMeanwhileStands()
    {
        frm_S_dayReport *day = openJob(m_op);
        tapDefects(day, [this](QWidget *w) {
            auto *f = static_cast<frm_S_badqty *>(w);
            QVERIFY(exec(QStringLiteral("UPDATE P_BADQTY SET Bad_Qty = 9, Bigo = '타 단말' WHERE Op_seq_sub = ? AND "
                                        "ProcessBad_code = 'B01'"),
                         {m_op}));
            QVERIFY(
                exec(QStringLiteral("DELETE FROM P_BADQTY WHERE Op_seq_sub = ? AND ProcessBad_code = 'B05'"), {m_op}));
            QVERIFY(exec(QStringLiteral("INSERT INTO P_BADQTY (Op_seq_sub, ProcessBad_code, Bad_Qty, Bigo) "
                                        "VALUES (?, 'B03', 4, '')"),
                         {m_op}));
            enterQty(f, QStringLiteral("B02"), QStringLiteral("7"));
            tap(f->cmdSave);
            QVERIFY(!f->isVisible());
        });
        QCOMPARE(storedRows(m_op), 3);
        QCOMPARE(stored(m_op, QStringLiteral("B01")).qty, QStringLiteral("9"));
        QCOMPARE(stored(m_op, QStringLiteral("B01")).bigo, QStringLiteral("타 단말"));
        QVERIFY(stored(m_op, QStringLiteral("B05")).qty.isEmpty());
        QCOMPARE(stored(m_op, QStringLiteral("B03")).qty, QStringLiteral("4"));
        QCOMPARE(stored(m_op, QStringLiteral("B02")).qty, QStringLiteral("7"));
        QCOMPARE(recordTotal(m_op), 20);
        QCOMPARE(day->lblBad_Cnt->text(), QStringLiteral("20"));
        QCOMPARE(day->lblJakup_Cnt->text(), QStringLiteral("20")); // no good quantity yet + 20
    }

    void twoTypesMakeTheTotal()
    {
        frm_S_dayReport *day = openJob(m_op3);
        QCOMPARE(day->lblBad_Cnt->text(), QStringLiteral("0"));
        tapDefects(day, [](QWidget *w) {
            auto *f = static_cast<frm_S_badqty *>(w);
            enterQty(f, QStringLiteral("B02"), QStringLiteral("2"));
            enterQty(f, QStringLiteral("B04"), QStringLiteral("5"));
            tap(f->cmdSave);
        });
        QCOMPARE(storedRows(m_op3), 2);
        QCOMPARE(stored(m_op3, QStringLiteral("B04")).product, QStringLiteral("P0001"));
        QCOMPARE(stored(m_op3, QStringLiteral("B04")).process, QStringLiteral("006"));
        QCOMPARE(recordTotal(m_op3), 7);
        QCOMPARE(day->lblBad_Cnt->text(), QStringLiteral("7"));
        // Nobody signed in and no remark: the texts are stored empty, not as nulls.
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM P_BADQTY WHERE Op_seq_sub = ? AND Employee_no = '' "
                                      "AND User_Id = '' AND Bigo = ''"),
                       {m_op3})
                     .toInt(),
                 2);
    }

    void keypadClosedAndOtherColumnsKeepTheCell()
    {
        frm_S_dayReport *day = openJob(m_op);
        tapDefects(day, [](QWidget *w) {
            auto *f = static_cast<frm_S_badqty *>(w);
            enterQty(f, QStringLiteral("B01"), QString()); // keypad closed
            QCOMPARE(f->CS1->TextWithColID(kQty, rowOfCode(f, QStringLiteral("B01"))), QStringLiteral("2"));
            const int shown = int(Modal::history().size());
            tapCell(f->CS1, QStringLiteral("부적합명"), 1); // no keypad there
            QCOMPARE(int(Modal::history().size()), shown);
            tap(f->Command14);
        });
        QCOMPARE(stored(m_op, QStringLiteral("B01")).date, QStringLiteral("2024-05-01"));
    }

    void closeWritesNothing()
    {
        frm_S_dayReport *day = openJob(m_op);
        tapDefects(day, [](QWidget *w) {
            auto *f = static_cast<frm_S_badqty *>(w);
            enterQty(f, QStringLiteral("B03"), QStringLiteral("4"));
            enterQty(f, QStringLiteral("B05"), QStringLiteral("0"));
            tap(f->Command14);
            QVERIFY(!f->isVisible());
        });
        QCOMPARE(storedRows(m_op), 2);
        QCOMPARE(stored(m_op, QStringLiteral("B05")).qty, QStringLiteral("1"));
        QCOMPARE(stored(m_op, QStringLiteral("B05")).date, QStringLiteral("2024-05-01"));
        QCOMPARE(recordTotal(m_op), 3);
        QCOMPARE(day->lblBad_Cnt->text(), QStringLiteral("3"));
    }

    // Each row and the total are the data model's 32-bit whole numbers: a quantity or a total
    // beyond them is refused at entry by name and the cell keeps its value; an entry that lowers
    // a total stored too large is taken, and the save refuses until the total fits.
    void figuresTheRecordCannotHoldAreRefused()
    {
        const QString range = QStringLiteral("은(는) 입력할 수 없는 값입니다. (0 ~ 2147483647)");
        frm_S_dayReport *day = openJob(m_op);
        tapDefects(day, [&](QWidget *w) {
            auto *f = static_cast<frm_S_badqty *>(w);
            Modal::clearHistory();
            enterQty(f, QStringLiteral("B02"), QStringLiteral("2147483648"));
            enterQty(f, QStringLiteral("B03"), QString(20, QLatin1Char('9')));
            enterQty(f, QStringLiteral("B04"), QStringLiteral("2147483000"));
            enterQty(f, QStringLiteral("B06"), QStringLiteral("1000")); // 2 + 1 + 2147483000 + 1000
            QCOMPARE(Modal::history(), (QStringList{
                                           "frmKey2",
                                           "frm_MSG_001: 불량수량 2147483648" + range,
                                           "frmKey2",
                                           "frm_MSG_001: 불량수량 99999999999999999999" + range,
                                           "frmKey2",
                                           "frmKey2",
                                           "frm_MSG_001: 불량수량 합계 2147484003" + range,
                                       }));
            QCOMPARE(column(f->CS1, kQty), (QStringList{"0", "2", "0", "1", "2,147,483,000", "0", "0", "0"}));
            tap(f->cmdSave);
            QVERIFY(!f->isVisible());
        });
        QCOMPARE(recordTotal(m_op), 2147483003);
        QCOMPARE(day->lblBad_Cnt->text(), QStringLiteral("2147483003"));

        // Rows stored beyond the total, as earlier saves left them: nothing is written, the
        // pop-up stays; bringing one down is taken and saves.
        QVERIFY(exec(QStringLiteral("UPDATE P_BADQTY SET Bad_Qty = 300000000 WHERE Op_seq_sub = ?"), {m_op}));
        QVERIFY(exec(QStringLiteral("UPDATE P_BADQTY SET Bad_Qty = 2000000000 WHERE Op_seq_sub = ? AND "
                                    "ProcessBad_code = 'B04'"),
                     {m_op}));
        tapDefects(day, [&](QWidget *w) {
            auto *f = static_cast<frm_S_badqty *>(w);
            Modal::clearHistory();
            tap(f->cmdSave);
            QVERIFY(f->isVisible());
            QCOMPARE(Modal::history(), QStringList{"frm_MSG_001: 불량수량 합계 2600000000" + range});
            enterQty(f, QStringLiteral("B04"), QStringLiteral("7"));
            tap(f->cmdSave);
            QVERIFY(!f->isVisible());
        });
        QCOMPARE(recordTotal(m_op), 600000007);
        QCOMPARE(stored(m_op, QStringLiteral("B04")).qty, QStringLiteral("7"));
    }

    // A keyboard takes what the keypad could give: a total past 32 bits is refused by name and
    // the cell takes back what it showed.
    void quantitiesTypedOnAKeyboard()
    {
        frm_S_dayReport *day = openJob(m_op);
        tapDefects(day, [&](QWidget *w) {
            auto *f = static_cast<frm_S_badqty *>(w);
            Modal::clearHistory();
            typeQty(f, QStringLiteral("B02"), QStringLiteral("5"));
            typeQty(f, QStringLiteral("B04"), QStringLiteral("2147483000"));
            typeQty(f, QStringLiteral("B06"), QStringLiteral("1000")); // 2 + 1 + 5 + 2147483000 + 1000
            QCOMPARE(
                Modal::history(),
                QStringList{"frm_MSG_001: 불량수량 합계 2147484008은(는) 입력할 수 없는 값입니다. (0 ~ 2147483647)"});
            QCOMPARE(column(f->CS1, kQty), (QStringList{"0", "2", "0", "1", "2,147,483,000", "5", "0", "0"}));
            tap(f->cmdSave);
            QVERIFY(!f->isVisible());
        });
        QCOMPARE(recordTotal(m_op), 2147483008);
        QCOMPARE(stored(m_op, QStringLiteral("B02")).qty, QStringLiteral("5"));
    }

    // Typed whole, never key by key: a figure the row's column cannot hold is named as typed and
    // the cell keeps its quantity.
    void keyboardFiguresTheColumnCannotHold_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("past 32 bits") << "2147483648";
        QTest::newRow("a sign") << "-5";
        QTest::newRow("decimals") << "3.7";
        QTest::newRow("an exponent") << "1e3";
        QTest::newRow("a formula below zero") << "=1-6";
    }
    void keyboardFiguresTheColumnCannotHold()
    {
        QFETCH(QString, typed);
        frm_S_dayReport *day = openJob(m_op);
        tapDefects(day, [&](QWidget *w) {
            auto *f = static_cast<frm_S_badqty *>(w);
            Modal::clearHistory();
            typeQty(f, QStringLiteral("B01"), typed);
            QCOMPARE(Modal::history(), QStringList{"frm_MSG_001: 불량수량 " + typed
                                                   + "은(는) 입력할 수 없는 값입니다. (0 ~ 2147483647)"});
            QCOMPARE(f->CS1->TextWithColID(kQty, rowOfCode(f, QStringLiteral("B01"))), QStringLiteral("2"));
            tap(f->Command14);
        });
    }

    // A quantity that shows an error mark when the save reads it (a formula over another row that
    // went past the column) stops the save by row: nothing is written, the pop-up stays.
    void errorMarkStopsTheSave()
    {
        frm_S_dayReport *day = openJob(m_op);
        tapDefects(day, [&](QWidget *w) {
            auto *f = static_cast<frm_S_badqty *>(w);
            const int row = rowOfCode(f, QStringLiteral("B02"));
            const QString letter(QChar(u'A' + f->ss->colFromId(kQty) - 1));
            enterQty(f, QStringLiteral("B04"), QStringLiteral("4"));
            typeQty(f, QStringLiteral("B02"),
                    "=" + letter + QString::number(rowOfCode(f, QStringLiteral("B04"))) + "*2");
            QCOMPARE(f->CS1->TextWithColID(kQty, row), QStringLiteral("8"));
            enterQty(f, QStringLiteral("B04"), QStringLiteral("2000000000"));
            QCOMPARE(f->CS1->TextWithColID(kQty, row), QStringLiteral("#NUM!"));
            Modal::clearHistory();
            tap(f->cmdSave);
            QVERIFY(f->isVisible());
            QCOMPARE(Modal::history(), QStringList{QStringLiteral("frm_MSG_001: %1행 불량수량 #NUM!은(는) 숫자가 "
                                                                  "아닙니다.\r\n저장하지 않았습니다.")
                                                       .arg(row)});
            tap(f->Command14);
        });
        QCOMPARE(storedRows(m_op), 2);
        QCOMPARE(recordTotal(m_op), 3);
        QCOMPARE(day->lblBad_Cnt->text(), QStringLiteral("3"));
    }

    // The running-job screen was loaded before another terminal saved a defect: its job end would
    // write the total it shows (3) beside rows adding to 8, into the record and the order. It
    // writes nothing, shows the stored total, and the next end writes the rows' sum.
    void jobEndAfterAnotherTerminalsDefects()
    {
        // The job is ended here: the record and its order run again for the tests that follow.
        const QString recordCols = QStringLiteral("Qty, Edate, Etime, Sdate, Stime, [Min], employee_Su, employee_no, "
                                                  "lot_no, Last_date, Last_time, User_id");
        const QString orderCols = QStringLiteral("end_date, Qty, Bad_Qty, end_yn");
        const QString seq = value(QStringLiteral("SELECT Seq FROM P_SANGSAN_MASTER WHERE op_seq_sub = ?"), {m_op})
                                .toString();
        const QVariantList record = gfGET_ROW(
            SqlStatement("SELECT " + recordCols + " FROM P_SANGSAN_MASTER WHERE op_seq_sub = ?", {m_op}), gAdoCn, {});
        const QVariantList order = gfGET_ROW(
            SqlStatement("SELECT " + orderCols + " FROM B_JAKUPJISI_MASTER WHERE seq = ?", {seq}), gAdoCn, {});
        const auto restore = qScopeGuard([&] {
            const auto put = [](const QString &table, const QString &cols, const QVariantList &values,
                                const QString &key, const QString &keyValue) {
                QString sets;
                for (const QString &c : cols.split(QStringLiteral(", ")))
                    sets += (sets.isEmpty() ? QString() : QStringLiteral(", ")) + c + QStringLiteral(" = ?");
                exec("UPDATE " + table + " SET " + sets + " WHERE " + key + " = ?", QVariantList(values) << keyValue);
            };
            put(QStringLiteral("P_SANGSAN_MASTER"), recordCols, record, QStringLiteral("op_seq_sub"), m_op);
            put(QStringLiteral("B_JAKUPJISI_MASTER"), orderCols, order, QStringLiteral("seq"), seq);
        });
        frm_S_dayReport *day = openJob(m_op);
        QCOMPARE(day->lblBad_Cnt->text(), QStringLiteral("3"));
        // The other terminal's save of B04 = 5.
        Defects::Row other;
        other.opSeqSub = m_op;
        other.productCode = QStringLiteral("S0002");
        other.processCode = QStringLiteral("002");
        other.badCode = QStringLiteral("B04");
        other.qtyValue = 5;
        other.qtyText = QStringLiteral("5");
        other.loadedQty = 0;
        QCOMPARE(Defects::save(Defects::saveStatements({other}, Clock::now(), QString()), nullptr, nullptr),
                 Defects::Outcome::Saved);
        day->lblOk_Cnt->setText(QStringLiteral("10"));
        Modal::clearHistory();
        tap(day->btnEnd);
        QCOMPARE(Modal::history(), QStringList{QStringLiteral("frm_MSG_001: 다른 단말기에서 불량수량이 8(으)로 "
                                                              "바뀌었습니다.\r\n확인 후 다시 작업종료 하세요.")});
        QVERIFY(frm_S_dayReport::exists());
        QCOMPARE(day->lblBad_Cnt->text(), QStringLiteral("8"));
        QCOMPARE(value(QStringLiteral("SELECT COALESCE(Edate, '') FROM P_SANGSAN_MASTER WHERE op_seq_sub = ?"), {m_op})
                     .toString(),
                 QString());
        QCOMPARE(recordTotal(m_op), 8);

        tap(day->btnEnd);
        const QString rows = QStringLiteral("SELECT SUM(Bad_Qty) FROM P_BADQTY WHERE Op_seq_sub = ?");
        QCOMPARE(value(rows, {m_op}).toInt(), 8);
        QCOMPARE(recordTotal(m_op), 8);
        QCOMPARE(value(QStringLiteral("SELECT o.Bad_Qty FROM B_JAKUPJISI_MASTER o, P_SANGSAN_MASTER m"
                                      " WHERE m.op_seq_sub = ? AND o.seq = m.Seq"),
                       {m_op})
                     .toInt(),
                 8);
    }

    void failedSaveLeavesScreenAndDatabase()
    {
        frm_S_dayReport *day = openJob(m_op);
        // the total is the batch's last statement
        QVERIFY(exec(QStringLiteral("CREATE TRIGGER t_refuse BEFORE UPDATE ON P_SANGSAN_MASTER "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        tapDefects(day, [](QWidget *w) {
            auto *f = static_cast<frm_S_badqty *>(w);
            enterQty(f, QStringLiteral("B03"), QStringLiteral("3"));
            enterQty(f, QStringLiteral("B05"), QStringLiteral("0"));
            tap(f->cmdSave);
            QVERIFY(f->isVisible()); // stays open with the grid as it was
            QCOMPARE(column(f->CS1, kQty), (QStringList{"0", "2", "0", "0", "0", "0", "0", "3"}));
            QCOMPARE(MsgBox::history().size(), 1);
            QVERIFY(MsgBox::history().first().text.contains(QStringLiteral("refused")));
            tap(f->Command14);
        });
        QVERIFY(exec(QStringLiteral("DROP TRIGGER t_refuse")));
        QCOMPARE(storedRows(m_op), 2);
        QVERIFY(stored(m_op, QStringLiteral("B03")).qty.isEmpty());
        QCOMPARE(stored(m_op, QStringLiteral("B05")).qty, QStringLiteral("1"));
        QCOMPARE(stored(m_op, QStringLiteral("B01")).date, QStringLiteral("2024-05-01"));
        QCOMPARE(recordTotal(m_op), 3);
        QCOMPARE(day->lblBad_Cnt->text(), QStringLiteral("3"));
    }
};

QTEST_MAIN(tst_badqty)
#include "tst_badqty.moc"
