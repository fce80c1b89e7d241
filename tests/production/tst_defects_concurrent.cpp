// Defect saves of one production record from two terminals, each showing the record as it was
// before the other saved: a defect type keeps one row, the total over every terminal's stored rows
// stays within what the record holds, and a type the other terminal stored meanwhile is neither
// duplicated nor deleted. Sequentially from stale screens, and as two processes on one SQLite file.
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

// The defect entry's grid as a screen loaded it: "code=qty" per type, "code=qty@idx" for a row it
// found stored; every other type of the plant shows 0 without a row.
QVector<Defects::Row> screen(const QStringList &entered)
{
    QVector<Defects::Row> rows;
    for (const QString &code : {QStringLiteral("B01"), QStringLiteral("B02"), QStringLiteral("B03")}) {
        Defects::Row r{K,        QStringLiteral("FG"), QStringLiteral("001"), code, 0, QStringLiteral("0"), QString(),
                       QString()};
        for (const QString &e : entered) {
            if (!e.startsWith(code + QLatin1Char('='))) continue;
            const QString qty = e.mid(code.size() + 1).section(QLatin1Char('@'), 0, 0);
            r.qtyValue = qty;
            r.qtyText = qty;
            r.idx = e.section(QLatin1Char('@'), 1);
        }
        rows << r;
    }
    return rows;
}

Defects::Outcome save(const QStringList &entered, QString *notice = nullptr)
{
    return Defects::save(Defects::saveStatements(screen(entered), kNow, QString()), notice);
}

// One terminal: connect, build its save from the screen it shows, wait for the start, save.
int childMain(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    const QString programDir = a.value(2), go = a.value(5);
    const QStringList entered = a.value(3).split(QLatin1Char(','));
    if (!TestDb::useProgramFolder(programDir, kDb)) return SetupFailed;
    MsgBox::setAutoAnswer(true);
    const Defects::Batch batch = Defects::saveStatements(screen(entered), kNow, QString());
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
    for (const QVariantList &r : Fx::rows(
             QStringLiteral(
                 "SELECT ProcessBad_code, Bad_Qty FROM P_BADQTY WHERE Op_seq_sub = ? ORDER BY ProcessBad_code, idx"),
             {K}))
        out << r[0].toString() + QLatin1Char('=') + Fx::num(r[1]);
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
                                    " ('B01', '미성형'), ('B02', '수축'), ('B03', '흑점')")));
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
    QTest::addColumn<bool>("storedB03"); // a B03 row of 2 both screens loaded (idx 1)
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<int>("secondOutcome");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("total");
    const int saved = int(Defects::Outcome::Saved), refused = int(Defects::Outcome::Refused);
    QTest::newRow("same type: one row, the later figure")
        << false << QStringList{"B01=1500000000"} << QStringList{"B01=1400000000"} << saved << QString()
        << QStringList{"B01=1400000000"} << "1400000000";
    // Each screen's own sum fits; the stored rows together would not.
    QTest::newRow("two types past 32 bits together")
        << false << QStringList{"B01=1500000000"} << QStringList{"B02=1500000000"} << refused
        << "불량수량 합계 3000000000은(는) 입력할 수 없는 값입니다. (0 ~ 2147483647)" << QStringList{"B01=1500000000"}
        << "1500000000";
    // The second screen showed B01 as 0 without a row: the first terminal's B01 stays.
    QTest::newRow("a type stored meanwhile is not deleted")
        << false << QStringList{"B01=5"} << QStringList{"B02=3"} << saved << QString() << QStringList{"B01=5", "B02=3"}
        << "3";
    // A row the second screen loaded and the first removed meanwhile is written again.
    QTest::newRow("a row removed meanwhile is kept") << true << QStringList{"B03=0@1"} << QStringList{"B03=4@1"}
                                                     << saved << QString() << QStringList{"B03=4"} << "4";
}

void tst_defects_concurrent::staleScreens()
{
    QFETCH(bool, storedB03);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(int, secondOutcome);
    QFETCH(QString, notice);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    if (storedB03)
        QVERIFY(Fx::exec(
            QStringLiteral("INSERT INTO P_BADQTY (Op_seq_sub, ProcessBad_code, Bad_Qty) VALUES (?, 'B03', 2)"), {K}));
    QCOMPARE(save(first), Defects::Outcome::Saved);
    QString said;
    QCOMPARE(int(save(second, &said)), secondOutcome);
    QCOMPARE(said, notice);
    QCOMPARE(storedRows(), rows);
    QCOMPARE(recordTotal(), total);
    QVERIFY(MsgBox::history().isEmpty()); // no database error box
}

void tst_defects_concurrent::twoTerminalsAtOnce_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QList<int>>("codes"); // sorted
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("same type") << "B01=1500000000"
                               << "B01=1500000000" << QList<int>{Saved, Saved} << QStringList{"B01=1500000000"};
    QTest::newRow("two types past 32 bits") << "B01=1500000000"
                                            << "B02=1500000000" << QList<int>{Saved, Refused} << QStringList{};
}

void tst_defects_concurrent::twoTerminalsAtOnce()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QList<int>, codes);
    QFETCH(QStringList, rows);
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
    const QStringList stored = storedRows();
    if (rows.isEmpty()) {
        // Whichever came first is stored alone.
        QCOMPARE(stored.size(), 1);
        QVERIFY(stored.first() == first || stored.first() == second);
    } else {
        QCOMPARE(stored, rows);
    }
    QCOMPARE(recordTotal(), QStringLiteral("1500000000"));
}

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0) return childMain(argc, argv);
    QApplication app(argc, argv);
    tst_defects_concurrent t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_defects_concurrent.moc"
