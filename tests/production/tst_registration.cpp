// Work-order registration: the products set up on a process and machine, the order number with
// its "IN3" rule on the serial only, what the order holds, refusals that write nothing, and the
// registered order on the board.
#include "olderlist_fixture.h"

#include "foundation/SignIn.h"
#include "production/frm_S_Jakup.h"
#include "production/frm_S_jakupjisi_list_Total.h"
#include "production/Registration.h"
#include "ui/clsSpread.h"
#include "ui/fpSpread.h"

#include <QApplication>
#include <QtTest>

using namespace OlderFx;
using PickerFixture::tap;
using PickerFixture::tapCell;

// init creates a fresh temporary folder per test and cleanup deletes it with the connection, so
// every test opens its own database.
class tst_registration : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_dir = new QTemporaryDir();
        Modal::clearHistory();
        MsgBox::clearHistory();
    }
    void cleanup();
    void listsProductsOfProcessAndMachine();
    void numbers_data();
    void numbers();
    void orderHoldsWhatTheScreenRegisters();
    void nothingSelectedRegistersNothing();
    void failedInsertAndFailedKeyReadWriteNothing();
    void masterSignInLeavesNoMasterCode();

private:
    frm_S_Jakup *openScreen(const QString &sql, const QString &process, const QString &equipment);
    QString errLog() const; // the program folder's error logs
    // Owned by the test; created in init and deleted in cleanup.
    QTemporaryDir *m_dir = nullptr;
};

void tst_registration::cleanup()
{
    frm_S_Jakup::unload();
    frm_S_jakupjisi_list_Total::unload();
    // Delivers the deferred deletes so both forms are destroyed before the connection is deleted
    // below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete gAdoCn;
    // Nulled so the next test's open does not reuse a deleted connection.
    gAdoCn = nullptr;
    delete m_dir;
}

frm_S_Jakup *tst_registration::openScreen(const QString &sql, const QString &process, const QString &equipment)
{
    // Builds the database with sql run on top of the fixture. Returns nullptr on failure, so the
    // caller's QVERIFY(f) fails.
    if (!OlderFx::open(*m_dir, sql)) return nullptr;
    frm_S_Jakup *f = frm_S_Jakup::instance();
    f->show();
    // The process and machine are typed straight into the boxes and lsQuery is called, which lists
    // the products without a picker.
    f->txtprocess_code->setText(process);
    f->txtprocess_name->setText(QStringLiteral("사출"));
    f->txtequipment_code->setText(equipment);
    f->txtequipment_name->setText(QStringLiteral("사출기 1호"));
    f->lsQuery();
    return f;
}

void tst_registration::listsProductsOfProcessAndMachine()
{
    frm_S_Jakup *f = openScreen(QString(), QStringLiteral("002"), QStringLiteral("E01"));
    QVERIFY(f);
    QStringList pumbun = PickerFixture::column(f->CS1, QStringLiteral("품번"));
    // Sorted because the screen's row order is not under test.
    pumbun.sort();
    QCOMPARE(pumbun, QStringList({"P1-01", "P2-01"})); // P3's car is not in the car table
    QCOMPARE(PickerFixture::column(f->CS1, QStringLiteral("차종명")).contains(QStringLiteral("아반떼")), true);
    // The codes are looked up as given: blanks around the machine find nothing.
    f->txtequipment_code->setText(QStringLiteral(" E01 "));
    tap(f->cmd_query);
    // Unlike the save, which trims the stored code, the query does not trim.
    QCOMPARE(f->ss->maxRows(), 0);
}

// The number is today's date followed by a three-digit serial: the highest serial of today plus 1,
// or plus 2 when the process is exactly "IN3". For example, with 007 and 002 stored, the result is
// 008, so the highest counts, not the last.
void tst_registration::numbers_data()
{
    // clang-format off
    QTest::addColumn<QString>("stored"); // prod_no values already there
    QTest::addColumn<QString>("process");
    QTest::addColumn<QString>("prodNo"); // empty: refused

    QTest::newRow("first of the day") << "" << "002" << "20260310001";
    QTest::newRow("next after 001") << "20260310001" << "002" << "20260310002";
    QTest::newRow("007 gives 008") << "20260310007,20260310002" << "002" << "20260310008";
    QTest::newRow("IN3 first is 002") << "" << "IN3" << "20260310002";
    QTest::newRow("IN3 after 004 is 006") << "20260310004" << "IN3" << "20260310006";
    QTest::newRow("in3 in other case no increase") << "" << "in3" << "20260310001";
    // Numbers of another day, and numbers one digit short or long, are not counted, so the serial
    // starts again at 001.
    QTest::newRow("other days and lengths ignored") << "20260309005,2026031001,202603100099" << "002" << "20260310001";
    QTest::newRow("999 refused") << "20260310999" << "002" << "";
    // 998 + 2 = 1000 does not fit three digits; the save is refused instead of carrying into the
    // date part.
    QTest::newRow("IN3 after 998 refused, no carry into the date") << "20260310998" << "IN3" << "";
    // clang-format on
}

void tst_registration::numbers()
{
    QFETCH(QString, stored);
    QFETCH(QString, process);
    QFETCH(QString, prodNo);
    QString sql;
    // Each stored number gets seq "K" plus itself, so the seq keys stay distinct.
    for (const QString &n : stored.split(QLatin1Char(','), Qt::SkipEmptyParts))
        sql += QStringLiteral("INSERT INTO B_JAKUPJISI_MASTER (seq, prod_no) VALUES ('K%1', '%1');\n").arg(n);
    frm_S_Jakup *f = openScreen(sql, process, QStringLiteral("E01"));
    QVERIFY(f);
    // Row 1 must exist, since its column 2 is tapped to choose the product to register.
    QVERIFY(f->ss->maxRows() >= 1);
    // A snapshot of the whole database proves that a refused save writes nothing at all.
    const QString before = snapshot();
    tapCell(f->ss, 2, 1);
    tap(f->cmdSave);
    if (prodNo.isEmpty()) {
        QCOMPARE(snapshot(), before);
        QCOMPARE(notices(), QStringList{QStringLiteral("오늘의 작업지시번호 999개를 모두 사용하여 저장 실패")});
        QVERIFY(frm_S_Jakup::exists());
        return;
    }
    QCOMPARE(notices(), QStringList{QStringLiteral("저장이 완료되었습니다.")});
    // The order's seq is its prod_no followed by "001".
    QCOMPARE(value(QStringLiteral("SELECT seq FROM B_JAKUPJISI_MASTER WHERE prod_no = ?"), {prodNo}).toString(),
             prodNo + QStringLiteral("001"));
    QVERIFY(!frm_S_Jakup::exists()); // a successful save unloads the screen
}

void tst_registration::orderHoldsWhatTheScreenRegisters()
{
    frm_S_Jakup *f = openScreen(QString(), QStringLiteral("002"), QStringLiteral("E01"));
    QVERIFY(f);
    const int row = PickerFixture::rowOf(f->CS1, QStringLiteral("품번"), QStringLiteral("P1-01"));
    QVERIFY(row > 0);
    f->txtequipment_code->setText(QStringLiteral("  E01 ")); // stored without the blanks
    tapCell(f->ss, 2, row);
    tap(f->cmdSave);
    QSqlQuery q(gAdoCn->db());
    QVERIFY(q.exec(QStringLiteral("SELECT prod_no, seq, process_code, jisi_date, equipment_code, cproduct_code,"
                                  " product_code, pumbun, palette_code, Plan_Qty, order_qty, end_yn, employee_Su,"
                                  " employee, employee_No, Bom_Code, Juya_Gubun, jisi_time, sunbun, last_date,"
                                  " last_time, user_id FROM B_JAKUPJISI_MASTER WHERE prod_no = '20260310001'")));
    QVERIFY(q.next());
    // Values are in the SELECT's column order. The product code fills both cproduct_code and
    // product_code, the machine code is stored trimmed, and user_id stays empty in this test,
    // which signs no one in.
    const QStringList expected{"20260310001",
                               "20260310001001",
                               "002",
                               kToday,
                               "E01",
                               "P1",
                               "P1",
                               "P1-01",
                               "",
                               "0",
                               "1",
                               "1",
                               "1",
                               "",
                               "",
                               "",
                               "1",
                               "",
                               "1",
                               kToday,
                               "103015",
                               ""};
    // Compared as text, so numeric columns must read as "0" and "1".
    for (int i = 0; i < expected.size(); ++i) QCOMPARE(q.value(i).toString(), expected.at(i));

    // The new order is listed on the board, not started.
    frm_S_jakupjisi_list_Total *b = frm_S_jakupjisi_list_Total::instance();
    // Reloads the board. Columns are found by their ID, and the last row holding the new order
    // number is kept.
    b->btnFind_Click();
    int found = 0;
    for (int r = 1; r <= b->ss->maxRows(); ++r)
        if (b->ss->text(b->ss->colFromId(QStringLiteral("작업번호")), r) == QStringLiteral("20260310001001")) found = r;
    QVERIFY(found > 0);
    QCOMPARE(b->ss->text(b->ss->colFromId(QStringLiteral("완료여부")), found), QStringLiteral("미완료"));
}

void tst_registration::nothingSelectedRegistersNothing()
{
    // Process "003" on machine X9 lists no product. A save with nothing chosen writes nothing,
    // shows no notice and keeps the screen open.
    frm_S_Jakup *f = openScreen(QString(), QStringLiteral("003"), QStringLiteral("X9"));
    QVERIFY(f);
    QCOMPARE(f->ss->maxRows(), 0);
    const QString before = snapshot();
    tap(f->cmdSave);
    QCOMPARE(snapshot(), before);
    QVERIFY(notices().isEmpty());
    QVERIFY(frm_S_Jakup::exists());
    tap(f->Command14); // closes without saving
    QVERIFY(!frm_S_Jakup::exists());
}

void tst_registration::failedInsertAndFailedKeyReadWriteNothing()
{
    frm_S_Jakup *f = openScreen(QString(), QStringLiteral("002"), QStringLiteral("E01"));
    QVERIFY(f);
    // The first phase makes the insert fail. The second phase makes reading the highest prod_no
    // fail instead.
    QVERIFY(failInserts(QStringLiteral("B_JAKUPJISI_MASTER")));
    const QString before = snapshot();
    tapCell(f->ss, 2, 1);
    tap(f->cmdSave);
    QCOMPARE(snapshot(), before);
    QCOMPARE(notices(), QStringList{QStringLiteral("저장 실패")});
    QVERIFY(frm_S_Jakup::exists());
    // The insert's failure is logged under the screen's name, the number read's without one.
    QString log = errLog();
    QVERIFY2(log.contains(QStringLiteral("ERR LOCATION : frm_S_Jakup")), qPrintable(log));
    // The log length is remembered so the second phase reads only what it appended.
    const qsizetype logged = log.size();

    // Dropping the trigger ensures the second failure comes from the key read, not from the
    // insert.
    QVERIFY(exec(QStringLiteral("DROP TRIGGER failins_B_JAKUPJISI_MASTER")));
    QVERIFY(breakKeyReads(QStringLiteral("B_JAKUPJISI_MASTER"), QStringLiteral("prod_no")));
    // Clears the first phase's notice so only the second phase's is compared.
    Modal::clearHistory();
    // The rows of B_JAKUPJISI_MASTER_REAL are counted before and after, since the whole snapshot
    // is not compared in this phase.
    const int rows = value(QStringLiteral("SELECT COUNT(*) FROM B_JAKUPJISI_MASTER_REAL")).toInt();
    tap(f->cmdSave);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM B_JAKUPJISI_MASTER_REAL")).toInt(), rows);
    QCOMPARE(notices(), QStringList{QStringLiteral("저장 실패")});
    log = errLog().mid(logged);
    QVERIFY2(log.contains(QStringLiteral("ERR NO(")), qPrintable(log));
    QVERIFY2(!log.contains(QStringLiteral("ERR LOCATION")), qPrintable(log));
}

QString tst_registration::errLog() const
{
    // Joins every *.err file in the folder in name order; unreadable files are skipped, and the
    // result is empty when there are none.
    QString log;
    const QDir dir(m_dir->path());
    for (const QString &name : dir.entryList({QStringLiteral("*.err")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly)) log += QString::fromUtf8(f.readAll());
    }
    return log;
}

// The master code is a secret of deploy.ini: after a master sign-in an order is saved under the
// fixed member code, and no row of any table holds the master code.
void tst_registration::masterSignInLeavesNoMasterCode()
{
    frm_S_Jakup *f = openScreen(QString(), QStringLiteral("002"), QStringLiteral("E01"));
    QVERIFY(f);
    // deploy.ini is written in the test folder with the master code entry, which the sign-in below
    // reads.
    TestDb::writeDeploy(m_dir->path(), m_dir->path(), QString(), {QStringLiteral("MASTER_CODE=Q7ZK3")});
    SignIn::Session session;
    QCOMPARE(session.attempt(QStringLiteral("q7zk3"), QStringLiteral("Q7ZK3"), QStringLiteral(" 로그인")),
             SignIn::Outcome::SignedIn);
    tapCell(f->ss, 2, PickerFixture::rowOf(f->CS1, QStringLiteral("품번"), QStringLiteral("P1-01")));
    tap(f->cmdSave);
    QCOMPARE(notices(), QStringList{QStringLiteral("저장이 완료되었습니다.")});
    // The order carries the fixed member code "MASTER", never the code typed at sign-in.
    QCOMPARE(value(QStringLiteral("SELECT user_id FROM B_JAKUPJISI_MASTER WHERE prod_no = '20260310001'")).toString(),
             QStringLiteral("MASTER"));
    // Every cell of every table is scanned, case-insensitively, because the code was typed in
    // lower case.
    QSqlQuery tables(gAdoCn->db());
    QVERIFY(tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")));
    int cells = 0;
    while (tables.next()) {
        QSqlQuery q(gAdoCn->db());
        QVERIFY(q.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(tables.value(0).toString())));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i, ++cells)
                QVERIFY2(!q.value(i).toString().contains(QStringLiteral("Q7ZK3"), Qt::CaseInsensitive),
                         qPrintable(tables.value(0).toString()));
    }
    // Proves the scan read cells at all, so an empty scan cannot pass.
    QVERIFY(cells > 0);
    // Cleared so the master sign-in does not carry over to later tests.
    gsMemberCode.clear();
}

int main(int argc, char **argv)
{
    // A QApplication is needed because the forms are widgets.
    QApplication app(argc, argv);
    tst_registration t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_registration.moc"
