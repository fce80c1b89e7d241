// Defect saves of one production record from two terminals, each showing the record as it was
// before the other saved: a defect type keeps one row, a type one screen left as loaded is never
// written by it (an edit, a remark or a delete made meanwhile stands), and the record's total is
// the sum of every terminal's stored rows and stays within what the record holds. Sequentially
// from stale screens, and as two processes on one SQLite file.
#include "jobend_fixture.h"

#include "foundation/MsgBox.h"
#include "production/Defects.h"
#include "support/Terminals.h"

#include <QApplication>
#include <QDir>
#include <QtTest>

namespace {

const QString kDb = QStringLiteral("MES_Korvan");
const QString K = QStringLiteral("20240304001");
const QString SEQ = QStringLiteral("20240301001001");
const QDateTime kNow(QDate(2024, 3, 4), QTime(9, 30, 0));

enum ChildExit { Saved = 0, Refused = 1, Ended = 2, Failed = 3, SetupFailed = 4 };

// The defect entry's grid as a screen loads it now: every type with what is stored for the record.
QVector<Defects::Row> load()
{
    const SqlStatement st = Defects::listStatement(K, QStringLiteral("001"), QStringLiteral("FG"));
    QVector<Defects::Row> rows;
    for (const QVariantList &v : Fx::rows(st.text, st.values)) {
        const QString qty = Fx::num(v[6]);
        rows << Defects::Row{.opSeqSub = v[1].toString(),
                             .productCode = v[3].toString(),
                             .processCode = v[2].toString(),
                             .badCode = v[4].toString(),
                             .qtyValue = qty,
                             .qtyText = qty,
                             .bigo = v[7].toString(),
                             .idx = v[0].isNull() ? QString() : v[0].toString(),
                             .loadedQty = qty,
                             .loadedBigo = v[7].toString()};
    }
    return rows;
}

// The operator's entries on a loaded screen: "code=qty" on the keypad, "code#remark" typed.
QVector<Defects::Row> enter(QVector<Defects::Row> rows, const QStringList &entered)
{
    for (const QString &e : entered) {
        const bool remark = e.contains(QLatin1Char('#'));
        const QString code = e.section(QLatin1Char(remark ? '#' : '='), 0, 0);
        const QString text = e.section(QLatin1Char(remark ? '#' : '='), 1);
        for (Defects::Row &r : rows) {
            if (r.badCode != code) continue;
            if (remark) {
                r.bigo = text;
            } else {
                r.qtyValue = text;
                r.qtyText = text;
            }
        }
    }
    return rows;
}

Defects::Outcome save(const QVector<Defects::Row> &rows, QString *notice = nullptr, qint64 *total = nullptr)
{
    return Defects::save(Defects::saveStatements(rows, kNow, QString()), notice, total);
}

// Rows stored before the screens load: "code=qty" or "code=qty#remark".
bool store(const QStringList &stored)
{
    for (const QString &s : stored) {
        const QString code = s.section(QLatin1Char('='), 0, 0);
        const QString rest = s.section(QLatin1Char('='), 1);
        if (!Fx::exec(QStringLiteral("INSERT INTO P_BADQTY (Op_seq_sub, ProcessBad_code, Bad_Qty, Bigo, Last_Date) "
                                     "VALUES (?, ?, ?, ?, '2024-03-01')"),
                      {K, code, rest.section(QLatin1Char('#'), 0, 0).toLongLong(), rest.section(QLatin1Char('#'), 1)}))
            return false;
    }
    return true;
}

// One terminal: connect, load its screen and enter its figures, wait for the start, save.
int childMain(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    const QString programDir = a.value(2), go = a.value(5);
    const QStringList entered = a.value(3).split(QLatin1Char(','));
    if (!TestDb::useProgramFolder(programDir, kDb)) return SetupFailed;
    MsgBox::setAutoAnswer(true);
    const Defects::Batch batch = Defects::saveStatements(enter(load(), entered), kNow, QString());
    if (!Terminals::readyThenWait(go + QStringLiteral(".ready") + a.value(4), go)) return SetupFailed;
    switch (Defects::save(batch)) {
    case Defects::Outcome::Saved: return Saved;
    case Defects::Outcome::Refused: return Refused;
    case Defects::Outcome::Ended: return Ended;
    case Defects::Outcome::Failed: break;
    }
    return Failed;
}

QStringList storedRows()
{
    QStringList out;
    for (const QVariantList &r :
         Fx::rows(QStringLiteral("SELECT ProcessBad_code, Bad_Qty, COALESCE(Bigo, '') FROM P_BADQTY"
                                 " WHERE Op_seq_sub = ? ORDER BY ProcessBad_code, idx"),
                  {K})) {
        out << r[0].toString() + QLatin1Char('=') + Fx::num(r[1]);
        if (!r[2].toString().isEmpty()) out.last() += QLatin1Char('#') + r[2].toString();
    }
    return out;
}

QString recordTotal()
{
    return Fx::num(Fx::value(QStringLiteral("SELECT Bad_Qty FROM P_SANGSAN_MASTER WHERE op_seq_sub = ?"), {K}));
}

} // namespace

class tst_defects_concurrent : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void staleScreens_data();
    void staleScreens();
    void twoTerminalsAtOnce_data();
    void twoTerminalsAtOnce();

private:
    QTemporaryDir *m_dir = nullptr;
    int m_round = 0;
};

void tst_defects_concurrent::init()
{
    m_dir = new QTemporaryDir();
    QVERIFY(Fx::open(*m_dir, kDb));
    MsgBox::setAutoAnswer(true);
    MsgBox::clearHistory();
    QVERIFY(Fx::product(QStringLiteral("FG"), QStringLiteral("완제품")));
    QVERIFY(Fx::job(SEQ, K, QStringLiteral("2024-03-04"), QStringLiteral("001"), QStringLiteral("FG")));
    QVERIFY(Fx::exec(QStringLiteral("INSERT INTO B_PROCESSBAD (ProcessBad_code, PROCESSBAD_NAME) VALUES"
                                    " ('B01', '미성형'), ('B02', '수축'), ('B03', '흑점'), ('B04', '은줄')")));
}

void tst_defects_concurrent::cleanup()
{
    if (gAdoCn) gAdoCn->db().close();
    delete m_dir;
    m_dir = nullptr;
}

// Both screens were loaded before either saved; the first saves, then the second.
void tst_defects_concurrent::staleScreens_data()
{
    QTest::addColumn<QStringList>("stored"); // before both screens loaded
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<int>("secondOutcome");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("total");
    const int saved = int(Defects::Outcome::Saved), refused = int(Defects::Outcome::Refused);
    QTest::newRow("same type: one row, the later figure")
        << QStringList() << QStringList{"B01=1500000000"} << QStringList{"B01=1400000000"} << saved << QString()
        << QStringList{"B01=1400000000"} << "1400000000";
    // Each screen's own sum fits; the stored rows together would not.
    QTest::newRow("two types past 32 bits together")
        << QStringList() << QStringList{"B01=1500000000"} << QStringList{"B02=1500000000"} << refused
        << "불량수량 합계 3000000000은(는) 입력할 수 없는 값입니다. (0 ~ 2147483647)" << QStringList{"B01=1500000000"}
        << "1500000000";
    // The second screen showed B01 as 0 without a row: the first terminal's B01 stays and counts.
    QTest::newRow("a type stored meanwhile is kept and counted")
        << QStringList() << QStringList{"B01=5"} << QStringList{"B02=3"} << saved << QString()
        << QStringList{"B01=5", "B02=3"} << "8";
    // A row both screens loaded, removed by the first and changed by the second: the later wins.
    QTest::newRow("a row removed meanwhile and changed here is kept")
        << QStringList{"B03=2"} << QStringList{"B03=0"} << QStringList{"B03=4"} << saved << QString()
        << QStringList{"B03=4"} << "4";
    // The second screen changed another type only: what the first did meanwhile stands.
    QTest::newRow("an edit made meanwhile is not undone")
        << QStringList{"B01=2"} << QStringList{"B01=9"} << QStringList{"B02=7"} << saved << QString()
        << QStringList{"B01=9", "B02=7"} << "16";
    QTest::newRow("a remark made meanwhile is not replaced")
        << QStringList{"B01=2#게이트"} << QStringList{"B01#재확인"} << QStringList{"B02=7"} << saved << QString()
        << QStringList{"B01=2#재확인", "B02=7"} << "9";
    QTest::newRow("a row deleted meanwhile does not come back")
        << QStringList{"B01=2", "B03=1"} << QStringList{"B01=0"} << QStringList{"B03#재작업"} << saved << QString()
        << QStringList{"B03=1#재작업"} << "1";
}

void tst_defects_concurrent::staleScreens()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(int, secondOutcome);
    QFETCH(QString, notice);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    QVERIFY(store(stored));
    const QVector<Defects::Row> one = load(), two = load();
    QCOMPARE(save(enter(one, first)), Defects::Outcome::Saved);
    QString said;
    qint64 shown = -1;
    QCOMPARE(int(save(enter(two, second), &said, &shown)), secondOutcome);
    QCOMPARE(said, notice);
    QCOMPARE(storedRows(), rows);
    QCOMPARE(recordTotal(), total);
    if (secondOutcome == int(Defects::Outcome::Saved)) QCOMPARE(QString::number(shown), total); // what the screen shows
    QVERIFY(MsgBox::history().isEmpty());                                                       // no database error box
}

void tst_defects_concurrent::twoTerminalsAtOnce_data()
{
    QTest::addColumn<QStringList>("stored"); // before both screens loaded
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QList<int>>("codes"); // sorted
    QTest::addColumn<QStringList>("rows"); // empty: whichever came first is stored alone
    QTest::addColumn<QString>("total");
    QTest::newRow("same type") << QStringList() << "B01=1500000000"
                               << "B01=1500000000" << QList<int>{Saved, Saved} << QStringList{"B01=1500000000"}
                               << "1500000000";
    QTest::newRow("two types past 32 bits")
        << QStringList() << "B01=1500000000"
        << "B02=1500000000" << QList<int>{Saved, Refused} << QStringList{} << "1500000000";
    QTest::newRow("two types beside a stored one")
        << QStringList{"B01=3"} << "B04=5"
        << "B02=7" << QList<int>{Saved, Saved} << QStringList{"B01=3", "B02=7", "B04=5"} << "15";
}

void tst_defects_concurrent::twoTerminalsAtOnce()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QList<int>, codes);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    QVERIFY(store(stored));
    const QString go = QDir(m_dir->path()).filePath(QStringLiteral("go%1").arg(m_round++));
    QList<Terminals::Child> children;
    int i = 0;
    for (const QString &entered : {first, second}) {
        children << Terminals::Child{{m_dir->path(), entered, QString::number(i), go},
                                     go + QStringLiteral(".ready%1").arg(i)};
        ++i;
    }
    bool ready = false;
    QList<int> got = Terminals::race(children, go, &ready);
    QVERIFY(ready);
    std::sort(got.begin(), got.end());
    QCOMPARE(got, codes);
    const QStringList now = storedRows();
    if (rows.isEmpty()) {
        QCOMPARE(now.size(), 1);
        QVERIFY(now.first() == first || now.first() == second);
    } else {
        QCOMPARE(now, rows);
    }
    QCOMPARE(recordTotal(), total);
}

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0) return childMain(argc, argv);
    QApplication app(argc, argv);
    tst_defects_concurrent t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_defects_concurrent.moc"
