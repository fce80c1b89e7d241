// The inspection keypads on the keypad contract: words replace the display, a digit or point
// after a word starts a number, a point never starts an entry but may follow any other character,
// backspace removes a word whole, the display holds at most 60 characters, confirm needs a value,
// close gives nothing, each showing starts empty.
#include "screen_fixture.h"

#include "inspection/frmKey2_jaju_Vc.h"

#include <QApplication>
#include <QtTest>

using namespace ScreenFx;

class tst_jaju_keypad : public QObject {
    Q_OBJECT

    // Shows the keypad, presses `keys` (and types `typed` first), then confirms; the result.
    static QString run(const QString &keys, const QString &typed = QString(), QString *display = nullptr)
    {
        Modal::setNextScript([=](QWidget *w) {
            auto *k = qobject_cast<frmKey2_jaju *>(w);
            QVERIFY(k);
            QCOMPARE(k->Text2->text(), QString());
            if (!typed.isEmpty()) QTest::keyClicks(k->Text2, typed);
            pressKeys(k, keys);
            if (display) *display = k->Text2->text();
            tap(k->Command13);
        });
        Modal::show(frmKey2_jaju::instance());
        flushDeletes();
        return frmKey2_jaju::KEYPAD_no;
    }

private slots:
    void init()
    {
        Modal::clearScripts();
        Modal::setAutoClose(true);
        frmKey2_jaju::KEYPAD_no = QStringLiteral("before");
    }

    void keys_data()
    {
        // clang-format off
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        QTest::newRow("digits") << "" << "120" << "120";
        QTest::newRow("one point") << "" << "12.5" << "12.5";
        QTest::newRow("1 then two points") << "" << "1.." << "1..";
        QTest::newRow("points between digits") << "" << "1..5." << "1..5.";
        QTest::newRow("point cannot start") << "" << ".5" << "5";
        QTest::newRow("OK then a digit") << "" << "K5" << "5";
        QTest::newRow("NG then a point") << "" << "G." << "";
        QTest::newRow("word replaces a number") << "" << "12G" << "NG";
        QTest::newRow("word replaces a word") << "" << "KG" << "NG";
        QTest::newRow("backspace removes a word") << "" << "G<" << "";
        QTest::newRow("backspace one character") << "" << "12<" << "1";
        QTest::newRow("backspace on empty") << "" << "<<" << "";
        QTest::newRow("typed OK is a word") << "OK" << "7" << "7";
        QTest::newRow("typed ok is not a word") << "ok" << "7" << "ok7";
        QTest::newRow("typed OK, backspace") << "OK" << "<" << "";
        QTest::newRow("typed number takes another point") << "1.2" << "." << "1.2.";
        // clang-format on
    }
    void keys()
    {
        QFETCH(QString, typed);
        QFETCH(QString, keys);
        QFETCH(QString, display);
        QString shown;
        const QString result = run(keys, typed, &shown);
        QCOMPARE(shown, display);
        // Confirm on an empty display does nothing: the script's cancel then gives "".
        QCOMPARE(result, display);
    }

    void displayIsCappedAt60()
    {
        QString shown;
        run(QString(70, QLatin1Char('7')), QString(), &shown);
        QCOMPARE(shown.size(), 60);
        run(QString(), QString(65, QLatin1Char('x')), &shown);
        QCOMPARE(shown.size(), 60);
        run(QString(59, QLatin1Char('1')) + QStringLiteral(".2"), QString(), &shown);
        QCOMPARE(shown, QString(59, QLatin1Char('1')) + QLatin1Char('.'));
    }

    void confirmNeedsAValueCloseGivesNothing()
    {
        Modal::setNextScript([](QWidget *w) {
            auto *k = qobject_cast<frmKey2_jaju *>(w);
            tap(k->Command13);
            QVERIFY(k->isVisible()); // still open
            pressKeys(k, QStringLiteral("42"));
            tap(k->Command14);
        });
        Modal::show(frmKey2_jaju::instance());
        QCOMPARE(frmKey2_jaju::KEYPAD_no, QString());
        flushDeletes();
        // The next showing starts empty and the result outlives the keypad.
        QCOMPARE(run(QStringLiteral("9")), QStringLiteral("9"));
        QVERIFY(!frmKey2_jaju::exists());
        QCOMPARE(frmKey2_jaju::KEYPAD_no, QStringLiteral("9"));
    }

    void vcKeypadTakesTypedText()
    {
        Modal::setNextScript([](QWidget *w) {
            auto *k = qobject_cast<frmKey2_jaju_Vc *>(w);
            QVERIFY(k);
            QCOMPARE(k->size(), twipsSize(9525, 4110));
            QCOMPARE(k->pos(), twipsPoint(9795, 3000)); // where the inspection keypad opens
            tap(k->Command13);
            QVERIFY(k->isVisible());
            QTest::keyClicks(k->Text2, QStringLiteral("3.25"));
            tap(k->Command13);
        });
        Modal::show(frmKey2_jaju_Vc::instance());
        QCOMPARE(frmKey2_jaju_Vc::KEYPAD_no, QStringLiteral("3.25"));
        flushDeletes();
        Modal::setNextScript([](QWidget *w) {
            auto *k = qobject_cast<frmKey2_jaju_Vc *>(w);
            QCOMPARE(k->Text2->text(), QString());
            QTest::keyClicks(k->Text2, QStringLiteral("1"));
            tap(k->Command14);
        });
        Modal::show(frmKey2_jaju_Vc::instance());
        QCOMPARE(frmKey2_jaju_Vc::KEYPAD_no, QString());
        flushDeletes();
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tst_jaju_keypad t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_jaju_keypad.moc"
