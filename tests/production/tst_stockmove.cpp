// Stock-ledger postings of a job end, run on a SQLite plant file: which rows each kind of job
// writes, with their quantities, kinds, stages, balances and the shift of later rows.
#include "jobend_fixture.h"

#include "foundation/Clock.h"
#include "foundation/MsgBox.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

const QString D = QStringLiteral("2024-03-04");
const QString K = QStringLiteral("20240304001");      // the board's 11-character key
const QString K14 = QStringLiteral("20240304002001"); // the older list's 14-character key
const QString SEQ = QStringLiteral("20240301001001");

QString dates(QString s)
{
    return s.replace(QLatin1String("D-1"), QLatin1String("2024-03-03"))
        .replace(QLatin1String("D+1"), QLatin1String("2024-03-05"))
        .replace(QLatin1String("|D"), QLatin1String("|2024-03-04"));
}
QStringList dates(const QStringList &l)
{
    QStringList out;
    for (const QString &s : l) out << dates(s);
    return out;
}

QVector<JobEnd::GridRow> grid(const QStringList &cells)
{
    QVector<JobEnd::GridRow> out;
    for (const QString &c : cells) {
        const int at = c.lastIndexOf(QLatin1Char(':'));
        out << JobEnd::GridRow{c.left(at), c.mid(at + 1).toDouble()};
    }
    return out;
}

// What a statement does, read off its first line.
QString kind(const SqlStatement &s)
{
    const QString t = s.text.simplified();
    if (t.startsWith(QLatin1String("UPDATE P_SANGSAN_MASTER SET lot_no"))) return QStringLiteral("lot");
    if (t.startsWith(QLatin1String("UPDATE P_SANGSAN_MASTER"))) return QStringLiteral("record");
    if (t.startsWith(QLatin1String("UPDATE B_JAKUPJISI_MASTER"))) return QStringLiteral("order");
    if (t.startsWith(QLatin1String("INSERT INTO P_PRODUCT_IPGO"))) return QStringLiteral("receipt");
    if (t.startsWith(QLatin1String("UPDATE P_PRODUCT_STORE"))) return QStringLiteral("Pshift");
    if (t.startsWith(QLatin1String("INSERT INTO P_PRODUCT_STORE"))) return QStringLiteral("Pin");
    if (t.startsWith(QLatin1String("UPDATE S_PRODUCT_STORE"))) return QStringLiteral("Sshift");
    if (t.startsWith(QLatin1String("INSERT INTO S_PRODUCT_STORE (Ipgo_no"))) return QStringLiteral("Sadd");
    if (t.startsWith(QLatin1String("INSERT INTO S_PRODUCT_STORE (CULGO_NO"))) return QStringLiteral("Suse");
    return QStringLiteral("lock");
}

} // namespace

class tst_stockmove : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void postings_data();
    void postings();
    void unknownProducts();
    void stepDownSameComponent();

private:
    QTemporaryDir *m_dir = nullptr;
};

void tst_stockmove::init()
{
    m_dir = new QTemporaryDir();
    QVERIFY(Fx::open(*m_dir));
    MsgBox::setAutoAnswer(true);
    MsgBox::clearHistory();
    gsMemberCode.clear();
    QVERIFY(Fx::product(QStringLiteral("FG"), QStringLiteral("완제품")));
    QVERIFY(Fx::product(QStringLiteral("SF"), QStringLiteral("반제품")));
    QVERIFY(Fx::product(QStringLiteral("IP"), QStringLiteral("사출품"), QStringLiteral("001")));
    QVERIFY(Fx::product(QStringLiteral("IP2"), QStringLiteral("사출품"), QStringLiteral("002")));
    QVERIFY(Fx::product(QStringLiteral("IPE"), QStringLiteral("사출품"), QStringLiteral("")));
    QVERIFY(Fx::product(QStringLiteral("MAT"), QStringLiteral("자재")));
    QVERIFY(Fx::product(QStringLiteral("A"), QStringLiteral("자재")));
    QVERIFY(Fx::product(QStringLiteral("B"), QStringLiteral("반제품")));
}

void tst_stockmove::cleanup()
{
    if (gAdoCn) gAdoCn->db().close();
    delete m_dir;
    m_dir = nullptr;
}

// Columns: the job (kind, process, lblWC_code, good quantity, grid "code:qty", record key), the
// ledger before (see Fx::ledger), then what the end must leave: the statement kinds in order, the
// new S_PRODUCT_STORE rows "product kind qty stage jego" (stage "-" when absent), the new
// P_PRODUCT_STORE rows "product qty jego", the receipt quantity (-1: none), and the JEGO_SU of the
// ledger's earlier rows afterwards ("S:..." / "P:..." in insertion order).
void tst_stockmove::postings_data()
{
    // clang-format off
    QTest::addColumn<QString>("gubun");
    QTest::addColumn<QString>("process");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("wc");
    QTest::addColumn<int>("ok");
    QTest::addColumn<QStringList>("gridRows");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QStringList>("newS");
    QTest::addColumn<QStringList>("newP");
    QTest::addColumn<int>("receipt");
    QTest::addColumn<QStringList>("earlierAfter");

    const QString fg = QStringLiteral("완제품"), sf = QStringLiteral("반제품"), ip = QStringLiteral("사출품");

    QTest::newRow("finished, first receipt")
        << fg << "001" << "FG" << "001" << 10 << QStringList{} << K
        << QStringList{}
        << QStringList{"lock", "lot", "receipt", "Pshift", "Pin", "order", "record"}
        << QStringList{} << QStringList{"FG 10 10"} << 10 << QStringList{};

    // The latest row up to D is the greatest idx on the greatest date: 40, not the day before's
    // 55 (inserted later) nor the earlier row of D.
    QTest::newRow("finished, latest row up to D")
        << fg << "001" << "FG" << "001" << 10 << QStringList{} << K
        << QStringList{"P|FG|5|30|D", "P|FG|5|40|D", "P|FG|5|55|D-1", "P|FG|5|60|D+1"}
        << QStringList{"lock", "lot", "receipt", "Pshift", "Pin", "order", "record"}
        << QStringList{} << QStringList{"FG 10 50"} << 10
        << QStringList{"P:30", "P:40", "P:55", "P:70"};

    QTest::newRow("finished, three components")
        << fg << "002" << "FG" << "002" << 10 << QStringList{"A:4", "B:2.5", "SF:0"} << K
        << QStringList{"S|A|20||||D-1", "S|A|||||D+1"}
        << QStringList{"lock", "lock", "lock", "lock", "lot", "receipt", "Pshift", "Pin",
                       "Sshift", "Suse", "Sshift", "Suse", "Sshift", "Suse", "order", "record"}
        << QStringList{"A 재공품소모 4 - 16", "B 재공품소모 2.5 - -2.5", "SF 재공품소모 0 - 0"}
        << QStringList{"FG 10 10"} << 10 << QStringList{"S:null", "S:null"};

    QTest::newRow("semi-finished, rows up to D sum to 12")
        << sf << "002" << "SF" << "002" << 5 << QStringList{} << K
        << QStringList{"S|SF|20|||20|D-1", "S|SF||8|''|12|D", "S|SF|8||001|20|D+1"}
        << QStringList{"lock", "lot", "Sshift", "Sadd", "order", "record"}
        << QStringList{"SF 재공품추가 5 - 17"} << QStringList{} << -1
        << QStringList{"S:20", "S:12", "S:25"};

    QTest::newRow("semi-finished with a component, 14-character key")
        << sf << "001" << "SF" << "001" << 5 << QStringList{"A:1.5"} << K14
        << QStringList{"S|A|3|||3|D"}
        << QStringList{"lock", "lock", "lot", "Sshift", "Sadd", "Sshift", "Suse", "order", "record"}
        << QStringList{"SF 재공품추가 5 - 5", "A 재공품소모 1.5 - 1.5"} << QStringList{} << -1
        << QStringList{"S:3"};

    QTest::newRow("other, process 003 with two in-process rows")
        << ip << "003" << "IP" << "003" << 8 << QStringList{"A:4.5", "B:3"} << K
        << QStringList{"S|IP|30||002|30|D-1", "S|IP|||||D+1", "S|A|10|||10|D", "S|A|1|||11|D+1"}
        << QStringList{"lock", "lock", "lock", "lot", "Sshift", "Suse", "Sshift", "Sadd",
                       "Sshift", "Sadd", "order", "record"}
        << QStringList{"IP 재공품소모 8 002 22", "A 재공품추가 4.5 - 14.5", "B 재공품추가 3 - 3"}
        << QStringList{} << -1 << QStringList{"S:30", "S:null", "S:10", "S:15.5"};

    // A stage-bound balance counts a stage only when it is the product's own process (IP: 001),
    // and rows without a stage never: the consumption without stage finds no balance (not the
    // 4 + 3 of the rows without and with the empty stage); later rows keep their balance.
    QTest::newRow("other, process 001")
        << ip << "001" << "IP" << "001" << 6 << QStringList{"A:2"} << K
        << QStringList{"S|IP|4||||D-1", "S|IP|3||''||D", "S|IP|2||001||D", "S|IP|100||002||D",
                       "S|IP|1||||D+1"}
        << QStringList{"lock", "lot", "Suse", "Sadd", "order", "record"}
        << QStringList{"IP 재공품소모 6 - -6", "IP 재공품추가 6 001 8"} << QStringList{} << -1
        << QStringList{"S:null", "S:null", "S:null", "S:null", "S:null"};

    // A product whose process is the empty text: its rows of the empty stage count, the rows
    // without a stage still do not, and stage 001 is not its process.
    QTest::newRow("other, process 001, product of the empty process")
        << ip << "001" << "IPE" << "001" << 6 << QStringList{} << K
        << QStringList{"S|IPE|4||||D-1", "S|IPE|3||''||D", "S|IPE|2||001||D"}
        << QStringList{"lock", "lot", "Suse", "Sadd", "order", "record"}
        << QStringList{"IPE 재공품소모 6 - -3", "IPE 재공품추가 6 001 6"} << QStringList{} << -1
        << QStringList{"S:null", "S:null", "S:null"};

    QTest::newRow("other, process 002 without a process row")
        << ip << "002" << "IP" << "" << 4 << QStringList{} << K
        << QStringList{"S|IP|7||001||D", "S|IP|2||Empty||D-1"}
        << QStringList{"lock", "lot", "Suse", "Sadd", "order", "record"}
        << QStringList{"IP 재공품소모 4 001 3", "IP 재공품추가 4 Empty 4"} << QStringList{} << -1
        << QStringList{"S:null", "S:null"};

    // 9 on hand at stage 001 and 5 without a stage: a product of process 001 consumes from the 9
    // and gets 5; one of process 002 counts no stage 001 and gets -4.
    const QStringList stageRows{"S|%1|6||001||D-1", "S|%1|3||001||D", "S|%1|5||||D"};
    for (const char *p : {"IP", "IP2"}) {
        const bool own = QLatin1String(p) == QLatin1String("IP");
        QStringList before;
        for (const QString &r : stageRows) before << r.arg(QLatin1String(p));
        QTest::newRow(qPrintable(QStringLiteral("stage balance, product of process %1")
                                     .arg(own ? QLatin1String("001") : QLatin1String("002"))))
            << ip << "002" << p << "002" << 4 << QStringList{} << K << before
            << QStringList{"lock", "lot", "Suse", "Sadd", "order", "record"}
            << QStringList{QStringLiteral("%1 재공품소모 4 001 %2").arg(QLatin1String(p), QLatin1String(own ? "5" : "-4")),
                           QStringLiteral("%1 재공품추가 4 002 4").arg(QLatin1String(p))}
            << QStringList{} << -1 << QStringList{"S:null", "S:null", "S:null"};
    }
    // Stage 002 is IP2's own: its 10 there count for the addition (14), not for IP (4).
    for (const char *p : {"IP", "IP2"}) {
        const bool own = QLatin1String(p) == QLatin1String("IP2");
        QTest::newRow(qPrintable(QStringLiteral("addition at stage 002, %1").arg(QLatin1String(p))))
            << ip << "002" << p << "002" << 4 << QStringList{} << K
            << QStringList{QStringLiteral("S|%1|10||002||D-1").arg(QLatin1String(p))}
            << QStringList{"lock", "lot", "Suse", "Sadd", "order", "record"}
            << QStringList{QStringLiteral("%1 재공품소모 4 001 -4").arg(QLatin1String(p)),
                           QStringLiteral("%1 재공품추가 4 002 %2").arg(QLatin1String(p), QLatin1String(own ? "14" : "4"))}
            << QStringList{} << -1 << QStringList{"S:null"};
    }

    QTest::newRow("other, process 004 posts nothing")
        << ip << "004" << "IP" << "004" << 4 << QStringList{"A:1"} << K
        << QStringList{"S|IP|1|||1|D+1", "S|A|1|||1|D+1"}
        << QStringList{"lot", "order", "record"}
        << QStringList{} << QStringList{} << -1 << QStringList{"S:1", "S:1"};

    QTest::newRow("material, process 001")
        << QStringLiteral("자재") << "001" << "MAT" << "001" << 3 << QStringList{} << K
        << QStringList{}
        << QStringList{"lock", "lot", "Suse", "Sadd", "order", "record"}
        << QStringList{"MAT 재공품소모 3 - -3", "MAT 재공품추가 3 001 3"} << QStringList{} << -1
        << QStringList{};
    // clang-format on
}

void tst_stockmove::postings()
{
    QFETCH(QString, gubun);
    QFETCH(QString, process);
    QFETCH(QString, product);
    QFETCH(QString, wc);
    QFETCH(int, ok);
    QFETCH(QStringList, gridRows);
    QFETCH(QString, key);
    QFETCH(QStringList, before);
    QFETCH(QStringList, kinds);
    QFETCH(QStringList, newS);
    QFETCH(QStringList, newP);
    QFETCH(int, receipt);
    QFETCH(QStringList, earlierAfter);

    QVERIFY(Fx::job(SEQ, key, D, process, product));
    QVERIFY(Fx::ledger(dates(before)));
    const int lastS = Fx::value(QStringLiteral("SELECT COALESCE(MAX(idx), 0) FROM S_PRODUCT_STORE")).toInt();
    const int lastP = Fx::value(QStringLiteral("SELECT COALESCE(MAX(idx), 0) FROM P_PRODUCT_STORE")).toInt();

    const SqlStatementArray arr = Fx::batch(Fx::screen(SEQ, key, D, process, product, gubun, wc, ok, grid(gridRows)));
    QStringList got;
    for (const SqlStatement &s : arr) got << kind(s);
    // Locks come first, the record's before the products'; on the embedded engine there may be
    // none at all.
    QStringList want = kinds;
    if (!got.contains(QStringLiteral("lock")))
        want.removeAll(QStringLiteral("lock"));
    else
        want.prepend(QStringLiteral("lock"));
    QCOMPARE(got, want);

    QVERIFY(gfEXEC_BATCH(arr, gAdoCn, QStringLiteral("frm_S_dayReport")));

    const QString n = key.left(11);
    const QRegularExpression dateRe(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QRegularExpression timeRe(QStringLiteral("^\\d{6}$"));

    QStringList s;
    for (const QVariantList &r :
         Fx::rows(QStringLiteral(
                      "SELECT PRODUCT_CODE, CULGO_TYPE, ipgo_su, culgo_su, process_code, JEGO_SU, Ipgo_no, ipgo_NO_SUB,"
                      " CULGO_NO, CULGO_NO_SUB, lot_no, REG_DATE, last_date, last_time, user_id"
                      " FROM S_PRODUCT_STORE WHERE idx > ? ORDER BY idx"),
                  {lastS})) {
        const bool add = r[1].toString() == QStringLiteral("재공품추가");
        s << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(r[0].toString(), r[1].toString(), Fx::num(add ? r[2] : r[3]),
                      r[4].isNull() ? QStringLiteral("-") : r[4].toString(), Fx::num(r[5]));
        // Document and line of the movement's own side only.
        QCOMPARE(add ? r[6].toString() : r[8].toString(), n);
        QCOMPARE(add ? r[7].toString() : r[9].toString(), key);
        QVERIFY(add ? r[8].isNull() && r[9].isNull() && r[3].isNull()
                    : r[6].isNull() && r[7].isNull() && r[2].isNull());
        QCOMPARE(r[10].toString(), QStringLiteral("0"));
        QCOMPARE(r[11].toString(), D);
        QVERIFY(dateRe.match(r[12].toString()).hasMatch());
        QVERIFY(timeRe.match(r[13].toString()).hasMatch());
        QVERIFY(!r[14].isNull());
        QCOMPARE(r[14].toString(), QString());
    }
    QCOMPARE(s, newS);

    QStringList p;
    for (const QVariantList &r : Fx::rows(
             QStringLiteral("SELECT PRODUCT_CODE, IPGO_SU, JEGO_SU, IPGO_NO, IPGO_NO_SUB, CULGO_TYPE, lot_no, REG_DATE,"
                            " last_date, last_time, culgo_su FROM P_PRODUCT_STORE WHERE idx > ? ORDER BY idx"),
             {lastP})) {
        p << QStringLiteral("%1 %2 %3").arg(r[0].toString(), Fx::num(r[1]), Fx::num(r[2]));
        QCOMPARE(r[3].toString(), n);
        QCOMPARE(r[4].toString(), key);
        QCOMPARE(r[5].toString(), QStringLiteral("제품입고"));
        QCOMPARE(r[6].toString(), QStringLiteral("0"));
        QCOMPARE(r[7].toString(), D);
        QVERIFY(dateRe.match(r[8].toString()).hasMatch());
        QVERIFY(timeRe.match(r[9].toString()).hasMatch());
        QVERIFY(r[10].isNull());
    }
    QCOMPARE(p, newP);

    const auto rc = Fx::rows(QStringLiteral(
        "SELECT ipgo_no, ipgo_no_sub, ipgo_date, product_code, lot_no, ipgo_su, ipgo_price, ipgo_price_sum,"
        " bigo, employee_no, last_date, last_time, user_id FROM P_PRODUCT_IPGO"));
    if (receipt < 0) {
        QVERIFY(rc.isEmpty());
    } else {
        QCOMPARE(rc.size(), 1);
        const QVariantList &r = rc.first();
        QCOMPARE(r[0].toString(), n);
        QCOMPARE(r[1].toString(), key);
        QCOMPARE(r[2].toString(), D);
        QCOMPARE(r[3].toString(), product);
        QCOMPARE(r[4].toString(), QStringLiteral("0"));
        QCOMPARE(Fx::num(r[5]), QString::number(receipt));
        QCOMPARE(Fx::num(r[6]), QStringLiteral("0"));
        QCOMPARE(Fx::num(r[7]), QStringLiteral("0"));
        QVERIFY(!r[8].isNull());
        QCOMPARE(r[8].toString(), QString());
        QCOMPARE(r[9].toString(), QString());
        // The receipt carries the terminal's clock.
        QCOMPARE(r[10].toString(), QStringLiteral("2024-03-06"));
        QCOMPARE(r[11].toString(), QStringLiteral("170509"));
    }

    QStringList earlier;
    for (const QVariantList &r :
         Fx::rows(QStringLiteral("SELECT JEGO_SU FROM S_PRODUCT_STORE WHERE idx <= ? ORDER BY idx"), {lastS}))
        earlier << QStringLiteral("S:") + Fx::num(r[0]);
    for (const QVariantList &r :
         Fx::rows(QStringLiteral("SELECT JEGO_SU FROM P_PRODUCT_STORE WHERE idx <= ? ORDER BY idx"), {lastP}))
        earlier << QStringLiteral("P:") + Fx::num(r[0]);
    QCOMPARE(earlier, earlierAfter);

    QCOMPARE(Fx::value(QStringLiteral("SELECT lot_no FROM P_SANGSAN_MASTER WHERE op_seq_sub = ?"), {key}).toString(),
             QStringLiteral("0"));
}

// A code the product master does not hold, and an empty grid cell, get no ledger row, and the
// later rows of that code keep their balance.
void tst_stockmove::unknownProducts()
{
    QVERIFY(Fx::job(SEQ, K, D, QStringLiteral("001"), QStringLiteral("FG")));
    QVERIFY(Fx::ledger({QStringLiteral("S|GHOST|5|||5|2024-03-05")}));
    const auto arr = Fx::batch(Fx::screen(SEQ, K, D, QStringLiteral("001"), QStringLiteral("FG"),
                                          QStringLiteral("완제품"), QStringLiteral("001"), 10,
                                          {{QStringLiteral("GHOST"), 3}, {QString(), 1}, {QStringLiteral("A"), 2}}));
    QVERIFY(gfEXEC_BATCH(arr, gAdoCn, QStringLiteral("frm_S_dayReport")));
    QCOMPARE(Fx::value(QStringLiteral("SELECT JEGO_SU FROM S_PRODUCT_STORE WHERE PRODUCT_CODE = 'GHOST'")).toInt(), 5);
    QCOMPARE(Fx::value(QStringLiteral("SELECT COUNT(*) FROM S_PRODUCT_STORE")).toInt(), 2);
    QCOMPARE(Fx::value(QStringLiteral("SELECT PRODUCT_CODE FROM S_PRODUCT_STORE WHERE idx = 2")).toString(),
             QStringLiteral("A"));
}

// Two grid rows of one component step its balance down one after the other, and a row dated
// after D moves by both.
void tst_stockmove::stepDownSameComponent()
{
    QVERIFY(Fx::job(SEQ, K, D, QStringLiteral("001"), QStringLiteral("SF")));
    QVERIFY(Fx::ledger({QStringLiteral("S|A|10|||10|2024-03-01"), QStringLiteral("S|A|1|||11|2024-03-09")}));
    const auto arr = Fx::batch(Fx::screen(SEQ, K, D, QStringLiteral("001"), QStringLiteral("SF"),
                                          QStringLiteral("반제품"), QStringLiteral("001"), 2,
                                          {{QStringLiteral("A"), 3}, {QStringLiteral("A"), 2.5}}));
    QVERIFY(gfEXEC_BATCH(arr, gAdoCn, QStringLiteral("frm_S_dayReport")));
    QStringList got;
    for (const auto &r :
         Fx::rows(QStringLiteral("SELECT JEGO_SU FROM S_PRODUCT_STORE WHERE PRODUCT_CODE = 'A' ORDER BY idx")))
        got << Fx::num(r[0]);
    QCOMPARE(got, (QStringList{"10", "5.5", "7", "4.5"}));
}

QTEST_MAIN(tst_stockmove)
#include "tst_stockmove.moc"
