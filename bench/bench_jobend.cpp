// Job end of a finished product with 30 components on the plant-sized database, with a
// 1,000,000-row and a 10,000-row stock ledger. Every balance and shift reads the ledger through
// its index, so both cost about the same.
#include "Bench.h"
#include "PlantData.h"

#include "foundation/AppEnv.h"
#include "foundation/Clock.h"
#include "foundation/ModBas.h"
#include "foundation/ModDB.h"
#include "production/JobEnd.h"

#include <algorithm>
#include <cstdio>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <vector>

namespace {

struct EndResult {
    bool indexed = false; // every read and write of a ledger is an index search
};

// Plan lines of one statement that read a ledger without an index.
bool ledgerIndexed(const SqlStatement &st, bool *touched)
{
    QSqlQuery q(gAdoCn->db());
    if (!q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + st.text)) return false;
    for (const QVariant &v : st.values) q.addBindValue(v);
    if (!q.exec()) return false;
    bool ok = true;
    while (q.next()) {
        const QString detail = q.value(3).toString();
        const QStringList w = detail.split(QLatin1Char(' '));
        if (w.size() < 2) continue;
        const QString what = w[1];
        const bool ledger = what.endsWith(QLatin1String("PRODUCT_STORE")) || what == QLatin1String("s")
                            || what == QLatin1String("t") || what == QLatin1String("u") || what == QLatin1String("l");
        if (!ledger) continue;
        *touched = true;
        if (w[0] != QLatin1String("SEARCH")
            || !(detail.contains(QLatin1String("INDEX")) || detail.contains(QLatin1String("PRIMARY KEY"))))
            ok = false;
    }
    return ok;
}

// The running job as the screen holds it, its grid the product's direct components.
bool screenOf(const PlantData::RunningJob &job, JobEnd::ScreenValues *v)
{
    QSqlQuery q(gAdoCn->db());
    q.prepare(QStringLiteral("SELECT DISTINCT c.product_code, c.usage FROM B_BOM h"
                             " INNER JOIN B_BOM c ON c.high_bom_code = h.bom_code"
                             " WHERE h.product_code = ? ORDER BY c.product_code"));
    q.addBindValue(job.productCode);
    if (!q.exec()) return false;
    v->rows.clear();
    const int good = 95, bad = 5;
    while (q.next()) v->rows << JobEnd::GridRow{q.value(0).toString(), (good + bad) * q.value(1).toDouble()};
    v->seq = job.seq;
    v->opSeqSub = job.opSeqSub;
    v->jakupDate = job.jisiDate;
    v->processCode = job.processCode;
    v->okCnt = QString::number(good);
    v->badCnt = QString::number(bad);
    v->jakupsu = QStringLiteral("2");
    v->employeeNo = QStringLiteral("EMP0001");
    v->stTime = QStringLiteral("08:00");
    v->minText = QStringLiteral("125분");
    v->productCode = job.productCode;
    v->productGubun = job.productType;
    v->wcCode = job.processCode;
    return v->rows.size() == 30;
}

// Works on a copy of the shared plant file, since the ends change it.
QString copyOf(int ledgerRows)
{
    const QString src = PlantData::databaseFile(ledgerRows);
    if (src.isEmpty()) return QString();
    const QString dir = QDir(Bench::workDir()).filePath(QStringLiteral("jobend-%1").arg(ledgerRows));
    QDir().mkpath(dir);
    const QString file = QDir(dir).filePath(QStringLiteral("MES_Korvan.sqlite"));
    QFile::remove(file);
    if (!QFile::copy(src, file)) return QString();
    QFile ini(QDir(dir).filePath(QStringLiteral("deploy.ini")));
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QString();
    ini.write("[DEPLOY]\r\nDB_SERVER=127.0.0.1,1433\r\nDB_ENGINE=SQLITE\r\nDATA_DIR=.\r\nLOCAL_IP=10.0.0.1\r\n");
    return dir;
}

// The statements alone, in a transaction that is rolled back: the part that reads the ledger,
// without the commit's disk flush.
double timeStatements(const SqlStatementArray &arr)
{
    QSqlDatabase db = gAdoCn->db();
    QSqlQuery begin(db);
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) return -1;
    QElapsedTimer t;
    t.start();
    bool ok = true;
    for (const SqlStatement &st : arr) {
        QSqlQuery q(db);
        ok = ok && q.prepare(st.text);
        for (const QVariant &v : st.values) q.addBindValue(v);
        ok = ok && q.exec();
    }
    const double ms = t.nsecsElapsed() / 1e6;
    db.rollback();
    return ok ? ms : -1;
}

// One end of the next running job of the connected file; its time in ms, or -1.
double timeOneEnd(bool checkPlan, EndResult &r, double *statementsMs)
{
    const PlantData::RunningJob job = PlantData::runningJob(0);
    JobEnd::ScreenValues v;
    if (job.seq.isEmpty() || !screenOf(job, &v)) return -1;
    JobEnd::Figures f;
    if (JobEnd::check(v, &f, nullptr) != JobEnd::Verdict::Proceed) return -1;
    const SqlStatementArray arr = JobEnd::build(v, f, JobEnd::Stamp::from(Clock::now()), gsMemberCode);
    if (checkPlan) {
        bool indexed = true, touched = false;
        for (const SqlStatement &s : arr) indexed = ledgerIndexed(s, &touched) && indexed;
        r.indexed = indexed && touched;
    }
    *statementsMs = timeStatements(arr);
    if (*statementsMs < 0) return -1;
    QElapsedTimer t;
    t.start();
    if (!gfEXEC_BATCH(arr, gAdoCn, QStringLiteral("frm_S_dayReport"))) return -1;
    return t.nsecsElapsed() / 1e6;
}

Bench::Register reg("job-end", [] {
    const QString dirs[2] = {copyOf(PlantData::kBigLedger), copyOf(PlantData::kSmallLedger)};
    EndResult res[2];
    std::vector<double> times[2], stmts[2];
    bool ok = !dirs[0].isEmpty() && !dirs[1].isEmpty();
    // The same jobs on both files, taken in turns so drift of the machine hits both alike; the
    // first end on each file warms its cache.
    for (int i = 0; ok && i < 16; ++i) {
        for (int k = 0; ok && k < 2; ++k) {
            ok = PlantData::connectProgramDir(dirs[k]);
            double st = 0;
            const double ms = ok ? timeOneEnd(i == 0, res[k], &st) : -1;
            ok = ok && ms >= 0;
            if (ok && i > 0) {
                times[k].push_back(ms);
                stmts[k].push_back(st);
            }
        }
    }
    if (gAdoCn) gAdoCn->db().close();
    if (!ok) {
        std::fprintf(stderr, "bench_jobend: the job end could not run\n");
        return;
    }
    auto median = [](std::vector<double> &v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double big = median(times[0]), small = median(times[1]);
    const double bigSt = median(stmts[0]), smallSt = median(stmts[1]);
    Bench::figure(QStringLiteral("job-end-statements-1000000-ledger-ms"), bigSt);
    Bench::figure(QStringLiteral("job-end-statements-10000-ledger-ms"), smallSt);
    Bench::figure(QStringLiteral("job-end-statements-ledger-scaling"), smallSt > 0 ? bigSt / smallSt : 0);
    Bench::figure(QStringLiteral("job-end-30-components-1000000-ledger-ms"), big);
    Bench::figure(QStringLiteral("job-end-30-components-10000-ledger-ms"), small);
    Bench::figure(QStringLiteral("job-end-ledger-index-plan"), res[0].indexed && res[1].indexed ? 1 : 0);
    Bench::figure(QStringLiteral("job-end-ledger-scaling"), small > 0 ? big / small : 0);
});

} // namespace
