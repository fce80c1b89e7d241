// Blinking cells of the grid wrapper: one column's cells that hold a given value, every second.
#include "ui/clsSpread.h"

#include <QTimer>

void clsSpread::SetTwinkle(int Col, const QString &argGB)
{
    lvTwinkleCol = Col;
    lvTwinkleValue = argGB;
}

void clsSpread::setUseTimer(QTimer *argTimer)
{
    disconnect(m_tickConnection);
    tTimer = argTimer;
    if (argTimer) m_tickConnection = connect(argTimer, &QTimer::timeout, this, &clsSpread::tTimer_Timer);
}

void clsSpread::EnableTimer(bool argEnable)
{
    if (!tTimer) return;
    tTimer->setInterval(1000);
    if (argEnable)
        tTimer->start();
    else
        tTimer->stop();
}

void clsSpread::SetColPos(int Col) { lvTwinkleCol = Col; }

// The matching cells are looked for anew at every step, so rows filled meanwhile join at once;
// a cell that stops matching keeps the colours of its last step.
void clsSpread::tTimer_Timer()
{
    fpSpread *g = cSPR();
    if (!g) return;
    g->setRedraw(false);
    const QColor back = lvTwinkleOn ? QColor(255, 255, 255) : QColor(255, 0, 0);
    const QColor fore = lvTwinkleOn ? QColor(0, 0, 0) : QColor(255, 255, 255);
    const int col = lvTwinkleCol;
    if (col >= 1 && col <= g->maxCols()) {
        for (int row = 1; row <= g->maxRows(); ++row) {
            if (GetValue(col, row).toString() != lvTwinkleValue) continue;
            SetColor(col, col, row, row, back);
            SetForeColor(col, row, fore);
        }
    }
    lvTwinkleOn = !lvTwinkleOn;
    g->setRedraw(true);
}
