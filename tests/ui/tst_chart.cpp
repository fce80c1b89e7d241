// The chart wrapper over a plant database: series order, the alternate split, errors and the
// empty result.
#include "foundation/ModDB.h"
#include "foundation/MsgBox.h"
#include "tests/support/TestDb.h"
#include "ui/clsChart.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Builds a literal result set without a table. The first pair opens with "select ? as NAME, ? as
// QTY", and each later pair adds a "union all select ?, ?" line. Names and values are bound as
// parameters, so three pairs give three rows in the order given. An empty list gives a statement
// with no text.
SqlStatement rows(const QList<QPair<QString, QVariant>> &data)
{
    SqlStatement s;
    for (const auto &r : data) {
        s.line(s.text.isEmpty() ? QStringLiteral("select ? as NAME, ? as QTY")
                                : QStringLiteral("union all select ?, ?"),
               {r.first, r.second});
    }
    return s;
}
// The tests expect each numeric list in lastData to be a QList<double> held in a QVariant.
QList<double> valuesOf(const QVariant &v) { return v.value<QList<double>>(); }
} // namespace

// Each test makes its own QChartView and clsChart and attaches the chart to the view with Spr. It
// then checks the returned code, the lists in lastData and the series on the view.
class tst_chart : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // The database is made once for the whole class in the temporary folder. An empty path
        // fails the run before any test starts.
        QVERIFY(!TestDb::create(m_dir.path(), QStringLiteral("MES_Korvan"), false).isEmpty());
        TestDb::writeDeploy(m_dir.path(), QStringLiteral("."));
    }
    void init()
    {
        // Before each test the program is pointed at the folder again and the box history is
        // emptied, so each history check counts only that test's boxes.
        QVERIFY(TestDb::useProgramFolder(m_dir.path(), QStringLiteral("MES_Korvan")));
        MsgBox::clearHistory();
    }

    void oneSeriesInRowOrder()
    {
        QChartView view;
        clsChart c;
        c.Spr(&view);
        // The label field is given as "name" yet still finds NAME. The text "7" is read as the
        // number 7, and 1.5 keeps its fraction. A return of 0 means the fill worked.
        QCOMPARE(c.SetbindRS(rows({{"월", 3}, {"화", 1.5}, {"수", "7"}}), "name", "QTY", "frm_test"), 0);
        // One series gives two lists: the values first, then the labels, both in row order.
        const QVariantList lists = c.lastData().lists();
        QCOMPARE(lists.size(), 2);
        QCOMPARE(valuesOf(lists[0]), (QList<double>{3, 1.5, 7}));
        QCOMPARE(lists[1].toStringList(), (QStringList{"월", "화", "수"}));
        const auto series = view.chart()->series();
        QCOMPARE(series.size(), 1);
        auto *bars = qobject_cast<QBarSeries *>(series.first());
        QCOMPARE(bars->barSets().size(), 1);
        QCOMPARE(bars->barSets().first()->at(2), 7.0);
        QVERIFY(MsgBox::history().isEmpty());
    }

    void ganttSplitsAlternateRows()
    {
        QChartView view;
        clsChart c;
        c.Spr(&view);
        // Rows alternate between two series, starting with the first. With r1..r5 holding 1..5,
        // the first series gets {1,3,5} with r1,r3,r5 and the second gets {2,4} with r2,r4. That
        // makes four lists and one bar series with two sets, where set 1 at index 1 is r4's 4.
        QCOMPARE(c.SetbindRSGantt(rows({{"r1", 1}, {"r2", 2}, {"r3", 3}, {"r4", 4}, {"r5", 5}}), "NAME", "QTY", "x"),
                 0);
        const QVariantList l = c.lastData().lists();
        QCOMPARE(l.size(), 4);
        QCOMPARE(valuesOf(l[0]), (QList<double>{1, 3, 5}));
        QCOMPARE(l[1].toStringList(), (QStringList{"r1", "r3", "r5"}));
        QCOMPARE(valuesOf(l[2]), (QList<double>{2, 4}));
        QCOMPARE(l[3].toStringList(), (QStringList{"r2", "r4"}));
        auto *bars = qobject_cast<QBarSeries *>(view.chart()->series().first());
        QCOMPARE(bars->barSets().size(), 2);
        QCOMPARE(bars->barSets().at(1)->at(1), 4.0);
    }

    // Errors: reported with the caller's name, -1 (never the 0 of a fill), and the chart keeps
    // what it showed.
    void errors_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("null value") << "null";
        QTest::newRow("text value") << "text";
        QTest::newRow("missing field") << "field";
        QTest::newRow("statement error") << "sql";
    }
    void errors()
    {
        QFETCH(QString, kind);
        QChartView view;
        clsChart c;
        c.Spr(&view);
        // A good fill comes first, so the test can check that the failing call below leaves this
        // one-bar series on the view.
        QCOMPARE(c.SetbindRS(rows({{"a", 1}}), "NAME", "QTY", "frm_chart"), 0);
        // The four bad inputs are: a null quantity in the second row, a value that is not a
        // number, a value field (AMOUNT) missing from the result, and a query on a table that does
        // not exist.
        SqlStatement bad = kind == "null"    ? rows({{"a", 1}, {"b", QVariant()}})
                           : kind == "text"  ? rows({{"a", "many"}})
                           : kind == "field" ? rows({{"a", 1}})
                                             : SqlStatement("select NAME, QTY from NO_SUCH_TABLE");
        // Every kind returns -1 and shows exactly one box. The earlier series stays with its
        // single bar, and the error log named by year and month records the caller name given as
        // the last argument.
        QCOMPARE(c.SetbindRS(bad, "NAME", kind == "field" ? "AMOUNT" : "QTY", "frm_chart"), qint32(-1));
        QCOMPARE(MsgBox::history().size(), 1);
        QCOMPARE(view.chart()->series().size(), 1);
        QCOMPARE(qobject_cast<QBarSeries *>(view.chart()->series().first())->barSets().first()->count(), 1);
        QFile log(m_dir.filePath(QDate::currentDate().toString("yyyyMM") + ".err"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains("ERR LOCATION : frm_chart"));
    }

    void emptyResultClears()
    {
        QChartView view;
        clsChart c;
        c.Spr(&view);
        QCOMPARE(c.SetbindRS(rows({{"a", 1}}), "NAME", "QTY", "x"), 0);
        SqlStatement none = rows({{"a", 1}});
        // The added where clause leaves zero rows. An empty result is not an error: it returns 0,
        // removes the series and shows no box.
        none.line("where 1 = 0");
        QCOMPARE(c.SetbindRS(none, "NAME", "QTY", "x"), 0);
        QVERIFY(view.chart()->series().isEmpty());
        QVERIFY(MsgBox::history().isEmpty());
    }

    void connectionClosed()
    {
        QChartView view;
        clsChart c;
        c.Spr(&view);
        c.SetbindRS(rows({{"a", 1}}), "NAME", "QTY", "x");
        // This closes the shared connection under the chart. The next fill returns -99, which is
        // distinct from the -1 of an error, shows no box and keeps the old series.
        gAdoCn->db().close();
        QCOMPARE(c.SetbindRS(rows({{"b", 2}}), "NAME", "QTY", "x"), qint32(-99));
        QCOMPARE(view.chart()->series().size(), 1);
        QVERIFY(MsgBox::history().isEmpty());
    }
};

QTEST_MAIN(tst_chart)
#include "tst_chart.moc"
