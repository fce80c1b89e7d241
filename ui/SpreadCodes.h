#pragma once
// The numbers the grid takes and gives, named: operation modes, alignments, column tags and the
// key codes of its key events (the platform's virtual-key numbers, as handlers compare them).
#include <QString>

// Operation modes of SetInit: screens pass Normal (cell editing) or Row (the current row lit).
namespace SpreadMode {
enum : int { Normal = 0, ReadOnly = 1, Row = 2, SingleSelect = 3, MultiSelect = 4, ExtendedSelect = 5 };
}

namespace SpreadHAlign {
enum : int { Left = 0, Right = 1, Center = 2 };
}

namespace SpreadVAlign {
enum : int { Top = 0, Bottom = 1, Center = 2 };
}

// The Qt alignment of a cell's horizontal and vertical alignment numbers.
inline Qt::Alignment spreadAlignment(int halign, int valign = SpreadVAlign::Center)
{
    Qt::Alignment a = halign == SpreadHAlign::Right    ? Qt::AlignRight
                      : halign == SpreadHAlign::Center ? Qt::AlignHCenter
                                                       : Qt::AlignLeft;
    a |= valign == SpreadVAlign::Top      ? Qt::AlignTop
         : valign == SpreadVAlign::Bottom ? Qt::AlignBottom
                                          : Qt::AlignVCenter;
    return a;
}

// Column-header rows are addressed as rows -1000 (the first), -999 (the second), ... up to -901.
namespace SpreadHeaderRow {
constexpr int First = -1000;
constexpr bool contains(int row) { return row >= First && row < First + 100; }
constexpr int index(int row) { return row - First; } // 0 for the first header row
constexpr int address(int index) { return First + index; }
} // namespace SpreadHeaderRow

// Column tags the row checks look at; screens pass the empty text (no tag).
namespace ColumnTag {
inline const QString Key = QStringLiteral("PK");     // key column: white when a new row opens it
inline const QString Default = QStringLiteral("NU"); // SetColType's default: a new row opens it yellow
} // namespace ColumnTag

namespace KeyCode {
enum : int {
    None = 0,
    Back = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    PageUp = 33,
    PageDown = 34,
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Insert = 45,
    Delete = 46,
    F1 = 112,
};
}
