// What the program wires up for the screens that cannot see the board: a sign-in or a site choice
// puts the board up, in the top-left corner, on the chosen database.
#include "app/BoardOpener.h"

#include "foundation/ModBas.h"
#include "foundation/MsgBox.h"
#include "production/frm_S_jakupjisi_list_Total.h"
#include "tests/support/TestDb.h"
#include "tests/ui/UiTest.h"
#include "ui/frm_S_Login.h"
#include "ui/FrmLogIn.h"
#include "ui/Modal.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace UiTest;

class tst_boardopener : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Counts calls to the callback handed to installBoardOpener. init resets it, so each test sees
    // only its own opens.
    int m_shown = 0;

    // Checks exists() before instance(), so looking for the board never makes one. It returns null
    // unless the single board is also visible.
    frm_S_jakupjisi_list_Total *shownBoard() const
    {
        if (!frm_S_jakupjisi_list_Total::exists()) return nullptr;
        frm_S_jakupjisi_list_Total *b = frm_S_jakupjisi_list_Total::instance();
        return b->isVisible() ? b : nullptr;
    }

private slots:
    void initTestCase()
    {
        // Creates all three databases the tests move between. init selects MES_Korvan, and each
        // site row expects its own database to be chosen.
        for (const char *name : {"MES_Korvan", "MES_ZAV", "MES_TOLVARIN"})
            QVERIFY(!TestDb::create(m_dir.path(), QString::fromLatin1(name)).isEmpty());
        TestDb::writeDeploy(m_dir.path(), QStringLiteral("."));
        // Installed once for the whole run. Each board the program puts up bumps m_shown.
        installBoardOpener([this] { ++m_shown; });
    }
    void init()
    {
        QVERIFY(TestDb::useProgramFolder(m_dir.path(), QStringLiteral("MES_Korvan")));
        Modal::clearScripts();
        MsgBox::clearHistory();
        m_shown = 0;
    }
    void cleanup()
    {
        // Unloads every form a test may have left. flushDeletes then runs the deferred deletions,
        // so the next test's instance() builds a fresh form.
        FrmLogIn::unload();
        frm_S_Login::unload();
        frm_S_jakupjisi_list_Total::unload();
        flushDeletes();
    }

    void signInOpensTheBoard()
    {
        FrmLogIn *f = FrmLogIn::instance();
        f->show();
        f->txt_member_code->setText(QStringLiteral("0102"));
        f->txt_member_pass->setText(QStringLiteral("1234"));
        QVERIFY(tap(f, "btn_ok"));
        // The sign-in form goes away through a deferred delete. Flushing first lets exists()
        // report false here.
        flushDeletes();
        QCOMPARE(gsMemberCode, QStringLiteral("0102"));
        QVERIFY(!FrmLogIn::exists());
        frm_S_jakupjisi_list_Total *board = shownBoard();
        QVERIFY(board);
        // The board must open at the top-left corner of the screen.
        QCOMPARE(board->pos(), QPoint(0, 0));
        QCOMPARE(m_shown, 1);
    }

    void siteChoiceOpensTheBoard_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("database");
        // clang-format off
        QTest::newRow("head office") << "lbl_zav" << "MES_ZAV";
        QTest::newRow("plant") << "lbl_tolvarin" << "MES_TOLVARIN";
        // clang-format on
    }
    void siteChoiceOpensTheBoard()
    {
        QFETCH(QString, label);
        QFETCH(QString, database);
        frm_S_Login *f = frm_S_Login::instance();
        f->show();
        // tap takes the label's object name as a C string, so the data row's text is converted to
        // Latin-1.
        QVERIFY(tap(f, label.toLatin1().constData()));
        flushDeletes();
        QCOMPARE(gsDBName, database);
        QVERIFY(!frm_S_Login::exists());
        QVERIFY(shownBoard());
        QCOMPARE(m_shown, 1);
        // The site choice must finish without raising any message box.
        QVERIFY(MsgBox::history().isEmpty());
    }
};

QTEST_MAIN(tst_boardopener)
#include "tst_boardopener.moc"
