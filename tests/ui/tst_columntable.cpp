// Column tables: one table of rows lays a grid out as the screens' SetInit and SetColType calls did.
#include "tst_spread_fixture.h"

#include "ui/ColumnTable.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A list with every kind a screen uses.
ColumnTable sampleTable()
{
    // The first brace holds the grid settings and the second lists the columns left to right,
    // starting at column 1. Fields left out take their defaults. The layout test shows that a
    // column without .locked comes out locked. Together the columns cover hidden, number with
    // decimals, text with a length limit, check, combo, button and popup kinds.
    return ColumnTable{
        {.rowHeight = 45, .fontSize = 18, .fontBold = true, .userColAction = false},
        {
            {.header = u"idx"_s, .width = 0, .hidden = true},
            {.header = u"지시\n수량"_s,
             .id = u"작업지시수량"_s,
             .width = 7,
             .kind = ColumnKind::Number,
             .align = ColumnAlign::Right},
            {.header = u"수량"_s,
             .width = 15,
             .kind = ColumnKind::Number,
             .align = ColumnAlign::Right,
             .locked = false,
             .decimals = 2},
            {.header = u"비고"_s, .width = 40, .locked = false, .maxLength = 5},
            {.header = u"선택"_s, .width = 6, .kind = ColumnKind::Check, .align = ColumnAlign::Center, .locked = false},
            {.header = u"구분"_s,
             .width = 8,
             .kind = ColumnKind::Combo,
             .locked = false,
             .comboItems = {u"양품"_s, u"불량"_s}},
            {.header = u"LOT"_s, .width = 10, .kind = ColumnKind::Button, .buttonText = u"찾기"_s},
            {.header = u"LOT NO"_s, .width = 25, .popup = true},
        }};
}

} // namespace

class tst_columntable : public QObject {
    Q_OBJECT
private slots:
    // The whole layout from one table: size, headers, ids, widths, visibility, types, alignment,
    // locks and the colours that follow from them.
    void layout()
    {
        SpreadFixture f;
        const ColumnTable t = sampleTable();
        // applyTo lays out the whole grid, settings and columns, from this one table.
        t.applyTo(&f.CS1);
        fpSpread *g = f.ss.get();
        // Eight columns come from eight entries, and no rows are created by the table.
        QCOMPARE(g->maxCols(), 8);
        QCOMPARE(g->maxRows(), 0);
        // Row -1000 reads the header, and the line break inside the header is kept.
        QCOMPARE(g->text(2, -1000), u"지시\n수량"_s);
        QCOMPARE(g->colFromId(u"작업지시수량"_s), 2);
        QCOMPARE(g->colFromId(u"수량"_s), 3); // no id given: the header is the id
        // colOf searches the table itself and counts from 1. It returns 0 when no column has that
        // header.
        QCOMPARE(t.colOf(u"LOT NO"_s), 8);
        QCOMPARE(t.colOf(u"없음"_s), 0);
        QVERIFY(g->colHidden(1));
        QVERIFY(!g->colHidden(2));
        QCOMPARE(g->colWidth(4), 40.0);

        // Cell styles are read from row 1, so one row is added first. It fills only the first four
        // columns.
        f.rows({{u"1"_s, u"1200"_s, u"3.456"_s, u"메모"_s}});
        SpreadModel *m = g->sheet();
        QCOMPARE(m->style(2, 1).type, int(SpreadType::Number));
        QCOMPARE(m->style(5, 1).type, int(SpreadType::Check));
        QCOMPARE(m->style(6, 1).type, int(SpreadType::Combo));
        QCOMPARE(m->style(6, 1).comboList, QStringList({u"양품"_s, u"불량"_s}));
        QCOMPARE(m->style(7, 1).buttonText, u"찾기"_s);
        // Going by these checks, Right maps to halign 1 and Center to halign 2.
        QCOMPARE(m->style(2, 1).halign, 1);
        QCOMPARE(m->style(5, 1).halign, 2);
        QCOMPARE(m->style(3, 1).decPlaces, 2);
        QCOMPARE(m->style(4, 1).maxLength, 5);
        QVERIFY(f.locked(2, 1));
        QVERIFY(!f.locked(3, 1));
        // Colours follow from the lock and popup settings. The locked column is white and the
        // editable one yellow. The popup column is green even though it is locked by default.
        QCOMPARE(f.back(2, 1), kWhite);
        QCOMPARE(f.back(3, 1), kYellow);
        QCOMPARE(f.back(8, 1), kGreen);
        // The value 3.456 in a column with two decimals reads back as 3.46 when looked up by the
        // column id.
        QCOMPARE(f.CS1.TextWithColID(u"수량"_s, 1), u"3.46"_s);
    }

    // The table lays out as the positional calls it replaces did (the pickers' grid).
    void sameAsPositionalCalls()
    {
        SpreadFixture a, b;
        // The positional arguments are left as they stand. The only check is that grid a, built
        // this way, ends up like grid b, built from the table.
        a.CS1.SetInit(0, 3, 45, 0, 18, true, true, false, u"1"_s, true);
        a.CS1.SetColType(1, u"idx"_s, u"idx"_s, 0, QString(), 1, 60, 2, true, 0, 2, true, true, false);
        a.CS1.SetColType(2, u"사번"_s, u"사번"_s, 25, QString(), 1, 60, 2, true, 0, 2, false, true, false);
        a.CS1.SetColType(3, u"단위"_s, u"단위"_s, 8, QString(), 13, 60, 0, true, 2, 2, false, false, false);
        const ColumnTable t{{.rowHeight = 45, .fontSize = 18, .fontBold = true, .userColAction = false},
                            {{.header = u"idx"_s, .width = 0, .hidden = true},
                             {.header = u"사번"_s, .width = 25},
                             {.header = u"단위"_s,
                              .width = 8,
                              .kind = ColumnKind::Number,
                              .align = ColumnAlign::Center,
                              .locked = false}}};
        // Both grids get the same row so their cells can be compared.
        t.applyTo(&b.CS1);
        a.rows({{u"1"_s, u"0101"_s, u"7"_s}});
        b.rows({{u"1"_s, u"0101"_s, u"7"_s}});
        // For columns 1 to 3, the test compares the row-1 type, lock, colour and alignment, plus
        // column id, visibility, width and shown text. The grid font is compared once after the
        // loop.
        for (int c = 1; c <= 3; ++c) {
            const SpreadStyle sa = a.ss->sheet()->style(c, 1), sb = b.ss->sheet()->style(c, 1);
            QCOMPARE(sb.type, sa.type);
            QCOMPARE(sb.lock, sa.lock);
            QCOMPARE(sb.back, sa.back);
            QCOMPARE(sb.halign, sa.halign);
            QCOMPARE(b.ss->colId(c), a.ss->colId(c));
            QCOMPARE(b.ss->colHidden(c), a.ss->colHidden(c));
            QCOMPARE(b.ss->colWidth(c), a.ss->colWidth(c));
            QCOMPARE(b.ss->text(c, 1), a.ss->text(c, 1));
        }
        QCOMPARE(b.ss->cellFont(), a.ss->cellFont());
    }

    // Only the columns, after a SetInit of the screen's own, from a given column on.
    void columnsFromAColumn()
    {
        SpreadFixture f;
        // The screen makes its own grid with SetInit and fills column 1 itself.
        f.CS1.SetInit(0, 3);
        f.CS1.SetColType(1, u"첫째"_s, u"첫째"_s);
        // The settings brace is empty because applyColumns lays out only the columns.
        const ColumnTable t{{}, {{.header = u"둘째"_s}, {.header = u"셋째"_s, .hidden = true}}};
        // The start column of 2 puts the table's first entry at column 2 and its second, hidden,
        // at column 3. Column 1 is left untouched.
        t.applyColumns(&f.CS1, 2);
        QCOMPARE(f.ss->colFromId(u"첫째"_s), 1);
        QCOMPARE(f.ss->colFromId(u"둘째"_s), 2);
        QCOMPARE(f.ss->colFromId(u"셋째"_s), 3);
        QVERIFY(f.ss->colHidden(3));
    }
};

QTEST_MAIN(tst_columntable)
#include "tst_columntable.moc"
