// The sign-in and site-choice screens tapped as an operator would: keyboard entry into the boxes,
// three wrong tries end the program, a right one greets and opens the board, Enter signs in.
#include "foundation/Dialect.h"
#include "foundation/ModBas.h"
#include "foundation/ModDB.h"
#include "foundation/MsgBox.h"
#include "foundation/SignIn.h"
#include "tests/support/TestDb.h"
#include "ui/frm_S_Login.h"
#include "ui/frmKey2_EnglishandNum.h"
#include "ui/FrmLogIn.h"
#include "ui/Modal.h"
#include "ui/ScreenChrome.h"
#include "UiTest.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace UiTest;

// A Qt Test case that drives the sign-in form and the site-choice form through their widgets, as
// an operator would. The exit and board-opener hooks are set once for the whole run, so a quit or
// a successful sign-in is recorded in m_exits or m_boards rather than carried out. init and
// cleanup reset the shared globals, so each slot starts with no signed-in member and no leftover
// boxes or scripts.
class tst_signin_screen : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Exit codes the program asked for, in order. An empty list means the program kept running.
    QList<int> m_exits;
    // Counts calls to the board opener. Each successful sign-in or site choice adds one.
    int m_boards = 0;

    // Taps the box, then the keyboard's keys for `text`, then confirm.
    void typeInto(FrmLogIn *f, const char *box, const QString &text, bool *maskedSeen = nullptr)
    {
        // The script is queued before the tap that opens the keyboard, and it then runs on the
        // keyboard widget. text and maskedSeen are captured by value, but maskedSeen still points
        // at the caller's bool.
        Modal::setNextScript([=](QWidget *k) {
            if (maskedSeen) *maskedSeen = static_cast<frmKey2_EnglishandNum *>(k)->masked();
            for (QChar c : text) {
                // A '.' taps Command3, and every other character taps "cmd" plus its lower-case
                // form. For example, "0101" taps cmd0, cmd1, cmd0 and cmd1.
                const QString key = c == QLatin1Char('.') ? QStringLiteral("Command3")
                                                          : QStringLiteral("cmd") + c.toLower();
                QVERIFY2(tap(k, key.toLatin1().constData()), qPrintable(key));
            }
            // Command13 confirms the keyed text into the box. Its tap result is not checked, so a
            // missing key shows up only as a wrong box text in a later check.
            tap(k, "Command13");
        });
        QVERIFY(tap(f, box));
        // Runs the deferred deletions so the closed keyboard is gone before the next step queues a
        // new script.
        flushDeletes();
    }
    QStringList boxes() const
    {
        QStringList out;
        // Joins the title and text with "|", so each check can compare one string per box in the
        // order the boxes were shown.
        for (const MsgBox::Shown &s : MsgBox::history()) out << s.title + "|" + s.text;
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(!TestDb::create(m_dir.path(), QStringLiteral("MES_Korvan")).isEmpty());
        // The extra MASTER_CODE line is what lets typedAndEnter sign in with "mavru" and get the
        // member code MASTER.
        TestDb::writeDeploy(m_dir.path(), QStringLiteral("."), QString(), {QStringLiteral("MASTER_CODE=MAVRU")});
        // Set once for the run. Both lambdas capture this, and the test object outlives every
        // slot.
        ScreenChrome::setExit([this](int code) { m_exits << code; });
        SignIn::setBoardOpener([this] { ++m_boards; });
    }
    void init()
    {
        // Reopened for every test, because siteChoice switches the connection to another database
        // and other tests rename tables.
        QVERIFY(TestDb::useProgramFolder(m_dir.path(), QStringLiteral("MES_Korvan")));
        Modal::clearScripts();
        Modal::setAutoClose(false);
        MsgBox::clearHistory();
        m_exits.clear();
        m_boards = 0;
        // Cleared so that a check of gsMemberCode cannot pass on the previous test's sign-in.
        gsMemberCode.clear();
    }
    void cleanup()
    {
        FrmLogIn::unload();
        frm_S_Login::unload();
        flushDeletes();
        // Every queued script must have run. A leftover means a keyboard or dialog that was
        // expected never opened.
        QCOMPARE(Modal::pendingScripts(), 0);
    }

    void threeWrongEndTheProgram()
    {
        FrmLogIn *f = FrmLogIn::instance();
        f->show();
        typeInto(f, "txt_member_code", "0101");
        bool masked = false;
        typeInto(f, "txt_member_pass", "99", &masked);
        QVERIFY(masked);
        QCOMPARE(f->txt_member_code->text(), QStringLiteral("0101"));
        QCOMPARE(f->txt_member_pass->text(), QStringLiteral("99"));
        QVERIFY(frmKey2_EnglishandNum::KEYPAD_no.isEmpty()); // the password does not stay behind
        // The same wrong pair is tried three times. The third failure shows a Critical box and
        // asks to exit with 0, and it never opens the board.
        for (int i = 0; i < 3; ++i) QVERIFY(tap(f, "btn_ok"));
        QCOMPARE(boxes(), (QStringList{"로그인실패|로그인실패! (1회) 다시 확인하여 주시기 바랍니다.",
                                       "로그인실패|로그인실패! (2회) 다시 확인하여 주시기 바랍니다.",
                                       "로그인실패|비밀번호 3회 오류입니다. 프로그램을 종료합니다."}));
        QCOMPARE(MsgBox::history().at(2).icon, MsgBox::Critical);
        QCOMPARE(m_exits, QList<int>{0});
        QCOMPARE(m_boards, 0);
        QVERIFY(gsMemberCode.isEmpty());
    }

    void wrongThenRight()
    {
        FrmLogIn *f = FrmLogIn::instance();
        f->show();
        typeInto(f, "txt_member_code", "0102");
        typeInto(f, "txt_member_pass", "1");
        QVERIFY(tap(f, "btn_ok"));
        // tryCount is the number of the coming try, so it reads 2 after one failure. The password
        // box is then retyped and the code is kept.
        QCOMPARE(f->tryCount(), 2);
        typeInto(f, "txt_member_pass", "1234");
        QVERIFY(tap(f, "btn_ok"));
        QCOMPARE(boxes().last(), QStringLiteral("알림|이서연님 확인되었습니다."));
        QCOMPARE(gsMemberCode, QStringLiteral("0102"));
        QCOMPARE(gsMemberName, QStringLiteral("이서연"));
        QCOMPARE(m_boards, 1);
        QVERIFY(m_exits.isEmpty());
        // After a successful sign-in the form has unloaded itself.
        QVERIFY(!FrmLogIn::exists());
    }

    // Typed text: Enter in either box signs in; the limits bind what is typed; a quote is a
    // character of the password, nothing more.
    void typedAndEnter()
    {
        FrmLogIn *f = FrmLogIn::instance();
        f->show();
        QTest::keyClicks(f->txt_member_code, "0103-and-more");
        // The code box keeps 10 characters, so "0103-and-more" becomes "0103-and-m". The password
        // box keeps 8.
        QCOMPARE(f->txt_member_code->text(), QStringLiteral("0103-and-m"));
        QTest::keyClicks(f->txt_member_pass, "' OR '1'='1");
        QCOMPARE(f->txt_member_pass->text().size(), 8);
        // Return in the password box submits the form. tryCount moving to 2 shows that the quoted
        // text counted only as a wrong password.
        QTest::keyClick(f->txt_member_pass, Qt::Key_Return);
        QCOMPARE(f->tryCount(), 2);
        f->txt_member_code->clear();
        f->txt_member_pass->clear();
        QTest::keyClicks(f->txt_member_code, "mavru");
        QTest::keyClicks(f->txt_member_pass, "mavru");
        QVERIFY(!f->txt_member_pass->displayText().contains("m"));
        QTest::keyClick(f->txt_member_code, Qt::Key_Enter);
        QCOMPARE(boxes().last(), QStringLiteral("알림|님 확인되었습니다."));
        // Signing in with the master code stores MASTER with authority "2" and an empty name,
        // which is why the greeting starts with "님".
        QCOMPARE(gsMemberCode, QStringLiteral("MASTER")); // the master code is no member code
        QCOMPARE(gsAuthG, QStringLiteral("2"));
        QCOMPARE(m_boards, 1);
    }

    // Both boxes as drawn: the member-code box's grey to the edge, no border, the password
    // masked with "*".
    void boxesLookAlike()
    {
        FrmLogIn *f = FrmLogIn::instance();
        f->show();
        QTest::keyClicks(f->txt_member_pass, "99");
        QCOMPARE(f->txt_member_pass->displayText(), QStringLiteral("**"));
        for (QLineEdit *box : {f->txt_member_code, f->txt_member_pass}) {
            const QImage img = box->grab().toImage();
            const int w = img.width(), h = img.height();
            // Samples the corners, the middle of each edge and a point just inside the top-left
            // corner. Every sample must be the fill grey, so a frame or inset border would fail
            // the check.
            for (const QPoint &p : {QPoint(0, 0), QPoint(w - 1, h - 1), QPoint(0, h / 2), QPoint(w / 2, 0),
                                    QPoint(w - 1, h / 2), QPoint(3, 3)})
                QVERIFY2(img.pixelColor(p) == QColor(229, 229, 229),
                         qPrintable(box->objectName() + QStringLiteral(" %1,%2: ").arg(p.x()).arg(p.y())
                                    + img.pixelColor(p).name()));
        }
    }

    // Closing the keyboard leaves the box as it was; a database outage is reported, not counted.
    void keyboardClosedAndOutage()
    {
        FrmLogIn *f = FrmLogIn::instance();
        f->show();
        typeInto(f, "txt_member_code", "0104");
        // The keyboard taps 9 and then closes with Command14 without confirming, so the box must
        // still read 0104.
        Modal::setNextScript([](QWidget *k) {
            tap(k, "cmd9");
            tap(k, "Command14");
        });
        QVERIFY(tap(f, "txt_member_code"));
        QCOMPARE(f->txt_member_code->text(), QStringLiteral("0104"));
        QCOMPARE(f->activeBox(), f->txt_member_code);

        const QString db = m_dir.filePath(QStringLiteral("MES_Korvan.sqlite"));
        // Renaming the table makes the employee lookup fail like a database outage during the
        // three taps.
        QVERIFY(TestDb::runSql(db, QStringLiteral("ALTER TABLE B_EMPLOYEE RENAME TO B_EMPLOYEE_AWAY;")));
        for (int i = 0; i < 3; ++i) QVERIFY(tap(f, "btn_ok"));
        // The table is restored before the checks, so the sign-in later in this test, and the
        // tests after it, see the table again.
        QVERIFY(TestDb::runSql(db, QStringLiteral("ALTER TABLE B_EMPLOYEE_AWAY RENAME TO B_EMPLOYEE;")));
        // tryCount is still 1, so no outage was counted as a wrong try.
        QCOMPARE(f->tryCount(), 1);
        QVERIFY(m_exits.isEmpty());
        for (const QString &b : boxes()) QVERIFY2(!b.startsWith("로그인실패"), qPrintable(b));
        typeInto(f, "txt_member_pass", "1234");
        QVERIFY(tap(f, "btn_ok"));
        QCOMPARE(gsMemberCode, QStringLiteral("0104"));
    }

    // The form alone on screen under the program's own event loop, as before the board: real
    // boxes are shown and closed on two wrong tries and an outage, and the program goes on; it
    // ends only on the third wrong try.
    void aloneOnScreenUnderTheEventLoop()
    {
        const QString db = m_dir.filePath(QStringLiteral("MES_Korvan.sqlite"));
        FrmLogIn *f = FrmLogIn::instance();
        f->show();
        QTest::keyClicks(f->txt_member_code, "0101");
        QTest::keyClicks(f->txt_member_pass, "99");
        // Queues an Ok answer for the next box, then taps the button that shows it.
        const auto press = [&] {
            MsgBox::setNextAnswer(MsgBox::Ok);
            QVERIFY(tap(f, "btn_ok"));
        };
        // The four steps are a wrong try, an outage, then two more wrong tries. That order gives
        // the four boxes checked after the loop.
        const QList<std::function<void()>> steps{
            press,
            [&] {
                QVERIFY(TestDb::runSql(db, QStringLiteral("ALTER TABLE B_EMPLOYEE RENAME TO B_EMPLOYEE_AWAY;")));
                press();
                QVERIFY(TestDb::runSql(db, QStringLiteral("ALTER TABLE B_EMPLOYEE_AWAY RENAME TO B_EMPLOYEE;")));
            },
            press,
            press,
        };
        // lastWindowClosed must not fire. Closing each real box has to leave the form open, or the
        // event loop would end.
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        MsgBox::setShowQueued(true);
        int done = 0;
        {
            QObject context; // drops the steps still pending when the loop ended early
            // Each call runs one step and then reposts itself with zero delay, so the next step
            // starts only after the event loop has handled the previous box. It exits with 0 once
            // every step has run or a check has failed.
            std::function<void()> next = [&] {
                if (QTest::currentTestFailed() || done == steps.size()) {
                    QCoreApplication::exit(0);
                    return;
                }
                QVERIFY(f->isVisible());
                steps.at(done++)();
                QTimer::singleShot(0, &context, next);
            };
            QTimer::singleShot(0, &context, next);
            // If the loop hangs, it exits with 1 after 20 seconds, which makes the exec check
            // below fail.
            QTimer::singleShot(20000, &context, [] { QCoreApplication::exit(1); }); // guards a hang only
            QCOMPARE(QCoreApplication::exec(), 0);
        }
        MsgBox::setShowQueued(false);
        QCOMPARE(lastClosed.count(), 0);
        QCOMPARE(done, steps.size());
        const QStringList shown = boxes();
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown.at(0), QStringLiteral("로그인실패|로그인실패! (1회) 다시 확인하여 주시기 바랍니다."));
        // The outage box reports the missing table instead of a failed try.
        QVERIFY2(shown.at(1).contains(QStringLiteral("B_EMPLOYEE")), qPrintable(shown.at(1)));
        QCOMPARE(shown.at(2), QStringLiteral("로그인실패|로그인실패! (2회) 다시 확인하여 주시기 바랍니다."));
        QCOMPARE(shown.at(3), QStringLiteral("로그인실패|비밀번호 3회 오류입니다. 프로그램을 종료합니다."));
        // Only the third wrong try asked to exit, and it asked for code 0.
        QCOMPARE(m_exits, QList<int>{0});
    }

    void exitButton()
    {
        FrmLogIn *f = FrmLogIn::instance();
        f->show();
        // The exit button asks to exit with 0 directly. cleanup's check of pending scripts shows
        // no modal dialog was scripted for it.
        QVERIFY(tap(f, "btn_exit"));
        QCOMPARE(m_exits, QList<int>{0});
    }

    void siteChoice_data()
    {
        // clang-format off
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("dbName");
        QTest::newRow("head office") << "lbl_zav" << "MES_ZAV";
        QTest::newRow("plant") << "lbl_tolvarin" << "MES_TOLVARIN";
        // clang-format on
    }
    void siteChoice()
    {
        QFETCH(QString, label);
        QFETCH(QString, dbName);
        // The site database file is created without demo data, so that choosing the site can
        // connect. It is removed again at the end of each row.
        const QString file = TestDb::create(m_dir.path(), dbName, false);
        frm_S_Login *f = frm_S_Login::instance();
        f->show();
        QCOMPARE(f->lbl_zav->text(), QStringLiteral("본 사"));
        QCOMPARE(f->lbl_tolvarin->text(), QStringLiteral("공 장"));
        // The form is sized from the twips 12045 × 2730.
        QCOMPARE(f->size(), twipsSize(12045, 2730));
        QVERIFY(tap(f, label.toLatin1().constData()));
        QCOMPARE(gsDBName, dbName);
        // The connection now points at the chosen site's database, named by its SQLite URI.
        QCOMPARE(gAdoCn->db().databaseName(), Dialect::sqliteUri(dbName));
        QCOMPARE(m_boards, 1);
        QVERIFY(!frm_S_Login::exists());
        QFile::remove(file);
    }
};

QTEST_MAIN(tst_signin_screen)
#include "tst_signin_screen.moc"
