#pragma once
// Semi-finished product picker: lists the semi-finished products that belong to no process,
// narrowed by part number, and on confirm fills the row "공정품 추가" has just appended to the
// running-job grid. Writes nothing to the database.
#include "ui/PickerForm.h"

class frm_S_Product : public Picker<frm_S_Product> {
    Q_OBJECT
public:
    frm_S_Product();

    FlatEdit *txtPumbun = nullptr; // 품번

    void lsProductSSInit() { lsSSInit(); }
    void lsProductQuery() { lsQuery(); }

protected:
    ColumnTable columns() const override;
    SqlStatement listStatement() const override;
    bool confirm(int row) override;
};
