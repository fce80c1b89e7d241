// The grid's spreadsheet export read back from the workbook's own XML (unzipped), and its print
// drawn into a PDF and read back as text.
#include "foundation/AppEnv.h"
#include "foundation/Clock.h"
#include "foundation/MsgBox.h"
#include "support/FixedClock.h"
#include "tst_spread_fixture.h"
#include "ui/clsSpread_export.h"
#include "ui/Modal.h"
#include "UiTest.h"

#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <QXmlStreamReader>

#include <cerrno>

namespace {

// The workbook's parts, unpacked once through Python's zip reader (python3 is in the package list).
QByteArray zipPart(const QString &file, const QString &part)
{
    // Beside the file under a short name: a file name may already be as long as names can be.
    const QString dir = QFileInfo(file).dir().filePath(QStringLiteral("parts-%1").arg(qHash(file), 0, 16));
    if (!QFileInfo::exists(dir)) {
        QProcess p;
        const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3"))
                                   ? QStringLiteral("/usr/bin/python3")
                                   : QStringLiteral("python3");
        p.start(python, {QStringLiteral("-c"),
                         QStringLiteral("import sys,zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])"),
                         file, dir});
        p.waitForFinished(30000);
    }
    QFile f(QDir(dir).filePath(part));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The sheet's cells as "A1" -> text (numbers as written), plus the raw XML of the sheet.
struct Workbook {
    QMap<QString, QString> cells;
    QSet<QString> numbers;
    QString sheetXml;
    QString bookXml;
    explicit Workbook(const QString &file)
    {
        QStringList shared;
        QXmlStreamReader ss(zipPart(file, QStringLiteral("xl/sharedStrings.xml")));
        QString cur;
        bool inSi = false;
        while (!ss.atEnd()) {
            ss.readNext();
            if (ss.isStartElement() && ss.name() == QLatin1String("si")) {
                inSi = true;
                cur.clear();
            } else if (ss.isEndElement() && ss.name() == QLatin1String("si")) {
                inSi = false;
                shared << cur;
            } else if (inSi && ss.isCharacters())
                cur += ss.text();
        }
        sheetXml = QString::fromUtf8(zipPart(file, QStringLiteral("xl/worksheets/sheet1.xml")));
        bookXml = QString::fromUtf8(zipPart(file, QStringLiteral("xl/workbook.xml")));
        QXmlStreamReader x(sheetXml);
        QString ref, type;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("c")) {
                ref = x.attributes().value("r").toString();
                type = x.attributes().value("t").toString();
            } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
                const QString v = x.readElementText();
                if (type == QLatin1String("s"))
                    cells[ref] = shared.value(v.toInt());
                else {
                    cells[ref] = v;
                    numbers.insert(ref);
                }
            }
        }
    }
    // The stored page header, codes as written.
    QString header() const
    {
        QXmlStreamReader x(sheetXml);
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("oddHeader"))
                return x.readElementText();
        return QString();
    }
    int lastRow() const
    {
        int last = 0;
        static const QRegularExpression digits(QStringLiteral("(\\d+)$"));
        for (const QString &r : cells.keys()) last = qMax(last, digits.match(r).captured(1).toInt());
        return last;
    }
};

// A screen with two header rows: lays its first header row out across two columns.
class TwoHeaderForm : public QWidget {
    Q_OBJECT
public:
    QList<int> calls;
public slots:
    void lsSSHeader(int n)
    {
        calls << n;
        SpreadExportSheet *s = SpreadExport::current();
        QVERIFY(s);
        QCOMPARE(s->rows.value(0).value(0).text, QStringLiteral("수량"));
        s->AddCellSpan(1, 1, 2, 1);
    }
};

QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class tst_spread_export : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_opened;
    QDateTime m_now{QDate(2026, 3, 4), QTime(5, 6, 7)};

    // A grid of `rows` data rows: a text column, a number column, a text that looks like a formula.
    void layout(SpreadFixture &f, int rows, int headerRows = 1)
    {
        f.CS1.SetInit(0, 3, 12, 0, 9, false, true, true, QString::number(headerRows));
        f.CS1.SetColType(1, QStringLiteral("품번"), QStringLiteral("품번"));
        f.CS1.SetColType(2, QStringLiteral("수량"), QStringLiteral("수량"), 8, QString(), 13, 60, 1);
        f.CS1.SetColType(3, QStringLiteral("비고"), QStringLiteral("비고"), 20);
        if (headerRows == 2) {
            f.ss->sheet()->setHeaderText(1, 0, QStringLiteral("수량"));
            f.ss->sheet()->setHeaderText(2, 0, QStringLiteral("수량"));
            f.ss->sheet()->setHeaderText(1, 1, QStringLiteral("양품"));
            f.ss->sheet()->setHeaderText(2, 1, QStringLiteral("불량"));
        }
        f.ss->setMaxRows(rows);
        for (int r = 1; r <= rows; ++r) {
            f.ss->setText(1, r, QStringLiteral("P-%1").arg(r));
            f.ss->setValue(2, r, r * 1.5);
            f.ss->setText(3, r, r == 1 ? QStringLiteral("=SUM(A1:A9)") : QString());
        }
    }
    QStringList files() const
    {
        return QDir(m_dir.filePath(QStringLiteral("excel"))).entryList(QDir::Files, QDir::Name);
    }

private slots:
    void initTestCase()
    {
        AppEnv::setAppPath(m_dir.path());
        FixedClock::follow(m_now);
        SpreadExport::setFileOpener([this](const QString &p) {
            m_opened = p;
            return true;
        });
    }
    void init()
    {
        MsgBox::clearHistory();
        MsgBox::setAutoAnswer(true);
        Modal::clearScripts();
        Modal::setAutoClose(true);
        QDir(m_dir.filePath(QStringLiteral("excel"))).removeRecursively();
        m_opened.clear();
    }

    // One header row, 20 data rows: 21 sheet rows, print area 1 to 21, title row 1; the grid is
    // as before; texts and numbers, never a formula; the folder is made; the file is opened.
    void oneHeaderRow()
    {
        SpreadFixture f;
        layout(f, 20);
        QWidget form;
        form.setWindowTitle(QStringLiteral("생산 현황"));
        f.CS1.Excel_Convert(&form);
        QCOMPARE(files(), QStringList{QStringLiteral("생산 현황260304050607.xlsx")});
        const QString file = m_dir.filePath(QStringLiteral("excel/") + files().first());
        QCOMPARE(m_opened, file);
        const Workbook wb(file);
        QCOMPARE(wb.lastRow(), 21);
        QCOMPARE(wb.cells.value("A1"), QStringLiteral("품번"));
        QCOMPARE(wb.cells.value("B1"), QStringLiteral("수량"));
        QCOMPARE(wb.cells.value("A2"), QStringLiteral("P-1"));
        QCOMPARE(wb.cells.value("B3"), QStringLiteral("3"));
        QVERIFY(wb.numbers.contains("B3"));
        QCOMPARE(wb.cells.value("C2"), QStringLiteral("=SUM(A1:A9)"));
        QVERIFY(!wb.sheetXml.contains(QLatin1String("<f>")));
        QVERIFY(wb.bookXml.contains(QLatin1String("Sheet1!$1:$21"))); // print area
        QVERIFY(wb.bookXml.contains(QLatin1String("Sheet1!$1:$1")));  // title rows
        QVERIFY(wb.bookXml.contains(QLatin1String("name=\"Sheet1\"")));
        QVERIFY(wb.sheetXml.contains(QLatin1String("orientation=\"landscape\"")));
        QVERIFY(wb.sheetXml.contains(QLatin1String("fitToHeight=\"10000\"")));
        QVERIFY(wb.sheetXml.contains(QLatin1String("fitToPage=\"1\"")));
        QVERIFY(wb.sheetXml.contains(QLatin1String("horizontalCentered=\"1\"")));
        QVERIFY(
            wb.sheetXml.contains(QLatin1String("<pageMargins left=\"0.5\" right=\"0.5\" top=\"1\" bottom=\"0.5\"")));
        QVERIFY(wb.sheetXml.contains(QLatin1String("<sheetProtection")));
        QVERIFY(wb.sheetXml.contains(
            QStringLiteral("<oddHeader>&amp;L&amp;10&amp;C&amp;24생산 현황&amp;R&amp;10</oddHeader>")));
        QVERIFY(wb.sheetXml.contains(QStringLiteral("<oddFooter>&amp;C&amp;N페이지 중 &amp;P페이지</oddFooter>")));
        // The grid shows its 20 rows as before.
        QCOMPARE(f.ss->maxRows(), 20);
        QCOMPARE(f.ss->text(1, 1), QStringLiteral("P-1"));
        QCOMPARE(f.ss->colHeaderRows(), 1);
    }

    // Two header rows: lsSSHeader is called with 1, the print area runs to the row count + 2,
    // rows 1 and 2 are the title rows, and the screen's span is in the workbook.
    void twoHeaderRows()
    {
        SpreadFixture f;
        layout(f, 5, 2);
        TwoHeaderForm form;
        form.setWindowTitle(QStringLiteral("불량 현황"));
        f.CS1.Excel_Print(&form, QStringLiteral("가운데"), QStringLiteral("왼쪽"), QStringLiteral("오른쪽"), 1);
        QCOMPARE(form.calls, QList<int>{1});
        const Workbook wb(m_dir.filePath(QStringLiteral("excel/") + files().value(0)));
        QCOMPARE(wb.cells.value("A2"), QStringLiteral("양품"));
        QCOMPARE(wb.cells.value("A3"), QStringLiteral("P-1"));
        QCOMPARE(wb.lastRow(), 7);
        QVERIFY(wb.bookXml.contains(QLatin1String("Sheet1!$1:$7")));
        QVERIFY(wb.bookXml.contains(QLatin1String("Sheet1!$1:$2")));
        QVERIFY(wb.sheetXml.contains(QLatin1String("<mergeCell ref=\"A1:B1\"/>")));
        QVERIFY(wb.sheetXml.contains(QLatin1String("orientation=\"portrait\"")));
        // Excel_Print keeps the given centre header in the default size.
        QVERIFY(wb.sheetXml.contains(
            QStringLiteral("<oddHeader>&amp;L&amp;10왼쪽&amp;C가운데&amp;R&amp;10오른쪽</oddHeader>")));
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(f.ss->maxRows(), 5);
        QCOMPARE(f.ss->text(1, -999), QStringLiteral("양품"));
    }

    void emptyGrid()
    {
        SpreadFixture f;
        layout(f, 0);
        QWidget form;
        f.CS1.Excel_Convert(&form);
        f.CS1.Excel_Print(&form);
        QCOMPARE(MsgBox::history().size(), 2);
        QCOMPARE(MsgBox::history().first().text,
                 QStringLiteral("현재 레코드가 존재하지 않습니다\r\n엑셀로 변환할 데이터가 없습니다"));
        QCOMPARE(MsgBox::history().first().icon, MsgBox::Exclamation);
        QVERIFY(!QDir(m_dir.filePath(QStringLiteral("excel"))).exists());
        QVERIFY(m_opened.isEmpty());
    }

    // The caption loses every character a file name may not hold; two exports in one second
    // get two names.
    void fileNames_data()
    {
        // clang-format off
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("first");
        QTest::newRow("slash") << "a/b" << "ab260304050607.xlsx";
        QTest::newRow("every bad character") << "일\\보:*?\"<>|/표" << "일보표260304050607.xlsx";
        // clang-format on
    }
    void fileNames()
    {
        QFETCH(QString, caption);
        QFETCH(QString, first);
        SpreadFixture f;
        layout(f, 2);
        QWidget form;
        form.setWindowTitle(caption);
        f.CS1.Excel_Convert(&form);
        f.CS1.Excel_Convert(&form);
        QString second = first;
        second.replace(QStringLiteral(".xlsx"), QStringLiteral("_2.xlsx"));
        QCOMPARE(files(), (QStringList{first, second}));
    }

    // A file that cannot be written is reported, and the grid is left as it was.
    void unwritableFolder()
    {
        SpreadFixture f;
        layout(f, 2);
        QFile blocker(m_dir.filePath(QStringLiteral("excel")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QWidget form;
        f.CS1.Excel_Convert(&form);
        QCOMPARE(MsgBox::history().size(), 1);
        QVERIFY(MsgBox::history().first().text.startsWith(QStringLiteral("엑셀 파일을 만들 수 없습니다.")));
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(f.ss->maxRows(), 2);
        QFile::remove(blocker.fileName());
    }

    // The page header as stored. A text after a size code that starts with a digit is parted
    // from the code by a blank, so "&10" then "2026-03-04" is not read as a size of 102026 points.
    // The caller's texts are header codes and pass on after the size code unchanged, so "&P" and
    // "&D" print the page and the date; the caption is printed as it stands; a lone "&" at the
    // end of a text stays in its own part.
    void headerTexts_data()
    {
        // clang-format off
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("center");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("stored");
        const QString daily = QStringLiteral("1공장 일보");
        QTest::newRow("left date") << false << daily << QString() << "2026-03-04" << QString()
                                   << "&L&10 2026-03-04&C&24 1공장 일보&R&10";
        QTest::newRow("right digit, centre given") << false << daily << "3월 실적" << "작업일" << "2"
                                                   << "&L&10작업일&C&24 3월 실적&R&10 2";
        QTest::newRow("print keeps a centre without size code") << true << daily << "2026" << "작업일" << "9시"
                                                                << "&L&10작업일&C2026&R&10 9시";
        QTest::newRow("print, empty centre: the caption") << true << daily << QString() << QString() << QString()
                                                          << "&L&10&C&24 1공장 일보&R&10";
        QTest::newRow("date and page") << false << "일보" << QString() << "&D" << "&P / &N쪽"
                                       << "&L&10&D&C&24일보&R&10&P / &N쪽";
        QTest::newRow("a code in the centre") << false << "일보" << "&B실적&B" << "a&&b" << QString()
                                              << "&L&10a&&b&C&24&B실적&B&R&10";
        QTest::newRow("caption with an ampersand") << true << "R&D 일보" << QString() << QString() << QString()
                                                   << "&L&10&C&24R&&D 일보&R&10";
        QTest::newRow("lone ampersand at the end") << false << "일보" << QString() << "A&" << "B"
                                                   << "&L&10A&&&C&24일보&R&10B";
        // clang-format on
    }
    void headerTexts()
    {
        QFETCH(bool, print);
        QFETCH(QString, caption);
        QFETCH(QString, center);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, stored);
        SpreadFixture f;
        layout(f, 2);
        QWidget form;
        form.setWindowTitle(caption);
        if (print)
            f.CS1.Excel_Print(&form, center, left, right);
        else
            f.CS1.Excel_Convert(&form, center, left, right);
        QCOMPARE(MsgBox::history().size(), 0);
        QCOMPARE(Workbook(m_dir.filePath(QStringLiteral("excel/") + files().value(0))).header(), stored);
    }

    // A header longer than the workbook holds shares the cut: the longer texts give way together,
    // so every part keeps text, a short part stays whole, and no code is cut in half.
    void longHeadersShareTheCut_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("caption");
        QTest::newRow("300 left, 300 caption")
            << QString(300, QLatin1Char('L')) << QString() << QString(300, QLatin1Char('C'));
        QTest::newRow("two long, one short")
            << QString(300, QLatin1Char('L')) << QStringLiteral("오른쪽 끝") << QString(300, QLatin1Char('C'));
        QTest::newRow("codes at the cut") << QStringLiteral("&P").repeated(150) << QStringLiteral("&D").repeated(150)
                                          << QStringLiteral("가").repeated(300);
        // One unit ahead of the codes, so the cut (80 units each here) falls inside one.
        QTest::newRow("codes across an odd cut")
            << QStringLiteral("x") + QStringLiteral("&P").repeated(150)
            << QStringLiteral("y") + QStringLiteral("&12").repeated(100) << QStringLiteral("가").repeated(300);
        QTest::newRow("a pair across an odd cut")
            << QString(300, QLatin1Char('L')) << QString(300, QLatin1Char('R'))
            << QStringLiteral("z") + QString::fromUcs4(U"\U0001F600").repeated(150);
    }
    // Whether `part`, the start of `given`, stops inside a code ("&", "&1" of "&12") or between
    // the halves of a pair.
    static bool endsInsideCode(const QString &part, const QString &given)
    {
        if (part.isEmpty()) return false;
        if (part.back().isHighSurrogate()) return true;
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(?:^|[^&])(?:&&)*&(\\d*)$")).match(part);
        if (!m.hasMatch()) return false;
        return m.capturedLength(1) == 0 || (given.size() > part.size() && given.at(part.size()).isDigit());
    }
    void longHeadersShareTheCut()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, caption);
        SpreadFixture f;
        layout(f, 2);
        QWidget form;
        form.setWindowTitle(caption);
        f.CS1.Excel_Convert(&form, QString(), left, right);
        QVERIFY(MsgBox::history().isEmpty());
        const QString header = Workbook(m_dir.filePath(QStringLiteral("excel/") + files().value(0))).header();
        QVERIFY2(header.size() <= 255 && header.size() >= 250, qPrintable(header));
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^&L&10(.*)&C&24(.*)&R&10(.*)$"))
                                              .match(header);
        QVERIFY2(m.hasMatch(), qPrintable(header));
        const QString parts[3] = {m.captured(1), m.captured(2), m.captured(3)};
        const QString given[3] = {left, caption, right};
        for (int i = 0; i < 3; ++i) {
            if (given[i].size() < 75) {
                QCOMPARE(parts[i], given[i]);
                continue;
            }
            QVERIFY2(given[i].startsWith(parts[i]), qPrintable(parts[i]));
            QVERIFY2(parts[i].size() >= 75, qPrintable(header));
            QVERIFY2(!endsInsideCode(parts[i], given[i]), qPrintable(parts[i]));
        }
    }

    // What the workbook or the file system cannot hold is cut, and the export goes through: a
    // caption too long for a file name or for the header, a cell beyond 32,767 characters.
    void longTexts_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("cellKept");
        const QString emoji = QString::fromUcs4(U"\U0001F600");
        QTest::newRow("300-character caption") << QString(300, QLatin1Char('A')) << QString() << 0;
        QTest::newRow("90 Korean characters")
            << QStringLiteral("일일생산실적현황보고서").repeated(9).left(90) << QString() << 0;
        QTest::newRow("40,000-character cell") << QStringLiteral("생산") << QString(40000, QLatin1Char('x')) << 32767;
        QTest::newRow("a pair of halves at the limit is not split")
            << QStringLiteral("생산") << QString(32766, QLatin1Char('x')) + emoji + QStringLiteral("yz") << 32766;
    }
    void longTexts()
    {
        QFETCH(QString, caption);
        QFETCH(QString, cell);
        QFETCH(int, cellKept);
        SpreadFixture f;
        layout(f, 2);
        if (!cell.isEmpty()) f.ss->setText(3, 1, cell);
        QWidget form;
        form.setWindowTitle(caption);
        f.CS1.Excel_Convert(&form);
        QVERIFY2(MsgBox::history().isEmpty(), qPrintable(MsgBox::history().value(0).text));
        QCOMPARE(files().size(), 1);
        const QString name = files().first();
        QVERIFY(QFile::encodeName(name).size() <= 255);
        QVERIFY(name.endsWith(QStringLiteral("260304050607.xlsx")));
        const QString kept = name.chopped(17);
        QVERIFY(caption.startsWith(kept));
        // Cut no more than needed: one more character would not fit.
        QVERIFY(kept == caption || QFile::encodeName(caption.left(kept.size() + 1) + name.right(17)).size() > 255);
        const Workbook wb(m_dir.filePath(QStringLiteral("excel/") + name));
        const QString header = wb.header();
        QVERIFY(header.size() <= 255);
        QVERIFY2(header.startsWith(QStringLiteral("&L&10&C&24") + caption.left(200)), qPrintable(header));
        QVERIFY(header.endsWith(QStringLiteral("&R&10")));
        if (cellKept > 0) QCOMPARE(wb.cells.value("C2"), cell.left(cellKept));
        if (cellKept > 0) QCOMPARE(f.ss->text(3, 1), cell); // the grid keeps the whole text
    }

    // When the file still cannot be made, the box gives the system's reason, not a guess: here a
    // folder so deep that the file's path is too long.
    void failureSaysWhy()
    {
        SpreadFixture f;
        layout(f, 2);
        QString deep = m_dir.filePath(QStringLiteral("deep"));
        while (deep.size() < 4073 - 250) deep += QLatin1Char('/') + QString(200, QLatin1Char('d'));
        deep += QLatin1Char('/') + QString(4073 - deep.size() - 1, QLatin1Char('e')); // 4073 + "/excel" < 4096
        QVERIFY(QDir().mkpath(deep + QStringLiteral("/excel")));
        AppEnv::setAppPath(deep);
        QWidget form;
        form.setWindowTitle(QStringLiteral("일보"));
        f.CS1.Excel_Convert(&form);
        AppEnv::setAppPath(m_dir.path());
        QDir(m_dir.filePath(QStringLiteral("deep"))).removeRecursively();
        QCOMPARE(MsgBox::history().size(), 1);
        const QString text = MsgBox::history().first().text;
        QVERIFY(text.startsWith(QStringLiteral("엑셀 파일을 만들 수 없습니다.")));
        QVERIFY2(text.contains(qt_error_string(ENAMETOOLONG)), qPrintable(text.right(200)));
        QVERIFY(!text.contains(QStringLiteral("permission"), Qt::CaseInsensitive));
        QVERIFY(m_opened.isEmpty());
    }

    // Two header rows and a form without lsSSHeader: the error is shown and logged under the
    // member, no file is made and the grid is as before.
    void twoHeaderRowsWithoutHook()
    {
        SpreadFixture f;
        layout(f, 3, 2);
        QWidget form;
        form.setObjectName(QStringLiteral("frm_S_Report_badqty"));
        form.setWindowTitle(QStringLiteral("불량 현황"));
        f.CS1.Excel_Convert(&form);
        f.CS1.Excel_Print(&form);
        f.CS1.Excel_Convert(nullptr);
        QVERIFY(files().isEmpty());
        QVERIFY(!SpreadExport::current());
        // One error box per call (the handler's reconnect question, with no connection, aside).
        int told = 0;
        for (const MsgBox::Shown &b : MsgBox::history()) told += b.text.contains(QStringLiteral("lsSSHeader"));
        QCOMPARE(told, 3);
        QFile log(QDir(AppEnv::appPath()).filePath(m_now.toString(QStringLiteral("yyyyMM")) + QStringLiteral(".err")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        QVERIFY(logged.contains(QStringLiteral("ERR NO(438)")));
        QVERIFY(logged.contains(QStringLiteral("frm_S_Report_badqty.clsSpread.Excel_Print")));
        MsgBox::clearHistory();
        QCOMPARE(f.ss->maxRows(), 3);
        QCOMPARE(f.ss->text(1, 1), QStringLiteral("P-1"));
    }

    // The print preview is a modal of its own; the page drawn carries the headers, the rows
    // and the page count, the title rows on every page.
    void print()
    {
        SpreadFixture f;
        layout(f, 120);
        QWidget form;
        form.setWindowTitle(QStringLiteral("생산일보"));
        QString shownName;
        Modal::setNextScript([&](QWidget *w) {
            shownName = w->objectName();
            QVERIFY(qobject_cast<QPrintPreviewDialog *>(w));
            w->close();
        });
        f.CS1.Excel_Print(&form, QString(), QStringLiteral("2026-03-04"));
        QCOMPARE(shownName, QStringLiteral("Excel_Print"));

        SpreadPageSetup setup;
        setup.centerHeader = QStringLiteral("생산일보");
        setup.leftHeader = QStringLiteral("&D");
        setup.rightHeader = QStringLiteral("&P/&N쪽 R&&D");
        setup.landscape = false;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = m_dir.filePath(QStringLiteral("print.pdf"));
        printer.setOutputFileName(pdf);
        SpreadExport::render(&printer, SpreadExport::snapshot(f.ss.get()), setup);
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("생산일보")), qPrintable(text.left(500)));
        QVERIFY(text.contains(QStringLiteral("2026-03-04")));
        QVERIFY(text.contains(QStringLiteral("P-120")));
        const int pages = text.count(QLatin1Char('\f'));
        QVERIFY(pages >= 2);
        // (the PDF's blank between the words reads back as any one character)
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("%1페이지.중.2페이지").arg(pages))));
        // The header's codes as printed: the date above, the page of the pages, "&&" an "&".
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("2/%1쪽.R&D").arg(pages))),
                 qPrintable(text.left(300)));
        QCOMPARE(text.count(QStringLiteral("품번")), pages); // the header row on every page
    }
};

QTEST_MAIN(tst_spread_export)
#include "tst_spread_export.moc"
