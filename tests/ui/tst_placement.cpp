// Where windows open on the 1280 x 768 touch screen, how grid headers fit their columns, and the
// look of the flat edit box and the standard box.
#include "ui/clsSpread.h"
#include "ui/FormRuntime.h"
#include "ui/fpSpread.h"
#include "ui/frm_MSG_001.h"
#include "ui/frm_MSG_002.h"
#include "ui/frmImgShow.h"
#include "ui/frmKey2.h"
#include "ui/frmKey2_English.h"
#include "ui/frmKey2_EnglishandNum.h"
#include "UiTest.h"

#include <QHeaderView>
#include <QtTest>

using namespace UiTest;

namespace {
const QRect kScreen(0, 0, 1280, 768);
}

class tst_placement : public QObject {
    Q_OBJECT
    QWidget *board = nullptr;

private slots:
    void init()
    {
        board = new QWidget;
        board->resize(twipsSize(19200, 11505)); // the board's own size: 1280 x 767
        board->move(0, 0);
        setMainBoard(board);
    }
    void cleanup()
    {
        frm_MSG_001::unload();
        frm_MSG_002::unload();
        frmKey2::unload();
        frmKey2_English::unload();
        frmKey2_EnglishandNum::unload();
        frmImgShow::unload();
        flushDeletes();
        delete board;
    }

    void keptInside_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("kept");
        QTest::newRow("inside stays") << QRect(100, 100, 300, 200) << QRect(100, 100, 300, 200);
        QTest::newRow("past the bottom") << QRect(53, 200, 641, 600) << QRect(53, 167, 641, 600);
        QTest::newRow("past the right") << QRect(653, 200, 635, 564) << QRect(645, 200, 635, 564);
        QTest::newRow("above and left") << QRect(-40, -10, 300, 200) << QRect(0, 0, 300, 200);
        QTest::newRow("taller than the board") << QRect(8, 8, 1280, 1000) << QRect(0, 0, 1280, 1000);
    }
    void keptInside()
    {
        QFETCH(QRect, window);
        QFETCH(QRect, kept);
        QCOMPARE(keptInBoard(window), kept);
    }

    // Every dialog and keyboard of this layer opens inside the screen, at its own place where that
    // fits; the numeric keypad keeps its own place (its keys are on the screen there: tst_keypad).
    void dialogsOpenInsideTheScreen_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QPoint>("place"); // (-1, -1): moved in from its own place
        QTest::newRow("information") << 0 << QPoint(427, 256);
        QTest::newRow("quit") << 1 << QPoint(448, 268);
        QTest::newRow("letter keyboard") << 3 << QPoint(53, 200);
        QTest::newRow("letters and digits") << 4 << QPoint(-1, -1);
        QTest::newRow("picture viewer") << 5 << QPoint(67, 67);
    }
    void dialogsOpenInsideTheScreen()
    {
        QFETCH(int, which);
        QFETCH(QPoint, place);
        QWidget *w = nullptr;
        switch (which) {
        case 0: w = frm_MSG_001::instance(); break;
        case 1: w = frm_MSG_002::instance(); break;
        case 3: w = frmKey2_English::instance(); break;
        case 4: w = frmKey2_EnglishandNum::instance(); break;
        case 5: {
            QPixmap pic(40, 30);
            pic.fill(Qt::white);
            gfIMG_SHOW(pic);
            w = frmImgShow::instance();
            break;
        }
        }
        QVERIFY(w);
        QVERIFY2(kScreen.contains(w->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())));
        if (place.x() >= 0) QCOMPARE(w->pos(), place);
    }

    // Narrow columns keep their width; their header text is drawn smaller until it fits, or on two
    // lines where that keeps it larger.
    void headerTextFitsItsColumn_data()
    {
        QTest::addColumn<QString>("head");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("lines"); // as drawn
        QTest::newRow("MAX in 7") << QStringLiteral("MAX") << 7.0 << 1;
        QTest::newRow("단위 in 5") << QStringLiteral("단위") << 5.0 << 1;
        QTest::newRow("작업인원 in 8") << QStringLiteral("작업인원") << 8.0 << 2;
        QTest::newRow("작업인원 in 5") << QStringLiteral("작업인원") << 5.0 << 2;
        QTest::newRow("two lines") << QStringLiteral("완료\n여부") << 5.0 << 2;
        QTest::newRow("wide column untouched") << QStringLiteral("LOT NO") << 30.0 << 1;
    }
    void headerTextFitsItsColumn()
    {
        QFETCH(QString, head);
        QFETCH(double, width);
        QFETCH(int, lines);
        fpSpread grid;
        grid.resize(800, 300);
        clsSpread cs;
        cs.Spr(&grid);
        cs.SetInit(0, 2, 40, 0, 15, false);
        cs.SetColType(1, head, head, width, QStringLiteral("NU"), 1);
        cs.SetColType(2, QStringLiteral("x"), QStringLiteral("x"), 10);
        QCOMPARE(grid.colWidth(1), width);
        const QFont set = grid.headerFont(0);
        const QFont drawn = grid.headerCellFont(1, 0);
        const QString shown = grid.headerCellText(1, 0);
        QCOMPARE(QString(shown).remove(QLatin1Char('\n')), QString(head).remove(QLatin1Char('\n')));
        const int room = grid.horizontalHeader()->sectionSize(0) - 4;
        int widest = 0, widestAtSet = 0;
        for (const QString &line : shown.split(QLatin1Char('\n')))
            widest = qMax(widest, QFontMetrics(drawn).horizontalAdvance(line));
        for (const QString &line : head.split(QLatin1Char('\n')))
            widestAtSet = qMax(widestAtSet, QFontMetrics(set).horizontalAdvance(line));
        QVERIFY2(widest <= room, qPrintable(QStringLiteral("%1 > %2").arg(widest).arg(room)));
        QCOMPARE(int(shown.count(QLatin1Char('\n'))) + 1, lines);
        QVERIFY(QFontMetrics(drawn).height() * lines <= grid.horizontalHeader()->height());
        const QFont oneLine = fpSpread::fitText(set, head, QSize(room, grid.horizontalHeader()->height()));
        if (widestAtSet <= room)
            QCOMPARE(drawn, set); // a header that fits keeps its font
        else if (shown != head)
            QVERIFY(QFontInfo(drawn).pixelSize() > QFontInfo(oneLine).pixelSize()); // wrapped to stay larger
        else
            QVERIFY(QFontInfo(drawn).pixelSize() < QFontInfo(set).pixelSize());
    }

    // The board's 작업설비 cell: a text too wide even condensed is drawn smaller, down to a readable
    // size, and cut with "…" only past that.
    void longCellTextFits()
    {
        QFont f = formFont(QStringLiteral("arial"), 12, true);
        f.setStretch(60);
        const QString text = QStringLiteral("사출기 1호 (850T)");
        const QSize box(71, 40);
        QVERIFY(QFontMetrics(f).horizontalAdvance(text) > box.width());
        const QFont fitted = fpSpread::fitText(f, text, box);
        QVERIFY(QFontMetrics(fitted).horizontalAdvance(text) <= box.width());
        QVERIFY(QFontInfo(fitted).pixelSize() >= fpSpread::kLeastTextPx);
        QCOMPARE(fitted.stretch(), 60);
        QCOMPARE(fpSpread::cutToWidth(fitted, text, box.width()), text);
    }

    // A colour the form gives a flat edit box shows (no style sheet paints over it).
    void flatEditShowsItsColour()
    {
        QWidget form;
        form.resize(300, 100);
        auto *e = new FlatEdit(&form, QStringLiteral("txtBar_Code"), QRect(10, 10, 200, 50));
        setBackColor(e, QColor(255, 255, 0));
        const QImage img = e->grab().toImage();
        QCOMPARE(img.pixelColor(e->width() / 2, e->height() / 2), QColor(255, 255, 0));
        QCOMPARE(img.pixelColor(0, e->height() / 2), QColor(127, 157, 185)); // its thin line
    }
};

QTEST_MAIN(tst_placement)
#include "tst_placement.moc"
