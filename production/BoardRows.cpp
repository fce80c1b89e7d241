/*
 * Colours a bound grid's rows by the status text in one column. It compares that text with the
 * work-order list's finished and running texts, and colours each run of rows that share a colour
 * with a single SetColor call.
 */
#include "production/BoardRows.h"

#include "production/WorkOrderList.h"
#include "ui/clsSpread.h"
#include "ui/fpSpread.h"

namespace BoardRows {

void paintByStatus(clsSpread *CS, const QString &statusColId)
{
    fpSpread *ss = CS->cSPR();
    const int cols = ss->maxCols();
    // A status column that is not found gives a number below 1, so every row reads as an empty
    // status and keeps its colour.
    const int statusCol = ss->colFromId(statusColId);
    auto colourOf = [&](int row) -> QRgb {
        const QString status = statusCol >= 1 ? ss->text(statusCol, row) : QString();
        if (status == WorkOrderList::finishedText()) return SpreadColor::Finished;
        if (status == WorkOrderList::runningText()) return SpreadColor::InProgress;
        // 0 also marks a run to skip at the SetColor step, so open rows are never painted.
        return 0; // keeps its colour
    };
    // Rows of one status come in runs (an order's steps): one colouring per run.
    const int rows = ss->maxRows();
    // Rows count from 1. Example: rows 1-3 finished, row 4 open and rows 5-6 running give SetColor
    // over rows 1..3 and 5..6, and row 4 is left untouched.
    for (int first = 1; first <= rows;) {
        const QRgb c = colourOf(first);
        int last = first;
        while (last < rows && colourOf(last + 1) == c) ++last;
        if (c != 0) CS->SetColor(1, cols, first, last, QColor(c));
        first = last + 1;
    }
}

} // namespace BoardRows
