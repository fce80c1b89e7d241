// Semi-finished product picker: the list (semi-finished products without a process only), the
// part-number search with literal wildcards, and confirm and close on the row "공정품 추가" appends.
#include "support/FixedClock.h"
#include "tests/production/picker_fixture.h"

#include "production/frm_S_Product.h"

#include <QtTest>

using namespace PickerFixture;

namespace {

// Part numbers holding wildcard characters, products the picker must never list, and a running
// job on the in-process step "003".
const char *kFixture = R"SQL(
INSERT INTO B_PRODUCT_MASTER (product_code, type, pumbun, product_name, standard, unit_code, process_code) VALUES
 ('T0001', '반제품', 'AB%12', '시험 반제품 1', '10x1', 'EA', NULL),
 ('T0002', '반제품', 'AB_12', '시험 반제품 2', '10x2', 'KG', ''),
 ('T0004', '완제품', 'AB%14', '시험 완제품', '10x4', 'EA', NULL),
 ('T0005', '반제품', 'AB%15', '공정 반제품', '10x5', 'EA', '003'),
 ('T0006', '자재', 'AB%16', '시험 자재', '10x6', 'KG', NULL);
INSERT INTO B_JAKUPJISI_MASTER (seq, prod_no, jisi_date, process_code, equipment_code, product_code,
                                color, order_qty, employee_Su, employee_No, end_yn) VALUES
 ('20240512777001', '20240512777', '2024-05-12', '003', 'E04', 'S0001', '흑색', 100, 1, '0105', '2');
INSERT INTO P_SANGSAN_MASTER (op_seq_sub, Seq, Process_Code, Equipment_Code, Product_Code, Qty, Bad_Qty,
                              Sdate, Stime, Edate, Etime, employee_Su, employee_no) VALUES
 ('20240512777', '20240512777001', '003', 'E04', 'S0001', 0, 0, '2024-05-12', '09:00', '', '', 1, '0105');
)SQL";

const QString kStep003 = QStringLiteral("20240512777");
const QStringList kIds{"제품코드", "구분", "품번", "규격", "단위"};

// Reads the given columns of one 1-based row by column ID, in the order of ids, so the result can
// be compared with a literal list such as one built on kIds.
QStringList rowTexts(clsSpread *cs, int row, const QStringList &ids)
{
    QStringList out;
    for (const QString &id : ids) out << cs->TextWithColID(id, row);
    return out;
}

// Picker script: search, tap the first listed row, confirm.
Modal::Script choose(const QString &search)
{
    // The script is captured by value because it runs later, when the picker opens modally from
    // 공정품 추가. A row is tapped only when the search listed something, so an empty result still
    // reaches cmdSave with no row chosen.
    return [search](QWidget *w) {
        auto *p = qobject_cast<frm_S_Product *>(w);
        QVERIFY(p);
        typeText(p->txtPumbun, search);
        tap(p->cmd_query);
        if (p->ss->maxRows() > 0) tapCell(p->CS1, QStringLiteral("품번"), 1);
        tap(p->cmdSave);
        // Confirming must close the picker, whether or not a row was chosen.
        QVERIFY(!p->isVisible());
    };
}

} // namespace

// Each slot works on the picker singleton. init unloads it and the day report, so every test
// starts from a fresh instance built over the same database.
class tst_product : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // The database is built once per run in the temporary folder. S0001 and S0002 are listed by
    // the tests but are not inserted by kFixture, so they come from setUp's own data.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(setUp(m_dir, QString::fromUtf8(kFixture)));
    }

    void init()
    {
        frm_S_Product::unload();
        frm_S_dayReport::unload();
        // Runs the pending deletions, so instance() builds a new form and exists() reports false
        // once a form is unloaded.
        flushDeletes();
        resetSeams();
    }

    void cleanupTestCase()
    {
        frm_S_Product::unload();
        frm_S_dayReport::unload();
        flushDeletes();
        FixedClock::release();
    }

    // Only 반제품 rows with a NULL or empty process code are listed. T0004 (완제품), T0005 (process
    // "003") and T0006 (자재) drop out. The rows come in part-number order: "86512…" < "86561…" <
    // "AB%12" < "AB_12", since '%' sorts before '_'.
    void opensWithSemiFinishedProductsWithoutProcess()
    {
        frm_S_Product *p = frm_S_Product::instance();
        QVERIFY(p->txtPumbun->text().isEmpty());
        QCOMPARE(column(p->CS1, QStringLiteral("제품코드")), (QStringList{"S0001", "S0002", "T0001", "T0002"}));
        QCOMPARE(rowTexts(p->CS1, 2, kIds), (QStringList{"S0002", "반제품", "86561-AA000", "320x45", "EA"}));
        QCOMPARE(p->ss->maxCols(), 5);
        // Of the five columns, 1 and 2 are hidden and 3 is shown. Row -1000 reads the header.
        QVERIFY(p->ss->colHidden(1));
        QVERIFY(p->ss->colHidden(2));
        QVERIFY(!p->ss->colHidden(3));
        QCOMPARE(p->ss->text(3, -1000), QStringLiteral("품번"));
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes"); // by part number

        QTest::newRow("empty") << QString() << QStringList{"S0001", "S0002", "T0001", "T0002"};
        // "61" is contained only in 86561-AA000.
        QTest::newRow("two digits") << QStringLiteral("61") << QStringList{"S0002"};
        // "12" is found in 86512-AA000, AB%12 and AB_12, listed in part-number order.
        QTest::newRow("two digits in several") << QStringLiteral("12") << QStringList{"S0001", "T0001", "T0002"};
        QTest::newRow("letters") << QStringLiteral("AA") << QStringList{"S0001", "S0002"};
        // The box's text as typed: blanks are part of the contains-match.
        QTest::newRow("blanks around a scan") << QStringLiteral(" 61  ") << QStringList{};
        QTest::newRow("only blanks") << QStringLiteral("   ") << QStringList{};
        // '%' is matched as a character, so AB_12 does not match and only AB%12 does.
        QTest::newRow("percent") << QStringLiteral("%1") << QStringList{"T0001"};
        // '_' is matched as a character, so AB%12 is not listed.
        QTest::newRow("underscore") << QStringLiteral("B_") << QStringList{"T0002"};
        QTest::newRow("quote") << QStringLiteral("86'5") << QStringList{};
        QTest::newRow("nothing") << QStringLiteral("ZZZ") << QStringList{};
    }

    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        frm_S_Product *p = frm_S_Product::instance();
        typeText(p->txtPumbun, text);
        tap(p->cmd_query);
        QCOMPARE(column(p->CS1, QStringLiteral("제품코드")), codes);
        // glRowCnt must follow the listed row count, including 0 for an empty result.
        QCOMPARE(glRowCnt, qint32(codes.size()));
        QVERIFY(MsgBox::history().isEmpty());
    }

    void confirmFillsTheAppendedRow()
    {
        // openJob opens the day report on the running job, whose step is "003".
        frm_S_dayReport *day = openJob(kStep003);
        QCOMPARE(day->lblProcess_code->text(), QStringLiteral("003"));
        const int before = day->ss->maxRows();
        Modal::setNextScript(choose(QStringLiteral("61")));
        tap(day->btnRowadd);
        // Zero pending scripts shows that the picker opened and the script ran during the tap.
        QCOMPARE(Modal::pendingScripts(), 0);
        flushDeletes();
        QVERIFY(!frm_S_Product::exists());
        QCOMPARE(day->ss->maxRows(), before + 1);
        const int row = before + 1;
        QCOMPARE(rowTexts(day->CS1, row, kIds), (QStringList{"S0002", "반제품", "86561-AA000", "320x45", "EA"}));
        // Only the product columns are filled; usage, LOT and quantity columns stay empty on the
        // new row.
        QCOMPARE(rowTexts(day->CS1, row, {"usage", "LOT NO", "LOT재고", "투입수량"}), QStringList(4, QString()));
        QVERIFY(day->ss->text(5, row).isEmpty());
    }

    // Tap 86512-AA000, then 86561-AA000 with a finger that wobbles, on its cell or its row mark,
    // and 등록: 86561-AA000 is added.
    void wobblingTapAddsItsProduct_data()
    {
        // Column 0 taps the row mark instead of a cell.
        QTest::addColumn<int>("col"); // 0: the row mark
        QTest::addColumn<QPoint>("wobble");
        QTest::newRow("10 px") << 3 << QPoint(0, 10);
        QTest::newRow("15 px") << 4 << QPoint(15, 0);
        QTest::newRow("20 px") << 3 << QPoint(0, -20);
        QTest::newRow("20 px on the mark") << 0 << QPoint(0, 20);
    }
    void wobblingTapAddsItsProduct()
    {
        QFETCH(int, col);
        QFETCH(QPoint, wobble);
        frm_S_dayReport *day = openJob(kStep003);
        // The add appends one row, so its 1-based index is the current count plus one.
        const int row = day->ss->maxRows() + 1;
        Modal::setNextScript([col, wobble](QWidget *w) {
            auto *p = qobject_cast<frm_S_Product *>(w);
            QVERIFY(p);
            // The picker is shown so that cell geometry is real when the wobbling tap is placed.
            p->show();
            const int first = rowOf(p->CS1, QStringLiteral("품번"), QStringLiteral("86512-AA000"));
            const int other = rowOf(p->CS1, QStringLiteral("품번"), QStringLiteral("86561-AA000"));
            QVERIFY(first > 0 && other > 0);
            tapCell(p->CS1, QStringLiteral("품번"), first);
            // Press and release land apart by the wobble offset, up to 20 px here. The active row
            // must still become the second product, not stay on the first.
            Tap::wobbleCell(p->ss, col, other, wobble);
            QCOMPARE(p->ss->activeRow(), other);
            tap(p->cmdSave);
        });
        tap(day->btnRowadd);
        QCOMPARE(Modal::pendingScripts(), 0);
        QCOMPARE(day->CS1->TextWithColID(QStringLiteral("품번"), row), QStringLiteral("86561-AA000"));
    }

    void twoPressesFillTwoRows()
    {
        frm_S_dayReport *day = openJob(kStep003);
        const int before = day->ss->maxRows();
        // "86512" lists only S0001, which fills the first appended row.
        Modal::setNextScript(choose(QStringLiteral("86512")));
        tap(day->btnRowadd);
        // A lone "_" matches only AB_12, so the second press appends T0002 below S0001.
        Modal::setNextScript(choose(QStringLiteral("_")));
        tap(day->btnRowadd);
        QCOMPARE(Modal::pendingScripts(), 0);
        QCOMPARE(day->ss->maxRows(), before + 2);
        QCOMPARE(day->CS1->TextWithColID(QStringLiteral("제품코드"), before + 1), QStringLiteral("S0001"));
        QCOMPARE(rowTexts(day->CS1, before + 2, kIds), (QStringList{"T0002", "반제품", "AB_12", "10x2", "KG"}));
    }

    void noChoiceLeavesTheRowEmpty_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("closed") << false;
        QTest::newRow("confirmed on an empty list") << true;
    }

    // Both paths still append one row, and it is left empty. Tapping row 2 before closing or
    // re-querying must not carry that row into the day report.
    void noChoiceLeavesTheRowEmpty()
    {
        QFETCH(bool, confirm);
        frm_S_dayReport *day = openJob(kStep003);
        const int before = day->ss->maxRows();
        Modal::setNextScript([confirm](QWidget *w) {
            auto *p = qobject_cast<frm_S_Product *>(w);
            tapCell(p->CS1, QStringLiteral("품번"), 2);
            if (confirm) {
                typeText(p->txtPumbun, QStringLiteral("ZZZ"));
                tap(p->cmd_query);
                tap(p->cmdSave);
            } else {
                tap(p->Command14);
            }
            QVERIFY(!p->isVisible());
        });
        tap(day->btnRowadd);
        QCOMPARE(Modal::pendingScripts(), 0);
        QCOMPARE(day->ss->maxRows(), before + 1);
        QCOMPARE(rowTexts(day->CS1, before + 1, kIds), QStringList(5, QString()));
        // Guarded because, with no earlier row, there is nothing to check above the new one.
        if (before > 0) QVERIFY(!day->CS1->TextWithColID(QStringLiteral("제품코드"), before).isEmpty());
    }
};

QTEST_MAIN(tst_product)
#include "tst_product.moc"
