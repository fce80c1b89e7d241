#pragma once
// The process ticket through the spreadsheet application's automation ("Excel.Application",
// ActiveQt) and the site's template workbook. Built only where ActiveQt exists (Windows).
#include "production/ProcessTicket.h"

#ifdef TERMINAL_HAVE_AXCONTAINER
class QAxObject;

namespace ProcessTicket {

class ExcelBackend : public Backend {
public:
    ~ExcelBackend() override;
    bool start() override;
    bool openWorkbook(const QString &path) override;
    bool selectSheet(const QString &name) override;
    bool setCell(int row, int col, const QString &value) override;
    bool setVisible(bool visible) override;
    bool printPreview() override;
    bool setDisplayAlerts(bool on) override;
    void quit() override;
    QString errorText() const override { return m_error; }

private:
    bool failed(const QString &what);
    QAxObject *m_app = nullptr;
    QAxObject *m_book = nullptr;
    QAxObject *m_sheet = nullptr;
    QString m_error;
};

} // namespace ProcessTicket
#endif
