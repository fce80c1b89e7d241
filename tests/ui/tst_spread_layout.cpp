// Grid layout: sheet set-up, column types and their colours, locks, hiding, header rows and spans,
// shading, and the look as drawn.
#include "support/FixedClock.h"
#include "tst_spread_fixture.h"
#include "UiTest.h"

#include "foundation/AppEnv.h"
#include "foundation/ModFN.h"
#include "foundation/MsgBox.h"
#include "ui/Modal.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

class tst_spread_layout : public QObject {
    Q_OBJECT
    // The default locale as the test found it; a failing check must not leave another for the next.
    const QLocale m_locale;
    QTemporaryDir m_dir; // the program folder: the error log of the grid's slips

    QString logText() const
    {
        QFile f(QDir(m_dir.path()).filePath(QStringLiteral("202612.err")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // A slip of the grid: the call returns false, its message is shown once and logged with the
    // error number and the member as location. Without a connection the error handler first
    // offers a reconnect, which is declined.
    bool slipped(const std::function<bool()> &call, qint32 number, const QString &member)
    {
        QFile::remove(QDir(m_dir.path()).filePath(QStringLiteral("202612.err")));
        MsgBox::clearHistory();
        MsgBox::setNextAnswer(MsgBox::Cancel);
        if (call()) return false;
        QList<MsgBox::Shown> h = MsgBox::history();
        if (!h.isEmpty() && h.first().buttons == MsgBox::RetryCancel) h.removeFirst();
        const QString log = logText();
        const bool ok = h.size() == 1 && h.at(0).text.startsWith(member + QStringLiteral(": "))
                        && log.contains(QStringLiteral("ERR NO(%1) : ").arg(number))
                        && log.contains(QStringLiteral("ERR LOCATION : clsSpread.") + member + QStringLiteral(" / ")
                                        + h.at(0).text + QStringLiteral("\r\n"));
        if (!ok) qWarning("shown %lld boxes; log: %s", qlonglong(h.size()), qPrintable(log));
        return ok;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        AppEnv::setAppPath(m_dir.path());
        FixedClock::hold(QDateTime(QDate(2026, 12, 14), QTime(9, 5, 33)));
        MsgBox::setAutoAnswer(true);
        Modal::setAutoClose(true); // a refused entry's notice
    }
    void cleanupTestCase()
    {
        FixedClock::release();
        AppEnv::setAppPath(QString());
    }
    void cleanup() { QLocale::setDefault(m_locale); }

    void colourByLockAndPicker_data()
    {
        QTest::addColumn<bool>("lock");
        QTest::addColumn<bool>("popup");
        QTest::addColumn<uint>("colour");
        QTest::newRow("editable") << false << false << uint(kYellow);
        QTest::newRow("editable picker") << false << true << uint(kGreen);
        QTest::newRow("locked picker") << true << true << uint(kGreen);
        QTest::newRow("locked") << true << false << uint(kWhite);
    }
    // The column colour follows the lock and the picker flag alone (a red argColor changes
    // nothing) and reaches rows that arrive after the layout.
    void colourByLockAndPicker()
    {
        QFETCH(bool, lock);
        QFETCH(bool, popup);
        QFETCH(uint, colour);
        SpreadFixture f;
        f.CS1.SetInit(0, 2, 35, 0, 12, true, true, false, QStringLiteral("1"), true);
        f.CS1.SetColType(1, QStringLiteral("품번"), QStringLiteral("품번"), 10, QString(), 1, 60, 2, true, 0, 2, false,
                         lock, popup, false, QColor(255, 0, 0));
        f.ss->setMaxRows(3);
        QCOMPARE(f.back(1, 3), QRgb(colour));
        QCOMPARE(f.locked(1, 3), lock);
        QCOMPARE(bool(f.ss->sheet()->flags(f.ss->sheet()->index(2, 0)) & Qt::ItemIsEditable), !lock);
    }

    void numberLimitsAndFormat_data()
    {
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<int>("dec");
        QTest::addColumn<bool>("sep");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("999 fits") << 3 << 2 << true << "999" << true << "999.00";
        QTest::newRow("999.5 too big") << 3 << 2 << true << "999.5" << false << "";
        QTest::newRow("1000 too big") << 3 << 2 << true << "1000" << false << "";
        QTest::newRow("-999 fits") << 3 << 0 << true << "-999" << true << "-999";
        QTest::newRow("60 nines: no practical limit") << 60 << 0 << true << "123456789012" << true << "123,456,789,012";
        QTest::newRow("no separator") << 60 << 1 << false << "1234567.25" << true << "1234567.3";
        QTest::newRow("not a number") << 60 << 0 << true << "12a" << false << "";
        QTest::newRow("half rounds up") << 60 << 0 << true << "6.5" << true << "7";
        QTest::newRow("negative half") << 60 << 2 << true << "-1.005" << true << "-1.01";
        QTest::newRow("tiny negative shows 0") << 60 << 0 << true << "-0.2" << true << "0";
        QTest::newRow("half in binary below") << 60 << 2 << true << "0.285" << true << "0.29";
        QTest::newRow("2^48 shows as held") << 60 << 0 << true << "281474976710656" << true << "281,474,976,710,656";
        QTest::newRow("fifteen nines show as held")
            << 60 << 0 << true << "999999999999999" << true << "999,999,999,999,999";
        QTest::newRow("fifteen digits with decimals")
            << 60 << 2 << false << "9999999999999.99" << true << "9999999999999.99";
        QTest::newRow("full-width digits") << 60 << 0 << true << "１２" << true << "12";
        QTest::newRow("full-width point") << 60 << 1 << true << "３．５" << true << "3.5";
        QTest::newRow("digits of another script") << 60 << 0 << true << "٤٢" << true << "42";
    }
    // Typed numbers respect the column's largest value; display follows decimals and separator
    // with '.' and ',' whatever the machine's locale says.
    void numberLimitsAndFormat()
    {
        QFETCH(int, maxLength);
        QFETCH(int, dec);
        QFETCH(bool, sep);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, shown);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        SpreadFixture f;
        f.CS1.SetInit(0, 1);
        f.CS1.SetColType(1, QStringLiteral("수량"), QStringLiteral("수량"), 10, QString(), 13, maxLength, dec, sep, 1);
        f.ss->setMaxRows(1);
        QCOMPARE(f.ss->sheet()->setData(f.ss->sheet()->index(0, 0), typed), accepted);
        QCOMPARE(f.CS1.TextWithColID(QStringLiteral("수량"), 1), shown);
    }

    // What is typed on a keyboard into a number cell is judged whole when the cell is left: the
    // cell holds what was typed, or keeps its value with a notice naming what was typed; never a
    // number made of the keys it let through. The cell holds at most 999, no decimals.
    void typedNumbersTakenWhole_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("notice"); // the notice's text, empty when none
        const QString refused = QStringLiteral("은(는) 입력할 수 없는 값입니다.");
        QTest::newRow("fits") << "42"
                              << "42"
                              << "";
        QTest::newRow("a sign") << "-5"
                                << "-5"
                                << "";
        QTest::newRow("an exponent that fits") << "1e2"
                                               << "100"
                                               << "";
        QTest::newRow("full-width digits") << "１２"
                                           << "12"
                                           << "";
        QTest::newRow("a formula") << "=6*7"
                                   << "42"
                                   << "";
        QTest::newRow("emptied") << ""
                                 << ""
                                 << "";
        QTest::newRow("one digit too many") << "1234"
                                            << "5"
                                            << "1234" + refused;
        QTest::newRow("decimals") << "3.7"
                                  << "5"
                                  << "3.7" + refused;
        QTest::newRow("an exponent past the maximum") << "1e20"
                                                      << "5"
                                                      << "1e20" + refused;
        QTest::newRow("letters") << "12a"
                                 << "5"
                                 << "12a" + refused;
        QTest::newRow("a formula without a value") << "=2/0"
                                                   << "5"
                                                   << "=2/0" + refused;
        QTest::newRow("a formula past the maximum") << "=500*2"
                                                    << "5"
                                                    << "=500*2" + refused;
    }
    void typedNumbersTakenWhole()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, notice);
        SpreadFixture f;
        f.CS1.SetInit(0, 1);
        f.CS1.SetColType(1, QStringLiteral("수량"), QStringLiteral("수량"), 10, QString(), 13, 3, 0, true, 1);
        f.ss->setMaxRows(1);
        f.CS1.SetValue(1, 1, 5);
        f.ss->show();
        f.ss->setActiveCell(1, 1);
        f.ss->setFocus();
        int changes = 0;
        connect(f.ss.get(), &fpSpread::Change, this, [&changes] { ++changes; });
        Modal::clearHistory();
        // The first key opens the cell; an input method hands its text over whole.
        QTest::keyClick(f.ss.get(), Qt::Key_Space);
        auto *ed = f.ss->findChild<QLineEdit *>();
        QVERIFY(ed);
        ed->clear();
        if (typed == QString::fromLatin1(typed.toLatin1()))
            QTest::keyClicks(ed, typed);
        else
            ed->insert(typed);
        QCOMPARE(ed->text(), typed); // every key stays while typing
        QTest::keyClick(ed, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(f.ss->text(1, 1), shown);
        QCOMPARE(Modal::history(),
                 notice.isEmpty() ? QStringList() : QStringList{QStringLiteral("frm_MSG_001: ") + notice});
        QCOMPARE(changes, notice.isEmpty() ? 1 : 0);
    }

    // Typing into an edit cell stops at its maximum length; the editor says so too.
    void editMaxLength()
    {
        SpreadFixture f;
        f.CS1.SetInit(0, 1);
        f.CS1.SetColType(1, QStringLiteral("비고"), QStringLiteral("비고"), 10, QString(), 1, 5);
        f.ss->setMaxRows(1);
        f.ss->show();
        f.ss->setActiveCell(1, 1);
        f.ss->setFocus();
        QTest::keyClick(f.ss.get(), Qt::Key_A);
        auto *ed = f.ss->findChild<QLineEdit *>();
        QVERIFY(ed);
        QTest::keyClicks(ed, QStringLiteral("bcdefgh"));
        QCOMPARE(ed->maxLength(), 5);
        QTest::keyClick(ed, Qt::Key_Return);
        QCOMPARE(f.ss->text(1, 1), QStringLiteral("abcde"));
        QVERIFY(!f.ss->sheet()->setData(f.ss->sheet()->index(0, 0), QStringLiteral("123456")));
    }

    // Ids come only from argColID: a column laid out without one cannot be found by id.
    void columnIdsAndHeaders()
    {
        SpreadFixture f;
        f.CS1.SetInit(0, 3);
        f.CS1.SetColType(1, QStringLiteral("지시\n수량"), QStringLiteral("작업지시수량"));
        f.CS1.SetColType(2, QStringLiteral("품번"));
        f.CS1.SetColType(3, QStringLiteral("재고수량"), QStringLiteral("LOT재고"), 12, QString(), 13, 60, 0, true, 1, 2,
                         true, true);
        QCOMPARE(f.ss->colFromId(QStringLiteral("작업지시수량")), 1);
        QCOMPARE(f.ss->colFromId(QStringLiteral("품번")), -1);
        QCOMPARE(f.ss->colFromId(QStringLiteral("LOT재고")), 3);
        QCOMPARE(f.CS1.GetColID(3), QStringLiteral("LOT재고"));
        QCOMPARE(f.ss->text(1, -1000), QStringLiteral("지시\n수량"));
        QVERIFY(f.ss->isColumnHidden(2));
        QVERIFY(!f.ss->isColumnHidden(0));
        f.CS1.SetColHidden(3, false);
        QVERIFY(!f.ss->isColumnHidden(2));
        f.ss->setMaxRows(2);
        f.CS1.TextWithColID(QStringLiteral("없는열"), 1, QStringLiteral("x")); // unknown id: no effect
        QCOMPARE(f.CS1.TextWithColID(QStringLiteral("없는열"), 1), QString());
        QCOMPARE(f.column(1) + f.column(2) + f.column(3), QStringLiteral(",,,"));
        // The two-line header is drawn on two lines: taller than one line of its font.
        f.ss->show();
        QVERIFY(f.ss->horizontalHeader()->sizeHint().height() >= 2 * QFontMetrics(f.ss->headerFont(0)).height());
    }

    // SetInit empties and restyles: a second layout starts from nothing.
    void setInitResetsSheet()
    {
        SpreadFixture f;
        f.CS1.SetInit(0, 2);
        f.CS1.SetColType(1, QStringLiteral("A"), QStringLiteral("A"));
        f.ss->setMaxRows(4);
        f.CS1.SetColor(-1, -1, 2, 2, QColor(255, 0, 0));
        f.CS1.SetInit(0, 1, 12, 0, 9, false, false, false, QStringLiteral("2"), false);
        QCOMPARE(f.ss->maxRows(), 0);
        QCOMPARE(f.ss->maxCols(), 1);
        QCOMPARE(f.ss->colFromId(QStringLiteral("A")), -1);
        QCOMPARE(f.ss->colHeaderRows(), 2);
        QCOMPARE(f.ss->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        QCOMPARE(f.ss->userColAction(), 0);
        // Without header styling the first header row keeps the cell font, not 12-point bold.
        QVERIFY(!f.ss->headerFont(0).bold());
        f.CS1.SetInit(0, 1, 35, 0, 9, false, true, true, QStringLiteral("1"), true);
        QCOMPARE(f.ss->headerFont(0).bold(), true);
        QCOMPARE(f.ss->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
        QCOMPARE(f.ss->userColAction(), 1);
        QCOMPARE(f.ss->verticalHeader()->defaultSectionSize(), f.ss->heightPx(35));
    }

    // Unlocking a block: key columns white, the others light yellow, all in black text.
    void setLockWithKeyColumn()
    {
        SpreadFixture f;
        f.CS1.SetInit(0, 3);
        f.CS1.SetColType(1, QStringLiteral("A"), QStringLiteral("A"), 10, QStringLiteral("PK"), 1, 60, 2, true, 0, 2,
                         false, true);
        f.CS1.SetColType(2, QStringLiteral("B"), QStringLiteral("B"), 10, QString(), 1, 60, 2, true, 0, 2, false, true);
        f.CS1.SetColType(3, QStringLiteral("C"), QStringLiteral("C"), 10, QString(), 1, 60, 2, true, 0, 2, false, true);
        f.ss->setMaxRows(3);
        f.CS1.SetForeColor2(1, 2, 3, 2, QColor(255, 0, 0));
        f.CS1.SetLock(1, 2, 2, 2, false);
        QCOMPARE(f.back(1, 2), kWhite);
        QCOMPARE(f.back(2, 2), kYellow);
        QCOMPARE(f.fore(1, 2), QRgb(0));
        QVERIFY(!f.locked(1, 2) && !f.locked(2, 2));
        QVERIFY(f.locked(3, 2) && f.locked(1, 1) && f.locked(1, 3));
        QCOMPARE(f.fore(3, 2), kRed);
        f.CS1.SetAllLock();
        QVERIFY(f.locked(1, 2) && f.locked(2, 2));
        QCOMPARE(f.back(2, 2), kWhite);
        // The popup colouring of one cell, and its colour number (red in the low byte).
        f.CS1.gsSprPopup(QStringLiteral("B"), 3, true);
        QCOMPARE(f.back(2, 3), kGreen);
        QVERIFY(f.locked(2, 3));
        QCOMPARE(f.CS1.GetColor(2, 3), QString::number(213 + 254 * 256 + 175 * 65536));
        f.CS1.SetForeColor(1, 1, QColor(0, 0, 255));
        QCOMPARE(f.CS1.GetForeColor(1, 1), QString::number(255 * 65536));
    }

    // Row colours set after a fill win over the column colour; a later column setting wins
    // back over the row within its column.
    void rowColoursAndShading()
    {
        SpreadFixture f;
        f.CS1.SetInit(0, 2);
        f.CS1.SetColType(1, QStringLiteral("A"), QStringLiteral("A"));
        f.CS1.SetColType(2, QStringLiteral("B"), QStringLiteral("B"), 10, QString(), 1, 60, 2, true, 0, 2, false, true);
        f.ss->setMaxRows(7);
        f.CS1.SetColor(1, 2, 1, 1, QColor(SpreadColor::Finished));
        f.CS1.SetColor(-1, -1, 2, 2, QColor(SpreadColor::InProgress));
        QCOMPARE(f.back(1, 1), QRgb(0xff8080));
        QCOMPARE(f.back(2, 1), QRgb(0xff8080));
        QCOMPARE(f.back(1, 2), QRgb(0x00c000));
        QCOMPARE(f.back(1, 3), kYellow);
        f.CS1.SetLock(1, -1, 1, -1, true);
        QCOMPARE(f.back(1, 2), kWhite);
        QCOMPARE(f.back(2, 2), QRgb(0x00c000));

        f.CS1.SetInit(0, 2);
        f.ss->setMaxRows(7);
        f.CS1.ShadedRow(3);
        QStringList shaded;
        for (int r = 1; r <= 7; ++r)
            if (f.back(2, r) == 0xe0e0e0) shaded << QString::number(r);
        QCOMPARE(shaded.join(QLatin1Char(',')), QStringLiteral("3,6"));
    }

    void rowHiding()
    {
        SpreadFixture f;
        f.CS1.SetInit(0, 1);
        f.ss->setMaxRows(6);
        f.CS1.SetRowHidden(5);
        QVERIFY(f.ss->isRowHidden(4));
        f.CS1.SetRowHidden(5, false);
        QVERIFY(!f.ss->isRowHidden(4));
        f.CS1.SetRowHidden2(2, 3);
        QVERIFY(f.ss->isRowHidden(1) && f.ss->isRowHidden(2) && !f.ss->isRowHidden(3));
    }

    void drawingSwitch_data()
    {
        QTest::addColumn<int>("member");
        QTest::addColumn<bool>("drawingOn");
        QTest::newRow("SetRowHidden leaves it off") << 0 << false;
        QTest::newRow("ShadedRow leaves it off") << 1 << false;
        QTest::newRow("SetValue leaves it off") << 2 << false;
        QTest::newRow("SetCellText on an edit cell leaves it off") << 3 << false;
        QTest::newRow("SetCellText on a number cell leaves it off") << 4 << false;
        QTest::newRow("SetColType leaves it off") << 5 << false;
        QTest::newRow("SetRowHidden2 switches it on") << 6 << true;
        QTest::newRow("SetText switches it on") << 7 << true;
        QTest::newRow("SetLock switches it on") << 8 << true;
    }
    // A screen that suspended drawing keeps it suspended through the members that do not
    // switch it themselves; the ones that suspend it switch it on at their end.
    void drawingSwitch()
    {
        QFETCH(int, member);
        QFETCH(bool, drawingOn);
        SpreadFixture f;
        f.CS1.SetInit(0, 2);
        f.CS1.SetColType(1, QStringLiteral("A"), QStringLiteral("A"));
        f.CS1.SetColType(2, QStringLiteral("N"), QStringLiteral("N"), 10, QString(), 13);
        f.ss->setMaxRows(6);
        f.ss->setRedraw(false);
        switch (member) {
        case 0: f.CS1.SetRowHidden(2); break;
        case 1: f.CS1.ShadedRow(2); break;
        case 2: f.CS1.SetValue(1, 1, QStringLiteral("v")); break;
        case 3: f.CS1.SetCellText(QStringLiteral("A"), 1, QStringLiteral("t")); break;
        case 4: f.CS1.SetCellText(QStringLiteral("N"), 1, QStringLiteral("3")); break;
        case 5: f.CS1.SetColType(1, QStringLiteral("B"), QStringLiteral("B")); break;
        case 6: f.CS1.SetRowHidden2(2, 3); break;
        case 7: f.CS1.SetText(1, 1, QStringLiteral("t")); break;
        case 8: f.CS1.SetLock(1, 1, 2, 2); break;
        }
        QCOMPARE(f.ss->redraw(), drawingOn);
    }

    // Header spans over columns and over both header rows; a column number that is no number
    // is a slip reported to the operator and the log, and spans nothing.
    void headerSpans()
    {
        SpreadFixture f;
        f.CS1.SetInit(0, 5, 40, 0, 15, false, true, false, QStringLiteral("2"), true);
        for (int c = 1; c <= 5; ++c)
            f.CS1.SetColType(c, QStringLiteral("h%1").arg(c), QStringLiteral("h%1").arg(c), 10, QString(), 1, 60, 2,
                             true, 0, 2, false, true, false, false, QColor(255, 255, 255), QStringLiteral("-999"));
        f.CS1.SPCellSpan(QStringLiteral("2"), 3, QStringLiteral("검사항목"), QStringLiteral("-1000"),
                         QStringLiteral("1"));
        f.CS1.SPCellSpan(QStringLiteral("5"), 1, QStringLiteral("판정"), QStringLiteral("-1000"), QStringLiteral("2"));
        QCOMPARE(f.ss->text(2, -1000), QStringLiteral("검사항목"));
        QCOMPARE(f.ss->text(3, -999), QStringLiteral("h3"));
        QCOMPARE(f.ss->text(5, -1000), QStringLiteral("판정"));
        QVERIFY(slipped(
            [&] {
                return f.CS1.SPCellSpan(QStringLiteral("x"), 2, QStringLiteral("?"), QStringLiteral("-1000"),
                                        QStringLiteral("1"));
            },
            kErrTypeMismatch, QStringLiteral("SPCellSpan")));
        QCOMPARE(f.ss->text(3, -999), QStringLiteral("h3"));
        f.ss->setMaxRows(3);
        f.CS1.SetText(2, 1, QStringLiteral("외관"));
        f.ss->show();
        const QImage img = UiTest::render(f.ss.get(), QStringLiteral("spread_spans.png"));
        // Under the span the header is one cell: no grid line between columns 2 and 3 there.
        const int x = f.ss->horizontalHeader()->sectionViewportPosition(2) + f.ss->verticalHeader()->width();
        const int y = f.ss->horizontalHeader()->height() / 4;
        QVERIFY(img.pixelColor(x - 1, y) != QColor(192, 192, 255) || img.pixelColor(x, y) != QColor(192, 192, 255));
    }

    // Merged cells follow what they hold: policies set before the rows are written merge them,
    // a text written into a merged cell splits it off (nothing stays hidden under its neighbour)
    // and equal texts join again, written one by one or as a block with drawing off.
    void mergesFollowTheCells()
    {
        SpreadFixture f;
        f.CS1.SetInit(0, 3);
        for (int c = 1; c <= 3; ++c)
            f.CS1.SetColType(c, QStringLiteral("c%1").arg(c), QStringLiteral("c%1").arg(c), 10, QString(), 1, 60, 2,
                             true, 0, 2, false, true);
        f.CS1.SetColMerge(1, 1);
        f.CS1.SetRowMerge(4, 1);
        f.rows({{"x", "a", "b"}, {"x", "c", "d"}, {"y", "e", "f"}, {"k", "k", "m"}});
        QCOMPARE(f.ss->rowSpan(0, 0), 2);
        QCOMPARE(f.ss->columnSpan(3, 0), 2);

        f.CS1.SetText(1, 2, QStringLiteral("z"));
        QCOMPARE(f.ss->rowSpan(0, 0), 1);
        QCOMPARE(f.ss->rowSpan(1, 0), 1);
        f.CS1.TextWithColID(QStringLiteral("c1"), 3, QStringLiteral("z"));
        QCOMPARE(f.ss->rowSpan(1, 0), 2);
        f.CS1.SetBolckText(2, 3, 4, 4, QStringLiteral("n"));
        QCOMPARE(f.ss->columnSpan(3, 0), 1);
        QCOMPARE(f.ss->columnSpan(3, 1), 2);
        // A row added later joins its equal neighbour as it is written.
        f.ss->setMaxRows(5);
        f.CS1.TextWithColID(QStringLiteral("c1"), 5, QStringLiteral("k"));
        QCOMPARE(f.ss->rowSpan(3, 0), 2);
        f.CS1.SetColMerge(1, 0);
        QCOMPARE(f.ss->rowSpan(1, 0), 1);
        // Every row with -1, rows written afterwards included.
        f.CS1.SetRowMerge(-1, 1);
        f.rows({{"p", "p", "p"}, {"q", "r", "r"}});
        QCOMPARE(f.ss->columnSpan(0, 0), 3);
        QCOMPARE(f.ss->columnSpan(1, 1), 2);
    }

    // A column beyond the grid is a slip, for SetColType, SetLock and SetColHidden alike: shown,
    // logged, false, and the layout as it was; every column (-1) and the last column are in range.
    void columnBeyondGrid_data()
    {
        QTest::addColumn<int>("member");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("raises");
        QTest::newRow("SetColType past the last") << 0 << 4 << true;
        QTest::newRow("SetColType on the last") << 0 << 3 << false;
        QTest::newRow("SetColType on column 0") << 0 << 0 << true;
        QTest::newRow("SetLock past the last") << 1 << 4 << true;
        QTest::newRow("SetLock block ending past the last") << 2 << 9 << true;
        QTest::newRow("SetLock below -1") << 1 << -2 << true;
        QTest::newRow("SetLock every column") << 1 << -1 << false;
        QTest::newRow("SetColHidden past the last") << 3 << 4 << true;
        QTest::newRow("SetColHidden every column") << 3 << -1 << false;
        QTest::newRow("SetColHidden on the last") << 3 << 3 << false;
    }
    void columnBeyondGrid()
    {
        QFETCH(int, member);
        QFETCH(int, col);
        QFETCH(bool, raises);
        SpreadFixture f;
        f.CS1.SetInit(0, 3);
        for (int c = 1; c <= 3; ++c)
            f.CS1.SetColType(c, QStringLiteral("h%1").arg(c), QStringLiteral("h%1").arg(c), 10, QString(), 1, 60, 2,
                             true, 0, 2, false, true);
        f.ss->setMaxRows(2);
        auto call = [&] {
            switch (member) {
            case 0: return f.CS1.SetColType(col, QStringLiteral("X"), QStringLiteral("X"));
            case 1: return f.CS1.SetLock(col, 1, col, 2, false);
            case 2: return f.CS1.SetLock(1, 1, col, 2, false);
            default: return f.CS1.SetColHidden(col);
            }
        };
        if (!raises) {
            MsgBox::clearHistory();
            QVERIFY(call());
            QVERIFY(MsgBox::history().isEmpty());
            return;
        }
        const QString name = member == 0   ? QStringLiteral("SetColType")
                             : member == 3 ? QStringLiteral("SetColHidden")
                                           : QStringLiteral("SetLock");
        QVERIFY(slipped(call, kErrSubscript, name));
        QCOMPARE(f.ss->maxCols(), 3);
        QCOMPARE(f.ss->colFromId(QStringLiteral("X")), -1);
        for (int c = 1; c <= 3; ++c) {
            QVERIFY(f.locked(c, 1));
            QVERIFY(!f.ss->colHidden(c));
            QCOMPARE(f.ss->text(c, -1000), QStringLiteral("h%1").arg(c));
        }
    }

    // SetCellText on a number column: the empty text is 0, a number (with separators) its value,
    // and any other text a conversion slip (shown, logged, false) that leaves the cells as they were.
    void setCellTextNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value"); // empty: a conversion error
        QTest::newRow("empty") << QString() << QStringLiteral("0");
        QTest::newRow("number") << QStringLiteral("12.5") << QStringLiteral("12.5");
        QTest::newRow("separators") << QStringLiteral("1,234") << QStringLiteral("1234");
        QTest::newRow("letters") << QStringLiteral("abc") << QString();
        QTest::newRow("number and letters") << QStringLiteral("12kg") << QString();
        QTest::newRow("blanks") << QStringLiteral("  ") << QString();
    }
    void setCellTextNumber()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        SpreadFixture f;
        f.CS1.SetInit(0, 1);
        f.CS1.SetColType(1, QStringLiteral("N"), QStringLiteral("N"), 10, QString(), 13);
        f.ss->setMaxRows(2);
        f.CS1.ValueWithColID(QStringLiteral("N"), 1, 7);
        f.CS1.ValueWithColID(QStringLiteral("N"), 2, 7);
        if (value.isEmpty()) {
            for (int row : {1, -1})
                QVERIFY(slipped([&] { return f.CS1.SetCellText(QStringLiteral("N"), row, text); }, kErrTypeMismatch,
                                QStringLiteral("SetCellText")));
            QCOMPARE(f.CS1.GetCellText(QStringLiteral("N"), 1), QStringLiteral("7"));
            QCOMPARE(f.CS1.GetCellText(QStringLiteral("N"), 2), QStringLiteral("7"));
            return;
        }
        QVERIFY(f.CS1.SetCellText(QStringLiteral("N"), 1, text));
        QCOMPARE(f.CS1.GetCellText(QStringLiteral("N"), 1), value);
        QCOMPARE(f.CS1.GetCellText(QStringLiteral("N"), 2), QStringLiteral("7"));
    }

    // The combo's drop-down width: with one the list is that wide (grid units), and never
    // narrower than its widest item; without one it is as the grid draws it.
    void comboDropDownWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("none") << 0;
        QTest::newRow("as the older list sets it") << 1;
        QTest::newRow("wide") << 60;
    }
    void comboDropDownWidth()
    {
        QFETCH(int, width);
        SpreadFixture f;
        f.CS1.SetInit(0, 1);
        f.CS1.SetColType(1, QStringLiteral("주/야"), QStringLiteral("주야"), 3, QString(), 8);
        f.ss->setMaxRows(2);
        const QString longest = QStringLiteral("야간 (연장 근무)");
        f.CS1.SetCboAddList(1, -1, QStringLiteral("주간\t") + longest, width);
        f.ss->show();
        f.ss->setActiveCell(1, 2);
        f.ss->setEditMode(true);
        auto *cb = f.ss->findChild<QComboBox *>();
        QVERIFY(cb);
        QCOMPARE(cb->count(), 2);
        cb->showPopup();
        const int shown = cb->view()->width();
        cb->hidePopup();
        const int item = QFontMetrics(cb->view()->font()).horizontalAdvance(longest);
        if (width == 0) {
            QVERIFY2(shown < f.ss->widthPx(60), qPrintable(QString::number(shown)));
        } else {
            QVERIFY2(shown >= item, qPrintable(QStringLiteral("%1 < %2").arg(shown).arg(item)));
            QVERIFY(shown >= f.ss->widthPx(width));
        }
    }

    // The terminal's look, as drawn: header colours and shade, yellow editable cells, grid lines.
    void drawnColours()
    {
        SpreadFixture f;
        f.CS1.SetInit(0, 2, 35, 0, 12, true, true, false);
        f.CS1.SetColType(1, QStringLiteral("품번"), QStringLiteral("품번"), 20);
        f.CS1.SetColType(2, QStringLiteral("품명"), QStringLiteral("품명"), 20, QString(), 1, 60, 2, true, 0, 2, false,
                         true);
        f.ss->setMaxRows(3);
        f.CS1.SetText(1, 1, QStringLiteral("AB-1234 가나다"));
        f.ss->show();
        const QImage img = UiTest::render(f.ss.get(), QStringLiteral("spread_look.png"));
        const int hdrH = f.ss->horizontalHeader()->height();
        const int rowH = f.ss->rowHeight(0);
        const int x0 = f.ss->verticalHeader()->width() + f.ss->frameWidth();
        const int y0 = hdrH + f.ss->frameWidth();
        QCOMPARE(img.pixelColor(x0 + 5, f.ss->frameWidth() + 3), QColor(217, 222, 253));
        // The header cells' dark shade along their bottom and right edges, the row marks' too.
        const QColor dark(128, 128, 255);
        QCOMPARE(img.pixelColor(x0 + 5, y0 - 1), dark);
        QCOMPARE(img.pixelColor(x0 + f.ss->columnWidth(0) - 1, f.ss->frameWidth() + 3), dark);
        QCOMPARE(img.pixelColor(x0 - 1, y0 + 3), dark);
        QCOMPARE(img.pixelColor(x0 + 5, y0 + rowH + 4), QColor(255, 255, 192));
        QCOMPARE(img.pixelColor(x0 + f.ss->columnWidth(0) + 5, y0 + rowH / 2), QColor(255, 255, 255));
        int grid = 0;
        for (int y = y0; y < y0 + 2 * rowH; ++y)
            if (img.pixelColor(x0 + 5, y) == QColor(192, 192, 255)) ++grid;
        QVERIFY(grid >= 1);
        QCOMPARE(f.ss->font().family(), QStringLiteral("arial"));
    }
};

QTEST_MAIN(tst_spread_layout)
#include "tst_spread_layout.moc"
