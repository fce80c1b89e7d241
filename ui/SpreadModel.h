#pragma once
// Row storage of the grid: one vector of values per row, styles resolved cell > row > column >
// sheet, display texts formatted only when a cell is drawn or read.
#include "ui/SpreadCodes.h"
#include "ui/SpreadFormula.h"

#include <memory>
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <vector>

// Cell types, numbered as the screens pass them.
namespace SpreadType {
enum : int { Date = 0, Edit = 1, Time = 6, Button = 7, Combo = 8, Check = 10, Currency = 12, Number = 13, Picture = 9 };
}

// Properties that may be set at sheet, column, row or cell level. `has` says which are set.
struct SpreadStyle {
    enum Field : quint32 {
        FType = 1u << 0,
        FLock = 1u << 1,
        FBack = 1u << 2,
        FFore = 1u << 3,
        FHAlign = 1u << 4,
        FVAlign = 1u << 5,
        FMaxLen = 1u << 6,
        FDec = 1u << 7,
        FSep = 1u << 8,
        FMax = 1u << 9,
        FMin = 1u << 10,
        FMulti = 1u << 11,
        FCombo = 1u << 12,
        FButton = 1u << 13,
        FTime24 = 1u << 14,
        FComboWidth = 1u << 15,
    };
    quint32 has = 0;
    int type = SpreadType::Edit;
    bool lock = false;
    QRgb back = 0xffffffff;
    QRgb fore = 0xff000000;
    int halign = SpreadHAlign::Left;
    int valign = SpreadVAlign::Center;
    int maxLength = 60;
    int decPlaces = 2;
    bool showSep = true;
    double maxValue = 1e300;
    double minValue = -1e300;
    bool multiLine = false;
    bool time24 = true;
    int comboWidth = 0;
    QStringList comboList;
    QString buttonText;

    void merge(const SpreadStyle &over); // takes every field `over` has
    void clear(quint32 fields);          // forgets those fields
};

// What a cell carries beyond its value; kept only for cells that need it.
struct SpreadCellExtra {
    SpreadStyle style;
    QString note;
    QString formula;      // without the leading "="
    QString formulaError; // the error mark when the formula cannot be evaluated
    QPixmap picture;
    bool isEmpty() const { return style.has == 0 && note.isEmpty() && formula.isEmpty() && picture.isNull(); }
};

struct SpreadRow {
    QVector<QVariant> values;           // columns 1.. in order; may be shorter than the column count
    QString header;                     // text of the row-header column (the row mark)
    std::unique_ptr<SpreadStyle> style; // whole-row properties; null when none
    int height = -1;                    // grid units; -1: the sheet's
    bool hidden = false;
    std::unique_ptr<QHash<int, SpreadCellExtra>> cells; // per-cell overrides, by column (1..)

    SpreadRow() = default;
    SpreadRow(SpreadRow &&) noexcept = default;
    SpreadRow &operator=(SpreadRow &&) noexcept = default;
};

struct SpreadColumn {
    QString id;
    QString tag;
    double width = 10; // grid units (characters)
    bool hidden = false;
    int merge = 0;
    bool dataFillEvent = false;
    SpreadStyle style;
    QStringList headers; // one text per column-header row
};

// The table model. Rows and columns here are 0-based model indexes; the grid control converts.
class SpreadModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role { ValueRole = Qt::UserRole + 1, TypeRole, LockRole, ButtonTextRole, NoteRole, PictureRole, StyleRole };

    explicit SpreadModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Grid addressing (columns and rows from 1; column 0 the row-header column).
    int maxRows() const { return int(m_rows.size()); }
    int maxCols() const { return int(m_cols.size()); }
    void setMaxRows(int n);
    void setMaxCols(int n);
    void clearAll(); // no rows, no columns, default sheet

    // Replaces every row in one step (one reset); rows are moved in.
    void replaceRows(std::vector<SpreadRow> rows);
    void insertRowAt(int row); // empty row at `row`, later rows move down
    void removeRowAt(int row);

    SpreadRow *rowAt(int row); // null when out of range
    const SpreadRow *rowAt(int row) const;
    SpreadColumn *colAt(int col);
    const SpreadColumn *colAt(int col) const;
    int colFromId(const QString &id) const; // -1 when no column carries it

    // Cell contents.
    QVariant value(int col, int row) const;             // stored value (column 0: the mark)
    QString valueText(int col, int row) const;          // value as text (numbers without separators)
    QString text(int col, int row) const;               // displayed text
    void setValue(int col, int row, const QVariant &v); // stores as given (numbers parsed)
    void setText(int col, int row, const QString &t);   // as if typed
    QString note(int col, int row) const;
    void setNote(int col, int row, const QString &n);
    // A cell's formula: its value follows the cells it refers to, recomputed when one of them
    // changes; a value written into the cell replaces the formula. The empty text removes it.
    // In a number cell the value is held to the cell's decimal places, and one beyond the cell's
    // maximum shows "#NUM!".
    QString formula(int col, int row) const;
    void setFormula(int col, int row, const QString &f);
    // Formulas evaluated so far (a write recomputes only the formulas that follow the cell).
    quint64 formulaRuns() const { return m_formulaRuns; }
    // Whether a text the operator types starting with "=" into a number cell becomes the cell's
    // formula. Text cells keep what is typed as typed.
    void setUserFormulas(bool on) { m_userFormulas = on; }
    bool userFormulas() const { return m_userFormulas; }
    // What typing `typed` into the cell would give, as plain text: the text typed (digits of any
    // script as ASCII), or for a typed formula its value held to the cell's decimal places (with
    // every decimal when it has more) or its error mark.
    QString typedValue(int col, int row, const QString &typed);
    QPixmap picture(int col, int row) const;
    void setPicture(int col, int row, const QPixmap &p);

    // Header texts: headerRow 0 is the first column-header row.
    int colHeaderRows() const { return m_headerRows; }
    void setColHeaderRows(int n);
    QString headerText(int col, int headerRow) const;
    void setHeaderText(int col, int headerRow, const QString &t);

    // Styles. col/row -1 means every column/row; a wider setting clears the narrower ones of the
    // same fields inside its range, so the block shows exactly what was set.
    void setStyle(int col, int row, int col2, int row2, const SpreadStyle &s);
    SpreadStyle style(int col, int row) const; // resolved
    SpreadStyle &sheetStyle() { return m_sheet; }

    // Formatting shared with the delegate and the editors.
    static QString formatNumber(double v, int decPlaces, bool sep);
    static bool parseNumber(const QString &t, double *out);

    void notifyAll(); // repaint everything after bulk changes

signals:
    void headerChanged();

private:
    friend class fpSpread;
    void touch(int col, int row);
    void recalculate();                                      // every formula, in the order of their references
    void recalculateFrom(int col, int row);                  // the formulas that follow this cell (and its own)
    void recalculate(QVector<int> start);                    // those formulas and every formula following them
    QVector<int> following(const QVector<int> &start) const; // those and every formula following them
    void indexFormulas();                                    // finds the formula cells again after a change of them
    QVector<int> usersOf(int col, int row) const;            // formulas referring to the cell
    bool typedFormula(int col, int row, const QString &f, const SpreadStyle &s);
    // A typed formula's value; the error mark when it gives none or refers to itself.
    SpreadFormula::Result typedResult(int col, int row, const QString &text);
    SpreadFormula::Value cellValue(int col, int row) const;
    SpreadCellExtra *extra(int col, int row, bool create);
    const SpreadCellExtra *extra(int col, int row) const;
    std::vector<SpreadRow> m_rows;
    std::vector<SpreadRow> m_released; // the previous fill's rows, until the event loop runs
    bool m_releasePending = false;
    QVector<SpreadColumn> m_cols;
    SpreadStyle m_sheet;
    int m_headerRows = 1;
    bool m_hasFormulas = false; // a cell may hold a formula (found again by the next recompute)
    bool m_userFormulas = false;
    bool m_recalculating = false;
    // The formula cells and who refers to whom, kept between writes; found again after the
    // formulas or the sheet's shape change.
    struct FormulaCell {
        int col = 0, row = 0;
        QList<SpreadFormula::Range> refs;
        QVector<int> users; // formulas that refer to this one's cell
    };
    bool m_indexed = false;
    quint64 m_formulaRuns = 0;
    QVector<FormulaCell> m_formulas;
    QHash<quint64, int> m_formulaAt;                        // cell -> formula
    QHash<quint64, QVector<int>> m_cellUsers;               // single-cell reference -> formulas
    QVector<QPair<SpreadFormula::Range, int>> m_rangeUsers; // block reference -> formula
};
