// The continue-entry dialog: Yes opens a further record of the order with a 14-character key and
// returns it, No answers "Cancel"; a missing or incomplete order and a failed last statement
// write nothing.
#include "olderlist_fixture.h"

#include "production/frm_MSG_003.h"
#include "production/frm_S_jakupjisi_list_Total.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

using namespace OlderFx;
using PickerFixture::tap;

// Each test gets a fresh temporary program folder and then drives the modal dialog with a scripted
// tap. It then checks the returned key, a before-and-after snapshot of the tables, and any
// notices, message boxes or error-log lines.
class tst_continueentry : public QObject {
    Q_OBJECT
private slots:
    // Clearing both histories here means notices() and MsgBox::history() hold only what the
    // current test produced.
    void init()
    {
        m_dir = new QTemporaryDir();
        Modal::clearHistory();
        MsgBox::clearHistory();
    }
    void cleanup();
    void yesOpensRecordsWithConsecutiveKeys();
    void noLeavesDatabaseUntouched();
    void orderThatCannotBeContinued_data();
    void orderThatCannotBeContinued();
    void failedLastStatementLeavesTablesAsBefore();
    void failedReadLoggedWhereItHappened_data();
    void failedReadLoggedWhereItHappened();

private:
    // The error log of the program folder.
    QString errLog() const
    {
        // Joins every *.err file in the program folder and skips any file that cannot be opened.
        // With no error file the result is empty, so the contains() checks fail instead of
        // erroring.
        QString log;
        for (const QString &name : QDir(m_dir->path()).entryList({QStringLiteral("*.err")}, QDir::Files)) {
            QFile f(QDir(m_dir->path()).filePath(name));
            if (f.open(QIODevice::ReadOnly)) log += QString::fromUtf8(f.readAll());
        }
        return log;
    }
    // Shows the dialog for `seq` with a script that presses Yes (and, when it stays, No).
    QString answerYes(const QString &seq);
    QTemporaryDir *m_dir = nullptr;
};

// The order matters: the forms are unloaded and their deferred deletes flushed while the
// connection still exists. Then the global connection is deleted and nulled, so the next test's
// open starts from nothing, and only then is the folder holding the database removed.
void tst_continueentry::cleanup()
{
    frm_MSG_003::unload();
    frm_S_jakupjisi_list_Total::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete gAdoCn;
    gAdoCn = nullptr;
    delete m_dir;
}

// The key is read from the static lvOp_seq_sub, not from the dialog, because the dialog may
// already have deleted itself.
QString tst_continueentry::answerYes(const QString &seq)
{
    frm_MSG_003::instance()->lblseq->setText(seq);
    Modal::setNextScript([](QWidget *w) {
        auto *d = qobject_cast<frm_MSG_003 *>(w);
        QVERIFY(d);
        QCOMPARE(d->Lb_msg->text(), QStringLiteral("계속 입력을 하시겠습니까?"));
        tap(d->Command14);
    });
    Modal::show(frm_MSG_003::instance());
    // Running deferred deletes here lets a caller's exists() check see a dialog that closed itself
    // after Yes as gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return frm_MSG_003::lvOp_seq_sub;
}

// The expected keys are 20260308001001 for kOrder and 20260308002001 for the second order. The
// board record 20260308004 of the same date must not push the serial past 004.
void tst_continueentry::yesOpensRecordsWithConsecutiveKeys()
{
    // A board record of the same date (11 characters, no Op_Seq) takes no part in the serial.
    QVERIFY(OlderFx::open(*m_dir, recordSql(QStringLiteral("20260308004"))));
    frm_S_jakupjisi_list_Total::instance(); // the dialog places itself from the board
    // A sentinel, so the later compare proves that Yes leaves AA as it was.
    frm_MSG_003::AA = QStringLiteral("untouched");
    QCOMPARE(answerYes(kOrder), QStringLiteral("20260308001001"));
    QVERIFY(!frm_MSG_003::exists());
    QCOMPARE(answerYes(QStringLiteral("20260308002001")), QStringLiteral("20260308002001"));
    QCOMPARE(frm_MSG_003::AA, QStringLiteral("untouched")); // Yes does not write it

    QSqlQuery q(gAdoCn->db());
    QVERIFY(q.exec(QStringLiteral("SELECT Prod_no, Seq, Op_Seq, op_seq_sub, Process_Code, Equipment_Code, Product_Code,"
                                  " JisiQty, Qty, Bad_Qty, Sdate, Edate, Stime, Etime, Min, JISI_DATE, Jakup_Date,"
                                  " employee_Su, employee_no, Last_date, Last_time FROM P_SANGSAN_MASTER"
                                  " WHERE op_seq_sub = '20260308001001'")));
    QVERIFY(q.next());
    // The values follow the SELECT column order. Prod_no and Op_Seq are the key's first 11
    // characters, and JisiQty is the order quantity 500 while Qty, Bad_Qty and Min start at 0.
    // Sdate and Last_date are today, Stime is 10:30 and Last_time 103015, and Edate and Etime stay
    // empty.
    const QStringList expected{"20260308001", kOrder, "20260308001", "20260308001001",
                               "002",         "E01",  "P1",          "500",
                               "0",           "0",    kToday,        "",
                               "10:30",       "",     "0",           kOrderDate,
                               kOrderDate,    "2",    "0101",        kToday,
                               "103015"};
    for (int i = 0; i < expected.size(); ++i) QCOMPARE(q.value(i).toString(), expected.at(i));
    // Continuing also sets the order's end_yn to '2'.
    QCOMPARE(value(QStringLiteral("SELECT end_yn FROM B_JAKUPJISI_MASTER WHERE seq = ?"), {kOrder}).toString(),
             QStringLiteral("2"));
}

void tst_continueentry::noLeavesDatabaseUntouched()
{
    QVERIFY(OlderFx::open(*m_dir, QString()));
    // Pressing No must change no table, so a full snapshot is compared after the dialog closes.
    const QString before = snapshot();
    frm_MSG_003::instance()->lblseq->setText(kOrder);
    Modal::setNextScript([](QWidget *w) { tap(qobject_cast<frm_MSG_003 *>(w)->Command1); });
    Modal::show(frm_MSG_003::instance());
    QCOMPARE(frm_MSG_003::AA, QStringLiteral("Cancel"));
    QCOMPARE(frm_MSG_003::lvOp_seq_sub, QString());
    QCOMPARE(snapshot(), before);
}

void tst_continueentry::orderThatCannotBeContinued_data()
{
    // clang-format off
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("seq");
    QTest::addColumn<QString>("notice");

    // Each row leaves the order unusable in one way: it does not exist, a needed column is NULL,
    // the order date is empty, or the serial is exhausted.
    QTest::newRow("no such order") << QString() << "NOPE" << "작업지시 NOPE을(를) 찾을 수 없습니다.";
    QTest::newRow("null column") << "UPDATE B_JAKUPJISI_MASTER SET employee_No = NULL WHERE seq = '20260308001001';"
                                 << kOrder << "작업지시 20260308001001의 정보가 비어 있어 계속 입력할 수 없습니다.";
    QTest::newRow("empty order date") << "UPDATE B_JAKUPJISI_MASTER SET jisi_date = '' WHERE seq = '20260308001001';"
                                      << kOrder << "작업지시 20260308001001의 정보가 비어 있어 계속 입력할 수 없습니다.";
    // A record whose middle part is already 999 uses up the three-digit serial for that order
    // date, so no further key can be built.
    QTest::newRow("999 used") << recordSql(QStringLiteral("20260308999001")) << kOrder
                              << "지시일자의 생산실적번호 999개를 모두 사용하여 계속 입력할 수 없습니다.";
    // clang-format on
}

void tst_continueentry::orderThatCannotBeContinued()
{
    QFETCH(QString, sql);
    QFETCH(QString, seq);
    QFETCH(QString, notice);
    QVERIFY(OlderFx::open(*m_dir, sql));
    const QString before = snapshot();
    // In every case no key is returned, nothing is written and exactly one notice is shown.
    QCOMPARE(answerYes(seq), QString());
    QCOMPARE(snapshot(), before);
    QCOMPARE(notices(), QStringList{notice});
}

void tst_continueentry::failedLastStatementLeavesTablesAsBefore()
{
    QVERIFY(OlderFx::open(*m_dir, QString()));
    // Updates of the order table are made to fail, so only the last statement fails. An unchanged
    // snapshot then shows that nothing from the earlier statements remains.
    QVERIFY(failUpdates(QStringLiteral("B_JAKUPJISI_MASTER")));
    const QString before = snapshot();
    frm_MSG_003::instance()->lblseq->setText(kOrder);
    bool stayed = false;
    // The lambda captures by reference. It taps Yes, records whether the dialog is still up after
    // the failure, then taps No so the modal loop ends.
    Modal::setNextScript([&](QWidget *w) {
        auto *d = qobject_cast<frm_MSG_003 *>(w);
        tap(d->Command14);
        stayed = d->isVisible() && frm_MSG_003::exists();
        tap(d->Command1);
    });
    Modal::show(frm_MSG_003::instance());
    QVERIFY(stayed); // the dialog stays for another try
    QCOMPARE(snapshot(), before);
    QCOMPARE(frm_MSG_003::lvOp_seq_sub, QString());
    bool boxed = false;
    for (const MsgBox::Shown &s : MsgBox::history())
        if (s.text == QStringLiteral("저장실패") && s.icon == MsgBox::Critical) boxed = true;
    QVERIFY(boxed);
    // The failed save is logged under the dialog's location.
    QVERIFY(errLog().contains(QStringLiteral("ERR LOCATION : frm_MSG_003 / ")));
}

void tst_continueentry::failedReadLoggedWhereItHappened_data()
{
    // clang-format off
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("location"); // empty: logged under no location

    // Each row breaks reading one column of one table. A failure reading the order is logged under
    // "Form1", and a failure in the key query is logged with no location.
    QTest::newRow("order read, under the dialog's caption")
        << "B_JAKUPJISI_MASTER" << "order_qty" << "작업지시 20260308001001을(를) 읽을 수 없어 계속 입력하지 못했습니다."
        << "Form1";
    QTest::newRow("key query, under no location")
        << "P_SANGSAN_MASTER" << "op_seq_sub" << "생산실적번호를 만들 수 없어 계속 입력하지 못했습니다." << "";
    // clang-format on
}

void tst_continueentry::failedReadLoggedWhereItHappened()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, notice);
    QFETCH(QString, location);
    QVERIFY(OlderFx::open(*m_dir, recordSql(QStringLiteral("20260308004001"))));
    QVERIFY(breakKeyReads(table, column));
    frm_S_jakupjisi_list_Total::instance();
    const int records = value(QStringLiteral("SELECT COUNT(*) FROM P_SANGSAN_MASTER")).toInt();
    Modal::setNextScript([](QWidget *w) {
        auto *d = qobject_cast<frm_MSG_003 *>(w);
        tap(d->Command14);
        // Tapping No after Yes ends the modal loop when the dialog stays open after the failed
        // read.
        tap(d->Command1);
    });
    frm_MSG_003::instance()->lblseq->setText(kOrder);
    Modal::show(frm_MSG_003::instance());
    // Neither failure may add a record.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM P_SANGSAN_MASTER")).toInt(), records);
    QCOMPARE(notices(), QStringList{notice});

    const QString log = errLog();
    QVERIFY2(log.contains(QStringLiteral("ERR NO(")), qPrintable(log));
    if (location.isEmpty())
        QVERIFY2(!log.contains(QStringLiteral("ERR LOCATION")), qPrintable(log));
    else
        QVERIFY2(log.contains(QStringLiteral("ERR LOCATION : ") + location + QStringLiteral(" / ")), qPrintable(log));
    // Whichever location is logged, the log never names the dialog's class.
    QVERIFY(!log.contains(QStringLiteral("frm_MSG_003")));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tst_continueentry t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_continueentry.moc"
