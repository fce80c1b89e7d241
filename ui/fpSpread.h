#pragma once
// The grid control of the list screens: a table view over SpreadModel with its own header (several
// column-header rows with spans), delegates for the cell types and the events the screens handle.
// Columns and rows count from 1; column 0 is the row-header column (the row marks); header rows
// are addressed as -1000 (first), -999 (second), ...
#include "ui/FormRuntime.h"
#include "ui/SpreadModel.h"

#include <functional>
#include <QFont>
#include <QHash>
#include <QTableView>

class SpreadHeader;

class fpSpread : public QTableView {
    Q_OBJECT
public:
    explicit fpSpread(QWidget *parent = nullptr);
    ~fpSpread() override;

    // Width of the scroll bars and their arrows: a fingertip on the touch screen.
    static constexpr int kScrollBarPx = 40;

    SpreadModel *sheet() const { return m_model; }
    // Empties the sheet: no rows, no columns, no spans, default fonts and heights.
    void clearSheet();

    // Size of the sheet.
    int maxRows() const;
    void setMaxRows(int n);
    int maxCols() const;
    void setMaxCols(int n);

    // Active cell (0 when the grid has no rows or no columns).
    int activeRow() const;
    int activeCol() const;
    void setActiveCell(int col, int row);
    bool editMode() const;
    void setEditMode(bool on); // opens or closes the editor of the active cell
    // The selected rows, ascending, each once (rows between two selected ones are not in it);
    // the active row when nothing else is selected; none when whole columns are selected.
    QList<int> selectedRows() const;

    // Cells. Header rows (-1000 ...) and column 0 are accepted where it makes sense.
    QString text(int col, int row) const;
    QVariant value(int col, int row) const;
    QString valueText(int col, int row) const;
    void setText(int col, int row, const QString &t);
    void setValue(int col, int row, const QVariant &v);
    int colFromId(const QString &id) const;       // -1 when none
    QRect cellScreenRect(int col, int row) const; // where the cell shows on the screen; empty when out of view
    // The strip below the last whole row in view, in the grid's coordinates: a row the scroll
    // area would cut in half is covered there (and reached by scrolling). Empty when none.
    QRect rowCut() const;
    QString colId(int col) const;

    // What is typed into a number cell is judged whole when the cell is left, never key by key:
    // the cell takes it, or keeps its value and a notice names what was typed. A column's own
    // check gets the typed text and what the cell would hold (the number typed, or a typed
    // formula's value or error mark) and gives the notice refusing it, or the empty text; other
    // number cells take any number within their limits and decimal places. Emptying a cell is
    // always taken.
    using EntryCheck = std::function<QString(const QString &typed, const QString &value)>;
    void setEntryCheck(int col, EntryCheck check);
    // The notice refusing `typed` in the cell; empty when the cell takes it.
    QString entryRefusal(int col, int row, const QString &typed) const;
    // The notice for a typed text a number cell cannot take.
    static QString notTakenNotice(const QString &typed);

    // Layout, in grid units: widths in characters, heights in points.
    void setColWidth(int col, double units); // col -1: every column
    double colWidth(int col) const;
    void setRowHeight(int row, double units); // row -1: every row (the sheet's default)
    void setHeaderRowHeight(int headerRow, double units);
    void setRowHeaderWidth(double units);
    void setColHidden(int col, bool hidden);
    bool colHidden(int col) const;
    void setRowHiddenAt(int row, bool hidden);
    bool rowHiddenAt(int row) const;
    void setColHeaderRows(int n);
    int colHeaderRows() const;
    void addSpan(int col, int row, int numCols, int numRows); // header row or data cells
    void setColMerge(int col, int policy);
    void setRowMerge(int row, int policy);
    void setCellFont(const QFont &f); // every data cell
    void setRowHeaderFont(const QFont &f);
    void setHeaderFont(int headerRow, const QFont &f);
    QFont cellFont() const { return m_cellFont; }
    QFont headerFont(int headerRow) const;
    // The font a header cell's text is drawn in: its row's font, made smaller until the text fits
    // the column (the column keeps its width).
    QFont headerCellFont(int col, int headerRow) const;
    // The header cell's text as drawn: on two lines when it is too wide for one and two fit the
    // cell's height at a larger font.
    QString headerCellText(int col, int headerRow) const;
    // No text of a grid is drawn smaller than the touch screen's least size.
    static constexpr int kLeastTextPx = ::kLeastTextPx;
    // `f`, raised to kLeastTextPx when it is smaller.
    static QFont readable(const QFont &f);
    // readable(`f`) made smaller (never larger, never below kLeastTextPx) until every line of
    // `text` fits `box`; at the least size it may still not fit.
    static QFont fitText(const QFont &f, const QString &text, const QSize &box);
    // Every line of `text` cut with "…" where it is wider than `width` in `f`.
    static QString cutToWidth(const QFont &f, const QString &text, int width);
    // A header's text and font for `box`: fitText's font, or, when that had to shrink a one-line
    // text, the text wrapped at a blank (or between Korean syllables) if that keeps a larger font;
    // what still does not fit at the least size is cut with "…".
    struct FittedText {
        QString text;
        QFont font;
    };
    static FittedText fitHeaderText(const QFont &f, const QString &text, const QSize &box);

    // 0 normal, 1 read only, 2 row mode, 3 single row select, 4 multi select, 5 extended select.
    void setOperationMode(int mode);
    int operationMode() const { return m_opMode; }
    void setUserResizeCol(bool on);
    void setUserColAction(int action);
    int userColAction() const { return m_userColAction; }

    // Drawing suspended while several properties change.
    void setRedraw(bool on);
    bool redraw() const { return m_redraw; }

    // Grid conversions used by the layout (pixels).
    int widthPx(double units) const;
    int heightPx(double units) const;

signals:
    // The screens' handlers are named after these events (ss_Click, ss_Change, ...).
    void Click(int Col, int Row);
    void DblClick(int Col, int Row);
    void ButtonClicked(int Col, int Row, int ButtonDown);
    void Change(int Col, int Row); // the operator changed a cell's content
    void LeaveCell(int Col, int Row, int NewCol, int NewRow);
    void KeyDown(int KeyCode, int Shift); // before the grid handles the key
    // A fill from the database put a value into a cell of a column whose data-fill event is on
    // (SetDataFillEvent): raised for each such cell, row by row, once the rows are in the grid;
    // a handler may rewrite the cell.
    void DataFill(int Col, int Row);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    using QTableView::edit;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    friend class SpreadDelegate;
    void applyGeometry(); // after a reset: widths, hidden columns, spans
    void applyRowGeometry(int row);
    FittedText headerCellFit(int col, int headerRow) const;
    static FittedText fitWrapped(const QFont &f, const QString &text, const QSize &box);
    static bool fitsIn(const QFont &f, const QString &text, const QSize &box);
    void emitChange(int col, int row) { emit Change(col, row); }
    void emitButton(int col, int row, int down) { emit ButtonClicked(col, row, down); }
    void recomputeMerges();
    void followMerges();
    bool hasMerges() const;
    int rowMerge(int row) const;
    // Whether a drag on the rows scrolls the list (else it selects a block of cells).
    bool dragScrolls() const;
    void updateRowCut();

    SpreadModel *m_model = nullptr;
    SpreadHeader *m_header = nullptr;
    QFont m_cellFont;
    QVector<QFont> m_headerFonts;
    QVector<double> m_headerHeights;
    double m_rowHeight = 12;
    double m_rowHeaderWidth = 5;
    int m_opMode = 0;
    int m_userColAction = 1;
    bool m_redraw = true;
    QHash<int, EntryCheck> m_entryChecks;
    int m_activeCol = 1, m_activeRow = 1;
    struct Span {
        int col, row, cols, rows;
    };
    QVector<Span> m_spans;   // data-cell spans (header spans live in the header)
    QVector<int> m_rowMerge; // policy per row (index 0 unused; -1: the sheet's)
    int m_rowMergeAll = 0;   // every row's, set with row -1
    bool m_mergesDirty = false;
    int m_pressCol = 0, m_pressRow = 0;
    struct Drag {
        bool armed = false;     // a held press that may become a scrolling drag
        bool following = false; // past the drag-start distance: the list follows the finger
        bool moved = false;     // the list has moved under it: a drag, no tap
        QWidget *on = nullptr;  // the rows' viewport or the row marks'
        QPoint from;            // in `on`
        QPoint global;
        Qt::KeyboardModifiers mods;
        int v0 = 0, h0 = 0; // the bars' values at the press
    } m_drag;
    bool m_replaying = false;
    // A press on a sheet whose drag selects a block: until it has gone a finger's drag-start
    // distance it is a tap on the cell (or mark) it was pressed on.
    struct BlockPress {
        QWidget *on = nullptr; // the rows' viewport or the row marks'; null when none is down
        QPoint from;           // in `on`
        QPoint global;
        bool dragging = false; // past the distance: a block selection
    } m_block;
    bool blockPressHeld(QWidget *on, QMouseEvent *e);
    void holdPress(QWidget *on, const QMouseEvent *e);
    int dragStartDistance() const; // pixels
    void dragMoveTo(const QPoint &at);
    void dragTo(const QPoint &at);
    void replayTap();
    QWidget *m_rowCut = nullptr;
    bool m_wholeCols = false;
    QFont m_rowHeaderFont;
    friend class SpreadHeader;
    friend class SpreadRowHeader;
};
