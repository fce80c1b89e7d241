// The self-inspection's save, numbering and delete on the embedded database, without the screen:
// first save inserts under a new daily number, later saves update and keep it, refusals write
// nothing, an injected failure leaves both tables as they were, several terminals draw distinct
// numbers; the shift code and the picture path rule.
#include "jaju_fixture.h"
#include "support/Terminals.h"

#include "inspection/JajuData.h"

#include <QApplication>
#include <QDir>
#include <QtTest>

using namespace JajuFx;
using JajuData::SaveOutcome;

namespace {

// The work sequence every save in these tests is stored under; headerOf and the COUNT queries
// filter on it, so rows written under other sequences do not disturb them.
const QString kSeq = QStringLiteral("20240512008001");
// Five item codes of sheet QS-0004, so a full save writes five item rows; this is where the counts
// of 5 and 3 + 5 below come from.
const QStringList kItems{QStringLiteral("QS-0004-01"), QStringLiteral("QS-0004-02"), QStringLiteral("QS-0004-03"),
                         QStringLiteral("QS-0004-04"), QStringLiteral("QS-0004-05")};

// Saves at the fixture's fixed clock with whatever gsMemberCode holds at the time. The fixed clock
// makes the drawn number, test date and last_time predictable; for example, the expected last_time
// "103045" is that clock's time written without colons.
JajuData::SaveResult saveNow(const JajuData::SaveValues &v)
{
    return JajuData::save(v, fixedNow(), gsMemberCode, QStringLiteral("자주검사등록"));
}

// Reads one column of the header found by product, work sequence and shift code. Because col is
// pasted into the SELECT, it can also be an expression such as COUNT(*), which
// deleteRemovesOnlyThatInspection uses. The value comes back as text, so counts are compared as
// "0" and "1".
QString headerOf(const QString &product, const QString &seq, int shift, const QString &col)
{
    return value(QStringLiteral("SELECT ") + col
                     + QStringLiteral(" FROM Q_CHOJUNGJONGTEST_RESULT"
                                      " WHERE product_code = ? AND seq = ? AND process_juya = ?"),
                 {product, seq, shift})
        .toString();
}

// The table name is pasted into the query, and the count covers the whole table, including any
// rows the database held before the test.
int count(const QString &table) { return value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

// A child terminal: connects to the shared file, waits for the start signal, saves one inspection.
int childMain(int argc, char **argv)
{
    // Each child is a separate process with its own application object, so its database connection
    // is separate from the parent's and from the other children's.
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    // Index 1 holds "--child", which main checks before calling this function; indexes 2 to 4
    // carry the program folder, the product and the path of the start-signal file, in the order
    // terminalsDrawDistinctNumbers passes them.
    const QString dir = a.value(2), product = a.value(3), go = a.value(4);
    // Exit code 3 marks a failure to set up, 1 a save that was refused or failed, and 0 a save
    // that worked; the parent expects 0 from every child.
    if (!TestDb::useProgramFolder(dir, QStringLiteral("MES_Korvan"))) return 3;
    // Auto-answering message boxes keeps a child from blocking on a dialog that nobody can click.
    MsgBox::setAutoAnswer(true);
    // Each product gets its own sequence and sheet code, so every child writes its own header and
    // two item rows.
    const JajuData::SaveValues v = values(product, QStringLiteral("SEQ-") + product, QStringLiteral("QS-") + product,
                                          {QStringLiteral("I1"), QStringLiteral("I2")});
    // The name of the ready file must match the one the parent lists for this child in
    // Terminals::Child. The save starts only after the parent raises the go signal, so all
    // children draw their numbers at about the same time.
    if (!Terminals::readyThenWait(go + QStringLiteral(".ready.") + product, go)) return 3;
    // The member code is empty here; only the outcome matters, mapped to exit code 0 for Saved and
    // 1 otherwise.
    return JajuData::save(v, fixedNow(), QString(), QStringLiteral("자주검사등록")).outcome == SaveOutcome::Saved ? 0
                                                                                                                  : 1;
}

} // namespace

// init gives each test a fresh temporary folder and database, so no test sees rows written by
// another.
class tst_jaju_save : public QObject {
    Q_OBJECT
    QTemporaryDir *m_dir = nullptr;

    // Refusals and operator notices must leave no *.err file in the program folder; tests call
    // this to tell a notice apart from a logged error.
    QStringList errorLogs() const { return QDir(m_dir->path()).entryList({QStringLiteral("*.err")}, QDir::Files); }

private slots:
    void init()
    {
        m_dir = new QTemporaryDir();
        QVERIFY(setUp(*m_dir));
    }
    void cleanup()
    {
        // The connection is closed before the folder is deleted, so the database file is not held
        // open while its directory is removed.
        if (gAdoCn) gAdoCn->db().close();
        delete m_dir;
        m_dir = nullptr;
    }

    void firstSaveInsertsSecondUpdatesAndKeepsTheNumber()
    {
        // The header's user_id is expected to equal this member code.
        gsMemberCode = QStringLiteral("M01");
        JajuData::SaveValues v = values(QStringLiteral("S0002"), kSeq, QStringLiteral("QS-0004"), kItems);
        const JajuData::SaveResult first = saveNow(v);
        QCOMPARE(first.outcome, SaveOutcome::Saved);
        QVERIFY(first.inserted);
        // No number of the save date exists yet, so the serial starts at 001 after the date's
        // eight digits.
        QCOMPARE(first.processNum, QStringLiteral("20240512001"));
        const QVariantList h =
            rows(
                QStringLiteral(
                    "SELECT prod_no, process_test_check, process_test_result, process_test_select, process_test_su,"
                    " process_tester_id, lot_no, process_test_date, process_pass_su, process_bad_su, process_num, bigo,"
                    " last_date, last_time, user_id FROM Q_CHOJUNGJONGTEST_RESULT WHERE seq = ?"),
                {kSeq})
                .value(0);
        // Result and check "1" come from the pass and complete flags that values() fills in. The
        // 120 appears as both the tested and the passed quantity, with 0 bad, and the last date
        // and time come from the fixed clock.
        QCOMPARE(h, (QVariantList{"", "1", "1", "0", 120, "0103", "", "2024-05-12", 120, 0, "20240512001", "",
                                  "2024-05-12", "103045", "M01"}));
        // All five items are stored under the header's number with shift code 1, the default x3
        // reading, and time left NULL on insert.
        QCOMPARE(value(QStringLiteral(
                           "SELECT COUNT(*) FROM Q_CHOJUNGJONGTEST_RESULT_SUB WHERE seq = ? AND process_num = ?"
                           " AND process_juya = 1 AND process_test_num = 'QS-0004' AND x3 = 'OK' AND time IS NULL"),
                       {kSeq, first.processNum})
                     .toInt(),
                 5);

        // Second save, number not known to the screen, another day and new readings.
        v.rows[1].x[0] = QStringLiteral("46");
        // The flags and the date are changed so the update has something to write and something to
        // ignore.
        v.rows[1].verdict = QStringLiteral("불합격");
        v.pass = false;
        v.complete = false;
        v.testDate = QStringLiteral("2024-05-13");
        // v.jajuNum is not set, as if the screen did not know the stored number; the save must
        // still find the existing header and keep its number.
        const JajuData::SaveResult second = saveNow(v);
        QCOMPARE(second.outcome, SaveOutcome::Saved);
        QVERIFY(!second.inserted);
        QCOMPARE(second.processNum, first.processNum);
        QCOMPARE(count(QStringLiteral("Q_CHOJUNGJONGTEST_RESULT")), 2); // with the demo's earlier one
        // Three item rows were already stored; the update rewrites the five rows written earlier
        // and adds none.
        QCOMPARE(count(QStringLiteral("Q_CHOJUNGJONGTEST_RESULT_SUB")), 3 + 5);
        QCOMPARE(headerOf(QStringLiteral("S0002"), kSeq, 1, QStringLiteral("process_num")), first.processNum);
        // The header keeps the date of its first save even though v.testDate now holds a later
        // day.
        QCOMPARE(headerOf(QStringLiteral("S0002"), kSeq, 1, QStringLiteral("process_test_date")),
                 QStringLiteral("2024-05-12"));
        // A failing verdict writes result 0, and an incomplete sheet writes check 0.
        QCOMPARE(headerOf(QStringLiteral("S0002"), kSeq, 1, QStringLiteral("process_test_result")),
                 QStringLiteral("0"));
        QCOMPARE(headerOf(QStringLiteral("S0002"), kSeq, 1, QStringLiteral("process_test_check")), QStringLiteral("0"));
        // With SQLite's || operator, any NULL operand makes the whole result NULL. The expected
        // text with its trailing slash therefore needs x1, the verdict and time all to be
        // non-NULL, with time holding an empty string after the update.
        QCOMPARE(
            value(QStringLiteral(
                      "SELECT x1 || '/' || process_test_result_sub || '/' || time FROM Q_CHOJUNGJONGTEST_RESULT_SUB"
                      " WHERE seq = ? AND process_test_num_sub = 'QS-0004-02'"),
                  {kSeq})
                .toString(),
            QStringLiteral("46/불합격/"));
    }

    void verdictSetsTheQuantities_data()
    {
        // clang-format off
        QTest::addColumn<bool>("pass");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("expected");
        // A pass puts the whole quantity into the passed count and 0 into the bad count; each case
        // is read back as result/pass/bad/tested.
        QTest::newRow("pass") << true << "120" << "1/120/0/120";
        // A fail moves the whole quantity into the bad count and writes 0 passed.
        QTest::newRow("fail") << false << "120" << "0/0/120/120";
        // The blanks around the quantity are trimmed, and a fractional quantity is kept as
        // written, for example 7.5 rather than 8.
        QTest::newRow("fraction") << true << " 7.5 " << "1/7.5/0/7.5";
        // clang-format on
    }
    void verdictSetsTheQuantities()
    {
        QFETCH(bool, pass);
        QFETCH(QString, qty);
        QFETCH(QString, expected);
        JajuData::SaveValues v = values(QStringLiteral("S0002"), kSeq, QStringLiteral("QS-0004"), kItems);
        v.pass = pass;
        v.quantity = qty;
        QCOMPARE(saveNow(v).outcome, SaveOutcome::Saved);
        QCOMPARE(value(QStringLiteral("SELECT process_test_result || '/' || process_pass_su || '/' || process_bad_su"
                                      " || '/' || process_test_su FROM Q_CHOJUNGJONGTEST_RESULT WHERE seq = ?"),
                       {kSeq})
                     .toString(),
                 expected);
    }

    // The serial follows the greatest number of the date; the 1000th is refused.
    void numbering_data()
    {
        // For each case, the numbers already stored, the expected outcome as an int, and the
        // number the new header should get.
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("number");
        QTest::newRow("none") << QStringList{} << int(SaveOutcome::Saved) << "20240512001";
        // The serial is the greatest one of the date plus one, 007 giving 008, and not the count
        // of rows plus one, which would give 003.
        QTest::newRow("007") << QStringList{"20240512003", "20240512007"} << int(SaveOutcome::Saved) << "20240512008";
        // Numbers of other dates are ignored even when their serial is larger, so the save date
        // still starts at 001.
        QTest::newRow("other dates only")
            << QStringList{"20240511050", "20240513009"} << int(SaveOutcome::Saved) << "20240512001";
        // The serial stays three digits wide as it carries over: 099 becomes 100.
        QTest::newRow("099") << QStringList{"20240512099"} << int(SaveOutcome::Saved) << "20240512100";
        // 999 is the last serial a date can have, so the save is refused and no number is given.
        QTest::newRow("999") << QStringList{"20240512999"} << int(SaveOutcome::NumbersUsedUp) << "";
    }
    void numbering()
    {
        QFETCH(QStringList, stored);
        QFETCH(int, outcome);
        QFETCH(QString, number);
        int i = 0;
        // Each stored number gets its own sequence, OLD1, OLD2 and so on, under another product.
        // Its test date is made from the number's first eight digits, so every row sits on the
        // date its number names.
        for (const QString &n : stored)
            QVERIFY(exec(
                QStringLiteral(
                    "INSERT INTO Q_CHOJUNGJONGTEST_RESULT (seq, product_code, process_test_num,"
                    " process_juya, process_num, process_test_date) VALUES (?, 'P0001', 'QS-0002', 1, ?, ?)"),
                {QStringLiteral("OLD%1").arg(++i), n,
                 QDate::fromString(n.left(8), QStringLiteral("yyyyMMdd")).toString(QStringLiteral("yyyy-MM-dd"))}));
        // The snapshot is taken after the stored rows are inserted, so a refusal must leave
        // exactly these rows.
        const QStringList before = dump();
        MsgBox::clearHistory();
        const JajuData::SaveResult r = saveNow(
            values(QStringLiteral("S0002"), kSeq, QStringLiteral("QS-0004"), kItems));
        QCOMPARE(int(r.outcome), outcome);
        if (r.outcome == SaveOutcome::Saved) {
            QCOMPARE(headerOf(QStringLiteral("S0002"), kSeq, 1, QStringLiteral("process_num")), number);
        } else {
            QCOMPARE(dump(), before);
            // The notice for running out of numbers must mention 999.
            QVERIFY(JajuData::notice(r.outcome).contains(QStringLiteral("999")));
            QCOMPARE(errorLogs(), QStringList());
        }
    }

    void givenNumberIsUsedOnInsert()
    {
        JajuData::SaveValues v = values(QStringLiteral("S0002"), kSeq, QStringLiteral("QS-0004"), kItems);
        // A number already supplied in the values is used as given, 042 here, in place of the 001
        // the drawing would produce.
        v.jajuNum = QStringLiteral("20240512042");
        QCOMPARE(saveNow(v).processNum, QStringLiteral("20240512042"));
        QCOMPARE(headerOf(QStringLiteral("S0002"), kSeq, 1, QStringLiteral("process_num")),
                 QStringLiteral("20240512042"));
    }

    void refusalsWriteNothing_data()
    {
        // clang-format off
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("outcome");
        QTest::newRow("quantity a word") << "백이십" << "2024-05-12" << int(SaveOutcome::BadQuantity);
        QTest::newRow("quantity empty") << "" << "2024-05-12" << int(SaveOutcome::BadQuantity);
        QTest::newRow("quantity with unit") << "120EA" << "2024-05-12" << int(SaveOutcome::BadQuantity);
        // Sixteen digits before the point are refused, while the 120 used elsewhere is accepted.
        QTest::newRow("quantity of sixteen whole digits") << "1000000000000000" << "2024-05-12" << int(SaveOutcome::BadQuantity);
        // Four decimal places are refused.
        QTest::newRow("quantity of four decimals") << "0.0001" << "2024-05-12" << int(SaveOutcome::BadQuantity);
        // An exponent is refused even though it names a valid number.
        QTest::newRow("quantity with an exponent") << "1e3" << "2024-05-12" << int(SaveOutcome::BadQuantity);
        // An empty test date is checked separately and gives BadDate, not BadQuantity.
        QTest::newRow("no date") << "120" << "" << int(SaveOutcome::BadDate);
        // clang-format on
    }
    void refusalsWriteNothing()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, date);
        QFETCH(int, outcome);
        const QStringList before = dump();
        // The date goes to values() as its fifth argument, so the "no date" row builds values
        // without a test date.
        JajuData::SaveValues v = values(QStringLiteral("S0002"), kSeq, QStringLiteral("QS-0004"), kItems, date);
        v.quantity = quantity;
        const JajuData::SaveResult r = saveNow(v);
        QCOMPARE(int(r.outcome), outcome);
        QVERIFY(!JajuData::notice(r.outcome).isEmpty());
        // The operator's message quotes the entered quantity at its start; the empty case is
        // skipped because there is no text to quote.
        if (!quantity.isEmpty() && r.outcome == SaveOutcome::BadQuantity)
            QVERIFY(JajuData::quantityNotice(quantity).startsWith(QStringLiteral("지시수량 ") + quantity
                                                                  + QStringLiteral("은(는) 입력할 수 없는 값입니다.")));
        QCOMPARE(dump(), before);
    }

    // An item that has no stored row gets one on an update, under the stored number and date.
    void updateInsertsItemsWithoutARow()
    {
        // The first save stores only two of the five items.
        JajuData::SaveValues v = values(QStringLiteral("S0002"), kSeq, QStringLiteral("QS-0004"), kItems.mid(0, 2));
        QCOMPARE(saveNow(v).outcome, SaveOutcome::Saved);
        // The second save uses all five items and a later date, on the same product, work and
        // shift.
        v = values(QStringLiteral("S0002"), kSeq, QStringLiteral("QS-0004"), kItems, QStringLiteral("2024-05-14"));
        const JajuData::SaveResult r = saveNow(v);
        QCOMPARE(r.outcome, SaveOutcome::Saved);
        QVERIFY(!r.inserted);
        // All five rows carry the first number and the first date. The three items added on the
        // update take the stored header's date, not the date passed to this save.
        QCOMPARE(
            value(QStringLiteral("SELECT COUNT(*) FROM Q_CHOJUNGJONGTEST_RESULT_SUB WHERE seq = ? AND process_num = ?"
                                 " AND process_test_date = '2024-05-12'"),
                  {kSeq, QStringLiteral("20240512001")})
                .toInt(),
            5);
    }

    // One header per product, shift and work: a save under a revised sheet updates the header
    // stored under the earlier one, keeps its number, and the delete takes every item of the work.
    void revisedSheetUpdatesTheOneHeader()
    {
        // A first save under an older sheet code, with a single item.
        QCOMPARE(saveNow(values(QStringLiteral("S0002"), kSeq, QStringLiteral("QS-OLD"), {QStringLiteral("OLD-01")}))
                     .outcome,
                 SaveOutcome::Saved);
        JajuData::SaveValues v = values(QStringLiteral("S0002"), kSeq, QStringLiteral("QS-0004"), kItems);
        v.pass = false;
        // The save is keyed by product, work and shift, not by sheet, so it finds the header made
        // under QS-OLD.
        const JajuData::SaveResult r = saveNow(v);
        QCOMPARE(r.outcome, SaveOutcome::Saved);
        QVERIFY(!r.inserted);
        QCOMPARE(r.processNum, QStringLiteral("20240512001"));
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Q_CHOJUNGJONGTEST_RESULT WHERE seq = ?"), {kSeq}).toInt(),
                 1);
        QCOMPARE(headerOf(QStringLiteral("S0002"), kSeq, 1, QStringLiteral("process_test_result")),
                 QStringLiteral("0"));
        // One row from the old sheet plus five from the new one, all under the same number.
        QCOMPARE(
            value(QStringLiteral("SELECT COUNT(*) FROM Q_CHOJUNGJONGTEST_RESULT_SUB WHERE seq = ? AND process_num = ?"),
                  {kSeq, r.processNum})
                .toInt(),
            1 + 5);
        // An empty sheet code still finds the header by product, work and shift.
        const JajuData::StoredHeader h = JajuData::readHeader(QStringLiteral("S0002"), kSeq, 1, QString());
        QVERIFY(h.found);
        QCOMPARE(h.result, QStringLiteral("0"));
        // Deleting with an empty sheet code removes every item row of the work, including the one
        // from the old sheet.
        QCOMPARE(JajuData::remove(QStringLiteral("S0002"), kSeq, 1, QString()), JajuData::DeleteOutcome::Deleted);
        QCOMPARE(
            value(QStringLiteral("SELECT COUNT(*) FROM Q_CHOJUNGJONGTEST_RESULT_SUB WHERE seq = ?"), {kSeq}).toInt(),
            0);
    }

    void dayAndNightAreSeparateHeaders()
    {
        JajuData::SaveValues v = values(QStringLiteral("S0002"), kSeq, QStringLiteral("QS-0004"), kItems);
        QCOMPARE(saveNow(v).processNum, QStringLiteral("20240512001"));
        // The night value maps to shift code 0, so this save makes a second header with the next
        // serial, 002.
        v.juya = QStringLiteral("야간");
        QCOMPARE(saveNow(v).processNum, QStringLiteral("20240512002"));
        QCOMPARE(headerOf(QStringLiteral("S0002"), kSeq, 0, QStringLiteral("process_num")),
                 QStringLiteral("20240512002"));
        // Five item rows for each of the two shifts.
        QCOMPARE(
            value(QStringLiteral("SELECT COUNT(*) FROM Q_CHOJUNGJONGTEST_RESULT_SUB WHERE seq = ?"), {kSeq}).toInt(),
            10);
    }

    // A failure of the last statement, on the insert and on the update path, rolls everything back.
    void failedLastStatementLeavesBothTables_data()
    {
        QTest::addColumn<bool>("update");
        QTest::newRow("insert") << false;
        QTest::newRow("update") << true;
    }
    void failedLastStatementLeavesBothTables()
    {
        QFETCH(bool, update);
        JajuData::SaveValues v = values(QStringLiteral("S0002"), kSeq, QStringLiteral("QS-0004"), kItems);
        // The update path needs an existing save before the trigger is added; the insert path
        // starts from an empty work.
        if (update) QCOMPARE(saveNow(v).outcome, SaveOutcome::Saved);
        const QString when = update ? QStringLiteral("UPDATE") : QStringLiteral("INSERT");
        // The trigger aborts only the statement for QS-0004-05, the last of the five items, so
        // every earlier statement of the save has already run when it fails.
        QVERIFY(exec(QStringLiteral("CREATE TRIGGER fail_last BEFORE ") + when
                     + QStringLiteral(" ON Q_CHOJUNGJONGTEST_RESULT_SUB WHEN NEW.process_test_num_sub = 'QS-0004-05'"
                                      " BEGIN SELECT RAISE(ABORT, 'injected'); END")));
        // The snapshot is taken after the trigger is created, so only the save's own writes can
        // change it.
        const QStringList before = dump();
        // Changing a reading and the verdict gives the update real changes to roll back.
        v.rows[0].x[0] = QStringLiteral("999");
        v.pass = false;
        MsgBox::clearHistory();
        QCOMPARE(saveNow(v).outcome, SaveOutcome::Failed);
        // Both tables must match the snapshot, so the header and the four item rows written before
        // the failure are rolled back too.
        QCOMPARE(dump(), before);
        QVERIFY(!MsgBox::history().isEmpty()); // the database layer told the operator
    }

    void deleteRemovesOnlyThatInspection()
    {
        JajuData::SaveValues v = values(QStringLiteral("S0002"), kSeq, QStringLiteral("QS-0004"), kItems);
        QCOMPARE(saveNow(v).outcome, SaveOutcome::Saved);
        v.juya = QStringLiteral("야간");
        QCOMPARE(saveNow(v).outcome, SaveOutcome::Saved);
        QCOMPARE(JajuData::remove(QStringLiteral("S0002"), kSeq, 1, QString()), JajuData::DeleteOutcome::Deleted);
        // headerOf with COUNT(*) counts the headers: after the delete, 0 remain for the day shift
        // and 1 for the night shift.
        QCOMPARE(headerOf(QStringLiteral("S0002"), kSeq, 1, QStringLiteral("COUNT(*)")), QStringLiteral("0"));
        QCOMPARE(headerOf(QStringLiteral("S0002"), kSeq, 0, QStringLiteral("COUNT(*)")), QStringLiteral("1"));
        // Only the night shift's five item rows remain.
        QCOMPARE(
            value(QStringLiteral("SELECT COUNT(*) FROM Q_CHOJUNGJONGTEST_RESULT_SUB WHERE seq = ?"), {kSeq}).toInt(),
            5);
        // Nothing left to delete: said so, nothing else changes.
        const QStringList before = dump();
        QCOMPARE(JajuData::remove(QStringLiteral("S0002"), kSeq, 1, QString()),
                 JajuData::DeleteOutcome::NothingToDelete);
        QCOMPARE(dump(), before);
        QCOMPARE(errorLogs(), QStringList()); // an operator notice, not an error
    }

    void shiftCode_data()
    {
        QTest::addColumn<QString>("juya");
        QTest::addColumn<int>("code");
        QTest::newRow("day") << "주간" << 1;
        QTest::newRow("night") << "야간" << 0;
        // Only the exact day value gives 1; an empty value gives 0.
        QTest::newRow("empty") << "" << 0;
        // The value is not trimmed, so a leading blank turns the day value into 0.
        QTest::newRow("padded") << " 주간" << 0;
        QTest::newRow("other") << "주" << 0;
    }
    void shiftCode()
    {
        QFETCH(QString, juya);
        QFETCH(int, code);
        QCOMPARE(JajuData::shiftCode(juya), code);
    }

    // The first 12 characters of the path against those of "\\" and the terminal's address.
    void pictureRule_data()
    {
        // clang-format off
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<bool>("allowed");
        // Each case gives a path, the terminal's address and whether the picture may be shown. The
        // same host passes because both start with the same 12 characters.
        QTest::newRow("same host") << "\\\\192.168.10.15\\photo\\a.jpg" << "192.168.10.15" << true;
        // The hosts differ only after the 12th character, so the rule still allows the path.
        QTest::newRow("same first 12") << "\\\\192.168.10.20\\photo\\a.jpg" << "192.168.10.15" << true;
        QTest::newRow("other host") << "\\\\192.168.20.15\\photo\\a.jpg" << "192.168.10.15" << false;
        // Two backslashes plus a nine-character address make only 11 characters, fewer than 12, so
        // even the same host never matches.
        QTest::newRow("short address never matches") << "\\\\127.0.0.1\\photo\\a.jpg" << "127.0.0.1" << false;
        QTest::newRow("short address, longer host") << "\\\\127.0.0.100\\photo\\a.jpg" << "127.0.0.1" << false;
        QTest::newRow("empty") << "" << "192.168.10.15" << false;
        QTest::newRow("blanks only") << "   " << "192.168.10.15" << false;
        // A leading blank shifts every character, so the first 12 no longer match.
        QTest::newRow("untrimmed path") << " \\\\192.168.10.15\\photo\\a.jpg" << "192.168.10.15" << false;
        // Trailing blanks lie beyond the first 12 characters and do not matter.
        QTest::newRow("trailing blanks") << "\\\\192.168.10.15\\photo\\a.jpg  " << "192.168.10.15" << true;
        // With no address the prefix is only the two backslashes, too short to match.
        QTest::newRow("no address") << "\\\\192.168.10.15\\a.jpg" << "" << false;
        // clang-format on
    }
    void pictureRule()
    {
        QFETCH(QString, path);
        QFETCH(QString, ip);
        QFETCH(bool, allowed);
        QCOMPARE(JajuData::pictureAllowed(path, ip), allowed);
    }

    // Terminals saving first inspections of different products on one date at once.
    void terminalsDrawDistinctNumbers()
    {
        const QStringList products{QStringLiteral("S0001"), QStringLiteral("S0002"), QStringLiteral("P0001"),
                                   QStringLiteral("P0002"), QStringLiteral("P0003"), QStringLiteral("S0003")};
        // Every child waits for this file to appear before saving, so creating it releases them
        // all at once.
        const QString go = QDir(m_dir->path()).filePath(QStringLiteral("go"));
        QList<Terminals::Child> children;
        for (const QString &p : products)
            children << Terminals::Child{{m_dir->path(), p, go}, go + QStringLiteral(".ready.") + p};
        // The race returns the exit codes in product order; all zeros means every child got Saved.
        QCOMPARE(Terminals::race(children, go), QList<int>(products.size(), 0));
        QStringList numbers;
        for (const QVariantList &r :
             rows(QStringLiteral("SELECT process_num FROM Q_CHOJUNGJONGTEST_RESULT"
                                 " WHERE process_test_date = '2024-05-12' ORDER BY process_num")))
            numbers << r.value(0).toString();
        QStringList expected;
        for (int i = 1; i <= products.size(); ++i)
            expected << QStringLiteral("20240512%1").arg(i, 3, 10, QLatin1Char('0'));
        QCOMPARE(numbers, expected);
        // Each terminal's items carry its own header's number.
        QCOMPARE(
            value(QStringLiteral(
                      "SELECT COUNT(*) FROM Q_CHOJUNGJONGTEST_RESULT_SUB s JOIN Q_CHOJUNGJONGTEST_RESULT h"
                      " ON h.seq = s.seq AND h.process_num = s.process_num WHERE h.process_test_date = '2024-05-12'"))
                .toInt(),
            2 * int(products.size()));
    }
};

int main(int argc, char **argv)
{
    // The test binary also serves as the child terminal program; "--child" skips QTest and runs a
    // single save.
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0) return childMain(argc, argv);
    QApplication app(argc, argv);
    tst_jaju_save t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_jaju_save.moc"
