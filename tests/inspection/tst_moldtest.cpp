// The moulding-condition sheet: one row per work order, the first save inserting a full row
// (empty values as null), later saves changing the date and only the values entered, a value that
// is not a number or that its DECIMAL(18,3) column cannot hold refused before anything is written,
// on the embedded engine and on the ODBC backend (the SQLite ODBC driver standing in for SQL
// Server); and the sheet itself, tapped, refusing such a value where it is entered.
#include "screen_fixture.h"
#include "support/Terminals.h"
#include "tests/ui/UiTest.h"

#include "foundation/AppEnv.h"
#include "foundation/Dialect.h"
#include "inspection/frm_S_test.h"
#include "inspection/MoldTest.h"
#include "production/frm_S_dayReport.h"
#include "ui/frm_MSG_001.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QSqlDatabase>
#include <QtTest>

using namespace JajuFx;
using namespace ScreenFx;

namespace {

QString odbcDriverLibrary()
{
    for (const QString &root : {QStringLiteral("/usr/lib"), QStringLiteral("/usr/local/lib")}) {
        QDirIterator it(root, {QStringLiteral("libsqlite3odbc.so")}, QDir::Files, QDirIterator::Subdirectories);
        if (it.hasNext()) return it.next();
    }
    return QString();
}

const QString kLoc = QStringLiteral("성형검사 등록");

// A terminal of its own: the first save of one order's sheet, at the start signal. Exit 0 for an
// insert, 1 for an update, 2 for anything else.
int childMain(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    const QString dir = a.value(2), key = a.value(3), value = a.value(4), go = a.value(5);
    if (!TestDb::useProgramFolder(dir, QStringLiteral("MES_Korvan"))) return 3;
    MsgBox::setAutoAnswer(true);
    MoldTest::SaveInput in{key, QStringLiteral("S0002"), QStringLiteral("2024-05-12"), {}};
    in.values.insert(QStringLiteral("cylinder1"), value);
    if (!Terminals::readyThenWait(go + QStringLiteral(".ready") + value, go)) return 3;
    switch (MoldTest::save(in, kLoc).outcome) {
    case MoldTest::SaveOutcome::Inserted: return 0;
    case MoldTest::SaveOutcome::Updated: return 1;
    default: return 2;
    }
}

} // namespace

class tst_moldtest : public QObject {
    Q_OBJECT
    QTemporaryDir *m_dir = nullptr;

    // A fresh demo plant on the named backend; false (with a skip message) when it cannot be had.
    bool openPlant(const QString &engine, QString *skip)
    {
        delete gAdoCn;
        gAdoCn = nullptr;
        delete m_dir;
        m_dir = new QTemporaryDir();
        if (engine == QLatin1String("sqlite")) return setUp(*m_dir);
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"))) {
            *skip = QStringLiteral("Qt's ODBC driver is not installed");
            return false;
        }
        const QString lib = odbcDriverLibrary();
        if (lib.isEmpty()) {
            *skip = QStringLiteral("the SQLite ODBC driver is not installed");
            return false;
        }
        const QString file = TestDb::create(m_dir->path(), QStringLiteral("MES_Korvan"));
        if (file.isEmpty()) return false;
        QFile ini(QDir(m_dir->path()).filePath(QStringLiteral("odbcinst.ini")));
        if (!ini.open(QIODevice::WriteOnly)) return false;
        ini.write("[SQLite3]\nDriver=" + lib.toUtf8() + "\n");
        ini.close();
        qputenv("ODBCSYSINI", m_dir->path().toUtf8());
        QFile deploy(QDir(m_dir->path()).filePath(QStringLiteral("deploy.ini")));
        if (!deploy.open(QIODevice::WriteOnly)) return false;
        deploy.write("[DEPLOY]\r\nDB_SERVER=127.0.0.1,1433\r\nDB_ENGINE=SQLSERVER\r\nODBC_DRIVER=SQLite3\r\n"
                     "LOCAL_IP=127.0.0.1\r\n");
        deploy.close();
        // The SQLite ODBC driver takes its file as "database=", without the blanks around it.
        Db::setConnectTextHook([file](const QString &text) {
            QString t = text;
            t.replace(QStringLiteral("; database =MES_Korvan;"),
                      QStringLiteral(";database=") + file + QLatin1Char(';'));
            return t;
        });
        Db::setServerProbe(false); // the SQLite ODBC driver reaches no server
        if (!TestDb::useProgramFolder(m_dir->path(), QStringLiteral("MES_Korvan"))) {
            for (const MsgBox::Shown &b : MsgBox::history()) qWarning("%s", qPrintable(b.text));
            return false;
        }
        MsgBox::setAutoAnswer(true);
        Modal::setAutoClose(true);
        return gAdoCn->db().driverName() == QLatin1String("QODBC");
    }

    QString m_boardSeq; // the board's running S0002 order

    // The running-job screen on the demo's running process step (a record of the older list);
    // the step's order seq.
    QString openStepJob()
    {
        const QVariantList r = gfGET_ROW(
            SqlStatement(QStringLiteral("SELECT PS.op_seq_sub, PS.Seq, PS.Prod_no FROM P_SANGSAN_MASTER PS"
                                        " INNER JOIN B_JAKUPJISI_MASTER_SUB ST ON ST.Seq_Sub = PS.Seq"
                                        " WHERE ST.END_YN = '2'")),
            gAdoCn, QString());
        m_boardSeq = value(QStringLiteral("SELECT Seq FROM P_SANGSAN_MASTER WHERE Product_Code = 'S0002'"
                                          " AND Edate = '' AND Prod_no IS NULL"))
                         .toString();
        frm_S_dayReport *day = frm_S_dayReport::instance();
        day->show();
        day->lblseq->setText(r.value(1).toString());
        day->lblOp_seq_sub->setText(r.value(0).toString());
        day->lsQuery();
        return r.value(2).toString();
    }

    static QString stored(const QString &key, const QString &columns)
    {
        QStringList out;
        for (const QVariantList &r : rows(QStringLiteral("SELECT ") + columns
                                              + QStringLiteral(" FROM Q_MOLDTEST_RESULT"
                                                               " WHERE op_seq_sub = ?"),
                                          {key})) {
            QStringList cells;
            for (const QVariant &v : r) cells << (v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble()));
            out << cells.join(QLatin1Char(' '));
        }
        return out.join(QLatin1Char('|'));
    }

private slots:
    void cleanup()
    {
        frm_S_test::unload();
        frm_S_dayReport::unload();
        flushDeletes();
        Db::setConnectTextHook({});
        Db::setServerProbe(true);
        delete gAdoCn;
        gAdoCn = nullptr;
        delete m_dir;
        m_dir = nullptr;
    }

    void backends_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("sqlite") << "sqlite";
        QTest::newRow("odbc") << "odbc";
    }

    // The save on the named backend. The stand-in driver of the ODBC backend cannot run the server's
    // lock, so there the save's own statement runs as the locked save would run it.
    static MoldTest::SaveOutcome saveOn(const QString &engine, const MoldTest::SaveInput &in,
                                        MoldTest::SaveOutcome expected)
    {
        if (engine == QLatin1String("sqlite")) return MoldTest::save(in, kLoc).outcome;
        const bool insert = expected == MoldTest::SaveOutcome::Inserted;
        return gfEXEC_BATCH({MoldTest::statement(in, insert)}, gAdoCn, kLoc) ? expected : MoldTest::SaveOutcome::Failed;
    }

    void insertThenUpdateEnteredValues_data() { backends_data(); }
    void insertThenUpdateEnteredValues()
    {
        QFETCH(QString, engine);
        QString skip;
        if (!openPlant(engine, &skip)) {
            if (!skip.isEmpty()) QSKIP(qPrintable(skip));
            QFAIL("no plant");
        }
        MoldTest::SaveInput in{QStringLiteral("W-1"), QStringLiteral("S0002"), QStringLiteral("2024-05-12"), {}};
        in.values.insert(QStringLiteral("cylinder1"), QStringLiteral("230"));
        in.values.insert(QStringLiteral("time_s_ya"), QStringLiteral("4.5"));
        in.values.insert(QStringLiteral("cv_ya3"), QStringLiteral("2"));
        QCOMPARE(saveOn(engine, in, MoldTest::SaveOutcome::Inserted), MoldTest::SaveOutcome::Inserted);
        QCOMPARE(stored(QStringLiteral("W-1"), QStringLiteral("cylinder1, cylinder2, time_s_ya, cv_ya3")),
                 QStringLiteral("230 - 4.5 2"));
        QCOMPARE(
            value(QStringLiteral("SELECT product_code FROM Q_MOLDTEST_RESULT WHERE op_seq_sub = 'W-1'")).toString(),
            QStringLiteral("S0002"));

        // Later, another day: only the entered values change; an emptied one keeps what is stored.
        in.date = QStringLiteral("2024-05-13");
        in.productCode = QStringLiteral("OTHER");
        in.values.clear();
        in.values.insert(QStringLiteral("cylinder2"), QStringLiteral("225"));
        in.values.insert(QStringLiteral("cylinder1"), QString());
        QCOMPARE(saveOn(engine, in, MoldTest::SaveOutcome::Updated), MoldTest::SaveOutcome::Updated);
        QCOMPARE(stored(QStringLiteral("W-1"), QStringLiteral("cylinder1, cylinder2, time_s_ya, cv_ya3")),
                 QStringLiteral("230 225 4.5 2"));
        QCOMPARE(
            value(QStringLiteral("SELECT test_date || product_code FROM Q_MOLDTEST_RESULT WHERE op_seq_sub = 'W-1'"))
                .toString(),
            QStringLiteral("2024-05-13S0002"));
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Q_MOLDTEST_RESULT WHERE op_seq_sub = 'W-1'")).toInt(), 1);

        // All empty: an insert of the key, the product and the date only; an update of the date only.
        MoldTest::SaveInput bare{QStringLiteral("W-2"), QStringLiteral("S0001"), QStringLiteral("2024-05-12"), {}};
        QCOMPARE(saveOn(engine, bare, MoldTest::SaveOutcome::Inserted), MoldTest::SaveOutcome::Inserted);
        QCOMPARE(
            value(QStringLiteral("SELECT COUNT(*) FROM Q_MOLDTEST_RESULT WHERE op_seq_sub = 'W-2' AND cylinder1 IS NULL"
                                 " AND cv_ya3 IS NULL AND time_h_ju IS NULL"))
                .toInt(),
            1);
        bare.date = QStringLiteral("2024-05-14");
        QCOMPARE(saveOn(engine, bare, MoldTest::SaveOutcome::Updated), MoldTest::SaveOutcome::Updated);
        QCOMPARE(value(QStringLiteral("SELECT test_date FROM Q_MOLDTEST_RESULT WHERE op_seq_sub = 'W-2'")).toString(),
                 QStringLiteral("2024-05-14"));

        MoldTest::Values loaded;
        QVERIFY(MoldTest::load(QStringLiteral("W-1"), &loaded, kLoc));
        QCOMPARE(loaded.value(QStringLiteral("cylinder2")), QStringLiteral("225"));
        QCOMPARE(loaded.value(QStringLiteral("time_s_ya")), QStringLiteral("4.5"));
        QCOMPARE(loaded.value(QStringLiteral("mm1")), QString());
        QCOMPARE(loaded.size(), 44);
        QVERIFY(MoldTest::load(QStringLiteral("NONE"), &loaded, kLoc));
        QVERIFY(loaded.isEmpty());
    }

    void refusals_data()
    {
        // clang-format off
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("says");
        for (const char *e : {"sqlite", "odbc"}) {
            const QString n = QString::fromLatin1(e);
            QTest::addRow("%s: OK", e) << n << "W-1" << "cylinder5" << "OK" << int(MoldTest::SaveOutcome::BadValue) << "실린더 온도 쿠션량";
            QTest::addRow("%s: NG", e) << n << "W-1" << "time_h_ya" << "NG" << int(MoldTest::SaveOutcome::BadValue) << "행정 야";
            QTest::addRow("%s: two points", e) << n << "W-1" << "shot_ju2" << "1.2.3" << int(MoldTest::SaveOutcome::BadValue) << "생산 SHOT수 주 2";
            QTest::addRow("%s: sixteen whole digits", e) << n << "W-1" << "mm2" << "9999999999999999" << int(MoldTest::SaveOutcome::TooManyDigits) << "계량 거리 2차 9999999999999999은(는) 입력할 수 없는 값입니다.";
            QTest::addRow("%s: four decimals", e) << n << "W-1" << "cylinder2" << "0.0001" << int(MoldTest::SaveOutcome::TooManyDigits) << "실린더 온도 H1 0.0001";
            QTest::addRow("%s: more than a double carries", e) << n << "W-1" << "sacul1" << "123456789012345.678" << int(MoldTest::SaveOutcome::TooManyDigits) << "자릿수";
        }
        // clang-format on
    }
    void refusals()
    {
        QFETCH(QString, engine);
        QFETCH(QString, key);
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(int, outcome);
        QFETCH(QString, says);
        QString skip;
        if (!openPlant(engine, &skip)) {
            if (!skip.isEmpty()) QSKIP(qPrintable(skip));
            QFAIL("no plant");
        }
        const int before = value(QStringLiteral("SELECT COUNT(*) FROM Q_MOLDTEST_RESULT")).toInt();
        MoldTest::SaveInput in{key, QStringLiteral("S0002"), QStringLiteral("2024-05-12"), {}};
        in.values.insert(QStringLiteral("cylinder1"), QStringLiteral("230"));
        in.values.insert(column, text);
        MsgBox::clearHistory();
        const MoldTest::SaveResult r = MoldTest::save(in, kLoc);
        QCOMPARE(int(r.outcome), outcome);
        QVERIFY2(MoldTest::notice(r, in.values).contains(says), qPrintable(MoldTest::notice(r, in.values)));
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Q_MOLDTEST_RESULT")).toInt(), before);
        QVERIFY(MsgBox::history().isEmpty()); // refused before the database saw it
    }

    // A stored value comes back as digits and a point, never with an exponent, and saves again.
    void numbersShowWithoutExponent_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("small") << 0.001 << "0.001";
        QTest::newRow("large") << 1e14 << "100000000000000";
        QTest::newRow("decimals") << 123.456 << "123.456";
        QTest::newRow("negative") << -0.5 << "-0.5";
        QTest::newRow("whole") << 230.0 << "230";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void numbersShowWithoutExponent()
    {
        QFETCH(double, stored);
        QFETCH(QString, shown);
        QString skip;
        QVERIFY(openPlant(QStringLiteral("sqlite"), &skip));
        QVERIFY(exec(QStringLiteral("INSERT INTO Q_MOLDTEST_RESULT (op_seq_sub, product_code, test_date, mm2)"
                                    " VALUES ('W-5', 'S0002', '2024-05-11', ?)"),
                     {stored}));
        MoldTest::Values loaded;
        QVERIFY(MoldTest::load(QStringLiteral("W-5"), &loaded, kLoc));
        QCOMPARE(loaded.value(QStringLiteral("mm2")), shown);
        // The sheet saved as shown is accepted and keeps the value.
        MoldTest::SaveInput in{QStringLiteral("W-5"), QStringLiteral("S0002"), QStringLiteral("2024-05-12"), loaded};
        QCOMPARE(MoldTest::save(in, kLoc).outcome, MoldTest::SaveOutcome::Updated);
        QCOMPARE(value(QStringLiteral("SELECT mm2 FROM Q_MOLDTEST_RESULT WHERE op_seq_sub = 'W-5'")).toDouble(),
                 stored);
    }

    // No date (or not a date): nothing is written over the stored date. Several stored sheets of
    // one order: no statement fits them, nothing is written, and nothing is logged as an error.
    void saveWithoutADateOrOverSeveralRowsWritesNothing()
    {
        QString skip;
        QVERIFY(openPlant(QStringLiteral("sqlite"), &skip));
        QVERIFY(exec(QStringLiteral("INSERT INTO Q_MOLDTEST_RESULT (op_seq_sub, product_code, test_date, mm1)"
                                    " VALUES ('W-6', 'S0002', '2024-05-11', 1)")));
        MoldTest::SaveInput in{QStringLiteral("W-6"), QStringLiteral("S0002"), QString(), {}};
        in.values.insert(QStringLiteral("mm1"), QStringLiteral("7"));
        for (const QString &date : {QString(), QStringLiteral("2024-13-01")}) {
            in.date = date;
            const MoldTest::SaveResult r = MoldTest::save(in, kLoc);
            QCOMPARE(r.outcome, MoldTest::SaveOutcome::BadDate);
            QVERIFY(!MoldTest::notice(r, in.values).isEmpty());
            QCOMPARE(stored(QStringLiteral("W-6"), QStringLiteral("mm1")), QStringLiteral("1"));
            QCOMPARE(
                value(QStringLiteral("SELECT test_date FROM Q_MOLDTEST_RESULT WHERE op_seq_sub = 'W-6'")).toString(),
                QStringLiteral("2024-05-11"));
        }

        // A plant table that keeps one sheet per work order and date: two sheets of one order.
        QVERIFY(exec(QStringLiteral("CREATE TABLE Q_MOLDTEST_WIDE AS SELECT * FROM Q_MOLDTEST_RESULT")));
        QVERIFY(exec(QStringLiteral("DROP TABLE Q_MOLDTEST_RESULT")));
        QVERIFY(exec(QStringLiteral("ALTER TABLE Q_MOLDTEST_WIDE RENAME TO Q_MOLDTEST_RESULT")));
        QVERIFY(exec(QStringLiteral("INSERT INTO Q_MOLDTEST_RESULT (op_seq_sub, product_code, test_date, mm1)"
                                    " VALUES ('W-6', 'S0002', '2024-05-12', 2)")));
        in.date = QStringLiteral("2024-05-12");
        MsgBox::clearHistory();
        const MoldTest::SaveResult r = MoldTest::save(in, kLoc);
        QCOMPARE(r.outcome, MoldTest::SaveOutcome::SeveralRows);
        QVERIFY(!MoldTest::notice(r, in.values).isEmpty());
        QCOMPARE(stored(QStringLiteral("W-6"), QStringLiteral("mm1")), QStringLiteral("1|2"));
        QVERIFY(MsgBox::history().isEmpty());
        QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("*.err")}, QDir::Files), QStringList());
    }

    // Three terminals make the first save of one order's sheet at the same moment: one inserts,
    // the others update that row, and the order keeps one sheet.
    void terminalsFirstSaveOneSheet()
    {
        QString skip;
        QVERIFY(openPlant(QStringLiteral("sqlite"), &skip));
        const QStringList values{QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("203")};
        for (int round = 0; round < 3; ++round) {
            const QString key = QStringLiteral("RACE-%1").arg(round);
            const QString go = QDir(m_dir->path()).filePath(QStringLiteral("go%1").arg(round));
            QList<Terminals::Child> children;
            for (const QString &v : values)
                children << Terminals::Child{{m_dir->path(), key, v, go}, go + QStringLiteral(".ready") + v};
            QList<int> codes = Terminals::race(children, go);
            std::sort(codes.begin(), codes.end());
            QCOMPARE(codes, (QList<int>{0, 1, 1}));
            QCOMPARE(
                value(QStringLiteral("SELECT COUNT(*) FROM Q_MOLDTEST_RESULT WHERE op_seq_sub = ?"), {key}).toInt(), 1);
            QVERIFY(values.contains(stored(key, QStringLiteral("cylinder1"))));
        }
        QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("*.err")}, QDir::Files), QStringList());
    }

    // A count that cannot be read ends the save: no statement follows, only the read's error box.
    void failedCountWritesNothing()
    {
        QString skip;
        QVERIFY(openPlant(QStringLiteral("sqlite"), &skip));
        QVERIFY(exec(QStringLiteral("ALTER TABLE Q_MOLDTEST_RESULT RENAME TO Q_MOLDTEST_KEPT")));
        MsgBox::clearHistory();
        MoldTest::SaveInput in{QStringLiteral("W-9"), QStringLiteral("S0002"), QStringLiteral("2024-05-12"), {}};
        const MoldTest::SaveResult r = MoldTest::save(in, kLoc);
        QCOMPARE(r.outcome, MoldTest::SaveOutcome::CountFailed);
        QCOMPARE(MsgBox::history().size(), 1);
        QVERIFY(!MoldTest::notice(r, in.values).isEmpty());
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Q_MOLDTEST_KEPT WHERE op_seq_sub = 'W-9'")).toInt(), 0);
    }

    // The sheet on the running-job screen's job: loaded, a value typed, one emptied when the
    // keypad is closed, a word refused, saved, and shown again.
    void sheetOnTheRunningJob()
    {
        QString skip;
        QVERIFY(openPlant(QStringLiteral("sqlite"), &skip));
        const QString op =
            value(QStringLiteral("SELECT op_seq_sub FROM P_SANGSAN_MASTER WHERE Product_Code = 'S0002' AND Edate = ''"))
                .toString();
        const QString seq = value(QStringLiteral("SELECT Seq FROM P_SANGSAN_MASTER WHERE op_seq_sub = ?"), {op})
                                .toString();
        frm_S_dayReport *day = frm_S_dayReport::instance();
        day->lblProduct_Gubun->setText(QStringLiteral("반제품"));
        day->show();
        day->lblProcess_code->setText(QStringLiteral("002"));
        day->lblseq->setText(seq);
        day->lblOp_seq_sub->setText(op);
        day->lsQuery(); // its clock shows the date from the start, before its first tick

        frm_S_test *f = frm_S_test::instance();
        f->show();
        QCOMPARE(f->lblOp_Seq_Sub->text(), seq);
        QCOMPARE(f->lblDate->text(), QStringLiteral("2024-05-12"));
        QCOMPARE(f->lblPumbun->text(), QStringLiteral("86561-AA000"));
        QCOMPARE(f->lbl_cylinder[0]->text(), QStringLiteral("230"));
        QCOMPARE(f->lbl_cylinder[4]->text(), QStringLiteral("5.5"));
        QCOMPARE(f->lbltime_s[0]->text(), QStringLiteral("4.5"));
        QCOMPARE(f->lbl_speed[4]->text(), QString());
        QVERIFY(!f->lbl_cv_ju[0]->isVisible());
        QVERIFY(f->lbl_cv_ya[2]->isVisible());
        UiTest::render(f, QStringLiteral("frm_S_test.png"));

        Modal::setNextScript(keypad(QStringLiteral("12.5")));
        tap(f->lbl_speed[4]);
        QCOMPARE(f->lbl_speed[4]->text(), QStringLiteral("12.5"));
        // Closing the keypad empties the value; the update keeps what is stored for it.
        Modal::setNextScript(keypad(QStringLiteral("9"), false));
        tap(f->lbl_cylinder[0]);
        QCOMPARE(f->lbl_cylinder[0]->text(), QString());
        // A word is no number: refused where it is typed, by name, and the box keeps its value.
        Modal::setNextScript(keypad(QStringLiteral("95")));
        tap(f->lbl_gadong_ya[1]);
        Modal::clearHistory();
        Modal::setNextScript(keypad(QStringLiteral("G")));
        tap(f->lbl_gadong_ya[1]);
        QCOMPARE(f->lbl_gadong_ya[1]->text(), QStringLiteral("95"));
        QCOMPARE(Modal::history().size(), 2); // the keypad, then the notice
        QVERIFY2(Modal::history().last().contains(QStringLiteral("가동 시간 야 2 NG")),
                 qPrintable(Modal::history().last()));
        QCOMPARE(stored(seq, QStringLiteral("speed5")), QStringLiteral("-"));

        Modal::setNextScript(keypad(QStringLiteral("95")));
        tap(f->lbl_gadong_ya[1]);
        Modal::clearHistory();
        tap(f->btnSave);
        QCOMPARE(Modal::history(), QStringList{QStringLiteral("frm_MSG_001: 저장이 완료되었습니다.")});
        QVERIFY(!f->isVisible());
        flushDeletes();
        QCOMPARE(stored(seq, QStringLiteral("cylinder1, speed5, gadong_ya2")), QStringLiteral("230 12.5 95"));

        f = frm_S_test::instance();
        f->show();
        QCOMPARE(f->lbl_speed[4]->text(), QStringLiteral("12.5"));
        QCOMPARE(f->lbl_gadong_ya[1]->text(), QStringLiteral("95"));
        QCOMPARE(f->lbl_cylinder[0]->text(), QStringLiteral("230")); // emptied, kept as stored
        tap(f->btnCancel);
        QVERIFY(!f->isVisible());
    }

    // A first save stores an emptied value as null.
    void closedKeypadOnANewSheetStoresNull()
    {
        QString skip;
        QVERIFY(openPlant(QStringLiteral("sqlite"), &skip));
        const QString seq = openStepJob();
        frm_S_test *f = frm_S_test::instance();
        f->show();
        QCOMPARE(f->lbl_mm[1]->text(), QString()); // a new sheet
        Modal::setNextScript(keypad(QStringLiteral("77")));
        tap(f->lbl_mm[1]);
        Modal::setNextScript(keypad(QStringLiteral("1")));
        tap(f->lbl_mm[0]);
        Modal::setNextScript(keypad(QStringLiteral("3"), false)); // mistyped, withdrawn
        tap(f->lbl_mm[1]);
        QCOMPARE(f->lbl_mm[1]->text(), QString());
        tap(f->btnSave);
        flushDeletes();
        QCOMPARE(stored(seq, QStringLiteral("mm1, mm2")), QStringLiteral("1 -"));
    }

    // A job started on a process step holds the step's key in lblseq; its sheet is its work
    // order's, under the order's seq.
    void stepJobSheetIsItsOrders()
    {
        QString skip;
        QVERIFY(openPlant(QStringLiteral("sqlite"), &skip));
        const QString order = openStepJob();
        const QString step = frm_S_dayReport::instance()->lblseq->text();
        QCOMPARE(step.size(), 16);
        QCOMPARE(order, step.left(14));
        frm_S_test *f = frm_S_test::instance();
        f->show();
        QCOMPARE(f->lblOp_Seq_Sub->text(), order);
        Modal::setNextScript(keypad(QStringLiteral("215")));
        tap(f->lbl_cylinder[1]);
        tap(f->btnSave);
        flushDeletes();
        QCOMPARE(stored(order, QStringLiteral("cylinder2")), QStringLiteral("215"));
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Q_MOLDTEST_RESULT WHERE op_seq_sub = ?"), {step}).toInt(),
                 0);
        // Read straight from the records: a board record's seq is its order's already.
        QString key;
        const QString board =
            value(QStringLiteral("SELECT op_seq_sub FROM P_SANGSAN_MASTER WHERE Seq = ?"), {m_boardSeq}).toString();
        QVERIFY(MoldTest::orderKey(m_boardSeq, board, &key, kLoc));
        QCOMPARE(key, m_boardSeq);
        QVERIFY(MoldTest::orderKey(step, QString(), &key, kLoc));
        QCOMPARE(key, step); // no record, nothing to read it from
    }

    // Every digit the column holds comes back and saves back unchanged (what it cannot hold, or a
    // number read back cannot carry, is refused: refusals, valueRefusedWhereEntered).
    void everyDigitTheColumnHoldsIsKept_data() { backends_data(); }
    void everyDigitTheColumnHoldsIsKept()
    {
        QFETCH(QString, engine);
        QString skip;
        if (!openPlant(engine, &skip)) {
            if (!skip.isEmpty()) QSKIP(qPrintable(skip));
            QFAIL("no plant");
        }
        // Typed, and shown after the save.
        QList<QPair<QString, QString>> cases{{QStringLiteral("999999999999999"), QStringLiteral("999999999999999")},
                                             {QStringLiteral("123456789012345"), QStringLiteral("123456789012345")},
                                             {QStringLiteral("99999999999999.9"), QStringLiteral("99999999999999.9")},
                                             {QStringLiteral("007.50"), QStringLiteral("7.5")},
                                             {QStringLiteral("0.001"), QStringLiteral("0.001")}};
        // The SQLite ODBC driver hands a stored double over as 15-digit text; SQL Server's driver
        // hands over the number.
        if (engine == QLatin1String("sqlite"))
            cases.append({QStringLiteral("1234567890123.456"), QStringLiteral("1234567890123.456")});
        for (const auto &[typed, shown] : cases) {
            const QString key = QStringLiteral("W-") + typed;
            MoldTest::SaveInput in{key, QStringLiteral("S0002"), QStringLiteral("2024-05-12"), {}};
            in.values.insert(QStringLiteral("mm3"), typed);
            QCOMPARE(saveOn(engine, in, MoldTest::SaveOutcome::Inserted), MoldTest::SaveOutcome::Inserted);
            MoldTest::Values loaded;
            QVERIFY(MoldTest::load(key, &loaded, kLoc));
            QCOMPARE(loaded.value(QStringLiteral("mm3")), shown);
            in.values = loaded;
            QCOMPARE(saveOn(engine, in, MoldTest::SaveOutcome::Updated), MoldTest::SaveOutcome::Updated);
            QVERIFY(MoldTest::load(key, &loaded, kLoc));
            QCOMPARE(loaded.value(QStringLiteral("mm3")), shown);
        }
    }

    // A value box shows the whole of its value: on the touch screen's 1280 x 768, in a font no
    // smaller than 12 pixels, with nothing drawn past either end.
    void valueBoxesShowTheWholeValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << "230";
        QTest::newRow("fifteen digits") << "999999999999999";
        QTest::newRow("longest kept") << "-99999999999999.9";
        QTest::newRow("word") << "NG";
    }
    void valueBoxesShowTheWholeValue()
    {
        QFETCH(QString, text);
        QString skip;
        QVERIFY(openPlant(QStringLiteral("sqlite"), &skip));
        frm_S_test *f = frm_S_test::instance();
        f->show();
        QVERIFY(QRect(0, 0, 1280, 768).contains(f->frameGeometry()));
        for (const QString &c : MoldTest::columns()) {
            auto *l = qobject_cast<MoldValueLabel *>(f->valueLabel(c));
            QVERIFY2(l, qPrintable(c));
            l->setText(text);
            const MoldValueLabel::Fitted fit = l->fitted();
            QCOMPARE(fit.lines.join(QString()), text);
            const QFontMetrics fm(fit.font);
            QVERIFY2(QFontInfo(fit.font).pixelSize() >= 12, qPrintable(c));
            for (const QString &line : fit.lines)
                QVERIFY2(fm.horizontalAdvance(line) <= l->textBox().width(), qPrintable(c));
            QVERIFY(fm.height() * fit.lines.size() <= l->textBox().height());
            if (text.size() <= 3) QCOMPARE(fit.font.pixelSize(), QFontInfo(l->font()).pixelSize());
        }
        // Drawn as an operator sees it: the ends of the box stay clear of ink.
        for (QLabel *l : {static_cast<QLabel *>(f->lbl_cylinder[0]), static_cast<QLabel *>(f->lbltime_h[1])}) {
            const QImage img = l->grab().toImage();
            const QRect inner = l->contentsRect();
            for (int x : {inner.left(), inner.left() + 1, inner.right() - 1, inner.right()})
                for (int y = inner.top(); y <= inner.bottom(); ++y)
                    QVERIFY2(qGray(img.pixel(x, y)) > 200, qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
        }
        UiTest::render(f, QStringLiteral("frm_S_test-%1.png").arg(QString::fromLatin1(QTest::currentDataTag())));
    }

    // A value the column cannot hold, or the keypad could not give, is refused where it is typed:
    // a notice names the field and the value, and the box keeps what it showed.
    void valueRefusedWhereEntered_data()
    {
        // clang-format off
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed"); // on a keyboard, into the keypad's display
        QTest::addColumn<QString>("shown"); // afterwards; empty: the loaded 230 stays
        QTest::addColumn<QString>("why");   // the notice's last words, after the value
        const QString range = QStringLiteral("(0 ~ 999999999999999.9)"); // the largest the sheet keeps
        const QString digits = QStringLiteral("(자릿수가 너무 많습니다)");
        QTest::newRow("1 then two points") << "1.." << "" << "" << range;
        QTest::newRow("two points between digits") << "1..5" << "" << "" << range;
        QTest::newRow("sixteen whole digits") << "1000000000000000" << "" << "" << range;
        QTest::newRow("four decimals") << "0.0001" << "" << "" << range;
        QTest::newRow("the column's largest") << "999999999999999.999" << "" << "" << digits;
        QTest::newRow("more than a double carries") << "123456789012345.678" << "" << "" << digits;
        QTest::newRow("a sign typed") << "" << "-5" << "" << range;
        QTest::newRow("an exponent typed") << "" << "1e3" << "" << range;
        QTest::newRow("typed text") << "" << "ok" << "" << range;
        QTest::newRow("fifteen whole digits") << "999999999999999" << "" << "999999999999999" << "";
        QTest::newRow("the largest kept") << "999999999999999.9" << "" << "999999999999999.9" << "";
        QTest::newRow("three decimals") << "0.001" << "" << "0.001" << "";
        QTest::newRow("a point at the end") << "12." << "" << "12." << "";
        // clang-format on
    }
    void valueRefusedWhereEntered()
    {
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, why);
        QString skip;
        QVERIFY(openPlant(QStringLiteral("sqlite"), &skip));
        const QString op =
            value(QStringLiteral("SELECT op_seq_sub FROM P_SANGSAN_MASTER WHERE Product_Code = 'S0002' AND Edate = ''"))
                .toString();
        frm_S_dayReport *day = frm_S_dayReport::instance();
        day->show();
        day->lblseq->setText(
            value(QStringLiteral("SELECT Seq FROM P_SANGSAN_MASTER WHERE op_seq_sub = ?"), {op}).toString());
        day->lblOp_seq_sub->setText(op);
        day->lsQuery();
        frm_S_test *f = frm_S_test::instance();
        f->show();
        QCOMPARE(f->lbl_cylinder[0]->text(), QStringLiteral("230"));
        Modal::setNextScript([&](QWidget *w) {
            auto *k = qobject_cast<frmKey2_jaju *>(w);
            QVERIFY(k);
            if (!typed.isEmpty()) QTest::keyClicks(k->Text2, typed);
            pressKeys(k, keys);
            tap(k->Command13);
        });
        Modal::clearHistory();
        tap(f->lbl_cylinder[0]);
        if (!shown.isEmpty()) {
            QCOMPARE(f->lbl_cylinder[0]->text(), shown);
            QCOMPARE(Modal::history().size(), 1); // the keypad only
            return;
        }
        QCOMPARE(f->lbl_cylinder[0]->text(), QStringLiteral("230"));
        QCOMPARE(Modal::history().size(), 2);
        const QString entered = typed.isEmpty() ? keys : typed;
        QCOMPARE(Modal::history().last(), QStringLiteral("frm_MSG_001: 실린더 온도 HN ") + entered
                                              + QStringLiteral("은(는) 입력할 수 없는 값입니다. ") + why);
        // Saved as it stands, the sheet keeps the stored value.
        Modal::clearHistory();
        tap(f->btnSave);
        QCOMPARE(Modal::history(), QStringList{QStringLiteral("frm_MSG_001: 저장이 완료되었습니다.")});
    }

    // The running-job screen holds no job: the sheet loads and saves under the empty key as under
    // any other, and shows that sheet again.
    void emptyKeyIsAKeyLikeAnyOther()
    {
        QString skip;
        QVERIFY(openPlant(QStringLiteral("sqlite"), &skip));
        frm_S_dayReport *day = frm_S_dayReport::instance();
        day->show();
        day->lblDate->setText(QStringLiteral("2024-05-12"));
        QCOMPARE(day->lblseq->text(), QString());
        QCOMPARE(day->lblOp_seq_sub->text(), QString());
        frm_S_test *f = frm_S_test::instance();
        f->show();
        QCOMPARE(f->lblOp_Seq_Sub->text(), QString());
        Modal::setNextScript(keypad(QStringLiteral("1")));
        tap(f->lbl_mm[0]);
        Modal::clearHistory();
        tap(f->btnSave);
        QCOMPARE(Modal::history(), QStringList{QStringLiteral("frm_MSG_001: 저장이 완료되었습니다.")});
        flushDeletes();
        QCOMPARE(stored(QStringLiteral(""), QStringLiteral("mm1")), QStringLiteral("1"));
        f = frm_S_test::instance();
        f->show();
        QCOMPARE(f->lbl_mm[0]->text(), QStringLiteral("1"));
    }

    // A step job whose order cannot be read has no key: the sheet neither shows nor saves the
    // empty key's sheet in its place.
    void unreadOrderKeySavesNothing()
    {
        QString skip;
        QVERIFY(openPlant(QStringLiteral("sqlite"), &skip));
        openStepJob();
        QVERIFY(exec(QStringLiteral("INSERT INTO Q_MOLDTEST_RESULT (op_seq_sub, product_code, test_date, mm1)"
                                    " VALUES ('', 'S0002', '2024-05-11', 4)")));
        const int sheets = value(QStringLiteral("SELECT COUNT(*) FROM Q_MOLDTEST_RESULT")).toInt();
        QVERIFY(exec(QStringLiteral("ALTER TABLE B_JAKUPJISI_MASTER_SUB RENAME TO B_JAKUPJISI_MASTER_SUB_KEPT")));
        MsgBox::clearHistory();
        frm_S_test *f = frm_S_test::instance();
        f->show();
        QCOMPARE(MsgBox::history().size(), 1); // the read's own error box
        QCOMPARE(f->lbl_mm[0]->text(), QString());
        Modal::setNextScript(keypad(QStringLiteral("7")));
        tap(f->lbl_mm[0]);
        Modal::clearHistory();
        tap(f->btnSave);
        QCOMPARE(Modal::history(), QStringList{QStringLiteral("frm_MSG_001: ") + MoldTest::keyUnreadNotice()});
        QVERIFY(f->isVisible());
        QVERIFY(exec(QStringLiteral("ALTER TABLE B_JAKUPJISI_MASTER_SUB_KEPT RENAME TO B_JAKUPJISI_MASTER_SUB")));
        QCOMPARE(stored(QStringLiteral(""), QStringLiteral("mm1")), QStringLiteral("4"));
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Q_MOLDTEST_RESULT")).toInt(), sheets);
    }
};

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0) return childMain(argc, argv);
    QApplication app(argc, argv);
    tst_moldtest t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_moldtest.moc"
