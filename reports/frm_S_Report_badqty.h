#pragma once
// The defect report: today's defect rows of every terminal, narrowed by process.
#include "reports/ReportFrame.h"

#include <QDate>

class frm_S_Report_badqty : public ReportFrame, public SingleForm<frm_S_Report_badqty> {
    Q_OBJECT
public:
    void lsQuery_Bad();

protected:
    fpBtn *ownBarButton() const override { return btnBadList; }
    void lsSSInit() override { lsSSInit_Bad(); }
    void lsQuery() override { lsQuery_Bad(); }

private:
    friend class SingleForm<frm_S_Report_badqty>;
    frm_S_Report_badqty();

    void lsSSInit_Bad();
    void lsProcessBtn_Bad();

    QDate lvReportDate;
};
