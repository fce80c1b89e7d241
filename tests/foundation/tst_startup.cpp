// Start-up as an operator meets it: the real program copied into a fresh program folder, a
// loopback update server, a real updater stub, real conf.ini files.
#include "foundation/AppEnv.h"
#include "foundation/Clock.h"
#include "foundation/ModBas.h"
#include "foundation/ModDB.h"
#include "foundation/Modini.h"
#include "foundation/MsgBox.h"
#include "foundation/PrivateProfile.h"
#include "foundation/Startup.h"
#include "support/LoopbackHttp.h"
#include "support/TestDb.h"

#include <arpa/inet.h>
#include <grp.h>
#include <pwd.h>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// A listening socket on a free loopback port: the port, or 0 when none could be had (`fd` is then
// -1 or a socket for the caller to close).
quint16 listenOnLoopback(int &fd)
{
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(fd, 4) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) != 0)
        return 0;
    return ntohs(a.sin_port);
}

// A TCP peer on loopback that accepts one connection and never answers (or hangs up at once). It
// notes whether the client hung up before the peer's own patience (60 s) ran out.
class SilentPeer {
public:
    explicit SilentPeer(bool hangUpAtOnce)
    {
        m_port = listenOnLoopback(m_fd);
        if (m_port == 0) return;
        m_thread = std::thread([this, hangUpAtOnce] { serve(hangUpAtOnce); });
    }
    ~SilentPeer()
    {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_fd >= 0) ::close(m_fd);
    }
    quint16 port() const { return m_port; }
    bool clientHungUp() const { return m_clientHungUp; }
private:
    void serve(bool hangUpAtOnce)
    {
        pollfd p{m_fd, POLLIN, 0};
        for (int i = 0; i < 600 && !m_stop; ++i)
            if (::poll(&p, 1, 100) > 0) break;
        if (!(p.revents & POLLIN)) return;
        const int c = ::accept(m_fd, nullptr, nullptr);
        if (c < 0) return;
        char buf[512];
        for (int i = 0; i < 600 && !m_stop && !hangUpAtOnce; ++i) {
            pollfd q{c, POLLIN, 0};
            if (::poll(&q, 1, 100) > 0 && ::recv(c, buf, sizeof buf, 0) <= 0) {
                m_clientHungUp = true;
                break;
            }
        }
        ::close(c);
    }
    int m_fd = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_clientHungUp{false};
};

// A database server on loopback as far as the login: it answers every pre-login (encryption not
// supported), decodes each TDS 7 LOGIN7 packet it receives (user name and the password, which
// the client obfuscates by swapping each byte's nibbles and XOR-ing with 0xA5) and then hangs up.
class TdsPeer {
public:
    struct Login {
        QString user, password;
    };
    TdsPeer()
    {
        m_port = listenOnLoopback(m_fd);
        if (m_port == 0) return;
        m_thread = std::thread([this] { serve(); });
    }
    ~TdsPeer()
    {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_fd >= 0) ::close(m_fd);
    }
    quint16 port() const { return m_port; }
    int connections() const { return m_connections; }
    QList<Login> logins() const
    {
        std::lock_guard<std::mutex> g(m_mutex);
        return m_logins;
    }
private:
    static bool readFully(int c, char *buf, int n)
    {
        for (int got = 0; got < n;) {
            pollfd q{c, POLLIN, 0};
            if (::poll(&q, 1, 10000) <= 0) return false;
            const ssize_t r = ::recv(c, buf + got, size_t(n - got), 0);
            if (r <= 0) return false;
            got += int(r);
        }
        return true;
    }
    static QString text(const QByteArray &body, int at, bool password)
    {
        const uchar *p = reinterpret_cast<const uchar *>(body.constData());
        const int offset = p[at] | p[at + 1] << 8;
        const int chars = p[at + 2] | p[at + 3] << 8;
        QByteArray raw = body.mid(offset, chars * 2);
        if (password)
            for (char &b : raw) {
                const uchar x = uchar(b) ^ 0xA5;
                b = char(uchar(x << 4 | x >> 4));
            }
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(raw.constData()), raw.size() / 2);
    }
    void session(int c)
    {
        // Header: type, status, length (big-endian, with the header), channel, packet, window.
        char head[8];
        while (readFully(c, head, 8)) {
            const int length = (uchar(head[2]) << 8 | uchar(head[3])) - 8;
            QByteArray body(qMax(0, length), 0);
            if (length < 0 || !readFully(c, body.data(), length)) return;
            if (head[0] == 0x12) {
                static const char reply[] = {0x04,       0x01, 0x00, 0x1a, 0x00,       0x00, 0x01, 0x00, 0x00,
                                             0x00,       0x0b, 0x00, 0x06, 0x01,       0x00, 0x11, 0x00, 0x01,
                                             char(0xff), 0x0f, 0x00, 0x07, char(0xd0), 0x00, 0x00, 0x02};
                if (::send(c, reply, sizeof reply, MSG_NOSIGNAL) != sizeof reply) return;
            } else if (head[0] == 0x10 && body.size() >= 48) {
                // Offsets and lengths follow the 36-byte fixed part: host, user, password.
                std::lock_guard<std::mutex> g(m_mutex);
                m_logins << Login{text(body, 40, false), text(body, 44, true)};
                return;
            } else {
                return;
            }
        }
    }
    void serve()
    {
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            const int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0) continue;
            ++m_connections;
            session(c);
            ::close(c);
        }
    }
    int m_fd = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    mutable std::mutex m_mutex;
    QList<Login> m_logins;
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
// The account "nobody", under which a test runs the terminal as a plant's operator account (the
// tests run as root, whom no file permission stops).
struct Account {
    uid_t uid = 0;
    gid_t gid = 0;
    static Account nobody()
    {
        const passwd *pw = ::getpwnam("nobody");
        return pw ? Account{pw->pw_uid, pw->pw_gid} : Account{};
    }
    // Whether the test can run the terminal under another account here: it is root, the account
    // exists, and every folder above the temporary folder lets others pass.
    bool usable() const
    {
        if (::geteuid() != 0 || !uid) return false;
        for (QDir d(QDir::tempPath()); ; d.cdUp()) {
            struct stat st {};
            if (::stat(QFile::encodeName(d.absolutePath()).constData(), &st) != 0 || !(st.st_mode & S_IXOTH))
                return false;
            if (d.isRoot()) return true;
        }
    }
};

// Hands `path` and everything under it to `account`, except the names in `keep`.
void chownTree(const QString &path, const Account &account, const QStringList &keep = {})
{
    QVERIFY(::chown(QFile::encodeName(path).constData(), account.uid, account.gid) == 0);
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (!keep.contains(QFileInfo(f).fileName()))
            QVERIFY(::lchown(QFile::encodeName(f).constData(), account.uid, account.gid) == 0);
    }
}

struct ProgramFolder {
    QTemporaryDir dir;
    bool runtimeDir = true;          // XDG_RUNTIME_DIR set for the terminal
    QString runtimeValue;            // when set, XDG_RUNTIME_DIR as given
    Account runAs;                   // uid 0: the test's own account
    QMap<QString, QString> extraEnv; // set for the terminal besides the usual
    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }
    // Under another account the boxes are noted in its own runtime folder, which it can write.
    QString boxPath(const QString &boxLog) const { return runAs.uid ? path("run/" + boxLog) : path(boxLog); }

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

    // The usual start: the update server offers the version the folder already holds.
    bool setUpCurrent(LoopbackHttp &http, const QString &templateDb)
    {
        http.file = "1.2";
        if (!setUp(http.base(), templateDb)) return false;
        QFile v(path("Korvan_qxversion.txt"));
        return v.open(QIODevice::WriteOnly | QIODevice::Truncate) && v.write("1.2\r\n") == 5;
    }

    // reportBoard: the terminal prints "board shown" and keeps running.
    QProcess *start(bool exitAfterStart = true, const QString &boxLog = QStringLiteral("boxes.log"),
                    bool reportBoard = false)
    {
        auto *p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TERMINAL_AUTO_ANSWER", "1");
        env.insert("TERMINAL_MSGBOX_LOG", boxPath(boxLog));
        // The user's runtime folder (owner only), where the single-instance lock lives, and a
        // temporary folder of the test's own.
        QDir(dir.path()).mkpath("run");
        QFile::setPermissions(path("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!runtimeValue.isEmpty())
            env.insert("XDG_RUNTIME_DIR", runtimeValue);
        else if (runtimeDir)
            env.insert("XDG_RUNTIME_DIR", path("run"));
        else
            env.remove("XDG_RUNTIME_DIR");
        QDir(dir.path()).mkpath("tmp");
        env.insert("TMPDIR", path("tmp"));
        if (runAs.uid) {
            // The caller gives the program folder the owner and mode of the case (QTemporaryDir
            // makes it 0700, the test's alone).
            for (const char *own : {"run", "tmp"})
                ::chown(QFile::encodeName(path(own)).constData(), runAs.uid, runAs.gid);
            env.insert("HOME", path("tmp"));
            const Account a = runAs;
            p->setChildProcessModifier([a] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(a.gid) != 0 || ::setuid(a.uid) != 0) ::_exit(127);
            });
        }
        if (exitAfterStart)
            env.insert("TERMINAL_EXIT_AFTER_START", "1");
        else if (reportBoard)
            env.insert("TERMINAL_EXIT_AFTER_START", "2");
        else
            env.remove("TERMINAL_EXIT_AFTER_START");
        for (auto it = extraEnv.cbegin(); it != extraEnv.cend(); ++it) env.insert(it.key(), it.value());
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(dir.path());
        p->start(path("terminal"), {});
        return p;
    }

    // Runs the terminal to its end while this process keeps serving HTTP.
    struct Run {
        int exitCode = -1;
        QByteArray out;
        QStringList boxes;
    };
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
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished();
            return r;
        }
        r.exitCode = p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -2;
        r.out = p->readAllStandardOutput();
        const QString log = QString::fromUtf8(readFile(boxPath(boxLog)));
        r.boxes = log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return r;
    }
};

} // namespace

class tst_startup : public QObject {
    Q_OBJECT
    QTemporaryDir m_templateDir;
    QString m_templateDb;
    QString m_tdsDriver; // FreeTDS's ODBC driver, registered as "SQL Server" for this process

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(QDir(TestDb::binDir()).filePath("terminal-test")),
                 "build the terminal's test build first");
        m_templateDb = TestDb::create(m_templateDir.path(), "MES_Korvan");
        QVERIFY(!m_templateDb.isEmpty());
        // A driver list and FreeTDS settings of the test's own, so the login test does not depend
        // on what the machine registered.
        for (const QString &root : {QStringLiteral("/usr/lib"), QStringLiteral("/usr/local/lib")}) {
            QDirIterator it(root, {QStringLiteral("libtdsodbc.so")}, QDir::Files, QDirIterator::Subdirectories);
            if (it.hasNext()) {
                m_tdsDriver = it.next();
                break;
            }
        }
        writeFile(m_templateDir.filePath("odbcinst.ini"), "[SQL Server]\nDriver=" + m_tdsDriver.toUtf8() + "\n");
        writeFile(m_templateDir.filePath("freetds.conf"), "[global]\n\ttds version = auto\n");
        qputenv("ODBCSYSINI", m_templateDir.path().toUtf8());
        qputenv("FREETDSCONF", m_templateDir.filePath("freetds.conf").toUtf8());
    }

    // The login FreeTDS sends holds exactly the password conf.ini holds; a password that no
    // connection text carries exactly is refused before anything is sent, by a box naming the key.
    void loginCarriesConfExactly_data()
    {
        QTest::addColumn<QByteArray>("pwd"); // DBPWD as conf.ini holds it
        QTest::addColumn<bool>("carried");
        QTest::newRow("plain") << QByteArray("s3cret") << true;
        QTest::newRow("closing brace") << QByteArray("pa}ss") << true;
        QTest::newRow("closing brace last") << QByteArray("pass}") << true;
        QTest::newRow("semicolon and an attribute") << QByteArray("a;UID=y") << true;
        QTest::newRow("opening brace first") << QByteArray("{x") << true;
        QTest::newRow("korean, blank and equals") << QByteArray("비밀 번호=1") << true;
        QTest::newRow("doubled brace and a second user") << QByteArray("x}};PWD=z;UID={y") << false;
        QTest::newRow("brace before semicolon") << QByteArray("a};b") << false;
        QTest::newRow("braced whole") << QByteArray("{pw}") << false;
        // The login carries 128 characters; the rest would be cut off on the way.
        QTest::newRow("128 characters") << QByteArray(128, 'p') << true;
        QTest::newRow("129 characters") << QByteArray(129, 'p') << false;
    }
    void loginCarriesConfExactly()
    {
        QFETCH(QByteArray, pwd);
        QFETCH(bool, carried);
        if (m_tdsDriver.isEmpty()) QSKIP("FreeTDS's ODBC driver (tdsodbc) is not installed");
        TdsPeer peer;
        QVERIFY(peer.port());
        QTemporaryDir prog;
        const QByteArray server = "127.0.0.1," + QByteArray::number(peer.port());
        writeFile(QDir(prog.path()).filePath("deploy.ini"),
                  "[DEPLOY]\r\nDB_SERVER=" + server + "\r\nDB_ENGINE=SQLSERVER\r\nLOCAL_IP=127.0.0.1\r\n");
        writeFile(QDir(prog.path()).filePath("conf.ini"), "[DB_SETTING]\r\nDBPWD=" + pwd + "\r\n");
        TestDb::useProgramFolder(prog.path(), "MES_Korvan", false);
        gfINI_WRITE_DEFAULT();
        gfINI_READ();
        QCOMPARE(gsDBPwd, QString::fromUtf8(pwd));
        Db::setConnectTimeout(10);
        MsgBox::clearHistory();

        QVERIFY(!Startup::connectDatabase());
        Db::setConnectTimeout(0);
        AppEnv::setAppPath(QString());
        const QList<MsgBox::Shown> boxes = MsgBox::history();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[1].title, QStringLiteral("에러"));
        if (carried) {
            QTRY_VERIFY(!peer.logins().isEmpty());
            for (const TdsPeer::Login &l : peer.logins()) {
                QCOMPARE(l.user, QStringLiteral("sa"));
                QCOMPARE(l.password, QString::fromUtf8(pwd));
            }
            return;
        }
        QVERIFY2(boxes[0].text.contains(QStringLiteral("conf.ini [DB_SETTING] DBPWD")), qPrintable(boxes[0].text));
        QVERIFY(!boxes[0].text.contains(QString::fromUtf8(pwd)));
        QCOMPARE(peer.connections(), 0); // nothing was sent, not even the pre-login
    }

    void versionCheck_data()
    {
        QTest::addColumn<QByteArray>("local"); // "<none>": no local version file
        QTest::addColumn<int>("status");       // 0: no server listening
        QTest::addColumn<QByteArray>("server");
        QTest::addColumn<bool>("updaterPresent");
        QTest::addColumn<QString>("outcome"); // board, updater, error

        QTest::newRow("1.2 / 1.2 goes on") << QByteArray("1.2\r\n") << 200 << QByteArray("1.2") << true << "board";
        QTest::newRow("1.2 / 1.3 updates") << QByteArray("1.2\r\n") << 200 << QByteArray("1.3") << true << "updater";
        QTest::newRow("1.3 / 1.2 no downgrade")
            << QByteArray("1.3\r\n") << 200 << QByteArray("1.2\r\n") << true << "board";
        QTest::newRow("1.10 / 1.9 updates") << QByteArray("1.10\r\n") << 200 << QByteArray("1.9") << true << "updater";
        QTest::newRow("quoted first item")
            << QByteArray("\"1.3\",old\r\n") << 200 << QByteArray("1.3") << true << "board";
        QTest::newRow("local file missing") << QByteArray("<none>") << 200 << QByteArray("0.1") << true << "updater";
        QTest::newRow("first line empty") << QByteArray("\r\n1.5\r\n") << 200 << QByteArray("1.2") << true << "updater";
        QTest::newRow("server text not a number")
            << QByteArray("1.2") << 200 << QByteArray("<html>busy</html>") << true << "board";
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
        http.file = server;
        http.errorBody = server; // a 404 carrying a version must still fail
        QString host = http.base();
        if (status == 0) http.close(); // nothing listens on that port any more

        ProgramFolder prog;
        QVERIFY(prog.setUp(host, m_templateDb, updaterPresent));
        if (local != "<none>") writeFile(prog.path("Korvan_qxversion.txt"), local);

        const auto r = prog.run();
        // The server is asked in every case but an unreadable local file, which fails first.
        if (status != 0) QCOMPARE(http.requests.size(), local.isEmpty() ? 0 : 1);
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

    // One terminal per program folder, whatever the session: a start from cron, `sudo -u` or a
    // service has no XDG_RUNTIME_DIR, the desktop's has one.
    void secondInstanceRefused_data()
    {
        QTest::addColumn<bool>("boardShown");    // the first has gone past its splash to the board
        QTest::addColumn<bool>("firstRuntime");  // XDG_RUNTIME_DIR set for the first start
        QTest::addColumn<bool>("secondRuntime"); // and for the second
        QTest::newRow("during start-up") << false << true << true;
        QTest::newRow("board shown") << true << true << true;
        QTest::newRow("only the first with XDG_RUNTIME_DIR") << true << true << false;
        QTest::newRow("only the second with XDG_RUNTIME_DIR") << true << false << true;
    }
    void secondInstanceRefused()
    {
        QFETCH(bool, boardShown);
        QFETCH(bool, firstRuntime);
        QFETCH(bool, secondRuntime);
        LoopbackHttp http;
        ProgramFolder prog;
        QVERIFY(prog.setUpCurrent(http, m_templateDb));

        prog.runtimeDir = firstRuntime;
        std::unique_ptr<QProcess> first(prog.start(false, "first.log", boardShown));
        QVERIFY(first->waitForStarted());
        // The first instance holds the lock once it has asked the server.
        QTRY_VERIFY_WITH_TIMEOUT(http.requests.size() == 1, 30000);
        if (boardShown) {
            QByteArray out;
            QTRY_VERIFY_WITH_TIMEOUT((out += first->readAllStandardOutput()).contains("board shown"), 30000);
        }
        const QByteArray edited = "[DB_SETTING]\r\nDBNAME=Edited\r\n";
        writeFile(prog.path("conf.ini"), edited);

        prog.runtimeDir = secondRuntime;
        const auto r = prog.run("second.log");
        QCOMPARE(r.exitCode, int(Startup::ExitAlreadyRunning));
        QCOMPARE(r.boxes, QStringList{QStringLiteral("알림\t1\t이미 실행중입니다.")});
        QCOMPARE(readFile(prog.path("conf.ini")), edited);
        QCOMPARE(http.requests.size(), 1);
        // The lock is the program folder's, never the session's.
        QVERIFY(QFile::exists(prog.path("terminal.lock")));
        QCOMPARE(QDir(prog.path("run")).entryList({"*.lock"}, QDir::AllEntries | QDir::Hidden), QStringList());

        QVERIFY(first->state() == QProcess::Running);
        first->kill();
        first->waitForFinished();
    }

    // A start held between making its lock file and locking it (by a preloaded gate) while a
    // second start comes: exactly one of the two runs, and the lock file is never removed.
    void lockRaceInCreationWindow()
    {
        const QString pause = QDir(TestDb::binDir()).filePath("liblockpause.so");
        QVERIFY2(QFile::exists(pause), "build the lockpause module first");
        LoopbackHttp http;
        ProgramFolder prog;
        QVERIFY(prog.setUpCurrent(http, m_templateDb));
        const QString gate = prog.path("gate");
        prog.extraEnv = {{"LD_PRELOAD", pause}, {"LOCKPAUSE_GATE", gate}};
        std::unique_ptr<QProcess> first(prog.start(false, "first.log", true));
        QVERIFY(first->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(gate + ".reached"), 30000);
        struct stat made {};
        const bool lockMade = ::stat(QFile::encodeName(prog.path("terminal.lock")).constData(), &made) == 0;

        prog.extraEnv.clear();
        std::unique_ptr<QProcess> second(prog.start(false, "second.log", true));
        QVERIFY(second->waitForStarted());
        QByteArray out;
        QTRY_VERIFY_WITH_TIMEOUT((out += second->readAllStandardOutput()).contains("board shown")
                                     || second->state() == QProcess::NotRunning,
                                 30000);
        writeFile(gate + ".open", "");
        // Served meanwhile: a first start that got past the lock asks the update server.
        QByteArray firstOut;
        QTRY_VERIFY_WITH_TIMEOUT(first->state() == QProcess::NotRunning
                                     || (firstOut += first->readAllStandardOutput()).contains("board shown"),
                                 30000);
        firstOut += first->readAllStandardOutput();
        const bool secondRuns = second->state() == QProcess::Running;
        for (QProcess *p : {first.get(), second.get()}) {
            p->kill();
            p->waitForFinished();
        }
        QVERIFY2(secondRuns && out.contains("board shown"), out.constData());
        QVERIFY2(!firstOut.contains("board shown"), "both starts ran");
        QCOMPARE(first->exitCode(), int(Startup::ExitAlreadyRunning));
        QCOMPARE(QString::fromUtf8(readFile(prog.path("first.log"))), QStringLiteral("알림\t1\t이미 실행중입니다.\n"));
        struct stat now {};
        QVERIFY(lockMade);
        QCOMPARE(::stat(QFile::encodeName(prog.path("terminal.lock")).constData(), &now), 0);
        QCOMPARE(now.st_ino, made.st_ino);
    }

    void failedConnectEnds_data()
    {
        QTest::addColumn<QByteArray>("file"); // the data file's bytes; "<none>": no file
        QTest::newRow("no database file") << QByteArray("<none>");
        QByteArray noise(8192, 0);
        QRandomGenerator gen(20261216);
        for (char &c : noise) c = char(gen.bounded(256));
        QTest::newRow("random bytes") << noise;
    }
    void failedConnectEnds()
    {
        QFETCH(QByteArray, file);
        LoopbackHttp http;
        ProgramFolder prog;
        QVERIFY(prog.setUpCurrent(http, QString()));
        if (file != "<none>") writeFile(prog.path("MES_Korvan.sqlite"), file);

        const auto r = prog.run();
        QCOMPARE(r.exitCode, int(Startup::ExitNoDatabase));
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(r.boxes.size(), 2);
        QVERIFY2(
            r.boxes[0].section('\t', 2).startsWith(QStringLiteral("데이타베이스를 OPEN 할수 없습니다.\\nCAUSE - ")),
            qPrintable(r.boxes[0]));
        QCOMPARE(r.boxes[1], kServerFailedBox);
        if (file == "<none>")
            QVERIFY(!QFile::exists(prog.path("MES_Korvan.sqlite"))); // never created
        else
            QCOMPARE(readFile(prog.path("MES_Korvan.sqlite")), file); // left as it was
    }

    void badUpdateServer_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("one byte a second") << int(LoopbackHttp::Trickle);
        QTest::newRow("body without end") << int(LoopbackHttp::Endless);
    }
    void badUpdateServer()
    {
        QFETCH(int, mode);
        LoopbackHttp http;
        http.mode = LoopbackHttp::Mode(mode);
        ProgramFolder prog;
        QVERIFY(prog.setUp(http.base(), m_templateDb));
        writeFile(prog.path("Korvan_qxversion.txt"), "1.2\r\n");

        const auto r = prog.run(); // a hang would end in the run's guard with no exit code
        QCOMPARE(r.exitCode, int(Startup::ExitVersionCheck));
        QCOMPARE(r.boxes, QStringList{kServerFailedBox});
        QVERIFY(!QFile::exists(prog.path("updater-ran")));
    }

    void badDeployRefused_data()
    {
        QTest::addColumn<QByteArray>("engineLine"); // replaces DB_ENGINE=SQLITE; "<none>": no deploy.ini
        QTest::addColumn<QByteArray>("whole");      // when set, the whole deploy.ini
        QTest::addColumn<QString>("refused");       // what the box names besides the file; "": starts
        QTest::newRow("engine typo") << QByteArray("DB_ENGINE=SQLSRVER") << QByteArray() << "DB_ENGINE 값 \"SQLSRVER\"";
        QTest::newRow("engine empty") << QByteArray("DB_ENGINE=") << QByteArray() << "DB_ENGINE 값 \"\"";
        QTest::newRow("engine key missing") << QByteArray("") << QByteArray() << "DB_ENGINE 값 \"\"";
        QTest::newRow("no deploy.ini") << QByteArray("<none>") << QByteArray() << "없거나 비어 있습니다";
        QTest::newRow("empty deploy.ini") << QByteArray() << QByteArray("\r\n") << "없거나 비어 있습니다";
        QTest::newRow("section only") << QByteArray() << QByteArray("[DEPLOY]\r\n") << "없거나 비어 있습니다";
        QTest::newRow("engine in small letters starts") << QByteArray("DB_ENGINE=sqlite") << QByteArray() << "";
        // A file that holds the values in a form the profile cannot read says what is wrong with it.
        QTest::newRow("UTF-16 with BOM") << QByteArray("<utf16>") << QByteArray() << "UTF-16으로 저장되어";
        QTest::newRow("CR-only line ends") << QByteArray("<cr>") << QByteArray() << "줄 끝이 CR뿐이어서";
        QTest::newRow("NUL bytes first") << QByteArray("<nul>") << QByteArray() << "NUL 문자가 들어 있어";
        // Also when the file gave its values: "SQ\0LITE" must not be read as SQLITE, nor a line
        // that a lone CR joins to the next be copied into conf.ini.
        QTest::newRow("NUL inside a value") << QByteArray("<nulvalue>") << QByteArray() << "NUL 문자가 들어 있어";
        QTest::newRow("a lone CR among CR LF") << QByteArray("<lonecr>") << QByteArray() << "줄에 LF 없는 CR이 있어";
        QTest::newRow("unreadable (a link loop)")
            << QByteArray("<loop>") << QByteArray() << "을(를) 읽을 수 없습니다: ";
    }
    void badDeployRefused()
    {
        QFETCH(QByteArray, engineLine);
        QFETCH(QByteArray, whole);
        QFETCH(QString, refused);
        LoopbackHttp http;
        ProgramFolder prog;
        QVERIFY(prog.setUpCurrent(http, m_templateDb));
        const QString deploy = prog.path("deploy.ini");
        const QByteArray values = readFile(deploy);
        if (engineLine == "<none>") {
            QVERIFY(QFile::remove(deploy));
        } else if (engineLine == "<utf16>") {
            const QString text = QString::fromUtf8(values);
            writeFile(deploy, QByteArray("\xFF\xFE")
                                  + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2));
        } else if (engineLine == "<cr>") {
            writeFile(deploy, QByteArray(values).replace("\r\n", "\r"));
        } else if (engineLine == "<nul>") {
            writeFile(deploy, QByteArray(16, '\0') + values);
        } else if (engineLine == "<nulvalue>") {
            writeFile(deploy, QByteArray(values).replace("=SQLITE", QByteArray("=SQ\0LITE", 9)));
        } else if (engineLine == "<lonecr>") {
            writeFile(deploy, QByteArray(values).replace("\r\nDB_ENGINE", "\rDB_ENGINE"));
        } else if (engineLine == "<loop>") {
            QVERIFY(QFile::remove(deploy));
            QVERIFY(QFile::link(prog.path("deploy.ini"), deploy)); // a link to itself
        } else if (!whole.isEmpty())
            writeFile(deploy, whole);
        else
            writeFile(deploy, readFile(deploy).replace("DB_ENGINE=SQLITE\r\n",
                                                       engineLine.isEmpty() ? QByteArray() : engineLine + "\r\n"));
        const QByteArray conf = "[DB_SETTING]\r\nDBNAME=MES_Korvan\r\nDBUSER=sa\r\nDBPWD=pw\r\nIMIP=10.0.0.5,1433\r\n"
                                "[FTP_SETTING]\r\nFTPServer=10.0.0.6,13579\r\nFTPPort=21\r\nFTPUser=plant\r\n";
        writeFile(prog.path("conf.ini"), conf);

        const auto r = prog.run();
        if (refused.isEmpty()) {
            QCOMPARE(r.exitCode, 0);
            QCOMPARE(r.out, QByteArray("board shown\n"));
            return;
        }
        QCOMPARE(r.exitCode, int(Startup::ExitBadDeploy));
        QCOMPARE(r.boxes.size(), 1);
        const QString box = r.boxes.at(0);
        QVERIFY2(box.startsWith(QStringLiteral("에러\t3\t"))
                     && box.endsWith(QStringLiteral("\\r\\n시스템을 종료합니다.")),
                 qPrintable(box));
        QVERIFY2(box.contains(QFileInfo(prog.dir.path()).canonicalFilePath() + QStringLiteral("/deploy.ini")),
                 qPrintable(box));
        QVERIFY2(box.contains(refused), qPrintable(box));
        QCOMPARE(readFile(prog.path("conf.ini")), conf); // refused before the write
        QCOMPARE(http.requests.size(), 0);
    }

    // deploy.ini or conf.ini that is no regular file, or far larger than any profile, ends start-up
    // at once with a box naming it; nothing is written and the update host is not asked.
    void unreadableProfilesRefused_data()
    {
        // clang-format off
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");   // zero: link to /dev/zero; fifo; big: 50 MB; over, limit: around the limit
        QTest::addColumn<QString>("refused"); // what the box says besides the file; "": starts
        for (const char *file : {"deploy.ini", "conf.ini", "Korvan_qxversion.txt"}) {
            const QString f = QString::fromLatin1(file);
            QTest::addRow("%s as a link to /dev/zero", file) << f << "zero" << "일반 파일이 아니어서";
            QTest::addRow("%s as a FIFO", file) << f << "fifo" << "일반 파일이 아니어서";
            QTest::addRow("%s of 50 MB", file) << f << "big" << "1024 KB보다 커서";
            QTest::addRow("%s one byte over the limit", file) << f << "over" << "1024 KB보다 커서";
        }
        // Room left for the keys written at start.
        QTest::newRow("conf.ini just under the limit starts") << "conf.ini" << "limit" << "";
        // clang-format on
    }
    void unreadableProfilesRefused()
    {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QFETCH(QString, refused);
        LoopbackHttp http;
        ProgramFolder prog;
        QVERIFY(prog.setUpCurrent(http, m_templateDb));
        const QString path = prog.path(file);
        QByteArray kept = readFile(path);
        if (file == QLatin1String("conf.ini")) kept = "[DB_SETTING]\r\nDBPWD=pw\r\n";
        QFile::remove(path);
        if (kind == "zero") {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            const qint64 size = kind == "big"    ? 50 * 1024 * 1024
                                : kind == "over" ? kProfileMaxBytes + 1
                                                 : kProfileMaxBytes - 1024;
            QByteArray data = kept;
            const QByteArray line = "; " + QByteArray(97, 'x') + "\r\n";
            while (data.size() + line.size() <= size) data += line;
            data += QByteArray(size - data.size(), ';');
            QCOMPARE(data.size(), size);
            writeFile(path, data);
            kept = data;
        }

        const auto r = prog.run();
        if (refused.isEmpty()) {
            QCOMPARE(r.exitCode, 0);
            QCOMPARE(r.out, QByteArray("board shown\n"));
            QVERIFY(readFile(path).contains("DBNAME=MES_Korvan")); // read and refreshed as usual
            return;
        }
        const bool version = file == QLatin1String("Korvan_qxversion.txt");
        QCOMPARE(r.exitCode, int(version ? Startup::ExitVersionCheck : Startup::ExitBadDeploy));
        QCOMPARE(r.boxes.size(), 1);
        const QString box = r.boxes.at(0);
        QVERIFY2(box.startsWith(QStringLiteral("에러\t3\t")) && box.contains(refused), qPrintable(box));
        const QString word = version                               ? QStringLiteral("버전 파일 ")
                             : file == QLatin1String("deploy.ini") ? QStringLiteral("배포 설정 파일 ")
                                                                   : QStringLiteral("설정 파일 ");
        QVERIFY2(box.startsWith(QStringLiteral("에러\t3\t") + word), qPrintable(box));
        QVERIFY2(box.contains(QFileInfo(prog.dir.path()).canonicalFilePath() + QLatin1Char('/') + file),
                 qPrintable(box));
        QCOMPARE(http.requests.size(), 0);
        if (kind != "zero" && kind != "fifo") QCOMPARE(readFile(path), kept); // nothing written
    }

    // The version is read from the update server only: another scheme is refused by name.
    void updateHostOnlyHttp_data()
    {
        QTest::addColumn<QString>("host");
        QTest::newRow("file") << "file://"; // followed by the program folder
        QTest::newRow("ftp") << "ftp://127.0.0.1";
        QTest::newRow("file without slashes") << "file:"; // followed by the program folder
        QTest::newRow("no scheme") << "127.0.0.1:8080";
        QTest::newRow("no host") << "http:///x";
    }
    void updateHostOnlyHttp()
    {
        QFETCH(QString, host);
        ProgramFolder prog;
        if (host.startsWith(QLatin1String("file:"))) host += QFileInfo(prog.dir.path()).canonicalFilePath();
        QVERIFY(prog.setUp(host, m_templateDb));
        // A version file the file: address would reach, newer than the local one.
        QVERIFY(QDir(prog.dir.path()).mkpath("Korvan"));
        writeFile(prog.path("Korvan/Korvan_qxversion.txt"), "0.1");
        writeFile(prog.path("Korvan_qxversion.txt"), "1.2\r\n");
        const auto r = prog.run();
        QCOMPARE(r.exitCode, int(Startup::ExitBadDeploy));
        QCOMPARE(r.boxes.size(), 1);
        QVERIFY2(r.boxes.at(0).contains(QStringLiteral("[DEPLOY] UPDATE_HOST 값 \"") + host),
                 qPrintable(r.boxes.at(0)));
        QVERIFY(!QFile::exists(prog.path("updater-ran")));
    }

    void lockNotInTemporaryFolder()
    {
        // Anyone may create names in the shared temporary folder; the lock's name there was
        // predictable from the user and the program folder. Something planted under it must not
        // keep the terminal from starting.
        LoopbackHttp http;
        ProgramFolder prog;
        QVERIFY(prog.setUpCurrent(http, m_templateDb));
        const QString folder = QFileInfo(prog.dir.path()).canonicalFilePath();
        const QByteArray key = QCryptographicHash::hash(
                                   (QString::number(getuid()) + QLatin1Char('\n') + folder).toUtf8(),
                                   QCryptographicHash::Sha1)
                                   .toHex()
                                   .left(16);
        QVERIFY(
            QDir(prog.dir.path()).mkpath(QStringLiteral("tmp/korvan-terminal-") + QString::fromLatin1(key) + ".lock"));

        const auto r = prog.run();
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray("board shown\n"));
        QCOMPARE(r.boxes, QStringList());
    }

    void lockInProgramFolderWithoutRuntimeFolder()
    {
        // No XDG_RUNTIME_DIR: the lock is terminal.lock in the program folder, and nothing is
        // said about it (Qt's own fallback is a folder under the temporary folder, with a warning
        // at every start).
        LoopbackHttp http;
        ProgramFolder prog;
        prog.runtimeDir = false;
        QVERIFY(prog.setUpCurrent(http, m_templateDb));

        std::unique_ptr<QProcess> first(prog.start(false, "first.log", true));
        QVERIFY(first->waitForStarted());
        QByteArray out;
        QTRY_VERIFY_WITH_TIMEOUT((out += first->readAllStandardOutput()).contains("board shown"), 30000);
        QVERIFY(QFile::exists(prog.path("terminal.lock")));
        QCOMPARE(QDir(prog.path("tmp")).entryList({"*.lock"}, QDir::AllEntries | QDir::Hidden, QDir::NoSort)
                     + QDir(prog.path("tmp/runtime-") + qEnvironmentVariable("USER", "root")).entryList({"*.lock"}),
                 QStringList());

        const auto second = prog.run("second.log");
        QCOMPARE(second.exitCode, int(Startup::ExitAlreadyRunning));
        first->kill();
        first->waitForFinished();
        const QByteArray errors = first->readAllStandardError();
        QVERIFY2(!errors.contains("XDG_RUNTIME_DIR"), errors.constData());
    }

    // XDG_RUNTIME_DIR naming a folder that is not the user's own sends the lock to the program
    // folder, as an unset one does; never to Qt's fallback under the temporary folder.
    void lockBesideProgramWhenRuntimeFolderUnfit_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing, and cannot be made") << "missing";
        QTest::newRow("a file") << "file";
        QTest::newRow("open to others") << "open";
        QTest::newRow("another account's") << "theirs";
    }
    void lockBesideProgramWhenRuntimeFolderUnfit()
    {
        QFETCH(QString, kind);
        const Account nobody = Account::nobody();
        if (kind == "theirs" && !nobody.uid) QSKIP("needs the account nobody");
        LoopbackHttp http;
        ProgramFolder prog;
        QVERIFY(prog.setUpCurrent(http, m_templateDb));
        QString runtime = prog.path("xdg");
        if (kind == "missing") {
            writeFile(prog.path("afile"), "x");
            runtime = prog.path("afile/xdg");
        } else if (kind == "file") {
            writeFile(runtime, "x");
        } else if (kind != "missing") {
            QVERIFY(QDir().mkpath(runtime));
            QCOMPARE(::chmod(QFile::encodeName(runtime).constData(), kind == "open" ? 0755 : 0700), 0);
            if (kind == "theirs") QCOMPARE(::chown(QFile::encodeName(runtime).constData(), nobody.uid, nobody.gid), 0);
        }
        prog.runtimeValue = runtime;

        std::unique_ptr<QProcess> first(prog.start(false, "first.log", true));
        QVERIFY(first->waitForStarted());
        QByteArray out;
        QTRY_VERIFY_WITH_TIMEOUT((out += first->readAllStandardOutput()).contains("board shown"), 30000);
        first->kill();
        first->waitForFinished();
        QVERIFY(QFile::exists(prog.path("terminal.lock")));
        QStringList elsewhere;
        for (const QString &folder : {prog.path("tmp"), runtime}) {
            QDirIterator it(folder, {"*.lock"}, QDir::AllEntries | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) elsewhere << it.next();
        }
        QCOMPARE(elsewhere, QStringList());
    }

    // A lock left by a run under another account: only a live holder means another terminal. A
    // dead one's lock is taken over in place (never removed), also where the terminal's account
    // could not remove it; one it cannot even read is named in a box with why.
    void lockOfAnotherAccount_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("dead, in the terminal's own folder") << "own";
        QTest::newRow("dead, in a shared folder it may not remove from") << "sticky";
        QTest::newRow("dead, not readable by the terminal's account") << "unreadable";
        QTest::newRow("live") << "live";
    }
    void lockOfAnotherAccount()
    {
        QFETCH(QString, kind);
        const Account nobody = Account::nobody();
        if (!nobody.usable()) QSKIP("needs root, the account nobody and a temporary folder it can reach");
        LoopbackHttp http;
        ProgramFolder prog;
        prog.runtimeDir = false; // the lock is terminal.lock in the program folder
        QVERIFY(prog.setUpCurrent(http, m_templateDb));

        // A run under root holds the lock; killed, it leaves the file naming a dead process.
        std::unique_ptr<QProcess> first(prog.start(false, "first.log", true));
        QVERIFY(first->waitForStarted());
        QByteArray out;
        QTRY_VERIFY_WITH_TIMEOUT((out += first->readAllStandardOutput()).contains("board shown"), 30000);
        if (kind != "live") {
            first->kill();
            first->waitForFinished();
        }
        const QString lock = prog.path("terminal.lock");
        struct stat made {};
        QCOMPARE(::stat(QFile::encodeName(lock).constData(), &made), 0);
        if (kind == "unreadable") QCOMPARE(::chmod(QFile::encodeName(lock).constData(), 0600), 0);
        // Everything but the lock belongs to the terminal's account.
        chownTree(prog.dir.path(), nobody, {"terminal.lock"});
        const QByteArray folder = QFile::encodeName(prog.dir.path());
        if (kind == "sticky") QCOMPARE(::chown(folder.constData(), 0, 0), 0);
        QCOMPARE(::chmod(folder.constData(), kind == "sticky" ? 01777 : 0755), 0);
        prog.runAs = nobody;

        const auto r = prog.run("second.log");
        if (first->state() != QProcess::NotRunning) {
            first->kill();
            first->waitForFinished();
        }
        struct stat now {};
        QCOMPARE(::stat(QFile::encodeName(lock).constData(), &now), 0);
        QCOMPARE(now.st_ino, made.st_ino);
        if (kind == "own" || kind == "sticky") {
            QCOMPARE(r.boxes, QStringList());
            QCOMPARE(r.exitCode, 0);
            QCOMPARE(r.out, QByteArray("board shown\n"));
        } else if (kind == "live") {
            QCOMPARE(r.exitCode, int(Startup::ExitAlreadyRunning));
            QCOMPARE(r.boxes, QStringList{QStringLiteral("알림\t1\t이미 실행중입니다.")});
        } else {
            QCOMPARE(r.exitCode, int(Startup::ExitNoInstanceLock));
            QCOMPARE(r.boxes.size(), 1);
            const QString box = r.boxes.at(0);
            const QString reason = QStringLiteral("계정 root의 파일을 이 계정이 읽을 수 없어");
            QVERIFY2(box.startsWith(QStringLiteral("에러\t3\t")) && box.contains(lock) && box.contains(reason),
                     qPrintable(box));
        }
    }

    // A conf.ini the profile reader would take for empty (DBPWD lost, a second block appended at
    // every start) ends start-up with a box naming it and what is wrong; nothing is written.
    void badConfRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refused");
        QTest::newRow("UTF-16 with BOM") << "utf16" << "은(는) UTF-16으로 저장되어";
        QTest::newRow("CR-only line ends") << "cr" << "의 줄 끝이 CR뿐이어서";
        // Read split on LF alone, a lone CR joins two lines: DBPWD would be lost (and deleted by
        // the rewrite), or the password sent with the next line in it.
        QTest::newRow("a lone CR before DBPWD") << "crDbpwd" << "의 3번째 줄에 LF 없는 CR이 있어";
        QTest::newRow("a lone CR before IMIP") << "crImip" << "의 4번째 줄에 LF 없는 CR이 있어";
        QTest::newRow("a lone CR at the end") << "crEnd" << "의 4번째 줄에 LF 없는 CR이 있어";
        QTest::newRow("NUL bytes") << "nul" << "에 NUL 문자가 들어 있어";
        QTest::newRow("unreadable (a link loop)") << "loop" << "을(를) 읽을 수 없습니다: ";
    }
    void badConfRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, refused);
        LoopbackHttp http;
        ProgramFolder prog;
        QVERIFY(prog.setUpCurrent(http, m_templateDb));
        const QString conf = prog.path("conf.ini");
        const QByteArray text = "[DB_SETTING]\r\nDBNAME=MES_Korvan\r\nDBUSER=sa\r\nDBPWD=pw\r\n";
        QFile::remove(conf);
        if (kind == "utf16") {
            const QString t = QString::fromUtf8(text);
            writeFile(conf, "\xFF\xFE" + QByteArray(reinterpret_cast<const char *>(t.utf16()), t.size() * 2));
        } else if (kind == "cr") {
            writeFile(conf, QByteArray(text).replace("\r\n", "\r"));
        } else if (kind == "crDbpwd") {
            writeFile(conf, QByteArray(text).replace("sa\r\n", "sa\r"));
        } else if (kind == "crImip") {
            writeFile(conf, QByteArray(text).replace("pw\r\n", "Secret-Pw-1\rIMIP=10.0.0.5,1433\r\n"));
        } else if (kind == "crEnd") {
            writeFile(conf, QByteArray(text).chopped(1));
        } else if (kind == "nul") {
            writeFile(conf, text + QByteArray(8, '\0'));
        } else {
            QVERIFY(QFile::link(conf, conf));
        }
        const QByteArray before = readFile(conf);

        const auto r = prog.run();
        QCOMPARE(r.exitCode, int(Startup::ExitBadDeploy));
        QCOMPARE(r.boxes.size(), 1);
        const QString box = r.boxes.at(0);
        QVERIFY2(box.startsWith(QStringLiteral("에러\t3\t설정 파일 "))
                     && box.contains(QFileInfo(prog.dir.path()).canonicalFilePath() + QStringLiteral("/conf.ini")
                                     + refused),
                 qPrintable(box));
        QCOMPARE(readFile(conf), before);
        QCOMPARE(http.requests.size(), 0);
    }

    // conf.ini holds DBPWD in the clear: the file the terminal makes is its owner's alone.
    void confMadeForItsOwnerAlone()
    {
        LoopbackHttp http;
        ProgramFolder prog;
        QVERIFY(prog.setUpCurrent(http, m_templateDb));
        QFile::remove(prog.path("conf.ini"));
        const auto r = prog.run();
        QCOMPARE(r.exitCode, 0);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(prog.path("conf.ini")).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
    }

    // An account that may not write conf.ini would dial the values of an earlier refresh: the box
    // names conf.ini and the reason, and start-up goes no further.
    void confNotWritableEnds_data()
    {
        QTest::addColumn<bool>("ownFolder"); // the account's own folder and a read-only conf.ini of its own
        QTest::newRow("the installer's folder") << false;
        QTest::newRow("a read-only file of its own") << true;
    }
    void confNotWritableEnds()
    {
        QFETCH(bool, ownFolder);
        const Account nobody = Account::nobody();
        if (!nobody.usable()) QSKIP("needs root, the account nobody and a temporary folder it can reach");
        LoopbackHttp http;
        ProgramFolder prog;
        QVERIFY(prog.setUpCurrent(http, m_templateDb));
        const QByteArray conf = "[DB_SETTING]\r\nDBNAME=MES_Korvan\r\nDBUSER=sa\r\nDBPWD=pw\r\nIMIP=10.9.9.9,1433\r\n";
        writeFile(prog.path("conf.ini"), conf);
        if (ownFolder) {
            // The folder would let a copy take the file's place; the file's mode still says no.
            chownTree(prog.dir.path(), nobody);
            QCOMPARE(::chmod(QFile::encodeName(prog.path("conf.ini")).constData(), 0444), 0);
        } else {
            // The installer's folder and files: readable by all, written by root alone (the lock
            // file too, which the terminal's account can lock as it can read it).
            writeFile(prog.path("terminal.lock"), "");
            QCOMPARE(::chmod(QFile::encodeName(prog.path("terminal.lock")).constData(), 0644), 0);
            QCOMPARE(::chmod(QFile::encodeName(prog.dir.path()).constData(), 0755), 0);
        }
        prog.runAs = nobody;

        const auto r = prog.run();
        QCOMPARE(r.exitCode, int(Startup::ExitConfNotWritten));
        QCOMPARE(r.boxes.size(), 1);
        const QString box = r.boxes.at(0);
        // The system's reason, as the README promises (in Qt's Korean where the terminal has it).
        QTranslator korean;
        const bool translated = korean.load(QStringLiteral("qtbase_ko"),
                                            QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                                && QCoreApplication::installTranslator(&korean);
        const QString denied = qt_error_string(EACCES);
        if (translated) QCoreApplication::removeTranslator(&korean);
        QVERIFY2(box.startsWith(QStringLiteral("에러\t3\t설정 파일 "))
                     && box.contains(QFileInfo(prog.dir.path()).canonicalFilePath()
                                     + QStringLiteral("/conf.ini에 쓸 수 없습니다: ") + denied + QLatin1Char('.')),
                 qPrintable(box));
        QCOMPARE(readFile(prog.path("conf.ini")), conf);
        QCOMPARE(http.requests.size(), 0);
    }

    // One trial run as root leaves conf.ini with the account's owner, group and mode: the
    // account's next start reads it and runs.
    void runAsRootThenAccount()
    {
        const Account nobody = Account::nobody();
        if (!nobody.usable()) QSKIP("needs root, the account nobody and a temporary folder it can reach");
        LoopbackHttp http;
        ProgramFolder prog;
        QVERIFY(prog.setUpCurrent(http, m_templateDb));
        const QString conf = prog.path("conf.ini");
        writeFile(conf, "[DB_SETTING]\r\nDBNAME=MES_Korvan\r\nDBUSER=sa\r\nDBPWD=pw\r\n");
        chownTree(prog.dir.path(), nobody);
        QCOMPARE(::chmod(QFile::encodeName(prog.dir.path()).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(conf).constData(), 0600), 0);

        const auto asRoot = prog.run("root.log");
        QCOMPARE(asRoot.exitCode, 0);
        QCOMPARE(asRoot.out, QByteArray("board shown\n"));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(conf).constData(), &st), 0);
        QCOMPARE(st.st_uid, nobody.uid);
        QCOMPARE(st.st_gid, nobody.gid);
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
        QVERIFY(readFile(conf).contains("DBPWD=pw\r\nIMIP=127.0.0.1,1433\r\n"));

        prog.runAs = nobody;
        const auto asAccount = prog.run("account.log");
        QCOMPARE(asAccount.boxes, QStringList());
        QCOMPARE(asAccount.exitCode, 0);
        QCOMPARE(asAccount.out, QByteArray("board shown\n"));
    }

    // In process: the SQL Server backend against a peer that accepts and never answers gives up at
    // the connection time-out (shortened here) with the failed-connect boxes.
    void connectGivesUpOnSilentServer_data()
    {
        QTest::addColumn<bool>("hangUpAtOnce");
        QTest::newRow("accepts, never answers") << false;
        QTest::newRow("accepts and hangs up") << true;
    }
    void connectGivesUpOnSilentServer()
    {
        QFETCH(bool, hangUpAtOnce);
        SilentPeer peer(hangUpAtOnce);
        QVERIFY(peer.port());
        QTemporaryDir prog;
        const QString server = QStringLiteral("127.0.0.1,%1").arg(peer.port());
        writeFile(QDir(prog.path()).filePath("deploy.ini"),
                  "[DEPLOY]\r\nDB_SERVER=" + server.toUtf8() + "\r\nDB_ENGINE=SQLSERVER\r\nLOCAL_IP=127.0.0.1\r\n");
        TestDb::useProgramFolder(prog.path(), "MES_Korvan", false);
        gsDBServer = server;
        Db::setConnectTimeout(2);
        MsgBox::clearHistory();

        QVERIFY(!Startup::connectDatabase());
        QVERIFY(!gAdoCn);
        const QList<MsgBox::Shown> boxes = MsgBox::history();
        QCOMPARE(boxes.size(), 2);
        QVERIFY2(boxes[0].text.startsWith(QStringLiteral("데이타베이스를 OPEN 할수 없습니다.\nCAUSE - ")),
                 qPrintable(boxes[0].text));
        QCOMPARE(boxes[0].icon, MsgBox::Exclamation);
        QCOMPARE(boxes[1].title, QStringLiteral("에러"));
        // The terminal hung up on the silent peer, not the other way round.
        if (!hangUpAtOnce) QTRY_VERIFY(peer.clientHungUp());

        Db::setConnectTimeout(0);
        AppEnv::setAppPath(QString());
    }

    void confRefreshedAtStart()
    {
        LoopbackHttp http;
        ProgramFolder prog;
        QVERIFY(prog.setUpCurrent(http, m_templateDb));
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
        AppEnv::setAppPath(prog.path());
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
        AppEnv::setAppPath(QString());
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
        AppEnv::setAppPath(prog.path());
        writeFile(QDir(prog.path()).filePath("conf.ini"), "[FTP_SETTING]\r\nFTPPort=" + text + "\r\n");
        gfINI_READ();
        QCOMPARE(glFtpPort, port);
        AppEnv::setAppPath(QString());
    }

    void pcClockFromServer_data()
    {
        // clang-format off
        QTest::addColumn<QString>("sdate");
        QTest::addColumn<QString>("stime");
        QTest::addColumn<QDateTime>("expected"); // invalid: nothing set
        QTest::newRow("server time") << "2024-03-05" << "13:04:59" << QDateTime(QDate(2024, 3, 5), QTime(13, 4, 59));
        QTest::newRow("padded char column") << "2024-12-31 " << "00:00:00" << QDateTime(QDate(2024, 12, 31), QTime(0, 0));
        QTest::newRow("bad date") << "2024-13-05" << "13:04:59" << QDateTime();
        QTest::newRow("empty") << "" << "" << QDateTime();
        // clang-format on
    }
    void pcClockFromServer()
    {
        QFETCH(QString, sdate);
        QFETCH(QString, stime);
        QFETCH(QDateTime, expected);
        QList<QDateTime> set;
        SystemClock::setSetter([&set](const QDateTime &t) {
            set << t;
            return true;
        });
        QCOMPARE(Startup::setPcClock(sdate, stime), expected.isValid());
        QCOMPARE(set, expected.isValid() ? QList<QDateTime>{expected} : QList<QDateTime>{});
        SystemClock::setSetter({});
    }
};

QTEST_MAIN(tst_startup)
#include "tst_startup.moc"
