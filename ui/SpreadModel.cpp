#include "ui/SpreadModel.h"
SpreadModel::SpreadModel(QObject *parent) : QAbstractTableModel(parent) {}
QVariant SpreadModel::data(const QModelIndex &index, int role) const { return {}; }
bool SpreadModel::setData(const QModelIndex &index, const QVariant &value, int role) { return 0; }
QVariant SpreadModel::headerData(int section, Qt::Orientation o, int role) const { return {}; }
Qt::ItemFlags SpreadModel::flags(const QModelIndex &index) const { return {}; }
void SpreadModel::setMaxRows(int n) {  }
void SpreadModel::setMaxCols(int n) {  }
void SpreadModel::clearAll() {  }
void SpreadModel::replaceRows(std::vector<SpreadRow> rows) {  }
void SpreadModel::insertRowAt(int row) {  }
void SpreadModel::removeRowAt(int row) {  }
SpreadRow * SpreadModel::rowAt(int row) { return nullptr; }
const SpreadRow * SpreadModel::rowAt(int row) const { return nullptr; }
SpreadColumn * SpreadModel::colAt(int col) { return nullptr; }
const SpreadColumn * SpreadModel::colAt(int col) const { return nullptr; }
int SpreadModel::colFromId(const QString &id) const { return 0; }
QVariant SpreadModel::value(int col, int row) const { return {}; }
QString SpreadModel::valueText(int col, int row) const { return {}; }
QString SpreadModel::text(int col, int row) const { return {}; }
void SpreadModel::setValue(int col, int row, const QVariant &v) {  }
void SpreadModel::setText(int col, int row, const QString &t) {  }
QString SpreadModel::note(int col, int row) const { return {}; }
void SpreadModel::setNote(int col, int row, const QString &n) {  }
QString SpreadModel::formula(int col, int row) const { return {}; }
void SpreadModel::setFormula(int col, int row, const QString &f) {  }
QPixmap SpreadModel::picture(int col, int row) const { return {}; }
void SpreadModel::setPicture(int col, int row, const QPixmap &p) {  }
void SpreadModel::setColHeaderRows(int n) {  }
QString SpreadModel::headerText(int col, int headerRow) const { return {}; }
void SpreadModel::setHeaderText(int col, int headerRow, const QString &t) {  }
void SpreadModel::setStyle(int col, int row, int col2, int row2, const SpreadStyle &s) {  }
SpreadStyle SpreadModel::style(int col, int row) const { return {}; }
QString SpreadModel::formatNumber(double v, int decPlaces, bool sep) { return {}; }
bool SpreadModel::parseNumber(const QString &t, double *out) { return 0; }
void SpreadModel::notifyAll() {  }
void SpreadModel::touch(int col, int row) {  }
SpreadCellExtra * SpreadModel::extra(int col, int row, bool create) { return nullptr; }
const SpreadCellExtra * SpreadModel::extra(int col, int row) const { return nullptr; }
void SpreadStyle::merge(const SpreadStyle &) {}
void SpreadStyle::clear(quint32) {}
