// The picker skeleton through a small fixture picker on a table of its own: search boxes (none,
// one, two), listing on load and on the search key, confirm with and without a chosen row, close.
#include "support/Tap.h"
#include "support/TestDb.h"
#include "UiTest.h"

#include "foundation/ModDB.h"
#include "foundation/MsgBox.h"
#include "ui/clsSpread.h"
#include "ui/fpSpread.h"
#include "ui/PickerForm.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

PickerLayout layoutWith(int boxes)
{
    PickerLayout l;
    l.name = u"frm_Fixture"_s;
    if (boxes >= 1)
        l.searches << PickerSearchBox{
            u"lblCaptionName"_s, u"이름"_s, u"txtName"_s, {120, 180, 1800, 600}, {2010, 180, 4080, 600}};
    if (boxes >= 2)
        l.searches << PickerSearchBox{
            u"lblCaptionCode"_s, u"코드"_s, u"txtCode"_s, {120, 900, 1800, 600}, {2010, 900, 4080, 600}};
    return l;
}

// Lists table F narrowed by name and code; remembers what the confirm key handed it.
class FixturePicker : public Picker<FixturePicker> {
public:
    explicit FixturePicker(int boxes, bool closeOnNothing = false)
        : Picker(layoutWith(boxes)), m_closeOnNothing(closeOnNothing)
    {
        Form_Load();
    }
    FixturePicker() : FixturePicker(2) {}

    QList<int> confirmed;
    QString chosenName;

protected:
    ColumnTable columns() const override
    {
        return {{.rowHeight = 45, .fontSize = 18, .fontBold = true, .userColAction = false},
                {{.header = u"코드"_s, .width = 10}, {.header = u"이름"_s, .width = 25}}};
    }
    SqlStatement listStatement() const override
    {
        SqlStatement st(u"SELECT code, name FROM F WHERE 1 = 1"_s);
        if (!searchText(0).isEmpty()) st.line(u"AND name = ?"_s, {searchText(0)});
        if (!searchText(1).isEmpty()) st.line(u"AND code = ?"_s, {searchText(1)});
        st.line(u"ORDER BY code"_s);
        return st;
    }
    bool confirm(int row) override
    {
        confirmed << row;
        if (row) chosenName = CS1->TextWithColID(u"이름"_s, row);
        return row != 0 || m_closeOnNothing;
    }

private:
    bool m_closeOnNothing = false;
};

using Tap::tap;
using Tap::tapCell;

void typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

class tst_pickerform : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(!TestDb::openPlant(m_dir.path(),
                                   u"CREATE TABLE F (code TEXT, name TEXT);"
                                   "INSERT INTO F VALUES ('01', '김'), ('02', '이'), ('03', '김');"_s,
                                   false)
                     .isEmpty());
        MsgBox::setAutoAnswer(true);
    }
    void cleanup()
    {
        FixturePicker::unload();
        UiTest::flushDeletes();
        Modal::clearScripts();
        Modal::setAutoClose(false);
    }

    // The skeleton's controls, named and placed in twips, with as many search boxes as the
    // layout gives; the list is there on load.
    void skeleton_data()
    {
        QTest::addColumn<int>("boxes");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
    }
    void skeleton()
    {
        QFETCH(int, boxes);
        FixturePicker p(boxes);
        QCOMPARE(p.objectName(), u"frm_Fixture"_s);
        QCOMPARE(p.size(), twipsSize(8805, 11460));
        QCOMPARE(int(p.captions.size()), boxes);
        QCOMPARE(p.searchBox(0) != nullptr, boxes >= 1);
        QCOMPARE(p.searchBox(1) != nullptr, boxes >= 2);
        QCOMPARE(p.searchBox(2), nullptr);
        QVERIFY(p.searchText(2).isEmpty());
        if (boxes >= 2) {
            QCOMPARE(p.findChild<QLabel *>(u"lblCaptionCode"_s)->text(), u"코드"_s);
            QCOMPARE(p.searchBox(1)->objectName(), u"txtCode"_s);
            QCOMPARE(p.searchBox(1)->geometry(), twipsRect(2010, 900, 4080, 600));
        }
        QCOMPARE(p.cmd_query->geometry(), twipsRect(6240, 180, 2445, 1320));
        QCOMPARE(p.ss->geometry(), twipsRect(120, 1680, 8565, 8160));
        QCOMPARE(p.cmdSave->text(), u"등록"_s);
        QCOMPARE(p.ss->maxRows(), 3);
        QCOMPARE(glRowCnt, 3);
        QCOMPARE(p.CS1->TextWithColID(u"이름"_s, 2), u"이"_s);
    }

    // Typed search texts, as typed, narrow the list on the search key; emptied boxes list all.
    void search()
    {
        FixturePicker p;
        p.show();
        typeText(p.searchBox(0), u" 김 "_s);
        tap(p.cmd_query);
        QCOMPARE(p.ss->maxRows(), 0); // no name is " 김 "
        p.searchBox(0)->clear();
        typeText(p.searchBox(0), u"김"_s);
        tap(p.cmd_query);
        QCOMPARE(p.ss->maxRows(), 2);
        typeText(p.searchBox(1), u"03"_s);
        tap(p.cmd_query);
        QCOMPARE(p.ss->maxRows(), 1);
        QCOMPARE(p.CS1->TextWithColID(u"코드"_s, 1), u"03"_s);
        p.searchBox(0)->clear();
        p.searchBox(1)->clear();
        tap(p.cmd_query);
        QCOMPARE(p.ss->maxRows(), 3);
    }

    // The confirm key hands over the tapped row; with an empty list it hands over 0 and the
    // picker stays open unless the subclass closes it.
    void confirm()
    {
        Modal::setNextScript([](QWidget *w) {
            auto *p = static_cast<FixturePicker *>(w);
            tapCell(p->ss, 2, 3);
            tap(p->cmdSave);
        });
        FixturePicker *p = FixturePicker::instance();
        QPointer<FixturePicker> guard(p);
        Modal::show(p);
        QCOMPARE(p->confirmed, QList<int>{3});
        QCOMPARE(p->chosenName, u"김"_s);
        QVERIFY(!p->isVisible());
        UiTest::flushDeletes();
        QVERIFY(guard.isNull()); // the single instance unloaded
        QVERIFY(!FixturePicker::exists());

        FixturePicker q;
        q.show();
        typeText(q.searchBox(0), u"박"_s);
        tap(q.cmd_query);
        QCOMPARE(q.ss->maxRows(), 0);
        tap(q.cmdSave);
        QCOMPARE(q.confirmed, QList<int>{0});
        QVERIFY(q.isVisible());
        tap(q.Command14); // a picker built by hand only hides
        QVERIFY(!q.isVisible());
        QVERIFY(q.confirmed.size() == 1);
    }

    // Closing through the close key and through the modal seam's cancel.
    void close()
    {
        Modal::setNextScript([](QWidget *w) { tap(static_cast<FixturePicker *>(w)->Command14); });
        Modal::show(FixturePicker::instance());
        QVERIFY(!FixturePicker::exists());
        Modal::setAutoClose(true);
        Modal::show(FixturePicker::instance());
        QVERIFY(!FixturePicker::exists());
    }

    // The sizer scales the skeleton with the form.
    void scales()
    {
        FixturePicker p;
        p.show();
        p.resize(p.width() * 2, p.height() * 2);
        QCOMPARE(p.ss->geometry().width(), twipsRect(120, 1680, 8565, 8160).width() * 2);
    }
};

QTEST_MAIN(tst_pickerform)
#include "tst_pickerform.moc"
