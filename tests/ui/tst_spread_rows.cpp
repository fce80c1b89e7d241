// Row marks and row checks: adding, inserting, copying and cancelling rows, the mark transitions,
// delete marks, the searches for new rows, empty key cells and duplicates.
#include "support/Tap.h"
#include "tst_spread_fixture.h"

#include "foundation/MsgBox.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QtTest>

class tst_spread_rows : public QObject {
    Q_OBJECT

    // Four loaded rows; column 1 a key ("PK"), column 2 a locked name, column 3 an entry ("NU").
    static void grid(SpreadFixture &f, int rows = 4)
    {
        f.CS1.SetInit(0, 3);
        f.CS1.SetColType(1, QStringLiteral("코드"), QStringLiteral("코드"), 8, QStringLiteral("PK"), 1, 60, 2, true, 0,
                         2, false, true);
        f.CS1.SetColType(2, QStringLiteral("품명"), QStringLiteral("품명"), 8, QString(), 1, 60, 2, true, 0, 2, false,
                         true);
        f.CS1.SetColType(3, QStringLiteral("수량"), QStringLiteral("수량"), 8, QStringLiteral("NU"), 13, 60, 0, true, 1,
                         2, false, true);
        QList<QStringList> data;
        for (int r = 1; r <= rows; ++r)
            data << QStringList{QStringLiteral("c%1").arg(r), QStringLiteral("n%1").arg(r), QString::number(r)};
        f.rows(data);
    }
    static void select(SpreadFixture &f, int first, int last)
    {
        f.ss->setActiveCell(1, first);
        const QModelIndex a = f.ss->sheet()->index(first - 1, 0), b = f.ss->sheet()->index(last - 1, 2);
        f.ss->selectionModel()->select(QItemSelection(a, b), QItemSelectionModel::ClearAndSelect);
    }

private slots:
    void init()
    {
        MsgBox::clearHistory();
        MsgBox::setAutoAnswer(true);
    }

    void oneAddRow_data()
    {
        // clang-format off
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("codes");
        QTest::newRow("at the end, no position") << -1 << "- - - - -" << "c1,c2,c3,c4,";
        QTest::newRow("after the last row") << 5 << "- - - - ☞" << "c1,c2,c3,c4,";
        QTest::newRow("inside") << 2 << "- ☞ - - -" << "c1,,c2,c3,c4";
        // clang-format on
    }
    // The new row count comes back; a positioned row is marked new, and its key column opens
    // white and its entry column light yellow, both unlocked.
    void oneAddRow()
    {
        QFETCH(int, at);
        QFETCH(QString, marks);
        QFETCH(QString, codes);
        SpreadFixture f;
        grid(f);
        QCOMPARE(f.CS1.OneAddRow(at), 5);
        QCOMPARE(f.marks(), marks);
        QCOMPARE(f.column(1), codes);
        const int row = at > 0 ? at : 5;
        QCOMPARE(f.back(1, row), kWhite);
        QCOMPARE(f.back(3, row), kYellow);
        QVERIFY(!f.locked(1, row) && !f.locked(3, row));
        QVERIFY(f.locked(2, row));
        QVERIFY(f.locked(1, row == 2 ? 3 : 1)); // the loaded rows keep their lock
    }

    // The running-job screen's path: add after the last row, then cancel the selected new row.
    void addThenCancel()
    {
        SpreadFixture f;
        grid(f);
        QCOMPARE(f.CS1.OneAddRow(f.ss->maxRows() + 1), 5);
        f.ss->setActiveCell(1, 5);
        f.CS1.CancelRow();
        QCOMPARE(f.ss->maxRows(), 4);
        QCOMPARE(f.marks(), QStringLiteral("- - - -"));
    }

    // Cancelling a selection: new rows go, edited rows lose their mark and keep their cells.
    void cancelSelection()
    {
        SpreadFixture f;
        grid(f);
        f.CS1.SetText(0, 2, RowMark::Edited);
        f.CS1.SetText(2, 2, QStringLiteral("edited"));
        f.CS1.SetText(0, 3, RowMark::NewData);
        f.CS1.SetText(0, 4, RowMark::New);
        select(f, 2, 4);
        f.CS1.CancelRow();
        QCOMPARE(f.ss->maxRows(), 2);
        QCOMPARE(f.marks(), QStringLiteral("- -"));
        QCOMPARE(f.ss->text(2, 2), QStringLiteral("edited"));
        // Whole columns selected from their header: nothing happens.
        f.CS1.SetText(0, 1, RowMark::New);
        f.ss->show();
        Tap::tapCell(f.ss.get(), 2, 0);
        f.CS1.CancelRow();
        QCOMPARE(f.ss->maxRows(), 2);
        QCOMPARE(f.marks(), QStringLiteral("☞ -"));
    }

    // A one-row grid with its only cell selected is a one-row selection, not a whole column.
    void cancelOnlyRow()
    {
        SpreadFixture f;
        grid(f, 0);
        f.ss->show();
        QCOMPARE(f.CS1.OneAddRow(1), 1);
        Tap::tapCell(f.ss.get(), 2, 1);
        f.CS1.CancelRow();
        QCOMPARE(f.ss->maxRows(), 0);
    }

    void keyUpdateChk_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("after");
        QTest::newRow("loaded") << "" << 0 << "√";
        QTest::newRow("delete mark") << "X" << 0 << "√";
        QTest::newRow("edited stays") << "√" << 65 << "√";
        QTest::newRow("new") << "☞" << 0 << "▶";
        QTest::newRow("new with data stays") << "▶" << 65 << "▶";
        QTest::newRow("enter changes nothing") << "" << 13 << "";
    }
    void keyUpdateChk()
    {
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(QString, after);
        SpreadFixture f;
        grid(f);
        f.CS1.SetText(0, 3, before);
        f.CS1.KeyUpdateChk(key, 3, nullptr);
        QCOMPARE(f.ss->text(0, 3), after);
    }

    void keyUpdateChkEmptyGrid()
    {
        SpreadFixture f;
        grid(f, 0);
        f.CS1.KeyUpdateChk(65, 1, nullptr);
        QCOMPARE(f.ss->maxRows(), 0);
    }

    // Delete marks over a selection that holds a new row: the others are marked, the new one
    // stays, and the message comes once.
    void deleteChk()
    {
        SpreadFixture f;
        grid(f);
        f.CS1.SetText(0, 2, RowMark::New);
        select(f, 1, 3);
        f.CS1.DeleteChk();
        QCOMPARE(f.marks(), QStringLiteral("X ☞ X -"));
        QCOMPARE(MsgBox::history().size(), 1);
        QCOMPARE(MsgBox::history().at(0).text, QStringLiteral("입력한 데이타는 행취소 버턴을 누르세요."));
        QVERIFY(f.CS1.EditChk());
        // A delete mark cancelled returns to none.
        select(f, 1, 1);
        f.CS1.CancelRow();
        QCOMPARE(f.marks(), QStringLiteral("- ☞ X -"));
    }

    // Rows 1 and 3 tapped with Ctrl held: only those two are cancelled or marked, row 2 between
    // them is left as it was.
    void selectedRowsOnly_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("CancelRow") << true;
        QTest::newRow("DeleteChk") << false;
    }
    void selectedRowsOnly()
    {
        QFETCH(bool, cancel);
        SpreadFixture f;
        grid(f);
        f.ss->show();
        for (int r = 1; r <= 3; ++r) f.CS1.SetText(0, r, cancel ? RowMark::New : QString());
        Tap::tapCell(f.ss.get(), 2, 1);
        Tap::tapCell(f.ss.get(), 2, 3, Qt::ControlModifier);
        if (cancel) {
            f.CS1.CancelRow();
            QCOMPARE(f.column(1), QStringLiteral("c2,c4"));
            QCOMPARE(f.marks(), QStringLiteral("☞ -"));
        } else {
            f.CS1.DeleteChk();
            QCOMPARE(f.marks(), QStringLiteral("X - X -"));
        }
    }

    void markSearches()
    {
        SpreadFixture f;
        grid(f, 6);
        f.CS1.SetText(0, 3, RowMark::New);
        QVERIFY(!f.CS1.EditChk());
        QVERIFY(f.CS1.InsertChk());
        QCOMPARE(f.CS1.FindInsertRow(), 3);
        f.CS1.SetText(0, 3, QString());
        QVERIFY(!f.CS1.InsertChk());
        QCOMPARE(f.CS1.FindInsertRow(), -1);
        f.CS1.SetText(0, 2, RowMark::NewData);
        f.CS1.SetText(0, 5, RowMark::New);
        QCOMPARE(f.CS1.FindInsertRow(), 5);
        f.CS1.SetText(0, 4, RowMark::NewData);
        f.CS1.SetText(0, 6, RowMark::NewData);
        QCOMPARE(f.CS1.FindRcount(RowMark::NewData), 3);
        QCOMPARE(f.CS1.FindRcount(RowMark::Delete), 0);
    }

    void checkPKField()
    {
        SpreadFixture f;
        f.CS1.SetInit(0, 4);
        for (int c = 1; c <= 4; ++c)
            f.CS1.SetColType(c, QStringLiteral("h%1").arg(c), QStringLiteral("h%1").arg(c), 8,
                             c % 2 == 0 ? QStringLiteral("PK") : QString());
        f.rows({{"a", "b", "c", "d"}, {"a", "b", "c", "d"}, {"a", "k", "", ""}});
        QCOMPARE(f.CS1.CheckPKField(3), 4);
        QCOMPARE(f.CS1.CheckPKField(1), 0);
    }

    // Duplicates: the first match above the row, else below; empty cells count as values.
    void duplicates()
    {
        SpreadFixture f;
        f.CS1.SetInit(0, 2);
        f.CS1.SetColType(1, QStringLiteral("A"), QStringLiteral("A"));
        f.CS1.SetColType(2, QStringLiteral("B"), QStringLiteral("B"));
        f.rows(
            {{"p", "1"}, {"s", "1"}, {"q", "2"}, {"r", "3"}, {"s", "2"}, {"t", "4"}, {"s", "5"}, {"", ""}, {"", "9"}});
        QVERIFY(f.CS1.DuplicateChk(QStringLiteral("A"), 5));
        QCOMPARE(MsgBox::history().last().text, QStringLiteral("2 행에 중복된 값이 있습니다."));
        QCOMPARE(MsgBox::history().last().title, QStringLiteral("입력오류"));
        QCOMPARE(MsgBox::history().last().icon, MsgBox::Critical);
        QVERIFY(f.CS1.DuplicateChk(QStringLiteral("A"), 2)); // found below
        QCOMPARE(MsgBox::history().last().text, QStringLiteral("5 행에 중복된 값이 있습니다."));
        QVERIFY(f.CS1.DuplicateChk(QStringLiteral("A"), 8));
        QCOMPARE(MsgBox::history().last().text, QStringLiteral("9 행에 중복된 값이 있습니다."));
        MsgBox::clearHistory();
        QVERIFY(!f.CS1.DuplicateChk(QStringLiteral("A"), 1));
        QVERIFY(MsgBox::history().isEmpty());
        QVERIFY(f.CS1.DuplicateChk2(QStringLiteral("A"), QStringLiteral("B"), 3) == false);
        f.CS1.SetText(2, 7, QStringLiteral("1"));
        QVERIFY(f.CS1.DuplicateChk2(QStringLiteral("A"), QStringLiteral("B"), 2));
        QCOMPARE(MsgBox::history().last().text, QStringLiteral("7 행에 중복된 값이 있습니다."));
        QCOMPARE(f.ss->maxRows(), 9);
    }

    void removingRows()
    {
        SpreadFixture f;
        f.CS1.SetInit(0, 2);
        f.rows({{"a", "1"}, {"x", "2"}, {"x", "3"}, {"b", "4"}, {"x", "5"}});
        f.CS1.UnchkDelRow(QStringLiteral("x"), 1);
        QCOMPARE(f.column(2), QStringLiteral("1,4"));
        f.CS1.DeleteRow(1);
        QCOMPARE(f.column(2), QStringLiteral("4"));
    }

    // Insert and copy put a new row below the active row and start editing it.
    void insertAndCopy()
    {
        SpreadFixture f;
        grid(f, 3);
        f.CS1.SetAllLock(false);
        f.ss->show();
        f.ss->setActiveCell(2, 2);
        f.CS1.InsertRow();
        QCOMPARE(f.marks(), QStringLiteral("- - ☞ -"));
        QCOMPARE(f.ss->activeRow(), 3);
        QVERIFY(f.ss->editMode());
        f.ss->setEditMode(false);
        f.ss->setActiveCell(1, 1);
        f.CS1.CopyRow(1, 2);
        QCOMPARE(f.marks(), QStringLiteral("- ▶ - ☞ -"));
        QCOMPARE(f.ss->text(1, 2), QStringLiteral("c1"));
        QCOMPARE(f.ss->text(2, 2), QString());
        QCOMPARE(f.ss->text(3, 2), QStringLiteral("1"));
        QCOMPARE(f.ss->activeRow(), 2);
        QCOMPARE(f.ss->activeCol(), 1);
        f.ss->setEditMode(false);
        f.CS1.CopyRow(0);
        QCOMPARE(f.ss->maxRows(), 5);
    }
};

QTEST_MAIN(tst_spread_rows)
#include "tst_spread_rows.moc"
