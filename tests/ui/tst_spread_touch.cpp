// The grid under a finger on the 1280 × 768 touch screen: scroll bars a fingertip can hold, a
// drag that scrolls the list where a block serves nothing, lists that end on a whole row, no
// text drawn smaller than a readable size, and row marks readable at the grid's font.
#include "tst_spread_fixture.h"

#include "support/Tap.h"

#include "ui/FormRuntime.h"
#include "ui/Palette.h"

#include <cmath>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QtTest>

namespace {

// A sheet of `rows` rows of three columns, laid out as the list screens do.
void layOut(SpreadFixture &f, int rows, int mode, bool editable, double rowHeight = 35)
{
    f.CS1.SetInit(0, 3, rowHeight, mode, 12, true, true, false);
    for (int c = 1; c <= 3; ++c)
        f.CS1.SetColType(c, QStringLiteral("열%1").arg(c), QStringLiteral("열%1").arg(c), 30, QString(), 1, 60, 2, true,
                         0, 2, false, !(editable && c == 2));
    QList<QStringList> data;
    for (int r = 1; r <= rows; ++r) data << QStringList{QString::number(r), QStringLiteral("값"), QStringLiteral("x")};
    f.rows(data);
}

using Tap::send;

// The bounding box of what is drawn clearly darker than the header's back (the text's ink, its
// thin antialiased strokes included), inside `image` less its border lines.
QRect inkOf(const QImage &image)
{
    QRect ink;
    for (int y = 1; y < image.height() - 2; ++y)
        for (int x = 1; x < image.width() - 2; ++x)
            if (qGray(image.pixel(x, y)) < 200) ink |= QRect(x, y, 1, 1);
    return ink;
}

// Contrast ratio of two colours, as the web's accessibility guidelines define it (1 to 21).
double contrast(const QColor &a, const QColor &b)
{
    auto luminance = [](const QColor &c) {
        auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double x = luminance(a), y = luminance(b);
    return (qMax(x, y) + 0.05) / (qMin(x, y) + 0.05);
}

} // namespace

class tst_spread_touch : public QObject {
    Q_OBJECT
private slots:
    // Both bars and their arrows are at least 40 px across.
    void scrollBarsAreFingerSized()
    {
        SpreadFixture f;
        layOut(f, 40, 0, false);
        f.CS1.SetColType(3, QStringLiteral("열3"), QStringLiteral("열3"), 200);
        f.ss->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.ss.get()));
        for (QScrollBar *bar : {f.ss->verticalScrollBar(), f.ss->horizontalScrollBar()}) {
            QVERIFY(bar->isVisible());
            const int across = bar->orientation() == Qt::Vertical ? bar->width() : bar->height();
            QVERIFY2(across >= 40, qPrintable(QString::number(across)));
            QStyleOptionSlider opt;
            opt.initFrom(bar);
            opt.orientation = bar->orientation();
            opt.minimum = bar->minimum();
            opt.maximum = bar->maximum();
            for (auto sc : {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine}) {
                const QRect arrow = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, sc, bar);
                QVERIFY2(arrow.width() >= 40 && arrow.height() >= 40,
                         qPrintable(QStringLiteral("%1x%2").arg(arrow.width()).arg(arrow.height())));
            }
        }
    }

    // A finger drawn up the rows (or up their marks) scrolls the list where the sheet's mode
    // selects no block, and chooses nothing: the row tapped before stays current and selected,
    // and no cell is left. On a normal sheet with cells to edit the drag selects the rows it
    // crosses, from the cells or from the marks.
    void dragScrollsTheList_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("onMarks");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("normal, all locked (board, pickers)") << 0 << false << false << true;
        QTest::newRow("normal, all locked, on the marks") << 0 << false << true << true;
        QTest::newRow("row mode, editable") << 2 << true << false << true;
        QTest::newRow("single row select, on the marks") << 3 << false << true << true;
        QTest::newRow("read only") << 1 << true << false << true;
        QTest::newRow("normal, editable (running job)") << 0 << true << false << false;
        QTest::newRow("normal, editable, on the marks") << 0 << true << true << false;
    }
    void dragScrollsTheList()
    {
        QFETCH(int, mode);
        QFETCH(bool, editable);
        QFETCH(bool, onMarks);
        QFETCH(bool, scrolls);
        SpreadFixture f;
        layOut(f, 40, mode, editable);
        f.ss->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.ss.get()));
        QWidget *vp = onMarks ? f.ss->verticalHeader()->viewport() : f.ss->viewport();
        const int row = f.ss->rowHeight(0);
        const int x = vp->width() / 3;
        // The operator's choice first: a tap on row 2.
        send(vp, QEvent::MouseButtonPress, QPoint(x, row + row / 2), Qt::LeftButton);
        send(vp, QEvent::MouseButtonRelease, QPoint(x, row + row / 2), Qt::NoButton);
        QCOMPARE(f.ss->activeRow(), 2);
        const QList<int> chosen = f.ss->selectedRows();
        QCOMPARE(chosen, QList<int>{2});

        QSignalSpy clicks(f.ss.get(), &fpSpread::Click);
        QSignalSpy left(f.ss.get(), &fpSpread::LeaveCell);
        const QPoint from(x, row * 6 + row / 2);
        send(vp, QEvent::MouseButtonPress, from, Qt::LeftButton);
        if (scrolls) { // nothing moved by the press alone
            QCOMPARE(f.ss->activeRow(), 2);
            QCOMPARE(f.ss->selectedRows(), chosen);
        }
        for (int step = 1; step <= 5; ++step) send(vp, QEvent::MouseMove, from - QPoint(0, step * row), Qt::LeftButton);
        send(vp, QEvent::MouseButtonRelease, from - QPoint(0, 5 * row), Qt::NoButton);
        if (scrolls) {
            QCOMPARE(f.ss->verticalScrollBar()->value(), 5);
            QCOMPARE(clicks.count(), 0);
            QCOMPARE(left.count(), 0);
            QCOMPARE(f.ss->activeRow(), 2);
            QCOMPARE(f.ss->selectedRows(), chosen);
        } else {
            QCOMPARE(f.ss->verticalScrollBar()->value(), 0);
            QCOMPARE(f.ss->selectedRows().size(), 6);
        }
    }

    // A finger's tap wobbles: released before the list has moved it is a tap on the row it was
    // pressed on, also when lifted over the next row, on the cells and on the marks; once the list
    // has moved (60 px, more than a row) it is a drag that chooses nothing.
    void wobblingTapChooses_data()
    {
        QTest::addColumn<bool>("onMarks");
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<bool>("tap");
        QTest::addColumn<int>("scrolled");
        for (const bool marks : {false, true}) {
            const char *on = marks ? "marks" : "cells";
            QTest::addRow("%s, 1 px", on) << marks << QPoint(1, 1) << true << 0;
            QTest::addRow("%s, 10 px down", on) << marks << QPoint(0, 10) << true << 0;
            QTest::addRow("%s, 15 px up", on) << marks << QPoint(0, -15) << true << 0;
            QTest::addRow("%s, 20 px down onto the next row", on) << marks << QPoint(0, 20) << true << 0;
            QTest::addRow("%s, 20 px up", on) << marks << QPoint(0, -20) << true << 0;
            QTest::addRow("%s, 20 px aslant", on) << marks << QPoint(-10, 10) << true << 0;
            QTest::addRow("%s, 20 px across", on) << marks << QPoint(20, 0) << true << 0;
            QTest::addRow("%s, 60 px drag", on) << marks << QPoint(0, -60) << false << 1;
            // At the top the list has no further to go down, yet the finger dragged it.
            QTest::addRow("%s, 60 px drag past the top", on) << marks << QPoint(0, 60) << false << 0;
        }
    }
    void wobblingTapChooses()
    {
        QFETCH(bool, onMarks);
        QFETCH(QPoint, move);
        QFETCH(bool, tap);
        QFETCH(int, scrolled);
        SpreadFixture f;
        layOut(f, 40, 0, false);
        f.ss->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.ss.get()));
        QWidget *vp = onMarks ? f.ss->verticalHeader()->viewport() : f.ss->viewport();
        const int row = f.ss->rowHeight(0);
        const int x = vp->width() / 3;
        send(vp, QEvent::MouseButtonPress, QPoint(x, row + row / 2), Qt::LeftButton);
        send(vp, QEvent::MouseButtonRelease, QPoint(x, row + row / 2), Qt::NoButton);
        QCOMPARE(f.ss->activeRow(), 2);

        QSignalSpy clicks(f.ss.get(), &fpSpread::Click);
        const QPoint at(x, 5 * row - 12); // low in row 5
        Tap::wobble(vp, at, move);
        const int chosen = tap ? 5 : 2;
        QCOMPARE(f.ss->verticalScrollBar()->value(), scrolled);
        QCOMPARE(clicks.count(), tap ? 1 : 0);
        if (tap) {
            QCOMPARE(clicks.first().at(0).toInt(), onMarks ? 0 : f.ss->columnAt(x) + 1);
            QCOMPARE(clicks.first().at(1).toInt(), 5);
        }
        QCOMPARE(f.ss->activeRow(), chosen);
        QCOMPARE(f.ss->selectedRows(), QList<int>{chosen});
    }

    // On a sheet with cells to edit (the defect and downtime entries) a drag selects a block, yet
    // a wobbling tap lifted over the next cell is still a tap on the cell it was pressed on, on
    // the cells and on the marks; a 60 px drag selects the rows it crosses and taps nothing.
    void wobblingTapOnAnEditableSheet_data()
    {
        QTest::addColumn<bool>("onMarks");
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<bool>("tap");
        for (const bool marks : {false, true}) {
            const char *on = marks ? "marks" : "cells";
            QTest::addRow("%s, 10 px down", on) << marks << QPoint(0, 10) << true;
            QTest::addRow("%s, 15 px down onto the next row", on) << marks << QPoint(0, 15) << true;
            QTest::addRow("%s, 20 px down onto the next row", on) << marks << QPoint(0, 20) << true;
            QTest::addRow("%s, 20 px aslant", on) << marks << QPoint(10, 10) << true;
            QTest::addRow("%s, 60 px drag", on) << marks << QPoint(0, -60) << false;
        }
    }
    void wobblingTapOnAnEditableSheet()
    {
        QFETCH(bool, onMarks);
        QFETCH(QPoint, move);
        QFETCH(bool, tap);
        SpreadFixture f;
        layOut(f, 40, 0, true);
        f.ss->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.ss.get()));
        QWidget *vp = onMarks ? f.ss->verticalHeader()->viewport() : f.ss->viewport();
        const int row = f.ss->rowHeight(0);
        const int x = vp->width() / 3;
        QSignalSpy clicks(f.ss.get(), &fpSpread::Click);
        const QPoint at(x, 5 * row - 8); // low in row 5
        Tap::wobble(vp, at, move);
        QCOMPARE(f.ss->verticalScrollBar()->value(), 0);
        QCOMPARE(clicks.count(), tap ? 1 : 0);
        if (tap) {
            QCOMPARE(clicks.first().at(0).toInt(), onMarks ? 0 : f.ss->columnAt(x) + 1);
            QCOMPARE(clicks.first().at(1).toInt(), 5);
            QCOMPARE(f.ss->activeRow(), 5);
            QCOMPARE(f.ss->selectedRows(), QList<int>{5});
        } else {
            QVERIFY(f.ss->selectedRows().size() > 1);
        }
    }

    // The bottom row in view shows whole: a row the view would cut is covered, marks included,
    // and a tap there reaches no row; scrolled to the end, the last row shows whole.
    void listEndsOnWholeRow_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("a third of a row left") << 371;
        QTest::newRow("most of a row left") << 400;
    }
    void listEndsOnWholeRow()
    {
        QFETCH(int, height);
        SpreadFixture f;
        f.ss->resize(700, height);
        layOut(f, 20, 0, false, 40);
        f.CS1.OneAddRow(21); // a marked row, so the row marks are there to cut
        f.ss->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.ss.get()));
        const QRect view = f.ss->viewport()->geometry();
        const int last = f.ss->rowAt(view.height() - 1);
        const int bottom = f.ss->rowViewportPosition(last) + f.ss->rowHeight(last);
        QVERIFY(bottom > view.height()); // the view alone would cut it
        const QRect cut = f.ss->rowCut();
        QCOMPARE(cut.top(), view.top() + f.ss->rowViewportPosition(last));
        QCOMPARE(cut.bottom(), view.bottom());
        QVERIFY(cut.left() <= f.ss->verticalHeader()->geometry().left());
        QVERIFY(cut.right() >= view.right());
        QCOMPARE(f.ss->childAt(cut.center()), f.ss->findChild<QWidget *>(QStringLiteral("rowCut")));

        f.ss->verticalScrollBar()->setValue(f.ss->verticalScrollBar()->maximum());
        QTRY_VERIFY(f.ss->rowCut().isEmpty());
        const int end = f.ss->rowViewportPosition(20) + f.ss->rowHeight(20);
        QVERIFY(end <= f.ss->viewport()->height());
    }

    // Shrinking to fit stops at 12 px; what is still too wide is cut with "…".
    void textNeverBelowReadable_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("width");
        QTest::newRow("board machine name, 12 pt in 60 px") << 12.0 << 60;
        QTest::newRow("header, 9 pt in 30 px") << 9.0 << 30;
        QTest::newRow("scaled-down font") << 6.0 << 400;
    }
    void textNeverBelowReadable()
    {
        QFETCH(double, points);
        QFETCH(int, width);
        const QString text = QStringLiteral("사출기 1호 (850T)");
        const QFont f = formFont(QStringLiteral("arial"), points, true);
        const QFont fitted = fpSpread::fitText(f, text, QSize(width, 200));
        QVERIFY(QFontInfo(fitted).pixelSize() >= fpSpread::kLeastTextPx);
        const fpSpread::FittedText head = fpSpread::fitHeaderText(f, text, QSize(width, 60));
        QVERIFY(QFontInfo(head.font).pixelSize() >= fpSpread::kLeastTextPx);
        for (const QString &line : head.text.split(QLatin1Char('\n')))
            QVERIFY2(QFontMetrics(head.font).horizontalAdvance(line) <= width, qPrintable(line));
        auto letters = [](QString t) { return t.remove(QLatin1Char('\n')).remove(QLatin1Char(' ')); };
        if (letters(head.text) != letters(text)) QVERIFY(head.text.contains(QChar(0x2026)));
        if (QFontMetrics(fitted).horizontalAdvance(text) > width) {
            const QString cut = fpSpread::cutToWidth(fitted, text, width);
            QVERIFY(cut.endsWith(QChar(0x2026)));
            QVERIFY(QFontMetrics(fitted).horizontalAdvance(cut) <= width);
        }
    }

    // The "☞" of an added row is drawn at the grid font's size, whole inside its row mark: as
    // wide as a capital is tall, no larger than the font, not cut by the column; and filled, at
    // the contrast of the header's text rather than as a pale outline.
    void newRowMarkIsReadable()
    {
        SpreadFixture f;
        layOut(f, 2, 0, true);
        f.CS1.OneAddRow(3);
        QCOMPARE(f.ss->text(0, 3), QStringLiteral("☞"));
        f.ss->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.ss.get()));
        QHeaderView *marks = f.ss->verticalHeader();
        const QImage image =
            marks->grab(QRect(0, marks->sectionViewportPosition(2), marks->width(), marks->sectionSize(2))).toImage();
        const QRect ink = inkOf(image);
        const int cap = QFontMetrics(f.ss->font()).capHeight();
        const int px = QFontInfo(f.ss->font()).pixelSize();
        const QString seen = QStringLiteral("%1x%2 at %3,%4 in %5x%6, capitals %7, font %8 px")
                                 .arg(ink.width())
                                 .arg(ink.height())
                                 .arg(ink.left())
                                 .arg(ink.top())
                                 .arg(image.width())
                                 .arg(image.height())
                                 .arg(cap)
                                 .arg(px);
        QVERIFY2(ink.width() >= cap && ink.height() >= cap / 2, qPrintable(seen));
        QVERIFY2(ink.height() <= px && ink.width() <= px, qPrintable(seen));
        // Clear of the scanned edges: nothing of the sign runs into the column's border.
        QVERIFY2(ink.left() > 1 && ink.top() > 1 && ink.right() < image.width() - 3
                     && ink.bottom() < image.height() - 3,
                 qPrintable(seen));

        // Solid, not an outline: most of the sign stands at the header text's own contrast.
        const QColor back = QColor::fromRgb(Palette::HeaderBack), text = QColor::fromRgb(Palette::HeaderText);
        const double full = contrast(text, back);
        int strong = 0, inked = 0;
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x) {
                const double c = contrast(image.pixelColor(x, y), back);
                if (c > 1.2) ++inked;
                if (c >= 0.85 * full) ++strong;
            }
        QVERIFY2(strong * 100 >= inked * 60,
                 qPrintable(QStringLiteral("%1 of %2 at the text's contrast").arg(strong).arg(inked)));
    }
};

QTEST_MAIN(tst_spread_touch)
#include "tst_spread_touch.moc"
