// The production report on the plant-sized database against the bare read of its query, and the
// route card drawn to a PDF file.
#include "Bench.h"
#include "BenchQuery.h"
#include "PlantData.h"

#include "foundation/AppEnv.h"
#include "foundation/ModDB.h"
#include "foundation/PrivateProfile.h"
#include "reports/frm_S_Report_Sangsan.h"
#include "reports/ReportQueries.h"
#include "reports/RouteCard.h"
#include "ui/fpSpread.h"
#include "ui/Modal.h"

#include <algorithm>
#include <cstdio>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <vector>

namespace {

using Bench::bareRead;
using Bench::median;

void productionReport()
{
    Modal::setAutoClose(true);
    if (!PlantData::connect(PlantData::kSmallLedger)) {
        std::fprintf(stderr, "production-report: no plant database\n");
        return;
    }
    // A terminal serving one line of ten machines, on the plant's busiest work-order date. The
    // machines take its address for this case only.
    const QString ip = QStringLiteral("10.0.0.250");
    QSqlQuery q(gAdoCn->db());
    // Groups the records by date and orders by count descending, with the earliest date on ties;
    // the first row is the busiest date. A failed update, a failed query or no rows ends the case.
    if (!q.exec(QStringLiteral("UPDATE B_EQUIPMENT SET ipaddress = '10.0.0.250' WHERE equipment_code <= 'E010'"))
        || !q.exec(QStringLiteral("SELECT JISI_DATE, COUNT(*) AS n FROM P_SANGSAN_MASTER GROUP BY JISI_DATE"
                                  " ORDER BY n DESC, JISI_DATE"))
        || !q.next()) {
        std::fprintf(stderr, "production-report: no records\n");
        return;
    }
    // A value not in yyyy-MM-dd form gives an invalid date.
    const QDate date = QDate::fromString(q.value(0).toString(), QStringLiteral("yyyy-MM-dd"));
    q.finish();
    const QString deploy = QDir(PlantData::programDir(PlantData::kSmallLedger)).filePath(QStringLiteral("deploy.ini"));
    // AppEnv caches deploy settings, so LOCAL_IP is written to the plant's deploy.ini and then
    // reread, making the terminal address visible to the form.
    PrivateProfile::writeString(QStringLiteral("DEPLOY"), QStringLiteral("LOCAL_IP"), ip, deploy);
    AppEnv::reloadDeploy();

    frm_S_Report_Sangsan *f = frm_S_Report_Sangsan::instance();
    f->dtpSt_date->setDate(date);
    // The report statement for the same date and address, read bare as the reference for the
    // form's search.
    const SqlStatement st = ReportQueries::sangsanSQL(date, ip, QString());
    const int rows = bareRead(st, 23);
    std::vector<double> reads, reports;
    // 33 iterations alternate a bare read and a search; the first 3 are dropped and the medians of
    // the other 30 are printed.
    for (int i = 0; i < 33; ++i) {
        QElapsedTimer t;
        t.start();
        bareRead(st, 23);
        const double r = t.nsecsElapsed() / 1e6;
        t.restart();
        f->btnFind_Click();
        const double p = t.nsecsElapsed() / 1e6;
        if (i >= 3) {
            reads.push_back(r);
            reports.push_back(p);
        }
    }
    // Clears LOCAL_IP again and gives each machine its own address from its code, e.g. E007:
    // SUBSTRING from 2 for 3 is 007, cast to 7, gives 10.0.0.7.
    PrivateProfile::writeString(QStringLiteral("DEPLOY"), QStringLiteral("LOCAL_IP"), QString(), deploy);
    AppEnv::reloadDeploy();
    q.exec(QStringLiteral(
        "UPDATE B_EQUIPMENT SET ipaddress = '10.0.0.' || CAST(SUBSTRING(equipment_code, 2, 3) AS INTEGER)"
        " WHERE equipment_code <= 'E010'"));
    // A row-count mismatch is reported, but the figures are still printed.
    if (f->ss->maxRows() != rows)
        std::fprintf(stderr, "production-report: grid %d rows, read %d\n", f->ss->maxRows(), rows);
    const double read = median(reads), report = median(reports);
    Bench::figure(QStringLiteral("production-report-rows"), rows);
    Bench::figure(QStringLiteral("production-report-read-ms"), read);
    Bench::figure(QStringLiteral("production-report-ms"), report);
    Bench::figure(QStringLiteral("production-report-ratio"), read > 0 ? report / read : 0);
}

void routeCard()
{
    RouteCard::Source s;
    s.processName = QStringLiteral("사출");
    s.carName = QStringLiteral("아반떼");
    s.goodQty = QStringLiteral("1,200");
    s.endDate = QStringLiteral("2026-03-10");
    s.productCode = QStringLiteral("P0001");
    s.pumbun = QStringLiteral("86511-AA000");
    s.productName = QStringLiteral("프론트 범퍼 커버");
    s.employeeName = QStringLiteral("김민수");
    s.recordKey = QStringLiteral("20260310001");
    // The card fields are built once outside the loop, so only rendering is timed.
    const RouteCard::Card card = RouteCard::fields(s, QStringLiteral("LT-0001"));
    const QString file = QDir(Bench::workDir()).filePath(QStringLiteral("route-card.pdf"));
    std::vector<double> times;
    // Twelve renders overwrite the same file; the first two are dropped and the median of ten is
    // printed. A failed render ends the case with no figure.
    for (int i = 0; i < 12; ++i) {
        QElapsedTimer t;
        t.start();
        if (!RouteCard::renderPdf(card, file)) {
            std::fprintf(stderr, "route-card: cannot write %s\n", qPrintable(file));
            return;
        }
        if (i >= 2) times.push_back(t.nsecsElapsed() / 1e6);
    }
    Bench::figure(QStringLiteral("route-card-ms"), median(times));
}

Bench::Register r1("production-report", productionReport);
Bench::Register r2("route-card", routeCard);

} // namespace
