#pragma once
// Semi-finished product picker: lists the semi-finished products that belong to no process,
// narrowed by part number, and on confirm fills the row "공정품 추가" has just appended to the
// running-job grid. Writes nothing to the database.
#include "foundation/ModBas.h"
#include "ui/FormRuntime.h"
#include "ui/Modal.h"

class clsSpread;
class fpSpread;
class Sizer;

class frm_S_Product : public QWidget, public SingleForm<frm_S_Product>, public Modal::Cancelable {
    Q_OBJECT
public:
    frm_S_Product();
    ~frm_S_Product() override;

    FlatEdit *txtPumbun = nullptr; // 품번
    fpBtn *cmd_query = nullptr;    // 조회 (index 0 of its control array)
    fpSpread *ss = nullptr;
    fpBtn *cmdSave = nullptr;      // 등록
    fpBtn *Command14 = nullptr;    // close

    clsSpread *CS1 = nullptr;      // the picker's own grid wrapper over ss

    void lsProductSSInit();
    void lsProductQuery();
    SqlStatement productQueryStatement() const; // the list read of lsProductQuery

    void cancelModal() override { Command14_Click(); }

    // Handlers.
    void Form_Load();
    void cmd_query_Click(int Index = 0);
    void cmdSave_Click();
    void Command14_Click();

private:
    Sizer *m_sizer = nullptr;
};
