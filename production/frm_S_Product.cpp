#include "production/frm_S_Product.h"

frm_S_Product::frm_S_Product() : QWidget(nullptr) { setObjectName(QStringLiteral("frm_S_Product")); }
frm_S_Product::~frm_S_Product() = default;
void frm_S_Product::lsProductSSInit() {}
void frm_S_Product::lsProductQuery() {}
SqlStatement frm_S_Product::productQueryStatement() const { return {}; }
void frm_S_Product::Form_Load() {}
void frm_S_Product::cmd_query_Click(int) {}
void frm_S_Product::cmdSave_Click() {}
void frm_S_Product::Command14_Click() { unloadSelf(this); }
