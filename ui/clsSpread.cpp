#include "ui/clsSpread.h"
clsSpread::clsSpread(QObject *parent) : QObject(parent) {}
clsSpread::~clsSpread() = default;
void clsSpread::Spr(fpSpread *mSPR) {  }
void clsSpread::SetColor(int Col, int Col2, int Row, int Row2, const QColor &argColor) {  }
void clsSpread::SetCellType(int Col, int Row, int argCellType) {  }
int clsSpread::GetCellType(int Col, int Row) const { return 0; }
void clsSpread::SetCboAddList(int Col, int Row, const QString &argList, int argWidth) {  }
void clsSpread::SetHAlign(int Col, int Row, int argAlign) {  }
void clsSpread::SetVAlign(int Col, int Row, int argAlign) {  }
void clsSpread::SetAlign(int Col, int Col2, int Row, int Row2, int argValign, int argHalign) {  }
void clsSpread::SetFormula(int Col, int Row, const QString &argFormula) {  }
void clsSpread::SetLock(int Col, int Row, int Col2, int Row2, bool argLock) {  }
void clsSpread::SetAllLock(bool argLock) {  }
void clsSpread::SetForeColor(int Col, int Row, const QColor &argColor) {  }
void clsSpread::SetForeColor2(int Col, int Row, int Col2, int Row2, const QColor &argColor) {  }
void clsSpread::SetInit(int argMaxRow, int argMaxCol, double argRowHeight, int argOperationMode, const QVariant &argFontSize, bool argFontBold, bool argHeadInit, bool argUserColAction, const QString &argColHeaderRows, bool argColUserResize) {  }
void clsSpread::SetDataFillEvent(int Col, bool argRaiseEvent) {  }
void clsSpread::SetCboClsList(int Col, int Row) {  }
void clsSpread::SetHeadInit(int argHeader, double argFontSize, bool argFontBold, double argRowHeight) {  }
void clsSpread::SetHeadInitRow(int argHeader, double argFontSize, bool argFontBold, double argColWidth) {  }
void clsSpread::SetColType(int argCol, const QString &argHeadName, const QString &argColID, double argColWidth, const QString &argCellTag, int argCellType, int argMaxLength, int argDecPlaces, bool argShowSep, int argHalign, int argValign, bool argColHidden, bool argLock, bool argPopup, bool argMultiLine, const QColor &argColor, const QString &argSpreadHeader) {  }
void clsSpread::SetFocus(int argCol, int argRow) {  }
void clsSpread::SetRowHidden(int argRow, bool argVisible) {  }
void clsSpread::SetRowHidden2(int Row, int Row2, bool argVisible) {  }
void clsSpread::SetColHidden(int argCol, bool argVisible) {  }
void clsSpread::SetInsertRow(int argRow, int argCol) {  }
void clsSpread::SetRowType(int argRow, const QString &argHeadName, double argRowHeight, int argCellType, int argMaxLength, int argDecPlaces, bool argShowSep, int argHalign, int argValign, bool argRowHidden, const QColor &argColor) {  }
void clsSpread::SetRowMerge(int Row, int argMerge) {  }
void clsSpread::SetColMerge(int Col, int argMerge) {  }
void clsSpread::gsSprPopup(const QString &argID, int argRow, bool argPopup) {  }
void clsSpread::SPCellSpan(const QString &argColID, int argRow, const QString &argStr, const QString &argSpreadHeader, const QString &argROW2) {  }
QString clsSpread::GetColor(int Col, int Row) const { return {}; }
QString clsSpread::GetForeColor(int Col, int Row) const { return {}; }
void clsSpread::ShadedRow(int argRowCount) {  }
qint32 clsSpread::SetbindRS(const SqlStatement &argSql, const QString &argCaption) { return 0; }
QVariant clsSpread::GetValue(int Col, int Row) const { return {}; }
QVariant clsSpread::ValueWithColID(const QString &ColID, int Row) const { return {}; }
void clsSpread::ValueWithColID(const QString &ColID, int Row, const QVariant &argValue) {  }
QPixmap clsSpread::PicWithColID(const QString &ColID, int Row) const { return {}; }
void clsSpread::PicWithColID(const QString &ColID, int Row, const QPixmap &argValue) {  }
QString clsSpread::GetText(int Col, int Row) const { return {}; }
QString clsSpread::GetCellNote(int Col, int Row) const { return {}; }
void clsSpread::SetValue(int Col, int Row, const QVariant &argValue) {  }
void clsSpread::SetText(int Col, int Row, const QString &argValue) {  }
void clsSpread::SetCellNote(int Col, int Row, const QVariant &argValue) {  }
QString clsSpread::GetColID(int Col) const { return {}; }
void clsSpread::fillSpread(const SqlStatement &argSql) {  }
QString clsSpread::TextWithColID(const QString &ColID, int Row) const { return {}; }
void clsSpread::TextWithColID(const QString &ColID, int Row, const QVariant &argValue) {  }
void clsSpread::SetBolckText(int Col, int Col2, int Row, int Row2, const QString &argValue) {  }
void clsSpread::SetCellText(const QString &argID, int argRow, const QString &argValue) {  }
QString clsSpread::GetCellText(const QString &argID, int argRow) const { return {}; }
qint32 clsSpread::FindRow(const QString &argStr) const { return 0; }
qint32 clsSpread::FindRcount(const QString &argStr) const { return 0; }
qint32 clsSpread::OneAddRow(int argRow) { return 0; }
void clsSpread::InsertRow() {  }
void clsSpread::CancelRow() {  }
void clsSpread::CopyRow(int argRow, int argBlankCol) {  }
void clsSpread::KeyUpdateChk(int argKeyAscii, int argRow, QWidget *argForm) {  }
void clsSpread::DeleteChk() {  }
bool clsSpread::EditChk() const { return false; }
qint32 clsSpread::CheckPKField(int Row) const { return 0; }
void clsSpread::UnchkDelRow(const QString &argValue, int argColNo) {  }
bool clsSpread::DuplicateChk(const QString &argColID, int argRow) { return false; }
bool clsSpread::DuplicateChk2(const QString &argColID, const QString &argColID2, int argRow) { return false; }
void clsSpread::DeleteRow(int argRow) {  }
bool clsSpread::InsertChk() const { return false; }
qint32 clsSpread::FindInsertRow() const { return 0; }
void clsSpread::cSPR_KeyDown(int KeyCode, int Shift) {  }
void clsSpread::cSPR_Click(int Col, int Row) {  }
