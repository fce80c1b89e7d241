// The start-up form's timer step in process: connect, clock, the board opened, the form unloaded.
// The whole start-up as an operator meets it is in tests/foundation/tst_startup.
#include "tests/support/TestDb.h"

#include "foundation/AppEnv.h"
#include "foundation/Clock.h"
#include "foundation/ModBas.h"
#include "foundation/ModDB.h"
#include "foundation/MsgBox.h"
#include "ui/FormRuntime.h"
#include "ui/FrmSplash.h"

#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class tst_splash : public QObject {
    Q_OBJECT
    QTemporaryDir m_templateDir;
    QString m_templateDb;

private slots:
    void initTestCase()
    {
        m_templateDb = TestDb::create(m_templateDir.path(), "MES_Korvan");
        QVERIFY(!m_templateDb.isEmpty());
    }

    void layoutInTwips()
    {
        QPointer<FrmSplash> splash = FrmSplash::instance();
        QCOMPARE(splash->geometry(), twipsRect(5895, 7260, 7140, 1500));
        QCOMPARE(splash->Image1->geometry(), twipsRect(45, 45, 7050, 1410));
        QCOMPARE(splash->Label1->geometry(), twipsRect(240, 1050, 6660, 300));
        delete splash;
    }

    void timerStepOpensBoard()
    {
        QTemporaryDir prog;
        TestDb::writeDeploy(prog.path(), prog.path());
        QFile::copy(m_templateDb, QDir(prog.path()).filePath("MES_Korvan.sqlite"));
        TestDb::useProgramFolder(prog.path(), "MES_Korvan", false);
        MsgBox::clearHistory();

        QList<QDateTime> set;
        SystemClock::setSetter([&set](const QDateTime &t) {
            set << t;
            return true;
        });
        int opened = 0;
        FrmSplash::setMainFormOpener([&opened] { ++opened; });

        QPointer<FrmSplash> splash = FrmSplash::instance();
        splash->Timer1_Timer();
        QCOMPARE(splash->Label1->text(), QStringLiteral("DataBase에 연결중입니다. 잠시 기다려 주십시요."));
        QVERIFY(!splash->Timer1->isActive());
        QCOMPARE(splash->endCode(), -1);
        QCOMPARE(opened, 1);
        QVERIFY(gAdoCn && gAdoCn->isOpen());
        QVERIFY(!gAdoRs.isOpen());
        QVERIFY(set.isEmpty()); // the embedded engine's clock is the PC's own
        QCOMPARE(MsgBox::history().size(), 0);
        QTRY_VERIFY(splash.isNull()); // unloaded

        FrmSplash::setMainFormOpener({});
        SystemClock::setSetter({});
        AppEnv::setAppPath(QString());
    }
};

QTEST_MAIN(tst_splash)
#include "tst_splash.moc"
