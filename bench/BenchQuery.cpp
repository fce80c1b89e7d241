/*
 * Measuring aids on the shared connection gAdoCn, which must already be open. They give the median
 * of timings, a forward-only read of each row's first columns as the plain-Qt baseline, and a
 * check of SQLite's query plan for ledger alias S.
 */
#include "BenchQuery.h"

#include "foundation/ModDB.h"

#include <algorithm>
#include <QSqlQuery>
#include <QStringList>

namespace Bench {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // For an even count this is the upper middle: {1, 2, 3, 4} gives 3.
    return v.empty() ? 0 : v[v.size() / 2];
}

int bareRead(const SqlStatement &st, int columns)
{
    QSqlQuery q(gAdoCn->db());
    q.setForwardOnly(true);
    q.prepare(st.text);
    for (const QVariant &v : st.values) q.addBindValue(v);
    if (!q.exec()) return -1;
    int rows = 0;
    QVariant sink;
    while (q.next()) {
        for (int i = 0; i < columns; ++i) sink = q.value(i);
        ++rows;
    }
    return rows;
}

bool ledgerIndexed(const SqlStatement &st)
{
    QSqlQuery q(gAdoCn->db());
    if (!q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + st.text)) return false;
    for (const QVariant &v : st.values) q.addBindValue(v);
    if (!q.exec()) return false;
    bool seen = false, scanned = false;
    while (q.next()) {
        // Rows of the ledger read as "SEARCH S USING INDEX ..." or "SCAN S ...".
        const QStringList words = q.value(3).toString().split(QLatin1Char(' '));
        // Column 3 holds the plan's detail text. Only a SEARCH naming INDEX counts as indexed; any
        // other row on S, SCAN included, marks the ledger as scanned.
        if (words.size() < 2 || words[1] != QLatin1String("S")) continue;
        if (words[0] == QLatin1String("SEARCH") && words.contains(QStringLiteral("INDEX")))
            seen = true;
        else
            scanned = true;
    }
    return seen && !scanned;
}

} // namespace Bench
