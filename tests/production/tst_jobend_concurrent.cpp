// Job ends on several terminals at once, each terminal a process of its own on the same SQLite
// file: the same job ended twice posts once and the other terminal is told; different jobs
// consuming the same components leave every balance equal to the running sum of the ledger.
#include "jobend_fixture.h"

#include "foundation/MsgBox.h"
#include "support/Terminals.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// Database name given both to the parent's Fx::open and to each child's TestDb::useProgramFolder,
// so every terminal opens the same SQLite file in the test's temporary folder.
const QString kDb = QStringLiteral("MES_Korvan");

// Exit codes a terminal returns and race collects: Posted when the batch went through,
// AlreadyEnded when it failed with a count mismatch, Failed for any other batch failure,
// SetupFailed when the terminal never reached its batch.
enum ChildExit { Posted = 0, Failed = 1, AlreadyEnded = 2, SetupFailed = 3 };

// Carries only these fields to the child; each grid row travels as a two-element array
// [productCode, inputQty], and fromJson must read back the same keys.
QJsonObject toJson(const JobEnd::ScreenValues &v)
{
    QJsonArray rows;
    for (const auto &r : v.rows) rows.append(QJsonArray{r.productCode, r.inputQty});
    return {{"seq", v.seq},   {"op", v.opSeqSub}, {"date", v.jakupDate},      {"process", v.processCode},
            {"ok", v.okCnt},  {"bad", v.badCnt},  {"su", v.jakupsu},          {"emp", v.employeeNo},
            {"st", v.stTime}, {"min", v.minText}, {"product", v.productCode}, {"gubun", v.productGubun},
            {"wc", v.wcCode}, {"rows", rows}};
}

JobEnd::ScreenValues fromJson(const QJsonObject &o)
{
    // A field that toJson does not write keeps its default here, and a missing key reads as an
    // empty string.
    JobEnd::ScreenValues v;
    v.seq = o["seq"].toString();
    v.opSeqSub = o["op"].toString();
    v.jakupDate = o["date"].toString();
    v.processCode = o["process"].toString();
    v.okCnt = o["ok"].toString();
    v.badCnt = o["bad"].toString();
    v.jakupsu = o["su"].toString();
    v.employeeNo = o["emp"].toString();
    v.stTime = o["st"].toString();
    v.minText = o["min"].toString();
    v.productCode = o["product"].toString();
    v.productGubun = o["gubun"].toString();
    v.wcCode = o["wc"].toString();
    for (const QJsonValue &r : o["rows"].toArray())
        v.rows << JobEnd::GridRow{r.toArray().at(0).toString(), r.toArray().at(1).toDouble()};
    return v;
}

// One terminal: connect, build the end, say it is ready, wait for the start signal, run it.
int childMain(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    // The arguments after the program name are the --child flag that main checks, then the folder,
    // the spec file, the end's index in the spec array and the go file's path.
    const QString programDir = a.value(2), spec = a.value(3), go = a.value(5);
    const int index = a.value(4).toInt();
    if (!TestDb::useProgramFolder(programDir, kDb)) return SetupFailed;
    QFile f(spec);
    if (!f.open(QIODevice::ReadOnly)) return SetupFailed;
    // Each terminal takes its own end from the shared array by index; a missing or malformed spec
    // gives empty screen values.
    const auto v = fromJson(QJsonDocument::fromJson(f.readAll()).array().at(index).toObject());
    const SqlStatementArray arr = Fx::batch(v);
    // An empty batch would have nothing to race, so it counts as a setup failure rather than as a
    // result.
    if (arr.isEmpty()) return SetupFailed;
    // The ready name has the form go.readyN and must match the ready path that race gives the same
    // index's Terminals::Child.
    if (!Terminals::readyThenWait(go + QStringLiteral(".ready%1").arg(index), go)) return SetupFailed;
    if (gfEXEC_BATCH(arr, gAdoCn, QStringLiteral("frm_S_dayReport"))) return Posted;
    // A count mismatch is how a second end of an already ended job shows up, unlike a database
    // error.
    return Db::lastOutcome.countMismatch ? AlreadyEnded : Failed;
}

// Every row's balance is the sum of the movements up to it, in date order and, within a date,
// in insertion order.
QStringList balanceFaults(const QString &table, const QString &in, const QString &out)
{
    QStringList faults;
    QString product;
    double sum = 0;
    // Rows are ordered by product, then REG_DATE, then idx, so within a date the insertion order
    // decides; COALESCE lets a row with no receipt or no issue count as zero movement.
    const QString sql = QStringLiteral("SELECT PRODUCT_CODE, idx, COALESCE(%1, 0), COALESCE(%2, 0), JEGO_SU FROM %3"
                                       " ORDER BY PRODUCT_CODE, REG_DATE, idx")
                            .arg(in, out, table);
    for (const QVariantList &r : Fx::rows(sql)) {
        if (r[0].toString() != product) {
            product = r[0].toString();
            // The running sum starts again for each product.
            sum = 0;
        }
        sum += r[2].toDouble() - r[3].toDouble();
        // A null balance is always a fault; the 1e-6 tolerance absorbs double rounding. For
        // example, C1 with 51 in and 7 out on day 1 must read 44, and with 52 in and 7 out on day
        // 2 must read 89.
        if (r[4].isNull() || qAbs(r[4].toDouble() - sum) > 1e-6)
            faults << QStringLiteral("%1 %2 idx %3: JEGO_SU %4, running %5")
                          .arg(table, product, r[1].toString(), r[4].toString(), QString::number(sum));
    }
    return faults;
}

} // namespace

class tst_jobend_concurrent : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sameJobOnTwoTerminals();
    void differentJobsSameComponents();

private:
    // Starts one terminal per end at the same moment; returns their exit codes.
    QList<int> race(const QVector<JobEnd::ScreenValues> &ends);
    QTemporaryDir *m_dir = nullptr;
    // Gives each race its own spec and go file names, so files left by an earlier race in the same
    // folder are never reused.
    int m_round = 0;
};

void tst_jobend_concurrent::init()
{
    m_dir = new QTemporaryDir();
    // Uses kDb so that the children, given only this folder, find the same database.
    QVERIFY(Fx::open(*m_dir, kDb));
    // Answers message boxes by itself, so no terminal waits on a dialog.
    MsgBox::setAutoAnswer(true);
    gsMemberCode.clear();
}

void tst_jobend_concurrent::cleanup()
{
    // Closes the connection before the temporary folder and its database file are deleted.
    if (gAdoCn) gAdoCn->db().close();
    delete m_dir;
    m_dir = nullptr;
}

QList<int> tst_jobend_concurrent::race(const QVector<JobEnd::ScreenValues> &ends)
{
    const QString spec = QDir(m_dir->path()).filePath(QStringLiteral("ends%1.json").arg(m_round));
    const QString go = QDir(m_dir->path()).filePath(QStringLiteral("go%1").arg(m_round));
    ++m_round;
    QJsonArray all;
    for (const auto &v : ends) all.append(toJson(v));
    QFile f(spec);
    // An empty list makes the callers' comparison of exit codes fail.
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(QJsonDocument(all).toJson());
    f.close();

    // Everyone connected and built its end: they go together.
    QList<Terminals::Child> children;
    // Child i gets index i, which binds it to the i-th object of the spec.
    for (int i = 0; i < ends.size(); ++i)
        children << Terminals::Child{{m_dir->path(), spec, QString::number(i), go},
                                     go + QStringLiteral(".ready%1").arg(i)};
    return Terminals::race(children, go);
}

void tst_jobend_concurrent::sameJobOnTwoTerminals()
{
    const QString d = QStringLiteral("2024-03-04"), k = QStringLiteral("20240304001"),
                  seq = QStringLiteral("20240301001001");
    QVERIFY(Fx::product(QStringLiteral("FG"), QStringLiteral("완제품")));
    QVERIFY(Fx::product(QStringLiteral("A"), QStringLiteral("자재")));
    QVERIFY(Fx::job(seq, k, d, QStringLiteral("001"), QStringLiteral("FG")));
    QVERIFY(Fx::ledger({QStringLiteral("S|A|100|||100|2024-03-01"), QStringLiteral("S|A|1|||101|2024-03-08")}));
    const auto v = Fx::screen(seq, k, d, QStringLiteral("001"), QStringLiteral("FG"), QStringLiteral("완제품"),
                              QStringLiteral("001"), 40, {{QStringLiteral("A"), 12}});

    // The race runs three times so that a single lucky ordering cannot pass alone.
    for (int round = 0; round < 3; ++round) {
        if (round > 0) {
            // Back to running for the next race, ledgers cleared of the previous end.
            QVERIFY(Fx::exec(QStringLiteral("UPDATE B_JAKUPJISI_MASTER SET end_yn = '2'")));
            QVERIFY(Fx::exec(QStringLiteral("UPDATE P_SANGSAN_MASTER SET Edate = ''")));
            QVERIFY(Fx::exec(QStringLiteral("DELETE FROM P_PRODUCT_IPGO")));
            QVERIFY(Fx::exec(QStringLiteral("DELETE FROM P_PRODUCT_STORE")));
            // Brings the seeded component ledger back to its two rows, with the later one at 100 +
            // 1 = 101.
            QVERIFY(Fx::exec(QStringLiteral("DELETE FROM S_PRODUCT_STORE WHERE idx > 2")));
            QVERIFY(Fx::exec(QStringLiteral("UPDATE S_PRODUCT_STORE SET JEGO_SU = 101 WHERE idx = 2")));
        }
        // Two terminals end the same job; the codes are sorted because their order follows the
        // children, not who finished first.
        QList<int> codes = race({v, v});
        std::sort(codes.begin(), codes.end());
        QCOMPARE(codes, (QList<int>{Posted, AlreadyEnded}));
        QCOMPARE(Fx::value(QStringLiteral("SELECT COUNT(*) FROM P_PRODUCT_IPGO")).toInt(), 1);
        QCOMPARE(Fx::value(QStringLiteral("SELECT COUNT(*) FROM P_PRODUCT_STORE")).toInt(), 1);
        QCOMPARE(Fx::value(QStringLiteral("SELECT COUNT(*) FROM S_PRODUCT_STORE WHERE CULGO_NO_SUB = ?"), {k}).toInt(),
                 1);
        QCOMPARE(Fx::num(Fx::value(QStringLiteral("SELECT JEGO_SU FROM S_PRODUCT_STORE WHERE idx = 2"))),
                 QStringLiteral("89"));
        QCOMPARE(Fx::value(QStringLiteral("SELECT end_yn FROM B_JAKUPJISI_MASTER")).toString(), QStringLiteral("3"));
        QVERIFY(balanceFaults(QStringLiteral("S_PRODUCT_STORE"), QStringLiteral("ipgo_su"), QStringLiteral("culgo_su"))
                    .isEmpty());
    }
}

// Eight jobs on four dates, finished and semi-finished, all drawing on the same five components
// (one of them twice in one grid), and two of them semi-finished products that other jobs consume.
void tst_jobend_concurrent::differentJobsSameComponents()
{
    const QStringList comps{"C1", "C2", "C3", "C4", "C5"};
    for (const QString &c : comps) QVERIFY(Fx::product(c, QStringLiteral("자재")));
    QVERIFY(Fx::product(QStringLiteral("S1"), QStringLiteral("반제품")));
    QVERIFY(Fx::product(QStringLiteral("S2"), QStringLiteral("반제품")));
    QVERIFY(Fx::product(QStringLiteral("F1"), QStringLiteral("완제품")));
    QVERIFY(Fx::product(QStringLiteral("F2"), QStringLiteral("완제품")));

    // A consistent history: receipts and consumptions over ten days.
    QStringList history;
    for (const QString &c : comps + QStringList{"S1", "S2"}) {
        double sum = 0;
        for (int day = 1; day <= 10; ++day) {
            // Receipts grow by one each day (51, 52, …), and days 3, 6 and 9 consume nothing: day
            // 1 ends at 44, day 2 at 89, day 3 at 142.
            const double in = 50 + day, out = day % 3 ? 7 : 0;
            sum += in - out;
            // The balance column is written as the running sum, so the seeded history itself
            // passes balanceFaults.
            history << QStringLiteral("S|%1|%2|%3||%4|2024-03-%5")
                           .arg(c)
                           .arg(in)
                           .arg(out ? QString::number(out) : QString())
                           .arg(sum)
                           .arg(day, 2, 10, QLatin1Char('0'));
        }
    }
    for (const QString &fg : {QStringLiteral("F1"), QStringLiteral("F2")}) {
        double sum = 0;
        // Each finished product receives 20 on each even day, so its balance runs 20, 40, … 100.
        for (int day = 2; day <= 10; day += 2) {
            sum += 20;
            history << QStringLiteral("P|%1|20|%2|2024-03-%3").arg(fg).arg(sum).arg(day, 2, 10, QLatin1Char('0'));
        }
    }
    QVERIFY(Fx::ledger(history));

    QVector<JobEnd::ScreenValues> ends;
    const QStringList products{"F1", "S1", "F2", "S2", "F1", "S1", "F2", "S2"};
    for (int i = 0; i < products.size(); ++i) {
        // The date is 3, 5, 7 or 9 by i % 4, so two jobs share each date.
        const QString date = QStringLiteral("2024-03-%1").arg(3 + 2 * (i % 4), 2, 10, QLatin1Char('0'));
        const QString key = QStringLiteral("20240303%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        const QString seq = QStringLiteral("20240301%1001").arg(i + 1, 3, 10, QLatin1Char('0'));
        const bool finished = products[i].startsWith(QLatin1Char('F'));
        QVERIFY(Fx::job(seq, key, date, QStringLiteral("002"), products[i]));
        QVector<JobEnd::GridRow> grid;
        for (int c = 0; c < comps.size(); ++c)
            grid << JobEnd::GridRow{comps[(c + i) % comps.size()], 1.5 * (c + 1) + i};
        // This row repeats the c = 0 component, so one component appears twice in the same grid.
        grid << JobEnd::GridRow{comps[i % comps.size()], 2};
        // A finished job also draws 3 of a semi-finished product chosen by the parity of i.
        if (finished) grid << JobEnd::GridRow{(i % 2) ? QStringLiteral("S1") : QStringLiteral("S2"), 3};
        ends << Fx::screen(seq, key, date, QStringLiteral("002"), products[i],
                           finished ? QStringLiteral("완제품") : QStringLiteral("반제품"), QStringLiteral("002"),
                           10 + i, grid);
    }

    const QList<int> codes = race(ends);
    // Distinct jobs never collide on one job's end, so each of the eight must post.
    QCOMPARE(codes, QList<int>(ends.size(), Posted));
    QCOMPARE(Fx::value(QStringLiteral("SELECT COUNT(*) FROM B_JAKUPJISI_MASTER WHERE end_yn = '3'")).toInt(),
             int(ends.size()));
    QCOMPARE(balanceFaults(QStringLiteral("S_PRODUCT_STORE"), QStringLiteral("ipgo_su"), QStringLiteral("culgo_su")),
             QStringList());
    QCOMPARE(balanceFaults(QStringLiteral("P_PRODUCT_STORE"), QStringLiteral("IPGO_SU"), QStringLiteral("culgo_su")),
             QStringList());
    // Every grid row became a movement row.
    int movements = 0;
    // Each grid row is one movement, and a semi-finished end counts one row more: 7 for every job
    // here.
    for (const auto &v : ends) movements += v.rows.size() + (v.productGubun == QStringLiteral("반제품") ? 1 : 0);
    // Rows with CULGO_TYPE 'old' are left out of the count.
    QCOMPARE(Fx::value(QStringLiteral("SELECT COUNT(*) FROM S_PRODUCT_STORE WHERE CULGO_TYPE <> 'old'")).toInt(),
             movements);
}

int main(int argc, char **argv)
{
    // The same executable serves as a terminal when started with --child, and builds its own
    // application in childMain.
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0) return childMain(argc, argv);
    QApplication app(argc, argv);
    tst_jobend_concurrent t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_jobend_concurrent.moc"
