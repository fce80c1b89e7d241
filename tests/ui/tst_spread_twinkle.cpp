// Blinking cells: the colours of each step, rows that join or leave between steps, the
// screen's timer driving it.
#include "tst_spread_fixture.h"

#include <QTimer>
#include <QtTest>

namespace {
constexpr QRgb kBlack = 0x000000;
}

class tst_spread_twinkle : public QObject {
    Q_OBJECT

    // A grid whose second column holds the states; column 2 is editable (light yellow).
    void layout(SpreadFixture &f, const QList<QStringList> &rows)
    {
        f.CS1.SetInit(0, 2);
        f.CS1.SetColType(1, QStringLiteral("품번"), QStringLiteral("품번"), 10, QString(), 1, 60, 2, true, 0, 2, false,
                         true);
        f.CS1.SetColType(2, QStringLiteral("상태"), QStringLiteral("상태"), 10, QString(), 1, 60, 2, true, 0, 2, false,
                         false, false, false, QColor(255, 255, 192));
        f.rows(rows);
    }
    static QString colours(const SpreadFixture &f, int col)
    {
        QStringList out;
        for (int r = 1; r <= f.ss->maxRows(); ++r) {
            const QRgb b = f.back(col, r), t = f.fore(col, r);
            out << (b == kRed && t == kWhite ? "R" : b == kWhite && t == kBlack ? "W" : b == kYellow ? "y" : "?");
        }
        return out.join(QString());
    }

private slots:
    // Three rows hold the value: red with white text after the first step, white with black
    // after the second; the others and the other columns are not touched.
    void twoSteps()
    {
        SpreadFixture f;
        layout(f, {{"A", "진행"}, {"B", "대기"}, {"C", "진행"}, {"D", "진행"}});
        QCOMPARE(colours(f, 2), QStringLiteral("yyyy"));
        f.CS1.SetTwinkle(2, QStringLiteral("진행"));
        f.CS1.tTimer_Timer();
        QCOMPARE(colours(f, 2), QStringLiteral("RyRR"));
        QVERIFY(f.ss->redraw());
        f.CS1.tTimer_Timer();
        QCOMPARE(colours(f, 2), QStringLiteral("WyWW")); // the light yellow does not come back
        f.CS1.tTimer_Timer();
        QCOMPARE(colours(f, 2), QStringLiteral("RyRR"));
        QCOMPARE(f.back(1, 1), kWhite);
    }

    // Rows filled or changed between steps join or leave at the next one; a cell that stopped
    // matching keeps its last colours.
    void rowsBetweenSteps()
    {
        SpreadFixture f;
        layout(f, {{"A", "진행"}, {"B", "대기"}});
        f.CS1.SetTwinkle(2, QStringLiteral("진행"));
        f.CS1.tTimer_Timer();
        QCOMPARE(colours(f, 2), QStringLiteral("Ry"));
        f.ss->setMaxRows(4);
        f.ss->setText(2, 3, QStringLiteral("진행"));
        f.ss->setText(2, 4, QStringLiteral("대기"));
        f.ss->setText(2, 1, QStringLiteral("완료"));
        f.ss->setText(2, 2, QStringLiteral("진행"));
        f.CS1.tTimer_Timer();
        QCOMPARE(colours(f, 2).left(3), QStringLiteral("RWW"));
        f.CS1.tTimer_Timer();
        QCOMPARE(colours(f, 2).left(3), QStringLiteral("RRR"));
    }

    // SetColPos moves the blinking to another column with the same value; an empty value
    // makes every empty cell blink.
    void colPosAndEmptyValue()
    {
        SpreadFixture f;
        layout(f, {{"", "x"}, {"B", ""}, {"", ""}});
        f.CS1.SetTwinkle(2, QString());
        f.CS1.tTimer_Timer();
        QCOMPARE(colours(f, 2), QStringLiteral("yRR"));
        f.CS1.SetColPos(1);
        f.CS1.tTimer_Timer(); // an off step: white with black text, as locked cells already are
        f.CS1.tTimer_Timer();
        QCOMPARE(colours(f, 1), QStringLiteral("RWR"));
        QCOMPARE(colours(f, 2), QStringLiteral("yRR")); // the old column keeps its last colours
    }

    // The screen's timer drives the steps once a second while enabled.
    void timerDrives()
    {
        SpreadFixture f;
        layout(f, {{"A", "진행"}});
        QTimer timer;
        f.CS1.setUseTimer(&timer);
        f.CS1.SetTwinkle(2, QStringLiteral("진행"));
        f.CS1.EnableTimer(true);
        QCOMPARE(timer.interval(), 1000);
        QVERIFY(timer.isActive());
        QTRY_COMPARE_WITH_TIMEOUT(colours(f, 2), QStringLiteral("R"), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(colours(f, 2), QStringLiteral("W"), 3000);
        f.CS1.EnableTimer(false);
        QVERIFY(!timer.isActive());
    }
};

QTEST_MAIN(tst_spread_twinkle)
#include "tst_spread_twinkle.moc"
