/*
 * Registers one opener per report with ReportOpener. Each opener takes that report form's single
 * instance, brings it to the front and then calls its btnFind_Click(), so the three reports open
 * the same way.
 */
#include "app/ReportOpeners.h"

#include "production/ReportOpener.h"
#include "reports/frm_S_Report_badqty.h"
#include "reports/frm_S_Report_bigadong.h"
#include "reports/frm_S_Report_Sangsan.h"
#include "ui/FormRuntime.h"

namespace {

template <class F> void bringUp()
{
    F *f = F::instance();
    bringToFront(f);
    f->btnFind_Click();
}

} // namespace

void installReportOpeners()
{
    ReportOpener::setOpener(ReportOpener::Report::Badqty, [] { bringUp<frm_S_Report_badqty>(); });
    ReportOpener::setOpener(ReportOpener::Report::Bigadong, [] { bringUp<frm_S_Report_bigadong>(); });
    ReportOpener::setOpener(ReportOpener::Report::Sangsan, [] { bringUp<frm_S_Report_Sangsan>(); });
}
