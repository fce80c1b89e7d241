/*
 * Lays out the ticket's cells from the running-job captions and drives a Backend through one fixed
 * order of calls: start, open the template, select the sheet, write each cell, show, preview,
 * hide, switch alerts off, quit. The backend comes from a factory a test installed, or else from
 * the one the build has. When opening, selecting, a cell write, the preview or the alert switch
 * fails, the backend is quit before false is returned.
 */
#include "production/ProcessTicket.h"

#include "production/ProcessTicketExcel.h"
#include "production/ProcessTicketPrinter.h"

namespace ProcessTicket {

namespace {

std::function<std::unique_ptr<Backend>()> &factory()
{
    // A function-local static, so the factory exists on first use; it stays empty until one is
    // set.
    static std::function<std::unique_ptr<Backend>()> f;
    return f;
}

// The running-job screen's title band already reads "공정명 : 사출": the title takes the name.
QString processName(const QString &wcName)
{
    static const QString caption = QStringLiteral("공정명 :");
    const QString t = wcName.trimmed();
    // Example: "공정명 : 사출" gives "사출"; a name without the caption comes back trimmed.
    return t.startsWith(caption) ? t.mid(caption.size()).trimmed() : t;
}

} // namespace

QString Cell::address() const
{
    QString letters;
    // Bijective base 26: col 28 first gives 'B' (27 % 26 = 1), then c = 27 / 26 = 1 gives 'A', so
    // "AB"; col 0 or less gives no letters.
    for (int c = col; c > 0; c = (c - 1) / 26) letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

QList<Cell> cellMap(const Source &s, const QDate &today)
{
    return {
        {1, 1, QStringLiteral("공정이동표(공정명 :") + processName(s.wcName) + QLatin1Char(')')},
        {3, 2, s.carCode},
        {4, 2, s.okCnt + QStringLiteral("EA")},
        {5, 2, s.employeeName},
        {6, 2, today.toString(QStringLiteral("yyyy-MM-dd"))},
        {kBarcodeRow, kBarcodeCol, QLatin1Char('*') + s.lotNo + QLatin1Char('/') + s.productCode + QLatin1Char('*')},
        {8, 2, s.lotNo},
    };
}

QString templatePath(const QString &programDir)
{
    return programDir + QStringLiteral("/excel/Halvend_공정이동표(입고).xls");
}

std::unique_ptr<Backend> makeBackend()
{
    // An empty std::function tests false, so clearing the factory falls back to the build's own
    // backend.
    if (factory()) return factory()();
#ifdef TERMINAL_HAVE_AXCONTAINER
    return std::make_unique<ExcelBackend>();
#else
    return std::make_unique<PrinterBackend>();
#endif
}

void setBackendFactory(std::function<std::unique_ptr<Backend>()> f) { factory() = std::move(f); }

bool issue(Backend &b, const QString &templateFile, const QList<Cell> &cells, QString *error)
{
    auto fail = [&] {
        if (error) *error = b.errorText();
        b.setDisplayAlerts(false);
        b.quit();
        return false;
    };
    if (!b.start()) {
        // Nothing was started, so there is nothing to quit.
        if (error) *error = b.errorText();
        return false;
    }
    if (!b.openWorkbook(templateFile) || !b.selectSheet(kSheet)) return fail();
    for (const Cell &c : cells)
        if (!b.setCell(c.row, c.col, c.value)) return fail();
    // The preview returns only once the operator closes it; the application is then hidden again.
    if (!b.setVisible(true) || !b.printPreview()) return fail();
    b.setVisible(false);
    if (!b.setDisplayAlerts(false)) return fail();
    b.quit();
    return true;
}

} // namespace ProcessTicket
