#pragma once
// Worker picker: lists the employees, narrowed by name and employee number, and on confirm saves
// the chosen worker into the running production record and shows it on the running-job screen.
#include "ui/PickerForm.h"

class frm_S_employee : public Picker<frm_S_employee> {
    Q_OBJECT
public:
    frm_S_employee();

    FlatEdit *txtemployee_name = nullptr; // 작 업 자
    FlatEdit *txtemployee_no = nullptr;   // 사     번

    void lsEmpSSInit() { lsSSInit(); }
    void lsEmpQuery() { lsQuery(); }

protected:
    ColumnTable columns() const override;
    SqlStatement listStatement() const override;
    bool confirm(int row) override;
};
