// Job start and opening the running job from the board: the key, the record, the one
// transaction, the refusals, the hand-over to the running-job screen, and several terminals
// starting at once on one database file.
#include "board_fixture.h"
#include "support/FixedClock.h"
#include "tests/support/Tap.h"

#include <memory>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSqlRecord>
#include <QTextStream>
#include <vector>

using namespace BoardFixture;
using Board = frm_S_jakupjisi_list_Total;

namespace {

// An order of 2026-03-05 (before today on the fixed clock) and the board's products.
QString startOrders()
{
    return productsSql() + orderSql("20260305001001", "P4", "1", "NULL", "2026-03-05", "004", "E02", "0102", "300", "3")
           + orderSql("20260305002001", "P5", "2", "NULL", "2026-03-05")
           + orderSql("20260305003001", "P6", "3", "2026-03-10", "2026-03-05")
           + orderSql("20260305004001", "PE", "X", "", "2026-03-05")
           + orderSql("20260305005001", "PN", "1", "NULL", "2026-03-05", "002", "E01", "0101", "NULL", "NULL");
}

JobStart::Order orderOf(const QString &seq)
{
    QSqlQuery q(gAdoCn->db());
    q.prepare("SELECT seq, process_code, equipment_code, color, product_code, COALESCE(order_qty, 0), "
              "jisi_date, COALESCE(employee_Su, 0), employee_No FROM B_JAKUPJISI_MASTER WHERE seq = ?");
    q.addBindValue(seq);
    JobStart::Order o;
    if (!q.exec() || !q.next()) return o;
    o.seq = q.value(0).toString();
    o.processCode = q.value(1).toString();
    o.equipmentCode = q.value(2).toString();
    o.color = q.value(3).toString();
    o.productCode = q.value(4).toString();
    o.orderQty = q.value(5).toDouble();
    o.jisiDate = q.value(6).toString();
    o.employeeSu = q.value(7).toString();
    o.employeeNo = q.value(8).toString();
    return o;
}

int records(const QString &seq) { return scalar("SELECT COUNT(*) FROM P_SANGSAN_MASTER WHERE Seq = ?", {seq}).toInt(); }

QString endYn(const QString &seq)
{
    return scalar("SELECT end_yn FROM B_JAKUPJISI_MASTER WHERE seq = ?", {seq}).toString();
}

// Selects the order's row on the board.
Board *boardOn(const QString &seq)
{
    Board *b = Board::instance();
    const int row = rowOf(b, seq);
    if (row > 0) b->ss->setActiveCell(1, row);
    return b;
}

// Child mode: one terminal. Waits for "go" on stdin, then starts every order it was given, in
// that order, and prints "seq outcome key" per start.
int startChild(const QString &dir, const QStringList &seqs)
{
    if (!TestDb::useProgramFolder(dir, QStringLiteral("MES_Korvan"))) return 90;
    QTextStream out(stdout);
    out << "ready\n";
    out.flush();
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) return 91;
    in.readLine();
    for (const QString &seq : seqs) {
        const JobStart::Result r = JobStart::start(orderOf(seq));
        out << seq << ' ' << int(r.outcome) << ' ' << (r.key.isEmpty() ? QStringLiteral("-") : r.key) << '\n';
    }
    out.flush();
    return 0;
}

} // namespace

class tst_jobstart : public QObject {
    Q_OBJECT
private slots:
    void init() { reset(); }
    void cleanup()
    {
        unloadForms();
        FixedClock::release();
    }

    void keyTable_data();
    void keyTable();
    void recordAndStatus();
    void emptyStatusStarts();
    void emptyFiguresCountZero();
    void refusals_data();
    void refusals();
    void staleGrid_data();
    void staleGrid();
    void keysExhausted();
    void headCountBeyond16Bits_data();
    void headCountBeyond16Bits();
    void keyReadFails();
    void oneTransaction_data();
    void oneTransaction();
    void handOverOnStart();
    void handOverOnOpen();
    void openWithoutRecordKeepsKey();
    void terminalsAtOnce();
};

void tst_jobstart::keyTable_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first of the date") << QStringList{} << "20260305001";
    QTest::newRow("007 gives 008") << QStringList{"20260305001", "20260305007"} << "20260305008";
    // The prefix is the work-order date, not today (2026-03-10 on the clock).
    QTest::newRow("today's keys do not count") << QStringList{"20260310005"} << "20260305001";
    QTest::newRow("neighbour dates do not count")
        << QStringList{"20260304999", "20260306001", "20260306002"} << "20260305001";
    // The older list's 14-character keys share the prefix but not the serial: "20260305009001"
    // is the greatest text, yet the next board key follows 003.
    QTest::newRow("14-character keys beside")
        << QStringList{"20260305001", "20260305002", "20260305003", "20260305009001"} << "20260305004";
    QTest::newRow("only 14-character keys") << QStringList{"20260305001001"} << "20260305001";
    QTest::newRow("998 gives 999") << QStringList{"20260305998"} << "20260305999";
    // A key whose serial is not three digits is the greatest text of the date, yet neither blocks
    // the date nor leads its serial.
    QTest::newRow("malformed serial beside")
        << QStringList{"20260305001", "20260305003", "2026030509X", "20260305-09"} << "20260305004";
}

void tst_jobstart::keyTable()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, expected);
    QString sql = startOrders();
    for (const QString &k : stored) sql += recordSql(k, "OTHER", "2026-03-05");
    QTemporaryDir dir;
    QVERIFY(open(dir, sql));
    const JobStart::Result r = JobStart::start(orderOf("20260305001001"));
    QCOMPARE(int(r.outcome), int(JobStart::Outcome::Started));
    QCOMPARE(r.key, expected);
    QCOMPARE(scalar("SELECT Seq FROM P_SANGSAN_MASTER WHERE op_seq_sub = ?", {expected}).toString(),
             QStringLiteral("20260305001001"));
}

void tst_jobstart::recordAndStatus()
{
    QTemporaryDir dir;
    QVERIFY(open(dir, startOrders()));
    Board *b = boardOn("20260305001001");
    b->btnStart->click();
    QCOMPARE(endYn("20260305001001"), QStringLiteral("2"));
    QSqlQuery q(gAdoCn->db());
    QVERIFY(q.exec("SELECT * FROM P_SANGSAN_MASTER"));
    QVERIFY(q.next());
    const QSqlRecord rec = q.record();
    auto v = [&](const char *name) { return q.value(rec.indexOf(QString::fromLatin1(name))); };
    QCOMPARE(v("op_seq_sub").toString(), QStringLiteral("20260305001"));
    QCOMPARE(v("Seq").toString(), QStringLiteral("20260305001001"));
    QCOMPARE(v("Process_Code").toString(), QStringLiteral("004"));
    QCOMPARE(v("Equipment_Code").toString(), QStringLiteral("E02"));
    QCOMPARE(v("Product_Code").toString(), QStringLiteral("P4"));
    QCOMPARE(v("Color").toString(), QStringLiteral("흑색"));
    QCOMPARE(v("JisiQty").toDouble(), 300.0);
    QCOMPARE(v("Qty").toDouble(), 0.0);
    QCOMPARE(v("Bad_Qty").toDouble(), 0.0);
    QCOMPARE(v("Sdate").toString(), QStringLiteral("2026-03-05"));
    QCOMPARE(v("Stime").toString(), QStringLiteral("10:30"));
    QCOMPARE(v("Edate").toString(), QString());
    QVERIFY(!v("Edate").isNull());
    QCOMPARE(v("Etime").toString(), QString());
    QCOMPARE(v("Min").toString(), QStringLiteral("0"));
    QCOMPARE(v("JISI_DATE").toString(), QStringLiteral("2026-03-05"));
    QCOMPARE(v("Jakup_Date").toString(), QStringLiteral("2026-03-05"));
    QCOMPARE(v("employee_Su").toInt(), 3);
    QCOMPARE(v("employee_no").toString(), QStringLiteral("0102"));
    QCOMPARE(v("Last_date").toString(), QStringLiteral("2026-03-10"));
    QCOMPARE(v("Last_time").toString(), QStringLiteral("103015"));
    QCOMPARE(v("User_id").toString(), QString());
    QVERIFY(v("Prod_no").isNull());
    QVERIFY(v("Op_Seq").isNull());
    QVERIFY(!q.next()); // exactly one record
    // The board is not refreshed by a start: the row still shows its old status.
    QCOMPARE(cell(b, "완료여부", rowOf(b, "20260305001001")), QStringLiteral("미완료"));
}

void tst_jobstart::emptyStatusStarts()
{
    QTemporaryDir dir;
    QVERIFY(open(dir, startOrders()));
    Board *b = boardOn("20260305004001");
    QCOMPARE(cell(b, "완료여부", rowOf(b, "20260305004001")), QString());
    b->btnStart->click();
    QCOMPARE(records("20260305004001"), 1);
    QCOMPARE(endYn("20260305004001"), QStringLiteral("2"));
    // A null status starts too (COALESCE in the guard).
    QVERIFY(exec("UPDATE B_JAKUPJISI_MASTER SET end_yn = NULL WHERE seq = '20260305005001'"));
    QCOMPARE(int(JobStart::start(orderOf("20260305005001")).outcome), int(JobStart::Outcome::Started));
    QCOMPARE(endYn("20260305005001"), QStringLiteral("2"));
}

void tst_jobstart::emptyFiguresCountZero()
{
    QTemporaryDir dir;
    QVERIFY(open(dir, startOrders()));
    Board *b = boardOn("20260305005001"); // order_qty and employee_Su null
    b->btnStart->click();
    QCOMPARE(scalar("SELECT JisiQty FROM P_SANGSAN_MASTER WHERE Seq = '20260305005001'").toDouble(), 0.0);
    QCOMPARE(scalar("SELECT employee_Su FROM P_SANGSAN_MASTER WHERE Seq = '20260305005001'").toInt(), 0);
}

void tst_jobstart::refusals_data()
{
    // clang-format off
    QTest::addColumn<QString>("seq");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("notice");
    QTest::newRow("start on 진행중") << "20260305002001" << "btnStart" << "이미 진행중인 작업입니다.";
    QTest::newRow("start on 완료") << "20260305003001" << "btnStart" << "이미 완료된 작업입니다.";
    QTest::newRow("open on 미완료") << "20260305001001" << "btnDayReport" << "미완료인 품번은 작업시작을 눌러주세요.";
    QTest::newRow("open on 완료") << "20260305003001" << "btnDayReport" << "완료된 품번입니다.";
    // clang-format on
}

void tst_jobstart::refusals()
{
    QFETCH(QString, seq);
    QFETCH(QString, button);
    QFETCH(QString, notice);
    QTemporaryDir dir;
    QVERIFY(open(dir, startOrders()));
    Board *b = boardOn(seq);
    const QString before = endYn(seq);
    b->findChild<fpBtn *>(button)->click();
    QCOMPARE(Modal::history(), QStringList{"frm_MSG_001: " + notice});
    QCOMPARE(scalar("SELECT COUNT(*) FROM P_SANGSAN_MASTER").toInt(), 0);
    QCOMPARE(endYn(seq), before);
    QVERIFY(!frm_S_dayReport::exists());
}

void tst_jobstart::staleGrid_data()
{
    // clang-format off
    QTest::addColumn<QString>("nowInDb");
    QTest::addColumn<QString>("notice");
    QTest::newRow("started meanwhile") << "2" << "이미 진행중인 작업입니다.";
    QTest::newRow("finished meanwhile") << "3" << "이미 완료된 작업입니다.";
    QTest::newRow("deleted meanwhile") << "gone" << "작업지시를 찾을 수 없습니다.";
    // clang-format on
}

void tst_jobstart::staleGrid()
{
    QFETCH(QString, nowInDb);
    QFETCH(QString, notice);
    QTemporaryDir dir;
    QVERIFY(open(dir, startOrders()));
    Board *b = boardOn("20260305001001"); // shows 미완료
    // Another terminal moved the order on after the board was filled.
    if (nowInDb == QLatin1String("gone"))
        QVERIFY(exec("DELETE FROM B_JAKUPJISI_MASTER WHERE seq = '20260305001001'"));
    else
        QVERIFY(exec("UPDATE B_JAKUPJISI_MASTER SET end_yn = ? WHERE seq = '20260305001001'", {nowInDb}));
    b->btnStart->click();
    QCOMPARE(Modal::history(), QStringList{"frm_MSG_001: " + notice});
    QCOMPARE(scalar("SELECT COUNT(*) FROM P_SANGSAN_MASTER").toInt(), 0);
    QVERIFY(!frm_S_dayReport::exists());
    // A refusal the operator is told about is no system error: the error log stays empty.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.err")}, QDir::Files), QStringList());
}

void tst_jobstart::headCountBeyond16Bits_data()
{
    QTest::addColumn<QString>("su");
    QTest::addColumn<bool>("starts");
    QTest::newRow("32767 fits") << "32767" << true;
    QTest::newRow("32768 does not") << "32768" << false;
    QTest::newRow("70000 does not") << "70000" << false;
}

// The job end refuses a head count beyond its 16-bit column; the start refuses it too, with a
// notice, instead of storing 0.
void tst_jobstart::headCountBeyond16Bits()
{
    QFETCH(QString, su);
    QFETCH(bool, starts);
    QTemporaryDir dir;
    QVERIFY(open(dir, startOrders()));
    QVERIFY(exec("UPDATE B_JAKUPJISI_MASTER SET employee_Su = ? WHERE seq = '20260305001001'", {su}));
    Board *b = Board::instance();
    b->btnFind_Click();
    b->ss->setActiveCell(1, rowOf(b, "20260305001001"));
    Tap::tap(b->btnStart);
    if (starts) {
        QCOMPARE(scalar("SELECT employee_Su FROM P_SANGSAN_MASTER WHERE Seq = '20260305001001'").toString(), su);
        return;
    }
    QCOMPARE(Modal::history(),
             QStringList{"frm_MSG_001: 작업인원 " + su + "은(는) 입력할 수 없는 값입니다. (-32768 ~ 32767)"});
    QCOMPARE(records("20260305001001"), 0);
    QCOMPARE(endYn("20260305001001"), QStringLiteral("1"));
    QVERIFY(!frm_S_dayReport::exists());
}

void tst_jobstart::keysExhausted()
{
    QTemporaryDir dir;
    QVERIFY(open(dir, startOrders() + recordSql("20260305999", "OTHER", "2026-03-05")));
    Board *b = boardOn("20260305001001");
    b->btnStart->click();
    QCOMPARE(Modal::history(),
             QStringList{
                 "frm_MSG_001: 지시일자 2026-03-05의 생산실적번호 999개를 모두 사용하여 작업을 시작할 수 없습니다."});
    QCOMPARE(records("20260305001001"), 0);
    QCOMPARE(endYn("20260305001001"), QStringLiteral("1"));
    QVERIFY(!frm_S_dayReport::exists());
}

void tst_jobstart::keyReadFails()
{
    QTemporaryDir dir;
    QVERIFY(open(dir, startOrders()));
    Board *b = boardOn("20260305001001");
    // The key read fails in the database (the column it reads is gone).
    QVERIFY(exec("ALTER TABLE P_SANGSAN_MASTER RENAME COLUMN op_seq_sub TO op_key"));
    b->btnStart->click();
    QCOMPARE(Modal::history(), QStringList{"frm_MSG_001: 생산실적번호를 만들 수 없어 작업을 시작하지 못했습니다."});
    QCOMPARE(endYn("20260305001001"), QStringLiteral("1"));
    QCOMPARE(scalar("SELECT COUNT(*) FROM P_SANGSAN_MASTER").toInt(), 0);

    // A row without a usable work-order date gives no key either.
    Modal::clearHistory();
    JobStart::Order o = orderOf("20260305001001");
    o.jisiDate.clear();
    QCOMPARE(int(JobStart::start(o).outcome), int(JobStart::Outcome::KeyReadFailed));
    QCOMPARE(endYn("20260305001001"), QStringLiteral("1"));
}

void tst_jobstart::oneTransaction_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::newRow("insert fails")
        << "CREATE TRIGGER t BEFORE INSERT ON P_SANGSAN_MASTER BEGIN SELECT RAISE(ABORT, 'no'); END";
    QTest::newRow("status update fails")
        << "CREATE TRIGGER t BEFORE UPDATE ON B_JAKUPJISI_MASTER BEGIN SELECT RAISE(ABORT, 'no'); END";
}

void tst_jobstart::oneTransaction()
{
    QFETCH(QString, trigger);
    QTemporaryDir dir;
    QVERIFY(open(dir, startOrders()));
    Board *b = boardOn("20260305001001");
    QVERIFY(exec(trigger));
    MsgBox::clearHistory();
    b->btnStart->click();
    // Neither half stays behind, and the operator reads "저장실패".
    QCOMPARE(records("20260305001001"), 0);
    QCOMPARE(endYn("20260305001001"), QStringLiteral("1"));
    const QList<MsgBox::Shown> shown = MsgBox::history();
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.last().text, QStringLiteral("저장실패"));
    QCOMPARE(shown.last().title, QStringLiteral("오류"));
    QCOMPARE(int(shown.last().icon), int(MsgBox::Critical));
    QVERIFY(!frm_S_dayReport::exists());
}

void tst_jobstart::handOverOnStart()
{
    QTemporaryDir dir;
    QVERIFY(open(dir, startOrders()));
    Board *b = boardOn("20260305001001");
    b->btnStart->click();
    QVERIFY(frm_S_dayReport::exists());
    frm_S_dayReport *d = frm_S_dayReport::instance();
    QVERIFY(d->isVisible());
    QCOMPARE(d->lblProduct_Gubun->text(), QStringLiteral("완제품"));
    QCOMPARE(d->lblseq->text(), QStringLiteral("20260305001001"));
    QCOMPARE(d->lblOp_seq_sub->text(), QStringLiteral("20260305001"));
    QCOMPARE(d->lblProcess_code->text(), QStringLiteral("004"));
    QCOMPARE(d->lblOk_Cnt->text(), QStringLiteral("0"));
    QCOMPARE(d->lblBad_Cnt->text(), QStringLiteral("0"));
    QVERIFY(d->lvSerchSQL.text.contains(QStringLiteral("B_PR.process_code")));
    QCOMPARE(d->lvSerchSQL.values, QVariantList{QStringLiteral("004")});
    // lsQuery ran on the new record.
    QCOMPARE(d->lblJakupdate->text(), QStringLiteral("2026-03-05"));
    QCOMPARE(d->lblPumbun->text(), QStringLiteral("P4-01"));
}

void tst_jobstart::handOverOnOpen()
{
    QTemporaryDir dir;
    // The running order holds an ended record and, newer, its running one.
    QVERIFY(open(dir, startOrders() + recordSql("20260305001", "20260305002001", "2026-03-05")
                          + recordSql("20260305002", "20260305002001")));
    Board *b = boardOn("20260305002001");
    b->btnDayReport->click();
    QVERIFY(Modal::history().isEmpty());
    frm_S_dayReport *d = frm_S_dayReport::instance();
    QVERIFY(d->isVisible());
    QCOMPARE(d->lblProduct_Gubun->text(), QStringLiteral("반제품"));
    QCOMPARE(d->lblseq->text(), QStringLiteral("20260305002001"));
    QCOMPARE(d->lblOp_seq_sub->text(), QStringLiteral("20260305002"));
    QCOMPARE(d->lblProcess_code->text(), QStringLiteral("002"));
    QCOMPARE(d->lvEquipment_code, QStringLiteral("E01"));
    QCOMPARE(d->lvSerchSQL.values, QVariantList{QStringLiteral("002")});
    // Nothing was written by an open.
    QCOMPARE(scalar("SELECT COUNT(*) FROM P_SANGSAN_MASTER").toInt(), 2);
}

void tst_jobstart::openWithoutRecordKeepsKey()
{
    QTemporaryDir dir;
    QVERIFY(open(dir, startOrders() + orderSql("20260306001001", "P6", "2", "NULL", "2026-03-06")
                          + recordSql("20260306001", "20260306001001")));
    // The screen is on the running job of another order.
    Board *b = boardOn("20260306001001");
    b->btnDayReport->click();
    frm_S_dayReport *d = frm_S_dayReport::instance();
    QCOMPARE(d->lblOp_seq_sub->text(), QStringLiteral("20260306001"));
    // An order in progress without a record of its own, on another process, leaves the screen on
    // that job with the job's own process: the end posts by it.
    QVERIFY(exec("UPDATE B_JAKUPJISI_MASTER SET process_code = '003' WHERE seq = '20260305002001'"));
    b->btnFind_Click();
    b->ss->setActiveCell(1, rowOf(b, "20260305002001"));
    b->btnDayReport->click();
    QCOMPARE(d->lblOp_seq_sub->text(), QStringLiteral("20260306001"));
    QCOMPARE(d->lblseq->text(), QStringLiteral("20260306001001"));
    QCOMPARE(d->lblProcess_code->text(), QStringLiteral("002"));
    QCOMPARE(scalar("SELECT COUNT(*) FROM P_SANGSAN_MASTER").toInt(), 1);
}

void tst_jobstart::terminalsAtOnce()
{
    // 40 open orders over two work-order dates; 2026-03-05 already holds a board key (004) and
    // an older-list key whose greater text must not lead the serial astray.
    QString sql = productsSql();
    QStringList seqs;
    for (int i = 1; i <= 40; ++i) {
        const QString date = i <= 20 ? QStringLiteral("2026-03-05") : QStringLiteral("2026-03-06");
        const QString seq = QString(date).remove('-') + QString::number(100 + i) + QStringLiteral("001");
        seqs << seq;
        sql += orderSql(seq, "P4", "1", "NULL", date);
    }
    sql += recordSql("20260305004", "OTHER", "2026-03-05") + recordSql("20260305009001", "OTHER", "2026-03-05");
    QTemporaryDir dir;
    QVERIFY(open(dir, sql));

    // Six terminals, each trying every order, each starting at another place in the list.
    const int terminals = 6;
    std::vector<std::unique_ptr<QProcess>> children;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (int t = 0; t < terminals; ++t) {
        QStringList mine = seqs.mid(t * 7) + seqs.mid(0, t * 7);
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(), QStringList{"--start-child", dir.path()} + mine);
        QVERIFY(p->waitForStarted());
        children.push_back(std::move(p));
    }
    for (auto &p : children) {
        while (!p->canReadLine() && p->state() == QProcess::Running) p->waitForReadyRead(1000);
        QCOMPARE(p->readLine().trimmed(), QByteArray("ready"));
    }
    // Released together: QProcess writes only when asked to, so flush each at once.
    for (auto &p : children) {
        p->write("go\n");
        p->waitForBytesWritten(5000);
    }

    QMap<QString, QStringList> startedBy; // seq -> keys reported by the terminals that started it
    QSet<QString> keys;
    int refusals = 0;
    for (auto &p : children) {
        QVERIFY(p->waitForFinished(120000));
        QCOMPARE(p->exitCode(), 0);
        const QList<QByteArray> lines = p->readAllStandardOutput().trimmed().split('\n');
        QCOMPARE(lines.size(), seqs.size());
        for (const QByteArray &line : lines) {
            const QList<QByteArray> f = line.split(' ');
            QCOMPARE(f.size(), 3);
            const int outcome = f[1].toInt();
            // Every try either started the order or found it already running: none collided.
            QVERIFY2(outcome == int(JobStart::Outcome::Started) || outcome == int(JobStart::Outcome::AlreadyRunning),
                     line.constData());
            if (outcome == int(JobStart::Outcome::Started)) {
                startedBy[QString::fromLatin1(f[0])] << QString::fromLatin1(f[2]);
                QVERIFY2(!keys.contains(QString::fromLatin1(f[2])), line.constData());
                keys.insert(QString::fromLatin1(f[2]));
            } else {
                ++refusals;
            }
        }
    }
    QCOMPARE(refusals, 40 * (terminals - 1));
    // Each order started exactly once, by one terminal, with one running record.
    for (const QString &seq : std::as_const(seqs)) {
        QCOMPARE(startedBy.value(seq).size(), 1);
        QCOMPARE(records(seq), 1);
        QCOMPARE(endYn(seq), QStringLiteral("2"));
        QCOMPARE(scalar("SELECT op_seq_sub FROM P_SANGSAN_MASTER WHERE Seq = ?", {seq}).toString(),
                 startedBy.value(seq).first());
    }
    // The serials of each date follow on without a gap or a repeat.
    QSet<QString> expected;
    for (int i = 5; i <= 24; ++i) expected << QStringLiteral("20260305%1").arg(i, 3, 10, QLatin1Char('0'));
    for (int i = 1; i <= 20; ++i) expected << QStringLiteral("20260306%1").arg(i, 3, 10, QLatin1Char('0'));
    QCOMPARE(keys, expected);
}

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--start-child") == 0) {
        QApplication app(argc, argv);
        QStringList seqs;
        for (int i = 3; i < argc; ++i) seqs << QString::fromLocal8Bit(argv[i]);
        return startChild(QString::fromLocal8Bit(argv[2]), seqs);
    }
    QApplication app(argc, argv);
    tst_jobstart tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_jobstart.moc"
