/*
 * Implements the ticket backend with no outside application: the steps only set the started, open
 * and sheet flags that later steps check, cell writes collect in a map keyed by row and column,
 * and printPreview draws that map in Qt's print preview dialog. Drawing maps the fixed two-column,
 * eight-row grid of the sheet in points onto the page, scaled so the sheet's width fills it. Each
 * non-empty cell is ruled and drawn, the barcode cell as Code 39 bars when its value is framed by
 * "*", others as text that shrinks to fit. renderPdf writes the same drawing to a PDF page.
 */
#include "production/ProcessTicketPrinter.h"

#include "production/Code39.h"
#include "production/PageText.h"
#include "ui/FormRuntime.h"
#include "ui/Modal.h"
#include "ui/PagePdf.h"
#include "ui/PrintPreview.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrintPreviewDialog>

namespace ProcessTicket {

namespace {

// The sheet's grid in points: column widths from A, row heights from row 1.
const double kColWidth[] = {96, 330};
// Row 7, the barcode's, is the tallest; row 2 is a narrow band no cell of cellMap uses.
const double kRowHeight[] = {42, 12, 30, 30, 30, 30, 64, 30};
constexpr int kCols = 2;
constexpr int kRows = 8;

double colLeft(int col)
{
    double x = 0;
    // Sums the widths of the columns left of col; col kCols + 1 gives the whole sheet, 96 + 330 =
    // 426 points.
    for (int c = 1; c < col && c <= kCols; ++c) x += kColWidth[c - 1];
    return x;
}

double rowTop(int row)
{
    double y = 0;
    // Rows past kRows add nothing, so rowTop(9) is the full height, 268 points.
    for (int r = 1; r < row && r <= kRows; ++r) y += kRowHeight[r - 1];
    return y;
}

} // namespace

bool PrinterBackend::start()
{
    m_started = true;
    m_error.clear();
    return true;
}

bool PrinterBackend::openWorkbook(const QString &path)
{
    if (!m_started) {
        m_error = QStringLiteral("application not started");
        return false;
    }
    Q_UNUSED(path); // every issue starts from the unchanged template: an empty sheet here
    // Opening drops the cells of any earlier issue.
    m_cells.clear();
    m_open = true;
    m_sheet = false;
    return true;
}

bool PrinterBackend::selectSheet(const QString &name)
{
    // Only the sheet named kSheet exists, and only after a workbook was opened.
    if (!m_open || name != kSheet) {
        m_error = QStringLiteral("sheet \"%1\" not found").arg(name);
        return false;
    }
    m_sheet = true;
    return true;
}

bool PrinterBackend::setCell(int row, int col, const QString &value)
{
    if (!m_sheet || row < 1 || col < 1) {
        m_error = QStringLiteral("cell (%1, %2) cannot be written").arg(row).arg(col);
        return false;
    }
    // A second write to a cell replaces the first; the map keeps cells ordered by row, then
    // column.
    m_cells.insert({row, col}, value);
    return true;
}

// Showing has nothing to do here; it succeeds whenever started, as the alert switch does.
bool PrinterBackend::setVisible(bool) { return m_started; }

bool PrinterBackend::printPreview()
{
    if (!m_sheet) {
        m_error = QStringLiteral("no sheet selected");
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    setupPrinter(printer);
    QPrintPreviewDialog dlg(&printer);
    dlg.setObjectName(QStringLiteral("printPreview"));
    dlg.setWindowTitle(kSheet);
    PrintPreview::prepare(&dlg);
    // The lambda holds its own list, so repaints of the dialog do not read the backend's map.
    const QList<Cell> shown = cells();
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [shown](QPrinter *pr) {
        QPainter p(pr);
        // The paint rectangle is moved to the origin, since the printer's painter starts at the
        // paintable area's top-left.
        draw(p,
             pr->pageLayout()
                 .paintRectPixels(pr->resolution())
                 .translated(-pr->pageLayout().paintRectPixels(pr->resolution()).topLeft()),
             shown);
    });
    Modal::show(&dlg);
    return true;
}

bool PrinterBackend::setDisplayAlerts(bool) { return m_started; }

void PrinterBackend::quit()
{
    m_cells.clear();
    m_open = m_sheet = m_started = false;
}

QList<Cell> PrinterBackend::cells() const
{
    QList<Cell> out;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        out << Cell{it.key().first, it.key().second, it.value()};
    return out;
}

QRectF PrinterBackend::cellRect(const QRectF &page, int row, int col)
{
    // Points to page units, the sheet's width fitted to the page.
    const double scale = page.width() / colLeft(kCols + 1);
    // Only the title A1 spans both columns; every other cell is one column wide.
    const int span = row == 1 && col == 1 ? kCols : 1; // the title spans the sheet
    double w = 0;
    for (int c = col; c < col + span && c <= kCols; ++c) w += kColWidth[c - 1];
    // Rows past the grid repeat the last row's height and stack below it: row 9 would start at 238
    // + 30 = 268 points and be 30 tall.
    const double h = row <= kRows ? kRowHeight[row - 1] : kRowHeight[kRows - 1];
    const double top = row <= kRows ? rowTop(row) : rowTop(kRows) + (row - kRows) * h;
    return QRectF(page.left() + colLeft(col) * scale, page.top() + top * scale, w * scale, h * scale);
}

void PrinterBackend::draw(QPainter &p, const QRectF &page, const QList<Cell> &cells)
{
    // Example: a page 2000 units wide gives 2000 / 426, about 4.69 units per point.
    const double scale = page.width() / colLeft(kCols + 1);
    QPen rule(Qt::black);
    rule.setWidthF(scale * 0.6);
    // The sheet's sizes in points; on the page they follow the sheet's scale.
    constexpr double kBodyPoints = 14;
    constexpr double kTitlePoints = 20;
    QFont body = formFont(QStringLiteral("굴림"), kBodyPoints, true);
    QFont title = formFont(QStringLiteral("굴림"), kTitlePoints, true);
    // Pixel sizes in page units replace the point sizes so text follows the grid's scale: 14
    // points at 4.69 gives int(65.7) = 65 pixels.
    body.setPixelSize(qMax(1, int(kBodyPoints * scale)));
    title.setPixelSize(qMax(1, int(kTitlePoints * scale)));
    for (const Cell &c : cells) {
        // An empty cell is neither ruled nor drawn.
        if (c.value.isEmpty()) continue;
        const bool isTitle = c.row == 1 && c.col == 1;
        const QRectF r = cellRect(page, c.row, c.col);
        p.save();
        p.setPen(rule);
        p.setBrush(Qt::NoBrush);
        if (!isTitle) p.drawRect(r);
        bool done = false;
        // Only a value of at least three characters framed by "*" is tried as bars, with the stars
        // stripped; if Code39::draw returns false the value is drawn as text.
        if (c.row == kBarcodeRow && c.col == kBarcodeCol && c.value.size() > 2 && c.value.startsWith(QLatin1Char('*'))
            && c.value.endsWith(QLatin1Char('*'))) {
            // The bars keep a margin taken from the cell's height: a tenth left and right, 12% top
            // and bottom.
            const QRectF bars = r.adjusted(r.height() * 0.1, r.height() * 0.12, -r.height() * 0.1, -r.height() * 0.12);
            done = Code39::draw(p, bars, c.value.mid(1, c.value.size() - 2));
        }
        if (!done)
            PageText::draw(p, r, c.value, isTitle ? title : body, r.height() * 0.12,
                           isTitle ? Qt::AlignCenter : Qt::Alignment(Qt::AlignVCenter | Qt::AlignLeft));
        // Restoring keeps each cell's pen and font from reaching the next cell.
        p.restore();
    }
}

void PrinterBackend::setupPrinter(QPrinter &printer)
{
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                      QPageLayout::Millimeter));
}

bool PrinterBackend::renderPdf(const QList<Cell> &cells, const QString &file)
{
    // The PDF uses the same page setup and drawing as the preview, so both show the same page.
    return PagePdf::render(file, setupPrinter, [&](QPainter &p, const QRectF &page) { draw(p, page, cells); });
}

} // namespace ProcessTicket
