// The process ticket: its cell map, the path through a backend (every failure quits the
// application, is logged and told), the printer page with its Code 39 cell, and the copies
// dialog on the numeric keypad.
#include "olderlist_fixture.h"
#include "tests/support/PageBarcodes.h"
#include "tests/support/PdfWords.h"
#include "tests/support/Tap.h"

#include "foundation/MousePointer.h"
#include "production/frm_MSG_GongJung_JunPyo.h"
#include "production/frm_S_dayReport.h"
#include "production/frm_S_operation_sheet.h"
#include "production/ProcessTicket.h"
#include "production/ProcessTicketPrinter.h"

#include <QApplication>
#include <QDir>
#include <QPageLayout>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QtTest>

using namespace OlderFx;
using PickerFixture::tap;

namespace {

// Records every call; fails at the named operation.
struct FakeBackend : ProcessTicket::Backend {
    // The list belongs to the test, so the record outlives each backend that the screen's factory
    // creates and destroys.
    QStringList *calls;
    // The prefix of the first call that fails; left empty, no call fails.
    QString failAt;
    explicit FakeBackend(QStringList *c, const QString &f = QString()) : calls(c), failAt(f) {}
    // Every call is recorded before it is judged: with failAt "cell 4", "cell 1,1=…" passes but
    // "cell 4,2=95EA" fails, and an empty failAt passes everything because startsWith("") is true.
    bool step(const QString &what)
    {
        *calls << what;
        return !what.startsWith(failAt) || failAt.isEmpty();
    }
    bool start() override { return step(QStringLiteral("start")); }
    bool openWorkbook(const QString &path) override
    {
        return step(QStringLiteral("open ") + QFileInfo(path).fileName());
    }
    bool selectSheet(const QString &name) override { return step(QStringLiteral("sheet ") + name); }
    bool setCell(int row, int col, const QString &value) override
    {
        return step(QStringLiteral("cell %1,%2=%3").arg(row).arg(col).arg(value));
    }
    bool setVisible(bool v) override { return step(v ? QStringLiteral("visible") : QStringLiteral("hidden")); }
    bool printPreview() override { return step(QStringLiteral("preview")); }
    bool setDisplayAlerts(bool on) override
    {
        return step(on ? QStringLiteral("alerts on") : QStringLiteral("alerts off"));
    }
    // quit always succeeds and is always recorded, so after any failure past start it is the last
    // entry.
    void quit() override { *calls << QStringLiteral("quit"); }
    // The text names failAt, which lets the tests follow the error from the backend through to the
    // notice and the log.
    QString errorText() const override { return QStringLiteral("failed at ") + failAt; }
};

// This runs pdftotext in layout mode, writing to standard output ("-"); if the tool does not
// finish within 30 seconds it returns an empty string, so every contains check fails.
QString pdfText(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class tst_processticket : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cellMap();
    void issueWritesCellsThenQuitsWithoutSaving();
    void issueFailureQuits_data();
    void issueFailureQuits();
    void screenIssuesTheRunningJobsTicketTwice();
    void screenReportsBackendFailure();
    void printerPageShowsCellsAndBarcode();
    void printerPageTextsReadableInTheirCells();
    void printedBarcodeDecodes_data();
    void printedBarcodeDecodes();
    void printPreviewIsShown();
    void copies_data();
    void copies();

private:
    void loadDayReport();
    // A fresh directory is created per test in init and deleted in cleanup, after the connection
    // to the database in it has been released.
    QTemporaryDir *m_dir = nullptr;
    QStringList m_calls;
};

void tst_processticket::init()
{
    m_dir = new QTemporaryDir();
    m_calls.clear();
    Modal::clearScripts();
    Modal::clearHistory();
    MsgBox::clearHistory();
}

void tst_processticket::cleanup()
{
    // The factory is cleared so that a later test which sets none, such as printPreviewIsShown,
    // does not reach a FakeBackend writing into this test's list.
    ProcessTicket::setBackendFactory({});
    frm_S_operation_sheet::unload();
    frm_MSG_GongJung_JunPyo::unload();
    frm_S_dayReport::unload();
    // Unloaded forms are deleted later; posting the DeferredDelete events now destroys them before
    // the connection and the directory go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete gAdoCn;
    gAdoCn = nullptr;
    delete m_dir;
}

void tst_processticket::loadDayReport()
{
    // An empty script gives a database with no seed rows; the ticket reads only the labels set
    // below.
    QVERIFY(OlderFx::open(*m_dir, QString()));
    frm_S_dayReport *day = frm_S_dayReport::instance();
    day->lblWC_name->setText(QStringLiteral("공정명 : 사출")); // as the screen's load writes it
    day->lblCar_code->setText(QStringLiteral("CN7"));
    day->lblOk_Cnt->setText(QStringLiteral("95"));
    day->lblEmployee_name->setText(QStringLiteral("김민수"));
    day->lblLotno->setText(QStringLiteral("LOT-24A"));
    day->lblProduct_code->setText(QStringLiteral("P1"));
}

// The source fields follow the order of the braced initializer, and each address is written in
// spreadsheet form from row and column, so row 4, column 2 is B4, which carries the count with
// "EA" appended, and B6 carries the date passed in.
void tst_processticket::cellMap()
{
    const ProcessTicket::Source s{QStringLiteral("사출"),   QStringLiteral("CN7"),     QStringLiteral("95"),
                                  QStringLiteral("김민수"), QStringLiteral("LOT-24A"), QStringLiteral("P1")};
    QStringList cells;
    for (const ProcessTicket::Cell &c : ProcessTicket::cellMap(s, QDate(2026, 3, 10)))
        cells << c.address() + QLatin1Char('=') + c.value;
    QCOMPARE(cells, QStringList({"A1=공정이동표(공정명 :사출)", "B3=CN7", "B4=95EA", "B5=김민수", "B6=2026-03-10",
                                 "B7=*LOT-24A/P1*", "B8=LOT-24A"}));
    // The running-job screen's title band carries its caption: the title names the process once.
    ProcessTicket::Source band;
    band.wcName = QStringLiteral("공정명 : 사출");
    QCOMPARE(ProcessTicket::cellMap(band, QDate(2026, 3, 10)).first().value,
             QStringLiteral("공정이동표(공정명 :사출)"));
    // The template path is the given folder plus "/excel/" and a fixed file name.
    QCOMPARE(ProcessTicket::templatePath(QStringLiteral("/opt/t")),
             QStringLiteral("/opt/t/excel/Halvend_공정이동표(입고).xls"));
}

void tst_processticket::issueWritesCellsThenQuitsWithoutSaving()
{
    FakeBackend b(&m_calls);
    const QList<ProcessTicket::Cell> cells{{1, 1, QStringLiteral("T")}, {3, 2, QStringLiteral("C")}};
    QString error;
    QVERIFY(ProcessTicket::issue(b, QStringLiteral("/x/tpl.xls"), cells, &error));
    // The backend is shown only around the preview, and the sequence ends with alerts turned off
    // and quit, with no save call anywhere.
    QCOMPARE(m_calls, QStringList({"start", "open tpl.xls", "sheet 공정이동표", "cell 1,1=T", "cell 3,2=C", "visible",
                                   "preview", "hidden", "alerts off", "quit"}));
}

// A failure at start ends the record at "start" with no quit, since nothing was opened; a failure
// at any later step still ends with quit.
void tst_processticket::issueFailureQuits_data()
{
    // clang-format off
    QTest::addColumn<QString>("failAt");
    QTest::addColumn<QString>("last");
    QTest::newRow("application") << "start" << "start";
    QTest::newRow("template missing") << "open" << "quit";
    QTest::newRow("no such sheet") << "sheet" << "quit";
    // "cell 4" fails at the count cell, B4, so the cells after it are never written.
    QTest::newRow("cell") << "cell 4" << "quit";
    QTest::newRow("preview") << "preview" << "quit";
    // clang-format on
}

void tst_processticket::issueFailureQuits()
{
    QFETCH(QString, failAt);
    QFETCH(QString, last);
    FakeBackend b(&m_calls, failAt);
    QString error;
    // An empty source keeps every address, so the last cell is recorded as "cell 8,2=" with an
    // empty value.
    QVERIFY(!ProcessTicket::issue(b, QStringLiteral("t.xls"), ProcessTicket::cellMap({}, QDate(2026, 3, 10)), &error));
    QCOMPARE(error, QStringLiteral("failed at ") + failAt);
    QCOMPARE(m_calls.last(), last);
    // B8 is written only when the failure comes after all the cells, and of the listed rows that
    // is the preview alone.
    QVERIFY(!m_calls.contains(QStringLiteral("cell 8,2=")) || failAt == QLatin1String("preview"));
}

void tst_processticket::screenIssuesTheRunningJobsTicketTwice()
{
    loadDayReport();
    // The screen asks the factory for a new backend on each issue, and every one records into the
    // same m_calls.
    ProcessTicket::setBackendFactory([this] { return std::make_unique<FakeBackend>(&m_calls); });
    frm_S_operation_sheet *f = frm_S_operation_sheet::instance();
    f->show();
    tap(f->cmdmakestatement);
    const QStringList first = m_calls;
    QVERIFY(first.contains(QStringLiteral("cell 1,1=공정이동표(공정명 :사출)")));
    QVERIFY(first.contains(QStringLiteral("cell 4,2=95EA")));
    QVERIFY(first.contains(QStringLiteral("cell 7,2=*LOT-24A/P1*")));
    QVERIFY(first.contains(QStringLiteral("open Halvend_공정이동표(입고).xls")));
    // The busy cursor must be restored once the issue returns.
    QVERIFY(!MousePointer::isHourglass());
    QVERIFY(f->isVisible()); // stays for the next ticket
    m_calls.clear();
    tap(f->cmdmakestatement);
    // The second issue repeats the first call for call, from start onwards, so nothing from the
    // first ticket is reused.
    QCOMPARE(m_calls, first); // each time from the template, nothing of the first kept
    QVERIFY(Modal::history().isEmpty());
    // cmdUnload must both close the form and destroy it.
    tap(f->cmdUnload);
    QVERIFY(!frm_S_operation_sheet::exists());
}

void tst_processticket::screenReportsBackendFailure()
{
    loadDayReport();
    ProcessTicket::setBackendFactory(
        [this] { return std::make_unique<FakeBackend>(&m_calls, QStringLiteral("sheet")); });
    frm_S_operation_sheet *f = frm_S_operation_sheet::instance();
    f->show();
    tap(f->cmdmakestatement);
    QCOMPARE(m_calls.last(), QStringLiteral("quit"));
    // The notice is a fixed line, then CRLF, then the backend's own error text.
    QCOMPARE(notices(), QStringList{QStringLiteral("공정이동표를 발행할 수 없습니다.\r\nfailed at sheet")});
    QVERIFY(MsgBox::history().isEmpty()); // told once, by the notice
    QVERIFY(!MousePointer::isHourglass());
    QDir d(m_dir->path());
    // The failure is logged as exactly one .err file in the test directory, naming both the error
    // and the form.
    const QStringList logs = d.entryList({QStringLiteral("*.err")}, QDir::Files);
    QCOMPARE(logs.size(), 1);
    QFile entry(d.filePath(logs.first()));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    QVERIFY(text.contains(QStringLiteral("failed at sheet")));
    QVERIFY(text.contains(QStringLiteral("ERR LOCATION : frm_S_operation_sheet")));
    // After the failure the form stays open for another try.
    QVERIFY(f->isVisible());
}

void tst_processticket::printerPageShowsCellsAndBarcode()
{
    const QString pdf = m_dir->filePath(QStringLiteral("ticket.pdf"));
    const ProcessTicket::Source s{QStringLiteral("사출"),   QStringLiteral("CN7"),    QStringLiteral("95"),
                                  QStringLiteral("김민수"), QStringLiteral("LOT24A"), QStringLiteral("P1")};
    // The page is rendered straight to a PDF, without any dialog.
    QVERIFY(ProcessTicket::PrinterBackend::renderPdf(ProcessTicket::cellMap(s, QDate(2026, 3, 10)), pdf));
    const QString text = pdfText(pdf);
    // (the blank inside the title does not survive the text extraction of the embedded font)
    for (const char *t : {"공정이동표(공정명", "사출)", "CN7", "95EA", "김민수", "2026-03-10", "LOT24A"})
        QVERIFY2(text.contains(QString::fromUtf8(t)), t);
    QVERIFY(!text.contains(QStringLiteral("*LOT24A/P1*"))); // B7 is bars, not text

    // A value Code 39 cannot carry is printed as text instead.
    const ProcessTicket::Source k{QString(),           QString(), QString(), QString(), QStringLiteral("로트1"),
                                  QStringLiteral("P1")};
    QVERIFY(ProcessTicket::PrinterBackend::renderPdf(ProcessTicket::cellMap(k, QDate(2026, 3, 10)), pdf));
    QVERIFY(pdfText(pdf).contains(QStringLiteral("*로트1/P1*")));
}

// Every text at a readable size inside its ruled cell, a long value shrunk to its cell.
void tst_processticket::printerPageTextsReadableInTheirCells()
{
    const QString pdf = m_dir->filePath(QStringLiteral("sizes.pdf"));
    const QString longCar = QStringLiteral("CN7 FACELIFT REAR BUMPER ASSY LH/RH WITH BRACKET KIT 2026");
    const ProcessTicket::Source s{QStringLiteral("사출"),   longCar,
                                  QStringLiteral("95"),     QStringLiteral("김민수"),
                                  QStringLiteral("LOT24A"), QStringLiteral("P1")};
    const QList<ProcessTicket::Cell> cells = ProcessTicket::cellMap(s, QDate(2026, 3, 10));
    QVERIFY(ProcessTicket::PrinterBackend::renderPdf(cells, pdf));
    QPrinter printer;
    ProcessTicket::PrinterBackend::setupPrinter(printer);
    // The printer's paint rectangle in points is the page on which the backend lays out its cells,
    // so cellRect gives each cell's place in PDF coordinates.
    const QRectF page = printer.pageLayout().paintRect(QPageLayout::Point);
    QList<PdfWords::Placed> placed;
    for (const ProcessTicket::Cell &c : cells) {
        if (c.row == ProcessTicket::kBarcodeRow && c.col == ProcessTicket::kBarcodeCol) continue; // bars
        placed << PdfWords::Placed{c.value, ProcessTicket::PrinterBackend::cellRect(page, c.row, c.col)};
    }
    QString error;
    const QList<PdfWords::Word> words = PdfWords::read(pdf, &error);
    QVERIFY2(!words.isEmpty(), qPrintable(error));
    // The check returns text describing each word that is out of its cell or unreadably small, and
    // stays empty when there is none.
    const QString faults = PdfWords::check(words, placed);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

// A scanner reads B7 off the printed page: the bars keep their quiet zones clear of the cell's rules.
void tst_processticket::printedBarcodeDecodes_data()
{
    QTest::addColumn<int>("dpi");
    // The page is decoded at three scan resolutions, from coarse to fine.
    QTest::newRow("150 dpi") << 150;
    QTest::newRow("300 dpi") << 300;
    QTest::newRow("600 dpi") << 600;
}

void tst_processticket::printedBarcodeDecodes()
{
    QFETCH(int, dpi);
    const QString pdf = m_dir->filePath(QStringLiteral("scan.pdf"));
    const ProcessTicket::Source s{QStringLiteral("사출"),   QStringLiteral("CN7"),         QStringLiteral("95"),
                                  QStringLiteral("김민수"), QStringLiteral("20261216001"), QStringLiteral("P0002")};
    QVERIFY(ProcessTicket::PrinterBackend::renderPdf(ProcessTicket::cellMap(s, QDate(2026, 12, 16)), pdf));
    QString error;
    const QStringList symbols = PageBarcodes::read(pdf, dpi, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The stars of B7's "*20261216001/P0002*" are Code 39 start and stop characters, so the
    // decoded symbol holds only the text between them.
    QCOMPARE(symbols, QStringList{QStringLiteral("CODE-39:20261216001/P0002")});
}

void tst_processticket::printPreviewIsShown()
{
    loadDayReport();
    QString shown;
    // With no factory set, the issue shows a print preview dialog; the script records its name and
    // closes it so the tap can return.
    Modal::setNextScript([&](QWidget *w) {
        shown = w->objectName();
        QVERIFY(qobject_cast<QPrintPreviewDialog *>(w));
        w->close();
    });
    frm_S_operation_sheet *f = frm_S_operation_sheet::instance();
    f->show();
    tap(f->cmdmakestatement);
    QCOMPARE(shown, QStringLiteral("printPreview"));
    QVERIFY(notices().isEmpty());
    ProcessTicket::PrinterBackend b;
    QVERIFY(b.start());
    // The printer backend starts without trouble, but it refuses this workbook or sheet, and its
    // error text names the sheet.
    QVERIFY(!b.openWorkbook(QStringLiteral("x")) || !b.selectSheet(QStringLiteral("Sheet1")));
    QVERIFY(b.errorText().contains(QStringLiteral("Sheet1")));
}

void tst_processticket::copies_data()
{
    QTest::addColumn<QStringList>("entries"); // keypad entries in turn; "-" closes the keypad
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("told"); // the notices, in turn

    // The general notice, and the named one for a value outside 1 to 2147483647.
    const QString check = QStringLiteral("출력수량을 확인하세요.");
    const auto named = [](const QString &value) {
        return QStringLiteral("출력 수량 %1은(는) 입력할 수 없는 값입니다. (1 ~ 2147483647)").arg(value);
    };
    // Entries go into the keypad one after another, and a refused entry keeps the count from
    // before it: "12" then "0" stays 12, while a 23-digit entry is named by its first 20 digits
    // and an ellipsis, and a cancel shows 7 but leaves the preset 77.
    QTest::newRow("confirm untouched") << QStringList{} << true << "1" << 1 << QStringList{};
    QTest::newRow("12 copies") << QStringList{"12"} << true << "12" << 12 << QStringList{};
    QTest::newRow("zero refused") << QStringList{"12", "0"} << true << "12" << 12 << QStringList{check};
    QTest::newRow("zeros refused") << QStringList{"000"} << true << "1" << 1 << QStringList{check};
    QTest::newRow("closed keypad refused") << QStringList{"-"} << true << "1" << 1 << QStringList{check};
    QTest::newRow("1000 copies") << QStringList{"1000"} << true << "1000" << 1000 << QStringList{};
    QTest::newRow("32-bit maximum") << QStringList{"2147483647"} << true << "2147483647" << 2147483647 << QStringList{};
    QTest::newRow("beyond 32 bits refused by name")
        << QStringList{"5", "2147483648"} << true << "5" << 5 << QStringList{named("2147483648")};
    QTest::newRow("far beyond 64 bits refused by its head")
        << QStringList{"99999999999999999999999"} << true << "1" << 1
        << QStringList{named(QStringLiteral("99999999999999999999…"))};
    QTest::newRow("cancel keeps the count") << QStringList{"7"} << false << "7" << 77 << QStringList{};
}

void tst_processticket::copies()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, confirm);
    QFETCH(QString, shown);
    QFETCH(int, count);
    QFETCH(QStringList, told);
    // The preset of 77 lets the cancel row prove that the stored count is left untouched.
    frm_MSG_GongJung_JunPyo::JunPyo_Count = 77;
    QString cnt;
    Modal::setNextScript([&](QWidget *w) {
        auto *d = qobject_cast<frm_MSG_GongJung_JunPyo *>(w);
        QVERIFY(d);
        // The dialog always opens showing 1, whatever count is stored.
        QCOMPARE(d->lblCnt->text(), QStringLiteral("1"));
        for (const QString &e : entries) {
            // Each tap on the label opens the keypad modally, so the script that answers it, or
            // closes it empty for "-", must be set before the tap.
            Modal::setNextScript(e == QLatin1String("-") ? PickerFixture::keypad(QString(), false)
                                                         : PickerFixture::keypad(e));
            Tap::tap(d->lblCnt);
        }
        cnt = d->lblCnt->text();
        // Command14 confirms and Command1 cancels; AA records which of the two was pressed, as
        // "GO" or "Cancel".
        tap(confirm ? d->Command14 : d->Command1);
    });
    // The dialog runs modally, and the script set above drives it until it closes.
    Modal::show(frm_MSG_GongJung_JunPyo::instance());
    QCOMPARE(cnt, shown);
    QCOMPARE(frm_MSG_GongJung_JunPyo::AA, confirm ? QStringLiteral("GO") : QStringLiteral("Cancel"));
    QCOMPARE(frm_MSG_GongJung_JunPyo::JunPyo_Count, count);
    QCOMPARE(notices(), told);
}

int main(int argc, char **argv)
{
    // A full QApplication is needed because the tests create and show widgets.
    QApplication app(argc, argv);
    tst_processticket t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_processticket.moc"
