#pragma once
// The process ticket where no spreadsheet application can be automated: the filled cells of the
// sheet drawn at their sheet positions on a printer page (the barcode cell as Code 39 bars) and
// shown in Qt's print preview, from which it prints or goes to a PDF file. Nothing is saved; no
// template is read (the workbook format is the spreadsheet application's).
#include "production/ProcessTicket.h"

#include <QMap>
#include <QPair>
#include <QRectF>

class QPainter;
class QPrinter;

namespace ProcessTicket {

class PrinterBackend : public Backend {
public:
    bool start() override;
    bool openWorkbook(const QString &path) override;
    bool selectSheet(const QString &name) override;
    bool setCell(int row, int col, const QString &value) override;
    bool setVisible(bool visible) override;
    bool printPreview() override;
    bool setDisplayAlerts(bool on) override;
    void quit() override;
    QString errorText() const override { return m_error; }

    // The cells written since the workbook was opened, by row and column.
    QList<Cell> cells() const;

    // The ruled cell at (row, col) on `page`, in the page's units (the title A1 spans the sheet).
    static QRectF cellRect(const QRectF &page, int row, int col);
    // Draws `cells` inside `page` (device units of the painter).
    static void draw(QPainter &p, const QRectF &page, const QList<Cell> &cells);
    // A4 portrait, millimetre margins.
    static void setupPrinter(QPrinter &printer);
    // One page in a PDF file; false when it cannot be written.
    static bool renderPdf(const QList<Cell> &cells, const QString &file);

private:
    bool m_started = false;
    bool m_open = false;
    bool m_sheet = false;
    QMap<QPair<int, int>, QString> m_cells;
    QString m_error;
};

} // namespace ProcessTicket
