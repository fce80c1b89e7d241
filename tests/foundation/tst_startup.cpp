// Start-up as an operator meets it: the real program copied into a fresh program folder, a
// loopback update server, a real updater stub, real conf.ini files.
#include "foundation/AppEnv.h"
#include "foundation/Clock.h"
#include "foundation/ModBas.h"
#include "foundation/ModDB.h"
#include "foundation/Modini.h"
#include "foundation/Startup.h"
#include "foundation/MsgBox.h"
#include "support/TestDb.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Answers every request with one fixed status and body.
class LoopbackHttp : public QTcpServer {
public:
    int status = 200;
    QByteArray body;
    int requests = 0;
    LoopbackHttp()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    m_pending[s] += s->readAll();
                    if (!m_pending[s].contains("\r\n\r\n")) return;
                    m_pending.remove(s);
                    ++requests;
                    s->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: "
                             + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }
private:
    QHash<QTcpSocket *, QByteArray> m_pending;
};

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

const QString kServerFailedBox = QStringLiteral(
    "에러\t3\t서버에 접속할 수 없습니다. 확인하여 주시기 바랍니다.\\r\\n시스템을 종료합니다.");

// A program folder holding a copy of the terminal and everything it reads.
struct ProgramFolder {
    QTemporaryDir dir;
    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }

    bool setUp(const QString &updateHost, const QString &templateDb, bool withUpdater = true)
    {
        if (!QFile::copy(QDir(TestDb::binDir()).filePath("terminal-test"), path("terminal"))) return false;
        TestDb::writeDeploy(dir.path(), dir.path(), updateHost);
        if (!templateDb.isEmpty() && !QFile::copy(templateDb, path("MES_Korvan.sqlite"))) return false;
        if (withUpdater) {
            QFile u(path("update.exe"));
            if (!u.open(QIODevice::WriteOnly)) return false;
            u.write("#!/bin/sh\necho ran > \"$(dirname \"$0\")/updater-ran\"\n");
            u.close();
            u.setPermissions(u.permissions() | QFile::ExeOwner | QFile::ExeUser);
        }
        return true;
    }

    // reportBoard: the terminal prints "board shown" and keeps running.
    QProcess *start(bool exitAfterStart = true, const QString &boxLog = QStringLiteral("boxes.log"),
                    bool reportBoard = false)
    {
        auto *p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TERMINAL_AUTO_ANSWER", "1");
        env.insert("TERMINAL_MSGBOX_LOG", path(boxLog));
        // The single-instance lock lives in the temporary folder; keep it inside this one.
        QDir(dir.path()).mkpath("tmp");
        env.insert("TMPDIR", path("tmp"));
        if (exitAfterStart) env.insert("TERMINAL_EXIT_AFTER_START", "1");
        else if (reportBoard) env.insert("TERMINAL_EXIT_AFTER_START", "2");
        else env.remove("TERMINAL_EXIT_AFTER_START");
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(dir.path());
        p->start(path("terminal"), {});
        return p;
    }

    // Runs the terminal to its end while this process keeps serving HTTP.
    struct Run { int exitCode = -1; QByteArray out; QStringList boxes; };
    Run run(const QString &boxLog = QStringLiteral("boxes.log"))
    {
        std::unique_ptr<QProcess> p(start(true, boxLog));
        if (p->state() != QProcess::NotRunning) {
            QEventLoop loop;
            QObject::connect(p.get(), &QProcess::finished, &loop, &QEventLoop::quit);
            QTimer::singleShot(60000, &loop, &QEventLoop::quit); // guards against a hang only
            loop.exec();
        }
        Run r;
        if (p->state() != QProcess::NotRunning) { p->kill(); p->waitForFinished(); return r; }
        r.exitCode = p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -2;
        r.out = p->readAllStandardOutput();
        const QString log = QString::fromUtf8(readFile(path(boxLog)));
        r.boxes = log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return r;
    }
};

} // namespace

class tst_startup : public QObject {
    Q_OBJECT
    QTemporaryDir m_templateDir;
    QString m_templateDb;

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(QDir(TestDb::binDir()).filePath("terminal-test")), "build the terminal's test build first");
        m_templateDb = TestDb::create(m_templateDir.path(), "MES_Korvan");
        QVERIFY(!m_templateDb.isEmpty());
    }

    void versionCheck_data()
    {
        QTest::addColumn<QByteArray>("local");  // "<none>": no local version file
        QTest::addColumn<int>("status");        // 0: no server listening
        QTest::addColumn<QByteArray>("server");
        QTest::addColumn<bool>("updaterPresent");
        QTest::addColumn<QString>("outcome");   // board, updater, error

        QTest::newRow("1.2 / 1.2 goes on") << QByteArray("1.2\r\n") << 200 << QByteArray("1.2") << true << "board";
        QTest::newRow("1.2 / 1.3 updates") << QByteArray("1.2\r\n") << 200 << QByteArray("1.3") << true << "updater";
        QTest::newRow("1.3 / 1.2 no downgrade") << QByteArray("1.3\r\n") << 200 << QByteArray("1.2\r\n") << true << "board";
        QTest::newRow("1.10 / 1.9 updates") << QByteArray("1.10\r\n") << 200 << QByteArray("1.9") << true << "updater";
        QTest::newRow("quoted first item") << QByteArray("\"1.3\",old\r\n") << 200 << QByteArray("1.3") << true << "board";
        QTest::newRow("local file missing") << QByteArray("<none>") << 200 << QByteArray("0.1") << true << "updater";
        QTest::newRow("first line empty") << QByteArray("\r\n1.5\r\n") << 200 << QByteArray("1.2") << true << "updater";
        QTest::newRow("server text not a number") << QByteArray("1.2") << 200 << QByteArray("<html>busy</html>") << true << "board";
        QTest::newRow("zero-byte local file") << QByteArray("") << 200 << QByteArray("1.2") << true << "error";
        QTest::newRow("server 404") << QByteArray("1.2\r\n") << 404 << QByteArray("1.2") << true << "error";
        QTest::newRow("server unreachable") << QByteArray("1.2\r\n") << 0 << QByteArray() << true << "error";
        QTest::newRow("updater cannot start") << QByteArray("1.2\r\n") << 200 << QByteArray("1.3") << false << "error";
    }
    void versionCheck()
    {
        QFETCH(QByteArray, local);
        QFETCH(int, status);
        QFETCH(QByteArray, server);
        QFETCH(bool, updaterPresent);
        QFETCH(QString, outcome);

        LoopbackHttp http;
        http.status = status;
        http.body = server;
        QString host = http.url();
        if (status == 0) http.close(); // nothing listens on that port any more

        ProgramFolder prog;
        QVERIFY(prog.setUp(host, m_templateDb, updaterPresent));
        if (local != "<none>") writeFile(prog.path("Korvan_qxversion.txt"), local);

        const auto r = prog.run();
        // The server is asked in every case but an unreadable local file, which fails first.
        if (status != 0) QCOMPARE(http.requests, local.isEmpty() ? 0 : 1);
        if (outcome == "board") {
            QCOMPARE(r.exitCode, 0);
            QCOMPARE(r.out, QByteArray("board shown\n"));
            QCOMPARE(r.boxes, QStringList());
            QVERIFY(!QFile::exists(prog.path("updater-ran")));
        } else if (outcome == "updater") {
            QCOMPARE(r.exitCode, 0);
            QCOMPARE(r.out, QByteArray());
            QCOMPARE(r.boxes, QStringList());
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(prog.path("updater-ran")), 30000);
        } else {
            QCOMPARE(r.exitCode, int(Startup::ExitVersionCheck));
            QCOMPARE(r.out, QByteArray());
            QCOMPARE(r.boxes, QStringList{kServerFailedBox});
            QVERIFY(!QFile::exists(prog.path("updater-ran")));
        }
    }

    void secondInstanceRefused_data()
    {
        QTest::addColumn<bool>("boardShown"); // the first has gone past its splash to the board
        QTest::newRow("during start-up") << false;
        QTest::newRow("board shown") << true;
    }
    void secondInstanceRefused()
    {
        QFETCH(bool, boardShown);
        LoopbackHttp http;
        http.body = "1.2";
        ProgramFolder prog;
        QVERIFY(prog.setUp(http.url(), m_templateDb));
        writeFile(prog.path("Korvan_qxversion.txt"), "1.2\r\n");

        std::unique_ptr<QProcess> first(prog.start(false, "first.log", boardShown));
        QVERIFY(first->waitForStarted());
        // The first instance holds the lock once it has asked the server.
        QTRY_VERIFY_WITH_TIMEOUT(http.requests == 1, 30000);
        if (boardShown) {
            QByteArray out;
            QTRY_VERIFY_WITH_TIMEOUT((out += first->readAllStandardOutput()).contains("board shown"), 30000);
        }
        const QByteArray edited = "[DB_SETTING]\r\nDBNAME=Edited\r\n";
        writeFile(prog.path("conf.ini"), edited);

        const auto r = prog.run("second.log");
        QCOMPARE(r.exitCode, int(Startup::ExitAlreadyRunning));
        QCOMPARE(r.boxes, QStringList{QStringLiteral("알림\t1\t이미 실행중입니다.")});
        QCOMPARE(readFile(prog.path("conf.ini")), edited);
        QCOMPARE(http.requests, 1);

        QVERIFY(first->state() == QProcess::Running);
        first->kill();
        first->waitForFinished();
    }

    void failedConnectEnds()
    {
        LoopbackHttp http;
        http.body = "1.2";
        ProgramFolder prog;
        QVERIFY(prog.setUp(http.url(), QString())); // no database file
        writeFile(prog.path("Korvan_qxversion.txt"), "1.2\r\n");

        const auto r = prog.run();
        QCOMPARE(r.exitCode, int(Startup::ExitNoDatabase));
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(r.boxes.size(), 2);
        QVERIFY2(r.boxes[0].section('\t', 2).startsWith(QStringLiteral("데이타베이스를 OPEN 할수 없습니다.\\nCAUSE - ")),
                 qPrintable(r.boxes[0]));
        QCOMPARE(r.boxes[1], kServerFailedBox);
        QVERIFY(!QFile::exists(prog.path("MES_Korvan.sqlite"))); // never created
    }

    void confRefreshedAtStart()
    {
        LoopbackHttp http;
        http.body = "1.2";
        ProgramFolder prog;
        QVERIFY(prog.setUp(http.url(), m_templateDb));
        writeFile(prog.path("Korvan_qxversion.txt"), "1.2\r\n");
        // Only MES_Korvan.sqlite exists: reaching the board shows the edited name was undone.
        writeFile(prog.path("conf.ini"),
                  "[DB_SETTING]\r\nDBNAME=Other\r\nDBUSER=me\r\nDBPWD=s3cret\r\nCOMGB=  A1  \r\n"
                  "IMIP=10.1.1.1,1433\r\n[WORK_INFO]\r\nWorkCd=W1\r\n[FTP_SETTING]\r\nFTPPass=fp\r\n");

        const auto r = prog.run();
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray("board shown\n"));
        QCOMPARE(QString::fromUtf8(readFile(prog.path("conf.ini"))),
                 QStringLiteral("[DB_SETTING]\r\nDBNAME=MES_Korvan\r\nDBUSER=sa\r\nDBPWD=s3cret\r\nCOMGB=  A1  \r\n"
                                "IMIP=127.0.0.1,1433\r\n[WORK_INFO]\r\nWorkCd=W1\r\n[FTP_SETTING]\r\nFTPPass=fp\r\n"
                                "FTPServer=127.0.0.1,13579\r\nFTPPort=21\r\nFTPUser=korvan\r\n"));
    }

    // In process from here: the settings as read, and the timer step.
    void iniRead()
    {
        QTemporaryDir prog;
        TestDb::writeDeploy(prog.path(), prog.path(), "http://127.0.0.1:1");
        gfSET_APP_PATH(prog.path());
        writeFile(QDir(prog.path()).filePath("conf.ini"),
                  "[DB_SETTING]\r\nDBNAME=Other\r\nDBPWD= pw \r\nCOMGB=   A1   \r\n[WORK_INFO]\r\nWorkCd="
                  + QByteArray(300, 'w') + "\r\n[FTP_SETTING]\r\nFTPPort=8080\r\n");
        gfINI_WRITE_DEFAULT();
        gfINI_READ();
        QCOMPARE(gsDBName, QString("MES_Korvan"));
        QCOMPARE(gsDBUser, QString("sa"));
        QCOMPARE(gsDBPwd, QString("pw"));
        QCOMPARE(gsComGb, QString("A1"));
        QCOMPARE(gsWorkCd, QString(254, QLatin1Char('w')));
        QCOMPARE(gsDBServer, QString("127.0.0.1,1433"));
        QCOMPARE(gsFtpServer, QString("127.0.0.1,13579"));
        QCOMPARE(glFtpPort, 21);
        QCOMPARE(gsFtpUser, QString("korvan"));
        QCOMPARE(gsFtpPass, QString());

        // Without the file (and without the write): the defaults.
        QFile::remove(QDir(prog.path()).filePath("conf.ini"));
        gfINI_READ();
        QCOMPARE(gsDBName, QString("None"));
        QCOMPARE(gsDBUser, QString("None"));
        QCOMPARE(gsDBServer, QString());
        QCOMPARE(glFtpPort, 0);
        gfSET_APP_PATH(QString());
    }

    void ftpPortValues_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("port");
        QTest::newRow("number") << QByteArray(" 21 ") << 21;
        QTest::newRow("empty") << QByteArray("") << 0;
        QTest::newRow("not a number") << QByteArray("21a") << 0;
        QTest::newRow("beyond 32 bits") << QByteArray("4294967296") << 0;
    }
    void ftpPortValues()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, port);
        QTemporaryDir prog;
        gfSET_APP_PATH(prog.path());
        writeFile(QDir(prog.path()).filePath("conf.ini"), "[FTP_SETTING]\r\nFTPPort=" + text + "\r\n");
        gfINI_READ();
        QCOMPARE(glFtpPort, port);
        gfSET_APP_PATH(QString());
    }

    void pcClockFromServer_data()
    {
        QTest::addColumn<QString>("sdate");
        QTest::addColumn<QString>("stime");
        QTest::addColumn<QDateTime>("expected"); // invalid: nothing set
        QTest::newRow("server time") << "2024-03-05" << "13:04:59" << QDateTime(QDate(2024, 3, 5), QTime(13, 4, 59));
        QTest::newRow("padded char column") << "2024-12-31 " << "00:00:00" << QDateTime(QDate(2024, 12, 31), QTime(0, 0));
        QTest::newRow("bad date") << "2024-13-05" << "13:04:59" << QDateTime();
        QTest::newRow("empty") << "" << "" << QDateTime();
    }
    void pcClockFromServer()
    {
        QFETCH(QString, sdate);
        QFETCH(QString, stime);
        QFETCH(QDateTime, expected);
        QList<QDateTime> set;
        SystemClock::setSetter([&set](const QDateTime &t) { set << t; return true; });
        QCOMPARE(Startup::setPcClock(sdate, stime), expected.isValid());
        QCOMPARE(set, expected.isValid() ? QList<QDateTime>{expected} : QList<QDateTime>{});
        SystemClock::setSetter({});
    }
};

QTEST_MAIN(tst_startup)
#include "tst_startup.moc"
