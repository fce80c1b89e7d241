// Grid formulas: the evaluator over a fixed set of cells, then formulas in the grid as an
// operator types them and as screens set them, following the cells they refer to.
#include "tst_spread_fixture.h"
#include "ui/Modal.h"
#include "ui/SpreadFormula.h"

#include <QLineEdit>
#include <QtTest>

namespace {

using SpreadFormula::Value;

// Four columns by three rows: A1 2, A2 3, B1 the text "2,400", B2 the text "abc", C1 empty,
// D1 an error.
Value fixedCell(int col, int row)
{
    Value v;
    if (col == 1 && row <= 2) {
        v.kind = Value::Number;
        v.number = row == 1 ? 2 : 3;
    } else if (col == 2 && row == 1) {
        v.kind = Value::Text;
        v.text = QStringLiteral("2,400");
        v.numeric = true;
        v.number = 2400;
    } else if (col == 2 && row == 2) {
        v.kind = Value::Text;
        v.text = QStringLiteral("abc");
    } else if (col == 4 && row == 1) {
        v.kind = Value::Error;
        v.text = SpreadFormula::DivError;
    }
    return v;
}

} // namespace

class tst_spread_formula : public QObject {
    Q_OBJECT

    // Types `text` into the cell as an operator does and presses Enter.
    static void type(SpreadFixture &f, int col, int row, const QString &text)
    {
        f.ss->setActiveCell(col, row);
        f.ss->setFocus();
        QTest::keyClick(f.ss.get(), text.at(0).toLatin1());
        auto *ed = f.ss->findChild<QLineEdit *>();
        QVERIFY(ed);
        // Korean comes from the input method as whole text, not as key presses.
        const QString rest = text.mid(1);
        if (rest == QString::fromLatin1(rest.toLatin1()))
            QTest::keyClicks(ed, rest);
        else
            ed->insert(rest);
        QTest::keyClick(ed, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed editor
    }

    // An edit column A, number columns B (no decimals), C (two decimals, separators) and D (at
    // most 999, no decimals), 5 rows.
    static void layout(SpreadFixture &f)
    {
        f.CS1.SetInit(0, 4);
        f.CS1.SetColType(1, QStringLiteral("A"), QStringLiteral("A"));
        f.CS1.SetColType(2, QStringLiteral("B"), QStringLiteral("B"), 10, QString(), 13, 60, 0);
        f.CS1.SetColType(3, QStringLiteral("C"), QStringLiteral("C"), 10, QString(), 13, 60, 2);
        f.CS1.SetColType(4, QStringLiteral("D"), QStringLiteral("D"), 10, QString(), 13, 3, 0);
        f.ss->setMaxRows(5);
        f.ss->show();
    }

private slots:
    void initTestCase() { Modal::setAutoClose(true); } // a refused entry's notice

    void evaluate_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("result"); // the number as text, or the error mark
        QTest::newRow("sum of two") << "1+2"
                                    << "3";
        QTest::newRow("leading =") << "=1+2"
                                   << "3";
        QTest::newRow("precedence") << "1+2*3-4/2"
                                    << "5";
        QTest::newRow("parentheses") << "2*(3+4)"
                                     << "14";
        QTest::newRow("unary minus") << "-(2+1)*-2"
                                     << "6";
        QTest::newRow("fraction") << "10/4"
                                  << "2.5";
        QTest::newRow("signs as written") << "2×3÷4−1"
                                          << "0.5";
        QTest::newRow("blanks") << " 1 +  2 "
                                << "3";
        QTest::newRow("references") << "A1+A2*2"
                                    << "8";
        QTest::newRow("absolute, lower case") << "$A$1*a2"
                                              << "6";
        QTest::newRow("number as text") << "B1+1"
                                        << "2401";
        QTest::newRow("empty cell is 0") << "C1+1"
                                         << "1";
        QTest::newRow("sum of a column") << "SUM(A1:A2)"
                                         << "5";
        QTest::newRow("sum corners reversed") << "sum(A2:A1)"
                                              << "5";
        QTest::newRow("sum passes text by") << "SUM(A1:C2)"
                                            << "2405";
        QTest::newRow("sum of several") << "SUM(A1:A2, 10, A1*2)"
                                        << "19";
        QTest::newRow("sum in arithmetic") << "SUM(A1:A2)/2"
                                           << "2.5";
        QTest::newRow("division by zero") << "1/(A1-2)" << SpreadFormula::DivError;
        QTest::newRow("text operand") << "B2+1" << SpreadFormula::ValueError;
        QTest::newRow("error cell passes on") << "D1+1" << SpreadFormula::DivError;
        QTest::newRow("error cell in a sum") << "SUM(A1:D1)" << SpreadFormula::DivError;
        QTest::newRow("beyond the grid") << "E1+1" << SpreadFormula::RefError;
        QTest::newRow("row 0") << "A0" << SpreadFormula::RefError;
        QTest::newRow("sum beyond the grid") << "SUM(A1:A4)" << SpreadFormula::RefError;
        QTest::newRow("block in arithmetic") << "A1:A2+1" << SpreadFormula::ValueError;
        QTest::newRow("too large") << "1e308*10" << SpreadFormula::NumError;
        QTest::newRow("number too large to hold") << "=1e999" << SpreadFormula::NumError;
        QTest::newRow("number too small to hold") << "1e-999+1"
                                                  << "1";
        QTest::newRow("a point alone") << "1+." << SpreadFormula::NameError;
        QTest::newRow("dangling operator") << "1+" << SpreadFormula::NameError;
        QTest::newRow("unclosed") << "(1+2" << SpreadFormula::NameError;
        QTest::newRow("unknown function") << "AVG(A1:A2)" << SpreadFormula::NameError;
        QTest::newRow("empty") << "" << SpreadFormula::NameError;
        QTest::newRow("syntax error after an error") << "1/0+" << SpreadFormula::NameError;
        QTest::newRow("deep nesting") << QString(5000, QLatin1Char('(')) + "1" + QString(5000, QLatin1Char(')'))
                                      << SpreadFormula::NameError;
        QTest::newRow("many signs") << QString(5000, QLatin1Char('-')) + "1" << SpreadFormula::NameError;
        QTest::newRow("full-width digits") << "=１２"
                                           << "12";
        QTest::newRow("full-width digit in a sum") << "１+1"
                                                   << "2";
        QTest::newRow("full-width signs and point") << "＝１．５＊２－Ａ１"
                                                    << "1";
        QTest::newRow("digits of another script") << "٣+1"
                                                  << "4";
        QTest::newRow("long sum") << QStringLiteral("1") + QStringLiteral("+1").repeated(9999) << "10000";
    }
    void evaluate()
    {
        QFETCH(QString, formula);
        QFETCH(QString, result);
        const SpreadFormula::Result r = SpreadFormula::evaluate(formula, fixedCell, 4, 3);
        QCOMPARE(r.ok() ? QString::number(r.number) : r.error, result);
    }

    void references()
    {
        const QList<SpreadFormula::Range> refs = SpreadFormula::references(QStringLiteral("A1+SUM($C$3:B2, D4)"));
        QCOMPARE(refs.size(), 3);
        QVERIFY(refs.at(0).contains(1, 1));
        QCOMPARE((QList<int>{refs.at(1).col1, refs.at(1).row1, refs.at(1).col2, refs.at(1).row2}),
                 (QList<int>{2, 2, 3, 3}));
        QVERIFY(refs.at(2).contains(4, 4) && !refs.at(2).contains(4, 3));
        QVERIFY(SpreadFormula::references(QStringLiteral("A1+")).isEmpty());
    }

    // What the operator types starting with "=": a text cell keeps it as typed; a number cell
    // takes it as a formula only when it can be evaluated and its value fits the cell as a typed
    // number must (maximum, decimal places); otherwise the cell keeps its value, and never an
    // error mark. A2 holds a text, C2 the formula B1*2 and C3 the formula 4*2.
    void typedFormula_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("before"); // set by the screen in row 1
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("formula"); // the cell holds the typed formula
        QTest::newRow("remark with an arrow") << 1 << QString() << "=> 재작업"
                                              << "=> 재작업"
                                              << "=> 재작업" << false;
        QTest::newRow("over a stored remark") << 1 << "게이트 미충진"
                                              << "=1+2"
                                              << "=1+2"
                                              << "=1+2" << false;
        QTest::newRow("text naming a cell") << 1 << QString() << "=B1"
                                            << "=B1"
                                            << "=B1" << false;
        QTest::newRow("number") << 3 << QString() << "=1000*2.5"
                                << "2,500.00"
                                << "2500" << true;
        QTest::newRow("binary noise") << 3 << QString() << "=0.1+0.2"
                                      << "0.30"
                                      << "0.3" << true;
        QTest::newRow("decimals that fit") << 3 << QString() << "=1/4"
                                           << "0.25"
                                           << "0.25" << true;
        QTest::newRow("at the maximum") << 4 << "5"
                                        << "=999"
                                        << "999"
                                        << "999" << true;
        QTest::newRow("refers to a formula") << 2 << "7"
                                             << "=C3+1"
                                             << "9"
                                             << "9" << true;
        QTest::newRow("beyond the maximum") << 4 << "5"
                                            << "=5000"
                                            << "5"
                                            << "5" << false;
        QTest::newRow("below the minimum") << 4 << "5"
                                           << "=-1000"
                                           << "5"
                                           << "5" << false;
        QTest::newRow("more decimals than shown") << 2 << "7"
                                                  << "=1/3"
                                                  << "7"
                                                  << "7" << false;
        QTest::newRow("one decimal too many") << 3 << "1"
                                              << "=1/8"
                                              << "1.00"
                                              << "1" << false;
        QTest::newRow("division by zero") << 2 << "7"
                                          << "=2/0"
                                          << "7"
                                          << "7" << false;
        QTest::newRow("unreadable") << 2 << "7"
                                    << "=1+"
                                    << "7"
                                    << "7" << false;
        QTest::newRow("too large to hold") << 2 << "7"
                                           << "=1e999"
                                           << "7"
                                           << "7" << false;
        QTest::newRow("text operand") << 2 << "7"
                                      << "=A2+1"
                                      << "7"
                                      << "7" << false;
        QTest::newRow("beyond the grid") << 2 << "7"
                                         << "=Z1"
                                         << "7"
                                         << "7" << false;
        QTest::newRow("refers to itself") << 2 << "7"
                                          << "=B1+1"
                                          << "7"
                                          << "7" << false;
        QTest::newRow("loop through a formula") << 2 << "7"
                                                << "=C2+1"
                                                << "7"
                                                << "7" << false;
    }
    void typedFormula()
    {
        QFETCH(int, col);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, value);
        QFETCH(bool, formula);
        SpreadFixture f;
        layout(f);
        f.CS1.SetText(1, 2, QStringLiteral("abc"));
        f.CS1.SetFormula(3, 2, QStringLiteral("B1*2"));
        f.CS1.SetFormula(3, 3, QStringLiteral("4*2"));
        if (!before.isEmpty()) f.CS1.SetText(col, 1, before);
        type(f, col, 1, typed);
        QCOMPARE(f.ss->text(col, 1), shown);
        QCOMPARE(f.CS1.GetValue(col, 1).toString(), value);
        QCOMPARE(!f.ss->sheet()->formula(col, 1).isEmpty(), formula);
        if (formula) // editing again shows the formula
            QCOMPARE(f.ss->sheet()->data(f.ss->sheet()->index(0, col - 1), Qt::EditRole).toString(), typed);
    }

    // A typed plain value replaces a typed formula; a formula's value recomputed later keeps to
    // the cell's decimal places, and one beyond the cell's maximum shows the mark.
    void typedFormulaLater()
    {
        SpreadFixture f;
        layout(f);
        f.CS1.SetValue(2, 1, 3);
        type(f, 3, 1, QStringLiteral("=B1/3"));
        type(f, 4, 1, QStringLiteral("=B1*2"));
        QCOMPARE(f.ss->text(3, 1), QStringLiteral("1.00"));
        QCOMPARE(f.ss->text(4, 1), QStringLiteral("6"));
        f.CS1.SetValue(2, 1, 10);
        QCOMPARE(f.ss->text(3, 1), QStringLiteral("3.33"));
        QCOMPARE(f.CS1.ValueWithColID(QStringLiteral("C"), 1).toString(), QStringLiteral("3.33"));
        f.CS1.SetValue(2, 1, 600);
        QCOMPARE(f.ss->text(4, 1), SpreadFormula::NumError);
        f.CS1.SetValue(2, 1, 400);
        QCOMPARE(f.ss->text(4, 1), QStringLiteral("800"));
        type(f, 3, 1, QStringLiteral("7"));
        QCOMPARE(f.ss->text(3, 1), QStringLiteral("7.00"));
        QVERIFY(f.ss->sheet()->formula(3, 1).isEmpty());
    }

    // A text set by a screen stays text: only the operator's typing makes formulas.
    void screenTextStaysText()
    {
        SpreadFixture f;
        layout(f);
        f.CS1.SetText(1, 1, QStringLiteral("=1+2"));
        QCOMPARE(f.ss->text(1, 1), QStringLiteral("=1+2"));
        f.ss->sheet()->setUserFormulas(false);
        type(f, 1, 2, QStringLiteral("=1+2"));
        QCOMPARE(f.ss->text(1, 2), QStringLiteral("=1+2"));
    }

    // SUM and the formulas built on it follow their cells, however the cells change; a row
    // removed from under a reference gives the error mark, and clearing the formula the mark.
    void followsItsCells()
    {
        SpreadFixture f;
        layout(f);
        for (int r = 1; r <= 3; ++r) f.CS1.SetValue(2, r, r * 10);
        f.CS1.SetFormula(2, 4, QStringLiteral("SUM(B1:B3)"));
        f.CS1.SetFormula(3, 5, QStringLiteral("B4/2"));
        f.CS1.SetFormula(3, 4, QStringLiteral("=C5+A1")); // refers to a formula further down
        QCOMPARE(f.ss->text(2, 4), QStringLiteral("60"));
        QCOMPARE(f.ss->text(3, 5), QStringLiteral("30.00"));
        QCOMPARE(f.ss->text(3, 4), QStringLiteral("30.00"));
        f.CS1.TextWithColID(QStringLiteral("B"), 2, QStringLiteral("25"));
        QCOMPARE(f.ss->text(2, 4), QStringLiteral("65"));
        QCOMPARE(f.ss->text(3, 4), QStringLiteral("32.50"));
        type(f, 1, 1, QStringLiteral("1.5"));
        QCOMPARE(f.ss->text(3, 4), QStringLiteral("34.00"));
        type(f, 2, 1, QStringLiteral("=B3*2"));
        QCOMPARE(f.ss->text(2, 4), QStringLiteral("115"));
        type(f, 1, 1, QStringLiteral("x"));
        QCOMPARE(f.ss->text(3, 4), SpreadFormula::ValueError);
        QCOMPARE(f.ss->text(3, 5), QStringLiteral("57.50"));
        f.CS1.DeleteRow(1); // the rows move up, the formulas keep their texts
        QCOMPARE(f.ss->maxRows(), 4);
        QCOMPARE(f.ss->text(3, 3), SpreadFormula::RefError);   // C5+A1: row 5 is gone
        QCOMPARE(f.ss->text(2, 3), SpreadFormula::ValueError); // SUM(B1:B3) now in B3 itself
        QCOMPARE(f.ss->text(3, 4), QStringLiteral("0.00"));    // B4/2 over an empty cell
        f.CS1.SetFormula(3, 3, QString());
        QCOMPARE(f.ss->text(3, 3), QString());
    }

    // A write recomputes the formulas that follow the cell, however far round, and no other.
    void writeRecomputesItsFollowers()
    {
        SpreadFixture f;
        layout(f);
        f.ss->setMaxRows(200);
        for (int r = 1; r <= 200; ++r) f.CS1.SetFormula(3, r, QStringLiteral("B%1*2").arg(r));
        f.CS1.SetFormula(4, 1, QStringLiteral("SUM(B1:B3)"));
        f.CS1.SetFormula(4, 2, QStringLiteral("D1+C5"));
        const SpreadModel *m = f.ss->sheet();
        const auto runs = [&](const std::function<void()> &write) {
            const quint64 before = m->formulaRuns();
            write();
            return m->formulaRuns() - before;
        };
        QCOMPARE(runs([&] { f.CS1.SetValue(2, 100, 4); }), quint64(1)); // C100
        QCOMPARE(f.ss->text(3, 100), QStringLiteral("8.00"));
        QCOMPARE(runs([&] { f.CS1.SetValue(2, 2, 5); }), quint64(3)); // C2, D1, D2
        QCOMPARE(f.ss->text(4, 2), QStringLiteral("5"));
        QCOMPARE(runs([&] { f.CS1.SetValue(2, 5, 1); }), quint64(2)); // C5, D2
        QCOMPARE(f.ss->text(4, 2), QStringLiteral("7"));
        QCOMPARE(runs([&] { f.CS1.SetText(1, 7, QStringLiteral("x")); }), quint64(0));
        QCOMPARE(runs([&] { f.CS1.SetFormula(3, 7, QStringLiteral("B7*3")); }), quint64(1));
        QCOMPARE(runs([&] { type(f, 2, 3, QStringLiteral("=B2+1")); }), quint64(4)); // B3, C3, D1, D2
        QCOMPARE(f.ss->text(4, 1), QStringLiteral("11"));
    }

    // Cells that refer to each other, however far round, show the mark and nothing hangs; a long
    // chain of formulas is computed in order.
    void loopsAndChains()
    {
        SpreadFixture f;
        layout(f);
        f.CS1.SetFormula(2, 1, QStringLiteral("B2+1"));
        f.CS1.SetFormula(2, 2, QStringLiteral("B3+1"));
        f.CS1.SetFormula(2, 3, QStringLiteral("B1+1"));
        f.CS1.SetFormula(2, 4, QStringLiteral("B3*2"));
        f.CS1.SetFormula(3, 1, QStringLiteral("C1"));
        for (int r = 1; r <= 4; ++r) QCOMPARE(f.ss->text(2, r), SpreadFormula::ValueError);
        QCOMPARE(f.ss->text(3, 1), SpreadFormula::ValueError);
        f.CS1.SetValue(2, 3, 5); // a value breaks the loop
        QCOMPARE(f.column(2), QStringLiteral("7,6,5,10,"));

        f.ss->setMaxRows(300);
        f.CS1.SetValue(1, 1, 1);
        for (int r = 300; r >= 2; --r) f.CS1.SetFormula(1, r, QStringLiteral("A%1+1").arg(r - 1));
        QCOMPARE(f.ss->text(1, 300), QStringLiteral("300"));
        f.CS1.SetValue(1, 1, 101);
        QCOMPARE(f.ss->text(1, 300), QStringLiteral("400"));
    }
};

QTEST_MAIN(tst_spread_formula)
#include "tst_spread_formula.moc"
