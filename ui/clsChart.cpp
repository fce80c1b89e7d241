/*
 * Runs a SELECT and turns its rows into bar-chart series. The rows are dealt round-robin into one
 * or two series of labels and values. The result is kept in a ChartData as alternating value and
 * label lists, and then drawn onto the attached view. The attached view is held through a
 * QPointer, so a deleted view is skipped. Spr attaches the view and can be called before or after
 * a fill; a fill with no view only updates lastData.
 */
#include "ui/clsChart.h"

#include "foundation/ModDB.h"
#include "foundation/ModFN.h"
#include "foundation/MousePointer.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QValueAxis>

void ChartData::load(QChart *chart) const
{
    chart->removeAllSeries();
    // removeAllSeries leaves the axes on the chart, so they are removed too; otherwise each reload
    // would stack another pair of axes.
    for (QAbstractAxis *a : chart->axes()) chart->removeAxis(a);
    if (m_lists.isEmpty()) return;
    auto *series = new QBarSeries;
    QStringList categories;
    // Lists are read in value/label pairs; a trailing unpaired list is ignored. With four lists, i
    // takes the values 0 and 2.
    for (int i = 0; i + 1 < m_lists.size(); i += 2) {
        const QList<double> values = m_lists.at(i).value<QList<double>>();
        const QStringList labels = m_lists.at(i + 1).toStringList();
        // Sets are named by series position: the first is "A", the second "B".
        auto *set = new QBarSet(QString(QLatin1Char(char('A' + i / 2))));
        for (double v : values) set->append(v);
        series->append(set);
        // Only the first series' labels become the category axis; a second series' labels are not
        // shown.
        if (categories.isEmpty()) categories = labels;
    }
    chart->addSeries(series);
    auto *x = new QBarCategoryAxis;
    x->append(categories);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto *y = new QValueAxis;
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
}

clsChart::clsChart(QObject *parent) : QObject(parent) {}

void clsChart::Spr(QChartView *mSPR) { m_chart = mSPR; }

qint32 clsChart::SetbindRS(const SqlStatement &argSql, const QString &argX, const QString &argY,
                           const QString &argCaption)
{
    return bind(argSql, argX, argY, argCaption, 1);
}

qint32 clsChart::SetbindRSGantt(const SqlStatement &argSql, const QString &argX, const QString &argY,
                                const QString &argCaption)
{
    return bind(argSql, argX, argY, argCaption, 2);
}

qint32 clsChart::bind(const SqlStatement &sql, const QString &x, const QString &y, const QString &caption,
                      int seriesCount)
{
    QSqlDatabase db;
    if (!Db::beginGridRead(db)) return -99;
    ErrObject err;
    bool failed = false;
    // Each series gets its own label and value lists, filled in the loop below by row position
    // modulo seriesCount.
    QList<QStringList> labels(seriesCount);
    QList<QList<double>> values(seriesCount);
    int points = 0;
    if (std::optional<QSqlQuery> q = Db::runOnDefaultDatabase(db, sql, err)) {
        const int ix = q->record().indexOf(x);
        const int iy = q->record().indexOf(y);
        if (ix < 0 || iy < 0) {
            err = {3265, QStringLiteral("Item cannot be found in the collection corresponding to the "
                                        "requested name or ordinal.")};
            failed = true;
        }
        while (!failed && q->next()) {
            const QVariant v = q->value(iy);
            bool ok = false;
            const double d = v.isNull() ? 0 : v.toDouble(&ok);
            if (!ok) {
                err = {kErrTypeMismatch, QStringLiteral("Type mismatch")};
                failed = true;
                break;
            }
            // With two series and five rows, rows 1, 3 and 5 go to series 0 and rows 2 and 4 go to
            // series 1.
            const int s = points % seriesCount;
            labels[s] << q->value(ix).toString();
            values[s] << d;
            ++points;
        }
        if (!failed && q->lastError().isValid()) {
            err = Db::errorOf(q->lastError(), db);
            failed = true;
        }
    } else {
        failed = true;
    }
    // On any failure, m_data and the chart are left untouched, so the previous fill stays on
    // screen.
    if (failed) {
        Db::failGridRead(db, err, caption);
        return -1; // the chart keeps what it showed
    }
    // The old data is dropped only after a successful read. Zero rows leave it empty, which makes
    // load clear the chart.
    m_data = ChartData();
    if (points > 0) {
        for (int s = 0; s < seriesCount; ++s) {
            m_data.add(values.at(s));
            m_data.add(labels.at(s));
        }
    }
    if (m_chart) m_data.load(m_chart->chart());
    MousePointer::setDefault();
    return 0;
}
