#pragma once
// The process ticket (공정이동표) of the running job: which cells of the sheet "공정이동표" take
// which values, and the path through a spreadsheet backend (open the template, fill, preview,
// quit without saving). The backend is the platform's: the spreadsheet application through
// automation where it exists, a printer page with Qt's print preview everywhere else.
#include <functional>
#include <memory>
#include <QDate>
#include <QList>
#include <QString>

namespace ProcessTicket {

// The running-job screen's captions the ticket is made of.
struct Source {
    QString wcName;       // lblWC_name ("공정명 : 사출"; the ticket's title takes the name alone)
    QString carCode;      // lblCar_code
    QString okCnt;        // lblOk_Cnt
    QString employeeName; // lblEmployee_name
    QString lotNo;        // lblLotno
    QString productCode;  // lblProduct_code
};

struct Cell {
    int row = 0; // from 1
    int col = 0; // from 1 (A)
    QString value;
    QString address() const; // "A1", "B7"
};

inline const QString kSheet = QStringLiteral("공정이동표");
// The cell whose value is a Code 39 symbol ("*" + data + "*").
inline constexpr int kBarcodeRow = 7;
inline constexpr int kBarcodeCol = 2;

// The seven cells in the order they are written.
QList<Cell> cellMap(const Source &source, const QDate &today);

// The template workbook under the program folder.
QString templatePath(const QString &programDir);

// The operations the ticket needs of a spreadsheet application. Each returns false on failure,
// with errorText() saying why.
class Backend {
public:
    virtual ~Backend() = default;
    virtual bool start() = 0;                           // create the application
    virtual bool openWorkbook(const QString &path) = 0; // the template, by its path
    virtual bool selectSheet(const QString &name) = 0;
    virtual bool setCell(int row, int col, const QString &value) = 0;
    virtual bool setVisible(bool visible) = 0;
    virtual bool printPreview() = 0; // returns when the operator closes it
    virtual bool setDisplayAlerts(bool on) = 0;
    virtual void quit() = 0; // discards the workbook, never saves
    virtual QString errorText() const = 0;
};

// The platform's backend (a test may install a factory of its own; an empty one restores it).
std::unique_ptr<Backend> makeBackend();
void setBackendFactory(std::function<std::unique_ptr<Backend>()> factory);

// Opens the template, writes the cells in order, previews, then quits without saving. On any
// failure the application is quit as well; false with `error` set.
bool issue(Backend &backend, const QString &templateFile, const QList<Cell> &cells, QString *error);

} // namespace ProcessTicket
