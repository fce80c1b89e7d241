#pragma once
// Taps on a screen's controls as the operator's finger makes them, so a handler that lost its
// connection to the control fails the test.
#include "ui/fpSpread.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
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

// A mouse event of a finger on `on` at `p` (its own coordinates).
inline void send(QWidget *on, QEvent::Type type, const QPoint &p, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, p, on->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(on, &e);
}

// A finger pressed on `on` at `at`, drawn `by` pixels in a few steps and lifted there.
inline void wobble(QWidget *on, const QPoint &at, const QPoint &by)
{
    send(on, QEvent::MouseButtonPress, at, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step) send(on, QEvent::MouseMove, at + by * step / 4, Qt::LeftButton);
    send(on, QEvent::MouseButtonRelease, at + by, Qt::NoButton);
}

// A finger's tap that wobbles: pressed in the middle of a grid cell (column 0: its row mark),
// drawn `by` pixels in a few steps and lifted there.
inline void wobbleCell(fpSpread *g, int col, int row, const QPoint &by)
{
    int shown = 1;
    while (shown < g->maxCols() && g->colHidden(shown)) ++shown;
    const QModelIndex i = g->model()->index(row - 1, (col == 0 ? shown : col) - 1);
    g->scrollTo(i);
    QWidget *on = col == 0 ? g->verticalHeader()->viewport() : g->viewport();
    wobble(on, col == 0 ? QPoint(on->width() / 2, g->visualRect(i).center().y()) : g->visualRect(i).center(), by);
}

} // namespace Tap
