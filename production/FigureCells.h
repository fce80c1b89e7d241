#pragma once
// A number column of the running job's grids held to the column its figures are written to: the
// cell's editor takes no sign and no value past `max`, as the keypad gives none.
#include "ui/fpSpread.h"
#include "ui/SpreadModel.h"

#include <QString>

inline void holdToColumn(fpSpread *grid, const QString &columnId, double max)
{
    const int col = grid->colFromId(columnId);
    if (col < 1) return;
    SpreadStyle s;
    s.has = SpreadStyle::FMin | SpreadStyle::FMax;
    s.minValue = 0;
    s.maxValue = max;
    grid->sheet()->setStyle(col, -1, col, -1, s);
}
