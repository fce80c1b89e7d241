// The report statements on a plant database: which rows each report lists, the process bars
// and the next box-label number.
#include "report_fixture.h"

#include "foundation/ModDB.h"
#include "production/Downtime.h"
#include "production/RunningJob.h"
#include "reports/ReportQueries.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QTest>

using namespace ReportFixture;
namespace RQ = ReportQueries;

namespace {

const QDate kDay(2026, 3, 10);

QString plantSql()
{
    QString s = masterSql();
    s += QStringLiteral("INSERT INTO B_PROCESS VALUES ('007','검사');\n");
    s += QStringLiteral("INSERT INTO B_PROCESSBAD VALUES ('B01','미성형'),('B02','은줄');\n");
    s += QStringLiteral("INSERT INTO B_BIGADONG VALUES ('01','금형교체');\n");
    // Orders of the day on this terminal's machines, of another terminal, of earlier days.
    s += orderSql(QStringLiteral("20260310001001"), QStringLiteral("2026-03-10"), QStringLiteral("002"),
                  QStringLiteral("E01"), QStringLiteral("3"));
    s += orderSql(QStringLiteral("20260310002001"), QStringLiteral("2026-03-10"), QStringLiteral("006"),
                  QStringLiteral("E02"), QStringLiteral("1"));
    s += orderSql(QStringLiteral("20260310003001"), QStringLiteral("2026-03-10"), QStringLiteral("007"),
                  QStringLiteral("E09"), QStringLiteral("3"));
    s += orderSql(QStringLiteral("20260310004001"), QStringLiteral("2026-03-10"), QStringLiteral("002"),
                  QStringLiteral("E77"), QStringLiteral("3"));
    s += orderSql(QStringLiteral("20260309001001"), QStringLiteral("2026-03-09"), QStringLiteral("004"),
                  QStringLiteral("E01"), QStringLiteral("2"));
    s += orderSql(QStringLiteral("20260309002001"), QStringLiteral("2026-03-09"), QStringLiteral("007"),
                  QStringLiteral("E01"), QStringLiteral("3"));
    s += orderSql(QStringLiteral("20260311001001"), QStringLiteral("2026-03-11"), QStringLiteral("007"),
                  QStringLiteral("E02"), QStringLiteral("2"));
    // Records.
    s += recordSql(QStringLiteral("20260310001"), QStringLiteral("20260310001001"), QStringLiteral("2026-03-10"),
                   QStringLiteral("002"), QStringLiteral("P1"), 5, 2);
    s += recordSql(QStringLiteral("20260310002"), QStringLiteral("20260310002001"), QStringLiteral("2026-03-10"),
                   QStringLiteral("006"), QStringLiteral("P2"), 10, 0, QString(), QStringLiteral("9999"));
    s += recordSql(QStringLiteral("20260310003"), QStringLiteral("20260310003001"), QStringLiteral("2026-03-10"),
                   QStringLiteral("007"), QStringLiteral("P1"), 1, 0);
    s += recordSql(QStringLiteral("20260310004"), QStringLiteral("20260310001001"), QStringLiteral("2026-03-10"),
                   QStringLiteral("002"), QStringLiteral("PX"), 1, 0);
    s += recordSql(QStringLiteral("20260310005"), QStringLiteral("20260310001001"), QStringLiteral("2026-03-10"),
                   QStringLiteral("999"), QStringLiteral("P1"), 1, 0);
    s += recordSql(QStringLiteral("20260310006"), QStringLiteral("20260310004001"), QStringLiteral("2026-03-10"),
                   QStringLiteral("002"), QStringLiteral("P1"), 1, 0);
    s += recordSql(QStringLiteral("20260310007"), QStringLiteral("20260310001001"), QStringLiteral("2026-03-10"),
                   QStringLiteral("002"), QStringLiteral("PT"), 1, 0);
    s += recordSql(QStringLiteral("20260310008"), QStringLiteral("NO-ORDER"), QStringLiteral("2026-03-10"),
                   QStringLiteral("002"), QStringLiteral("P1"), 1, 0);
    s += recordSql(QStringLiteral("20260309001"), QStringLiteral("20260309001001"), QStringLiteral("2026-03-09"),
                   QStringLiteral("004"), QStringLiteral("P1"), 3, 1);
    // A running record: no figures yet.
    s += QStringLiteral(
        "INSERT INTO P_SANGSAN_MASTER (op_seq_sub, Seq, Process_Code, Product_Code, JisiQty, Qty, Bad_Qty, "
        "JISI_DATE, Jakup_Date) VALUES "
        "('20260310009','20260310002001','006','P1',50,NULL,NULL,'2026-03-10','2026-03-10');\n");
    // Defects.
    s += QStringLiteral(
        "INSERT INTO P_BADQTY (Op_seq_sub, ProcessBad_code, Bad_Qty, Bigo, process_code, Last_Time) VALUES "
        "('20260310001','B01',2,'가','002','101010'),"
        "('20260310002','B02',1,'나','006','101011'),"
        "('20260309001','B01',1,'어제실적','004','090000'),"
        "('20260310004','B01',1,'차종없음','002','090000'),"
        "('20260310007','B01',1,'유형없음','002','090000'),"
        "('20260310008','B01',1,'지시없음','002','090000'),"
        "('20260310003','B02',1,'공정없음',NULL,'090000');\n");
    // Downtime.
    s += QStringLiteral("INSERT INTO P_BIGADONG (Op_seq_sub, bigadong_code, Min, EquipMent_Code, Biga_date) VALUES "
                        "('20260309001','01',20,'E01','2026-03-10'),"
                        "('20260310001','01',30,'E01','2026-03-09'),"
                        "('20260310002','99',12,'E02','2026-03-10'),"
                        "('20260310001','02',5,'E77','2026-03-10'),"
                        "('20260310008','01',7,'E01','2026-03-10');\n");
    s += QStringLiteral("INSERT INTO S_BARCODE VALUES ('202603100001','2026-03-10'),('202603100007','2026-03-10'),"
                        "('202603110003','2026-03-11'),('20260312','2026-03-12');\n");
    return s;
}

// Every row of a statement, each as its column texts.
QList<QStringList> rows(const SqlStatement &st)
{
    QList<QStringList> out;
    QSqlQuery q(gAdoCn->db());
    if (!Db::runQuery(q, st)) return {{QStringLiteral("<failed>"), q.lastError().text()}};
    while (q.next()) {
        QStringList r;
        for (int i = 0; i < q.record().count(); ++i) r << q.value(i).toString();
        out << r;
    }
    return out;
}

QStringList column(const QList<QStringList> &rs, int i)
{
    QStringList c;
    for (const QStringList &r : rs) c << r.value(i);
    return c;
}

} // namespace

class tst_reportqueries : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(open(m_dir, plantSql())); }

    void processBar()
    {
        const QString ip = QStringLiteral("127.0.0.1");
        bool ok = false;
        const QVector<RQ::ProcessPair> mine = RQ::processButtons(kDay, &ip, QStringLiteral("실적내역"), &ok);
        QVERIFY(ok);
        QStringList names;
        for (const auto &p : mine) names << p.name + QLatin1Char('=') + p.code;
        // The day's orders on this terminal's machines, and the running orders of other days
        // (before and after); another terminal's and a finished order of another day are not.
        QCOMPARE(names, QStringList({QStringLiteral("검사=007"), QStringLiteral("도장=006"), QStringLiteral("사출=002"),
                                     QStringLiteral("염색=004")}));

        const QVector<RQ::ProcessPair> all = RQ::processButtons(kDay, nullptr, QStringLiteral("불량내역"), &ok);
        QVERIFY(ok);
        QCOMPARE(all.size(), 4);

        const QVector<RQ::ProcessPair> none = RQ::processButtons(QDate(2020, 1, 1), &ip, QString(), &ok);
        QVERIFY(ok);
        QCOMPARE(none.size(), 2); // only the running orders of other days
    }

    void productionReport()
    {
        const QList<QStringList> rs = rows(RQ::sangsanSQL(kDay, QStringLiteral("127.0.0.1"), QString()));
        QCOMPARE(rs.value(0).size(), 23);
        // Another terminal's machine, a product without vehicle model, a process without its row,
        // an order whose machine is unknown and a record without an order stay out.
        QCOMPARE(column(rs, 1), QStringList({QStringLiteral("20260310001"), QStringLiteral("20260310002"),
                                             QStringLiteral("20260310007"), QStringLiteral("20260310009")}));
        // The board's records carry no order number: their order's shows.
        QCOMPARE(column(rs, 0), QStringList({QStringLiteral("20260310001"), QStringLiteral("20260310002"),
                                             QStringLiteral("20260310001"), QStringLiteral("20260310002")}));
        const QStringList &r1 = rs.at(0);
        QCOMPARE(r1.at(10), QStringLiteral("7")); // produced = good + defective
        QCOMPARE(r1.at(11), QStringLiteral("5"));
        QCOMPARE(r1.at(12), QStringLiteral("2"));
        QCOMPARE(r1.at(4), QStringLiteral("사출기 1호"));
        QCOMPARE(r1.at(20), QStringLiteral("김민수"));
        QCOMPARE(r1.at(21), QStringLiteral("아반떼"));
        for (int c = 13; c <= 18; ++c) QCOMPARE(r1.at(c), QString());
        // A worker without an employee row: the record stays, the name is empty.
        QCOMPARE(rs.at(1).at(19), QStringLiteral("9999"));
        QCOMPARE(rs.at(1).at(20), QString());
        // A running record without figures produced nothing so far.
        QCOMPARE(rs.at(3).at(10), QStringLiteral("0"));

        const QList<QStringList> painted = rows(
            RQ::sangsanSQL(kDay, QStringLiteral("127.0.0.1"), QStringLiteral("006")));
        QCOMPARE(column(painted, 1), QStringList({QStringLiteral("20260310002"), QStringLiteral("20260310009")}));

        QCOMPARE(rows(RQ::sangsanSQL(kDay, QStringLiteral("10.1.1.9"), QString())).size(), 1);
        QCOMPARE(rows(RQ::sangsanSQL(QDate(2026, 3, 8), QStringLiteral("127.0.0.1"), QString())).size(), 0);
    }

    void defectReport()
    {
        const QList<QStringList> rs = rows(RQ::badSQL(kDay, QString()));
        QCOMPARE(rs.value(0).size(), 14);
        // Yesterday's record, a product without vehicle model or type, a record without an order
        // and a defect row without a process are left out.
        QCOMPARE(column(rs, 13), QStringList({QStringLiteral("가"), QStringLiteral("나")}));
        QCOMPARE(rs.at(0).at(3), QStringLiteral("사출"));
        QCOMPARE(rs.at(0).at(8), QStringLiteral("미성형"));
        // The board's records carry no order number: their order's shows.
        QCOMPARE(column(rs, 0), QStringList({QStringLiteral("20260310001"), QStringLiteral("20260310002")}));
        QCOMPARE(column(rows(RQ::badSQL(kDay, QStringLiteral("006"))), 13), QStringList({QStringLiteral("나")}));
    }

    void downtimeReport()
    {
        const QList<QStringList> rs = rows(RQ::bigaSQL(kDay, QString()));
        QCOMPARE(rs.value(0).size(), 11);
        // Entered today for yesterday's record: listed; entered yesterday, on an unknown machine,
        // or for a record without an order: not.
        QCOMPARE(column(rs, 1), QStringList({QStringLiteral("20260309001"), QStringLiteral("20260310002")}));
        QCOMPARE(rs.at(0).at(9), QStringLiteral("금형교체"));
        QCOMPARE(rs.at(1).at(9), QString()); // reason missing from the list
        QCOMPARE(rs.at(1).at(10), QStringLiteral("12"));
        QCOMPARE(column(rows(RQ::bigaSQL(kDay, QStringLiteral("004"))), 1),
                 QStringList({QStringLiteral("20260309001")}));
    }

    void nextBarcodeNo_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("exhausted");
        QTest::newRow("first of the date") << QStringList() << "202603100001" << false;
        QTest::newRow("after 0007") << QStringList({"202603100001", "202603100007"}) << "202603100008" << false;
        QTest::newRow("after 0999") << QStringList({"202603100999"}) << "202603101000" << false;
        QTest::newRow("9999 is the last") << QStringList({"202603109999"}) << "" << true;
        QTest::newRow("a malformed number does not block")
            << QStringList({"2026031000x9", "202603100003"}) << "202603100004" << false;
    }
    void nextBarcodeNo()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, next);
        QFETCH(bool, exhausted);
        bool ex = !exhausted;
        QCOMPARE(RQ::nextBarcodeNo(kDay, stored, &ex), next);
        QCOMPARE(ex, exhausted);
    }

    void nextBarcodeNoFromTable()
    {
        QCOMPARE(RQ::lsNextBarcodeNo(kDay, QStringLiteral("실적내역")), QStringLiteral("202603100008"));
        QCOMPARE(RQ::lsNextBarcodeNo(QDate(2026, 3, 11), QString()), QStringLiteral("202603110004"));
        // A number of another form does not count.
        QCOMPARE(RQ::lsNextBarcodeNo(QDate(2026, 3, 12), QString()), QStringLiteral("202603120001"));
        QCOMPARE(RQ::lsNextBarcodeNo(QDate(2026, 4, 1), QString()), QStringLiteral("202604010001"));
    }

    // A record started on the older list names its step (Seq) and the step's order (Prod_no):
    // every report finds it through the step, once, with the order's machine. A record naming a
    // step key without that order is no step's record and stays out. Runs last: it adds rows.
    void olderListRecordsWithTheirOrder()
    {
        const QString order = QStringLiteral("20260310005001"), step = QStringLiteral("2026031000500102");
        const QString key = QStringLiteral("20260310010001"), stray = QStringLiteral("20260310011001");
        QVERIFY(TestDb::runSql(
            QDir(m_dir.path()).filePath(QStringLiteral("MES_Korvan.sqlite")),
            orderSql(order, QStringLiteral("2026-03-10"), QStringLiteral("002"), QStringLiteral("E01"),
                     QStringLiteral("1"))
                + QStringLiteral(
                      "INSERT INTO B_JAKUPJISI_MASTER_SUB (Seq_Sub, Seq, Jakup_Sun, process_code, PRODUCT_CODE,"
                      " END_YN, end_date) VALUES ('%1', '%2', 2, '002', 'P1', '3', '2026-03-10');\n"
                      "INSERT INTO P_SANGSAN_MASTER (op_seq_sub, Seq, Prod_no, Op_Seq, Process_Code, Product_Code,"
                      " JisiQty, Qty, Bad_Qty, Edate, JISI_DATE, Jakup_Date, employee_no) VALUES"
                      " ('%3', '%1', '%2', '20260310010', '002', 'P1', 100, 4, 1, '2026-03-10', '2026-03-10',"
                      " '2026-03-10', '0101'),"
                      " ('%4', '%1', NULL, '20260310011', '002', 'P1', 100, 1, 0, '2026-03-10', '2026-03-10',"
                      " '2026-03-10', '0101');\n"
                      "INSERT INTO P_BADQTY (Op_seq_sub, ProcessBad_code, Bad_Qty, process_code) VALUES"
                      " ('%3', 'B02', 1, '002'), ('%4', 'B02', 1, '002');\n"
                      "INSERT INTO P_BIGADONG (Op_seq_sub, bigadong_code, Min, EquipMent_Code, Biga_date) VALUES"
                      " ('%3', '01', 9, 'E01', '2026-03-10'), ('%4', '01', 9, 'E01', '2026-03-10');\n")
                      .arg(step, order, key, stray)));
        const QList<QStringList> made = rows(RQ::sangsanSQL(kDay, QStringLiteral("127.0.0.1"), QString()));
        QCOMPARE(column(made, 1).count(key), 1);
        QCOMPARE(column(made, 1).count(stray), 0);
        const QStringList &r = made.at(column(made, 1).indexOf(key));
        QCOMPARE(r.at(0), order);
        QCOMPARE(r.at(4), QStringLiteral("사출기 1호"));
        QCOMPARE(r.at(11), QStringLiteral("4"));
        QCOMPARE(column(rows(RQ::badSQL(kDay, QString())), 1).count(key), 1);
        QCOMPARE(column(rows(RQ::badSQL(kDay, QString())), 1).count(stray), 0);
        QCOMPARE(column(rows(RQ::bigaSQL(kDay, QString())), 1).count(key), 1);
        QCOMPARE(column(rows(RQ::bigaSQL(kDay, QString())), 1).count(stray), 0);
    }

    // Downtime entered on a running step's record, with the machine the running-job screen loads
    // for it (the record itself names none), is listed once.
    void stepDowntimeAsEnteredIsListed()
    {
        const QString order = QStringLiteral("20260310006001"), step = QStringLiteral("2026031000600101");
        const QString key = QStringLiteral("20260310012001");
        QVERIFY(TestDb::runSql(
            QDir(m_dir.path()).filePath(QStringLiteral("MES_Korvan.sqlite")),
            orderSql(order, QStringLiteral("2026-03-10"), QStringLiteral("002"), QStringLiteral("E01"),
                     QStringLiteral("1"))
                + QStringLiteral(
                      "INSERT INTO B_JAKUPJISI_MASTER_SUB (Seq_Sub, Seq, Jakup_Sun, process_code, PRODUCT_CODE,"
                      " END_YN) VALUES ('%1', '%2', 1, '002', 'P1', '2');\n"
                      "INSERT INTO P_SANGSAN_MASTER (op_seq_sub, Seq, Prod_no, Op_Seq, Process_Code, Product_Code,"
                      " JisiQty, Qty, Bad_Qty, Edate, JISI_DATE, Jakup_Date, employee_Su) VALUES"
                      " ('%3', '%1', '%2', '20260310012', '002', 'P1', 100, 0, 0, '', '2026-03-10', '2026-03-10',"
                      " 1);\n")
                      .arg(step, order, key)));
        // The machine as the running-job screen's load reads it.
        QVERIFY(gfEXISTS(RunningJob::loadStatement(key), gAdoCn, false, QString()));
        const QString equipment = gAdoRs.field(QStringLiteral("ps_equipment_code")).toString();
        gAdoRs.close();
        QCOMPARE(equipment, QStringLiteral("E01"));
        Downtime::Entry e;
        e.key = key;
        e.code = QStringLiteral("01");
        e.newMinutes = 12;
        QVERIFY(gfEXEC_BATCH(Downtime::build({e}, equipment, 1, Downtime::Stamp::from(fixedNow()), QString()), gAdoCn,
                             QString()));
        QCOMPARE(column(rows(RQ::bigaSQL(kDay, QString())), 1).count(key), 1);
    }
};

QTEST_MAIN(tst_reportqueries)
#include "tst_reportqueries.moc"
