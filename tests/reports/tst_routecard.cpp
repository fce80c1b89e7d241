// The route card: its fields, the shared print buffer (one card at a time, across terminals),
// and the landscape page read back from a rendered PDF.
#include "report_fixture.h"
#include "tests/support/PageBarcodes.h"
#include "tests/support/PdfWords.h"
#include "tests/support/TestServer.h"

#include "foundation/MsgBox.h"
#include "reports/RouteCard.h"

#include <QApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace ReportFixture;

namespace {

// Builds the fixture database: the shared master data, then three records of one day, each with a
// different lot. The last argument of recordSql is spliced in as an SQL literal, hence the quotes
// around LT-77 and '0' and the bare NULL.
QString plantSql()
{
    QString s = masterSql();
    s += recordSql(QStringLiteral("20130510001"), QStringLiteral("S1"), QStringLiteral("2013-05-10"),
                   QStringLiteral("002"), QStringLiteral("P2"), 120, 0, QStringLiteral("2013-05-10"),
                   QStringLiteral("0101"), QStringLiteral("'LT-77'"));
    s += recordSql(QStringLiteral("20130510002"), QStringLiteral("S1"), QStringLiteral("2013-05-10"),
                   QStringLiteral("002"), QStringLiteral("P1"), 40, 0, QString(), QStringLiteral("0101"),
                   QStringLiteral("'0'"));
    s += recordSql(QStringLiteral("20130510003"), QStringLiteral("S1"), QStringLiteral("2013-05-10"),
                   QStringLiteral("002"), QStringLiteral("P1"), 0, 0, QString(), QStringLiteral("0101"),
                   QStringLiteral("NULL"));
    // Inserted by hand so that Qty can be NULL; the refusals test expects this key to give
    // NotCompleted ("no quantity").
    s += QStringLiteral("INSERT INTO P_SANGSAN_MASTER (op_seq_sub, Qty, lot_no) VALUES ('20130510004', NULL, '0');\n");
    return s;
}

// A print request with fixed product fields, where only the record key, car and end date vary.
// goodQty comes back as the card's paletteEa. pageReadBack checks that productCode and productName
// never reach the page.
RouteCard::Source source(const QString &key, const QString &car = QStringLiteral("AB"),
                         const QString &edate = QStringLiteral("2013-05-10"))
{
    RouteCard::Source s;
    s.processName = QStringLiteral("사출");
    s.carName = car;
    s.goodQty = QStringLiteral("120");
    s.endDate = edate;
    s.productCode = QStringLiteral("P2");
    s.pumbun = QStringLiteral("86611-AA000");
    s.productName = QStringLiteral("리어 범퍼");
    s.employeeName = QStringLiteral("김민수");
    s.recordKey = key;
    return s;
}

// Runs pdftotext in layout mode with its output sent to stdout ("-"). On a 30 s timeout or a
// non-zero exit it returns a marker string, so every contains() check fails and QVERIFY2 prints
// the marker.
QString pdfText(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Renames the print buffer where the terminal writes it: on the server backend the server's
// table (the SQLite copy is mirrored table by table and must keep its name).
bool renameBuffer(const QString &file, const QString &from, const QString &to)
{
    // The result of the rename is returned, so a failed rename fails the caller's QVERIFY before
    // anything is printed.
    if (TestServer::active()) {
        QSqlQuery q(TestServer::db());
        return q.exec(QStringLiteral("EXEC sp_rename '%1', '%2'").arg(from, to));
    }
    return TestDb::runSql(file, QStringLiteral("ALTER TABLE %1 RENAME TO %2;").arg(from, to));
}

// Counts the rows in the print buffer through the fixture's scalar query. A refused print must
// leave 0 rows, and any successful print leaves exactly 1.
int bufferRows() { return scalar(QStringLiteral("SELECT COUNT(*) FROM S_DATAREPORT1")).toInt(); }

// Child process: prints its own record's card `rounds` times on the shared file and checks that
// every card it read back is its own.
int childMain(const QString &programDir, const QString &key, int rounds)
{
    // Exit codes the parent can tell apart: 2 means the program folder did not open, 3 means a
    // round was not Ready, and 4 means a card read back carried another key. 0 means every round
    // matched.
    if (!TestDb::useProgramFolder(programDir, QStringLiteral("MES_Korvan"))) return 2;
    for (int i = 0; i < rounds; ++i) {
        RouteCard::Card c;
        if (RouteCard::prepare(source(key), QStringLiteral("child"), &c) != RouteCard::Outcome::Ready) return 3;
        // Both record fields must equal this child's key, and the barcode must be the key wrapped
        // in asterisks, for example "*20130510001*". A card written by the other process fails
        // here.
        if (c.opSeqSub != key || c.opSeqSub2 != key || c.barCode != QLatin1Char('*') + key + QLatin1Char('*')) return 4;
    }
    return 0;
}

} // namespace

// All test functions share the one database in m_dir. Tests that depend on the buffer's contents
// clear it or overwrite it themselves.
class tst_routecard : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(open(m_dir, plantSql())); }
    // Clears the message box history before each test function, so one test's messages do not leak
    // into the next.
    void init() { MsgBox::clearHistory(); }

    void fieldTable_data()
    {
        // clang-format off
        QTest::addColumn<QString>("edate");
        QTest::addColumn<QString>("date");
        // A set end date becomes a formatted date with a trailing blank. An empty end date leaves
        // only the unit words and their blanks ("not ended").
        QTest::newRow("ended") << "2013-05-10" << "2013년 05월 10일 ";
        QTest::newRow("not ended") << "" << "년 월 일 ";
        // clang-format on
    }
    void fieldTable()
    {
        QFETCH(QString, edate);
        QFETCH(QString, date);
        // fields() builds a card straight from the request without the database; its second
        // argument is copied into lotNo. The car gets " - CAR" appended except in carName3, and
        // key "K" becomes barcode "*K*".
        const RouteCard::Card c = RouteCard::fields(source(QStringLiteral("K"), QStringLiteral("AB"), edate),
                                                    QStringLiteral("0"));
        QCOMPARE(c.jakupDate, date);
        QCOMPARE(c.jakupDate2, date);
        QCOMPARE(c.carName, QStringLiteral("AB - CAR"));
        QCOMPARE(c.carName2, QStringLiteral("AB - CAR"));
        QCOMPARE(c.carName3, QStringLiteral("AB"));
        QCOMPARE(c.barCode, QStringLiteral("*K*"));
        QCOMPARE(c.paletteEa, QStringLiteral("120"));
        QCOMPARE(c.lotNo, QStringLiteral("0"));
        QCOMPARE(c.opSeqSub2, QStringLiteral("K"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("outcome");
        // Unknown and empty keys are both NotCompleted. Key 20130510004 has a NULL Qty, and key
        // 20130510003 was written with a NULL lot, so it gives NoLot.
        QTest::newRow("no record") << "NOPE" << int(RouteCard::Outcome::NotCompleted);
        QTest::newRow("empty key") << "" << int(RouteCard::Outcome::NotCompleted);
        QTest::newRow("no quantity") << "20130510004" << int(RouteCard::Outcome::NotCompleted);
        QTest::newRow("no lot") << "20130510003" << int(RouteCard::Outcome::NoLot);
    }
    void refusals()
    {
        QFETCH(QString, key);
        QFETCH(int, outcome);
        // Empties the buffer first. Without this, a row left by an earlier successful print would
        // make the zero count below meaningless.
        QVERIFY(TestDb::runSql(m_dir.filePath(QStringLiteral("MES_Korvan.sqlite")),
                               QStringLiteral("DELETE FROM S_DATAREPORT1;")));
        RouteCard::Card c;
        QCOMPARE(int(RouteCard::prepare(source(key), QStringLiteral("실적내역"), &c)), outcome);
        QCOMPARE(bufferRows(), 0); // nothing written
    }

    // The buffer holds the current card only, and what is drawn is what was read back.
    void secondPrintLeavesSecondCard()
    {
        RouteCard::Card first, second;
        QCOMPARE(RouteCard::prepare(source(QStringLiteral("20130510001")), QStringLiteral("실적내역"), &first),
                 RouteCard::Outcome::Ready);
        // prepare() takes the lot from the stored record, unlike fields(), where the caller passes
        // it in.
        QCOMPARE(first.lotNo, QStringLiteral("LT-77"));
        // The second request has car CN and no end date. After it the buffer holds one row with
        // the second key, so a print replaces the previous card rather than adding to it.
        QCOMPARE(RouteCard::prepare(source(QStringLiteral("20130510002"), QStringLiteral("CN"), QString()),
                                    QStringLiteral("실적내역"), &second),
                 RouteCard::Outcome::Ready);
        QCOMPARE(bufferRows(), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT op_seq_sub2 FROM S_DATAREPORT1")).toString(),
                 QStringLiteral("20130510002"));
        QCOMPARE(second.opSeqSub, QStringLiteral("20130510002"));
        QCOMPARE(second.lotNo, QStringLiteral("0"));
        QCOMPARE(second.jakupDate, QStringLiteral("년 월 일 "));

        // The PDF drawn from the second card must carry neither the first key nor its lot LT-77.
        const QString pdf = m_dir.filePath(QStringLiteral("second.pdf"));
        QVERIFY(RouteCard::renderPdf(second, pdf));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("*20130510002*")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("20130510001")));
        QVERIFY(!text.contains(QStringLiteral("LT-77")));
    }

    // Every caption and field of the card, on both copies of one landscape page.
    void pageReadBack()
    {
        // Lot "0" is passed directly. No database row is involved.
        RouteCard::Card c = RouteCard::fields(source(QStringLiteral("K")), QStringLiteral("0"));
        const QString pdf = m_dir.filePath(QStringLiteral("card.pdf"));
        QVERIFY(RouteCard::renderPdf(c, pdf));
        // For looking at the page by eye.
        if (const QString shots = qEnvironmentVariable("UI_SHOTS_DIR"); !shots.isEmpty()) {
            QDir().mkpath(shots);
            // QFile::copy does not overwrite an existing file, so any earlier copy is removed
            // first.
            QFile::remove(QDir(shots).filePath(QStringLiteral("route-card.pdf")));
            QFile::copy(pdf, QDir(shots).filePath(QStringLiteral("route-card.pdf")));
        }
        const QString text = pdfText(pdf);
        // Blanks are stripped so that captions spread out with spaces still match. Each caption
        // must appear at least twice, once per copy, while the values below must appear exactly
        // twice.
        const QString flat = QString(text).remove(QLatin1Char(' '));
        for (const char *caption :
             {"부품식별표", "(주)ZAV", "차종", "품번", "수량", "생산일자", "LOT_NO", "작업자", "납품장소", "검", "사"})
            QVERIFY2(flat.count(QString::fromUtf8(caption)) >= 2, caption);
        QCOMPARE(text.count(QStringLiteral("AB - CAR")), 2);
        QCOMPARE(text.count(QStringLiteral("2013년 05월 10일")), 2);
        QCOMPARE(text.count(QStringLiteral("*K*")), 2);
        QCOMPARE(text.count(QStringLiteral("86611-AA000")), 2);
        QCOMPARE(text.count(QStringLiteral("김민수")), 2);
        // Neither the product name nor the product code is printed.
        QVERIFY(!text.contains(QStringLiteral("리어 범퍼")));
        QVERIFY(!text.contains(QStringLiteral("P2")));

        // One page, landscape.
        QProcess info;
        // pdfinfo reports the page count and the page size in points. One page whose width is
        // greater than its height means a single landscape page.
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(30000));
        const QString meta = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(meta.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))), qPrintable(meta));
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"))
                                              .match(meta);
        QVERIFY(m.hasMatch());
        QVERIFY(m.captured(1).toDouble() > m.captured(2).toDouble());
    }

    // Every caption and field readable inside its ruled cell on both copies; a long value shrunk
    // to its cell.
    void pageTextsReadableInTheirCells_data()
    {
        QTest::addColumn<QString>("worker");
        QTest::newRow("plain") << "김민수";
        // The long worker name cannot fit at the normal size. check() still requires every one of
        // its glyph boxes to lie inside the value cell and not fall below the minimum height.
        QTest::newRow("long worker") << "김민수 박서준 이도윤 최하준 정시우 강지호 윤은우 장선우";
    }
    void pageTextsReadableInTheirCells()
    {
        QFETCH(QString, worker);
        RouteCard::Source s = source(QStringLiteral("20130510001"));
        s.employeeName = worker;
        const RouteCard::Card c = RouteCard::fields(s, QStringLiteral("LT-77"));
        const QString pdf = m_dir.filePath(QStringLiteral("cells.pdf"));
        QVERIFY(RouteCard::renderPdf(c, pdf));

        // The expected cells come from the card's own layout functions, applied to the paint rect
        // in points of a printer set up by RouteCard::setupPrinter. pdftotext boxes are also in
        // points, so the two compare directly.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        RouteCard::setupPrinter(printer);
        const QRectF page = printer.pageLayout().paintRect(QPageLayout::Point);
        // Index i here matches caption[i] and value[i] of CopyLayout. The last line pairs its
        // caption with the fixed company text.
        const QString captions[RouteCard::kLines] = {
            QStringLiteral("차 종"),  QStringLiteral("품 번"),  QStringLiteral("수량"),    QStringLiteral("생산일자"),
            QStringLiteral("LOT_NO"), QStringLiteral("작업자"), QStringLiteral("납품장소")};
        const QString values[RouteCard::kLines] = {
            c.carName, c.pumbun, c.paletteEa, c.jakupDate, c.lotNo, c.employeeName, QStringLiteral("(주)ZAV")};
        QList<PdfWords::Placed> placed;
        // Both copies on the page get the same set of texts, each in its own cell rectangle from
        // copyRect(page, copy).
        for (int copy = 0; copy < 2; ++copy) {
            const RouteCard::CopyLayout l = RouteCard::copyLayout(RouteCard::copyRect(page, copy));
            placed << PdfWords::Placed{QStringLiteral("부품식별표"), l.title}
                   << PdfWords::Placed{QStringLiteral("(주)ZAV"), l.company} << PdfWords::Placed{c.carName3, l.car3}
                   << PdfWords::Placed{QStringLiteral("검 사"), l.stamp} << PdfWords::Placed{c.barCode, l.barText}
                   << PdfWords::Placed{c.opSeqSub, l.record};
            for (int i = 0; i < RouteCard::kLines; ++i)
                placed << PdfWords::Placed{captions[i], l.caption[i]} << PdfWords::Placed{values[i], l.value[i]};
        }
        QString error;
        const QList<PdfWords::Word> words = PdfWords::read(pdf, &error);
        QVERIFY2(!words.isEmpty(), qPrintable(error));
        // check() returns an empty string when every placed text was found; otherwise it returns
        // the faults, one per line.
        const QString faults = PdfWords::check(words, placed);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }

    // A scanner reads both copies' barcodes off the printed page: the bars keep their quiet zones
    // clear of the card's rules and the stamp box.
    void printedBarcodesDecode_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("key");
        // The rows cover three resolutions and keys of 11 and 14 digits.
        QTest::newRow("150 dpi, board record") << 150 << "20261216001";
        QTest::newRow("300 dpi, older-list record") << 300 << "20261216002001";
        QTest::newRow("600 dpi, older-list record") << 600 << "20261216002001";
    }
    void printedBarcodesDecode()
    {
        QFETCH(int, dpi);
        QFETCH(QString, key);
        const QString pdf = m_dir.filePath(QStringLiteral("scan.pdf"));
        QVERIFY(RouteCard::renderPdf(RouteCard::fields(source(key), QStringLiteral("0")), pdf));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        RouteCard::setupPrinter(printer);
        const QRectF page = printer.pageLayout().paintRect(QPageLayout::Point);
        for (int copy = 0; copy < 2; ++copy) {
            QString error;
            // Each copy's area is rasterised on its own. Each area must yield exactly one Code 39
            // symbol whose data is the key without the asterisks.
            const QStringList symbols = PageBarcodes::read(pdf, dpi, RouteCard::copyRect(page, copy), &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(symbols, QStringList{QStringLiteral("CODE-39:") + key});
        }
    }

    // A buffer that cannot be written prints nothing.
    void failedWritePrintsNothing()
    {
        const QString file = m_dir.filePath(QStringLiteral("MES_Korvan.sqlite"));
        // With the buffer table renamed, the write in prepare() fails. The rename is undone at the
        // end so later tests find the table again.
        QVERIFY(renameBuffer(file, QStringLiteral("S_DATAREPORT1"), QStringLiteral("S_DATAREPORT1_X")));
        gfDB_CONNECT();
        // Any message box raised by the failed write is answered automatically instead of waiting
        // for input.
        MsgBox::setAutoAnswer(true);
        RouteCard::Card c;
        // A preset value that shows prepare() leaves the card untouched when it returns
        // WriteFailed.
        c.opSeqSub = QStringLiteral("untouched");
        QCOMPARE(RouteCard::prepare(source(QStringLiteral("20130510001")), QStringLiteral("실적내역"), &c),
                 RouteCard::Outcome::WriteFailed);
        QCOMPARE(c.opSeqSub, QStringLiteral("untouched"));
        QVERIFY(renameBuffer(file, QStringLiteral("S_DATAREPORT1_X"), QStringLiteral("S_DATAREPORT1")));
        gfDB_CONNECT();
    }

    // Two terminals printing at once each read back their own card.
    void twoProcessesAtOnce()
    {
        // The children are this same executable. main() sees ROUTECARD_CHILD and runs childMain
        // instead of the tests.
        const QString self = QCoreApplication::applicationFilePath();
        QProcess a, b;
        for (auto [p, key] : {std::pair{&a, "20130510001"}, std::pair{&b, "20130510002"}}) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // The value is "folder|key", which main() splits on the bar.
            env.insert(QStringLiteral("ROUTECARD_CHILD"), m_dir.path() + QLatin1Char('|') + QString::fromLatin1(key));
            p->setProcessEnvironment(env);
            p->start(self, {});
        }
        // Each child runs 40 rounds and has up to 120 s. Exit code 0 from both means every card
        // each one read back was its own, and the buffer is left holding a single card.
        QVERIFY(a.waitForFinished(120000));
        QVERIFY(b.waitForFinished(120000));
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        QCOMPARE(bufferRows(), 1);
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString child = qEnvironmentVariable("ROUTECARD_CHILD");
    if (!child.isEmpty()) {
        const QStringList parts = child.split(QLatin1Char('|'));
        // A missing part becomes an empty string through value(). The child's exit code becomes
        // the process's exit code.
        return childMain(parts.value(0), parts.value(1), 40);
    }
    tst_routecard t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_routecard.moc"
