// The saves the running-job screen makes at once (head count, worker, defects) apply only while
// its record is still running. Another terminal, on a connection of its own, ends the job while
// this one still shows it: the late save writes nothing, the operator is told, the board returns,
// and the error log stays empty.
#include "support/FixedClock.h"
#include "tests/production/picker_fixture.h"
#include "tests/support/Tap.h"

#include "production/frm_S_badqty.h"
#include "production/frm_S_employee.h"
#include "production/frm_S_jakupjisi_list_Total.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace PickerFixture;

namespace {

const QString kEnded = QStringLiteral("frm_MSG_001: 이미 종료된 작업입니다.");

// The other terminal: its own connection to the same file.
class OtherTerminal {
public:
    explicit OtherTerminal(const QString &file)
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-terminal"));
        m_db.setDatabaseName(file);
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
        m_db.open();
    }
    ~OtherTerminal()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other-terminal"));
    }
    bool isOpen() const { return m_db.isOpen(); }
    // What the other terminal's job end leaves on the record and its order.
    bool endJob(const QString &op)
    {
        QSqlQuery q(m_db);
        if (!m_db.transaction()) return false;
        q.prepare(QStringLiteral("UPDATE P_SANGSAN_MASTER SET Edate = JISI_DATE, Etime = '10:00', Bad_Qty = 9, "
                                 "employee_Su = 2, employee_no = '0101' WHERE op_seq_sub = ?"));
        q.addBindValue(op);
        if (!q.exec() || q.numRowsAffected() != 1) return false;
        q.prepare(QStringLiteral("UPDATE B_JAKUPJISI_MASTER SET end_yn = '3', Bad_Qty = 9 WHERE seq = "
                                 "(SELECT Seq FROM P_SANGSAN_MASTER WHERE op_seq_sub = ?)"));
        q.addBindValue(op);
        return q.exec() && m_db.commit();
    }
    QStringList record(const QString &op)
    {
        QSqlQuery q(m_db);
        q.prepare(
            QStringLiteral("SELECT Bad_Qty, employee_Su, employee_no FROM P_SANGSAN_MASTER WHERE op_seq_sub = ?"));
        q.addBindValue(op);
        if (!q.exec() || !q.next()) return {};
        return {QString::number(q.value(0).toDouble()), q.value(1).toString(), q.value(2).toString()};
    }
    int defectRows(const QString &op)
    {
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM P_BADQTY WHERE Op_seq_sub = ?"));
        q.addBindValue(op);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }

private:
    QSqlDatabase m_db;
};

} // namespace

class tst_runningsaves : public QObject {
    Q_OBJECT
    QTemporaryDir *m_dir = nullptr;
    QString m_op; // the demo's running record of S0002

    QString file() const { return QDir(m_dir->path()).filePath(QStringLiteral("MES_Korvan.sqlite")); }
    QStringList logs() const { return QDir(m_dir->path()).entryList({QStringLiteral("*.err")}, QDir::Files); }

private slots:
    void init()
    {
        m_dir = new QTemporaryDir();
        QVERIFY(setUp(*m_dir));
        m_op = runningRecord(QStringLiteral("S0002"));
        QVERIFY(!m_op.isEmpty());
        resetSeams();
    }

    void cleanup()
    {
        frm_S_badqty::unload();
        frm_S_employee::unload();
        frm_S_dayReport::unload();
        frm_S_jakupjisi_list_Total::unload();
        flushDeletes();
        FixedClock::release();
        if (gAdoCn) gAdoCn->db().close();
        delete m_dir;
        m_dir = nullptr;
    }

    void lateSaveOnEndedRecord_data()
    {
        QTest::addColumn<QString>("save");
        QTest::newRow("head count") << "head count";
        QTest::newRow("worker") << "worker";
        QTest::newRow("defects") << "defects";
    }
    void lateSaveOnEndedRecord()
    {
        QFETCH(QString, save);
        frm_S_dayReport *day = openJob(m_op);
        QCOMPARE(day->lblOp_seq_sub->text(), m_op);

        OtherTerminal other(file());
        QVERIFY(other.isOpen());
        QVERIFY(other.endJob(m_op));
        const QStringList ended = other.record(m_op);
        const int defectRows = other.defectRows(m_op);
        Modal::clearHistory();

        if (save == QLatin1String("head count")) {
            Modal::setNextScript(keypad(QStringLiteral("5")));
            Tap::tap(day->lblJakupsu);
        } else if (save == QLatin1String("worker")) {
            Modal::setNextScript([](QWidget *w) {
                auto *p = qobject_cast<frm_S_employee *>(w);
                QVERIFY(p);
                tapCell(p->CS1, QStringLiteral("사번"), 1);
                tap(p->cmdSave);
            });
            Tap::tap(day->lblEmployee_name);
        } else {
            Modal::setNextScript([](QWidget *w) {
                auto *p = qobject_cast<frm_S_badqty *>(w);
                QVERIFY(p);
                Modal::setNextScript(keypad(QStringLiteral("4")));
                tapCell(p->CS1, QStringLiteral("수량"), 1);
                tap(p->cmdSave);
            });
            Tap::tap(day->lblBad_Cnt);
        }
        QCOMPARE(Modal::pendingScripts(), 0);
        flushDeletes();

        // Nothing of the late save reached the ended record.
        QCOMPARE(other.record(m_op), ended);
        QCOMPARE(other.defectRows(m_op), defectRows);
        // The operator was told, and is back on the refreshed board.
        QVERIFY2(Modal::history().contains(kEnded), qPrintable(Modal::history().join('|')));
        QVERIFY(!frm_S_dayReport::exists());
        QVERIFY(frm_S_jakupjisi_list_Total::instance()->isVisible());
        QVERIFY2(logs().isEmpty(), qPrintable(logs().join(' ')));
    }

    // While the record still runs, the same saves go through.
    void saveWhileRunning()
    {
        frm_S_dayReport *day = openJob(m_op);
        OtherTerminal other(file());
        Modal::setNextScript(keypad(QStringLiteral("5")));
        Tap::tap(day->lblJakupsu);
        QCOMPARE(other.record(m_op).value(1), QStringLiteral("5"));
        QVERIFY(frm_S_dayReport::exists());
        QVERIFY(!Modal::history().contains(kEnded));
    }

    // A head count beyond the 16-bit column is refused at once, as the job end would refuse it.
    void headCountBeyond16Bits()
    {
        frm_S_dayReport *day = openJob(m_op);
        OtherTerminal other(file());
        const QStringList before = other.record(m_op);
        const QString shown = day->lblJakupsu->text();
        Modal::clearHistory();
        Modal::setNextScript(keypad(QStringLiteral("70000")));
        Tap::tap(day->lblJakupsu);
        QVERIFY2(Modal::history().contains(
                     QStringLiteral("frm_MSG_001: 작업인원 70000은(는) 입력할 수 없는 값입니다. (0 ~ 32767)")),
                 qPrintable(Modal::history().join('|')));
        QCOMPARE(day->lblJakupsu->text(), shown);
        QCOMPARE(other.record(m_op), before);
    }
};

QTEST_MAIN(tst_runningsaves)
#include "tst_runningsaves.moc"
