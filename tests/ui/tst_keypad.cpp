// The numeric keypad driven key by key through the modal seam.
#include "ui/FormRuntime.h"
#include "ui/frmKey2.h"
#include "ui/Modal.h"
#include "UiTest.h"

#include <QCloseEvent>
#include <QtTest>

using namespace UiTest;

// Every test shows the keypad through Modal::show with a queued script that taps keys while the
// keypad is up, then checks frmKey2::KEYPAD_no after the showing returns.
class tst_keypad : public QObject {
    Q_OBJECT

    // Shows the keypad, taps `keys`, and reports the display and whether it stayed open.
    struct Run {
        // Read while the keypad was still shown, after the last key.
        QString display;
        // Whether the keypad was still visible after the last key; false means a key closed it.
        bool open = false;
        // Whether the display was empty when the script began, before any key.
        bool startedEmpty = false;
    };
    // The script captures r and keys by reference; this is sound because Modal::show runs the
    // script and returns before r is handed back.
    Run showAndTap(const QStringList &keys)
    {
        Run r;
        Modal::setNextScript([&](QWidget *f) {
            // The cast holds because the widget shown below is frmKey2::instance().
            auto *k = static_cast<frmKey2 *>(f);
            r.startedEmpty = k->Text2->text().isEmpty();
            // A key name that tap cannot find fails the test with that name and leaves the script
            // early.
            for (const QString &key : keys) QVERIFY2(tap(f, key.toLatin1().constData()), qPrintable(key));
            r.display = k->Text2->text();
            r.open = k->isVisible();
        });
        Modal::show(frmKey2::instance());
        return r;
    }

private slots:
    void init()
    {
        Modal::clearScripts();
        // With auto-close off the keypad stays up until a key or the script closes it, so the
        // script's taps decide the result.
        Modal::setAutoClose(false);
    }
    void cleanup()
    {
        frmKey2::unload();
        flushDeletes();
        // Every queued script must have been used by a showing; a leftover one would run in the
        // next test.
        QCOMPARE(Modal::pendingScripts(), 0);
    }

    void keys_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("display"); // after the keys, while still open
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("result"); // KEYPAD_no after the showing
        // Digit keys in display order 1 to 9, then 0.
        const QStringList d = {"cmd1", "cmd2", "cmd3", "cmd4", "cmd5", "cmd6", "cmd7", "cmd8", "cmd9", "cmd0"};
        // The value is a string, so leading zeros survive: 0, 0, 7 gives "007".
        QTest::newRow("0-0-7 confirm") << QStringList{"cmd0", "cmd0", "cmd7", "Command13"} << "" << false << "007";
        QTest::newRow("every digit") << (d + QStringList{"Command13"}) << "" << false << "1234567890";
        // Confirm with nothing typed neither closes nor hands back anything; KEYPAD_no ends as "",
        // not the preset "stale".
        QTest::newRow("confirm on empty stays open") << QStringList{"Command13"} << "" << true << "";
        QTest::newRow("confirm on empty, then a digit") << QStringList{"Command13", "cmd5"} << "5" << true << "";
        QTest::newRow("close after digits") << QStringList{"cmd1", "cmd2", "Command14"} << "" << false << "";
        // Backspace on an empty display does nothing and later digits still type.
        QTest::newRow("backspace on empty") << QStringList{"cmdBackSpace", "cmd3"} << "3" << true << "";
        QTest::newRow("backspace") << QStringList{"cmd1", "cmd2", "cmdBackSpace"} << "1" << true << "";
        QTest::newRow("clear") << QStringList{"cmd1", "cmd2", "cmdCrea", "cmd9"} << "9" << true << "";
        QTest::newRow("blank keys do nothing") << QStringList{"cmd4", "Command19", "Command20"} << "4" << true << "";
    }
    void keys()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, display);
        QFETCH(bool, open);
        QFETCH(QString, result);
        // The preset shows that each way the showing ends overwrites KEYPAD_no, including closes
        // without a value.
        frmKey2::KEYPAD_no = QStringLiteral("stale");
        const Run r = showAndTap(keys);
        QVERIFY(r.startedEmpty);
        QCOMPARE(r.open, open);
        // The display column is checked only for rows where the keypad stayed open.
        if (open) QCOMPARE(r.display, display); // the seam then closes it without a value
        QCOMPARE(frmKey2::KEYPAD_no, result);
        // However the showing ends, the keypad instance is gone afterwards.
        QVERIFY(!frmKey2::exists());
    }

    // Each showing must start with an empty display, even right after a confirmed value.
    void secondShowingStartsEmpty()
    {
        showAndTap({"cmd4", "cmd2", "Command13"});
        QCOMPARE(frmKey2::KEYPAD_no, QStringLiteral("42"));
        // Lets the deferred deletion of the unloaded keypad run before instance() is asked for
        // again.
        flushDeletes();
        const Run again = showAndTap({"cmd1", "cmd2"});
        QVERIFY(again.startedEmpty);
        QCOMPARE(again.display, QStringLiteral("12"));
        const Run third = showAndTap({"Command13"});
        QVERIFY(third.startedEmpty);
        // Confirm on the fresh empty display keeps it open, so the "12" of the previous showing
        // did not carry over.
        QVERIFY(third.open);
    }

    // Closing any other way gives "", never the value of an earlier showing.
    void otherClosesGiveEmpty_data()
    {
        QTest::addColumn<bool>("autoMode");
        QTest::newRow("auto mode") << true;
        QTest::newRow("window closed by the system") << false;
    }
    void otherClosesGiveEmpty()
    {
        QFETCH(bool, autoMode);
        // Leaves "5" in KEYPAD_no so the later "" proves it was overwritten and not kept.
        showAndTap({"cmd5", "Command13"});
        QCOMPARE(frmKey2::KEYPAD_no, QStringLiteral("5"));
        if (autoMode) {
            Modal::setAutoClose(true);
        } else {
            Modal::setNextScript([](QWidget *f) {
                tap(f, "cmd8");
                // close() stands for the window being closed by the system; the 8 typed before it
                // is not handed back.
                f->close();
                QVERIFY(!f->isVisible());
            });
        }
        Modal::show(frmKey2::instance());
        QCOMPARE(frmKey2::KEYPAD_no, QString());
        QVERIFY(!frmKey2::exists());
    }

    // The one ask the screens use: the keypad at its own place, whatever is typed into, giving
    // what was confirmed, "" after a close even when an earlier value was left.
    void askOpensAtItsPlace_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("result");
        QTest::newRow("confirmed") << QStringList{"cmd3", "cmd1", "Command13"} << "31";
        QTest::newRow("closed") << QStringList{"cmd3", "Command14"} << "";
    }
    void askOpensAtItsPlace()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, result);
        frmKey2::KEYPAD_no = QStringLiteral("stale");
        QPoint shownAt;
        Modal::setNextScript([&](QWidget *f) {
            // The position is read while the keypad is shown, after ask() has placed it.
            shownAt = f->pos();
            for (const QString &key : keys) QVERIFY2(tap(f, key.toLatin1().constData()), qPrintable(key));
        });
        QCOMPARE(frmKey2::ask(), result);
        // The same point as twipsPoint(795, 3000) that the layout test expects.
        QCOMPARE(shownAt, QPoint(53, 200));
    }

    // Keys are finger-sized, inside the keypad and apart; the display shows typed digits.
    void layout()
    {
        frmKey2 *k = frmKey2::instance();
        // At its own place, 795, 3000 twips: its margin passes the 768-pixel screen's bottom, every
        // key lies on the screen.
        QCOMPARE(k->pos(), twipsPoint(795, 3000));
        QCOMPARE(k->size(), twipsSize(9615, 9000));
        const QList<fpBtn *> keys = k->findChildren<fpBtn *>();
        QCOMPARE(keys.size(), 16);
        for (fpBtn *a : keys) {
            // Each key must be at least 60 by 60 pixels, as the name in the message shows which
            // one failed.
            QVERIFY2(a->width() >= 60 && a->height() >= 60, qPrintable(a->objectName()));
            QVERIFY(k->rect().contains(a->geometry()));
            // A key's screen rectangle is the keypad's position plus the key's position inside it;
            // it must lie within the 1280 by 768 screen.
            QVERIFY2(QRect(0, 0, 1280, 768).contains(QRect(k->pos() + a->pos(), a->size())),
                     qPrintable(a->objectName()));
            QVERIFY(!a->geometry().intersects(k->Text2->geometry()));
            // Every pair of distinct keys is checked, so any overlap between two keys fails.
            for (fpBtn *b : keys) QVERIFY(a == b || !a->geometry().intersects(b->geometry()));
        }
        QImage shot;
        Modal::setNextScript([&](QWidget *f) {
            tap(f, "cmd1");
            tap(f, "cmd2");
            tap(f, "cmd5");
            // Captured while the display shows 125, before the close key ends the showing.
            shot = render(f, QStringLiteral("frmKey2.png"));
            tap(f, "Command14");
        });
        Modal::show(k);
        // More than 300 black pixels in that area show the typed digits were drawn.
        QVERIFY(countNear(shot, twipsRect(240, 600, 9015, 975), Qt::black) > 300);
    }
};

QTEST_MAIN(tst_keypad)
#include "tst_keypad.moc"
