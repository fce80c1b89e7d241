// Generated keys: the next serial under a prefix from the stored keys, the shapes that count, the
// used-up serial, and the draw inside a saving transaction on a real database.
#include "tests/support/FixedClock.h"
#include "tests/support/TestDb.h"

#include "foundation/Clock.h"
#include "foundation/Dialect.h"
#include "foundation/KeyAllocator.h"
#include "foundation/ModBas.h"
#include "foundation/ModDB.h"
#include "foundation/MsgBox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Judged by the rows of next_data, the numbers are the prefix length (8), the serial's digits (3
// or 4) and the longest stored key that is counted. With kBoard a 14-character key is ignored,
// while kOlder reads the serial of 14-character keys too.
constexpr KeyAllocator::Spec kBoard{"K_TABLE", "K_COL", 8, 3, 11};
constexpr KeyAllocator::Spec kOlder{"K_TABLE", "K_COL", 8, 3, 14};
constexpr KeyAllocator::Spec kLabel{"K_TABLE", "K_COL", 8, 4, 12};
} // namespace

class tst_keyallocator : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_file;

    // The lambda returns true only for a Drawn result, so a failed read or an exhausted serial
    // leaves the transaction uncommitted. r is captured by reference, so the draw's result
    // outlives the lambda.
    KeyAllocator::Result drawIn(const KeyAllocator::Spec &spec, const QString &prefix, bool *committed)
    {
        KeyAllocator::Result r;
        *committed = Db::runTransaction(gAdoCn, QStringLiteral("test"), [&](DbTxn &txn) {
            r = KeyAllocator::draw(txn, spec, prefix);
            return r.outcome == KeyAllocator::Outcome::Drawn;
        });
        return r;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TestDb::writeDeploy(m_dir.path(), m_dir.path());
        FixedClock::hold(QDateTime(QDate(2026, 3, 10), QTime(10, 0, 0)));
        m_file = QDir(m_dir.path()).filePath(QStringLiteral("KEYS.sqlite"));
    }

    void init()
    {
        // The previous test's connection is dropped before its file is removed and recreated. Each
        // test therefore starts with an empty K_TABLE.
        delete gAdoCn;
        gAdoCn = nullptr;
        QFile::remove(m_file);
        QVERIFY(TestDb::runSql(m_file, QStringLiteral("CREATE TABLE K_TABLE (K_COL TEXT);")));
        TestDb::useProgramFolder(m_dir.path(), QStringLiteral("KEYS"), false);
        QVERIFY(gfDB_CONNECT());
        MsgBox::clearHistory();
    }

    void next_data()
    {
        QTest::addColumn<int>("shape"); // 0 board, 1 older list, 2 four-digit label
        QTest::addColumn<QStringList>("stored");
        // An empty expected key means the serials under the prefix are used up.
        QTest::addColumn<QString>("expected"); // empty: used up
        QTest::newRow("first") << 0 << QStringList{} << "20260305001";
        QTest::newRow("007 gives 008") << 0 << QStringList{"20260305001", "20260305007"} << "20260305008";
        // Only keys under the exact prefix count. Keys from the 4th and the 6th leave the 5th
        // starting at 001.
        QTest::newRow("other prefixes") << 0 << QStringList{"20260304999", "20260306005"} << "20260305001";
        QTest::newRow("longer keys beside") << 0 << QStringList{"20260305002", "20260305009001"} << "20260305003";
        // A malformed serial is no key of this shape: it neither blocks the date nor leads it.
        QTest::newRow("serial not three digits")
            << 0 << QStringList{"20260305003", "2026030501A", "20260305-07", "20260305 99"} << "20260305004";
        // The blanks are ignored, so "004   " still counts as serial 4.
        QTest::newRow("trailing blanks as the server pads") << 0 << QStringList{"20260305004   "} << "20260305005";
        QTest::newRow("998 gives 999") << 0 << QStringList{"20260305998"} << "20260305999";
        // The highest serial decides the outcome, so a stored 999 uses the prefix up even though
        // lower serials are free.
        QTest::newRow("999 is the last") << 0 << QStringList{"20260305999", "20260305001"} << "";
        // kOlder reads 007 and 005 from the 14-character keys and 002 from the short one. The
        // highest is 007, which gives 008 in the 11-character shape.
        QTest::newRow("14 characters") << 1 << QStringList{"20260305007001", "20260305002", "20260305005001"}
                                       << "20260305008";
        QTest::newRow("four digits") << 2 << QStringList{"202603050999", "202603051000"} << "202603051001";
        QTest::newRow("four digits used up") << 2 << QStringList{"202603059999"} << "";
    }
    void next()
    {
        QFETCH(int, shape);
        QFETCH(QStringList, stored);
        QFETCH(QString, expected);
        const KeyAllocator::Spec &spec = shape == 0 ? kBoard : shape == 1 ? kOlder : kLabel;
        const KeyAllocator::Result r = KeyAllocator::next(spec, QStringLiteral("20260305"), stored);
        if (expected.isEmpty()) {
            QCOMPARE(int(r.outcome), int(KeyAllocator::Outcome::Exhausted));
            QVERIFY(r.key.isEmpty());
        } else {
            QCOMPARE(int(r.outcome), int(KeyAllocator::Outcome::Drawn));
            QCOMPARE(r.key, expected);
        }
    }

    void prefixMustFit()
    {
        // A seven-character prefix does not fit the eight the spec asks for, and it is refused as
        // ReadFailed even with no stored keys.
        QCOMPARE(int(KeyAllocator::next(kBoard, QStringLiteral("2026035"), {}).outcome),
                 int(KeyAllocator::Outcome::ReadFailed));
    }

    void drawReadsTheDatabase()
    {
        // Only 001 and 004 count here. 09X is malformed, the 14-character key is too long for
        // kBoard, and the rest sit under other prefixes, so the next serial is 005.
        QVERIFY(TestDb::runSql(
            m_file, QStringLiteral(
                        "INSERT INTO K_TABLE VALUES ('20260305001'),('2026030509X'),('20260305004'),('20260305999001'),"
                        "('20260306007'),('99999999005'),('99999999012');")));
        bool committed = false;
        KeyAllocator::Result r = drawIn(kBoard, QStringLiteral("20260305"), &committed);
        QVERIFY(committed);
        QCOMPARE(r.key, QStringLiteral("20260305005"));
        QCOMPARE(r.serial, 5);
        // A prefix with nothing above it in its length.
        r = drawIn(kBoard, QStringLiteral("99999999"), &committed);
        QCOMPARE(r.key, QStringLiteral("99999999013"));
        // A successful draw shows no box.
        QVERIFY(MsgBox::history().isEmpty());
    }

    // The lock is taken before the stored keys are read, on every engine. SQLite's single write
    // lock would hide a read before the lock, so the statements handed to the database are watched.
    void drawLocksBeforeReading()
    {
        QList<SqlStatement> sent;
        // The observer records every statement sent while it is set. It is cleared right after the
        // draw, so later tests are not watched.
        Db::setStatementObserver([&sent](const SqlStatement &st) { sent << st; });
        bool committed = false;
        const KeyAllocator::Result r = drawIn(kBoard, QStringLiteral("20260305"), &committed);
        Db::setStatementObserver({});
        QVERIFY(committed);
        QCOMPARE(r.key, QStringLiteral("20260305001"));
        const SqlStatement lock = Dialect::lockStatement(KeyAllocator::lockName(kBoard));
        int lockAt = -1;
        int readAt = -1;
        for (int i = 0; i < sent.size(); ++i) {
            // The lock is recognised by both its text and its bound values as the dialect builds
            // them. Only the first lock and the first read of K_TABLE are recorded.
            if (lockAt < 0 && sent[i].text == lock.text && sent[i].values == lock.values) lockAt = i;
            if (readAt < 0 && sent[i].text.contains(QStringLiteral("FROM K_TABLE"))) readAt = i;
        }
        QVERIFY2(lockAt >= 0, "no lock taken");
        QVERIFY2(readAt > lockAt, "the keys were read before the lock");
    }

    void drawRefusesAFailedRead()
    {
        // Dropping the table makes the read fail. committed starts true, so the check below proves
        // drawIn set it false.
        QVERIFY(TestDb::runSql(m_file, QStringLiteral("DROP TABLE K_TABLE;")));
        bool committed = true;
        const KeyAllocator::Result r = drawIn(kBoard, QStringLiteral("20260305"), &committed);
        QCOMPARE(int(r.outcome), int(KeyAllocator::Outcome::ReadFailed));
        QVERIFY(r.key.isEmpty());
        QVERIFY(!committed);
    }

    // The lock name joins the table and column with a dot.
    void lockNameFollowsTheColumn() { QCOMPARE(KeyAllocator::lockName(kBoard), QStringLiteral("K_TABLE.K_COL")); }
};

QTEST_GUILESS_MAIN(tst_keyallocator)
#include "tst_keyallocator.moc"
