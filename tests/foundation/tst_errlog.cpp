// The error handler: the entry's bytes for each kind, the monthly file, the order of its boxes.
#include "tests/support/FixedClock.h"
#include "tests/support/TestDb.h"

#include "foundation/AppEnv.h"
#include "foundation/Clock.h"
#include "foundation/ModBas.h"
#include "foundation/ModDB.h"
#include "foundation/ModFN.h"
#include "foundation/MousePointer.h"
#include "foundation/MsgBox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_errlog : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // The clock follows this member, so assigning it between calls moves the time the handler
    // sees. Each test resets it in init().
    QDateTime m_now;

    // Gives an empty array when the file is missing, so a missing log and an empty one compare
    // alike. Names are resolved inside the temporary folder, which is where the logs are written.
    QByteArray fileBytes(const QString &name) const
    {
        QFile f(QDir(m_dir.path()).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Gives the texts of every box recorded since the last clearHistory(), in the order they were
    // shown.
    QStringList boxTexts() const
    {
        QStringList out;
        for (const MsgBox::Shown &s : MsgBox::history()) out << s.text;
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The deploy settings point the program at the temporary folder, so the log database and
        // the monthly .err files both live there.
        TestDb::writeDeploy(m_dir.path(), m_dir.path());
        // A real SQLite file with one table gives gfDB_CONNECT() a database that opens.
        QVERIFY(TestDb::runSql(QDir(m_dir.path()).filePath(QStringLiteral("LOGDB.sqlite")),
                               QStringLiteral("CREATE TABLE X (A TEXT);")));
        TestDb::useProgramFolder(m_dir.path(), QStringLiteral("LOGDB"), false);
        // This is set once for the whole run, and later assignments to m_now take effect through
        // it. entryTimedAfterTheBox replaces the source and calls this again to restore it.
        FixedClock::follow(m_now);
    }

    void init()
    {
        // Every test starts at 14 December 2026, 09:05:33, so its entries land in 202612.err.
        m_now = QDateTime(QDate(2026, 12, 14), QTime(9, 5, 33));
        // Removing old logs lets each test compare a file's whole contents rather than what it
        // appended.
        for (const QString &f : QDir(m_dir.path()).entryList({QStringLiteral("*.err")})) QDir(m_dir.path()).remove(f);
        // reconnectOfferComesFirst may switch the name to GONE, so it is restored before each
        // test.
        gsDBName = QStringLiteral("LOGDB");
        MsgBox::clearHistory();
        // The reconnect test closes the connection, so it is reopened here when needed.
        if (!gAdoCn || !gAdoCn->isOpen()) QVERIFY(gfDB_CONNECT());
    }

    void entry_data()
    {
        // clang-format off
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QByteArray>("bytes");
        // The rows show the entry's parts. A nonzero number gives the bracketed time line and an
        // ERR NO line, with the description followed by five blanks. A location that is not blank
        // gives "ERR LOCATION : location / message" and two empty lines. With neither, a lone CRLF
        // is written.
        QTest::newRow("failed statement with location")
            << 208 << "Invalid object name 'P_BADQTY'." << "Invalid object name 'P_BADQTY'." << "frm_S_badqty"
            << QByteArray("[2026년12월14일 09시05분33초]\r\n"
                          "ERR NO(208) : Invalid object name 'P_BADQTY'.     \r\n"
                          "ERR LOCATION : frm_S_badqty / Invalid object name 'P_BADQTY'.\r\n\r\n\r\n");
        QTest::newRow("count mismatch") << 0 << "" << "" << "frm_S_Jakup"
                                        << QByteArray("ERR LOCATION : frm_S_Jakup / \r\n\r\n\r\n");
        QTest::newRow("no location")
            << -2147467259 << "연결 끊김" << "연결 끊김" << ""
            << QByteArray("[2026년12월14일 09시05분33초]\r\nERR NO(-2147467259) : 연결 끊김     \r\n");
        QTest::newRow("nothing") << 0 << "" << "" << "" << QByteArray("\r\n");
        // A location of blanks only counts as none, so this row writes the same single CRLF as
        // "nothing".
        QTest::newRow("blank location") << 0 << "" << "" << "   " << QByteArray("\r\n");
        QTest::newRow("message, no error") << 0 << "" << "재고 부족" << "생산일보"
                                           << QByteArray("ERR LOCATION : 생산일보 / 재고 부족\r\n\r\n\r\n");
        // clang-format on
    }
    void entry()
    {
        QFETCH(int, number);
        QFETCH(QString, description);
        QFETCH(QString, message);
        QFETCH(QString, location);
        QFETCH(QByteArray, bytes);
        gfERR_LOG(ErrObject{number, description}, message, location);
        // The file name is the year and month of the clock, here 2026 and 12.
        QCOMPARE(fileBytes(QStringLiteral("202612.err")), bytes);
        // The box only when there is a message: OK alone, no icon, the default title.
        if (message.isEmpty()) {
            QVERIFY(MsgBox::history().isEmpty());
        } else {
            QCOMPARE(MsgBox::history().size(), 1);
            const MsgBox::Shown s = MsgBox::history().at(0);
            QCOMPARE(s.text, message);
            QCOMPARE(s.buttons, MsgBox::OkOnly);
            QCOMPARE(s.icon, MsgBox::NoIcon);
            QCOMPARE(s.title, MsgBox::appTitle());
        }
    }

    // Entries are appended, never replacing earlier ones. Two calls give the first entry plus the
    // lone CRLF of the empty second one. At 23:59:59 on 31 December the entry still goes to
    // 202612.err, and one second later a new 202701.err is started.
    void appendsAndRollsOverByMonth()
    {
        gfERR_LOG(ErrObject{1, "a"}, QString(), QStringLiteral("x"));
        gfERR_LOG(ErrObject{0, ""}, QString(), QString());
        const QByteArray december = fileBytes(QStringLiteral("202612.err"));
        QCOMPARE(
            december,
            QByteArray("[2026년12월14일 09시05분33초]\r\nERR NO(1) : a     \r\nERR LOCATION : x / \r\n\r\n\r\n\r\n"));

        m_now = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59));
        gfERR_LOG(ErrObject{2, "b"}, QString(), QString());
        m_now = QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0));
        gfERR_LOG(ErrObject{3, "c"}, QString(), QString());
        QCOMPARE(fileBytes(QStringLiteral("202612.err")),
                 december + QByteArray("[2026년12월31일 23시59분59초]\r\nERR NO(2) : b     \r\n"));
        QCOMPARE(fileBytes(QStringLiteral("202701.err")),
                 QByteArray("[2027년01월01일 00시00분00초]\r\nERR NO(3) : c     \r\n"));
    }

    // The entry carries the time it is written, after the box: an operator who answers the box
    // after midnight at the month's end finds it in the new month's file.
    void entryTimedAfterTheBox()
    {
        // Before any box is recorded the time is 30 November 23:59:58, and after one it is 1
        // December 00:00:05. The file that receives the entry therefore shows whether the time was
        // read before or after the box.
        Clock::setSource([] {
            return MsgBox::history().isEmpty() ? QDateTime(QDate(2026, 11, 30), QTime(23, 59, 58))
                                               : QDateTime(QDate(2026, 12, 1), QTime(0, 0, 5));
        });
        gfERR_LOG(ErrObject{208, "d"}, QStringLiteral("d"), QString());
        // This puts back the clock that follows m_now, for the tests after this one.
        FixedClock::follow(m_now);
        QCOMPARE(MsgBox::history().size(), 1);
        QVERIFY(fileBytes(QStringLiteral("202611.err")).isEmpty());
        QCOMPARE(fileBytes(QStringLiteral("202612.err")),
                 QByteArray("[2026년12월01일 00시00분05초]\r\nERR NO(208) : d     \r\n"));
    }

    // A lost connection is offered a reconnect before the message; the entry is written whatever
    // the answer, with the error as it was when the handler was called.
    void reconnectOfferComesFirst_data()
    {
        // retry is the answer given to the reconnect question, and databaseThere decides whether
        // reconnecting can succeed.
        QTest::addColumn<bool>("retry");
        QTest::addColumn<bool>("databaseThere");
        QTest::addColumn<QStringList>("boxes");
        const QString question = QStringLiteral("데이터베이스와의 접속이 끊여졌습니다.\n재시도 하시겠습니까?");
        QTest::newRow("cancel") << false << true << QStringList{question, "저장 실패 원인"};
        QTest::newRow("retry, connected") << true << true << QStringList{question, "접속되었습니다.", "저장 실패 원인"};
        QTest::newRow("retry, failed") << true << false
                                       << QStringList{question, "connect", "접속실패!!! 전산실에 문의하여 주십시요...",
                                                      "저장 실패 원인"};
    }
    void reconnectOfferComesFirst()
    {
        QFETCH(bool, retry);
        QFETCH(bool, databaseThere);
        QFETCH(QStringList, boxes);
        // Closing the shared connection, together with the error number below, sets up the
        // lost-connection case.
        gAdoCn->db().close();
        // Under an unknown database name the reconnect attempt fails and shows its failure boxes.
        if (!databaseThere) gsDBName = QStringLiteral("GONE");
        // This is the answer recorded for the next box, here the reconnect question.
        MsgBox::setNextAnswer(retry ? MsgBox::Retry : MsgBox::Cancel);
        // The shared outcome field itself is passed to the handler. The entry must still show this
        // text even if the reconnect attempt changes the field.
        Db::lastOutcome.error = ErrObject{-2147467259, QStringLiteral("원래 오류")};
        gfERR_LOG(Db::lastOutcome.error, QStringLiteral("저장 실패 원인"), QStringLiteral("frm_S_dayReport"));

        QStringList shown = boxTexts();
        // The connect failure box starts with fixed text followed by details. Only its start is
        // checked, so the comparison does not depend on the rest.
        if (shown.size() > 1 && shown.at(1).startsWith(QStringLiteral("데이타베이스를 OPEN")))
            shown[1] = QStringLiteral("connect");
        QCOMPARE(shown, boxes);
        QCOMPARE(MsgBox::history().at(0).buttons, MsgBox::RetryCancel);
        QCOMPARE(MsgBox::history().at(0).icon, MsgBox::Question);
        QCOMPARE(MsgBox::history().at(0).title, MsgBox::appTitle());
        // boxes.size() - 2 is the box just before the final message: index 1 when the reconnect
        // succeeds, index 2 when it fails. That box must carry the application title too.
        if (retry) QCOMPARE(MsgBox::history().at(boxes.size() - 2).title, MsgBox::appTitle());
        QCOMPARE(fileBytes(QStringLiteral("202612.err")),
                 QByteArray("[2026년12월14일 09시05분33초]\r\nERR NO(-2147467259) : 원래 오류     \r\n"
                            "ERR LOCATION : frm_S_dayReport / 저장 실패 원인\r\n\r\n\r\n"));
        // The connection is open afterwards only when the user retried and the database existed.
        QCOMPARE(gAdoCn && gAdoCn->isOpen(), retry && databaseThere);
    }

    void tidiesSharedState()
    {
        // The handler is expected to close the shared recordset and clear the hourglass, even
        // though it has no message to show.
        gAdoRs.assign({QStringLiteral("A")}, {{QVariant(1)}});
        MousePointer::setHourglass();
        gfERR_LOG(ErrObject{1, "x"}, QString(), QString());
        QVERIFY(!gAdoRs.isOpen());
        QVERIFY(!MousePointer::isHourglass());
    }

    // A log that cannot be written loses the entry, silently; the box has been shown.
    void unwritableLogIsSilent()
    {
        // Pointing the application path at a folder that does not exist makes the log file
        // impossible to create.
        AppEnv::setAppPath(QDir(m_dir.path()).filePath(QStringLiteral("no/such/folder")));
        gfERR_LOG(ErrObject{1, "x"}, QStringLiteral("보임"), QStringLiteral("loc"));
        AppEnv::setAppPath(m_dir.path());
        // This reloads the deploy settings from the restored folder, so later tests write their
        // logs there again.
        AppEnv::reloadDeploy();
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("보임")});
        QVERIFY(fileBytes(QStringLiteral("202612.err")).isEmpty());
    }
};

QTEST_MAIN(tst_errlog)
#include "tst_errlog.moc"
