// Countdown dialogs: 5 at load, then 4 to 0 on the ticks and the outcome true on the fifth;
// cancel ends at once with false and no later tick; a dialog shown again starts at 5. The tick
// is shortened so nothing waits five seconds.
#include "support/FixedClock.h"
#include "tests/production/picker_fixture.h"

#include "production/frm_MSG_End.h"
#include "production/frm_MSG_Start.h"
#include "production/frm_S_jakupjisi_list_Total.h"

#include <QTimer>
#include <QtTest>

using namespace PickerFixture;

namespace {

// One showing of a countdown dialog as the script saw it. `atLoad` and `secAtLoad` are taken
// before any tick. `ticks` holds the label text after each tick that came after the connection
// below. `secAtLoad` stays -1 if the script never ran.
struct Run {
    QString atLoad;
    int secAtLoad = -1;
    QStringList ticks;
    bool gone = false;
};

// Shows the dialog and records what it shows; taps cancel once `cancelAfter` ticks were seen.
template <class T> Run show(int cancelAfter = -1)
{
    // The script and the tick slot fill this local by reference, so it is read only after
    // `Modal::show` has returned. The script must not outlive this call.
    Run run;
    Modal::setNextScript([&](QWidget *w) {
        // There is no type check: every `T` passed to `show` must be a `CountdownForm`.
        auto *d = static_cast<CountdownForm *>(w);
        run.atLoad = d->Lb_Sec->text();
        // `lvSec()` need not match the label. For the start dialog it reads 4 while the label
        // still shows "5".
        run.secAtLoad = d->lvSec();
        QVERIFY(d->Lb_msg->text().startsWith(QStringLiteral("선택한 작업이   초 후에")));
        // The first text recorded is "4", so the form's own tick has already set the label when
        // this slot runs.
        QObject::connect(d->Timer2, &QTimer::timeout, d, [&run, d, cancelAfter] {
            run.ticks << d->Lb_Sec->text();
            // With the default -1 this never matches, because the list holds at least one entry
            // here. With 2, the cancel comes right after the "3" tick.
            if (int(run.ticks.size()) == cancelAfter) tap(d->Command14);
        });
        // `cancelAfter == 0` cancels before any tick, so `ticks` stays empty.
        if (cancelAfter == 0) tap(d->Command14);
        // `QTRY_VERIFY` spins the event loop while it polls, which lets the shortened ticks fire
        // until the dialog hides itself.
        QTRY_VERIFY(!d->isVisible());
        // At the 5 ms tick set in `initTestCase`, 60 ms is twelve tick lengths. A tick after the
        // close would have added to `ticks`.
        if (cancelAfter >= 0) QTest::qWait(60); // several tick lengths: no later tick
        run.gone = !d->isVisible();
    });
    Modal::show(T::instance());
    // Runs the deferred deletes so that `exists()` reports false once the dialog is gone.
    flushDeletes();
    return run;
}

} // namespace

class tst_countdown : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(setUp(m_dir));
        // With a 5 ms tick, the five ticks take about 25 ms. Setting 0 in `cleanupTestCase` undoes
        // this.
        Countdown::setTickMs(5);
    }

    void init() { resetSeams(); }

    void cleanupTestCase()
    {
        Countdown::setTickMs(0);
        frm_S_jakupjisi_list_Total::unload();
        frm_S_dayReport::unload();
        flushDeletes();
        FixedClock::release();
    }

    void stateCountsFiveDown()
    {
        // The countdown state is checked on its own, with no dialog. `tick()` returns true on the
        // fifth call only, when `shown` reaches "0".
        Countdown::State s;
        QCOMPARE(s.shown, QStringLiteral("5"));
        QStringList shown;
        QList<bool> last;
        for (int i = 0; i < 5; ++i) {
            last << s.tick();
            shown << s.shown;
        }
        QCOMPARE(shown, (QStringList{"4", "3", "2", "1", "0"}));
        QCOMPARE(last, (QList<bool>{false, false, false, false, true}));
    }

    void startRunsOutToTheBoard()
    {
        frm_S_jakupjisi_list_Total *board = frm_S_jakupjisi_list_Total::instance();
        // It is cleared first, so the true read afterwards can only come from the accepted
        // outcome.
        board->lvStartPop = false;
        const Run r = show<frm_MSG_Start>();
        QCOMPARE(r.atLoad, QStringLiteral("5"));
        QCOMPARE(r.secAtLoad, 4);
        QCOMPARE(r.ticks, (QStringList{"4", "3", "2", "1", "0"}));
        QVERIFY(r.gone);
        QVERIFY(board->lvStartPop);
        QCOMPARE(frm_MSG_Start::Result, Countdown::Outcome::Accepted);
        QVERIFY(!frm_MSG_Start::exists());
    }

    void cancelEndsAtOnceWithoutALaterTick()
    {
        frm_S_jakupjisi_list_Total *board = frm_S_jakupjisi_list_Total::instance();
        // It is set first, so the false read afterwards comes from the cancel.
        board->lvStartPop = true;
        const Run r = show<frm_MSG_Start>(2);
        QCOMPARE(r.ticks, (QStringList{"4", "3"}));
        QVERIFY(!board->lvStartPop);
        QCOMPARE(frm_MSG_Start::Result, Countdown::Outcome::Rejected);
        // shown again, it starts from 5
        const Run again = show<frm_MSG_Start>();
        QCOMPARE(again.atLoad, QStringLiteral("5"));
        QCOMPARE(again.ticks, (QStringList{"4", "3", "2", "1", "0"}));
        QVERIFY(board->lvStartPop);
    }

    void endGoesToTheRunningJob()
    {
        frm_S_dayReport *day = openJob(runningRecord(QStringLiteral("S0002")));
        day->lvStartPop = false;
        const Run r = show<frm_MSG_End>();
        QCOMPARE(r.ticks, (QStringList{"4", "3", "2", "1", "0"}));
        QVERIFY(day->lvStartPop);
        QCOMPARE(frm_MSG_End::Result, Countdown::Outcome::Accepted);
        // Cancels before the first tick; the `Run` itself is not needed.
        show<frm_MSG_End>(0);
        QVERIFY(!day->lvStartPop);
        QCOMPARE(frm_MSG_End::Result, Countdown::Outcome::Rejected);
        // The first entry of the modal history is the end dialog's own message.
        QVERIFY(Modal::history().first().contains(QStringLiteral("자동 종료됩니다.")));
    }
};

QTEST_MAIN(tst_countdown)
#include "tst_countdown.moc"
