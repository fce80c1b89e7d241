// The self-inspection judgement as one table: limits of every kind against readings, words and
// texts, with the verdict and the colours of the verdict and reading cells.
#include "inspection/JajuJudge.h"

#include <QtTest>

using JajuJudge::judge;
using JajuJudge::readsAsNumber;

// Two data-driven tests on the free functions readsAsNumber and judge; neither needs a screen or a
// database.
class tst_jaju_judge : public QObject {
    Q_OBJECT
private slots:
    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<double>("value");
        // Accepted: plain digits with at most one point anywhere, an optional leading sign, and
        // blanks around the text.
        QTest::newRow("digits") << "12" << true << 12.0;
        QTest::newRow("one point") << "20.1" << true << 20.1;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("trailing point") << "5." << true << 5.0;
        QTest::newRow("minus") << "-3.5" << true << -3.5;
        QTest::newRow("plus") << "+4" << true << 4.0;
        QTest::newRow("blanks trimmed") << "  7 " << true << 7.0;
        // Rejected: anything else, including exponents, group separators, hex, inner blanks and
        // full-width digits, so such texts are judged as words.
        QTest::newRow("two points") << "1..2" << false << 0.0;
        QTest::newRow("points apart") << "1.2.3" << false << 0.0;
        QTest::newRow("point only") << "." << false << 0.0;
        QTest::newRow("sign only") << "-" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("separator") << "1,000" << false << 0.0;
        QTest::newRow("exponent") << "1e3" << false << 0.0;
        QTest::newRow("inner blank") << "1 2" << false << 0.0;
        QTest::newRow("hex") << "0x10" << false << 0.0;
        QTest::newRow("word") << "OK" << false << 0.0;
        QTest::newRow("full-width digit") << "１２" << false << 0.0;
    }
    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(double, value);
        // Starts at -1 so that a parse reporting success without writing the value fails the
        // comparison; the value is checked only when the text reads as a number.
        double v = -1;
        QCOMPARE(readsAsNumber(text, &v), number);
        if (number) QCOMPARE(v, value);
    }

    // verdict: P pass, F fail; colours: R red, B black, for the verdict and x1 x2 x3.
    void table_data()
    {
        // clang-format off
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("x1");
        QTest::addColumn<QString>("x2");
        QTest::addColumn<QString>("x3");
        QTest::addColumn<QString>("expected");
        // both limits, inclusive; a failing reading turns red
        QTest::newRow("both: on the limits") << "20" << "10" << "10" << "20" << "15" << "P B BBB";
        QTest::newRow("both: just under") << "20" << "10" << "9.9" << "15" << "" << "F R RBB";
        QTest::newRow("both: just over") << "20" << "10" << "15" << "20.1" << "12" << "F R BRB";
        QTest::newRow("both: x1 fails, x2 passes") << "20" << "10" << "25" << "15" << "15" << "F R RBB";
        // With MAX at -1, x3 = -0.5 lies above it, so only the third cell turns red; -5 equals MIN
        // and passes.
        QTest::newRow("both: negative limits") << "-1" << "-5" << "-3" << "-5" << "-0.5" << "F R BBR";
        // only MAX: the failing reading stays black
        QTest::newRow("max only: on it") << "5" << "" << "5" << "" << "" << "P B BBB";
        QTest::newRow("max only: over") << "5" << "" << "6" << "4" << "" << "F R BBB";
        QTest::newRow("max only: far under") << "5" << "" << "-100" << "" << "" << "P B BBB";
        // A word in the MIN field counts as no minimum, so this row judges like the max-only rows.
        QTest::newRow("max only, min a word") << "5" << "없음" << "6" << "" << "" << "F R BBB";
        // only MIN
        QTest::newRow("min only: on it") << "" << "2.5" << "2.5" << "3" << "" << "P B BBB";
        QTest::newRow("min only: under") << "" << "2.5" << "2.4" << "" << "" << "F R BBB";
        // no limits: any measurement fails, the cell stays black; words judge as words
        QTest::newRow("none: a number") << "" << "" << "5" << "" << "" << "F R BBB";
        // A dash in both limits counts as no limits: a number fails, but OK still passes.
        QTest::newRow("dashes: a number") << "-" << "-" << "5" << "" << "" << "F R BBB";
        QTest::newRow("dashes: OK") << "-" << "-" << "OK" << "" << "" << "P B BBB";
        // words, compared in upper case; any other text fails as NG does
        QTest::newRow("ok lower case") << "" << "" << "ok" << "Ok" << "OK" << "P B BBB";
        QTest::newRow("ng lower case") << "" << "" << "OK" << "ng" << "" << "F R BRB";
        QTest::newRow("양호") << "" << "" << "양호" << "" << "" << "P B BBB";
        QTest::newRow("불량 is not a pass word") << "" << "" << "불량" << "" << "" << "F R RBB";
        // 1..2 does not read as a number, so it is judged as a word, fails and turns its cell red
        // even against numeric limits.
        QTest::newRow("two points read as text") << "20" << "10" << "1..2" << "" << "" << "F R RBB";
        // Blank readings are skipped, so a row with none entered passes.
        QTest::newRow("empty readings pass") << "20" << "10" << "" << "" << "" << "P B BBB";
        QTest::newRow("words against numeric limits") << "20" << "10" << "NG" << "OK" << "15" << "F R RBB";
        QTest::newRow("every reading fails") << "20" << "10" << "NG" << "30" << "1" << "F R RRR";
        // Blanks around a number are trimmed before the range check, matching the numbers test.
        QTest::newRow("blank-padded number") << "20" << "10" << " 12 " << "" << "" << "P B BBB";
        // clang-format on
    }
    // Turns the verdict into the same compact form as the expected column; for example, a pass
    // with no red cells gives P B BBB.
    void table()
    {
        QFETCH(QString, max);
        QFETCH(QString, min);
        QFETCH(QString, x1);
        QFETCH(QString, x2);
        QFETCH(QString, x3);
        QFETCH(QString, expected);
        const JajuJudge::Verdict v = judge(max, min, x1, x2, x3);
        QString got = v.pass ? QStringLiteral("P ") : QStringLiteral("F ");
        got += v.verdictRed ? QLatin1Char('R') : QLatin1Char('B');
        got += QLatin1Char(' ');
        for (int i = 0; i < 3; ++i) got += v.readingRed[std::size_t(i)] ? QLatin1Char('R') : QLatin1Char('B');
        QCOMPARE(got, expected);
        // The verdict text and colour must follow from pass alone, whatever the readings were.
        QCOMPARE(v.text(), v.pass ? QStringLiteral("합격") : QStringLiteral("불합격"));
        QCOMPARE(v.verdictColor(), v.pass ? QColor(0, 0, 0) : QColor(255, 0, 0));
    }
};

// Runs without a GUI application, since judge only returns values.
QTEST_GUILESS_MAIN(tst_jaju_judge)
#include "tst_jaju_judge.moc"
