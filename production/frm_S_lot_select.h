#pragma once
// Lot picker of the running-job grid: lists the lots in stock of the clicked row's component, or
// takes a scanned lot barcode, and writes the chosen lot and its stock into that row's "LOT NO"
// and "LOT재고". Writes nothing to the database.
#include "ui/PickerForm.h"

#include <QString>

class frm_S_lot_select : public Picker<frm_S_lot_select> {
    Q_OBJECT
public:
    frm_S_lot_select();

    FlatEdit *txtBar_Code = nullptr; // barcode box; Enter looks the lot up
    fpBtn *btn_Query = nullptr;      // 전체조회 (index 0 of its control array)
    QLabel *lblType = nullptr;       // hidden: the clicked row's product kind, written by the opener

    // The clicked row's product code and lot, the running job's record key and machine. The row
    // the picker writes to is taken here: `argRow`, or the running-job grid's active row when 0.
    void lsProductCode(const QString &argProductCode, const QString &argLot_no, const QString &argOpSeqSub,
                       const QString &argEquipment_code, int argRow = 0);

    // State as the opener handed it and as a choice fills it.
    QString lvLotProduct, lvLotNoIn, lvLotOpSeqSub, lvLotEquip;
    QString lvScanProduct, lvScanLot;
    double lvScanStock = 0;
    QString lvDupFlag;
    int targetRow() const { return m_targetRow; }

    void lsLotSSInit() { lsSSInit(); }
    void lsLotQuery() { lsQuery(); }
    void lsLotDupCheck();
    QString lsFifoLot(const QString &productCode, const QString &lotNo);

    // Handlers.
    void txtBar_Code_KeyPress(int KeyAscii);
    void btn_Query_Click(int Index = 0) { cmd_query_Click(Index); }

protected:
    ColumnTable columns() const override;
    SqlStatement listStatement() const override;
    bool confirm(int row) override;
    bool listOnLoad() const override { return false; }
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void writeChoice(const QVariant &stock);
    int m_targetRow = 0;
    bool m_listed = false;
};
