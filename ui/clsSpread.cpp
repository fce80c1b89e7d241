/*
 * Drives an fpSpread grid and its SpreadModel on behalf of the screens. It lays out styles by
 * column, row or block, binds SELECT results into rows, reads and writes cells by number or by
 * column id, and keeps the row-header marks that record new, edited and deleted rows. Spr must
 * attach a grid first: most members dereference m_spr without a check. Layout slips are logged
 * through slip and answered with false, leaving the grid as it was. Most members bracket their
 * work in RedrawOff so that bulk style changes repaint once.
 */
#include "ui/clsSpread.h"

#include "foundation/ModDB.h"
#include "foundation/ModFN.h"
#include "foundation/MousePointer.h"
#include "foundation/MsgBox.h"
#include "ui/FormRuntime.h"

#include <cmath>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The database client's number for a statement on a connection that is not open.
constexpr qint32 kErrConnectionClosed = 3709;

// Drawing suspended for the duration of a member; on again at its end.
struct RedrawOff {
    fpSpread *g;
    // The destructor turns drawing back on whatever the caller had set, so helpers that must
    // preserve the caller's setting do not use this guard. A null grid is tolerated.
    explicit RedrawOff(fpSpread *grid) : g(grid)
    {
        if (g) g->setRedraw(false);
    }
    ~RedrawOff()
    {
        if (g) g->setRedraw(true);
    }
};

// Only `has` is set; the other fields keep their defaults until the caller fills the ones named in
// `fields`, because a merge takes only the flagged fields.
SpreadStyle styleOf(quint32 fields)
{
    SpreadStyle s;
    s.has = fields;
    return s;
}

SpreadStyle backStyle(QRgb c)
{
    SpreadStyle s = styleOf(SpreadStyle::FBack);
    s.back = c;
    return s;
}

// For example, pure red gives "255", pure green "65280" and pure blue "16711680".
QString colorText(QRgb c)
{
    // The platform's colour number: red in the low byte.
    return QString::number(qRed(c) + qGreen(c) * 256 + qBlue(c) * 65536);
}

// A slip of a layout or cell call (a column beyond the grid, a text that is no number): shown
// and logged like every other failure, under the screen holding the grid; the caller gets false
// and the grid is left as it was.
QString memberLocation(const fpSpread *g, const char *member)
{
    // The location reads Form.clsSpread.Member. The form prefix is left out when the grid is its
    // own window or the window has no object name, for example "clsSpread.SetLock".
    const QWidget *form = g ? g->window() : nullptr;
    QString location = QStringLiteral("clsSpread.") + QLatin1String(member);
    if (form && form != g && !form->objectName().isEmpty()) location.prepend(form->objectName() + QLatin1Char('.'));
    return location;
}

bool slip(const fpSpread *g, qint32 number, const char *member, const QString &what)
{
    const QString location = memberLocation(g, member);
    // Only two numbers reach here. A subscript number is described as out of range; any other
    // number is described as a type mismatch.
    const QString description = number == kErrSubscript ? QStringLiteral("Subscript out of range")
                                                        : QStringLiteral("Type mismatch");
    gfERR_LOG(ErrObject{number, description}, QLatin1String(member) + QStringLiteral(": ") + what, location);
    return false;
}

// Surrounding spaces are accepted, so " 3 " gives 3. An empty text or "3a" is logged as a type
// mismatch, and *out is then 0 because toInt failed.
bool strictInt(const fpSpread *g, const QString &t, const char *member, const char *what, int *out)
{
    bool ok = false;
    *out = t.trimmed().toInt(&ok);
    if (ok) return true;
    return slip(g, kErrTypeMismatch, member,
                QLatin1String(what) + QStringLiteral(" \"") + t + QStringLiteral("\" is not a number"));
}

// Both marks mean a row added in the grid and not yet saved: New before any typing, NewData after.
bool isNewMark(const QString &m) { return m == RowMark::New || m == RowMark::NewData; }

// A column number the layout members may address: -1 (every column), the row-header column 0 or
// a column of the grid. Anything else is the caller's slip.
bool checkCol(const fpSpread *g, int col, const char *member)
{
    // With five columns, -1 through 5 pass; 6 or -2 is logged and answered with false.
    if (col >= -1 && col <= g->maxCols()) return true;
    return slip(g, kErrSubscript, member, QStringLiteral("column %1 is beyond the grid").arg(col));
}

// Block helpers without a redraw switch of their own: the members that must leave drawing as the
// caller set it use them directly.
void hideRows(fpSpread *g, int Row, int Row2, bool hidden)
{
    // Either end at -1 means rows 1 to maxRows. Otherwise the ends are ordered, so (5, 2) covers
    // rows 2 to 5.
    const int r1 = (Row == -1 || Row2 == -1) ? 1 : qMin(Row, Row2);
    const int r2 = (Row == -1 || Row2 == -1) ? g->maxRows() : qMax(Row, Row2);
    for (int row = r1; row <= r2; ++row) g->setRowHiddenAt(row, hidden);
}

// Each cell is written through setText, so the value goes in as if typed and is parsed by the
// cell's type. Either -1 end widens that axis to the whole grid.
void writeBlock(fpSpread *g, int Col, int Col2, int Row, int Row2, const QString &value)
{
    const bool allCols = Col == -1 || Col2 == -1, allRows = Row == -1 || Row2 == -1;
    const int c1 = allCols ? 1 : qMin(Col, Col2), c2 = allCols ? g->maxCols() : qMax(Col, Col2);
    const int r1 = allRows ? 1 : qMin(Row, Row2), r2 = allRows ? g->maxRows() : qMax(Row, Row2);
    for (int row = r1; row <= r2; ++row)
        for (int c = c1; c <= c2; ++c) g->setText(c, row, value);
}

} // namespace

clsSpread::clsSpread(QObject *parent) : QObject(parent) {}

clsSpread::~clsSpread() { m_spr = nullptr; }

// ---------------------------------------------------------------- layout

void clsSpread::Spr(fpSpread *mSPR)
{
    // The old grid's KeyDown and Click no longer reach this object after a switch. Passing null
    // just detaches.
    if (m_spr) disconnect(m_spr, nullptr, this, nullptr);
    m_spr = mSPR;
    if (!m_spr) return;
    connect(m_spr, &fpSpread::KeyDown, this, &clsSpread::cSPR_KeyDown);
    connect(m_spr, &fpSpread::Click, this, &clsSpread::cSPR_Click);
}

// The arguments come as a column pair and then a row pair, while setStyle takes the two corners;
// -1 stands for every column or row as the model defines.
void clsSpread::SetColor(int Col, int Col2, int Row, int Row2, const QColor &argColor)
{
    RedrawOff r(m_spr);
    m_spr->sheet()->setStyle(Col, Row, Col2, Row2, backStyle(argColor.rgb()));
}

void clsSpread::SetCellType(int Col, int Row, int argCellType)
{
    RedrawOff r(m_spr);
    SpreadStyle s = styleOf(SpreadStyle::FType);
    s.type = argCellType;
    m_spr->sheet()->setStyle(Col, Row, Col, Row, s);
}

// The type is resolved cell over row over column over sheet, not just the type set on this cell.
int clsSpread::GetCellType(int Col, int Row) const
{
    RedrawOff r(m_spr);
    return m_spr->sheet()->style(Col, Row).type;
}

// The list is split on tabs, so "A\tB" gives two entries. A blank list or a width of 0 or less
// leaves that field unset, and if both are absent the style carries no fields.
void clsSpread::SetCboAddList(int Col, int Row, const QString &argList, int argWidth)
{
    RedrawOff r(m_spr);
    SpreadStyle s;
    if (!argList.trimmed().isEmpty()) {
        s.has |= SpreadStyle::FCombo;
        s.comboList = argList.split(QLatin1Char('\t'));
    }
    if (argWidth > 0) {
        s.has |= SpreadStyle::FComboWidth;
        s.comboWidth = argWidth;
    }
    m_spr->sheet()->setStyle(Col, Row, Col, Row, s);
}

void clsSpread::SetHAlign(int Col, int Row, int argAlign)
{
    RedrawOff r(m_spr);
    SpreadStyle s = styleOf(SpreadStyle::FHAlign);
    s.halign = argAlign;
    m_spr->sheet()->setStyle(Col, Row, Col, Row, s);
}

void clsSpread::SetVAlign(int Col, int Row, int argAlign)
{
    RedrawOff r(m_spr);
    SpreadStyle s = styleOf(SpreadStyle::FVAlign);
    s.valign = argAlign;
    m_spr->sheet()->setStyle(Col, Row, Col, Row, s);
}

// The vertical alignment comes before the horizontal one in the arguments.
void clsSpread::SetAlign(int Col, int Col2, int Row, int Row2, int argValign, int argHalign)
{
    RedrawOff r(m_spr);
    SpreadStyle s = styleOf(SpreadStyle::FHAlign | SpreadStyle::FVAlign);
    s.valign = argValign;
    s.halign = argHalign;
    m_spr->sheet()->setStyle(Col, Row, Col2, Row2, s);
}

void clsSpread::SetFormula(int Col, int Row, const QString &argFormula)
{
    RedrawOff r(m_spr);
    m_spr->sheet()->setFormula(Col, Row, argFormula);
}

// Both columns are checked before anything changes. Locking also paints the block in the locked
// colour; unlocking repaints column by column according to each column's tag.
bool clsSpread::SetLock(int Col, int Row, int Col2, int Row2, bool argLock)
{
    if (!checkCol(m_spr, Col, "SetLock") || !checkCol(m_spr, Col2, "SetLock")) return false;
    RedrawOff r(m_spr);
    SpreadModel *m = m_spr->sheet();
    SpreadStyle s = styleOf(SpreadStyle::FLock);
    s.lock = argLock;
    m->setStyle(Col, Row, Col2, Row2, s);
    if (argLock) {
        m->setStyle(Col, Row, Col2, Row2, backStyle(SpreadColor::Locked));
        return true;
    }
    // Unlocked key columns stay white; every other unlocked cell takes the editable colour.
    const int c1 = (Col == -1 || Col2 == -1) ? 1 : qMin(Col, Col2);
    const int c2 = (Col == -1 || Col2 == -1) ? m->maxCols() : qMax(Col, Col2);
    for (int c = c1; c <= c2; ++c) {
        const SpreadColumn *col = m->colAt(c);
        if (!col) continue;
        SpreadStyle cs = backStyle(col->tag == ColumnTag::Key ? SpreadColor::Locked : SpreadColor::Editable);
        cs.has |= SpreadStyle::FFore;
        cs.fore = qRgb(0, 0, 0);
        // The style is set per column over the row range Row to Row2, where -1 means every row.
        m->setStyle(c, Row, c, Row2, cs);
    }
    return true;
}

void clsSpread::SetAllLock(bool argLock) { SetLock(-1, -1, -1, -1, argLock); }

void clsSpread::SetForeColor(int Col, int Row, const QColor &argColor) { SetForeColor2(Col, Row, Col, Row, argColor); }

void clsSpread::SetForeColor2(int Col, int Row, int Col2, int Row2, const QColor &argColor)
{
    RedrawOff r(m_spr);
    SpreadStyle s = styleOf(SpreadStyle::FFore);
    s.fore = argColor.rgb();
    m_spr->sheet()->setStyle(Col, Row, Col2, Row2, s);
}

// clearSheet comes first, so no column, row or style of a previous layout survives. The sheet
// defaults are then set before rows and columns exist. A non-numeric header-row count gives 0, and
// a row height at -1 applies to every row.
void clsSpread::SetInit(int argMaxRow, int argMaxCol, double argRowHeight, int argOperationMode,
                        const QVariant &argFontSize, bool argFontBold, bool argHeadInit, bool argUserColAction,
                        const QString &argColHeaderRows, bool argColUserResize)
{
    fpSpread *g = m_spr;
    g->clearSheet();
    g->setColHeaderRows(argColHeaderRows.trimmed().toInt());
    g->setOperationMode(argOperationMode);
    g->sheet()->setUserFormulas(true); // formulas typed by the user are allowed (number cells)
    SpreadStyle &sheet = g->sheet()->sheetStyle();
    sheet.back = SpreadColor::Locked;
    sheet.fore = qRgb(0, 0, 0);
    g->setUserResizeCol(argColUserResize);
    g->setUserColAction(argUserColAction ? 1 : 0);
    g->setMaxRows(argMaxRow);
    g->setMaxCols(argMaxCol);
    g->setRowHeaderWidth(5);
    g->setRowHeight(-1, argRowHeight);
    g->setCellFont(formFont(QStringLiteral("arial"), argFontSize.toDouble(), argFontBold));
    // Header row 0 gets a 12-point bold font and the same height as the data rows.
    if (argHeadInit) SetHeadInit(0, 12, true, argRowHeight);
}

void clsSpread::SetDataFillEvent(int Col, bool argRaiseEvent)
{
    SpreadModel *m = m_spr->sheet();
    // -1 covers every column. Numbers with no column are skipped without a slip.
    const int c1 = Col == -1 ? 1 : Col, c2 = Col == -1 ? m->maxCols() : Col;
    for (int c = c1; c <= c2; ++c)
        if (SpreadColumn *col = m->colAt(c)) col->dataFillEvent = argRaiseEvent;
}

void clsSpread::SetCboClsList(int Col, int Row)
{
    RedrawOff r(m_spr);
    // The combo field is flagged with an empty list, so this level's list is replaced by none.
    SpreadStyle s = styleOf(SpreadStyle::FCombo);
    m_spr->sheet()->setStyle(Col, Row, Col, Row, s);
}

void clsSpread::SetHeadInit(int argHeader, double argFontSize, bool argFontBold, double argRowHeight)
{
    m_spr->setHeaderFont(argHeader, formFont(QStringLiteral("arial"), argFontSize, argFontBold));
    m_spr->setHeaderRowHeight(argHeader, argRowHeight);
}

void clsSpread::SetHeadInitRow(int argHeader, double argFontSize, bool argFontBold, double argColWidth)
{
    // Any header other than 0 is ignored.
    if (argHeader != 0) return; // the grid has one row-header column
    m_spr->setRowHeaderFont(formFont(QStringLiteral("arial"), argFontSize, argFontBold));
    m_spr->setRowHeaderWidth(argColWidth);
}

// The header-row text is parsed and the column checked before any change, so a slip leaves the
// column as it was. All styles go in at column level, which per setStyle clears the same fields
// set earlier on the column's rows and cells.
bool clsSpread::SetColType(int argCol, const QString &argHeadName, const QString &argColID, double argColWidth,
                           const QString &argCellTag, int argCellType, int argMaxLength, int argDecPlaces,
                           bool argShowSep, int argHalign, int argValign, bool argColHidden, bool argLock,
                           bool argPopup, bool argMultiLine, const QColor &argColor, const QString &argSpreadHeader)
{
    Q_UNUSED(argColor); // the column colour follows from the lock and the picker flag only
    fpSpread *g = m_spr;
    SpreadModel *m = g->sheet();
    int headerRow = 0;
    if (!strictInt(g, argSpreadHeader, "SetColType", "header row", &headerRow)) return false;
    SpreadColumn *col = m->colAt(argCol);
    if (!col) return slip(g, kErrSubscript, "SetColType", QStringLiteral("column %1 is beyond the grid").arg(argCol));
    g->setText(argCol, headerRow, argHeadName);
    col->id = argColID;
    col->tag = argCellTag;
    g->setColHidden(argCol, argColHidden);
    g->setColWidth(argCol, argColWidth);

    SpreadStyle s = styleOf(SpreadStyle::FType | SpreadStyle::FHAlign | SpreadStyle::FVAlign | SpreadStyle::FLock);
    s.type = argCellType;
    s.halign = argHalign;
    s.valign = argValign;
    s.lock = argLock;
    if (argCellType == SpreadType::Number) {
        s.has |= SpreadStyle::FMax | SpreadStyle::FMin | SpreadStyle::FDec | SpreadStyle::FSep;
        // The largest value is argMaxLength nines.
        s.maxValue = argMaxLength > 0 ? std::pow(10.0, double(argMaxLength)) - 1 : 0;
        s.minValue = -s.maxValue;
        s.decPlaces = argDecPlaces;
        s.showSep = argShowSep;
    } else if (argCellType == SpreadType::Edit) {
        s.has |= SpreadStyle::FMaxLen | SpreadStyle::FMulti;
        s.maxLength = argMaxLength;
        s.multiLine = argMultiLine;
    } else if (argCellType == SpreadType::Time) {
        s.has |= SpreadStyle::FTime24;
        s.time24 = true;
    }
    // Unlocked columns take the editable colour. A picker column takes the picker colour instead,
    // since that assignment comes second.
    if (!argLock) {
        s.has |= SpreadStyle::FBack;
        s.back = SpreadColor::Editable;
    }
    if (argPopup) {
        s.has |= SpreadStyle::FBack;
        s.back = SpreadColor::Picker;
    }
    m->setStyle(argCol, -1, argCol, -1, s);
    return true;
}

void clsSpread::SetFocus(int argCol, int argRow)
{
    m_spr->setActiveCell(argCol, argRow);
    m_spr->setFocus();
}

// argVisible is passed as the hidden flag, so true hides the row. No redraw guard is used, so
// drawing stays as the caller set it.
void clsSpread::SetRowHidden(int argRow, bool argVisible) { hideRows(m_spr, argRow, argRow, argVisible); }

void clsSpread::SetRowHidden2(int Row, int Row2, bool argVisible)
{
    RedrawOff r(m_spr);
    hideRows(m_spr, Row, Row2, argVisible);
}

// -1 hides or shows columns 1 to maxCols one by one. The row-header column 0 goes straight to
// setColHidden. As in SetRowHidden, true hides.
bool clsSpread::SetColHidden(int argCol, bool argVisible)
{
    if (!checkCol(m_spr, argCol, "SetColHidden")) return false;
    if (argCol == -1) {
        for (int c = 1; c <= m_spr->maxCols(); ++c) m_spr->setColHidden(c, argVisible);
        return true;
    }
    m_spr->setColHidden(argCol, argVisible);
    return true;
}

// The one cell (or the span -1 widens) becomes unlocked with the editable colour. Drawing is not
// switched here.
void clsSpread::SetInsertRow(int argRow, int argCol)
{
    SpreadStyle s = backStyle(SpreadColor::Editable);
    s.has |= SpreadStyle::FLock;
    s.lock = false;
    m_spr->sheet()->setStyle(argCol, argRow, argCol, argRow, s);
}

// The style goes in at row level across every column. Unlike SetColType, it sets no lock, colour
// or number range, so those still come from the columns.
void clsSpread::SetRowType(int argRow, const QString &argHeadName, double argRowHeight, int argCellType,
                           int argMaxLength, int argDecPlaces, bool argShowSep, int argHalign, int argValign,
                           bool argRowHidden, const QColor &argColor)
{
    Q_UNUSED(argColor);
    m_spr->setText(0, argRow, argHeadName);
    m_spr->setRowHiddenAt(argRow, argRowHidden);
    m_spr->setRowHeight(argRow, argRowHeight);
    SpreadStyle s = styleOf(SpreadStyle::FType | SpreadStyle::FHAlign | SpreadStyle::FVAlign);
    s.type = argCellType;
    s.halign = argHalign;
    s.valign = argValign;
    if (argCellType == SpreadType::Number) {
        s.has |= SpreadStyle::FDec | SpreadStyle::FSep;
        s.decPlaces = argDecPlaces;
        s.showSep = argShowSep;
    } else if (argCellType == SpreadType::Edit) {
        s.has |= SpreadStyle::FMaxLen;
        s.maxLength = argMaxLength;
    }
    m_spr->sheet()->setStyle(-1, argRow, -1, argRow, s);
}

void clsSpread::SetRowMerge(int Row, int argMerge) { m_spr->setRowMerge(Row, argMerge); }

void clsSpread::SetColMerge(int Col, int argMerge) { m_spr->setColMerge(Col, argMerge); }

// An id no column carries does nothing. The cell is locked either way; only the colour tells a
// picker cell from a plain one.
void clsSpread::gsSprPopup(const QString &argID, int argRow, bool argPopup)
{
    RedrawOff r(m_spr);
    const int col = m_spr->colFromId(argID);
    if (col < 1) return;
    SpreadStyle s = backStyle(argPopup ? SpreadColor::Picker : SpreadColor::Locked);
    s.has |= SpreadStyle::FLock;
    s.lock = true;
    m_spr->sheet()->setStyle(col, argRow, col, argRow, s);
}

// argColID is parsed as a column number, not looked up as an id. Any unparseable text is logged
// and answered with false before the span is added.
bool clsSpread::SPCellSpan(const QString &argColID, int argRow, const QString &argStr, const QString &argSpreadHeader,
                           const QString &argROW2)
{
    int col = 0, row = 0, rows = 0;
    if (!strictInt(m_spr, argColID, "SPCellSpan", "column", &col)
        || !strictInt(m_spr, argSpreadHeader, "SPCellSpan", "header row", &row)
        || !strictInt(m_spr, argROW2, "SPCellSpan", "row count", &rows))
        return false;
    m_spr->addSpan(col, row, argRow, rows);
    m_spr->setText(col, row, argStr);
    return true;
}

QString clsSpread::GetColor(int Col, int Row) const
{
    RedrawOff r(m_spr);
    return colorText(m_spr->sheet()->style(Col, Row).back);
}

QString clsSpread::GetForeColor(int Col, int Row) const
{
    RedrawOff r(m_spr);
    return colorText(m_spr->sheet()->style(Col, Row).fore);
}

// A count of 3 shades rows 3, 6 and 9 onward, each as a whole-row background. 0 or less does
// nothing.
void clsSpread::ShadedRow(int argRowCount)
{
    if (argRowCount <= 0) return;
    for (int row = argRowCount; row <= m_spr->maxRows(); row += argRowCount)
        m_spr->sheet()->setStyle(-1, row, -1, row, backStyle(SpreadColor::Shaded));
}

// ---------------------------------------------------------------- binding and cell access

qint32 clsSpread::SetbindRS(const SqlStatement &argSql, const QString &argCaption)
{
    QSqlDatabase db;
    if (!Db::beginGridRead(db)) return -99;
    ErrObject err;
    bool failed = false;
    std::vector<SpreadRow> rows;
    int fields = 0; // filled columns: 1 to fields
    if (std::optional<QSqlQuery> q = Db::runOnDefaultDatabase(db, argSql, err)) {
        // Field n goes to column n; fields beyond the grid's columns are not kept.
        const int ncols = m_spr ? m_spr->maxCols() : 0;
        // Seven fields on a five-column grid keep fields 1 to 5. Without a grid every row is empty
        // and nothing is placed.
        const int nf = fields = qMin(q->record().count(), ncols);
        rows.reserve(size_t(qMax(1024, m_spr ? m_spr->maxRows() + 1 : 0)));
        while (q->next()) {
            SpreadRow &r = rows.emplace_back();
            r.values.reserve(nf);
            for (int i = 0; i < nf; ++i) r.values.append(q->value(i));
        }
        if (q->lastError().isValid()) {
            err = Db::errorOf(q->lastError(), db);
            failed = true;
        }
    } else {
        failed = true;
    }
    if (failed) {
        Db::failGridRead(db, err, argCaption);
        return 0;
    }
    qint32 n = 0;
    if (m_spr) {
        // Drawing is switched by hand so that it is turned back on only if a grid is still
        // attached after the handlers.
        m_spr->setRedraw(false);
        SpreadModel *m = m_spr->sheet();
        m->replaceRows(std::move(rows));
        QVector<int> raising; // columns whose data-fill event is on
        for (int c = 1; c <= m->maxCols(); ++c)
            if (m->colAt(c)->dataFillEvent) raising << c;
        if (!raising.isEmpty()) {
            // The filled cells only; the handler may change the grid, so each step reads it afresh.
            const int filled = m->maxRows();
            QPointer<fpSpread> g(m_spr);
            for (int r = 1; g && r <= qMin(filled, g->maxRows()); ++r)
                for (const int c : raising)
                    if (g && c <= qMin(g->maxCols(), fields)) emit g->DataFill(c, r);
        }
        if (m_spr) m_spr->setRedraw(true);
        n = m_spr ? m_spr->maxRows() : 0;
    }
    MousePointer::setDefault();
    return n;
}

// The value comes back as text, with numbers written without separators.
QVariant clsSpread::GetValue(int Col, int Row) const { return m_spr->valueText(Col, Row); }

QVariant clsSpread::ValueWithColID(const QString &ColID, int Row) const
{
    const int col = m_spr->colFromId(ColID);
    if (col < 1) return QVariant();
    const int type = m_spr->sheet()->style(col, Row).type;
    // An empty number or currency cell answers 0 rather than an empty text. An unknown id answers
    // an invalid QVariant.
    if ((type == SpreadType::Number || type == SpreadType::Currency) && m_spr->text(col, Row).isEmpty()) return 0;
    return m_spr->valueText(col, Row);
}

void clsSpread::ValueWithColID(const QString &ColID, int Row, const QVariant &argValue)
{
    const int col = m_spr->colFromId(ColID);
    // The value is stored as given, not as typed; an unknown id writes nothing.
    if (col >= 1) m_spr->setValue(col, Row, argValue);
}

QPixmap clsSpread::PicWithColID(const QString &ColID, int Row) const
{
    const int col = m_spr->colFromId(ColID);
    return col >= 1 ? m_spr->sheet()->picture(col, Row) : QPixmap();
}

void clsSpread::PicWithColID(const QString &ColID, int Row, const QPixmap &argValue)
{
    const int col = m_spr->colFromId(ColID);
    if (col < 1) return;
    m_spr->sheet()->setPicture(col, Row, argValue); // drawn stretched to the cell
    // The picture cell also takes the locked background colour.
    m_spr->sheet()->setStyle(col, Row, col, Row, backStyle(SpreadColor::Locked));
}

QString clsSpread::GetText(int Col, int Row) const
{
    RedrawOff r(m_spr);
    return m_spr->text(Col, Row);
}

QString clsSpread::GetCellNote(int Col, int Row) const
{
    RedrawOff r(m_spr);
    return m_spr->sheet()->note(Col, Row);
}

void clsSpread::SetValue(int Col, int Row, const QVariant &argValue)
{
    // Written through writeBlock, so the value is converted to text and entered as if typed; -1
    // widens it to every column or row. Drawing is not switched here.
    writeBlock(m_spr, Col, Col, Row, Row, argValue.toString());
}

void clsSpread::SetText(int Col, int Row, const QString &argValue) { SetBolckText(Col, Col, Row, Row, argValue); }

void clsSpread::SetCellNote(int Col, int Row, const QVariant &argValue)
{
    RedrawOff r(m_spr);
    m_spr->sheet()->setNote(Col, Row, argValue.toString());
}

QString clsSpread::GetColID(int Col) const
{
    RedrawOff r(m_spr);
    return m_spr->colId(Col);
}

bool clsSpread::fillSpread(const SqlStatement &argSql)
{
    // The rows are cleared before anything is checked, so a failure leaves the grid empty or
    // holding only the rows read so far.
    m_spr->setMaxRows(0);
    // Without a handler of its own a failure goes to the caller: shown and logged under the
    // screen, false, and the grid keeps the rows read before it.
    auto failed = [this](const ErrObject &err) {
        gfERR_LOG(err, err.description, memberLocation(m_spr, "fillSpread"));
        return false;
    };
    if (!gAdoCn || !gAdoCn->isOpen())
        return failed({kErrConnectionClosed, QStringLiteral("The connection cannot be used to perform this operation. "
                                                            "It is either closed or invalid in this context.")});
    QSqlQuery q(gAdoCn->db());
    // An empty statement is reported as "no command" rather than with the database's own error.
    if (!Db::runQuery(q, argSql))
        return failed(argSql.isEmpty() ? ErrObject{kDbErrNoCommand, QStringLiteral("Command text was not set.")}
                                       : Db::errorOf(q.lastError(), gAdoCn->db()));
    RedrawOff r(m_spr);
    const int nf = q.record().count();
    while (q.next()) {
        // The grid grows one row per record, and field j-1 is stored in column j as given. Fields
        // beyond the grid's columns are dropped.
        const int row = m_spr->maxRows() + 1;
        m_spr->setMaxRows(row);
        for (int j = 1; j <= m_spr->maxCols() && j <= nf; ++j) m_spr->setValue(j, row, q.value(j - 1));
    }
    // An error that ends the read early is reported the same way; the rows already placed stay.
    if (q.lastError().isValid()) return failed(Db::errorOf(q.lastError(), gAdoCn->db()));
    return true;
}

QString clsSpread::TextWithColID(const QString &ColID, int Row) const
{
    const int col = m_spr->colFromId(ColID);
    return col >= 1 ? m_spr->text(col, Row) : QString();
}

void clsSpread::TextWithColID(const QString &ColID, int Row, const QVariant &argValue)
{
    const int col = m_spr->colFromId(ColID);
    if (col >= 1) m_spr->setText(col, Row, argValue.toString());
}

void clsSpread::SetBolckText(int Col, int Col2, int Row, int Row2, const QString &argValue)
{
    RedrawOff r(m_spr);
    writeBlock(m_spr, Col, Col2, Row, Row2, argValue);
}

// An unknown id does nothing and answers true. What happens depends on the resolved type: an Edit
// cell takes the text as typed, a Button cell takes it as its caption, a Number cell takes it as a
// parsed value, and any other type ignores it.
bool clsSpread::SetCellText(const QString &argID, int argRow, const QString &argValue)
{
    const int col = m_spr->colFromId(argID);
    if (col < 1) return true;
    SpreadModel *m = m_spr->sheet();
    const int type = m->style(col, argRow).type;
    switch (type) {
    case SpreadType::Edit: writeBlock(m_spr, col, col, argRow, argRow, argValue); break;
    case SpreadType::Button: {
        // The caption belongs to the cell type, so with row -1 it reaches rows filled later.
        SpreadStyle s = styleOf(SpreadStyle::FButton);
        s.buttonText = argValue;
        m->setStyle(col, argRow, col, argRow, s);
        break;
    }
    case SpreadType::Number: {
        // The empty text is 0; any other text must be a number (a conversion error otherwise).
        double d = 0;
        if (!argValue.isEmpty() && !SpreadModel::parseNumber(argValue, &d))
            return slip(m_spr, kErrTypeMismatch, "SetCellText", QStringLiteral("\"%1\" is not a number").arg(argValue));
        // -1 writes the number into every row; "1,234" parses if parseNumber accepts it, while
        // "abc" is logged and answered with false.
        const int r1 = argRow == -1 ? 1 : argRow, r2 = argRow == -1 ? m_spr->maxRows() : argRow;
        for (int row = r1; row <= r2; ++row) m_spr->setValue(col, row, d);
        break;
    }
    default: break;
    }
    return true;
}

QString clsSpread::GetCellText(const QString &argID, int argRow) const
{
    const int col = m_spr->colFromId(argID);
    if (col < 1) return QString();
    // Date, Edit and Combo cells give the displayed text; Check and Number cells give the stored
    // value as text; every other type gives an empty text.
    switch (m_spr->sheet()->style(col, argRow).type) {
    case SpreadType::Date:
    case SpreadType::Edit:
    case SpreadType::Combo: return m_spr->text(col, argRow);
    case SpreadType::Check:
    case SpreadType::Number: return m_spr->valueText(col, argRow);
    default: return QString();
    }
}

// Compares the row-header mark in column 0 and answers the first matching row, or 0 when none
// matches.
qint32 clsSpread::FindRow(const QString &argStr) const
{
    for (int r = 1; r <= m_spr->maxRows(); ++r)
        if (m_spr->text(0, r) == argStr) return r;
    return 0;
}

qint32 clsSpread::FindRcount(const QString &argStr) const
{
    qint32 n = 0;
    for (int r = 1; r <= m_spr->maxRows(); ++r)
        if (m_spr->text(0, r) == argStr) ++n;
    return n;
}

// ---------------------------------------------------------------- row marks and row checks

qint32 clsSpread::OneAddRow(int argRow)
{
    // With 4 rows, argRow 2 inserts a row at 2 with the New mark. argRow 5 inserts at the end,
    // also with the mark. argRow 0 or 9 appends row 5 and leaves its mark empty. The answer is the
    // new row count.
    RedrawOff rd(m_spr);
    SpreadModel *m = m_spr->sheet();
    const int count = m_spr->maxRows() + 1;
    int row = count;
    if (argRow > 0 && argRow <= count) {
        m->insertRowAt(argRow);
        row = argRow;
        m_spr->setText(0, row, RowMark::New);
    } else {
        m_spr->setMaxRows(count);
    }
    // Key columns open white, the other entry columns light yellow; both unlocked, black text.
    for (int c = 1; c <= m_spr->maxCols(); ++c) {
        // Only Key and Default columns are opened for entry; every colAt(c) here is dereferenced,
        // so each column from 1 to maxCols must exist.
        const QString tag = m->colAt(c)->tag;
        if (tag != ColumnTag::Key && tag != ColumnTag::Default) continue;
        SpreadStyle s = backStyle(tag == ColumnTag::Key ? SpreadColor::Locked : SpreadColor::Editable);
        s.has |= SpreadStyle::FFore | SpreadStyle::FLock;
        s.fore = qRgb(0, 0, 0);
        s.lock = false;
        m->setStyle(c, row, c, row, s);
    }
    return m_spr->maxRows();
}

void clsSpread::InsertRow()
{
    // The new row goes below the active row; with the cursor on row 3 it becomes row 4. The cursor
    // keeps its column (at least 1) and enters edit mode there.
    const int row = m_spr->activeRow() + 1;
    m_spr->sheet()->insertRowAt(row);
    m_spr->setText(0, row, RowMark::New);
    m_spr->setActiveCell(qMax(1, m_spr->activeCol()), row);
    m_spr->setEditMode(true);
}

// Unsaved rows (New or NewData) are removed from the grid; saved rows only lose their mark, which
// also drops an Edited or Delete mark.
void clsSpread::CancelRow()
{
    const QList<int> rows = m_spr->selectedRows();
    if (rows.isEmpty()) return;
    RedrawOff rd(m_spr);
    // Bottom up, so a removed row does not move the ones still to come.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        const int r = *it;
        if (r < 1 || r > m_spr->maxRows()) continue;
        if (isNewMark(m_spr->text(0, r)))
            m_spr->sheet()->removeRowAt(r);
        else
            m_spr->setText(0, r, QString());
    }
}

void clsSpread::CopyRow(int argRow, int argBlankCol)
{
    if (argRow <= 0 || argRow > m_spr->maxRows()) return;
    // The copy goes into the new row below the active row (callers pass the active row).
    const int target = m_spr->activeRow() + 1;
    SpreadModel *m = m_spr->sheet();
    // Inserting at target shifts every row from target down by one. With the active row at 3 the
    // target is 4, so a source of 5 is read from row 6.
    const int source = argRow >= target ? argRow + 1 : argRow;
    m->insertRowAt(target);
    m_spr->setText(0, target, RowMark::NewData);
    // Cells are copied as displayed text and entered as if typed, so each is parsed again by the
    // cell's type.
    for (int c = 1; c <= m_spr->maxCols(); ++c) m_spr->setText(c, target, m_spr->text(c, source));
    if (argBlankCol > 0) m_spr->setText(argBlankCol, target, QString());
    m_spr->setActiveCell(1, target);
    m_spr->setEditMode(true);
}

void clsSpread::KeyUpdateChk(int argKeyAscii, int argRow, QWidget *argForm)
{
    Q_UNUSED(argForm);
    // Return never marks a row. KeyCode::None still passes the empty-grid test, so the row check
    // below decides.
    if (argKeyAscii == KeyCode::Return) return;
    if (argKeyAscii != KeyCode::None && m_spr->maxRows() == 0) return;
    if (argRow < 1 || argRow > m_spr->maxRows()) return;
    const QString mark = m_spr->text(0, argRow);
    // New becomes NewData on the first key and NewData stays. Anything else becomes Edited,
    // including an empty mark or a Delete mark.
    if (mark == RowMark::New)
        m_spr->setText(0, argRow, RowMark::NewData);
    else if (mark != RowMark::NewData)
        m_spr->setText(0, argRow, RowMark::Edited);
}

// Saved rows are marked Delete. Unsaved rows are not marked; one message for the whole selection
// tells the user to use the row-cancel key instead, and focus returns to the grid.
void clsSpread::DeleteChk()
{
    const QList<int> rows = m_spr->selectedRows();
    if (rows.isEmpty()) return;
    bool newRows = false;
    for (const int r : rows) {
        if (r < 1 || r > m_spr->maxRows()) continue;
        if (isNewMark(m_spr->text(0, r)))
            newRows = true;
        else
            m_spr->setText(0, r, RowMark::Delete);
    }
    if (newRows) {
        MsgBox::show(QStringLiteral("입력한 데이타는 행취소 버턴을 누르세요."), MsgBox::OkOnly, MsgBox::NoIcon);
        m_spr->setFocus();
    }
}

// A bare New row with nothing typed does not count as a pending change.
bool clsSpread::EditChk() const
{
    for (int r = 1; r <= m_spr->maxRows(); ++r) {
        const QString mark = m_spr->text(0, r);
        if (mark == RowMark::NewData || mark == RowMark::Delete || mark == RowMark::Edited) return true;
    }
    return false;
}

// The answer is the first Key column whose displayed text in the row is empty, or 0 when every key
// is filled.
qint32 clsSpread::CheckPKField(int Row) const
{
    for (int c = 1; c <= m_spr->maxCols(); ++c)
        if (m_spr->sheet()->colAt(c)->tag == ColumnTag::Key && m_spr->text(c, Row).isEmpty()) return c;
    return 0;
}

void clsSpread::UnchkDelRow(const QString &argValue, int argColNo)
{
    RedrawOff rd(m_spr);
    int r = 1;
    // r advances only when nothing was removed, because a removal moves the next row up into r.
    while (r <= m_spr->maxRows()) {
        if (m_spr->valueText(argColNo, r) == argValue)
            m_spr->sheet()->removeRowAt(r);
        else
            ++r;
    }
}

bool clsSpread::DuplicateChk(const QString &argColID, int argRow)
{
    const int col = m_spr->colFromId(argColID);
    if (col < 1) return false;
    // Rows above are searched before rows below, and the first match is reported; an empty text
    // matches other empty cells too.
    const QString t = m_spr->text(col, argRow);
    int found = 0;
    for (int r = 1; r < argRow && !found; ++r)
        if (m_spr->text(col, r) == t) found = r;
    for (int r = argRow + 1; r <= m_spr->maxRows() && !found; ++r)
        if (m_spr->text(col, r) == t) found = r;
    if (!found) return false;
    MsgBox::show(QString::number(found) + QStringLiteral(" 행에 중복된 값이 있습니다."), MsgBox::OkOnly,
                 MsgBox::Critical, QStringLiteral("입력오류"));
    return true;
}

bool clsSpread::DuplicateChk2(const QString &argColID, const QString &argColID2, int argRow)
{
    const int col = m_spr->colFromId(argColID), col2 = m_spr->colFromId(argColID2);
    if (col < 1 || col2 < 1) return false;
    const QString t1 = m_spr->text(col, argRow), t2 = m_spr->text(col2, argRow);
    for (int r = 1; r <= m_spr->maxRows(); ++r) {
        // Both texts must match on the same row for it to count as a duplicate; the message names
        // the first such row.
        if (r == argRow || m_spr->text(col, r) != t1) continue;
        if (m_spr->text(col2, r) == t2) {
            MsgBox::show(QString::number(r) + QStringLiteral(" 행에 중복된 값이 있습니다."), MsgBox::OkOnly,
                         MsgBox::Critical, QStringLiteral("입력오류"));
            return true;
        }
    }
    return false;
}

void clsSpread::DeleteRow(int argRow) { m_spr->sheet()->removeRowAt(argRow); }

bool clsSpread::InsertChk() const
{
    for (int r = 1; r <= m_spr->maxRows(); ++r)
        if (isNewMark(m_spr->text(0, r))) return true;
    return false;
}

// New rows are preferred over NewData rows. Unlike FindRow, none found answers -1.
qint32 clsSpread::FindInsertRow() const
{
    const qint32 r = FindRow(RowMark::New);
    if (r > 0) return r;
    const qint32 r2 = FindRow(RowMark::NewData);
    return r2 > 0 ? r2 : -1;
}

// ---------------------------------------------------------------- grid events

void clsSpread::cSPR_KeyDown(int KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    // Only Delete outside edit mode clears a cell; the global KeyCode is written with :: because
    // the parameter shadows its name.
    if (KeyCode != ::KeyCode::Delete || !m_spr || m_spr->editMode()) return;
    const int col = m_spr->activeCol(), row = m_spr->activeRow();
    if (col < 1 || row < 1) return;
    // Header cells and locked cells are left alone; otherwise the active cell is emptied through
    // setValue.
    if (m_spr->sheet()->style(col, row).lock) return;
    m_spr->setValue(col, row, QString());
}

// Clicks are received but change nothing.
void clsSpread::cSPR_Click(int Col, int Row)
{
    Q_UNUSED(Col);
    Q_UNUSED(Row);
}
