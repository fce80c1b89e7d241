// Grid export: a 10,000 x 20 grid written as a workbook through clsSpread's export (snapshot,
// page setup, file) against libxlsxwriter writing the same cells directly. Best of several runs.
#include "Bench.h"

#include "foundation/AppEnv.h"
#include "foundation/Clock.h"
#include "ui/clsSpread.h"
#include "ui/clsSpread_export.h"
#include "ui/fpSpread.h"

#include <limits>
#include <QDir>
#include <QElapsedTimer>
#include <QWidget>
#include <xlsxwriter.h>

namespace {

// The grid holds kRows data rows under a header row of kCols captions, and both ways of writing it
// produce the same texts.
constexpr int kRows = 10000;
constexpr int kCols = 20;
constexpr int kRuns = 5;

// Column number modulo 4 picks the kind of text: 0 a date whose day is 1 + r % 28, zero-padded; 1
// a part number; 2 a Korean name; 3 a plain number. For example, r = 30 and c = 1 gives "P0030-1".
QString cellText(int r, int c)
{
    switch (c % 4) {
    case 0: return QStringLiteral("2026-12-%1").arg(1 + r % 28, 2, 10, QLatin1Char('0'));
    case 1: return QStringLiteral("P%1-%2").arg(r % 500, 4, 10, QLatin1Char('0')).arg(c);
    case 2: return QStringLiteral("사출품 %1호").arg(r % 97);
    default: return QStringLiteral("%1").arg(r * 7 + c);
    }
}

double directMs(const QString &file)
{
    // The cells as the grid would hold them, ready as UTF-8.
    std::vector<QByteArray> cells;
    // Capacity is one header row plus kRows data rows, each kCols wide: 10,001 × 20 = 200,020
    // entries.
    cells.reserve(size_t((kRows + 1) * kCols));
    for (int c = 1; c <= kCols; ++c) cells.push_back(QStringLiteral("열%1").arg(c).toUtf8());
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c) cells.push_back(cellText(r, c).toUtf8());
    // The cells are encoded before the timer starts, so only the library's own work is measured.
    QElapsedTimer t;
    t.start();
    lxw_workbook *wb = workbook_new(QFile::encodeName(file).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Sheet1");
    size_t i = 0;
    // Row 0 is the header. The index i walks the cells in the same row-by-row order in which they
    // were pushed above.
    for (int r = 0; r <= kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), cells[i++].constData(), nullptr);
    // The workbook is written out when it is closed, so this call falls inside the timed span.
    workbook_close(wb);
    return double(t.nsecsElapsed()) / 1e6;
}

void run()
{
    const QString folder = Bench::workDir() + QStringLiteral("/export");
    QDir().mkpath(folder);
    AppEnv::setAppPath(folder);
    // The export's opener is replaced by one that only reports success. The default is restored
    // after the runs.
    SpreadExport::setFileOpener([](const QString &) { return true; });

    QWidget form;
    form.setWindowTitle(QStringLiteral("bench"));
    fpSpread grid(&form);
    clsSpread cs;
    cs.Spr(&grid);
    cs.SetInit(0, kCols);
    for (int c = 1; c <= kCols; ++c) cs.SetColType(c, QStringLiteral("열%1").arg(c), QStringLiteral("열%1").arg(c));
    grid.setMaxRows(kRows);
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c) grid.setText(c, r, cellText(r, c));

    double best = std::numeric_limits<double>::max(), bestDirect = best;
    for (int i = 0; i < kRuns; ++i) {
        // Each run starts with no earlier export output in the folder.
        QDir(folder + QStringLiteral("/excel")).removeRecursively();
        QElapsedTimer t;
        t.start();
        cs.Excel_Convert(&form);
        best = qMin(best, double(t.nsecsElapsed()) / 1e6);
        // Direct runs alternate with export runs, so changes in machine load fall on both.
        bestDirect = qMin(bestDirect, directMs(folder + QStringLiteral("/direct.xlsx")));
    }
    SpreadExport::setFileOpener({});
    AppEnv::setAppPath(QString());
    Bench::figure(QStringLiteral("export-ms"), best);
    Bench::figure(QStringLiteral("export-direct-ms"), bestDirect);
    Bench::figure(QStringLiteral("export-ratio"), best / bestDirect);
}

const Bench::Register reg("export", run);

} // namespace
