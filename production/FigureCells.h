#pragma once
// A number column of the running job's grids held to the column its figures are written to: the
// cell takes no sign and no value past `max`, as the keypad gives none, and what is typed into it
// on a keyboard is judged by `notice` (the column's notice for a text, empty when it fits) on the
// value it gives, and named as typed.
#include "ui/fpSpread.h"
#include "ui/SpreadModel.h"

#include <functional>
#include <QString>

inline void holdToColumn(fpSpread *grid, const QString &columnId, double max,
                         std::function<QString(const QString &)> notice)
{
    const int col = grid->colFromId(columnId);
    if (col < 1) return;
    SpreadStyle s;
    s.has = SpreadStyle::FMin | SpreadStyle::FMax;
    s.minValue = 0;
    s.maxValue = max;
    grid->sheet()->setStyle(col, -1, col, -1, s);
    grid->setEntryCheck(col, [notice](const QString &typed, const QString &value) {
        return notice(value).isEmpty() ? QString() : notice(typed);
    });
}
