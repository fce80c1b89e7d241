#pragma once
// A grid with its wrapper, as a screen holds them, for the grid tests.
#include "ui/clsSpread.h"
#include "ui/fpSpread.h"

#include <memory>
#include <QColor>
#include <QString>

struct SpreadFixture {
    std::unique_ptr<fpSpread> ss{new fpSpread};
    clsSpread CS1;

    SpreadFixture()
    {
        ss->resize(900, 500);
        CS1.Spr(ss.get());
    }

    // Background and text colour of a cell, as drawn.
    QRgb back(int col, int row) const { return ss->sheet()->style(col, row).back & 0xffffff; }
    QRgb fore(int col, int row) const { return ss->sheet()->style(col, row).fore & 0xffffff; }
    bool locked(int col, int row) const { return ss->sheet()->style(col, row).lock; }

    // Rows of plain texts straight into the sheet (the layout must have its columns).
    void rows(const QList<QStringList> &data)
    {
        ss->setMaxRows(0);
        ss->setMaxRows(int(data.size()));
        for (int r = 0; r < data.size(); ++r)
            for (int c = 0; c < data[r].size(); ++c) ss->setText(c + 1, r + 1, data[r][c]);
    }
    QString marks() const
    {
        QStringList m;
        for (int r = 1; r <= ss->maxRows(); ++r) m << (ss->text(0, r).isEmpty() ? QStringLiteral("-") : ss->text(0, r));
        return m.join(QLatin1Char(' '));
    }
    QString column(int col) const
    {
        QStringList m;
        for (int r = 1; r <= ss->maxRows(); ++r) m << ss->text(col, r);
        return m.join(QLatin1Char(','));
    }
};

inline constexpr QRgb kYellow = 0xffffc0, kGreen = 0xd5feaf, kWhite = 0xffffff, kRed = 0xff0000;
