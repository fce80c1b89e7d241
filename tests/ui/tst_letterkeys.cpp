// The two letter keyboards driven key by key through the modal seam: the one-point rule, the
// contract's confirm and close, the hidden shift key and the masked display.
#include "ui/frmKey2_English.h"
#include "ui/frmKey2_EnglishandNum.h"
#include "ui/Modal.h"
#include "UiTest.h"

#include <QtTest>

using namespace UiTest;

// Tests run on the letters-and-digits keyboard except where frmKey2_English is named; each showing
// is driven by a queued Modal script as in the keypad tests.
class tst_letterkeys : public QObject {
    Q_OBJECT

    struct Run {
        QString display;
        // The keyboard's point flag, "0" or "1", read after the last key.
        QString dotFlag;
        bool open = false;
        bool startedEmpty = false;
    };
    // K must offer instance(), Text2, dotFlag() and setMasked(); both keyboards are used through
    // it.
    template <class K> Run showAndTap(const QStringList &keys, bool masked = false)
    {
        Run r;
        Modal::setNextScript([&](QWidget *f) {
            auto *k = static_cast<K *>(f);
            // A fresh showing needs both an empty display and the point flag at "0".
            r.startedEmpty = k->Text2->text().isEmpty() && k->dotFlag() == QLatin1String("0");
            for (const QString &key : keys) QVERIFY2(tap(f, key.toLatin1().constData()), qPrintable(key));
            r.display = k->Text2->text();
            r.dotFlag = k->dotFlag();
            r.open = k->isVisible();
        });
        K *k = K::instance();
        // Masking is set before each showing; the masked test shows it does not carry over to the
        // next showing.
        k->setMasked(masked);
        Modal::show(k);
        return r;
    }

    // Letters and digits map to "cmd" plus the lower-case character, so "ab1.5=" gives cmda, cmdb,
    // cmd1, Command3, cmd5, Command13; an upper-case C means clear and x means close, so those
    // letter keys cannot be named this way.
    static QStringList keysOf(const QString &typed)
    {
        QStringList out;
        for (QChar c : typed) {
            if (c == QLatin1Char('.'))
                out << "Command3";
            else if (c == QLatin1Char('-'))
                out << "Command15";
            else if (c == QLatin1Char('<'))
                out << "cmdBackSpace";
            else if (c == QLatin1Char('C'))
                out << "cmdCrea";
            else if (c == QLatin1Char('='))
                out << "Command13";
            else if (c == QLatin1Char('x'))
                out << "Command14";
            else
                out << QStringLiteral("cmd") + c.toLower();
        }
        return out;
    }

private slots:
    void init()
    {
        Modal::clearScripts();
        Modal::setAutoClose(false);
    }
    void cleanup()
    {
        // Both keyboards are unloaded since a test may have used either.
        frmKey2_EnglishandNum::unload();
        frmKey2_English::unload();
        flushDeletes();
        QCOMPARE(Modal::pendingScripts(), 0);
    }

    // Keys as typed: letters and digits by name, "." point, "-" dash, "<" backspace, "C" clear,
    // "=" confirm, "x" close (letters here in lower case stand for the letter keys).
    void sequences_data()
    {
        // clang-format off
        QTest::addColumn<QString>("typed");
        // Empty in rows where the keyboard closed.
        QTest::addColumn<QString>("display");   // while open ("" when closed)
        QTest::addColumn<QString>("dotFlag");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("result");
        // Letters come out in upper case: "ab1.5" is handed back as "AB1.5".
        QTest::newRow("A B 1 . 5 confirm") << "ab1.5=" << "" << "" << false << "AB1.5";
        QTest::newRow("two points give one") << ".." << "." << "1" << true << "";
        // After 1, point, 5, two backspaces leave "1" but the flag stays "1", so a new point is
        // refused.
        QTest::newRow("point refused after backspace") << "1.5<<." << "1" << "1" << true << "";
        // Backspacing down to empty resets the flag, so a point is accepted again.
        QTest::newRow("point again once emptied") << "1.<<." << "." << "1" << true << "";
        // Clear resets the flag as well.
        QTest::newRow("clear allows a point") << "1.C." << "." << "1" << true << "";
        QTest::newRow("point first") << ".5" << ".5" << "1" << true << "";
        // A dash leaves the point flag at "0".
        QTest::newRow("dash and letters") << "z-9q" << "Z-9Q" << "0" << true << "";
        QTest::newRow("backspace on empty") << "<" << "" << "0" << true << "";
        QTest::newRow("confirm on empty stays open") << "=" << "" << "0" << true << "";
        QTest::newRow("close after typing") << "abx" << "" << "" << false << "";
        QTest::newRow("blank keys") << "k" << "K" << "0" << true << "";
        // clang-format on
    }
    void sequences()
    {
        QFETCH(QString, typed);
        QFETCH(QString, display);
        QFETCH(QString, dotFlag);
        QFETCH(bool, open);
        QFETCH(QString, result);
        QStringList keys = keysOf(typed);
        // keysOf has no character for the blank keys, so only this row appends them by name; the
        // display stays "K".
        if (QTest::currentDataTag() == QLatin1String("blank keys"))
            keys << "Command1"
                 << "Command20";
        frmKey2_EnglishandNum::KEYPAD_no = QStringLiteral("stale");
        const Run r = showAndTap<frmKey2_EnglishandNum>(keys);
        QVERIFY(r.startedEmpty);
        QCOMPARE(r.open, open);
        if (open) {
            QCOMPARE(r.display, display);
            QCOMPARE(r.dotFlag, dotFlag);
        }
        // A keyboard left open is closed by the seam without a value, so KEYPAD_no becomes "", not
        // the preset "stale".
        QCOMPARE(frmKey2_EnglishandNum::KEYPAD_no, open ? QString() : result);
        QVERIFY(!frmKey2_EnglishandNum::exists());
    }

    // The letters-only keyboard: the same rules, no digit keys, a fresh entry at each showing.
    void lettersOnly()
    {
        // q, point, dash, then a refused point; backspace removes the dash and the flag still
        // refuses the last point, leaving "Q.".
        const Run r = showAndTap<frmKey2_English>(keysOf("q.-.<."));
        QCOMPARE(r.display, QStringLiteral("Q.")); // the dash went, the point stays refused
        showAndTap<frmKey2_English>(keysOf("mes="));
        QCOMPARE(frmKey2_English::KEYPAD_no, QStringLiteral("MES"));
        // Lets the unloaded keyboard's deletion run, so instance() below is a fresh one.
        flushDeletes();
        frmKey2_English *k = frmKey2_English::instance();
        // The letters-only keyboard has no digit key.
        QVERIFY(!child(k, "cmd1"));
        QVERIFY(k->Text2->text().isEmpty());
        QCOMPARE(k->dotFlag(), QStringLiteral("0"));
    }

    void layout_data()
    {
        QTest::addColumn<bool>("withDigits");
        QTest::newRow("letters and digits") << true;
        QTest::newRow("letters") << false;
    }
    void layout()
    {
        QFETCH(bool, withDigits);
        KeypadForm *k = withDigits ? static_cast<KeypadForm *>(frmKey2_EnglishandNum::instance())
                                   : static_cast<KeypadForm *>(frmKey2_English::instance());
        // Shown directly, without the modal seam, so its placement and key visibility can be read.
        k->show();
        // At its own place; the keyboard with digits (7500 twips from 6000) moved up onto the
        // 768-pixel screen.
        const QPoint own = withDigits ? twipsPoint(3510, 6000) : twipsPoint(795, 3000);
        QCOMPARE(k->x(), own.x());
        // The keyboard with digits sits with its bottom on the board's bottom, its height taken
        // from the board's own twips size; the other keeps its own y.
        QCOMPARE(k->y(),
                 withDigits ? twipsSize(19200, 11505).height() - k->height() : own.y()); // on the board's bottom
        QVERIFY(QRect(0, 0, 1280, 768).contains(k->frameGeometry()));
        QCOMPARE(k->size(), withDigits ? twipsSize(12000, 7500) : twipsSize(12000, 7005));
        QList<fpBtn *> shown;
        for (fpBtn *b : k->findChildren<fpBtn *>())
            if (b->isVisible()) shown << b;
        // Counting only visible keys: 44 with digits, 34 with letters only.
        QCOMPARE(shown.size(), withDigits ? 10 + 26 + 1 + 7 : 26 + 1 + 7);
        auto *shift = k->findChild<fpBtn *>(QStringLiteral("cmdshift"));
        // The shift key exists on both keyboards but is never shown.
        QVERIFY(shift && !shift->isVisible());
        for (fpBtn *a : shown) {
            QVERIFY2(k->rect().contains(a->geometry()), qPrintable(a->objectName()));
            QVERIFY(!a->geometry().intersects(k->Text2->geometry()));
            for (fpBtn *b : shown)
                QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                         qPrintable(a->objectName() + " " + b->objectName()));
        }
        QCOMPARE(k->findChild<fpBtn *>("cmda")->caption(), QStringLiteral("A"));
        QCOMPARE(k->findChild<fpBtn *>("cmda")->backColor(), QColor(208, 208, 208));
        // Hidden again so cleanup can unload it.
        k->hide();
    }

    // Password mode: the display shows marks, the value comes back as typed.
    void masked()
    {
        QString shown;
        Modal::setNextScript([&](QWidget *f) {
            for (const char *key : {"cmdp", "cmd7", "Command3"}) tap(f, key);
            auto *k = static_cast<frmKey2_EnglishandNum *>(f);
            // displayText() is what the display shows; text() keeps the typed value.
            shown = k->Text2->displayText();
            tap(f, "Command13");
        });
        frmKey2_EnglishandNum::instance()->setMasked(true);
        Modal::show(frmKey2_EnglishandNum::instance());
        QCOMPARE(frmKey2_EnglishandNum::KEYPAD_no, QStringLiteral("P7."));
        // Three keys typed, three marks shown, none of them the typed characters.
        QCOMPARE(shown.size(), 3);
        QVERIFY(!shown.contains(QLatin1Char('P')) && !shown.contains(QLatin1Char('7')));
        flushDeletes();
        // The masked setting goes with the unloaded instance; the next instance starts plain.
        QVERIFY(!frmKey2_EnglishandNum::instance()->masked()); // the next showing is plain again
    }
};

QTEST_MAIN(tst_letterkeys)
#include "tst_letterkeys.moc"
