#include "production/frm_S_badqty.h"

frm_S_badqty::frm_S_badqty() : QWidget(nullptr) { setObjectName(QStringLiteral("frm_S_badqty")); }
frm_S_badqty::~frm_S_badqty() = default;
void frm_S_badqty::lsBadSSInit() {}
void frm_S_badqty::lsBadQuery() {}
SqlStatement frm_S_badqty::badQueryStatement() const { return {}; }
void frm_S_badqty::Form_Load() {}
void frm_S_badqty::ss_Click(int, int) {}
void frm_S_badqty::cmdSave_Click() {}
void frm_S_badqty::Command14_Click() { unloadSelf(this); }
void frm_S_badqty::lsBadInsertSQL(const QString &, const QString &, const QString &, qint64, const QString &) {}
void frm_S_badqty::lsBadUpdateSQL(const QString &, const QString &, qint64, const QString &) {}
void frm_S_badqty::lsBadDeleteSQL(const QString &, const QString &) {}
void frm_S_badqty::fillCounters() {}
