// The screen chrome: the clock strip from the terminal's clock, the quit path and the notice.
#include "support/FixedClock.h"
#include "UiTest.h"

#include "foundation/Clock.h"
#include "ui/FormRuntime.h"
#include "ui/frm_MSG_001.h"
#include "ui/frm_MSG_002.h"
#include "ui/Modal.h"
#include "ui/ScreenChrome.h"

#include <QLabel>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

class tst_screenchrome : public QObject {
    Q_OBJECT
    QList<int> m_exits;

private slots:
    void init()
    {
        m_exits.clear();
        ScreenChrome::setExit([this](int code) { m_exits << code; });
        Modal::clearScripts();
        Modal::clearHistory();
        Modal::setAutoClose(false);
    }
    void cleanup()
    {
        ScreenChrome::setExit({});
        FixedClock::release();
        frm_MSG_001::unload();
        frm_MSG_002::unload();
        UiTest::flushDeletes();
        QCOMPARE(Modal::pendingScripts(), 0);
    }

    // The strip shows the injected clock at once on start, then on every tick; the screen's own
    // per-tick work runs after the labels are written, with the same time.
    void clockStrip()
    {
        QDateTime now(QDate(2026, 1, 2), QTime(3, 4, 5));
        FixedClock::follow(now);
        QWidget screen;
        auto *lblDate = new QLabel(&screen);
        auto *lblTime = new QLabel(&screen);
        ScreenChrome chrome(&screen, lblDate, lblTime);
        QList<QDateTime> ticks;
        QString dateAtTick;
        chrome.onTick = [&](const QDateTime &t) {
            ticks << t;
            dateAtTick = lblDate->text();
        };

        QCOMPARE(chrome.Timer1->objectName(), u"Timer1"_s);
        QCOMPARE(chrome.Timer1->interval(), 1000);
        QCOMPARE(chrome.Timer1->parent(), &screen);
        QVERIFY(!chrome.Timer1->isActive());

        chrome.start();
        QVERIFY(chrome.Timer1->isActive());
        QCOMPARE(lblDate->text(), u"2026-01-02"_s);
        QCOMPARE(lblTime->text(), u"03:04:05"_s);
        QCOMPARE(dateAtTick, u"2026-01-02"_s);

        now = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59));
        chrome.tick();
        QCOMPARE(lblDate->text(), u"2026-12-31"_s);
        QCOMPARE(lblTime->text(), u"23:59:59"_s);
        QCOMPARE(ticks, (QList<QDateTime>{QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), now}));

        chrome.stop();
        QVERIFY(!chrome.Timer1->isActive());

        // A screen with one label only, or whose label is gone.
        delete lblTime;
        chrome.tick();
        QCOMPARE(lblDate->text(), u"2026-12-31"_s);
    }

    // The quit path: the dialog's yes key ends the program through the exit; no keeps it running.
    void confirmQuit_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("quits");
        QTest::newRow("yes") << u"Command14"_s << true;
        QTest::newRow("no") << u"Command1"_s << false;
    }
    void confirmQuit()
    {
        QFETCH(QString, key);
        QFETCH(bool, quits);
        Modal::setNextScript([key](QWidget *w) {
            QCOMPARE(w->objectName(), u"frm_MSG_002"_s);
            QVERIFY(UiTest::tap(w, key.toLatin1().constData()));
        });
        QCOMPARE(ScreenChrome::confirmQuit(), quits);
        QCOMPARE(m_exits, quits ? QList<int>{0} : QList<int>{});
        QCOMPARE(Modal::history(), QStringList{u"frm_MSG_002: 정말로 종료하시겠습니까?"_s});
    }

    // The notice: the message in the information dialog, shown modally until OK.
    void notice()
    {
        bool shown = false;
        Modal::setNextScript([&shown](QWidget *w) {
            shown = w->isVisible();
            QCOMPARE(w->findChild<QLabel *>(u"Lb_msg"_s)->text(), u"저장 실패"_s);
            QVERIFY(UiTest::tap(w, "Command14"));
        });
        ScreenChrome::notice(u"저장 실패"_s);
        QVERIFY(shown);
        QCOMPARE(Modal::history(), QStringList{u"frm_MSG_001: 저장 실패"_s});
        QVERIFY(!frm_MSG_001::exists());
        QVERIFY(m_exits.isEmpty());
    }
};

QTEST_MAIN(tst_screenchrome)
#include "tst_screenchrome.moc"
