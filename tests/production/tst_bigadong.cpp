// Downtime entry: every reason with the record's stored minutes, keypad entry, the decision per
// reason, the one-transaction save (only changed reasons are written, so unchanged downtime keeps
// its date), a failed last statement leaving everything as it was, refusals (minutes the column
// cannot hold at entry, by name, the cell keeping its value), and two terminals saving the same
// record at once.
#include "support/FixedClock.h"
#include "support/Terminals.h"
#include "tests/production/picker_fixture.h"

#include "production/Downtime.h"
#include "production/frm_S_bigadong2.h"
#include "production/LabelNumber.h"

#include <QDir>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace PickerFixture;

namespace {

const QString kMin = QStringLiteral("분");
const QString kCode = QStringLiteral("비가동코드");

int rowOfCode(frm_S_bigadong2 *f, const QString &code) { return rowOf(f->CS1, kCode, code); }

void enterMinutes(frm_S_bigadong2 *f, const QString &code, const QString &digits)
{
    // Queues the keypad script before the tap so the modal keypad that tapCell opens runs it. With
    // empty digits the second argument is false, which the listing test relies on as closing the
    // keypad and leaving the cell unchanged.
    Modal::setNextScript(keypad(digits, !digits.isEmpty()));
    tapCell(f->CS1, kMin, rowOfCode(f, code));
}

// Typing into the reason's minutes on a keyboard: the first key opens the cell (and replaces what
// it showed), Enter closes it; `keys` empty empties the cell.
void typeMinutes(frm_S_bigadong2 *f, const QString &code, const QString &keys)
{
    // Makes the reason's minutes cell the active one, found by column id and by the row of its
    // code, so the key presses below reach that cell.
    fpSpread *g = f->ss;
    g->setActiveCell(g->colFromId(kMin), rowOfCode(f, code));
    g->setFocus();
    // Space is the first key, which opens the cell's editor; the clear below removes what it put
    // there, so only `keys` remains.
    QTest::keyClick(g, Qt::Key_Space);
    // The editor is taken as the last visible QLineEdit under the viewport; if none is visible,
    // QVERIFY fails and returns from this helper only.
    QLineEdit *editor = nullptr;
    for (QLineEdit *e : g->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible()) editor = e;
    QVERIFY(editor);
    editor->clear();
    QTest::keyClicks(editor, keys);
    // Return commits the edit. The events are then processed so the commit, and any refusal notice
    // it raises, has run before the caller checks the cell or Modal::history().
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// The minutes column's letter in a formula.
QString minutesColumn(frm_S_bigadong2 *f) { return QString(QChar(u'A' + f->ss->colFromId(kMin) - 1)); }

// Shows the entry as its opener does, with the script run on it.
void openEntry(std::function<void(frm_S_bigadong2 *)> script)
{
    // Records that the script actually ran. If the form refuses to show, Modal::show never calls
    // it, and the QVERIFY after the show fails.
    bool ran = false;
    Modal::setNextScript([script, &ran](QWidget *w) {
        auto *f = qobject_cast<frm_S_bigadong2 *>(w);
        QVERIFY(f);
        ran = true;
        script(f);
    });
    Modal::show(frm_S_bigadong2::instance());
    QVERIFY(ran);
    // Runs pending deferred deletions, so that frm_S_bigadong2::exists() reflects whether the form
    // closed itself.
    flushDeletes();
}

// One P_BIGADONG row read as strings, in the SELECT's column order. An all-empty Stored means no
// row was found, which tests check through min.isEmpty().
struct Stored {
    QString min, date, lastDate, lastTime, user, equipment, su, opSeq, prodNo, seq, bigo;
};

// A terminal of its own: saves `minutes` for reasons 03 and 04 of the record, none stored yet.
int childMain(int argc, char **argv)
{
    // Runs as a separate process. Its arguments are: [1] --child, [2] the program folder, [3] the
    // record, [4] the minutes and [5] the go file. It exits 3 on a setup or wait failure, 1 on a
    // failed batch and 0 on success.
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    const QString dir = a.value(2), op = a.value(3), go = a.value(5);
    const qint32 minutes = a.value(4).toInt();
    if (!TestDb::useProgramFolder(dir, QStringLiteral("MES_Korvan"))) return 3;
    // Message boxes are answered automatically, so a child never blocks waiting on a dialog.
    MsgBox::setAutoAnswer(true);
    QVector<Downtime::Entry> entries;
    // Each entry is built as not yet stored, so both children start from the same empty state for
    // reasons 03 and 04 of the record.
    for (const char *code : {"03", "04"}) entries << Downtime::Entry{op, QString::fromLatin1(code), false, 0, minutes};
    // The batch is built before the wait, so the race between terminals covers only its execution.
    // E03 and head count 1 match the record's equipment and crew.
    const SqlStatementArray arr = Downtime::build(entries, QStringLiteral("E03"), 1,
                                                  Downtime::Stamp::from(QDateTime::currentDateTime()), QString());
    // Signals readiness under a name ending in this child's minutes, which matches the parent's
    // Child entry, then waits for the go file so both children execute together.
    if (!Terminals::readyThenWait(go + QStringLiteral(".ready") + a.value(4), go)) return 3;
    // Terminals::race in the parent expects 0 from each child; a failed batch gives 1.
    return gfEXEC_BATCH(arr, gAdoCn, QStringLiteral("frm_S_bigadong2")) ? 0 : 1;
}

} // namespace

// Registers Downtime::Action as a metatype so it can be a QTest data column in decide_data.
Q_DECLARE_METATYPE(Downtime::Action)

class tst_bigadong : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Set once in initTestCase. Its first 11 characters are what rows store as Op_seq.
    QString m_op; // S0002 on E03, head count 1

    // Reads the single row for this record and reason code, with each column converted to text.
    Stored stored(const QString &code) const
    {
        const QVariantList r = gfGET_ROW(
            SqlStatement(QStringLiteral("SELECT Min, Biga_date, Last_Date, Last_Time, User_Id, EquipMent_Code, "
                                        "employee_su, Op_seq, Prod_No, Seq, Bigo FROM P_BIGADONG "
                                        "WHERE Op_seq_sub = ? AND bigadong_code = ?"),
                         {m_op, code}),
            gAdoCn, QString());
        // Fewer than 11 values means no row came back, and the caller gets an empty Stored.
        if (r.size() < 11) return {};
        QStringList t;
        for (const QVariant &v : r) t << v.toString();
        return {t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], t[10]};
    }
    // Counts only this record's rows, so rows of other records never affect the counts the tests
    // expect.
    int rows() const
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM P_BIGADONG WHERE Op_seq_sub = ?"), {m_op}).toInt();
    }
    // Dumps the whole table: every row, every column, joined by '|' per row and by newlines
    // between rows. Equal snapshots before and after prove that no row changed, dates included.
    QString snapshot() const
    {
        QStringList out;
        QSqlQuery q(gAdoCn->db());
        // Ordering by idx keeps the text stable between reads, so only real changes make two
        // snapshots differ.
        q.exec(QStringLiteral("SELECT * FROM P_BIGADONG ORDER BY idx"));
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i) r << q.value(i).toString();
            out << r.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n'));
    }

private slots:
    // Builds the database in the temporary folder, then looks up the running record for product
    // S0002, which every test works on.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(setUp(m_dir));
        m_op = runningRecord(QStringLiteral("S0002"));
        QVERIFY(!m_op.isEmpty());
    }

    // Unloads both forms so each test opens fresh instances with no state left from the previous
    // test.
    void init()
    {
        frm_S_bigadong2::unload();
        frm_S_dayReport::unload();
        flushDeletes();
        resetSeams();
        // Cleared so User_Id is empty unless a test sets a member code.
        gsMemberCode.clear();
        // Two stored reasons entered on an earlier day.
        QVERIFY(exec(QStringLiteral("DELETE FROM P_BIGADONG WHERE Op_seq_sub = ?"), {m_op}));
        // Seeds reason 01 with 20 minutes and reason 02 with 15, on machine E99, with the seeded
        // date. Tests compare their results against these stored values.
        QVERIFY(
            exec(QStringLiteral("INSERT INTO P_BIGADONG (Prod_No, Seq, Op_seq, Op_seq_sub, bigadong_code, employee_su, "
                                "Min, EquipMent_Code, Bigo, Biga_date, Last_Date, Last_Time, User_Id) VALUES "
                                "('', '', ?, ?, '01', 1, 20, 'E99', '', '2024-05-01', '2024-05-01', '080000', ''), "
                                "('', '', ?, ?, '02', 1, 15, 'E99', '', '2024-05-01', '2024-05-01', '080000', '')"),
                 {m_op.left(11), m_op, m_op.left(11), m_op}));
    }

    void cleanupTestCase()
    {
        frm_S_bigadong2::unload();
        frm_S_dayReport::unload();
        flushDeletes();
        FixedClock::release();
    }

    // Rows cover stored and unstored reasons, changed and unchanged minutes, zero, and emptied
    // cells.
    void decide_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("oldMin");
        QTest::addColumn<int>("newMin");
        QTest::addColumn<bool>("emptied"); // the cell shows nothing
        QTest::addColumn<Downtime::Action>("action");
        using A = Downtime::Action;
        QTest::newRow("new minutes") << false << 0 << 7 << false << A::Insert;
        QTest::newRow("nothing entered") << false << 0 << 0 << false << A::Nothing;
        QTest::newRow("changed") << true << 20 << 25 << false << A::Update;
        QTest::newRow("unchanged") << true << 20 << 20 << false << A::Nothing;
        QTest::newRow("to zero") << true << 20 << 0 << false << A::Delete;
        // A stored 0 with "0" entered is still deleted, even though the minutes did not change.
        QTest::newRow("stored zero") << true << 0 << 0 << false << A::Delete;
        // Only a "0" deletes: an emptied cell is 0 minutes, kept on the stored row.
        QTest::newRow("emptied") << true << 20 << 0 << true << A::Update;
        // An emptied cell counts as 0 and equals the stored 0, so nothing is written.
        QTest::newRow("emptied, stored zero") << true << 0 << 0 << true << A::Nothing;
        QTest::newRow("emptied, none stored") << false << 0 << 0 << true << A::Nothing;
    }

    void decide()
    {
        QFETCH(bool, stored);
        QFETCH(int, oldMin);
        QFETCH(int, newMin);
        QFETCH(bool, emptied);
        QTEST(Downtime::decide(stored, oldMin, newMin, emptied), "action");
    }

    // Only plain non-negative digits that fit in a signed 32-bit value are accepted. An empty cell
    // is 0 and accepted, and leading zeros are read away, so "007" gives 7.
    void minutesValue_data()
    {
        QTest::addColumn<QVariant>("cell");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("minutes");
        QTest::newRow("empty") << QVariant(QString()) << true << 0;
        QTest::newRow("number") << QVariant(45) << true << 45;
        QTest::newRow("digits") << QVariant(QStringLiteral("007")) << true << 7;
        QTest::newRow("largest") << QVariant(QStringLiteral("2147483647")) << true << 2147483647;
        // 2147483648 is one past the largest value the column holds, so it is refused and the
        // minutes read back as 0.
        QTest::newRow("too large") << QVariant(QStringLiteral("2147483648")) << false << 0;
        QTest::newRow("a thousand digits") << QVariant(QString(1000, QLatin1Char('9'))) << false << 0;
        QTest::newRow("text") << QVariant(QStringLiteral("abc")) << false << 0;
        QTest::newRow("sign") << QVariant(QStringLiteral("-5")) << false << 0;
        QTest::newRow("decimals") << QVariant(QStringLiteral("3.7")) << false << 0;
        QTest::newRow("exponent") << QVariant(QStringLiteral("1e3")) << false << 0;
    }

    void minutesValue()
    {
        QFETCH(QVariant, cell);
        // Starts at 0, so each refused row also checks that the minutes come back as 0.
        qint32 m = 0;
        QTEST(Downtime::minutesValue(cell, &m), "ok");
        QTEST(int(m), "minutes");
    }

    void listsEveryReasonWithTheStoredMinutes()
    {
        frm_S_dayReport *day = openJob(m_op);
        openEntry([&](frm_S_bigadong2 *f) {
            // All six reasons are listed in a fixed order, whether or not they have a stored row.
            QCOMPARE(column(f->CS1, QStringLiteral("비가동명")),
                     (QStringList{"금형교체", "설비고장", "자재대기", "품질점검", "작업준비", "기타"}));
            // Reasons 01 and 02 show their seeded minutes; every reason without a row shows 0.
            QCOMPARE(column(f->CS1, kMin), (QStringList{"20", "15", "0", "0", "0", "0"}));
            // idx is filled only for rows read from the table: row 1 is stored, row 3 is not.
            QVERIFY(!f->CS1->TextWithColID(QStringLiteral("idx"), 1).isEmpty());
            QVERIFY(f->CS1->TextWithColID(QStringLiteral("idx"), 3).isEmpty());
            QCOMPARE(column(f->CS1, QStringLiteral("생산실적순번")), QStringList(6, m_op));
            QCOMPARE(column(f->CS1, QStringLiteral("제품코드")), QStringList(6, QStringLiteral("S0002")));
            // Columns 1 to 4 are hidden, and columns 5 and 6 are shown.
            for (int c = 1; c <= 6; ++c) QCOMPARE(f->ss->colHidden(c), c <= 4);
            QCOMPARE(f->lblEquipment_code->text(), day->lblEquipment_code->text());
            QCOMPARE(f->lblEmployee_su->text(), day->lblJakupsu->text());
            QCOMPARE(f->lblprocess_code->text(), day->lblWC_code->text());
            enterMinutes(f, QStringLiteral("01"), QString()); // keypad closed: unchanged
            QCOMPARE(f->CS1->TextWithColID(kMin, 1), QStringLiteral("20"));
            // Command14 closes without saving, so reason 01 keeps the seeded date checked below.
            tap(f->Command14);
        });
        QCOMPARE(stored(QStringLiteral("01")).date, QStringLiteral("2024-05-01"));
    }

    void saveWritesOnlyTheChangedReasons()
    {
        // Becomes User_Id on every written row.
        gsMemberCode = QStringLiteral("0105");
        frm_S_dayReport *day = openJob(m_op);
        // The head count on the day report becomes employee_su on both the insert and the update.
        day->lblJakupsu->setText(QStringLiteral("3"));
        openEntry([](frm_S_bigadong2 *f) {
            // One insert, one update and one delete in a single save.
            enterMinutes(f, QStringLiteral("03"), QStringLiteral("7"));  // new
            enterMinutes(f, QStringLiteral("01"), QStringLiteral("25")); // 20 -> 25
            enterMinutes(f, QStringLiteral("02"), QStringLiteral("0"));  // 15 -> 0
            tap(f->cmdSave);
            QVERIFY(!f->isVisible());
        });
        QVERIFY(!frm_S_bigadong2::exists());
        // Two rows remain: 01 updated, 03 inserted and 02 deleted.
        QCOMPARE(rows(), 2);
        const Stored u = stored(QStringLiteral("01"));
        QCOMPARE(u.min, QStringLiteral("25"));
        // The date and time come from the moment of the save, not from the seed.
        QCOMPARE(u.date, QStringLiteral("2024-05-12"));
        QCOMPARE(u.lastDate, QStringLiteral("2024-05-12"));
        QCOMPARE(u.lastTime, QStringLiteral("103045"));
        QCOMPARE(u.user, QStringLiteral("0105"));
        QCOMPARE(u.su, QStringLiteral("3"));
        QCOMPARE(u.equipment, QStringLiteral("E99")); // an update leaves the machine alone
        const Stored i = stored(QStringLiteral("03"));
        QCOMPARE(i.min, QStringLiteral("7"));
        // An insert stores the record's first 11 characters as Op_seq, leaves Prod_No, Seq and
        // Bigo empty, and takes its machine from the day report.
        QCOMPARE(i.opSeq, m_op.left(11));
        QCOMPARE(i.prodNo, QString());
        QCOMPARE(i.seq, QString());
        QCOMPARE(i.bigo, QString());
        QCOMPARE(i.equipment, day->lblEquipment_code->text());
        QCOMPARE(i.su, QStringLiteral("3"));
        QCOMPARE(i.date, QStringLiteral("2024-05-12"));
        QVERIFY(stored(QStringLiteral("02")).min.isEmpty());
        // A successful save shows no message box.
        QVERIFY(MsgBox::history().isEmpty());
        // Reopened, the entry shows what was saved.
        openEntry([](frm_S_bigadong2 *f) {
            // Reason 02 shows 0 because its row is gone.
            QCOMPARE(column(f->CS1, kMin), (QStringList{"25", "0", "7", "0", "0", "0"}));
            tap(f->Command14);
        });
    }

    // Two saves with no edits. The equal snapshot shows that untouched stored reasons are left
    // alone, without even a date refresh.
    void saveWithoutChangeKeepsEveryDate()
    {
        openJob(m_op);
        const QString before = snapshot();
        for (int i = 0; i < 2; ++i)
            openEntry([](frm_S_bigadong2 *f) {
                tap(f->cmdSave);
                QVERIFY(!f->isVisible());
            });
        QCOMPARE(snapshot(), before);
        QCOMPARE(stored(QStringLiteral("01")).date, QStringLiteral("2024-05-01"));
    }

    // Another terminal removes a reason's row while this entry is open: the minutes saved over it
    // are stored again rather than lost behind a success.
    void savedMinutesSurviveARowRemovedMeanwhile()
    {
        openJob(m_op);
        const QString file = QDir(m_dir.path()).filePath(QStringLiteral("MES_Korvan.sqlite"));
        openEntry([&](frm_S_bigadong2 *f) {
            enterMinutes(f, QStringLiteral("01"), QStringLiteral("25")); // 20 -> 25
            {
                // A second connection, named "other", to the same SQLite file plays another
                // terminal deleting reason 01's row.
                QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
                other.setDatabaseName(file);
                QVERIFY(other.open());
                QSqlQuery q(other);
                q.prepare(QStringLiteral("DELETE FROM P_BIGADONG WHERE Op_seq_sub = ? AND bigadong_code = '01'"));
                q.addBindValue(m_op);
                QVERIFY(q.exec());
                // Exactly one row is removed: the seeded 01.
                QCOMPARE(q.numRowsAffected(), 1);
                other.close();
            }
            // Removed only after the block has closed the connection and dropped its QSqlDatabase,
            // since Qt warns when a connection in use is removed.
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
            tap(f->cmdSave);
            QVERIFY(!f->isVisible());
        });
        // Reason 01 is written again with the new minutes instead of an update matching no row;
        // reason 02 is untouched.
        QCOMPARE(rows(), 2);
        QCOMPARE(stored(QStringLiteral("01")).min, QStringLiteral("25"));
        QCOMPARE(stored(QStringLiteral("01")).date, QStringLiteral("2024-05-12"));
        QCOMPARE(stored(QStringLiteral("02")).min, QStringLiteral("15"));
    }

    void failedLastStatementLeavesEverything()
    {
        openJob(m_op);
        const QString before = snapshot();
        // The insert of the last reason is the batch's last statement.
        QVERIFY(exec(QStringLiteral("CREATE TRIGGER t_refuse BEFORE INSERT ON P_BIGADONG "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        openEntry([](frm_S_bigadong2 *f) {
            enterMinutes(f, QStringLiteral("01"), QStringLiteral("30"));
            enterMinutes(f, QStringLiteral("02"), QStringLiteral("0"));
            enterMinutes(f, QStringLiteral("06"), QStringLiteral("5"));
            tap(f->cmdSave);
            // The form stays open after the failure, and the cells keep the entered minutes.
            QVERIFY(f->isVisible());
            QCOMPARE(column(f->CS1, kMin), (QStringList{"30", "0", "0", "0", "0", "5"}));
            // Exactly one message, carrying the trigger's text.
            QCOMPARE(MsgBox::history().size(), 1);
            QVERIFY(MsgBox::history().first().text.contains(QStringLiteral("refused")));
            tap(f->Command14);
        });
        // Dropped before the snapshot so that later tests can insert again.
        QVERIFY(exec(QStringLiteral("DROP TRIGGER t_refuse")));
        QCOMPARE(snapshot(), before);
    }

    void unreadableFiguresWriteNothing_data()
    {
        // clang-format off
        QTest::addColumn<QString>("headCount");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("notice");
        // An empty head count uses the notice without an argument.
        QTest::newRow("empty head count") << "" << "04" << "5" << Downtime::headCountNotice();
        QTest::newRow("head count not a number") << "두명" << "04" << "5" << "작업인원 두명은(는) 입력할 수 없는 값입니다. (0 ~ 2147483647)";
        // Even a save whose only change is a delete is refused while the head count cannot be
        // read.
        QTest::newRow("empty head count, a delete only") << "" << "01" << "0" << Downtime::headCountNotice();
        QTest::newRow("head count not a number, a delete only") << "두명" << "02" << "0" << Downtime::headCountNotice(QStringLiteral("두명"));
        QTest::newRow("head count with decimals") << "1.5" << "04" << "5" << Downtime::headCountNotice(QStringLiteral("1.5"));
        QTest::newRow("head count past 32 bits") << "2147483648" << "04" << "5" << Downtime::headCountNotice(QStringLiteral("2147483648"));
        // clang-format on
    }

    void unreadableFiguresWriteNothing()
    {
        QFETCH(QString, headCount);
        QFETCH(QString, code);
        QFETCH(QString, digits);
        QFETCH(QString, notice);
        frm_S_dayReport *day = openJob(m_op);
        // Set on the day report before the entry opens, because the save reads the head count from
        // there.
        day->lblJakupsu->setText(headCount);
        const QString before = snapshot();
        openEntry([&](frm_S_bigadong2 *f) {
            enterMinutes(f, code, digits);
            tap(f->cmdSave);
            QVERIFY(f->isVisible());
            // The notice is shown through frm_MSG_001 and is the last modal.
            QCOMPARE(Modal::history().last(), QStringLiteral("frm_MSG_001: ") + notice);
            tap(f->Command14);
        });
        QCOMPARE(snapshot(), before);
    }

    // Minutes the column cannot hold are refused as they are entered, by name; the cell keeps its
    // value, and a save then writes what the cells show.
    void minutesRefusedWhereEntered_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::newRow("past 32 bits") << "2147483648";
        QTest::newRow("eleven digits") << "99999999999";
        QTest::newRow("a thousand digits") << QString(1000, QLatin1Char('9'));
    }
    void minutesRefusedWhereEntered()
    {
        QFETCH(QString, digits);
        openJob(m_op);
        openEntry([&](frm_S_bigadong2 *f) {
            // Reason 04 is set to 12 first, so the refusal can show that the cell keeps its value.
            enterMinutes(f, QStringLiteral("04"), QStringLiteral("12"));
            for (const char *code : {"01", "04"}) {
                Modal::clearHistory();
                enterMinutes(f, QString::fromLatin1(code), digits);
                // Two modals per attempt: the keypad, then the refusal notice.
                QCOMPARE(Modal::history().size(), 2); // the keypad, then the notice
                QCOMPARE(Modal::history().last(), QStringLiteral("frm_MSG_001: ")
                                                      + LabelNumber::columnNotice(QStringLiteral("비가동 시간(분)"),
                                                                                  digits, LabelNumber::int32Column()));
                // The notice shows at least the first 11 digits of what was entered, even for the
                // thousand-digit row.
                QVERIFY(Modal::history().last().contains(digits.left(11)));
            }
            // Reasons 01 and 04 keep 20 and 12 after the refusals.
            QCOMPARE(column(f->CS1, kMin), (QStringList{"20", "15", "0", "12", "0", "0"}));
            // 2147483647 is the largest signed 32-bit value, so it is accepted and saved.
            enterMinutes(f, QStringLiteral("05"), QStringLiteral("2147483647")); // the largest it holds
            tap(f->cmdSave);
            QVERIFY(!f->isVisible());
        });
        QCOMPARE(stored(QStringLiteral("01")).min, QStringLiteral("20"));
        QCOMPARE(stored(QStringLiteral("04")).min, QStringLiteral("12"));
        QCOMPARE(stored(QStringLiteral("05")).min, QStringLiteral("2147483647"));
    }

    // Minutes typed on a keyboard are held at entry as the keypad's are: what the column cannot
    // hold is named as typed and the cell keeps its minutes.
    void typedMinutesRefusedWhereEntered_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("named");
        QTest::newRow("past 32 bits") << "2147483648"
                                      << "2147483648";
        QTest::newRow("a sign") << "-5"
                                << "-5";
        // The formula itself is valid, but its value is below zero, so it is refused like "-5".
        QTest::newRow("a formula below zero") << "=-5"
                                              << "=-5";
        QTest::newRow("decimals") << "2.5"
                                  << "2.5";
        // Forty digits are named by their first twenty followed by an ellipsis.
        QTest::newRow("forty digits") << QStringLiteral("1234567890").repeated(4) << "12345678901234567890…";
    }
    void typedMinutesRefusedWhereEntered()
    {
        QFETCH(QString, typed);
        QFETCH(QString, named);
        openJob(m_op);
        const QString before = snapshot();
        openEntry([&](frm_S_bigadong2 *f) {
            Modal::clearHistory();
            typeMinutes(f, QStringLiteral("01"), typed);
            // A single modal, because typing opens no keypad, only the notice.
            QCOMPARE(Modal::history(), QStringList{"frm_MSG_001: 비가동 시간(분) " + named
                                                   + "은(는) 입력할 수 없는 값입니다. (0 ~ 2147483647)"});
            QCOMPARE(f->CS1->TextWithColID(kMin, 1), QStringLiteral("20"));
            // The formula 2*6 gives 12, which fits in the column, so the cell shows 12.
            typeMinutes(f, QStringLiteral("04"), QStringLiteral("=2*6")); // a formula that fits is taken
            QCOMPARE(f->CS1->TextWithColID(kMin, 4), QStringLiteral("12"));
            // Closes without saving, so the snapshot must match.
            tap(f->Command14);
        });
        QCOMPARE(snapshot(), before);
    }

    // A cell that shows an error mark when the save reads it stops the save by row and field;
    // nothing is written.
    void errorMarkStopsTheSave()
    {
        openJob(m_op);
        const QString before = snapshot();
        openEntry([&](frm_S_bigadong2 *f) {
            enterMinutes(f, QStringLiteral("04"), QStringLiteral("5"));
            // Reason 03 gets a formula dividing 100 by reason 04's minutes cell. The column letter
            // plus the row number make the cell reference.
            typeMinutes(f, QStringLiteral("03"), "=100/" + minutesColumn(f) + QString::number(rowOfCode(f, "04")));
            // With 04 at 5, 100/5 gives 20.
            QCOMPARE(f->CS1->TextWithColID(kMin, 3), QStringLiteral("20"));
            // Setting 04 to 0 turns reason 03's formula into a division by zero.
            enterMinutes(f, QStringLiteral("04"), QStringLiteral("0"));
            QCOMPARE(f->CS1->TextWithColID(kMin, 3), QStringLiteral("#DIV/0!"));
            // A valid change on reason 01 shows that the error mark also stops writes that would
            // have succeeded.
            enterMinutes(f, QStringLiteral("01"), QStringLiteral("30"));
            Modal::clearHistory();
            tap(f->cmdSave);
            QVERIFY(f->isVisible());
            QCOMPARE(
                Modal::history(),
                QStringList{"frm_MSG_001: 3행 비가동 시간(분) #DIV/0!은(는) 숫자가 아닙니다.\r\n저장하지 않았습니다."});
            tap(f->Command14);
        });
        QCOMPARE(snapshot(), before);
    }

    // Emptying a stored reason's minutes on a keyboard is 0 minutes: the row is kept, updated to 0
    // with today's date. Only "0" deletes it.
    void emptiedMinutesKeepTheStoredRow()
    {
        openJob(m_op);
        openEntry([&](frm_S_bigadong2 *f) {
            // Empty keys leave the cell showing nothing.
            typeMinutes(f, QStringLiteral("01"), QString());
            QCOMPARE(f->CS1->TextWithColID(kMin, 1), QString());
            enterMinutes(f, QStringLiteral("02"), QStringLiteral("0"));
            tap(f->cmdSave);
            QVERIFY(!f->isVisible());
        });
        // One row is left: 02 was deleted by its "0", and 01 was kept.
        QCOMPARE(rows(), 1);
        const Stored kept = stored(QStringLiteral("01"));
        // The emptied cell stored 0, and the row's dates were refreshed by the update.
        QCOMPARE(kept.min, QStringLiteral("0"));
        QCOMPARE(kept.date, QStringLiteral("2024-05-12"));
        QCOMPARE(kept.lastDate, QStringLiteral("2024-05-12"));
        QVERIFY(stored(QStringLiteral("02")).min.isEmpty());
    }

    // Minutes typed into the cell itself that the keypad could not give: the save names them and
    // writes nothing.
    void typedMinutesTheKeypadCannotGiveWriteNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("sign") << "-5";
        QTest::newRow("decimals") << "2.5";
    }
    void typedMinutesTheKeypadCannotGiveWriteNothing()
    {
        QFETCH(QString, typed);
        openJob(m_op);
        const QString before = snapshot();
        openEntry([&](frm_S_bigadong2 *f) {
            // Writes straight into the cell, past the keypad and the typing checks, so only the
            // save can catch the value.
            f->CS1->ValueWithColID(kMin, rowOfCode(f, QStringLiteral("03")), typed);
            tap(f->cmdSave);
            QVERIFY(f->isVisible());
            // QVERIFY2 prints the last modal's text if the check fails.
            QVERIFY2(Modal::history().last().contains(QStringLiteral("비가동 시간(분) ") + typed),
                     qPrintable(Modal::history().last()));
            tap(f->Command14);
        });
        QCOMPARE(snapshot(), before);
    }

    void refusesWithoutALoadedRecord()
    {
        frm_S_dayReport *day = openJob(m_op);
        // Clearing the record label leaves the day report with no loaded record.
        day->lblOp_seq_sub->setText(QString());
        Modal::show(frm_S_bigadong2::instance());
        flushDeletes();
        // The form refused to stay open, and a notice says why.
        QVERIFY(!frm_S_bigadong2::exists());
        QVERIFY(Modal::history().contains(QStringLiteral("frm_MSG_001: ") + Downtime::noRecordNotice()));
        // With the day report gone entirely, opening the entry is still refused.
        frm_S_dayReport::unload();
        flushDeletes();
        Modal::show(frm_S_bigadong2::instance());
        flushDeletes();
        QVERIFY(!frm_S_bigadong2::exists());
        QVERIFY(!frm_S_dayReport::exists()); // opening it loads no running-job screen
    }

    // Two terminals enter minutes for the same reasons of one record at the same moment: both saves
    // succeed and each reason ends with one row.
    void twoTerminalsOneRowPerReason()
    {
        // Three rounds give the race more chances to interleave; each round starts with no rows
        // for the record.
        for (int round = 0; round < 3; ++round) {
            QVERIFY(exec(QStringLiteral("DELETE FROM P_BIGADONG WHERE Op_seq_sub = ?"), {m_op}));
            // A separate go file for each round, so that a file left by an earlier round cannot
            // release the children early.
            const QString go = QDir(m_dir.path()).filePath(QStringLiteral("go%1").arg(round));
            QList<Terminals::Child> children;
            // Two children, saving 11 and 22. Each child's ready file ends with its minutes, as
            // childMain builds it.
            for (const QString &minutes : {QStringLiteral("11"), QStringLiteral("22")})
                children << Terminals::Child{{m_dir.path(), m_op, minutes, go},
                                             go + QStringLiteral(".ready") + minutes};
            // Both children exit 0, meaning both saves succeeded.
            QCOMPARE(Terminals::race(children, go), (QList<int>{0, 0}));
            // Two rows, one per reason, not one per reason per terminal.
            QCOMPARE(rows(), 2);
            const QString m3 = stored(QStringLiteral("03")).min, m4 = stored(QStringLiteral("04")).min;
            QCOMPARE(m3, m4); // both reasons from the terminal that saved last
            // The value is one of the two children's minutes, not a mix or a leftover.
            QVERIFY(m3 == QLatin1String("11") || m3 == QLatin1String("22"));
        }
    }
};

int main(int argc, char **argv)
{
    // The --child flag is checked before any QTest setup, so a terminal process runs only
    // childMain with its own QApplication.
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0) return childMain(argc, argv);
    QApplication app(argc, argv);
    tst_bigadong t;
    // Runs every private slot of tst_bigadong, with init before each one.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_bigadong.moc"
