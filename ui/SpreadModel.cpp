/*
 * Holds a grid of cells for a Qt item view and works out their formulas. Rows own the cell values
 * (a QVariant per column, grown on first write), a row header, an optional row style and an
 * optional hash of per-cell extras (style, note, picture, formula, error mark); columns own a
 * style and their header texts. A cell's look and type come from four style layers merged in
 * order, sheet, column, row, cell, each setting only the fields its `has` bits name. Writing a
 * value or formula, or changing the grid's shape, clears m_indexed and starts a recalculation.
 * indexFormulas then rebuilds which formulas read which cells, and recalculate evaluates the
 * affected formulas in reference order through SpreadFormula::evaluate, storing each result as the
 * cell's value or its error mark.
 */
#include "ui/SpreadModel.h"

#include "ui/SpreadFormula.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QTime>
#include <QTimer>

// Copies only the fields flagged in `o.has` and keeps the rest, so a layer that sets just a
// background leaves type, alignment and the others as the lower layers gave them. Example: the
// sheet has a white background and a column sets only FBack to grey; merging gives grey with the
// sheet's type.
void SpreadStyle::merge(const SpreadStyle &o)
{
    const quint32 h = o.has;
    if (!h) return;
    if (h & FType) type = o.type;
    if (h & FLock) lock = o.lock;
    if (h & FBack) back = o.back;
    if (h & FFore) fore = o.fore;
    if (h & FHAlign) halign = o.halign;
    if (h & FVAlign) valign = o.valign;
    if (h & FMaxLen) maxLength = o.maxLength;
    if (h & FDec) decPlaces = o.decPlaces;
    if (h & FSep) showSep = o.showSep;
    if (h & FMax) maxValue = o.maxValue;
    if (h & FMin) minValue = o.minValue;
    if (h & FMulti) multiLine = o.multiLine;
    if (h & FCombo) comboList = o.comboList;
    if (h & FButton) buttonText = o.buttonText;
    if (h & FTime24) time24 = o.time24;
    if (h & FComboWidth) comboWidth = o.comboWidth;
    // The flags are added so this style now counts as setting those fields when it is merged over
    // another in turn.
    has |= h;
}

// Drops the fields from `has`; merge copies no field whose flag is off, so the stale plain values
// have no effect. The combo list and button text are emptied as well to release their storage.
void SpreadStyle::clear(quint32 fields)
{
    has &= ~fields;
    if (fields & FCombo) comboList.clear();
    if (fields & FButton) buttonText.clear();
}

// Flags every field but the combo list, button text and combo width, so the sheet layer gives
// style() a value for each of them whatever the narrower layers leave unset.
SpreadModel::SpreadModel(QObject *parent) : QAbstractTableModel(parent)
{
    // Sheet defaults: white unlocked edit cells, black text, vertically centred.
    m_sheet.has = SpreadStyle::FType | SpreadStyle::FLock | SpreadStyle::FBack | SpreadStyle::FFore
                  | SpreadStyle::FHAlign | SpreadStyle::FVAlign | SpreadStyle::FMaxLen | SpreadStyle::FDec
                  | SpreadStyle::FSep | SpreadStyle::FMax | SpreadStyle::FMin | SpreadStyle::FMulti
                  | SpreadStyle::FTime24;
}

// A valid parent gets no rows, which keeps the model a flat table.
int SpreadModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int SpreadModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_cols.size()); }

// A negative n is taken as 0. Growing appends default rows; shrinking drops the last rows with
// their values and extras. The index is dropped because formulas may have gone with the rows, and
// every formula is worked out again since its references may now lie beyond the grid.
void SpreadModel::setMaxRows(int n)
{
    n = qMax(0, n);
    const int cur = maxRows();
    if (n > cur) {
        beginInsertRows({}, cur, n - 1);
        m_rows.resize(size_t(n));
        endInsertRows();
    } else if (n < cur) {
        beginRemoveRows({}, n, cur - 1);
        m_rows.resize(size_t(n));
        endRemoveRows();
    }
    m_indexed = false;
    recalculate();
}

void SpreadModel::setMaxCols(int n)
{
    n = qMax(0, n);
    const int cur = maxCols();
    if (n > cur) {
        beginInsertColumns({}, cur, n - 1);
        m_cols.resize(n);
        // Each new column starts with one empty header text per header row, so headerText finds
        // every header row in it.
        for (int c = cur; c < n; ++c) m_cols[c].headers = QStringList(QVector<QString>(m_headerRows));
        endInsertColumns();
    } else if (n < cur) {
        beginRemoveColumns({}, n, cur - 1);
        m_cols.resize(n);
        for (auto &r : m_rows) {
            if (r.values.size() > n) r.values.resize(n);
            if (r.cells) {
                // Keys are 1-based column numbers, so a key above n is a column that no longer
                // exists; key n is the new last column and stays.
                for (auto it = r.cells->begin(); it != r.cells->end();)
                    it = it.key() > n ? r.cells->erase(it) : std::next(it);
            }
        }
        endRemoveColumns();
    }
    m_indexed = false;
    recalculate();
}

// Returns to an empty grid with one header row and no formulas.
void SpreadModel::clearAll()
{
    beginResetModel();
    m_rows.clear();
    m_cols.clear();
    SpreadStyle fresh;
    // The sheet keeps claiming the fields it claimed, now with SpreadStyle's default values, so
    // style() still resolves them; combo list, button text and combo width are no longer set.
    fresh.has = m_sheet.has & ~(SpreadStyle::FCombo | SpreadStyle::FButton | SpreadStyle::FComboWidth);
    m_sheet = fresh;
    m_headerRows = 1;
    m_hasFormulas = false;
    m_indexed = false;
    m_userFormulas = false;
    endResetModel();
    emit headerChanged();
}

// Puts a new set of rows in place and recomputes every formula over them.
void SpreadModel::replaceRows(std::vector<SpreadRow> rows)
{
    beginResetModel();
    // The previous rows are released once control is back in the event loop, after the new rows
    // are on screen; a second fill before that releases the older set at once.
    m_released.clear();
    // After the swap m_released holds the rows just replaced and m_rows the new ones.
    m_released.swap(m_rows);
    m_rows = std::move(rows);
    endResetModel();
    m_indexed = false;
    recalculate();
    // m_releasePending keeps one queued release at a time; a second call before it runs has
    // already released the older set at its top.
    if (!m_released.empty() && !m_releasePending) {
        m_releasePending = true;
        QTimer::singleShot(0, this, [this] {
            m_releasePending = false;
            // Swapping with an empty vector releases the storage as well as the rows.
            std::vector<SpreadRow>().swap(m_released);
        });
    }
}

void SpreadModel::insertRowAt(int row)
{
    // `row` is 1-based and clamped, so 0 or less inserts at the top and anything past the end
    // appends. Example: with 5 rows, row 9 gives at = 5 and the new row becomes row 6.
    const int at = qBound(1, row, maxRows() + 1) - 1;
    beginInsertRows({}, at, at);
    m_rows.insert(m_rows.begin() + at, SpreadRow());
    endInsertRows();
    m_indexed = false;
    recalculate();
}

void SpreadModel::removeRowAt(int row)
{
    // Rows outside 1..maxRows are ignored.
    if (row < 1 || row > maxRows()) return;
    beginRemoveRows({}, row - 1, row - 1);
    m_rows.erase(m_rows.begin() + (row - 1));
    endRemoveRows();
    m_indexed = false;
    recalculate();
}

// Rows and columns count from 1 here; 0 or anything past the end gives null.
SpreadRow *SpreadModel::rowAt(int row) { return (row >= 1 && row <= maxRows()) ? &m_rows[size_t(row - 1)] : nullptr; }

const SpreadRow *SpreadModel::rowAt(int row) const
{
    return (row >= 1 && row <= maxRows()) ? &m_rows[size_t(row - 1)] : nullptr;
}

SpreadColumn *SpreadModel::colAt(int col) { return (col >= 1 && col <= maxCols()) ? &m_cols[col - 1] : nullptr; }

const SpreadColumn *SpreadModel::colAt(int col) const
{
    return (col >= 1 && col <= maxCols()) ? &m_cols[col - 1] : nullptr;
}

// Returns the 1-based column whose id matches, the first one if several do, or -1. An empty id is
// never matched, so columns without an id cannot be found by it.
int SpreadModel::colFromId(const QString &id) const
{
    if (id.isEmpty()) return -1;
    for (int c = 0; c < m_cols.size(); ++c)
        if (m_cols[c].id == id) return c + 1;
    return -1;
}

// With `create`, makes the row's hash and the cell's entry on first use; without it, a cell that
// has no entry gives null. Columns outside 1..maxCols give null either way, so nothing is created
// off the grid.
SpreadCellExtra *SpreadModel::extra(int col, int row, bool create)
{
    SpreadRow *r = rowAt(row);
    if (!r || col < 1 || col > maxCols()) return nullptr;
    if (!r->cells) {
        if (!create) return nullptr;
        r->cells = std::make_unique<QHash<int, SpreadCellExtra>>();
    }
    auto it = r->cells->find(col);
    if (it == r->cells->end()) {
        if (!create) return nullptr;
        it = r->cells->insert(col, SpreadCellExtra());
    }
    return &it.value();
}

// Unlike the writable overload, the column is not range-checked; a column with no entry simply
// gives null.
const SpreadCellExtra *SpreadModel::extra(int col, int row) const
{
    const SpreadRow *r = rowAt(row);
    if (!r || !r->cells) return nullptr;
    auto it = r->cells->constFind(col);
    return it == r->cells->constEnd() ? nullptr : &it.value();
}

// Later layers win field by field: sheet, then column, then row, then cell. A row past the grid
// skips both the row and the cell layers.
SpreadStyle SpreadModel::style(int col, int row) const
{
    SpreadStyle s = m_sheet;
    if (const SpreadColumn *c = colAt(col)) s.merge(c->style);
    if (const SpreadRow *r = rowAt(row)) {
        if (r->style) s.merge(*r->style);
        if (const SpreadCellExtra *e = extra(col, row)) s.merge(e->style);
    }
    return s;
}

// A -1 in either column bound or either row bound means every column or every row. Each branch
// writes the setting at its own layer and clears the same fields from the narrower layers in the
// block, so the newest setting is the one shown.
void SpreadModel::setStyle(int col, int row, int col2, int row2, const SpreadStyle &s)
{
    const quint32 f = s.has;
    if (!f) return;
    // A block over every column is a row setting (board rows coloured by state).
    const bool allCols = col == -1 || col2 == -1 || (qMin(col, col2) <= 1 && qMax(col, col2) >= maxCols());
    const bool allRows = row == -1 || row2 == -1;
    // Removes the fields from the cells in columns c1..c2 and erases extras that are left empty,
    // so the hash keeps no entries with nothing in them.
    auto clearCells = [&](SpreadRow &r, int c1, int c2) {
        if (!r.cells) return;
        for (auto it = r.cells->begin(); it != r.cells->end();) {
            if (it.key() >= c1 && it.key() <= c2) {
                it->style.clear(f);
                if (it->isEmpty()) {
                    it = r.cells->erase(it);
                    continue;
                }
            }
            ++it;
        }
    };
    // For the whole sheet, column, row and cell styles all drop the fields so the sheet value
    // shows everywhere.
    if (allCols && allRows) {
        m_sheet.merge(s);
        for (auto &c : m_cols) c.style.clear(f);
        for (auto &r : m_rows) {
            if (r.style) r.style->clear(f);
            clearCells(r, 1, maxCols());
        }
    } else if (allRows) {
        // Corners may come in either order and are clamped to the grid.
        const int c1 = qMax(1, qMin(col, col2)), c2 = qMin(maxCols(), qMax(col, col2));
        for (int c = c1; c <= c2; ++c) m_cols[c - 1].style.merge(s);
        // A row-wide setting would otherwise hide the newer column setting.
        for (int ri = 1; ri <= maxRows(); ++ri) {
            SpreadRow &r = m_rows[size_t(ri - 1)];
            clearCells(r, c1, c2);
            if (r.style && (r.style->has & f)) {
                // Example: row 3 sets a red background and column 2 is set to blue; cell (2,3)
                // gets an extra with a blue background, which beats the row's red. Only the fields
                // the row itself sets are copied down.
                SpreadStyle over = s;
                over.has = f & r.style->has;
                for (int c = c1; c <= c2; ++c) extra(c, ri, true)->style.merge(over);
            }
        }
    } else if (allCols) {
        // Rows in the block get a row style, created when missing, and their cells drop the
        // fields.
        const int r1 = qMax(1, qMin(row, row2)), r2 = qMin(maxRows(), qMax(row, row2));
        for (int ri = r1; ri <= r2; ++ri) {
            SpreadRow &r = m_rows[size_t(ri - 1)];
            if (!r.style) r.style = std::make_unique<SpreadStyle>();
            r.style->merge(s);
            clearCells(r, 1, maxCols());
        }
    } else {
        // A plain block gets a cell style per cell, with the extra created as needed.
        const int c1 = qMax(1, qMin(col, col2)), c2 = qMin(maxCols(), qMax(col, col2));
        const int r1 = qMax(1, qMin(row, row2)), r2 = qMin(maxRows(), qMax(row, row2));
        for (int ri = r1; ri <= r2; ++ri)
            for (int c = c1; c <= c2; ++c) extra(c, ri, true)->style.merge(s);
    }
    // Any number of cells may have changed, so the whole grid and the row headers are announced.
    notifyAll();
}

void SpreadModel::notifyAll()
{
    // index() on an empty grid gives no valid cell, so dataChanged is only sent when the grid has
    // both rows and columns.
    if (maxRows() > 0 && maxCols() > 0) emit dataChanged(index(0, 0), index(maxRows() - 1, maxCols() - 1));
    emit headerDataChanged(Qt::Vertical, 0, qMax(0, maxRows() - 1));
}

// Column 0 stands for the row header; positions outside the grid send nothing.
void SpreadModel::touch(int col, int row)
{
    if (col >= 1 && row >= 1 && col <= maxCols() && row <= maxRows()) {
        const QModelIndex i = index(row - 1, col - 1);
        emit dataChanged(i, i);
    } else if (col == 0 && row >= 1 && row <= maxRows()) {
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    }
}

// ---- numbers ----

// Halves round away from zero (2.5 shows as 3), as the plant reads its figures. The rounding is
// done on the shortest decimal text that reads back as `v` (1.005 is "1.005", not the binary
// 1.00499...), so nothing is added that the value does not hold: a nudge of a few ulps would turn
// 999999999999999 into 1000000000000001.
static double roundedTo(double v, int decPlaces)
{
    // Beyond 15 places, or where |v| scaled by 10^dec reaches 1e15, v is returned unchanged, since
    // the digit string would pass what a double holds.
    const int dec = qBound(0, decPlaces, 15);
    if (!std::isfinite(v) || std::fabs(v) * std::pow(10.0, dec) >= 1e15) return v;
    // Works on |v| and puts the sign back at the end, so -2.5 rounds to -3 just as 2.5 rounds to
    // 3.
    const QString shortest = QString::number(std::fabs(v), 'f', QLocale::FloatingPointShortest);
    const qsizetype dot = shortest.indexOf(QLatin1Char('.'));
    // No decimal point, or no more decimals than asked, leaves nothing to round.
    if (dot < 0 || shortest.size() - dot - 1 <= dec) return v;
    // The kept digits without the point; the digit after them decides the rounding, carried left
    // through nines. Example: 9.996 at 2 places keeps "999", the next digit 6 rounds up, all nines
    // become zeros and a 1 goes in front: "1000", then "10.00", so 10.
    QString digits = shortest.left(dot) + shortest.mid(dot + 1, dec);
    if (shortest.at(dot + 1 + dec) >= QLatin1Char('5')) {
        qsizetype k = digits.size() - 1;
        for (; k >= 0 && digits.at(k) == QLatin1Char('9'); --k) digits[k] = QLatin1Char('0');
        if (k < 0)
            digits.prepend(QLatin1Char('1'));
        else
            digits[k] = QChar(char16_t(digits.at(k).unicode() + 1));
    }
    // The point goes back dec digits from the end.
    if (dec > 0) digits.insert(digits.size() - dec, QLatin1Char('.'));
    const double r = digits.toDouble();
    return v < 0 ? -r : r;
}

// Text of v for display: rounded to the cell's decimal places, with commas between thousands when
// `sep` is set.
QString SpreadModel::formatNumber(double v, int decPlaces, bool sep)
{
    const int dec = qBound(0, decPlaces, 15);
    v = roundedTo(v, dec);
    // QString::number always uses '.', whatever the machine's locale.
    QString s = QString::number(v, 'f', dec);
    if (s.startsWith(QLatin1Char('-'))) {
        // A value that rounds to zero from below, such as -0.001 at 2 places, prints as "-0.00";
        // the sign is dropped when no digit is non-zero.
        bool zero = true;
        for (QChar ch : s)
            if (ch.isDigit() && ch != QLatin1Char('0')) {
                zero = false;
                break;
            }
        if (zero) s.remove(0, 1); // no "-0"
    }
    if (!sep) return s;
    const int neg = s.startsWith(QLatin1Char('-')) ? 1 : 0;
    int dot = s.indexOf(QLatin1Char('.'));
    if (dot < 0) dot = s.size();
    // Commas go in every three digits left of the point and never directly after the minus sign.
    // Example: "-1234567.50" gets commas at 5 and then 2, giving "-1,234,567.50"; "-123" gets
    // none.
    for (int i = dot - 3; i > neg; i -= 3) s.insert(i, QLatin1Char(','));
    return s;
}

// Reads typed or stored text as a number: digits of other scripts and full-width forms become
// ASCII, blanks at the ends go, every comma is removed (so "2,400" is 2400 and so is "24,00"), and
// infinities or NaN are refused. `out` may be null to only test the text.
bool SpreadModel::parseNumber(const QString &t, double *out)
{
    QString s = SpreadFormula::halfWidth(t).trimmed();
    s.remove(QLatin1Char(','));
    if (s.isEmpty()) return false;
    bool ok = false;
    const double d = s.toDouble(&ok); // QString::toDouble is locale-independent
    if (!ok || !std::isfinite(d)) return false;
    if (out) *out = d;
    return true;
}

// Number as plain text without grouping: whole numbers below 1e15 print without a point; others
// get 10 fixed decimals with trailing zeros cut. Example: 2.5 gives "2.5"; 1e-11 gives "0", being
// past the 10 places.
static QString plainNumber(double d)
{
    if (std::fabs(d) < 1e15 && d == std::floor(d)) return QString::number(qint64(d));
    QString s = QString::number(d, 'f', 10);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s;
}

// Text form of a stored value: a null or invalid variant is empty text, dates and times use fixed
// year-first patterns, and booleans become "1" or "0".
static QString variantText(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) return QString();
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString();
    case QMetaType::Double:
    case QMetaType::Float: return plainNumber(v.toDouble());
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: return v.toString();
    }
}

static bool isNumberType(int t) { return t == SpreadType::Number || t == SpreadType::Currency; }

// Number types convert directly; everything else is read through its text and parseNumber, so the
// string "2,400" gives 2400 and true gives 1. A non-finite number is refused.
static bool numberOf(const QVariant &v, double *out)
{
    if (!v.isValid() || v.isNull()) return false;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short: *out = v.toDouble(); return std::isfinite(*out);
    default: return SpreadModel::parseNumber(variantText(v), out);
    }
}

// ---- cell contents ----

QVariant SpreadModel::value(int col, int row) const
{
    // Column 0 is the row header. The values vector can be shorter than the column count, since it
    // grows on first write, so a missing entry reads as an invalid variant.
    const SpreadRow *r = rowAt(row);
    if (!r) return {};
    if (col == 0) return r->header;
    if (col < 1 || col > maxCols() || col > r->values.size()) return {};
    return r->values[col - 1];
}

// Raw text of a cell: an error mark if its formula failed; a number type as plain digits without
// commas, or empty when the value is not a number; a check as "1" or "0".
QString SpreadModel::valueText(int col, int row) const
{
    const QVariant v = value(col, row);
    if (col == 0) return v.toString();
    if (const SpreadCellExtra *e = extra(col, row); e && !e->formulaError.isEmpty()) return e->formulaError;
    const SpreadStyle s = style(col, row);
    if (isNumberType(s.type)) {
        double d;
        return numberOf(v, &d) ? plainNumber(d) : QString();
    }
    if (s.type == SpreadType::Check) {
        const QString t = variantText(v);
        if (t.isEmpty()) return QStringLiteral("0");
        double d;
        // A check counts as ticked when its text is a non-zero number or "true" in any case;
        // anything else, including empty, is "0".
        return (parseNumber(t, &d) ? d != 0 : t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                   ? QStringLiteral("1")
                   : QStringLiteral("0");
    }
    return variantText(v);
}

// Shown text: like valueText, but numbers are formatted with the cell's decimal places and
// separators, and a date-time in a Time cell shows only its time.
QString SpreadModel::text(int col, int row) const
{
    if (col == 0) return value(0, row).toString();
    if (const SpreadCellExtra *e = extra(col, row); e && !e->formulaError.isEmpty()) return e->formulaError;
    const SpreadStyle s = style(col, row);
    const QVariant v = value(col, row);
    if (isNumberType(s.type)) {
        double d;
        return numberOf(v, &d) ? formatNumber(d, s.decPlaces, s.showSep) : QString();
    }
    if (s.type == SpreadType::Check) return valueText(col, row);
    if (s.type == SpreadType::Time && v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().time().toString(QStringLiteral("HH:mm:ss"));
    return variantText(v);
}

// Stores a value coerced to the cell's type as it stands now: number types keep a double or
// nothing, so text that is no number is dropped; check cells keep 1 or 0, so "True" stores 1 and
// "yes" stores 0. Other types keep the variant as given. Later style changes do not coerce again.
void SpreadModel::setValue(int col, int row, const QVariant &v)
{
    SpreadRow *r = rowAt(row);
    if (!r) return;
    if (col == 0) {
        r->header = variantText(v);
        touch(0, row);
        return;
    }
    if (col < 1 || col > maxCols()) return;
    QVariant stored = v;
    const int type = style(col, row).type;
    if (isNumberType(type)) {
        double d;
        stored = numberOf(v, &d) ? QVariant(d) : QVariant();
    } else if (type == SpreadType::Check) {
        double d;
        const QString t = variantText(v);
        stored = (parseNumber(t, &d) && d != 0) || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ? 1 : 0;
    }
    // The row grows to full width on the first write beyond its current size.
    if (r->values.size() < col) r->values.resize(maxCols());
    r->values[col - 1] = stored;
    if (SpreadCellExtra *e = extra(col, row, false); e && !e->formula.isEmpty()) {
        e->formula.clear(); // a value written over a formula replaces it
        e->formulaError.clear();
        // The cell is no longer a formula, so the index is rebuilt before the recalculation below.
        m_indexed = false;
    }
    touch(col, row);
    // Only the formulas reading this cell, and those after them, are worked out again.
    recalculateFrom(col, row);
}

void SpreadModel::setText(int col, int row, const QString &t) { setValue(col, row, t); }

QString SpreadModel::note(int col, int row) const
{
    const SpreadCellExtra *e = extra(col, row);
    return e ? e->note : QString();
}

void SpreadModel::setNote(int col, int row, const QString &n)
{
    // An empty note never creates an extra; it only empties an existing one.
    if (SpreadCellExtra *e = extra(col, row, !n.isEmpty())) {
        e->note = n;
        touch(col, row);
    }
}

QString SpreadModel::formula(int col, int row) const
{
    const SpreadCellExtra *e = extra(col, row);
    return e ? e->formula : QString();
}

// Stores a formula without its leading '='. A blank formula clears both formula and error mark and
// creates no extra.
void SpreadModel::setFormula(int col, int row, const QString &f)
{
    const QString text = f.startsWith(QLatin1Char('=')) ? f.mid(1) : f;
    SpreadCellExtra *e = extra(col, row, !text.trimmed().isEmpty());
    if (!e) return;
    m_indexed = false;
    if (text.trimmed().isEmpty()) {
        const bool had = !e->formula.isEmpty() || !e->formulaError.isEmpty();
        e->formula.clear();
        e->formulaError.clear();
        touch(col, row);
        if (had) recalculateFrom(col, row); // an error mark no longer passes on
        return;
    }
    e->formula = text;
    // Set before recalculateFrom, which returns at once while no formula is known.
    m_hasFormulas = true;
    recalculateFrom(col, row);
}

// Packs the column into the upper 32 bits and the row into the lower, so each (col, row) pair gets
// its own key; (3, 7) is 3 × 2^32 + 7.
static quint64 cellKey(int col, int row) { return (quint64(quint32(col)) << 32) | quint32(row); }

// A cell as formulas read it. An error mark is passed on as an Error value; an invalid, null or
// empty-text value reads as Empty.
SpreadFormula::Value SpreadModel::cellValue(int col, int row) const
{
    SpreadFormula::Value v;
    if (const SpreadCellExtra *e = extra(col, row); e && !e->formulaError.isEmpty()) {
        v.kind = SpreadFormula::Value::Error;
        v.text = e->formulaError;
        return v;
    }
    const QVariant stored = value(col, row);
    double d = 0;
    if (!stored.isValid() || stored.isNull() || (stored.typeId() == QMetaType::QString && stored.toString().isEmpty()))
        return v;
    // Only non-text values become Number; text stays Text even when it reads as a number, carrying
    // that number with `numeric` set, so "2,400" is Text with number 2400.
    if (stored.typeId() != QMetaType::QString && numberOf(stored, &d)) {
        v.kind = SpreadFormula::Value::Number;
        v.number = d;
        return v;
    }
    v.kind = SpreadFormula::Value::Text;
    v.text = variantText(stored);
    v.numeric = parseNumber(v.text, &v.number);
    return v;
}

// Rebuilds the formula index when m_indexed is off. m_formulas lists each formula cell with the
// ranges it refers to, m_formulaAt finds a cell's entry by key, m_cellUsers maps a single
// referenced cell to the formulas naming it, and m_rangeUsers lists the multi-cell ranges with
// their formula. Entry numbers hold only until the next rebuild.
void SpreadModel::indexFormulas()
{
    if (m_indexed) return;
    m_formulas.clear();
    m_formulaAt.clear();
    m_cellUsers.clear();
    m_rangeUsers.clear();
    if (m_hasFormulas) {
        for (int ri = 1; ri <= maxRows(); ++ri) {
            const SpreadRow &r = m_rows[size_t(ri - 1)];
            if (!r.cells) continue;
            for (auto it = r.cells->cbegin(); it != r.cells->cend(); ++it) {
                if (it->formula.isEmpty()) continue;
                m_formulaAt.insert(cellKey(it.key(), ri), int(m_formulas.size()));
                m_formulas.append({it.key(), ri, SpreadFormula::references(it->formula), {}});
            }
        }
        for (int a = 0; a < m_formulas.size(); ++a)
            for (const SpreadFormula::Range &range : m_formulas.at(a).refs) {
                // A single cell goes into the hash for direct lookup; a larger range is kept in a
                // list and tested in usersOf.
                if (range.col1 == range.col2 && range.row1 == range.row2)
                    m_cellUsers[cellKey(range.col1, range.row1)] << a;
                else
                    m_rangeUsers.append({range, a});
            }
        // Each formula's users are the formulas that read its cell; recalculate walks these links.
        for (FormulaCell &c : m_formulas) c.users = usersOf(c.col, c.row);
    }
    // Turns the flag off once no formula is left, so later recalculations return at once.
    m_hasFormulas = !m_formulas.isEmpty();
    m_indexed = true;
}

// Formulas reading the cell by name or through a range, sorted with duplicates removed, so
// "A1+SUM(A1:A3)" counts once for A1. The ranges are checked one by one.
QVector<int> SpreadModel::usersOf(int col, int row) const
{
    QVector<int> users = m_cellUsers.value(cellKey(col, row));
    for (const auto &[range, a] : m_rangeUsers)
        if (range.contains(col, row)) users << a;
    std::sort(users.begin(), users.end());
    users.erase(std::unique(users.begin(), users.end()), users.end());
    return users;
}

void SpreadModel::recalculate()
{
    // Nothing happens while no formula is known, or while a recalculation is already running, so a
    // call made during one starts no second pass.
    if (!m_hasFormulas || m_recalculating) return;
    indexFormulas();
    // Every formula is a starting point.
    QVector<int> all(m_formulas.size());
    std::iota(all.begin(), all.end(), 0);
    recalculate(std::move(all));
}

void SpreadModel::recalculateFrom(int col, int row)
{
    if (!m_hasFormulas || m_recalculating) return;
    indexFormulas();
    QVector<int> start = usersOf(col, row);
    // Starts from the formulas reading the cell plus the cell's own formula, if it has one.
    if (const auto it = m_formulaAt.constFind(cellKey(col, row)); it != m_formulaAt.constEnd()) start << *it;
    recalculate(std::move(start));
}

// The formulas given and every formula that follows them, however far round, each once.
QVector<int> SpreadModel::following(const QVector<int> &start) const
{
    // Breadth-first over the users links; `in` marks what is already taken, so a loop of
    // references ends instead of going round.
    QVector<char> in(m_formulas.size(), 0);
    QVector<int> set;
    for (const int a : start)
        if (!in.at(a)) {
            in[a] = 1;
            set << a;
        }
    for (qsizetype k = 0; k < set.size(); ++k)
        for (const int a : m_formulas.at(set.at(k)).users)
            if (!in.at(a)) {
                in[a] = 1;
                set << a;
            }
    return set;
}

void SpreadModel::recalculate(QVector<int> start)
{
    if (start.isEmpty()) return;
    m_recalculating = true;
    const int n = int(m_formulas.size());
    const QVector<int> set = following(start);
    // Each after the formulas of the set it refers to; those caught in a loop of references are
    // left over and marked. The formulas outside the set keep their values.
    QVector<int> waiting(n, 0);
    // waiting[a] counts the formulas in the set that a reads; the set holds every user of its
    // members, so each counted formula is in it.
    for (const int b : set)
        for (const int a : m_formulas.at(b).users) ++waiting[a];
    QVector<int> order;
    order.reserve(set.size());
    // Formulas with nothing pending go first; each one placed lowers the count of those reading
    // it, and one reaching zero joins the order.
    for (const int a : set)
        if (waiting.at(a) == 0) order << a;
    for (qsizetype k = 0; k < order.size(); ++k)
        for (const int a : m_formulas.at(order.at(k)).users)
            if (--waiting[a] == 0) order << a;

    // For number cells the result is rounded to the cell's decimal places, and one outside
    // minValue..maxValue becomes #NUM! instead.
    const auto store = [this](const FormulaCell &c, QVariant result, QString error) {
        // A number cell holds what it shows: its decimal places, within its maximum.
        if (error.isEmpty() && result.isValid()) {
            const SpreadStyle st = style(c.col, c.row);
            if (isNumberType(st.type)) {
                const double v = roundedTo(result.toDouble(), st.decPlaces);
                if (v > st.maxValue || v < st.minValue) {
                    result = QVariant();
                    error = SpreadFormula::NumError;
                } else {
                    result = v;
                }
            }
        }
        // A cell without an extra holds no formula, so nothing is stored.
        SpreadCellExtra *e = extra(c.col, c.row, false);
        if (!e) return;
        SpreadRow &r = m_rows[size_t(c.row - 1)];
        if (r.values.size() < c.col) r.values.resize(maxCols());
        QVariant &v = r.values[c.col - 1];
        // Unchanged value, type and error send no dataChanged; the type is compared as well, so a
        // value equal in number but of another type is still written.
        if (v == result && v.typeId() == result.typeId() && e->formulaError == error) return;
        v = result;
        e->formulaError = error;
        touch(c.col, c.row);
    };
    // Formulas read the current stored values, so one placed later in the order reads the results
    // just stored for those before it.
    const auto cell = [this](int col, int row) { return cellValue(col, row); };
    QVector<char> done(n, 0);
    for (const int a : order) {
        const FormulaCell &c = m_formulas.at(a);
        const SpreadCellExtra *e = extra(c.col, c.row);
        if (!e) continue;
        // The grid size lets evaluate give #REF! for references past it.
        const SpreadFormula::Result res = SpreadFormula::evaluate(e->formula, cell, maxCols(), maxRows());
        ++m_formulaRuns;
        store(c, res.ok() ? QVariant(res.number) : QVariant(), res.error);
        done[a] = 1;
    }
    // Formulas never placed are in a loop or read one. Example: A1 "=B1+1", B1 "=A1+1" and C1
    // "=A1" all keep a pending count, so all three get #VALUE! and no number.
    for (const int a : set)
        if (!done.at(a)) store(m_formulas.at(a), QVariant(), SpreadFormula::ValueError);
    m_recalculating = false;
}

// Works out a formula typed into (col, row) without storing it. After a successful evaluation it
// also refuses a loop: if the text refers to this cell, or to any formula that reads it however
// far round, the result is #VALUE!. Example: B1 holds "=A1*2"; typing "=B1+1" into A1 refers to
// B1, which follows A1, so it is refused.
SpreadFormula::Result SpreadModel::typedResult(int col, int row, const QString &text)
{
    SpreadFormula::Result res = SpreadFormula::evaluate(
        text, [this](int c, int r) { return cellValue(c, r); }, maxCols(), maxRows());
    if (!res.ok()) return res;
    // Referring to its own cell, or to a formula that follows it, is a loop.
    QVector<std::pair<int, int>> loop{{col, row}};
    if (m_hasFormulas) {
        indexFormulas();
        for (const int a : following(usersOf(col, row))) loop.append({m_formulas.at(a).col, m_formulas.at(a).row});
    }
    for (const SpreadFormula::Range &range : SpreadFormula::references(text))
        for (const auto &[c, r] : loop)
            if (range.contains(c, r)) return {0, SpreadFormula::ValueError};
    return res;
}

// More decimals than the cell shows (beyond the rounding of the formula's binary arithmetic).
static bool beyondPlaces(double v, double rounded)
{
    // The tolerance is relative to |v|. Example: 0.1+0.2 at 2 places rounds to 0.3, a difference
    // near 6e-17 against a tolerance near 4e-15, so it fits; 1/3 at 2 places differs by about
    // 0.0033 and is beyond.
    return std::fabs(rounded - v) > 64 * std::numeric_limits<double>::epsilon() * std::fabs(v);
}

// A formula the operator types into a number cell is taken as a typed number is: only when it
// can be evaluated and its value fits the cell (its maximum, its decimal places). Otherwise the
// cell keeps what it had.
bool SpreadModel::typedFormula(int col, int row, const QString &f, const SpreadStyle &s)
{
    // `f` is expected to start with '=', which setData checks before calling.
    const QString text = f.mid(1);
    if (text.trimmed().isEmpty()) return false;
    const SpreadFormula::Result res = typedResult(col, row, text);
    if (!res.ok()) return false;
    const double v = roundedTo(res.number, s.decPlaces);
    // Example: at 0 places "=7/2" gives 3.5, which would show as 4, so the entry is refused.
    if (beyondPlaces(res.number, v)) return false;
    if (v > s.maxValue || v < s.minValue) return false;
    // setFormula stores the text and works out the stored value again through recalculateFrom.
    setFormula(col, row, text);
    return true;
}

// Shows what typing `typed` into the cell would give, without changing it. It returns the
// normalised text itself unless user formulas are on, the cell is a number type and the text is
// "=" with something after it; otherwise it returns the error mark or the value as plain text.
// Example: "=0.1+0.2" at 2 places shows "0.3", while "=1/3" keeps its full value, "0.3333333333".
QString SpreadModel::typedValue(int col, int row, const QString &typed)
{
    const QString t = SpreadFormula::halfWidth(typed).trimmed();
    const SpreadStyle s = style(col, row);
    if (!m_userFormulas || !isNumberType(s.type) || !t.startsWith(QLatin1Char('=')) || t.size() < 2) return t;
    const SpreadFormula::Result res = typedResult(col, row, t.mid(1));
    if (!res.ok()) return res.error;
    const double v = roundedTo(res.number, s.decPlaces);
    return plainNumber(beyondPlaces(res.number, v) ? res.number : v);
}

QPixmap SpreadModel::picture(int col, int row) const
{
    const SpreadCellExtra *e = extra(col, row);
    return e ? e->picture : QPixmap();
}

void SpreadModel::setPicture(int col, int row, const QPixmap &p)
{
    // A null picture creates no extra; it only clears one that exists.
    if (SpreadCellExtra *e = extra(col, row, !p.isNull())) {
        e->picture = p;
        touch(col, row);
    }
}

// Header lists are padded to n but never cut, so texts past the last header row stay stored and
// return if the count grows again.
void SpreadModel::setColHeaderRows(int n)
{
    m_headerRows = qMax(0, n);
    for (auto &c : m_cols) {
        while (c.headers.size() < m_headerRows) c.headers << QString();
    }
    emit headerChanged();
}

// headerRow counts from 0.
QString SpreadModel::headerText(int col, int headerRow) const
{
    const SpreadColumn *c = colAt(col);
    return (c && headerRow >= 0 && headerRow < c->headers.size()) ? c->headers[headerRow] : QString();
}

void SpreadModel::setHeaderText(int col, int headerRow, const QString &t)
{
    SpreadColumn *c = colAt(col);
    if (!c || headerRow < 0) return;
    while (c->headers.size() <= headerRow) c->headers << QString();
    c->headers[headerRow] = t;
    emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    emit headerChanged();
}

// ---- model interface ----

QVariant SpreadModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) return {};
    const int col = index.column() + 1, row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole: {
        const int t = style(col, row).type;
        // Check, button and picture cells give no display text here.
        if (t == SpreadType::Check || t == SpreadType::Button || t == SpreadType::Picture) return QString();
        return text(col, row);
    }
    case Qt::EditRole: {
        // A formula cell is edited as its formula with '=' in front, so the editor shows what was
        // typed.
        if (const QString f = formula(col, row); !f.isEmpty()) return QString(QLatin1Char('=') + f);
        // Number cells edit as plain digits without commas, which parseNumber reads back.
        return isNumberType(style(col, row).type) ? valueText(col, row) : text(col, row);
    }
    case ValueRole: return value(col, row);
    case Qt::BackgroundRole: return QColor::fromRgb(style(col, row).back);
    case Qt::ForegroundRole: return QColor::fromRgb(style(col, row).fore);
    case Qt::TextAlignmentRole: {
        const SpreadStyle s = style(col, row);
        return int(spreadAlignment(s.halign, s.valign));
    }
    case Qt::ToolTipRole:
    case NoteRole: {
        const QString n = note(col, row);
        // Empty notes give a null variant, so no empty tooltip appears.
        return n.isEmpty() ? QVariant() : QVariant(n);
    }
    case TypeRole: return style(col, row).type;
    case LockRole: return style(col, row).lock;
    case ButtonTextRole: return style(col, row).buttonText;
    case PictureRole: {
        const QPixmap p = picture(col, row);
        return p.isNull() ? QVariant() : QVariant(p);
    }
    default: return {};
    }
}

bool SpreadModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only edit and display roles are written; returning false leaves the cell as it was.
    if (!index.isValid() || (role != Qt::EditRole && role != Qt::DisplayRole)) return false;
    const int col = index.column() + 1, row = index.row() + 1;
    const SpreadStyle s = style(col, row);
    const QString t = value.toString();
    // With user formulas on, "=..." in a number cell goes through typedFormula and nothing else.
    if (m_userFormulas && isNumberType(s.type) && t.startsWith(QLatin1Char('=')) && t.size() > 1)
        return typedFormula(col, row, t, s);
    if (isNumberType(s.type)) {
        double d = 0;
        // An empty entry passes and clears the number; any other text must read as a number within
        // minValue..maxValue, checked before any rounding.
        if (!t.trimmed().isEmpty()) {
            if (!parseNumber(t, &d)) return false;
            if (d > s.maxValue || d < s.minValue) return false;
        }
    } else if (s.type == SpreadType::Edit && s.maxLength >= 0 && t.size() > s.maxLength) {
        return false;
    }
    // The original variant is stored; setValue does the coercion to the cell's type.
    setValue(col, row, value);
    return true;
}

QVariant SpreadModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole) return {};
    // Row headers come from column 0 of the row; column headers show the last header row, and with
    // no header rows that index is -1 and gives empty text.
    if (o == Qt::Vertical) return value(0, section + 1);
    return headerText(section + 1, m_headerRows - 1);
}

Qt::ItemFlags SpreadModel::flags(const QModelIndex &index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const SpreadStyle s = style(index.column() + 1, index.row() + 1);
    // Locked cells, and button, check and picture cells whatever their lock, cannot be edited
    // through the view.
    if (!s.lock && s.type != SpreadType::Button && s.type != SpreadType::Check && s.type != SpreadType::Picture)
        f |= Qt::ItemIsEditable;
    return f;
}
