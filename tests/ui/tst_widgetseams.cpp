// The widget side of foundation's seams: a real box when no answer is queued, the on-screen
// pointer following the layer's hourglass, and the input-method switch.
#include "foundation/MousePointer.h"
#include "foundation/MsgBox.h"
#include "ui/FormRuntime.h"
#include "ui/InputMethod.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Each test starts from an empty MsgBox history (see init), so the history checks below count only
// the boxes that test showed.
class tst_widgetseams : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and before every data row, so a box answered in one row
    // never shows up in the next row's history count.
    void init() { MsgBox::clearHistory(); }

    // Each row pairs a button set with the key pressed in the real box and the MsgBox answer
    // expected back; the escape row shows that dismissing an OK/Cancel box reports Cancel.
    void boxShownAndAnswered_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("press"); // the standard button pressed; 0: closed with Escape
        QTest::addColumn<int>("answer");
        QTest::newRow("yes of yes/no") << int(MsgBox::YesNo) << int(QMessageBox::Yes) << int(MsgBox::Yes);
        QTest::newRow("no of yes/no") << int(MsgBox::YesNo) << int(QMessageBox::No) << int(MsgBox::No);
        QTest::newRow("escape cancels") << int(MsgBox::OkCancel) << 0 << int(MsgBox::Cancel);
    }
    void boxShownAndAnswered()
    {
        QFETCH(int, buttons);
        QFETCH(int, press);
        QFETCH(int, answer);
        QString title, text;
        // MsgBox::show blocks in the box's own event loop, so the reply is queued beforehand as a
        // zero-delay single shot; it runs once the modal box is active, records its title and
        // text, then clicks the chosen button or presses Escape.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // When no QMessageBox is the active modal widget, nothing is recorded, and the title
            // and text comparisons below fail.
            if (!box) return;
            title = box->windowTitle();
            text = box->text();
            if (press)
                box->button(QMessageBox::StandardButton(press))->click();
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        const MsgBox::Button got = MsgBox::show(QStringLiteral("저장하시겠습니까?"), MsgBox::Buttons(buttons),
                                                MsgBox::Question, QStringLiteral("확인"));
        QCOMPARE(int(got), answer);
        QCOMPARE(title, QStringLiteral("확인"));
        QCOMPARE(text, QStringLiteral("저장하시겠습니까?"));
        // One real box gives exactly one history entry, and that entry holds the same answer show
        // returned.
        QCOMPARE(MsgBox::history().size(), 1);
        QCOMPARE(int(MsgBox::history().at(0).answer), answer);
    }

    // The standard box reads like the touch dialogs: their message font and finger-sized keys.
    void boxHasTheTouchLook()
    {
        int textPixels = 0;
        QList<QSize> keys;
        // The message label is found by its Qt object name, qt_msgbox_label; every button's size
        // is collected before OK closes the box.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) return;
            textPixels = QFontInfo(box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->font()).pixelSize();
            for (QAbstractButton *b : box->buttons()) keys << b->size();
            box->button(QMessageBox::Ok)->click();
        });
        MsgBox::show(QStringLiteral("사원번호나 비밀번호가 틀립니다."), MsgBox::OkCancel, MsgBox::Critical);
        // formFont turns 18 points into qRound(18 * 96 / 72) = 24 pixels, so the label must report
        // 24 pixels, whatever the screen's dpi.
        QCOMPARE(textPixels, QFontInfo(formFont(QStringLiteral("굴림"), 18, true)).pixelSize());
        QCOMPARE(keys.size(), 2);
        // Each key must be at least as large as fpBtn's size hint of 2100 x 1000 twips.
        for (const QSize &k : keys)
            QVERIFY(k.width() >= twipsSize(2100, 1000).width() && k.height() >= twipsSize(2100, 1000).height());
    }

    void queuedAnswerShowsNothing()
    {
        MsgBox::setNextAnswer(MsgBox::No);
        // With an answer queued, show returns it at once, and no modal widget is ever opened.
        QCOMPARE(MsgBox::show(QStringLiteral("x"), MsgBox::YesNo), MsgBox::No);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void pointerFollowsHourglass()
    {
        // Hourglass calls do not stack: two sets are undone by one reset, and a reset with no
        // override active leaves none.
        QVERIFY(!QGuiApplication::overrideCursor());
        MousePointer::setHourglass();
        MousePointer::setHourglass();
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        MousePointer::setDefault();
        QVERIFY(!QGuiApplication::overrideCursor()); // one reset undoes both
        MousePointer::setDefault();
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void imeEnglish()
    {
        QLineEdit box;
        // The uppercase hint is set first to show that gfIME_ENGLISH adds its hints to those
        // already on the box instead of replacing them.
        box.setInputMethodHints(Qt::ImhUppercaseOnly);
        gfIME_ENGLISH(&box);
        QVERIFY(box.inputMethodHints().testFlag(Qt::ImhPreferLatin));
        QVERIFY(box.inputMethodHints().testFlag(Qt::ImhNoPredictiveText));
        QVERIFY(box.inputMethodHints().testFlag(Qt::ImhUppercaseOnly)); // other hints stay
        QVERIFY(!box.inputMethodHints().testFlag(Qt::ImhLatinOnly));    // the operator may switch back
        // A null widget is passed too; the test only needs the call to return.
        gfIME_ENGLISH(nullptr);
    }
};

QTEST_MAIN(tst_widgetseams)
#include "tst_widgetseams.moc"
