/*
 * Makes the same three registrations as installReportOpeners(), but with ReportRoad. For each
 * report, the form's single instance is brought to the front and then btnFind_Click() is called.
 */
#include "app/ReportRoads.h"

#include "production/ReportRoad.h"
#include "reports/frm_S_Report_Sangsan.h"
#include "reports/frm_S_Report_badqty.h"
#include "reports/frm_S_Report_bigadong.h"
#include "ui/FormRuntime.h"

namespace {

template <class F>
void bringUp()
{
    F *f = F::instance();
    bringToFront(f);
    f->btnFind_Click();
}

} // namespace

void installReportRoads()
{
    ReportRoad::setOpener(ReportRoad::Report::Badqty, [] { bringUp<frm_S_Report_badqty>(); });
    ReportRoad::setOpener(ReportRoad::Report::Bigadong, [] { bringUp<frm_S_Report_bigadong>(); });
    ReportRoad::setOpener(ReportRoad::Report::Sangsan, [] { bringUp<frm_S_Report_Sangsan>(); });
}
