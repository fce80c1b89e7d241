#pragma once
// Work-order registration: the products set up on one process and machine; 등록 registers an
// order for the chosen one, dated today, quantity 1, not started.
#include "ui/PickerForm.h"

class frm_S_Jakup : public Picker<frm_S_Jakup> {
    Q_OBJECT
public:
    frm_S_Jakup();

    // Written by the opener before it calls lsQuery.
    FlatEdit *txtprocess_name = nullptr;
    FlatEdit *txtequipment_name = nullptr;
    FlatEdit *txtprocess_code = nullptr;   // hidden
    FlatEdit *txtequipment_code = nullptr; // hidden

protected:
    ColumnTable columns() const override;
    SqlStatement listStatement() const override;
    bool confirm(int row) override;
};
