#pragma once
// Taps on a screen's controls as the operator's finger makes them, so a handler that lost its
// connection to the control fails the test.
#include "ui/fpSpread.h"

#include <QHeaderView>
#include <QTest>
#include <QWidget>

namespace Tap {

// A tap in the middle of a control (button, label); `button` other than left for a stray press.
inline void tap(QWidget *w, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(w, button, Qt::NoModifier, w->rect().center());
}

// A tap on a grid cell (columns and rows from 1); row 0 is the column header, column 0 the row
// header. `mods`: keys held down meanwhile (Ctrl to add to a selection).
inline void tapCell(fpSpread *g, int col, int row, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    if (row == 0) {
        QHeaderView *h = g->horizontalHeader();
        const int x = h->sectionViewportPosition(col - 1) + h->sectionSize(col - 1) / 2;
        QTest::mouseClick(h->viewport(), Qt::LeftButton, mods, QPoint(x, h->height() / 2));
        return;
    }
    if (col == 0) {
        QHeaderView *h = g->verticalHeader();
        const int y = h->sectionViewportPosition(row - 1) + h->sectionSize(row - 1) / 2;
        QTest::mouseClick(h->viewport(), Qt::LeftButton, mods, QPoint(h->width() / 2, y));
        return;
    }
    const QModelIndex i = g->model()->index(row - 1, col - 1);
    g->scrollTo(i);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, mods, g->visualRect(i).center());
}

} // namespace Tap
