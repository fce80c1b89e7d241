// Lot picker without its form: barcode splits, the list and the look-up at the stock boundaries,
// receipts that must not multiply rows, the finished-goods ledger, and the first-in-first-out check.
#include "support/FixedClock.h"
#include "tests/production/lotselect_fixture.h"

#include "production/LotSelect.h"

#include <QtTest>

using namespace PickerFixture;

namespace {

// Holds one row of the list statement, taken from its first four columns.
struct Listed {
    QString product, pumbun, lot;
    double stock;
};

// This runs through the global recordset and closes it afterwards, so later tests find it closed;
// a statement that fails to open gives the same empty result as a product with no lots.
QVector<Listed> list(const QString &product)
{
    QVector<Listed> out;
    if (!gfOPEN_RS(LotSelect::listStatement(product, LotFixture::today()), false)) return out;
    for (; !gAdoRs.eof(); gAdoRs.moveNext())
        out << Listed{gAdoRs.field(0).toString(), gAdoRs.field(1).toString(), gAdoRs.field(2).toString(),
                      gAdoRs.field(3).toDouble()};
    gAdoRs.close();
    return out;
}

} // namespace

// Registering Kind lets the enum serve as a typed QTest data column in scan_data.
Q_DECLARE_METATYPE(LotSelect::Scan::Kind)

class tst_lotselect : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // The database is built once, and every test reads or restores the same fixture rows.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(setUp(m_dir, QString::fromUtf8(LotFixture::sql())));
    }

    // Releases the clock held while building the fixture, after every test has run.
    void cleanupTestCase() { FixedClock::release(); }

    // Stars are removed anywhere in the box, not only at its ends, and the split falls at the last
    // "$", so "A$B$P1" gives lot "A$B" and product "P1"; without a "$" nothing is split.
    void splitBarcode_data()
    {
        // clang-format off
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("split");
        QTest::addColumn<QString>("lot");
        QTest::addColumn<QString>("product");
        QTest::newRow("stars and two $") << "**A$B$P1**" << "A$B$P1" << true << "A$B" << "P1";
        QTest::newRow("no lot") << "$P1" << "$P1" << true << "" << "P1";
        QTest::newRow("no product") << "A$" << "A$" << true << "A" << "";
        QTest::newRow("no $") << "A" << "A" << false << "" << "";
        QTest::newRow("only stars") << "***" << "" << false << "" << "";
        QTest::newRow("stars inside") << "L*1$P*A" << "L1$PA" << true << "L1" << "PA";
        // clang-format on
    }

    void splitBarcode()
    {
        QFETCH(QString, box);
        const LotSelect::Barcode b = LotSelect::splitBarcode(box);
        QTEST(b.text, "text");
        QTEST(b.hasSplit, "split");
        QTEST(b.lot, "lot");
        QTEST(b.product, "product");
    }

    // The lots come back in sort order, so rows[1] is L1, whose three receipts add up to 69.5.
    void listShowsOnlyLotsInStockUpToToday()
    {
        const QVector<Listed> rows = list(QStringLiteral("LA"));
        QStringList lots;
        for (const Listed &r : rows) lots << r.lot;
        // L2 used up, L3 only later, lot "0", L6 zero once rounded and the row without lot are not
        // listed; three receipts of L1 list it once.
        QCOMPARE(lots, (QStringList{"L$4", "L1", "L7"}));
        QCOMPARE(rows[1].product, QStringLiteral("LA"));
        QCOMPARE(rows[1].pumbun, QStringLiteral("LA-PUMBUN"));
        QCOMPARE(rows[1].stock, 69.5);
        // A sum beyond numeric(10,2) is listed, rounded to two places.
        QCOMPARE(rows[2].stock, 123456789.46);
        // A product out of use lists nothing.
        QVERIFY(list(QStringLiteral("LX")).isEmpty());
    }

    // The kind column picks the ledger: the finished kind reads the finished-goods ledger, any
    // other reads the in-process one, so a lot looked up in the wrong ledger is NotFound.
    void scan_data()
    {
        // clang-format off
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<LotSelect::Scan::Kind>("result");
        QTest::addColumn<double>("stock");
        using K = LotSelect::Scan;
        const QString mat = QStringLiteral("자재");
        QTest::newRow("found with stars") << "**L1$LA**" << "LA" << mat << K::Found << 69.5;
        QTest::newRow("lot holding $") << "L$4$LA" << "LA" << mat << K::Found << 20.0;
        QTest::newRow("exactly 0") << "L2$LA" << "LA" << mat << K::NotFound << 0.0;
        QTest::newRow("only later rows") << "L3$LA" << "LA" << mat << K::NotFound << 0.0;
        QTest::newRow("lot 0") << "0$LA" << "LA" << mat << K::NotFound << 0.0;
        QTest::newRow("rounded to 0") << "L6$LA" << "LA" << mat << K::NotFound << 0.0;
        QTest::newRow("another product's lot") << "L5$LA" << "LA" << mat << K::NotFound << 0.0;
        // A lot that exists for LA but whose barcode names a different product, an empty product
        // or a different case is OtherProduct and still carries L1's stock.
        QTest::newRow("names another product") << "L1$LB" << "LA" << mat << K::OtherProduct << 69.5;
        QTest::newRow("product part empty") << "L1$" << "LA" << mat << K::OtherProduct << 69.5;
        QTest::newRow("case matters") << "L1$la" << "LA" << mat << K::OtherProduct << 69.5;
        QTest::newRow("no lot part") << "$LA" << "LA" << mat << K::NotFound << 0.0;
        QTest::newRow("no $") << "L1" << "LA" << mat << K::NotFound << 0.0;
        // A box that holds only stars is Empty, kept apart from NotFound so that the caller can
        // tell a blank scan from an unknown lot.
        QTest::newRow("only stars") << "***" << "LA" << mat << K::Empty << 0.0;
        QTest::newRow("finished ledger") << "F1$LF" << "LF" << QStringLiteral("완제품") << K::Found << 10.0;
        QTest::newRow("finished lot, other kind") << "F1$LF" << "LF" << mat << K::NotFound << 0.0;
        QTest::newRow("in-process lot, finished kind") << "L1$LA" << "LA" << QStringLiteral("완제품") << K::NotFound << 0.0;
        // clang-format on
    }

    void scan()
    {
        QFETCH(QString, box);
        QFETCH(QString, product);
        QFETCH(QString, kind);
        const LotSelect::Scan s = LotSelect::scan(box, product, kind, LotFixture::today());
        QTEST(s.kind, "result");
        // The stock is compared only where a lot was found, because the other results carry no
        // stock of their own.
        if (s.kind == LotSelect::Scan::Found || s.kind == LotSelect::Scan::OtherProduct) QTEST(s.stock, "stock");
        // Every outcome, found or not, must leave the shared recordset closed.
        QVERIFY(!gAdoRs.isOpen());
    }

    // The receipts are joined without multiplying rows: one row per lot, whatever their number.
    void lookupReadsOneRowPerLot()
    {
        // L1 has three receipts in the fixture, so a join that multiplied rows would return three
        // rows or a tripled stock.
        QVERIFY(gfOPEN_RS(LotSelect::lookupStatement(LotSelect::Ledger::InProcess, QStringLiteral("LA"),
                                                     QStringLiteral("L1"), LotFixture::today()),
                          false));
        QCOMPARE(gAdoRs.recordCount(), 1);
        QCOMPARE(gAdoRs.field(3).toDouble(), 69.5);
        gAdoRs.close();
    }

    // The expected column holds the older lot to take first, or "0" when the scanned lot is
    // already the oldest in stock or nothing is found.
    void fifoLot_data()
    {
        // clang-format off
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("lot");
        QTest::addColumn<QString>("expected");
        QTest::newRow("older lot first") << "FA" << "A3" << "A1";
        QTest::newRow("oldest lot itself") << "FA" << "A1" << "0";
        QTest::newRow("later than the work date") << "FA" << "A4" << "A1";
        QTest::newRow("no ledger row") << "FA" << "ZZ" << "0";
        QTest::newRow("used-up group without lot") << "FB" << "B1" << "0";
        // clang-format on
    }

    void fifoLot()
    {
        QFETCH(QString, product);
        QFETCH(QString, lot);
        QTEST(LotSelect::fifoLot(product, lot, LotFixture::today(), QStringLiteral("Form1")), "expected");
    }

    // A receipt of 100 for A1 uses that lot up, so A2 becomes the oldest; the row is deleted
    // afterwards because the other tests share the database.
    void fifoLotSkipsUsedUpLots()
    {
        QVERIFY(exec(QStringLiteral("INSERT INTO S_PRODUCT_STORE (PRODUCT_CODE, lot_no, culgo_su, REG_DATE) "
                                    "VALUES ('FA', 'A1', 100, '2024-05-05')")));
        QCOMPARE(LotSelect::fifoLot(QStringLiteral("FA"), QStringLiteral("A3"), LotFixture::today(), QString()),
                 QStringLiteral("A2"));
        QVERIFY(exec(QStringLiteral("DELETE FROM S_PRODUCT_STORE WHERE PRODUCT_CODE = 'FA' AND culgo_su = 100")));
    }

    // The result is the 1-based index of the row matching both product and lot, compared case by
    // case, and 0 for no match: {A,L1} is the second row, hence 2.
    void duplicateRow()
    {
        const LotSelect::GridLots rows{{"A", "0"}, {"A", "L1"}, {"B", "L2"}};
        QCOMPARE(LotSelect::duplicateRow(rows, QStringLiteral("A"), QStringLiteral("L1")), 2);
        QCOMPARE(LotSelect::duplicateRow(rows, QStringLiteral("B"), QStringLiteral("L1")), 0);
        QCOMPARE(LotSelect::duplicateRow(rows, QStringLiteral("a"), QStringLiteral("L1")), 0);
    }
};

QTEST_MAIN(tst_lotselect)
#include "tst_lotselect.moc"
