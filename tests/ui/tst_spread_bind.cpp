// Grid fill from the embedded plant database and cell access: fields by position, bound values,
// empty results, a closed connection, failing statements, and reading/writing cells by type.
#include "support/FixedClock.h"
#include "support/Tap.h"
#include "support/TestDb.h"
#include "tst_spread_fixture.h"

#include "foundation/Clock.h"
#include "foundation/ModBas.h"
#include "foundation/ModDB.h"
#include "foundation/MousePointer.h"
#include "foundation/MsgBox.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Four rows: '002' has NULL in both N and S, 'it''s' holds a quote, and '004' has an empty S.
// EXTRA is a fourth field, one more than the three grid columns.
const char *kGridSql = "CREATE TABLE G (K TEXT, N REAL, S TEXT, EXTRA TEXT);\n"
                       "INSERT INTO G VALUES ('001', 1234.5, '가나다', 'e1'), ('002', NULL, NULL, 'e2'),"
                       " ('it''s', 7, 'x', 'e3'), ('004', 0.25, '', 'e4');\n";
} // namespace

// m_dir holds the plant database and the monthly error log. init reopens the global connection
// whenever an earlier test has closed it.
class tst_spread_bind : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // The log's name follows the held clock's year and month, December 2026. A missing file reads
    // as empty bytes, which the tests take to mean nothing was logged.
    QByteArray logBytes() const
    {
        QFile f(QDir(m_dir.path()).filePath(QStringLiteral("202612.err")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void clearLog() { QFile::remove(QDir(m_dir.path()).filePath(QStringLiteral("202612.err"))); }

    // Board-like layout: code, quantity (number, no decimals), name, one more text column.
    static void layout(SpreadFixture &f)
    {
        // Column 1 gets the same trailing arguments as the locked column in deleteKey. The fill
        // checks expect column 1 to be locked and column 2 to show yellow.
        f.CS1.SetInit(0, 3, 35, 0, 12, true, true, false, QStringLiteral("1"), true);
        f.CS1.SetColType(1, QStringLiteral("코드"), QStringLiteral("코드"), 8, QString(), 1, 60, 2, true, 0, 2, false,
                         true);
        f.CS1.SetColType(2, QStringLiteral("지시\n수량"), QStringLiteral("수량"), 8, QString(), 13, 60, 0, true, 1);
        f.CS1.SetColType(3, QStringLiteral("품명"), QStringLiteral("품명"), 20);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Holding the clock fixes the log file's name and the timestamp that failingStatement
        // expects at the start of the log.
        FixedClock::hold(QDateTime(QDate(2026, 12, 14), QTime(9, 5, 33)));
        // Builds MES_Korvan.sqlite in m_dir from kGridSql. lostDatabaseReconnects later copies
        // this same file.
        QVERIFY(!TestDb::openPlant(m_dir.path(), QString::fromUtf8(kGridSql), false).isEmpty());
    }
    void init()
    {
        MsgBox::clearHistory();
        MsgBox::setAutoAnswer(true);
        clearLog();
        // closedConnection and the "connection closed" row of fillCellByCell close the connection,
        // so it is reopened here for the next test.
        if (!gAdoCn || !gAdoCn->isOpen()) {
            gsDBName = QStringLiteral("MES_Korvan");
            QVERIFY(gfDB_CONNECT());
        }
        // Cleared again, so that no box shown while reconnecting counts against the test.
        MsgBox::clearHistory();
    }

    // Fields go to columns by position (names play no part), with values bound; fields beyond the
    // grid's columns are dropped; the column layout reaches every filled row.
    void fillByPosition()
    {
        SpreadFixture f;
        layout(f);
        // An open result set is planted to check that the fill closes it.
        gAdoRs.assign({QStringLiteral("X")}, {{1}}); // a result left open does not survive the fill
        SqlStatement st;
        // The alias "anything" shows that field names are ignored. The bound "004" drops one row,
        // leaving '001', '002' and 'it''s' in that order.
        st.line(QStringLiteral("SELECT K AS anything, N, S, EXTRA FROM G"))
            .line(QStringLiteral("WHERE K <> ? ORDER BY K"), {QStringLiteral("004")});
        QCOMPARE(f.CS1.SetbindRS(st, QStringLiteral("frm_Test")), 3);
        QVERIFY(!gAdoRs.isOpen());
        QVERIFY(!MousePointer::isHourglass());
        QCOMPARE(f.ss->maxRows(), 3);
        QCOMPARE(f.column(1), QStringLiteral("001,002,it's"));
        // column() joins cells with commas. 1234.5 shows as "1,235" with no decimals and a
        // thousands separator, the NULL shows as empty, and 7 follows, which gives "1,235", "",
        // "7".
        QCOMPARE(f.column(2), QStringLiteral("1,235,,7"));
        QCOMPARE(f.column(3), QStringLiteral("가나다,,x"));
        // The cell's value keeps the full 1234.5 behind the rounded text, and the NULL in row 2
        // reads back as 0.
        QCOMPARE(f.CS1.ValueWithColID(QStringLiteral("수량"), 1).toString(), QStringLiteral("1234.5"));
        QCOMPARE(f.CS1.ValueWithColID(QStringLiteral("수량"), 2).toString(), QStringLiteral("0"));
        QCOMPARE(f.marks(), QStringLiteral("- - -"));
        QCOMPARE(f.back(2, 3), kYellow);
        QVERIFY(f.locked(1, 3));
        // Header row -1000 returns the column caption, embedded newline included.
        QCOMPARE(f.ss->text(2, -1000), QStringLiteral("지시\n수량"));
        QVERIFY(MsgBox::history().isEmpty());

        // A scanned text with a quote is a value, never part of the statement.
        QCOMPARE(
            f.CS1.SetbindRS(SqlStatement(QStringLiteral("SELECT K, N, S FROM G WHERE K = ?"), {QStringLiteral("it's")}),
                            QStringLiteral("frm_Test")),
            1);
        // Refilling replaces the three earlier rows with the single matching row.
        QCOMPARE(f.column(1), QStringLiteral("it's"));
        // Fewer fields than columns: the rest stay empty.
        QCOMPARE(
            f.CS1.SetbindRS(SqlStatement(QStringLiteral("SELECT K FROM G ORDER BY K")), QStringLiteral("frm_Test")), 4);
        // All four rows are filled, but only column 1 has a field, so column 3 is four empty
        // cells.
        QCOMPARE(f.column(3), QStringLiteral(",,,"));
    }

    // The data-fill event: raised for each filled cell of the columns that ask for it, row by
    // row; a handler's rewrite shows; columns beyond the statement's fields raise nothing.
    void dataFillEvent()
    {
        SpreadFixture f;
        layout(f);
        QList<QPair<int, int>> raised;
        // The handler records each (column, row) pair and appends "!" to column 3, to check that a
        // rewrite made during the fill stays.
        connect(f.ss.get(), &fpSpread::DataFill, this, [&](int col, int row) {
            raised << qMakePair(col, row);
            if (col == 3) f.ss->setText(col, row, f.ss->text(col, row) + QStringLiteral("!"));
        });
        const SqlStatement st(QStringLiteral("SELECT K, N, S FROM G ORDER BY K"));
        QCOMPARE(f.CS1.SetbindRS(st, QStringLiteral("frm_Test")), 4);
        // No column has asked for the event yet, so nothing is raised.
        QVERIFY(raised.isEmpty());
        f.CS1.SetDataFillEvent(3, true);
        f.CS1.SetDataFillEvent(1, true);
        QCOMPARE(f.CS1.SetbindRS(st, QStringLiteral("frm_Test")), 4);
        // Column 3 was switched on before column 1, yet the events still come row by row, and
        // within each row by column.
        QCOMPARE(raised, (QList<QPair<int, int>>{{1, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {3, 3}, {1, 4}, {3, 4}}));
        // Rows run 001, 002, 004, it's. The NULL and the empty name each raise an event too, so
        // they become "!".
        QCOMPARE(f.column(3), QStringLiteral("가나다!,!,!,x!"));
        raised.clear();
        f.CS1.SetDataFillEvent(1, false);
        // Column 3 is still switched on, but a two-field statement never fills it, and column 1 is
        // now off, so nothing is raised.
        QCOMPARE(f.CS1.SetbindRS(SqlStatement(QStringLiteral("SELECT K, N FROM G")), QStringLiteral("frm_Test")), 4);
        QVERIFY(raised.isEmpty());
        f.CS1.SetDataFillEvent(-1, true);
        // After SetDataFillEvent(-1, true) a one-field statement fills only column 1, so exactly
        // one event is raised, for row 1.
        QCOMPARE(f.CS1.SetbindRS(SqlStatement(QStringLiteral("SELECT K FROM G WHERE K = ?"), {QStringLiteral("002")}),
                                 QStringLiteral("frm_Test")),
                 1);
        QCOMPARE(raised, (QList<QPair<int, int>>{{1, 1}}));
    }

    void emptyResult()
    {
        SpreadFixture f;
        layout(f);
        QCOMPARE(f.CS1.SetbindRS(SqlStatement(QStringLiteral("SELECT K, N, S FROM G")), QStringLiteral("frm_Test")), 4);
        QCOMPARE(
            f.CS1.SetbindRS(SqlStatement(QStringLiteral("SELECT K, N, S FROM G WHERE K = ?"), {QStringLiteral("none")}),
                            QStringLiteral("frm_Test")),
            0);
        // An empty result takes away every row but keeps the three columns, their captions and
        // their IDs.
        QCOMPARE(f.ss->maxRows(), 0);
        QCOMPARE(f.ss->maxCols(), 3);
        QCOMPARE(f.ss->text(3, -1000), QStringLiteral("품명"));
        QCOMPARE(f.ss->colFromId(QStringLiteral("품명")), 3);
        QVERIFY(MsgBox::history().isEmpty());
        // An empty result is not an error, so there is no box and no log entry.
        QVERIFY(logBytes().isEmpty());
    }

    // Connection closed: -99 silently, no reconnect, the grid keeps its rows.
    void closedConnection()
    {
        SpreadFixture f;
        layout(f);
        QCOMPARE(f.CS1.SetbindRS(SqlStatement(QStringLiteral("SELECT K, N, S FROM G")), QStringLiteral("frm_Test")), 4);
        // The database is closed underneath the connection object, so the fill sees a closed
        // connection.
        gAdoCn->db().close();
        QCOMPARE(
            f.CS1.SetbindRS(SqlStatement(QStringLiteral("SELECT K FROM G WHERE 1 = 0")), QStringLiteral("frm_Test")),
            -99);
        // Returning -99 leaves the four earlier rows untouched.
        QCOMPARE(f.ss->maxRows(), 4);
        QCOMPARE(f.column(1), QStringLiteral("001,002,it's,004"));
        QVERIFY(!gAdoCn->isOpen());
        QVERIFY(MsgBox::history().isEmpty());
        QVERIFY(logBytes().isEmpty());
        QVERIFY(!MousePointer::isHourglass());
    }

    // The fill cell by cell: field n in column n. A failure reaches the caller as false, shown
    // and logged under the member, the grid emptied (its first step) and drawing on again.
    void fillCellByCell_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("fills");
        QTest::newRow("rows") << "SELECT K, N, S, EXTRA FROM G ORDER BY K" << false << true;
        QTest::newRow("syntax error") << "SELEC K FROM G" << false << false;
        QTest::newRow("missing table") << "SELECT K FROM NO_SUCH_TABLE" << false << false;
        QTest::newRow("empty text") << "" << false << false;
        QTest::newRow("connection closed") << "SELECT K FROM G" << true << false;
    }
    void fillCellByCell()
    {
        QFETCH(QString, sql);
        QFETCH(bool, closed);
        QFETCH(bool, fills);
        SpreadFixture f;
        layout(f);
        // One row is filled first, so a failing case can show the grid was emptied to 0 rows.
        QCOMPARE(f.CS1.SetbindRS(SqlStatement(QStringLiteral("SELECT K FROM G WHERE K = '001'")), QStringLiteral("x")),
                 1);
        MsgBox::clearHistory();
        if (closed) {
            gAdoCn->db().close();
            // Cancel refuses the error handler's offer to reconnect, so the fill fails.
            MsgBox::setNextAnswer(MsgBox::Cancel); // the error handler's reconnect offer
        }
        QCOMPARE(f.CS1.fillSpread(SqlStatement(sql)), fills);
        // Drawing must be back on after success and after failure alike.
        QVERIFY(f.ss->redraw());
        QList<MsgBox::Shown> h = MsgBox::history();
        if (fills) {
            QCOMPARE(f.column(1), QStringLiteral("001,002,004,it's"));
            // Here 004 sorts before it's. Its 0.25 shows as "0" with no decimals, between the ""
            // for 002 and the 7 for it's.
            QCOMPARE(f.column(2), QStringLiteral("1,235,,0,7"));
            QVERIFY(h.isEmpty());
            QVERIFY(logBytes().isEmpty());
            return;
        }
        QCOMPARE(f.ss->maxRows(), 0);
        // Over a closed connection the reconnect question may come first. It is dropped so that
        // exactly one error box remains.
        if (closed && !h.isEmpty() && h.first().buttons == MsgBox::RetryCancel) h.removeFirst();
        QCOMPARE(h.size(), 1);
        QVERIFY(!h.at(0).text.isEmpty());
        const QString log = QString::fromUtf8(logBytes());
        // The log names clsSpread.fillSpread as the location, not the form, followed by the box's
        // text.
        QVERIFY2(log.contains(QStringLiteral("ERR LOCATION : clsSpread.fillSpread / ") + h.at(0).text),
                 qPrintable(log));
        // The logged error number must be a real code, not 0.
        QVERIFY2(log.contains(QStringLiteral("ERR NO(")) && !log.contains(QStringLiteral("ERR NO(0)")),
                 qPrintable(log));
    }

    void failingStatement_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("syntax error") << "SELEC K FROM G";
        QTest::newRow("missing table") << "SELECT K FROM NO_SUCH_TABLE";
        QTest::newRow("empty text") << "";
    }
    // A failing statement: 0, the description in a box and in the log with the form's name,
    // and the rows shown before stay.
    void failingStatement()
    {
        QFETCH(QString, sql);
        SpreadFixture f;
        layout(f);
        QCOMPARE(f.CS1.SetbindRS(SqlStatement(QStringLiteral("SELECT K, N, S FROM G")), QStringLiteral("frm_Test")), 4);
        // The colour set here must survive the failing fill, and the check below reads it back
        // from cell 1,1.
        f.CS1.SetColor(-1, -1, 1, 1, QColor(SpreadColor::Finished));
        QCOMPARE(f.CS1.SetbindRS(SqlStatement(sql), QStringLiteral("frm_Test")), 0);
        QCOMPARE(f.ss->maxRows(), 4);
        QCOMPARE(f.column(1), QStringLiteral("001,002,it's,004"));
        QCOMPARE(f.back(1, 1), QRgb(0xff8080));
        const QList<MsgBox::Shown> h = MsgBox::history();
        QCOMPARE(h.size(), 1);
        QVERIFY(!h.at(0).text.isEmpty());
        const QString log = QString::fromUtf8(logBytes());
        // Each log entry starts with the held clock's timestamp on a CRLF-terminated line, then
        // the error number.
        QVERIFY2(log.startsWith(QStringLiteral("[2026년12월14일 09시05분33초]\r\nERR NO(")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("ERR LOCATION : frm_Test / ") + h.at(0).text + QStringLiteral("\r\n")),
                 qPrintable(log));
        // A bad statement does not close the connection.
        QVERIFY(gAdoCn->isOpen());
        QVERIFY(!MousePointer::isHourglass());
    }

    // The database file behind the connection vanished: the failure reads as the general one
    // (-2147467259), so the fill first runs the connect routine (its own box reports the failed
    // open), then shows and logs the error; the grid keeps its rows.
    void lostDatabaseReconnects()
    {
        // A copy is used, so deleting it later leaves the shared MES_Korvan database alone.
        const QString lost = QDir(m_dir.path()).filePath(QStringLiteral("LOST.sqlite"));
        QVERIFY(QFile::copy(QDir(m_dir.path()).filePath(QStringLiteral("MES_Korvan.sqlite")), lost));
        gsDBName = QStringLiteral("LOST");
        QVERIFY(gfDB_CONNECT());
        SpreadFixture f;
        layout(f);
        QCOMPARE(f.CS1.SetbindRS(SqlStatement(QStringLiteral("SELECT K FROM G")), QStringLiteral("frm_Test")), 4);
        MsgBox::clearHistory();
        QVERIFY(QFile::remove(lost));
        // Renaming to GONE makes the fill's connect routine fail to open a database.
        gsDBName = QStringLiteral("GONE");
        MsgBox::setNextAnswer(MsgBox::Ok);     // the connect routine's failure box
        // The answers are used in the order the boxes appear: first the connect failure, then the
        // error handler's retry question.
        MsgBox::setNextAnswer(MsgBox::Cancel); // no further retry from the error handler
        QCOMPARE(f.CS1.SetbindRS(SqlStatement(QStringLiteral("SELECT K FROM G")), QStringLiteral("frm_Test")), 0);
        QCOMPARE(f.ss->maxRows(), 4);
        const QList<MsgBox::Shown> h = MsgBox::history();
        // At least two boxes appear. The first is the failed open, and the last is the error that
        // gets logged.
        QVERIFY(h.size() >= 2);
        QVERIFY2(h.first().text.startsWith(QStringLiteral("데이타베이스를 OPEN 할수 없습니다.")),
                 qPrintable(h.first().text));
        QVERIFY(logBytes().contains("ERR NO(-2147467259)"));
        QVERIFY(logBytes().contains("ERR LOCATION : frm_Test / " + h.last().text.toUtf8()));
        // Restores the name that init uses whenever it has to reconnect.
        gsDBName = QStringLiteral("MES_Korvan");
    }

    void cellAccessByType()
    {
        SpreadFixture f;
        f.CS1.SetInit(0, 6);
        f.CS1.SetColType(1, QStringLiteral("수량"), QStringLiteral("수량"), 8, QString(), 13, 60, 2, true, 1);
        f.CS1.SetColType(2, QStringLiteral("비고"), QStringLiteral("비고"));
        f.CS1.SetColType(3, QStringLiteral("출력"), QStringLiteral("출력"), 8, QString(), 7);
        f.CS1.SetColType(4, QStringLiteral("확인"), QStringLiteral("확인"), 8, QString(), 10);
        f.CS1.SetColType(5, QStringLiteral("금액"), QStringLiteral("금액"), 8, QString(), 12);
        f.CS1.SetColType(6, QStringLiteral("구분"), QStringLiteral("구분"), 8, QString(), 8);
        // The tab separates the two list items, as the comboList check further on confirms.
        f.CS1.SetCboAddList(6, -1, QStringLiteral("주간\t야간"), 1);
        // Set while the grid has no rows, the button caption still shows on row 2 once rows are
        // added.
        f.CS1.SetCellText(QStringLiteral("출력"), -1, QStringLiteral("출력")); // before any row exists
        f.ss->setMaxRows(2);

        // Empty cells.
        QCOMPARE(f.CS1.ValueWithColID(QStringLiteral("수량"), 1), QVariant(0));
        QCOMPARE(f.CS1.ValueWithColID(QStringLiteral("금액"), 1), QVariant(0));
        QCOMPARE(f.CS1.ValueWithColID(QStringLiteral("비고"), 1).toString(), QString());
        QCOMPARE(f.CS1.TextWithColID(QStringLiteral("수량"), 1), QString());
        // A number: value and displayed text apart.
        f.CS1.ValueWithColID(QStringLiteral("수량"), 1, 12.5);
        QCOMPARE(f.CS1.ValueWithColID(QStringLiteral("수량"), 1).toString(), QStringLiteral("12.5"));
        // The value stays 12.5, while the text uses the column's two decimals, giving "12.50".
        QCOMPARE(f.CS1.TextWithColID(QStringLiteral("수량"), 1), QStringLiteral("12.50"));
        f.CS1.TextWithColID(QStringLiteral("수량"), 2, QStringLiteral("1,234"));
        // Typed text with a thousands separator is parsed to 1234, then displayed again as
        // "1,234.00".
        QCOMPARE(f.CS1.GetValue(1, 2).toString(), QStringLiteral("1234"));
        QCOMPARE(f.CS1.GetText(1, 2), QStringLiteral("1,234.00"));
        // SetCellText by type: number "" writes 0; check boxes take nothing; buttons get the caption.
        f.CS1.SetCellText(QStringLiteral("수량"), 2, QString());
        QCOMPARE(f.CS1.GetCellText(QStringLiteral("수량"), 2), QStringLiteral("0"));
        f.CS1.SetCellText(QStringLiteral("확인"), 1, QStringLiteral("1"));
        // SetCellText leaves a check box alone, so "1" is ignored. Only SetValue, on the next
        // line, ticks it.
        QCOMPARE(f.CS1.GetCellText(QStringLiteral("확인"), 1), QStringLiteral("0"));
        f.CS1.SetValue(4, 1, 1);
        QCOMPARE(f.CS1.GetCellText(QStringLiteral("확인"), 1), QStringLiteral("1"));
        QCOMPARE(f.ss->sheet()->style(3, 2).buttonText, QStringLiteral("출력"));
        // The button has its caption in the style, yet GetCellText still returns empty.
        QCOMPARE(f.CS1.GetCellText(QStringLiteral("출력"), 2), QString());
        f.CS1.SetCellText(QStringLiteral("비고"), 1, QStringLiteral("메모"));
        QCOMPARE(f.CS1.GetCellText(QStringLiteral("비고"), 1), QStringLiteral("메모"));
        f.CS1.TextWithColID(QStringLiteral("구분"), 1, QStringLiteral("야간"));
        QCOMPARE(f.CS1.GetCellText(QStringLiteral("구분"), 1), QStringLiteral("야간"));
        QCOMPARE(f.ss->sheet()->style(6, 2).comboList, QStringList({QStringLiteral("주간"), QStringLiteral("야간")}));
        // Block text, notes.
        f.CS1.SetBolckText(2, 2, 1, 2, QStringLiteral("b"));
        // The block covers column 2, rows 1 and 2, so both rows get "b".
        QCOMPARE(f.column(2), QStringLiteral("b,b"));
        f.CS1.SetCellNote(2, 2, QStringLiteral("note"));
        QCOMPARE(f.CS1.GetCellNote(2, 2), QStringLiteral("note"));
        // Row-header search.
        f.CS1.SetText(0, 2, RowMark::NewData);
        QCOMPARE(f.CS1.FindRow(RowMark::NewData), 2);
        // FindRow returns 0 when no row carries the mark.
        QCOMPARE(f.CS1.FindRow(RowMark::Delete), 0);
    }

    // Delete key outside edit mode empties an unlocked cell; locked cells and cells being
    // edited keep their content.
    void deleteKey()
    {
        SpreadFixture f;
        f.CS1.SetInit(0, 2);
        f.CS1.SetColType(1, QStringLiteral("A"), QStringLiteral("A"));
        // Column B is locked, with the same arguments as layout's column 1.
        f.CS1.SetColType(2, QStringLiteral("B"), QStringLiteral("B"), 10, QString(), 1, 60, 2, true, 0, 2, false, true);
        f.rows({{QStringLiteral("a1"), QStringLiteral("b1")}, {QStringLiteral("a2"), QStringLiteral("b2")}});
        f.ss->show();
        f.ss->setFocus();
        f.ss->setActiveCell(1, 1);
        QTest::keyClick(f.ss.get(), Qt::Key_Delete);
        QCOMPARE(f.ss->text(1, 1), QString());
        f.ss->setActiveCell(2, 1);
        QTest::keyClick(f.ss.get(), Qt::Key_Delete);
        // A locked cell keeps its text when Delete is pressed.
        QCOMPARE(f.ss->text(2, 1), QStringLiteral("b1"));
        f.ss->setActiveCell(1, 2);
        f.ss->setEditMode(true);
        auto *ed = f.ss->findChild<QLineEdit *>();
        QVERIFY(ed);
        ed->setCursorPosition(0);
        // In edit mode, Delete removes the character after the cursor, so "a2" becomes "2" once
        // Return commits it.
        QTest::keyClick(ed, Qt::Key_Delete);
        QTest::keyClick(ed, Qt::Key_Return);
        QCOMPARE(f.ss->text(1, 2), QStringLiteral("2"));
    }

    // The events the screens handle: click with column and row, button press and release,
    // change only when the operator changed a cell.
    void gridEvents()
    {
        SpreadFixture f;
        f.CS1.SetInit(0, 3, 35);
        f.CS1.SetColType(1, QStringLiteral("A"), QStringLiteral("A"));
        f.CS1.SetColType(2, QStringLiteral("출력"), QStringLiteral("출력"), 10, QString(), 7);
        f.CS1.SetColType(3, QStringLiteral("L"), QStringLiteral("L"), 10, QString(), 1, 60, 2, true, 0, 2, false, true);
        // Row -1 puts the caption on every row of the button column.
        f.CS1.SetCellText(QStringLiteral("출력"), -1, QStringLiteral("출력"));
        f.ss->setMaxRows(3);
        f.ss->show();
        QSignalSpy click(f.ss.get(), &fpSpread::Click), button(f.ss.get(), &fpSpread::ButtonClicked),
            change(f.ss.get(), &fpSpread::Change), dbl(f.ss.get(), &fpSpread::DblClick);
        // The model's index is zero-based, whereas the grid's columns and rows start at 1.
        auto centre = [&](int col, int row) {
            return f.ss->visualRect(f.ss->sheet()->index(row - 1, col - 1)).center();
        };
        // Clicking a locked cell still raises Click with column 3 and row 2, and makes row 2 the
        // active row.
        Tap::tapCell(f.ss.get(), 3, 2);
        QCOMPARE(click.size(), 1);
        QCOMPARE(click.at(0).at(0).toInt(), 3);
        QCOMPARE(click.at(0).at(1).toInt(), 2);
        QCOMPARE(f.ss->activeRow(), 2);
        Tap::tapCell(f.ss.get(), 2, 3);
        // Clicking a button raises ButtonClicked twice: once on press, with a third argument of 1,
        // and once on release, with 0.
        QCOMPARE(button.size(), 2);
        QCOMPARE(button.at(0).at(2).toInt(), 1);
        QCOMPARE(button.at(1).at(1).toInt(), 3);
        QCOMPARE(button.at(1).at(2).toInt(), 0);
        QTest::mouseDClick(f.ss->viewport(), Qt::LeftButton, {}, centre(3, 1));
        QCOMPARE(dbl.size(), 1);

        f.CS1.TextWithColID(QStringLiteral("A"), 1, QStringLiteral("set by the screen"));
        // A value set by the code raises no Change. Only the operator's edit does.
        QCOMPARE(change.size(), 0);
        f.ss->setActiveCell(1, 1);
        f.ss->setFocus();
        // Typing a letter outside edit mode opens the editor and replaces the cell's content.
        QTest::keyClick(f.ss.get(), Qt::Key_X);
        auto *ed = f.ss->findChild<QLineEdit *>();
        QVERIFY(ed);
        QTest::keyClicks(ed, QStringLiteral("yz"));
        QTest::keyClick(ed, Qt::Key_Return);
        QCOMPARE(f.ss->text(1, 1), QStringLiteral("xyz")); // typing replaced the content
        QCOMPARE(change.size(), 1);
        QCOMPARE(change.at(0).at(1).toInt(), 1);
        // The move down after Enter only shows once pending events have run.
        QCoreApplication::processEvents();
        QCOMPARE(f.ss->activeRow(), 2); // Enter moves down
    }
};

QTEST_MAIN(tst_spread_bind)
#include "tst_spread_bind.moc"
