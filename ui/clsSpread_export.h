#pragma once
// The grid's spreadsheet export and print: a snapshot of the grid (header rows copied on top of
// the data rows), written as an .xlsx workbook with its page setup, or drawn on a printer with
// the same setup. clsSpread::Excel_Convert and Excel_Print drive these; the live grid is only read.
#include <functional>
#include <QDateTime>
#include <QString>
#include <QVector>

class fpSpread;
class QPrinter;
class QWidget;

struct SpreadExportSheet {
    struct Cell {
        QString text; // as displayed
        double number = 0;
        bool isNumber = false;
        int decPlaces = 0;
        bool showSep = false;
        bool header = false; // a copy of a header cell: centred both ways
    };
    struct Span {
        int col, row, cols, rows; // sheet rows and columns from 1
    };
    int headerRows = 1;
    int cols = 0;
    QVector<QVector<Cell>> rows; // sheet rows from the top: the header copies, then the data
    QVector<double> widths;      // per column, in characters
    QVector<bool> hidden;
    QVector<Span> spans;

    int dataRows() const { return rows.size() - headerRows; }
    // For a screen's lsSSHeader: the sheet's cells from 1, header copies in rows 1 to headerRows.
    void SetText(int col, int row, const QString &text);
    void AddCellSpan(int col, int row, int numCols, int numRows);
};

// Header texts are in the spreadsheet's header codes ("&P" the page, "&N" the pages, "&D" the
// date, "&&" an "&"), passed on as the caller gave them.
struct SpreadPageSetup {
    QString centerHeader; // without the size code
    int centerSize = 24;  // points; 0: the default size
    QString leftHeader;   // printed 10 points high
    QString rightHeader;
    bool landscape = true;
};

namespace SpreadExport {

// The grid as the export writes it.
SpreadExportSheet snapshot(const fpSpread *grid);
// The sheet being exported while a screen's lsSSHeader runs (null otherwise).
SpreadExportSheet *current();
void setCurrent(SpreadExportSheet *sheet);

// `text` for a header that prints it as it stands (every "&" doubled): the caption.
QString literal(const QString &text);
// A header text as printed on page `page` of `pages`: the codes above replaced, the font codes
// ("&B", "&10", "&\"Arial\"" ...) dropped.
QString printedText(const QString &codes, int page, int pages, const QDateTime &when);

// The caption without the characters a file name may not hold.
QString cleanCaption(const QString &caption);
// "<folder>/<caption><yyMMddhhmmss>.xlsx", with "_2", "_3" ... before ".xlsx" when that name is
// taken (two exports in one second); a caption too long for a file name is cut at its end.
QString uniquePath(const QString &folder, const QString &caption, const QDateTime &when);

// Writes the workbook: one sheet "Sheet1", texts as texts and numbers as numbers (never a
// formula), the page setup, shrink to fit on every cell and the sheet protected. What the
// workbook cannot hold is cut to its limits: a cell at 32,767 characters, the header at 255
// with its codes. False with the file and the system's reason when it could not be written;
// nothing is left behind then.
bool writeWorkbook(const SpreadExportSheet &sheet, const SpreadPageSetup &setup, const QString &path,
                   QString *error = nullptr);

// Draws the sheet on `printer` with the same page setup: margins, orientation, one page wide,
// centred, the header rows on every page, header and footer texts.
void render(QPrinter *printer, const SpreadExportSheet &sheet, const SpreadPageSetup &setup);

// Opens a written file with the desktop's spreadsheet program (tests replace it).
using FileOpener = std::function<bool(const QString &path)>;
void setFileOpener(FileOpener opener); // empty restores the desktop's
bool openFile(const QString &path);

} // namespace SpreadExport
