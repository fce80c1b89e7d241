#pragma once
// The grid wrapper every list screen drives its grid through: layout (SetInit, SetColType and the
// setters), the fill from the plant database (SetbindRS), cell access by column id, and the row
// marks of editable grids.
//
// Addressing: data columns and rows from 1; column 0 is the row-header column (the row marks);
// -1 as a column or row means every column or every row; header rows are -1000 (first), -999 ...
#include "foundation/ModBas.h"
#include "ui/fpSpread.h"
#include "ui/Palette.h"
#include "ui/SpreadCodes.h"

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVariant>

class QTimer;
class QWidget;

// Row marks kept in the row-header column.
namespace RowMark {
inline const QString New = QStringLiteral("\u261E");     // "☞" new row, nothing entered yet
inline const QString NewData = QStringLiteral("\u25B6"); // "▶" new row holding entries
inline const QString Edited = QStringLiteral("\u221A");  // "√" loaded row whose cells changed
inline const QString Delete = QStringLiteral("X");       // "X" loaded row to delete on saving
} // namespace RowMark

// Colours of the terminal's grids.
namespace SpreadColor {
inline constexpr QRgb Editable = 0xffffffc0; // RGB(255,255,192)
inline constexpr QRgb Picker = 0xffd5feaf;   // RGB(213,254,175)
inline constexpr QRgb Locked = 0xffffffff;   // RGB(255,255,255)
inline constexpr QRgb HeaderBack = Palette::HeaderBack;
inline constexpr QRgb HeaderText = Palette::HeaderText;
inline constexpr QRgb HeaderDark = Palette::HeaderDark;
inline constexpr QRgb GridLine = Palette::GridLine;
inline constexpr QRgb Shaded = Palette::FormGrey;
inline constexpr QRgb Finished = 0xffff8080;   // RGB(255,128,128) finished work order
inline constexpr QRgb InProgress = 0xff00c000; // RGB(0,192,0) work order in progress
} // namespace SpreadColor

class clsSpread : public QObject {
    Q_OBJECT
public:
    explicit clsSpread(QObject *parent = nullptr);
    ~clsSpread() override; // releases the grid

    fpSpread *cSPR() const { return m_spr; }

    // ---- layout ----
    // A member that can slip (a column beyond the grid, a text that is no number) shows and logs
    // the slip through gfERR_LOG, leaves the grid as it was and returns false.
    void Spr(fpSpread *mSPR);
    void SetColor(int Col, int Col2, int Row, int Row2, const QColor &argColor);
    void SetCellType(int Col, int Row, int argCellType);
    int GetCellType(int Col, int Row) const;
    // argWidth > 0: the drop-down list's width in grid units, never narrower than its widest
    // item (1 gives a list as wide as its items); 0 leaves the cell's width.
    void SetCboAddList(int Col, int Row, const QString &argList = QString(), int argWidth = 0);
    void SetHAlign(int Col, int Row, int argAlign = SpreadHAlign::Left);
    void SetVAlign(int Col, int Row, int argAlign = SpreadVAlign::Center);
    void SetAlign(int Col, int Col2, int Row, int Row2, int argValign = SpreadVAlign::Center,
                  int argHalign = SpreadHAlign::Center);
    // The cell shows the formula's result (arithmetic and SUM over cell references, see
    // SpreadFormula.h), recomputed as the cells it refers to change, or an error mark.
    void SetFormula(int Col, int Row, const QString &argFormula);
    bool SetLock(int Col, int Row, int Col2, int Row2, bool argLock = true);
    void SetAllLock(bool argLock = true);
    void SetForeColor(int Col, int Row, const QColor &argColor);
    void SetForeColor2(int Col, int Row, int Col2, int Row2, const QColor &argColor = QColor(0, 0, 0));
    void SetInit(int argMaxRow, int argMaxCol, double argRowHeight = 12, int argOperationMode = SpreadMode::Normal,
                 const QVariant &argFontSize = 9, bool argFontBold = false, bool argHeadInit = true,
                 bool argUserColAction = true, const QString &argColHeaderRows = QStringLiteral("1"),
                 bool argColUserResize = true);
    // Whether the fill raises the grid's DataFill for each cell of column Col (-1: every column).
    void SetDataFillEvent(int Col, bool argRaiseEvent);
    void SetCboClsList(int Col, int Row);
    void SetHeadInit(int argHeader = 0, double argFontSize = 9, bool argFontBold = true, double argRowHeight = 25);
    void SetHeadInitRow(int argHeader = 0, double argFontSize = 9, bool argFontBold = true, double argColWidth = 10);
    bool SetColType(int argCol, const QString &argHeadName, const QString &argColID = QString(),
                    double argColWidth = 10, const QString &argCellTag = ColumnTag::Default, int argCellType = 1,
                    int argMaxLength = 60, int argDecPlaces = 2, bool argShowSep = true,
                    int argHalign = SpreadHAlign::Left, int argValign = SpreadVAlign::Center, bool argColHidden = false,
                    bool argLock = false, bool argPopup = false, bool argMultiLine = false,
                    const QColor &argColor = QColor(255, 255, 255),
                    const QString &argSpreadHeader = QStringLiteral("-1000"));
    void SetFocus(int argCol, int argRow);
    void SetRowHidden(int argRow, bool argVisible = true);
    void SetRowHidden2(int Row, int Row2, bool argVisible = true);
    bool SetColHidden(int argCol, bool argVisible = true);
    void SetInsertRow(int argRow, int argCol = -1);
    void SetRowType(int argRow, const QString &argHeadName, double argRowHeight = 12, int argCellType = 1,
                    int argMaxLength = 60, int argDecPlaces = 2, bool argShowSep = true,
                    int argHalign = SpreadHAlign::Left, int argValign = SpreadVAlign::Center, bool argRowHidden = false,
                    const QColor &argColor = QColor(255, 255, 255));
    void SetRowMerge(int Row, int argMerge);
    void SetColMerge(int Col, int argMerge);
    void gsSprPopup(const QString &argID, int argRow, bool argPopup);
    bool SPCellSpan(const QString &argColID, int argRow, const QString &argStr,
                    const QString &argSpreadHeader = QStringLiteral("-1000"),
                    const QString &argROW2 = QStringLiteral("1"));
    QString GetColor(int Col, int Row) const; // decimal, red in the low byte
    QString GetForeColor(int Col, int Row) const;
    void ShadedRow(int argRowCount);

    // ---- binding and cell access ----
    // Fills the grid with the statement's rows (field n to column n). Rows bound; -99 when the
    // connection is not open; 0 after an error (the grid then keeps its rows).
    qint32 SetbindRS(const SqlStatement &argSql, const QString &argCaption);
    QVariant GetValue(int Col, int Row) const;                    // as text
    QVariant ValueWithColID(const QString &ColID, int Row) const; // 0 for an empty number cell
    void ValueWithColID(const QString &ColID, int Row, const QVariant &argValue);
    QPixmap PicWithColID(const QString &ColID, int Row) const;
    void PicWithColID(const QString &ColID, int Row, const QPixmap &argValue);
    QString GetText(int Col, int Row) const;
    QString GetCellNote(int Col, int Row) const;
    void SetValue(int Col, int Row, const QVariant &argValue);
    void SetText(int Col, int Row, const QString &argValue);
    void SetCellNote(int Col, int Row, const QVariant &argValue);
    QString GetColID(int Col) const;
    // Cell by cell; false after a failure, shown and logged (the grid then holds the rows read).
    bool fillSpread(const SqlStatement &argSql);
    QString TextWithColID(const QString &ColID, int Row) const; // displayed text
    void TextWithColID(const QString &ColID, int Row, const QVariant &argValue);
    void SetBolckText(int Col, int Col2, int Row, int Row2, const QString &argValue);
    bool SetCellText(const QString &argID, int argRow, const QString &argValue); // false: no number
    QString GetCellText(const QString &argID, int argRow) const;
    qint32 FindRow(const QString &argStr) const;
    qint32 FindRcount(const QString &argStr) const;

    // ---- row marks and row checks ----
    qint32 OneAddRow(int argRow = -1);
    void InsertRow();
    void CancelRow();
    void CopyRow(int argRow, int argBlankCol = -1);
    void KeyUpdateChk(int argKeyAscii, int argRow, QWidget *argForm = nullptr);
    void DeleteChk();
    bool EditChk() const;
    qint32 CheckPKField(int Row) const;
    void UnchkDelRow(const QString &argValue, int argColNo);
    bool DuplicateChk(const QString &argColID, int argRow);
    bool DuplicateChk2(const QString &argColID, const QString &argColID2, int argRow);
    void DeleteRow(int argRow);
    bool InsertChk() const;
    qint32 FindInsertRow() const;

    // ---- spreadsheet export and print (clsSpread_export.cpp) ----
    // The grid with its header rows on top as an .xlsx workbook under "excel" in the program
    // folder, opened in the desktop's spreadsheet program. `argForm` gives the caption and, for a
    // grid with several header rows, its public slot lsSSHeader(int), called with 1 before the
    // file is written (the sheet is then SpreadExport::current()); without it such a grid's export
    // is shown and logged through gfERR_LOG and nothing is written.
    void Excel_Convert(QWidget *argForm, const QString &argCenterHeader = QString(),
                       const QString &argLeftHeader = QString(), const QString &argRightHeader = QString());
    // The same workbook, then the print preview of the grid with its page setup; argOrientation
    // 1 portrait, 2 landscape.
    void Excel_Print(QWidget *argForm, const QString &argCenterHeader = QString(),
                     const QString &argLeftHeader = QString(), const QString &argRightHeader = QString(),
                     int argOrientation = 2);

    // ---- blinking cells (clsSpread_twinkle.cpp) ----
    // Every second the cells of column `Col` holding `argGB` alternate between red with white
    // text and white with black text, driven by the screen's timer.
    void SetTwinkle(int Col, const QString &argGB);
    void setUseTimer(QTimer *argTimer);
    void EnableTimer(bool argEnable);
    void SetColPos(int Col);
    void tTimer_Timer(); // one blink step

private:
    void cSPR_KeyDown(int KeyCode, int Shift);
    void cSPR_Click(int Col, int Row);
    QPointer<fpSpread> m_spr;
    QPointer<QTimer> tTimer;
    QMetaObject::Connection m_tickConnection;
    qint32 lvTwinkleCol = 0;
    QString lvTwinkleValue;
    bool lvTwinkleOn = false;
};
