// Sign-in and site choice without their screens: the look-up with bound values, the master code
// from deploy.ini, an outage that is not a wrong password, and a site choice that moves reads
// and writes to the chosen database at once.
#include "foundation/ModBas.h"
#include "foundation/ModDB.h"
#include "foundation/MsgBox.h"
#include "foundation/SignIn.h"
#include "support/TestDb.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// A count read through a connection of its own to `file`.
int countIn(const QString &file, const QString &code)
{
    // n stays -1 when the file cannot be opened or the query fails, so the caller can tell either
    // case apart from a real count of 0.
    int n = -1;
    {
        // The connection gets its own name, so it does not replace the program's connection. The
        // inner block ends this handle before removeDatabase runs, so the name is not removed
        // while a handle still uses it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            // The code is bound, so whatever the row holds reaches SQLite as data.
            q.prepare(QStringLiteral("select count(*) from B_EMPLOYEE where employee_no = ?"));
            q.addBindValue(code);
            if (q.exec() && q.next()) n = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return n;
}

class tst_signin : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The database path is made once in initTestCase and shared by every test function;
    // outageIsNotAnAttempt renames a table in it and renames it back.
    QString m_db;

    // Rewrites deploy.ini in the temporary folder with the given extra lines and points the
    // program at that folder again. init calls it with none, so a MASTER_CODE left by an earlier
    // row does not carry over.
    void deploy(const QStringList &extra)
    {
        TestDb::writeDeploy(m_dir.path(), QStringLiteral("."), QString(), extra);
        QVERIFY(TestDb::useProgramFolder(m_dir.path(), QStringLiteral("MES_Korvan")));
    }
    // Joins every *.err file in the folder, so a check covers whichever log the error handler
    // wrote.
    QString logs() const
    {
        QString all;
        for (const QString &f : QDir(m_dir.path()).entryList({QStringLiteral("*.err")})) {
            QFile file(QDir(m_dir.path()).filePath(f));
            file.open(QIODevice::ReadOnly);
            all += QString::fromUtf8(file.readAll());
        }
        return all;
    }

private slots:
    void initTestCase()
    {
        // The stored code and password are in upper case, so the lower-case row below has
        // something to fold against.
        m_db = TestDb::create(m_dir.path(), QStringLiteral("MES_Korvan"));
        QVERIFY(!m_db.isEmpty());
        QVERIFY(TestDb::runSql(
            m_db, QStringLiteral("INSERT INTO B_EMPLOYEE (employee_no, employee_name, pwd, emp_power) VALUES "
                                 "('AB-7', '한지민', 'PW.9', 'YNNNNNN');")));
    }
    // Each test and each data row starts signed out: the default deploy.ini, no boxes noted, and
    // no member code, name or right A.
    void init()
    {
        deploy({});
        MsgBox::clearHistory();
        gsMemberCode.clear();
        gsMemberName.clear();
        gsAuthA.clear();
    }

    void attempts_data()
    {
        // clang-format off
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("recorded");     // gsMemberCode after a sign-in
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("master");       // MASTER_CODE in deploy.ini
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rightA");
        // Employee 0101 with password 1234 is not inserted here, so these rows rely on it being in
        // the database that TestDb::create makes.
        QTest::newRow("member") << "0101" << "0101" << "1234" << "" << true << "김민수" << "";
        // Both the code and the password are given in lower case and still match AB-7 and PW.9.
        // The code is recorded as stored, in upper case.
        QTest::newRow("lower case looked up in upper case") << "ab-7" << "AB-7" << "pw.9" << "" << true << "한지민" << "";
        QTest::newRow("wrong password") << "0101" << "" << "9999" << "" << false << "" << "";
        // Text that would widen a spliced WHERE clause must give Retry. The same applies to the
        // code in the next row.
        QTest::newRow("quote in the password") << "0101" << "" << "' OR '1'='1" << "" << false << "" << "";
        QTest::newRow("quote in the code") << "' OR '1'='1' --" << "" << "x" << "" << false << "" << "";
        // Code and password match MASTER_CODE without regard to case. The sign-in is recorded as
        // MASTER, with no name and right A set to 2.
        QTest::newRow("master") << "mavru" << "MASTER" << "MaVrU" << "MAVRU" << true << "" << "2";
        QTest::newRow("master code unset") << "MAVRU" << "" << "MAVRU" << "" << false << "" << "";
        // The master sign-in needs the password to equal the master code as well, not only the
        // code.
        QTest::newRow("master needs both") << "MAVRU" << "" << "1234" << "MAVRU" << false << "" << "";
        // clang-format on
    }
    void attempts()
    {
        QFETCH(QString, code);
        QFETCH(QString, recorded);
        QFETCH(QString, password);
        QFETCH(QString, master);
        QFETCH(bool, signedIn);
        QFETCH(QString, name);
        QFETCH(QString, rightA);
        if (!master.isEmpty()) deploy({QStringLiteral("MASTER_CODE=") + master});
        SignIn::Session s;
        const SignIn::Outcome o = s.attempt(code, password, QStringLiteral(" 로그인"));
        QCOMPARE(o == SignIn::Outcome::SignedIn, signedIn);
        if (signedIn) {
            QCOMPARE(gsMemberCode, recorded);
            QCOMPARE(gsMemberName, name);
            QCOMPARE(s.greeting(), name + QStringLiteral("님 확인되었습니다."));
        } else {
            // Each row uses a new Session, so a failure here must be Retry, never TooMany or
            // DbError.
            QCOMPARE(o, SignIn::Outcome::Retry);
            QVERIFY(gsMemberCode.isEmpty());
        }
        // Checked in every row: only the master row sets right A.
        QCOMPARE(gsAuthA, rightA);
        // No row may raise a box. Wrong input is reported only through the outcome.
        QVERIFY(MsgBox::history().isEmpty());
    }

    void thirdFailureEnds()
    {
        SignIn::Session s;
        QCOMPARE(s.attempt("0101", "x", " 로그인"), SignIn::Outcome::Retry);
        // The try count is set directly, so the limit is reached without two more calls; the next
        // failure then ends with TooMany.
        s.lvTryCount = 3;
        QCOMPARE(s.attempt("0101", "x", " 로그인"), SignIn::Outcome::TooMany);
        QCOMPARE(s.retryMessage(2), QStringLiteral("로그인실패! (2회) 다시 확인하여 주시기 바랍니다."));
    }

    // An outage is reported through the error handler and is no failed attempt; the password
    // reaches neither the log nor a box.
    void outageIsNotAnAttempt()
    {
        // With the table renamed, the file still opens but the look-up fails as a database error.
        // It is renamed back before any check, so a failing QCOMPARE cannot leave later tests
        // without the table.
        QVERIFY(TestDb::runSql(m_db, QStringLiteral("ALTER TABLE B_EMPLOYEE RENAME TO B_EMPLOYEE_AWAY;")));
        SignIn::Session s;
        const SignIn::Outcome o = s.attempt("0101", "SECRETPW", " 로그인");
        QVERIFY(TestDb::runSql(m_db, QStringLiteral("ALTER TABLE B_EMPLOYEE_AWAY RENAME TO B_EMPLOYEE;")));
        QCOMPARE(o, SignIn::Outcome::DbError);
        QCOMPARE(s.lvTryCount, 1);
        QCOMPARE(MsgBox::history().size(), 1); // the read's own box with the description
        QVERIFY(MsgBox::history().first().text.contains("B_EMPLOYEE"));
        QVERIFY(logs().contains(QStringLiteral("ERR LOCATION :  로그인")));
        QVERIFY(!logs().contains("SECRETPW"));
        // The same session signs in once the table is back, so an outage does not use up or block
        // the session.
        QCOMPARE(s.attempt("0101", "1234", " 로그인"), SignIn::Outcome::SignedIn);
    }

    // After a choice a write and a read reach the chosen database file at once, whatever the
    // connection was opened on.
    void siteChoiceMovesReadsAndWrites_data()
    {
        QTest::addColumn<bool>("plant");
        QTest::newRow("plant") << true;
        QTest::newRow("head office") << false;
    }
    void siteChoiceMovesReadsAndWrites()
    {
        QFETCH(bool, plant);
        // Two further files named after the sites, beside m_db, on which the program's connection
        // was opened.
        const QString zav = TestDb::create(m_dir.path(), QStringLiteral("MES_ZAV"), false);
        const QString tol = TestDb::create(m_dir.path(), QStringLiteral("MES_TOLVARIN"), false);
        QVERIFY(!zav.isEmpty() && !tol.isEmpty());
        const QString chosen = plant ? tol : zav;
        const QString other = plant ? zav : tol;
        // S1 is written straight into the chosen file only, so reading it back through gAdoCn
        // proves that reads moved there.
        QVERIFY(TestDb::runSql(chosen, "INSERT INTO B_EMPLOYEE (employee_no, employee_name) VALUES ('S1', '여기');"));
        QVERIFY(SignIn::chooseDatabase(plant ? SignIn::plantDatabase() : SignIn::headOfficeDatabase(), "frm_S_Login"));
        QCOMPARE(gsDBName, plant ? QStringLiteral("MES_TOLVARIN") : QStringLiteral("MES_ZAV"));
        QVERIFY(gfEXEC_SQL(
            SqlStatement("insert into B_EMPLOYEE (employee_no, employee_name) values (?, ?)", {"W1", "쓰기"}), gAdoCn,
            "test"));
        // The write must land in the chosen file and in neither the other site's file nor m_db.
        QCOMPARE(countIn(chosen, "W1"), 1);
        QCOMPARE(countIn(other, "W1"), 0);
        QCOMPARE(countIn(m_db, "W1"), 0);
        QCOMPARE(gfGET_VALUE(SqlStatement("select employee_name from B_EMPLOYEE where employee_no = ?", {"S1"}), gAdoCn,
                             "test")
                     .toString(),
                 QStringLiteral("여기"));
        // A failed check returns before these lines; the files then stay in m_dir and go when the
        // temporary folder is removed.
        QFile::remove(zav);
        QFile::remove(tol);
    }

    // A site whose database cannot be opened: reported, and nothing more reaches the old one.
    void siteChoiceFailureWritesNothing()
    {
        // No file for the plant site is made in this test, so the choice is expected to fail with
        // a box.
        QVERIFY(!SignIn::chooseDatabase(SignIn::plantDatabase(), "frm_S_Login"));
        QVERIFY(!MsgBox::history().isEmpty());
        // The result is not checked. What counts is that the insert does not reach m_db through
        // gAdoCn.
        gfEXEC_SQL(SqlStatement("insert into B_EMPLOYEE (employee_no, employee_name) values (?, ?)", {"W2", "x"}),
                   gAdoCn, "test");
        QCOMPARE(countIn(m_db, "W2"), 0);
    }

    void plantSiteName()
    {
        // Without PLANT_SITE the default name is given. After deploy() rewrites the file, the next
        // call returns the new name.
        QCOMPARE(SignIn::plantSiteName(), QStringLiteral("공 장"));
        deploy({QStringLiteral("PLANT_SITE=아산")});
        QCOMPARE(SignIn::plantSiteName(), QStringLiteral("아산"));
    }
};

QTEST_GUILESS_MAIN(tst_signin)
#include "tst_signin.moc"
