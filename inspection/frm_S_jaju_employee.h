#pragma once
// Inspector picker: every employee, by name; the confirmed one becomes the self-inspection
// screen's inspector (stored with the inspection's next save, nothing is written here).
#include "ui/PickerForm.h"

class frm_S_jaju_employee : public Picker<frm_S_jaju_employee> {
    Q_OBJECT
public:
    frm_S_jaju_employee();

    void lsJajuEmpSSInit() { lsSSInit(); }
    void lsJajuEmpQuery() { lsQuery(); }

protected:
    ColumnTable columns() const override;
    SqlStatement listStatement() const override;
    bool confirm(int row) override;
};
