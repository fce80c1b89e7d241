#include "ui/fpSpread.h"
fpSpread::fpSpread(QWidget *parent) : QTableView(parent) {}
int fpSpread::maxRows() const { return 0; }
void fpSpread::setMaxRows(int n) {  }
int fpSpread::maxCols() const { return 0; }
void fpSpread::setMaxCols(int n) {  }
int fpSpread::activeRow() const { return 0; }
int fpSpread::activeCol() const { return 0; }
void fpSpread::setActiveCell(int col, int row) {  }
bool fpSpread::editMode() const { return 0; }
void fpSpread::setEditMode(bool on) {  }
void fpSpread::selectionRows(int *first, int *last) const {  }
QString fpSpread::text(int col, int row) const { return {}; }
QVariant fpSpread::value(int col, int row) const { return {}; }
QString fpSpread::valueText(int col, int row) const { return {}; }
void fpSpread::setText(int col, int row, const QString &t) {  }
void fpSpread::setValue(int col, int row, const QVariant &v) {  }
int fpSpread::colFromId(const QString &id) const { return 0; }
QString fpSpread::colId(int col) const { return {}; }
void fpSpread::setColWidth(int col, double units) {  }
double fpSpread::colWidth(int col) const { return 0; }
void fpSpread::setRowHeight(int row, double units) {  }
void fpSpread::setHeaderRowHeight(int headerRow, double units) {  }
void fpSpread::setRowHeaderWidth(double units) {  }
void fpSpread::setColHidden(int col, bool hidden) {  }
bool fpSpread::colHidden(int col) const { return 0; }
void fpSpread::setRowHidden(int row, bool hidden) {  }
bool fpSpread::rowHidden(int row) const { return 0; }
void fpSpread::setColHeaderRows(int n) {  }
int fpSpread::colHeaderRows() const { return 0; }
void fpSpread::addSpan(int col, int row, int numCols, int numRows) {  }
void fpSpread::setColMerge(int col, int policy) {  }
void fpSpread::setRowMerge(int row, int policy) {  }
void fpSpread::setCellFont(const QFont &f) {  }
void fpSpread::setHeaderFont(int headerRow, const QFont &f) {  }
QFont fpSpread::headerFont(int headerRow) const { return {}; }
void fpSpread::setOperationMode(int mode) {  }
void fpSpread::setUserResizeCol(bool on) {  }
void fpSpread::setUserColAction(int action) {  }
void fpSpread::setRedraw(bool on) {  }
int fpSpread::widthPx(double units) const { return 0; }
int fpSpread::heightPx(double units) const { return 0; }
void fpSpread::keyPressEvent(QKeyEvent *e) {  }
void fpSpread::mousePressEvent(QMouseEvent *e) {  }
void fpSpread::mouseReleaseEvent(QMouseEvent *e) {  }
void fpSpread::mouseDoubleClickEvent(QMouseEvent *e) {  }
void fpSpread::currentChanged(const QModelIndex &current, const QModelIndex &previous) {  }
bool fpSpread::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) { return 0; }
void fpSpread::applyGeometry() {  }
void fpSpread::applyRowGeometry(int row) {  }
void fpSpread::recomputeMerges() {  }
fpSpread::~fpSpread() = default;
