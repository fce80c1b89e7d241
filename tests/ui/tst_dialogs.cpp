// The information and quit dialogs driven through the modal seam, and the seam itself.
#include "ui/FormRuntime.h"
#include "ui/frm_MSG_001.h"
#include "ui/frm_MSG_002.h"
#include "ui/Modal.h"
#include "UiTest.h"

#include <QFontInfo>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QtTest>

using namespace UiTest;

// Every test starts with no queued scripts, auto close off, an empty history and a new main board.
// Cleanup unloads both dialogs, runs deferred deletes and requires every queued script to have
// been used.
class tst_dialogs : public QObject {
    Q_OBJECT
    QWidget *board = nullptr;

private slots:
    void init()
    {
        Modal::clearScripts();
        Modal::setAutoClose(false);
        Modal::clearHistory();
        board = new QWidget;
        // The board's size decides where dialogs are placed, and the placement rows below are
        // derived from it.
        board->resize(twipsSize(19200, 12000));
        setMainBoard(board);
    }
    void cleanup()
    {
        frm_MSG_001::unload();
        frm_MSG_002::unload();
        flushDeletes();
        // A script still pending means a dialog the test expected was never shown.
        QCOMPARE(Modal::pendingScripts(), 0);
        delete board;
    }

    void placement_data()
    {
        QTest::addColumn<bool>("quit");
        QTest::addColumn<bool>("withBoard");
        QTest::addColumn<QPoint>("pos");
        // 19200 x 12000 twips: info at 6400, 4000 twips; quit at 6720, 4200 twips.
        QTest::newRow("info, board") << false << true << QPoint(427, 267);
        QTest::newRow("quit, board") << true << true << QPoint(448, 280);
        const QSize s = QGuiApplication::primaryScreen()->geometry().size();
        // Without a board, the same fractions are taken of the primary screen in pixels.
        QTest::newRow("info, no board") << false << false << QPoint(qRound(s.width() / 3.0), qRound(s.height() / 3.0));
        QTest::newRow("quit, no board") << true << false << QPoint(qRound(s.width() * 0.35), qRound(s.height() * 0.35));
    }
    void placement()
    {
        QFETCH(bool, quit);
        QFETCH(bool, withBoard);
        QFETCH(QPoint, pos);
        // Removing the main board makes placement fall back to the screen.
        if (!withBoard) setMainBoard(nullptr);
        QWidget *form = quit ? static_cast<QWidget *>(frm_MSG_002::instance())
                             : static_cast<QWidget *>(frm_MSG_001::instance());
        QPoint seen;
        bool topmost = false, modal = false, visible = false;
        // The script runs while the form is shown. It can therefore read position, flags, modality
        // and visibility before its tap closes the form.
        Modal::setNextScript([&](QWidget *f) {
            seen = f->pos();
            topmost = f->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            modal = f->windowModality() == Qt::ApplicationModal;
            visible = f->isVisible();
            tap(f, "Command14");
        });
        // show returns only after the script has run and the form has closed.
        Modal::show(form);
        QCOMPARE(seen, pos);
        QVERIFY(topmost);
        QVERIFY(modal);
        QVERIFY(visible);
    }

    void informationClosesOnOk()
    {
        const QString msg = QStringLiteral("이미 진행중인 작업입니다.");
        bool shownText = false;
        Modal::setNextScript([&](QWidget *f) {
            shownText = f->findChild<QLabel *>(QStringLiteral("Lb_msg"))->text() == msg;
            // QVERIFY inside the lambda only ends the lambda on failure. The flag read afterwards
            // is what the test itself checks.
            QVERIFY(tap(f, "Command14"));
            QVERIFY(!f->isVisible());
        });
        frm_MSG_001::showMessage(msg);
        QVERIFY(shownText);
        QVERIFY(!frm_MSG_001::exists());
        // History records each shown message as the form name, a colon and the text.
        QCOMPARE(Modal::history(), QStringList{QStringLiteral("frm_MSG_001: ") + msg});
    }

    void quitAnswers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<QString>("answer");
        QTest::newRow("left key") << "Command14" << int(Qt::LeftButton) << false << "Exit";
        QTest::newRow("right key") << "Command1" << int(Qt::LeftButton) << false << "Cancel";
        // A right-button tap on the left key is no answer; the seam then cancels the dialog.
        QTest::newRow("right mouse button on left key") << "Command14" << int(Qt::RightButton) << true << "Cancel";
    }
    void quitAnswers()
    {
        QFETCH(QString, key);
        QFETCH(int, button);
        QFETCH(bool, staysOpen);
        QFETCH(QString, answer);
        // AA is preset to a stale value, so each path must write its own answer. That includes the
        // Cancel the seam writes when the form is left open.
        frm_MSG_002::AA = QStringLiteral("stale");
        bool open = false;
        QString text;
        Modal::setNextScript([&](QWidget *f) {
            text = f->findChild<QLabel *>(QStringLiteral("Lb_msg"))->text();
            // The key name is turned into Latin-1 because tap takes a const char pointer.
            tap(f, key.toLatin1().constData(), Qt::MouseButton(button));
            open = f->isVisible();
        });
        const bool exit = frm_MSG_002::confirmExit();
        QCOMPARE(text, QStringLiteral("정말로 종료하시겠습니까?"));
        QCOMPARE(open, staysOpen);
        QCOMPARE(frm_MSG_002::AA, answer);
        // confirmExit is true only when the answer is Exit.
        QCOMPARE(exit, answer == QLatin1String("Exit"));
        QVERIFY(!frm_MSG_002::exists());
    }

    void answerOutlivesTheDialog()
    {
        Modal::setNextScript([](QWidget *f) { tap(f, "Command14"); });
        Modal::show(frm_MSG_002::instance());
        // Deferred deletes run so that the old dialog is gone before instance makes a new one.
        flushDeletes();
        // A fresh dialog does not reset the answer; only a key does.
        frm_MSG_002 *again = frm_MSG_002::instance();
        // AA is static, so it survives the unload and the new instance.
        QCOMPARE(frm_MSG_002::AA, QStringLiteral("Exit"));
        Modal::setNextScript([](QWidget *f) { tap(f, "Command1"); });
        Modal::show(again);
        QCOMPARE(frm_MSG_002::AA, QStringLiteral("Cancel"));
    }

    void eachShowingIsAFreshDialog()
    {
        frm_MSG_001 *first = frm_MSG_001::instance();
        first->Lb_msg->setText(QStringLiteral("첫번째"));
        Modal::setNextScript([](QWidget *f) { tap(f, "Command14"); });
        Modal::show(first);
        QPointer<frm_MSG_001> gone(first);
        flushDeletes();
        QVERIFY(gone.isNull());
        // The new instance shows the label's design text, not the text set on the first one.
        QCOMPARE(frm_MSG_001::instance()->Lb_msg->text(), QStringLiteral("======================"));
    }

    // Seam: auto mode answers like the close key, a script that leaves the form open is cancelled,
    // nested showings take the next script, and the real loop ends on the form's own unload.
    void autoModeCancels()
    {
        // Auto close answers the quit dialog with Cancel even though AA held Exit. Both messages
        // still reach the history.
        Modal::setAutoClose(true);
        frm_MSG_002::AA = QStringLiteral("Exit");
        QVERIFY(!frm_MSG_002::confirmExit());
        QCOMPARE(frm_MSG_002::AA, QStringLiteral("Cancel"));
        frm_MSG_001::showMessage(QStringLiteral("저장이 완료되었습니다."));
        QVERIFY(!frm_MSG_001::exists());
        QCOMPARE(Modal::history(), (QStringList{QStringLiteral("frm_MSG_002: 정말로 종료하시겠습니까?"),
                                                QStringLiteral("frm_MSG_001: 저장이 완료되었습니다.")}));
    }
    void scriptLeavingFormOpen()
    {
        QPointer<QWidget> seen;
        // The script only records the form, and the seam then closes it. The pointer may be null
        // if the form has already been deleted.
        Modal::setNextScript([&](QWidget *f) { seen = f; });
        Modal::show(frm_MSG_001::instance());
        QVERIFY(!frm_MSG_001::exists());
        QVERIFY(!seen || !seen->isVisible());
    }
    void nestedShowings()
    {
        QStringList order;
        // Scripts are used in queue order. The outer quit dialog takes the first one, which shows
        // an info dialog inside it. That inner dialog takes the second script, and only after it
        // returns does the outer tap run.
        Modal::setNextScript([&](QWidget *f) {
            order << f->objectName();
            frm_MSG_001::showMessage(QStringLiteral("안쪽"));
            order << QStringLiteral("back");
            tap(f, "Command14");
        });
        Modal::setNextScript([&](QWidget *f) {
            order << f->objectName();
            tap(f, "Command14");
        });
        QVERIFY(Modal::pendingScripts() == 2);
        // Command14 on the quit dialog answers Exit, so the result is true.
        QVERIFY(frm_MSG_002::confirmExit());
        QCOMPARE(order, (QStringList{"frm_MSG_002", "frm_MSG_001", "back"}));
    }
    void realLoopEndsOnUnload()
    {
        frm_MSG_002 *f = frm_MSG_002::instance();
        // A zero-delay timer fires once the modal loop runs. Its tap unloads the form, which ends
        // the real loop.
        QTimer::singleShot(0, f, [f] { tap(f, "Command14"); });
        // Only a safety net should the loop fail to end; the test checks the answer, not time.
        QTimer::singleShot(30000, qApp, [] {
            Modal::setAutoClose(true);
            frm_MSG_002::unload();
        });
        Modal::show(f);
        QCOMPARE(frm_MSG_002::AA, QStringLiteral("Exit"));
    }

    // Korean text must come out in a Korean face, legible, and the dialog keeps its size for a
    // message longer than the label (the text wraps and is cut).
    void rendersKorean()
    {
        // formFont at 18 points gives 24 pixels, since 18 × 4/3 = 24, and it uses the Korean
        // family.
        const QFontInfo face(formFont(QStringLiteral("굴림"), 18, true));
        QCOMPARE(face.family(), koreanFamily());
        QVERIFY(face.bold());
        QCOMPARE(face.pixelSize(), 24);
        frm_MSG_001 *info = frm_MSG_001::instance();
        const QSize design = info->size();
        info->Lb_msg->setText(
            QStringLiteral("작업자를 선택하여 주십시요. 작업자가 선택되지 않으면 작업을 "
                           "종료할 수 없습니다. 전산실에 문의하여 주십시요. 다시 확인하여 주시기 바랍니다."));
        QImage shot;
        Modal::setNextScript([&](QWidget *f) {
            shot = render(f, QStringLiteral("frm_MSG_001.png"));
            tap(f, "Command14");
        });
        Modal::show(info);
        // The rendered dialog has its design size of 7710 by 1965 twips (514 by 131 pixels), so
        // long text does not grow it.
        QCOMPARE(shot.size(), design);
        QCOMPARE(design, twipsSize(7710, 1965));
        // More than 500 near-black pixels inside the label's rectangle show that the text was
        // drawn there.
        QVERIFY(countNear(shot, twipsRect(360, 165, 4695, 1455), Qt::black) > 500);

        Modal::setNextScript([&](QWidget *f) {
            shot = render(f, QStringLiteral("frm_MSG_002.png"));
            tap(f, "Command1");
        });
        Modal::show(frm_MSG_002::instance());
        // The same check, at a lower count, is run on the quit dialog's prompt area.
        QVERIFY(countNear(shot, twipsRect(840, 480, 4575, 615), Qt::black) > 300);
    }
};

QTEST_MAIN(tst_dialogs)
#include "tst_dialogs.moc"
