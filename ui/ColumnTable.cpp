/*
 * Turns a ColumnTable into clsSpread calls. applyTo sizes the grid through SetInit from the
 * GridSetup and the table's column count, then applyColumns lays out one column per table row, in
 * order, numbered from firstCol, adding combo items and button captions where given. The first
 * column the grid refuses stops the loop with false. colOf maps a column id back to its place in
 * the table.
 */
#include "ui/ColumnTable.h"

#include "ui/clsSpread.h"
#include "ui/SpreadModel.h"

#include <QColor>

namespace {

int cellType(ColumnKind k)
{
    switch (k) {
    case ColumnKind::Text: return SpreadType::Edit;
    case ColumnKind::Number: return SpreadType::Number;
    case ColumnKind::Check: return SpreadType::Check;
    case ColumnKind::Combo: return SpreadType::Combo;
    case ColumnKind::Button: return SpreadType::Button;
    case ColumnKind::Date: return SpreadType::Date;
    case ColumnKind::Time: return SpreadType::Time;
    case ColumnKind::Picture: return SpreadType::Picture;
    }
    // Reached only for a value outside the enum, which then becomes a plain edit cell.
    return SpreadType::Edit;
}

} // namespace

bool ColumnTable::applyTo(clsSpread *cs) const
{
    cs->SetInit(grid.rows, count(), grid.rowHeight, grid.operationMode, grid.fontSize, grid.fontBold, grid.headInit,
                grid.userColAction, QString::number(grid.headerRows), grid.userResize);
    return applyColumns(cs);
}

bool ColumnTable::applyColumns(clsSpread *cs, int firstCol) const
{
    int n = firstCol;
    for (const GridColumn &c : columns) {
        // Every column is given a white back colour, and is vertically centred whatever its other
        // settings.
        if (!cs->SetColType(n, c.header, c.columnId(), c.width, c.tag, cellType(c.kind), c.maxLength, c.decimals, true,
                            int(c.align), SpreadVAlign::Center, c.hidden, c.locked, c.popup, c.multiLine,
                            QColor(255, 255, 255)))
            return false;
        if (c.kind == ColumnKind::Combo && !c.comboItems.isEmpty())
            cs->SetCboAddList(n, -1, c.comboItems.join(QLatin1Char('\t')));
        if (c.kind == ColumnKind::Button && !c.buttonText.isEmpty()) cs->SetCellText(c.columnId(), -1, c.buttonText);
        ++n;
    }
    return true;
}

int ColumnTable::colOf(const QString &id) const
{
    for (int i = 0; i < count(); ++i)
        if (columns[i].columnId() == id) return i + 1;
    return 0;
}
