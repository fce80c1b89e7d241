#pragma once
// The chart wrapper: the rows of a SELECT as one series of labelled values, or as two series
// taken alternately from the rows, on a Qt Charts view (Qt Charts is GPL 3 or commercial).
#include "foundation/ModBas.h"

#include <QChartView>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

// Lists handed over one after another (numbers or texts), in the order the chart shows them:
// each pair of a value list and its label list is one series.
class ChartData {
public:
    void add(const QList<double> &values) { m_lists << QVariant::fromValue(values); }
    void add(const QStringList &labels) { m_lists << QVariant(labels); }
    const QVariantList &lists() const { return m_lists; }
    // Replaces what `chart` shows by bars: one set per series, the first series' labels along
    // the axis.
    void load(QChart *chart) const;

private:
    QVariantList m_lists;
};

class clsChart : public QObject {
    Q_OBJECT
public:
    explicit clsChart(QObject *parent = nullptr);

    void Spr(QChartView *mSPR);
    QChartView *chartView() const { return m_chart; }

    // One series from all rows: labels from field argX, values from field argY. 0 after a fill;
    // -1 after an error (reported with argCaption as the place), so a failure never reads as a
    // fill; -99 when the connection is not open. No rows clear the chart.
    qint32 SetbindRS(const SqlStatement &argSql, const QString &argX, const QString &argY, const QString &argCaption);
    // Two series from alternate rows: rows 1, 3, 5 ... and rows 2, 4 ...
    qint32 SetbindRSGantt(const SqlStatement &argSql, const QString &argX, const QString &argY,
                          const QString &argCaption);

    // What the last fill handed to the chart, in order.
    const ChartData &lastData() const { return m_data; }

private:
    qint32 bind(const SqlStatement &sql, const QString &x, const QString &y, const QString &caption, int seriesCount);
    QPointer<QChartView> m_chart;
    ChartData m_data;
};
