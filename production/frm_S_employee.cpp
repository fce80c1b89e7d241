#include "production/frm_S_employee.h"

frm_S_employee::frm_S_employee() : QWidget(nullptr) { setObjectName(QStringLiteral("frm_S_employee")); }
frm_S_employee::~frm_S_employee() = default;
void frm_S_employee::lsEmpSSInit() {}
void frm_S_employee::lsEmpQuery() {}
SqlStatement frm_S_employee::empQueryStatement() const { return {}; }
void frm_S_employee::Form_Load() {}
void frm_S_employee::cmd_query_Click(int) {}
void frm_S_employee::cmdSave_Click() {}
void frm_S_employee::Command14_Click() { unloadSelf(this); }
