// The start-up form's timer step in process: connect, clock, the board opened, the form unloaded.
// The whole start-up as an operator meets it is in tests/foundation/tst_startup.
#include "tests/support/TestDb.h"

#include "foundation/AppEnv.h"
#include "foundation/Clock.h"
#include "foundation/ModBas.h"
#include "foundation/ModDB.h"
#include "foundation/MsgBox.h"
#include "foundation/Startup.h"
#include "ui/FormRuntime.h"
#include "ui/FrmSplash.h"

#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <unistd.h>

// The tests here share one template database and set global hooks, such as the app path, the clock
// setter and the main-form opener, which each test puts back when it finishes.
class tst_splash : public QObject {
    Q_OBJECT
    QTemporaryDir m_templateDir;
    // Path of the database that initTestCase builds once; the timer test copies it into its own
    // program folder, so the form never opens the template itself.
    QString m_templateDb;

private slots:
    void initTestCase()
    {
        // An empty path means the database could not be made, and every later test depends on it.
        m_templateDb = TestDb::create(m_templateDir.path(), "MES_Korvan");
        QVERIFY(!m_templateDb.isEmpty());
    }

    void layoutInTwips()
    {
        QPointer<FrmSplash> splash = FrmSplash::instance();
        // The expected rectangles are written in twips and converted by twipsRect, so the form's
        // layout is checked against the same twip values it is built from.
        QCOMPARE(splash->geometry(), twipsRect(5895, 7260, 7140, 1500));
        QCOMPARE(splash->Image1->geometry(), twipsRect(45, 45, 7050, 1410));
        QCOMPARE(splash->Label1->geometry(), twipsRect(240, 1050, 6660, 300));
        // A splash still, which the window manager is also asked to leave out of the task bar.
        QCOMPARE(splash->windowFlags() & Qt::WindowType_Mask, Qt::SplashScreen);
        // Only a direct child of the form counts, looked up by the object name "offTaskBar".
        QVERIFY(splash->findChild<QObject *>(QStringLiteral("offTaskBar"), Qt::FindDirectChildrenOnly));
        delete splash;
    }

    // A lock that cannot be made is no second terminal: the box says where it was to be made.
    void lockThatCannotBeMadeSaysWhere_data()
    {
        // True leaves the program folder unmade; false makes it and then takes away the owner's
        // write permission.
        QTest::addColumn<bool>("folderMissing"); // else: the folder is not writable
        QTest::addColumn<QString>("reason");
        QTest::newRow("program folder missing") << true << QStringLiteral("폴더가 없습니다");
        QTest::newRow("program folder not writable") << false << QStringLiteral("폴더에 쓸 권한이 없습니다");
    }
    void lockThatCannotBeMadeSaysWhere()
    {
        QFETCH(bool, folderMissing);
        QFETCH(QString, reason);
        // Permission bits do not stop root, so the not-writable row could not make the lock fail.
        if (!folderMissing && ::geteuid() == 0) QSKIP("root writes into any folder");
        QTemporaryDir dir;
        const QString prog = QDir(dir.path()).filePath(QStringLiteral("terminal"));
        if (!folderMissing) {
            QVERIFY(QDir().mkpath(prog));
            QFile::setPermissions(prog, QFile::ReadOwner | QFile::ExeOwner);
        }
        AppEnv::setAppPath(prog);
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        // XDG_RUNTIME_DIR is taken away for the call and put back afterwards, and the box text is
        // expected to name a lock inside the program folder.
        qunsetenv("XDG_RUNTIME_DIR");
        MsgBox::clearHistory();
        // Queues the answer to the single error box the load is expected to show.
        MsgBox::setNextAnswer(MsgBox::Ok);
        QPointer<FrmSplash> splash = FrmSplash::instance();
        const int code = splash->Form_Load();
        // The environment, permissions and app path are put back before any check runs, because a
        // failing QCOMPARE returns at once and would leave them changed. Giving write permission
        // back also lets QTemporaryDir remove the folder.
        if (!runtime.isNull()) qputenv("XDG_RUNTIME_DIR", runtime);
        QFile::setPermissions(prog, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        delete splash;
        AppEnv::setAppPath(QString());

        QCOMPARE(code, int(Startup::ExitNoInstanceLock));
        const QList<MsgBox::Shown> boxes = MsgBox::history();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QStringLiteral("에러"));
        const QString text = boxes[0].text;
        QVERIFY2(text.contains(QDir(prog).filePath(QStringLiteral("terminal.lock"))), qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        // The box must give the lock's path and reason and must not give the second-terminal
        // message.
        QVERIFY2(!text.contains(QStringLiteral("이미 실행중")), qPrintable(text));
    }

    void timerStepOpensBoard()
    {
        QTemporaryDir prog;
        TestDb::writeDeploy(prog.path(), prog.path());
        QFile::copy(m_templateDb, QDir(prog.path()).filePath("MES_Korvan.sqlite"));
        // Points the program at the folder that holds the deploy settings and the copied database.
        TestDb::useProgramFolder(prog.path(), "MES_Korvan", false);
        MsgBox::clearHistory();

        QList<QDateTime> set;
        // Records every clock change instead of setting the PC's clock, and reports each one as a
        // success.
        SystemClock::setSetter([&set](const QDateTime &t) {
            set << t;
            return true;
        });
        int opened = 0;
        // Counts the opens in place of showing the real main form.
        FrmSplash::setMainFormOpener([&opened] { ++opened; });

        QPointer<FrmSplash> splash = FrmSplash::instance();
        // Runs the timer step directly rather than waiting for Timer1 to fire.
        splash->Timer1_Timer();
        QCOMPARE(splash->Label1->text(), QStringLiteral("DataBase에 연결중입니다. 잠시 기다려 주십시요."));
        QVERIFY(!splash->Timer1->isActive());
        // The success path leaves endCode at -1, whereas the failing lock returns an exit code.
        QCOMPARE(splash->endCode(), -1);
        QCOMPARE(opened, 1);
        QVERIFY(gAdoCn && gAdoCn->isOpen());
        // The connection stays open after the step, but no result set is left open.
        QVERIFY(!gAdoRs.isOpen());
        QVERIFY(set.isEmpty()); // the embedded engine's clock is the PC's own
        QCOMPARE(MsgBox::history().size(), 0);
        // The unload is not finished when the call returns, so QTRY_VERIFY keeps processing events
        // until the QPointer reads null.
        QTRY_VERIFY(splash.isNull()); // unloaded

        // The hooks are reset only when every check above has passed, since a failing check
        // returns early.
        FrmSplash::setMainFormOpener({});
        SystemClock::setSetter({});
        AppEnv::setAppPath(QString());
    }
};

QTEST_MAIN(tst_splash)
#include "tst_splash.moc"
