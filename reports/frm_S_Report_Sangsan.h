#pragma once
// The production report: this terminal's production records of one work-order date, narrowed by
// process, with the box labels of each record and its printed route card.
#include "reports/BoxLabel.h"
#include "reports/ReportFrame.h"

#include <QDate>

class QDateEdit;

class frm_S_Report_Sangsan : public ReportFrame, public SingleForm<frm_S_Report_Sangsan> {
    Q_OBJECT
public:
    QDateEdit *dtpSt_date = nullptr; // work-order date of the grid and the process buttons
    fpBtn *btn_gongjung = nullptr;   // 공정이동표 출력

    void lsQuery_Sangsan();
    void lsRefresh_Sangsan();
    // Recomputes both label counts of every row.
    void lsSum();
    // The next box-label number of a date ("" when none can be given).
    QString lsNextBarcodeNo(const QDate &date);

protected:
    fpBtn *ownBarButton() const override { return btnJakupList; }
    void lsSSInit() override { lsSSInit_Sangsan(); }
    void lsQuery() override { lsQuery_Sangsan(); }
    void afterQuery() override { lsSum(); }

private:
    friend class SingleForm<frm_S_Report_Sangsan>;
    frm_S_Report_Sangsan();

    void lsSSInit_Sangsan();
    void lsProcessBtn_Sangsan();
    void ss_DblClick(int Col, int Row);
    void ss_ButtonClicked(int Col, int Row, int ButtonDown);
    void btn_gongjung_Click();
    void printLabel(BoxLabel::Kind kind, int row);

    QString m_ip; // the terminal's address for the query in progress
};
