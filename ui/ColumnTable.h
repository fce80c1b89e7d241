#pragma once
// A grid's columns declared as one table, applied to its wrapper in one call, in place of a
// SetInit and one SetColType with a dozen positional arguments per column.
//
//   using namespace Qt::StringLiterals;
//   static const ColumnTable table{
//       {.rowHeight = 45, .fontSize = 18, .fontBold = true, .userColAction = false},
//       {
//           {.header = u"idx"_s, .width = 0, .hidden = true},
//           {.header = u"사번"_s, .width = 25},
//           {.header = u"지시\n수량"_s, .id = u"작업지시수량"_s, .width = 7,
//            .kind = ColumnKind::Number, .align = ColumnAlign::Right},
//           {.header = u"수량"_s, .width = 15, .kind = ColumnKind::Number, .locked = false},
//       }};
//   table.applyTo(CS1);          // SetInit with as many columns as the table has, then each column
//
// Columns count from 1 in table order. A row's id is the column id TextWithColID and friends
// look it up by; left empty it is the header text (give it when the header has two lines).
// Every column is locked unless the row says otherwise: the terminal's lists are read-only.
#include "ui/SpreadCodes.h"

#include <QList>
#include <QString>
#include <QStringList>

class clsSpread;

enum class ColumnKind { Text, Number, Check, Combo, Button, Date, Time, Picture };
enum class ColumnAlign { Left = SpreadHAlign::Left, Right = SpreadHAlign::Right, Center = SpreadHAlign::Center };

struct GridColumn {
    QString header{};
    QString id{};      // empty: the header text
    double width = 10; // characters; 0 for a column only code reads
    ColumnKind kind = ColumnKind::Text;
    ColumnAlign align = ColumnAlign::Left;
    bool hidden = false;
    bool locked = true;
    int decimals = 0;         // number columns
    int maxLength = 60;       // text: characters; number: digits of the largest value
    bool popup = false;       // a cell that opens a picker (the picker colour)
    bool multiLine = false;   // text columns
    QString tag{};            // "PK" for key columns that stay white when unlocked
    QStringList comboItems{}; // combo columns
    QString buttonText{};     // button columns: the caption of every row's button

    QString columnId() const { return id.isEmpty() ? header : id; }
};

// The grid-wide settings SetInit takes, with the values most screens use.
struct GridSetup {
    int rows = 0;
    double rowHeight = 12;
    int operationMode = SpreadMode::Normal;
    double fontSize = 9;
    bool fontBold = false;
    bool headInit = true;
    bool userColAction = true;
    int headerRows = 1;
    bool userResize = true;
};

struct ColumnTable {
    GridSetup grid{};
    QList<GridColumn> columns{};

    // Lays the grid out afresh (SetInit, then every column). False when the grid refused a
    // column (shown and logged by the grid); the columns after it are not laid out.
    bool applyTo(clsSpread *cs) const;
    // Only the columns, from `firstCol` on, for a grid whose SetInit the screen calls itself.
    bool applyColumns(clsSpread *cs, int firstCol = 1) const;

    int count() const { return int(columns.size()); }
    int colOf(const QString &id) const; // 1-based column of an id; 0 when the table has none
};
