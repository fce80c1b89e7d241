// Several terminals, each a process of its own on one SQLite file, drawing every kind of key of
// the older list, the continue entry and the registration at the same moment: every key once,
// no serial skipped.
#include "olderlist_fixture.h"
#include "support/FixedClock.h"
#include "support/Terminals.h"

#include "production/ContinueEntry.h"
#include "production/Registration.h"
#include "production/StepList.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

using namespace OlderFx;

namespace {

// Three kinds of terminal (step, continue, register) at three each start nine processes, and each
// kind's expected serial count is kPerKind × kDraws = 12.
constexpr int kPerKind = 3; // terminals per kind
constexpr int kDraws = 4;   // keys each terminal draws

// The parent seeds one step row per key under the same name, so terminal 1's third draw starts the
// row "S1_2" and no two terminals share a row.
QString stepKey(int terminal, int draw) { return QStringLiteral("S%1_%2").arg(terminal).arg(draw); }

// One terminal: connect, wait for the start signal, draw its keys; exit code = keys drawn.
int childMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    // The arguments are positional: argv[1] is "--child" (checked in main), then the program
    // folder, the kind, the terminal index and the start-signal path; a missing one reads as an
    // empty string.
    const QString programDir = a.value(2), kind = a.value(3), go = a.value(5);
    const int index = a.value(4).toInt();
    // 100 can never equal kDraws, so a terminal that fails to set up makes the parent's exit-code
    // comparison fail rather than pass as a count.
    if (!TestDb::useProgramFolder(programDir, QStringLiteral("MES_Korvan"))) return 100;
    MsgBox::setAutoAnswer(true);
    // Every terminal holds the same time, so all of their keys fall in the one date series that
    // the parent checks.
    FixedClock::hold(fixedNow());
    // The ready name is the go path plus kind and index, for example "go.step0", matching what the
    // parent passes for this child, so that all nine begin drawing only once every one is ready.
    if (!Terminals::readyThenWait(go + QStringLiteral(".%1%2").arg(kind).arg(index), go)) return 100;
    int drawn = 0;
    for (int k = 0; k < kDraws; ++k) {
        if (kind == QLatin1String("step")) {
            StepList::Step s;
            s.seq = QStringLiteral("O%1_%2").arg(index).arg(k);
            s.seqSub = stepKey(index, k);
            s.processCode = QStringLiteral("002");
            s.productCode = QStringLiteral("P1");
            s.jisiDate = kOrderDate;
            // The bool adds one only for a draw that actually started, so the exit code counts
            // successes, not attempts.
            drawn += StepList::start(s).outcome == StepList::Outcome::Started;
        } else if (kind == QLatin1String("continue")) {
            drawn += ContinueEntry::open(kOrder).outcome == ContinueEntry::Outcome::Opened;
        } else {
            Registration::Order o{QStringLiteral("002"), QStringLiteral("E01"), QStringLiteral("P1"),
                                  QStringLiteral("P1-01")};
            drawn += Registration::save(o).outcome == Registration::Outcome::Saved;
        }
    }
    // The parent expects exactly kDraws (4) from every terminal.
    return drawn;
}

// This reads the first column as strings through the shared connection; a failed query yields an
// empty list, which then fails the comparison.
QStringList column(const QString &sql)
{
    QStringList out;
    QSqlQuery q(gAdoCn->db());
    q.exec(sql);
    while (q.next()) out << q.value(0).toString();
    return out;
}

// The numbers are zero-padded to three digits from 1 to n: ("20260308", 2, "001") gives
// "20260308001001" and "20260308002001", the 14-character form that the length filter keeps.
QStringList serials(const QString &prefix, int n, const QString &suffix = QString())
{
    QStringList out;
    for (int i = 1; i <= n; ++i) out << prefix + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')) + suffix;
    return out;
}

} // namespace

class tst_keys_concurrent : public QObject {
    Q_OBJECT
private slots:
    void everyKindAtOnce();
};

void tst_keys_concurrent::everyKindAtOnce()
{
    QTemporaryDir dir;
    QString sql;
    // The loop seeds 3 × 4 step rows, one for each key that a step terminal will start.
    for (int i = 0; i < kPerKind; ++i)
        for (int k = 0; k < kDraws; ++k)
            sql += stepSql(stepKey(i, k), QStringLiteral("O%1_%2").arg(i).arg(k), QStringLiteral("1"),
                           QStringLiteral("1"));
    // A board record of the order date stays out of the 14-character serials.
    sql += recordSql(QStringLiteral("20260308001"));
    QVERIFY(OlderFx::open(dir, sql));

    const QString go = dir.filePath(QStringLiteral("go"));
    QList<Terminals::Child> children;
    // There are three kinds with kPerKind terminals each; the second member of each child is the
    // ready name that the child builds for itself.
    for (const QString &kind : {QStringLiteral("step"), QStringLiteral("continue"), QStringLiteral("register")})
        for (int i = 0; i < kPerKind; ++i)
            children << Terminals::Child{{dir.path(), kind, QString::number(i), go},
                                         go + QStringLiteral(".%1%2").arg(kind).arg(i)};
    bool ready = false;
    // ForwardedChannels lets the children's output appear in the test log; the exit codes come
    // back in the order of children.
    const QList<int> codes = Terminals::race(children, go, &ready, QProcess::ForwardedChannels);
    QVERIFY2(ready, "terminals not ready");
    QCOMPARE(codes, QList<int>(children.size(), kDraws));

    // The step and continue terminals together write 2 × 3 × 4 = 24 rows, which must carry serials
    // 001 to 024 with no gap and no repeat.
    const int records = 2 * kPerKind * kDraws;
    QCOMPARE(column(QStringLiteral("SELECT op_seq_sub FROM P_SANGSAN_MASTER WHERE length(op_seq_sub) = 14 ORDER BY 1")),
             serials(QStringLiteral("20260308"), records, QStringLiteral("001")));
    QCOMPARE(column(QStringLiteral("SELECT Op_Seq FROM P_SANGSAN_MASTER WHERE Op_Seq IS NOT NULL ORDER BY 1")),
             serials(QStringLiteral("20260308"), records));
    // The registration terminals must yield exactly twelve numbers in a row on their own date.
    QCOMPARE(column(QStringLiteral("SELECT prod_no FROM B_JAKUPJISI_MASTER WHERE prod_no LIKE '20260310%' ORDER BY 1")),
             serials(QStringLiteral("20260310"), kPerKind * kDraws));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM B_JAKUPJISI_MASTER_SUB WHERE END_YN = '2'")).toInt(),
             kPerKind * kDraws);
    // The shared connection is released before the temporary directory that holds the database
    // file is removed at the end of scope.
    delete gAdoCn;
    gAdoCn = nullptr;
}

int main(int argc, char **argv)
{
    // The same binary serves as a terminal: a first argument of "--child" runs one draw session
    // instead of the test.
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0) return childMain(argc, argv);
    QApplication app(argc, argv);
    tst_keys_concurrent t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_keys_concurrent.moc"
