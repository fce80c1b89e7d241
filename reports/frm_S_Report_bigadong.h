#pragma once
// The downtime report: the downtime rows entered today on every terminal, narrowed by process.
#include "reports/ReportFrame.h"

#include <QDate>

class frm_S_Report_bigadong : public ReportFrame, public SingleForm<frm_S_Report_bigadong> {
    Q_OBJECT
public:
    void lsQuery_Biga();

    fpBtn *btnSave = nullptr; // "비가동 저장": laid out hidden, beyond the form's right edge, no action

protected:
    fpBtn *ownBarButton() const override { return btnBigadongList; }
    void lsSSInit() override { lsSSInit_Biga(); }
    void lsQuery() override { lsQuery_Biga(); }

private:
    friend class SingleForm<frm_S_Report_bigadong>;
    frm_S_Report_bigadong();

    void lsSSInit_Biga();
    void lsProcessBtn_Biga();

    QDate lvReportDate;
};
