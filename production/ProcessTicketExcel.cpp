/*
 * Implements the ticket backend over ActiveQt automation of the spreadsheet application. start
 * creates the application object, and each later step reaches its target from the object an
 * earlier step stored (application, then workbook, then sheet), so the steps work only in issue's
 * order. Each failure stores its reason for errorText and returns false. quit, which the
 * destructor also calls, ends the application without alerts and clears every stored pointer.
 */
#include "production/ProcessTicketExcel.h"

#ifdef TERMINAL_HAVE_AXCONTAINER
#include <QAxObject>
#include <QDir>

namespace ProcessTicket {

// quit returns at once when nothing was started, so destroying an unstarted or already quit
// backend does nothing more.
ExcelBackend::~ExcelBackend() { quit(); }

bool ExcelBackend::failed(const QString &what)
{
    m_error = what;
    return false;
}

bool ExcelBackend::start()
{
    m_app = new QAxObject(QStringLiteral("Excel.Application"));
    // A null object means the application could not be created; the wrapper is deleted so m_app
    // stays null and later steps report that the application was not started.
    if (m_app->isNull()) {
        delete m_app;
        m_app = nullptr;
        return failed(QStringLiteral("Excel.Application cannot be created"));
    }
    return true;
}

bool ExcelBackend::openWorkbook(const QString &path)
{
    if (!m_app) return failed(QStringLiteral("application not started"));
    QAxObject *books = m_app->querySubObject("Workbooks");
    // The path is handed to the application with native separators.
    m_book = books ? books->querySubObject("Open(const QString&)", QDir::toNativeSeparators(path)) : nullptr;
    if (!m_book) return failed(QStringLiteral("workbook %1 cannot be opened").arg(path));
    return true;
}

bool ExcelBackend::selectSheet(const QString &name)
{
    if (!m_book) return failed(QStringLiteral("no workbook"));
    QAxObject *sheets = m_book->querySubObject("Worksheets");
    m_sheet = sheets ? sheets->querySubObject("Item(const QVariant&)", name) : nullptr;
    if (!m_sheet) return failed(QStringLiteral("sheet \"%1\" not found").arg(name));
    // Selecting the sheet is what printPreview later reaches through the active window's
    // SelectedSheets.
    m_sheet->dynamicCall("Select()");
    return true;
}

bool ExcelBackend::setCell(int row, int col, const QString &value)
{
    if (!m_sheet) return failed(QStringLiteral("no sheet selected"));
    QAxObject *cell = m_sheet->querySubObject("Cells(int,int)", row, col);
    if (!cell) return failed(QStringLiteral("cell (%1, %2) not found").arg(row).arg(col));
    cell->setProperty("Value", value);
    return true;
}

bool ExcelBackend::setVisible(bool visible)
{
    if (!m_app) return failed(QStringLiteral("application not started"));
    m_app->setProperty("Visible", visible);
    return true;
}

bool ExcelBackend::printPreview()
{
    if (!m_app) return failed(QStringLiteral("application not started"));
    QAxObject *selected = m_app->querySubObject("ActiveWindow")->querySubObject("SelectedSheets");
    if (!selected) return failed(QStringLiteral("no selected sheets"));
    selected->dynamicCall("PrintPreview()");
    return true;
}

bool ExcelBackend::setDisplayAlerts(bool on)
{
    if (!m_app) return failed(QStringLiteral("application not started"));
    m_app->setProperty("DisplayAlerts", on);
    return true;
}

void ExcelBackend::quit()
{
    if (!m_app) return;
    // Alerts are switched off before Quit so the application does not ask about saving the filled
    // workbook.
    m_app->setProperty("DisplayAlerts", false);
    m_app->dynamicCall("Quit()");
    delete m_app; // its sub-objects go with it
    m_app = nullptr;
    // The workbook and sheet objects went with the application, so their pointers are cleared as
    // well.
    m_book = m_sheet = nullptr;
}

} // namespace ProcessTicket
#endif
