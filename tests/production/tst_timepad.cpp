// Start and end time pads: key sequences on the real keys, the check of a confirmed time (the start
// pad takes only a whole HH:MM from 00:00 to 23:59, the end pad also a lone hour), what each pad
// does with it, and closing.
#include "support/FixedClock.h"
#include "tests/production/picker_fixture.h"

#include "production/frm_S_endtime.h"
#include "production/frm_S_starttime.h"

#include <QtTest>

using namespace PickerFixture;

namespace {

// Each pad's result on confirm: Written puts the time into the pad's KEYPAD_no (the start pad also
// into the day report's start label), Rejected writes nothing and shows one error box, Silent
// writes nothing and shows no box.
enum Outcome { Written, Rejected, Silent };

// Presses the keys of `keys` ("B" is backspace) on the pad.
void press(TimePadForm *pad, const QString &keys)
{
    // Each character is one tap, so `keys` may hold only digits and 'B'; a digit picks its key
    // from cmdNum by its value.
    for (const QChar c : keys) tap(c == QLatin1Char('B') ? pad->cmdBackSpace : pad->cmdNum[c.digitValue()]);
}

// The script is queued before Modal::show, which opens the pad and runs it. It captures locals by
// reference, so it has to finish before runPad returns. The display is read before the closing
// tap, because closing may clear it. Confirm taps cmdSave; otherwise Command14 closes the pad.
// Either way the pad must be hidden afterwards.
void runPad(TimePadForm *pad, const QString &keys, bool confirm, QString *shown)
{
    Modal::setNextScript([&](QWidget *w) {
        auto *p = static_cast<TimePadForm *>(w);
        press(p, keys);
        *shown = p->displayText();
        tap(confirm ? p->cmdSave : p->Command14);
        QVERIFY(!p->isVisible());
    });
    Modal::show(pad);
    flushDeletes();
}

} // namespace

class tst_timepad : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Key of the running S0002 job, looked up once for the whole run. Each test reopens that job
    // by this key.
    QString m_op;

    // One table serves both pads. The start and end columns hold each pad's Outcome for the same
    // key sequence. For example, "12" shows "12": the start pad rejects it, while the end pad
    // writes it as a lone hour.
    void keys_data()
    {
        // clang-format off
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::newRow("four digits") << "1234" << "12:34" << int(Written) << int(Written);
        // The display holds at most four digits, so the fifth tap is ignored.
        QTest::newRow("a fifth digit changes nothing") << "12345" << "12:34" << int(Written) << int(Written);
        QTest::newRow("23:59") << "2359" << "23:59" << int(Written) << int(Written);
        QTest::newRow("09:05") << "0905" << "09:05" << int(Written) << int(Written);
        QTest::newRow("00:00") << "0000" << "00:00" << int(Written) << int(Written);
        QTest::newRow("24:00") << "2400" << "24:00" << int(Rejected) << int(Rejected);
        QTest::newRow("12:60") << "1260" << "12:60" << int(Rejected) << int(Rejected);
        QTest::newRow("single 5") << "5" << "5" << int(Rejected) << int(Rejected);
        QTest::newRow("single 2") << "2" << "2" << int(Rejected) << int(Written);
        QTest::newRow("hour only") << "12" << "12" << int(Rejected) << int(Written);
        // A partial minute such as "12:3" or "12:" is neither written nor reported on either pad.
        // A third backspace also drops the colon, leaving the lone hour "12".
        QTest::newRow("backspace to 12:3") << "1234B" << "12:3" << int(Silent) << int(Silent);
        QTest::newRow("backspace to 12:") << "1234BB" << "12:" << int(Silent) << int(Silent);
        QTest::newRow("backspace to 12") << "1234BBB" << "12" << int(Rejected) << int(Written);
        QTest::newRow("backspace on one digit") << "1B" << "" << int(Silent) << int(Silent);
        QTest::newRow("empty") << "" << "" << int(Silent) << int(Silent);
        // clang-format on
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(setUp(m_dir));
        m_op = runningRecord(QStringLiteral("S0002"));
        QVERIFY(!m_op.isEmpty());
    }

    // Every pad and the day report are unloaded, and their deletions flushed, before each row.
    // That way each row's checks see fresh forms and only its own message boxes.
    void init()
    {
        frm_S_starttime::unload();
        frm_S_endtime::unload();
        frm_S_dayReport::unload();
        flushDeletes();
        resetSeams();
    }

    // Releases the fixed clock that the fixture set up.
    void cleanupTestCase()
    {
        frm_S_dayReport::unload();
        flushDeletes();
        FixedClock::release();
    }

    void startPad_data() { keys_data(); }

    void startPad()
    {
        QFETCH(QString, keys);
        QFETCH(QString, display);
        QFETCH(int, start);
        const int outcome = start;
        frm_S_dayReport *day = openJob(m_op);
        // The start label is preset to 08:00, so any outcome other than Written shows up as the
        // label staying unchanged.
        day->lblStTime->setText(QStringLiteral("08:00"));
        QString shown;
        runPad(frm_S_starttime::instance(), keys, true, &shown);
        QCOMPARE(shown, display);
        QCOMPARE(day->lblStTime->text(), outcome == Written ? display : QStringLiteral("08:00"));
        QCOMPARE(frm_S_starttime::KEYPAD_no, outcome == Written ? display : QString());
        // A rejected start time gives exactly one critical box with only an OK button.
        if (outcome == Rejected) {
            QCOMPARE(MsgBox::history().size(), 1);
            const MsgBox::Shown b = MsgBox::history().first();
            QCOMPARE(b.text, QStringLiteral("시작시간이 잘못 입력되었습니다."));
            QCOMPARE(b.title, QStringLiteral("입력오류"));
            QCOMPARE(b.icon, MsgBox::Critical);
            QCOMPARE(b.buttons, MsgBox::OkOnly);
        } else {
            QVERIFY(MsgBox::history().isEmpty());
        }
    }

    void endPad_data() { keys_data(); }

    // The end pad checks the time the same way but leaves the day report's start label alone. A
    // written "12" only sets KEYPAD_no to "12".
    void endPad()
    {
        QFETCH(QString, keys);
        QFETCH(QString, display);
        QFETCH(int, end);
        const int outcome = end;
        frm_S_dayReport *day = openJob(m_op);
        day->lblStTime->setText(QStringLiteral("08:00"));
        QString shown;
        runPad(frm_S_endtime::instance(), keys, true, &shown);
        QCOMPARE(shown, display);
        QCOMPARE(day->lblStTime->text(), QStringLiteral("08:00")); // only checked
        QCOMPARE(frm_S_endtime::KEYPAD_no, outcome == Written ? display : QString());
        QCOMPARE(MsgBox::history().size(), outcome == Rejected ? 1 : 0);
        if (outcome == Rejected)
            QCOMPARE(MsgBox::history().first().text, QStringLiteral("종료시간이 잘못 입력되었습니다."));
    }

    // Both pads take the product, job key, process (from the day report's lblWC_code) and job date
    // from the open job, and both start with an empty display.
    void loadCopiesTheRunningJobsLabels()
    {
        frm_S_dayReport *day = openJob(m_op);
        for (TimePadForm *pad : {static_cast<TimePadForm *>(frm_S_starttime::instance()),
                                 static_cast<TimePadForm *>(frm_S_endtime::instance())}) {
            QCOMPARE(pad->lblProduct_code->text(), QStringLiteral("S0002"));
            QCOMPARE(pad->lblOp_seq_sub->text(), m_op);
            QCOMPARE(pad->lblProcess_code->text(), day->lblWC_code->text());
            QCOMPARE(pad->lblJakupdate->text(), day->lblJakupdate->text());
            QVERIFY(pad->displayText().isEmpty());
        }
        QCOMPARE(frm_S_starttime::instance()->windowTitle(), QStringLiteral("시작시간"));
        QCOMPARE(frm_S_endtime::instance()->windowTitle(), QStringLiteral("종료시간"));
    }

    // After "1015" the display shows 10:15, but closing with Command14 leaves the label at 08:00
    // and KEYPAD_no empty. The pad's display is empty afterwards.
    void closeWritesNothingAndAReopenedPadIsEmpty()
    {
        frm_S_dayReport *day = openJob(m_op);
        day->lblStTime->setText(QStringLiteral("08:00"));
        QString shown;
        runPad(frm_S_starttime::instance(), QStringLiteral("1015"), false, &shown);
        QCOMPARE(shown, QStringLiteral("10:15"));
        QCOMPARE(day->lblStTime->text(), QStringLiteral("08:00"));
        QCOMPARE(frm_S_starttime::KEYPAD_no, QString());
        QVERIFY(frm_S_starttime::instance()->displayText().isEmpty());
    }
};

QTEST_MAIN(tst_timepad)
#include "tst_timepad.moc"
