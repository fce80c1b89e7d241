// Grid fill against a bare read: 10,000 rows of 20 text columns from one embedded-engine file,
// read into memory with QSqlQuery alone, and filled into a shown grid through SetbindRS (the
// fill's time includes the grid drawing its first screen). Both are the best of several runs.
// The previous fill's rows are released afterwards, in the event loop: grid-release-ms.
#include "Bench.h"

#include "foundation/AppEnv.h"
#include "foundation/ModBas.h"
#include "foundation/ModDB.h"
#include "ui/clsSpread.h"
#include "ui/fpSpread.h"

#include <cstdio>
#include <limits>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

namespace {

constexpr int kRows = 10000;
constexpr int kCols = 20;
constexpr int kRuns = 15;

// Builds "SELECT C01, C02, …, C20 FROM BENCH_GRID ORDER BY C01". The bare read and SetbindRS use
// the same text, so both fetch the same rows in the same order.
QString selectText()
{
    QStringList cols;
    for (int c = 1; c <= kCols; ++c) cols << QStringLiteral("C%1").arg(c, 2, 10, QLatin1Char('0'));
    return QStringLiteral("SELECT ") + cols.join(QStringLiteral(", "))
           + QStringLiteral(" FROM BENCH_GRID ORDER BY C01");
}

bool buildDatabase(const QString &file)
{
    // Any earlier file is removed, so CREATE TABLE meets no existing table.
    QFile::remove(file);
    bool ok = false;
    {
        // The handle lives inside the inner braces so it is gone before removeDatabase drops the
        // named connection, as Qt requires.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_grid_build"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            QStringList defs, marks;
            for (int c = 1; c <= kCols; ++c) {
                defs << QStringLiteral("C%1 TEXT").arg(c, 2, 10, QLatin1Char('0'));
                marks << QStringLiteral("?");
            }
            ok = q.exec(QStringLiteral("CREATE TABLE BENCH_GRID (") + defs.join(QStringLiteral(", "))
                        + QStringLiteral(")"));
            // Each step runs only if every earlier one succeeded. All 10,000 inserts share one
            // transaction.
            ok = ok && db.transaction();
            ok = ok
                 && q.prepare(QStringLiteral("INSERT INTO BENCH_GRID VALUES (") + marks.join(QStringLiteral(", "))
                              + QStringLiteral(")"));
            for (int r = 0; ok && r < kRows; ++r) {
                // Texts as the plant's lists hold them: codes, part numbers, Korean names, dates.
                q.addBindValue(QStringLiteral("%1").arg(r, 8, 10, QLatin1Char('0')));
                for (int c = 2; c <= kCols; ++c) {
                    // Column number modulo 4 chooses the text. For example, c = 2 gives "PN-r-2",
                    // and c = 3 gives (r * 13 + 3) % 1000 as a number.
                    switch (c % 4) {
                    case 0:
                        q.addBindValue(QStringLiteral("2026-12-%1").arg(1 + r % 28, 2, 10, QLatin1Char('0')));
                        break;
                    case 1: q.addBindValue(QStringLiteral("품명 %1 제품").arg(r * 7 + c)); break;
                    case 2: q.addBindValue(QStringLiteral("PN-%1-%2").arg(r).arg(c)); break;
                    default: q.addBindValue(QString::number((r * 13 + c) % 1000)); break;
                    }
                }
                ok = q.exec();
            }
            ok = ok && db.commit();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_grid_build"));
    return ok;
}

bool connectTo(const QString &dir)
{
    QFile f(QDir(dir).filePath(QStringLiteral("deploy.ini")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // The setup file names the SQLite engine and makes the data folder the directory that holds
    // the database file.
    QTextStream(&f) << "[DEPLOY]\r\nDB_ENGINE=SQLITE\r\nDATA_DIR=" << dir << "\r\nLOCAL_IP=127.0.0.1\r\n";
    f.close();
    AppEnv::setAppPath(dir);
    AppEnv::reloadDeploy();
    // gsDBName is the base name of the file that buildDatabase created.
    gsDBName = QStringLiteral("BENCHGRID");
    gsDBUser = QStringLiteral("sa");
    return gfDB_CONNECT();
}

double bareReadOnce(int *rowsRead)
{
    QElapsedTimer t;
    t.start();
    // The query is forward-only and copies every value into row vectors, so the bare read also
    // pays for holding the rows. The count is stored after the timer stops.
    QSqlQuery q(gAdoCn->db());
    q.setForwardOnly(true);
    q.prepare(selectText());
    q.exec();
    QVector<QVector<QVariant>> rows;
    while (q.next()) {
        QVector<QVariant> r;
        r.reserve(kCols);
        for (int c = 0; c < kCols; ++c) r.append(q.value(c));
        rows.append(std::move(r));
    }
    const double ms = t.nsecsElapsed() / 1e6;
    *rowsRead = int(rows.size());
    return ms;
}

// Best of both, runs interleaved so that a busy machine slows both alike.
void measure(double *bare, double *fill, double *release, int *rowsRead, int *rowsBound)
{
    fpSpread grid;
    grid.resize(1280, 720);
    clsSpread cs;
    cs.Spr(&grid);
    cs.SetInit(0, kCols, 35, 0, 12, true, true, false, QStringLiteral("1"), true);
    for (int c = 1; c <= kCols; ++c) {
        const QString h = QStringLiteral("열%1").arg(c);
        // Columns 3, 7, 11, 15 and 19 get one argument set; all other columns get the second set.
        if (c % 4 == 3)
            cs.SetColType(c, h, h, 8, QString(), 13, 60, 0, true, 1, 2, false, true);
        else
            cs.SetColType(c, h, h, 12, QString(), 1, 60, 2, true, 0, 2, false, c % 5 != 0);
    }
    // The grid is shown and pending events are handled before timing starts, so the first fill
    // does not pay for the initial layout.
    grid.show();
    QCoreApplication::processEvents();
    *bare = *fill = *release = std::numeric_limits<double>::max();
    for (int i = 0; i < kRuns; ++i) {
        *bare = qMin(*bare, bareReadOnce(rowsRead));
        QElapsedTimer t;
        t.start();
        *rowsBound = cs.SetbindRS(SqlStatement(selectText()), QStringLiteral("bench_grid"));
        // repaint paints immediately rather than scheduling a paint, so the drawing falls inside
        // the fill's timed span.
        grid.repaint(); // the operator sees the first screen of rows
        *fill = qMin(*fill, t.nsecsElapsed() / 1e6);
        // Back in the event loop the previous fill's rows are released.
        QElapsedTimer r;
        r.start();
        QCoreApplication::processEvents();
        *release = qMin(*release, r.nsecsElapsed() / 1e6);
    }
}

Bench::Register reg("grid", [] {
    const QString dir = QDir(Bench::workDir()).filePath(QStringLiteral("grid"));
    QDir().mkpath(dir);
    // If the database cannot be built or opened, no figures are reported.
    if (!buildDatabase(QDir(dir).filePath(QStringLiteral("BENCHGRID.sqlite"))) || !connectTo(dir)) {
        std::fprintf(stderr, "bench_grid: could not build or open the database\n");
        return;
    }
    int read = 0, bound = 0;
    double bare = 0, fill = 0, release = 0;
    measure(&bare, &fill, &release, &read, &bound);
    // A row count other than kRows on either side would make the times incomparable, so no figures
    // are reported.
    if (read != kRows || bound != kRows) {
        std::fprintf(stderr, "bench_grid: read %d and bound %d rows instead of %d\n", read, bound, kRows);
        return;
    }
    Bench::figure(QStringLiteral("grid-bare-read-ms"), bare);
    Bench::figure(QStringLiteral("grid-fill-ms"), fill);
    // A value above 1 means the grid fill took longer than the bare read.
    Bench::figure(QStringLiteral("grid-fill-ratio"), fill / bare);
    Bench::figure(QStringLiteral("grid-release-ms"), release);
});

} // namespace
