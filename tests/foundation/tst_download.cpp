// The downloader against a loopback HTTP server started in the test: statuses, chunk borders,
// dropped connections, resume, cancel and pause, redirects, silent servers, a full disk, files of
// somebody else's beside the save location, and its rate and time-left texts.
#include "foundation/DownLoad.h"
#include "foundation/MsgBox.h"
#include "foundation/Platform.h"
#include "support/LoopbackHttp.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every event of one control, in order, as "Name:value".
struct EventLog {
    QStringList all;
    explicit EventLog(DownLoad *d)
    {
        QObject::connect(d, &DownLoad::DLComplete, d, [this] { all << QStringLiteral("DLComplete"); });
        QObject::connect(d, &DownLoad::DLError, d, [this](const QString &e) { all << "DLError:" + e; });
        QObject::connect(d, &DownLoad::DLECode, d, [this](qint32 c) { all << "DLECode:" + QString::number(c); });
        QObject::connect(d, &DownLoad::StatusChange, d, [this](const QString &s) { all << "Status:" + s; });
        QObject::connect(d, &DownLoad::RecievedBytes, d, [this](qint64 n) { all << "Bytes:" + QString::number(n); });
        QObject::connect(d, &DownLoad::Percent, d, [this](qint32 p) { all << "Percent:" + QString::number(p); });
        QObject::connect(d, &DownLoad::ConnectionState, d, [this](const QString &s) { all << "Conn:" + s; });
        QObject::connect(d, &DownLoad::Rate, d, [this](const QString &r) { all << "Rate:" + r; });
        QObject::connect(d, &DownLoad::TimeLeft, d, [this](const QString &t) { all << "Left:" + t; });
    }
    QStringList only(const QString &prefix) const
    {
        QStringList out;
        for (const QString &e : all)
            if (e.startsWith(prefix)) out << e;
        return out;
    }
    qint64 firstBytes() const { return only("Bytes:").value(0).mid(6).toLongLong(); }
};

QByteArray pattern(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i) b[i] = char('a' + (i * 7 + i / 251) % 26);
    return b;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// The ETag of version `v` of a file of `size` bytes.
QByteArray etagOf(int v, int size) { return "\"v" + QByteArray::number(v) + '-' + QByteArray::number(size) + '"'; }

// One download against its own loopback server, every event logged: the server serves a file of
// `size` bytes (version 0, with its ETag), the download fetches it to `save`.
struct Rig {
    LoopbackHttp server;
    DownLoad d;
    EventLog log{&d};
    Rig(int size, const QString &save)
    {
        server.file = pattern(size);
        server.etag = etagOf(0, size);
        d.setUrl(server.url());
        d.setSaveLocation(save);
    }
};

// A download that breaks off after `bytes` bytes of the body and leaves its part. The server
// falls silent rather than dropping the connection: Qt sends a dropped request once more
// afterwards, which would count among the next call's requests.
void breakOff(Rig &rig, int bytes)
{
    rig.server.silentAfter = bytes;
    rig.d.setIdleTimeoutMs(300);
    rig.d.GetFileInformation();
    rig.d.DownLoad_();
    rig.server.silentAfter = -1;
    rig.d.setIdleTimeoutMs(DownLoad::kDefaultIdleTimeoutMs);
    QCOMPARE(rig.log.only("DLECode:"), QStringList{"DLECode:1"});
    QCOMPARE(QFileInfo(DownLoad::partPath(rig.d.SaveLocation())).size(), qint64(bytes));
}

// Writes past `bytes` into any file fail while the guard lives, as on a full disk: the process's
// file-size limit, with its signal ignored so that the write fails instead (EFBIG). Nothing but
// the call under test may write a file meanwhile.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &m_action);
        ::getrlimit(RLIMIT_FSIZE, &m_limit);
        rlimit lower = m_limit;
        lower.rlim_cur = qMin(bytes, m_limit.rlim_max);
        m_set = ::setrlimit(RLIMIT_FSIZE, &lower) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_limit);
        ::sigaction(SIGXFSZ, &m_action, nullptr);
    }
    bool set() const { return m_set; }

private:
    rlimit m_limit{};
    struct sigaction m_action {};
    bool m_set = false;
};

// Ends a wait on the FIFOs at `paths` that the call under test should never begin: after a few
// seconds it opens each at both ends, which lets an open() waiting there return, so the test fails
// in seconds instead of hanging the suite. Its ends stay open until the guard ends, so nothing
// written there meanwhile meets a closed pipe.
class FifoWatchdog {
public:
    explicit FifoWatchdog(const QStringList &paths)
    {
        QList<QByteArray> names;
        for (const QString &p : paths) names << QFile::encodeName(p);
        m_thread = std::thread([this, names] {
            std::unique_lock lock(m_mutex);
            if (m_cv.wait_for(lock, std::chrono::seconds(3), [this] { return m_done; })) return;
            m_fired = true;
            for (const QByteArray &n : names) m_fds << ::open(n.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        });
    }
    ~FifoWatchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_cv.notify_all();
        m_thread.join();
        for (int fd : m_fds)
            if (fd >= 0) ::close(fd);
    }
    // The call waited on a FIFO until the watchdog let it go.
    bool fired() const { return m_fired; }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_done = false;
    std::atomic<bool> m_fired{false};
    QList<int> m_fds;
    std::thread m_thread;
};

// A server that gives every request the same answer, head and body as written.
class FixedAnswer : public QTcpServer {
public:
    QByteArray answer;
    FixedAnswer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s, head = QByteArray()]() mutable {
                    head += s->readAll();
                    if (!head.contains("\r\n\r\n")) return;
                    s->write(answer);
                    s->disconnectFromHost();
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/file.bin").arg(serverPort()); }
};

} // namespace

class tst_download : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString &name = QStringLiteral("out.bin")) const { return m_dir.filePath(name); }

private slots:
    void init()
    {
        MsgBox::clearHistory();
        MsgBox::setAutoAnswer(true);
        DownLoad::setConnectionQuery({});
        DownLoad::setInputBox({});
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    void statuses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("events"); // codes, errors and texts of GetFileInformation
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("saved"); // the download afterwards replaced the file
        QTest::newRow("200") << 200 << QStringList{"Status:Retrieving File Information Complete!"} << true << true;
        QTest::newRow("401") << 401
                             << QStringList{"Status:Unauthorized Access, Download Terminated!", "DLECode:401",
                                            "DLError:Unauthorized Access!"}
                             << true << false;
        QTest::newRow("403") << 403
                             << QStringList{"Status:Access Denied, Download Terminated!", "DLECode:403",
                                            "DLError:Access Denied!"}
                             << true << false;
        QTest::newRow("404") << 404 << QStringList{"DLError:File Not Found!", "Status:File Not Found!", "DLECode:2"}
                             << false << false;
        QTest::newRow("500") << 500
                             << QStringList{"DLError:Error Reading File Headers.", "Status:Error Reading File Headers!",
                                            "DLECode:3"}
                             << false << false;
    }
    void statuses()
    {
        QFETCH(int, status);
        QFETCH(QStringList, events);
        QFETCH(bool, exists);
        QFETCH(bool, saved);
        Rig rig(5000, path());
        auto &[server, d, log] = rig;
        server.status = status;
        writeFile(path(), "old file");
        d.GetFileInformation();
        QCOMPARE(log.all.mid(0, 2), (QStringList{"Status:Initiating Connection.",
                                                 "Status:Connection Accepted, Retrieving File Information."}));
        QCOMPARE(log.all.mid(2), events);
        QCOMPARE(d.FileExists(), exists);
        QCOMPARE(d.FileSize(), saved ? qint64(5000) : qint64(0));
        log.all.clear();
        d.DownLoad_();
        if (saved) {
            QCOMPARE(log.all.last(), QStringLiteral("Status:Download Successful!"));
            QVERIFY(log.all.contains("DLComplete"));
            QCOMPARE(readFile(path()), server.file);
            QVERIFY(!d.InDL());
        } else {
            // An error answer is never saved; the old file stays.
            QCOMPARE(log.only("DLECode:"), QStringList{"DLECode:1"});
            QVERIFY(!log.all.contains("DLComplete"));
            QCOMPARE(readFile(path()), QByteArray("old file"));
        }
        QVERIFY(!QFile::exists(DownLoad::partPath(path())) || !saved);
    }

    // A GET without a range answered with a part: only a part from the file's first byte to its
    // last is the file; any other fails with code 1, keeping the old file and leaving nothing.
    void partialAnswer_data()
    {
        QTest::addColumn<QByteArray>("range"); // the answer's Content-Range ("" none)
        QTest::addColumn<int>("from");         // the body: the file's bytes from here ...
        QTest::addColumn<int>("to");           // ... to here
        QTest::addColumn<bool>("saved");
        // clang-format off
        QTest::newRow("the second half") << QByteArray("bytes 50000-99999/100000") << 50000 << 100000 << false;
        QTest::newRow("the first half") << QByteArray("bytes 0-49999/100000") << 0 << 50000 << false;
        QTest::newRow("the whole file") << QByteArray("bytes 0-99999/100000") << 0 << 100000 << true;
        QTest::newRow("whole, of a length not known") << QByteArray("bytes 0-99999/*") << 0 << 100000 << false;
        QTest::newRow("no Content-Range") << QByteArray() << 0 << 100000 << false;
        // clang-format on
    }
    void partialAnswer()
    {
        QFETCH(QByteArray, range);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, saved);
        const QByteArray file = pattern(100000), body = file.mid(from, to - from);
        FixedAnswer server;
        server.answer = "HTTP/1.1 206 Partial Content\r\nETag: \"p\"\r\n"
                        + (range.isEmpty() ? QByteArray() : "Content-Range: " + range + "\r\n")
                        + "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        DownLoad d;
        EventLog log{&d};
        d.setUrl(server.url());
        d.setSaveLocation(path());
        writeFile(path(), "old file");
        d.GetFileInformation();
        log.all.clear();
        d.DownLoad_();
        QCOMPARE(log.all.contains("Status:Download Successful!"), saved);
        QCOMPARE(log.only("DLECode:"), saved ? QStringList() : QStringList{"DLECode:1"});
        QCOMPARE(readFile(path()), saved ? file : QByteArray("old file"));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::System), QStringList{"out.bin"});
    }

    // A disk that is full when the download begins, or fills up in the body: the download fails
    // with code 1 and keeps the old file; it leaves no record that is not whole, so once there is
    // room again the next call works: a new download, or the resume of the part it left.
    void fullDisk_data()
    {
        QTest::addColumn<int>("room"); // bytes a file may hold (-1: the first record's, not the second's)
        QTest::addColumn<int>("part"); // the part left (-1: neither part nor record)
        QTest::newRow("full from the start") << 0 << -1;
        QTest::newRow("full after the first record") << -1 << -1;
        QTest::newRow("full in the body") << 8000 << 8000;
    }
    void fullDisk()
    {
        QFETCH(int, room);
        QFETCH(int, part);
        Rig rig(20000, path());
        auto &[server, d, log] = rig;
        // The record that allows no resume comes first; the one naming the reply is longer.
        if (room < 0) room = int(("url=" + server.url().toUtf8() + "\nvalidator=\nlength=-1\n").size());
        writeFile(path(), "old file");
        d.GetFileInformation();
        log.all.clear();
        {
            const FileSizeLimit full{rlim_t(room)};
            QVERIFY(full.set());
            d.DownLoad_();
        }
        QCOMPARE(log.only("DLECode:"), QStringList{"DLECode:1"});
        QCOMPARE(readFile(path()), QByteArray("old file"));
        const QString partAt = DownLoad::partPath(path());
        if (part < 0) {
            QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList{"out.bin"});
        } else {
            QCOMPARE(readFile(partAt), server.file.left(part));
            QVERIFY(readFile(DownLoad::originPath(path())).startsWith("url=" + server.url().toUtf8() + '\n'));
        }

        // Room again.
        log.all.clear();
        d.GetFileInformation();
        if (part < 0) {
            d.DownLoad_();
        } else {
            d.DLResume();
            QCOMPARE(server.lastRange(), "bytes=" + QByteArray::number(part) + '-');
        }
        QCOMPARE(log.only("DLECode:"), QStringList());
        QCOMPARE(log.all.last(), QStringLiteral("Status:Download Successful!"));
        QCOMPARE(readFile(path()), server.file);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList{"out.bin"});
    }

    // The end of the reply ends the download, whatever the size of a chunk: a piece of one byte
    // in the middle and at the end does not stop it.
    void chunkBorders_data()
    {
        QTest::addColumn<QList<int>>("pieces");
        QTest::addColumn<int>("chunk");
        QTest::newRow("one byte in the middle") << QList<int>{1000, 1, 1000} << 1024;
        QTest::newRow("one byte last") << QList<int>{2999, 1} << 1024;
        QTest::newRow("chunk of one byte") << QList<int>{10, 1, 20} << 1;
        QTest::newRow("chunk larger than the file") << QList<int>{} << 65536;
    }
    void chunkBorders()
    {
        QFETCH(QList<int>, pieces);
        QFETCH(int, chunk);
        Rig rig(3000, path());
        auto &[server, d, log] = rig;
        server.pieces = pieces;
        d.setCHUNK(chunk);
        d.GetFileInformation();
        d.DownLoad_();
        QCOMPARE(readFile(path()), server.file);
        QCOMPARE(log.only("Bytes:").last(), QStringLiteral("Bytes:3000"));
        QCOMPARE(log.only("Percent:").last(), QStringLiteral("Percent:100"));
        QCOMPARE(log.all.last(), QStringLiteral("Status:Download Successful!"));
    }

    // A dropped connection is an error: the old file stays, the part is left for a resume, and
    // the resume asks for the rest and completes the file.
    void droppedThenResumed()
    {
        Rig rig(10000, path());
        auto &[server, d, log] = rig;
        server.dropAfter = 3000;
        server.pieces = {1000, 1000, 1000};
        writeFile(path(), "old file");
        d.GetFileInformation();
        QVERIFY(d.ResumeSupported());
        d.DownLoad_();
        QCOMPARE(log.only("DLECode:"), QStringList{"DLECode:1"});
        QCOMPARE(log.only("DLError:"), QStringList{"DLError:Error Downloading File from : " + server.url()});
        QCOMPARE(readFile(path()), QByteArray("old file"));
        QCOMPARE(readFile(DownLoad::partPath(path())), server.file.left(3000));

        server.dropAfter = -1;
        log.all.clear();
        d.DLResume();
        QCOMPARE(server.lastRange(), QByteArray("bytes=3000-"));
        QVERIFY(log.firstBytes() > 3000);
        QCOMPARE(log.only("Bytes:").last(), QStringLiteral("Bytes:10000"));
        QCOMPARE(log.all.last(), QStringLiteral("Status:Download Successful!"));
        QCOMPARE(readFile(path()), server.file);
        QVERIFY(!QFile::exists(DownLoad::partPath(path())));
    }

    // The part a broken download left: 206 appends the rest, 200 starts the file afresh. The old
    // file at the save location is replaced only by the whole file.
    void resume_data()
    {
        QTest::addColumn<bool>("honourRange");
        QTest::addColumn<QByteArray>("range");
        QTest::newRow("206 appends") << true << QByteArray("bytes=5000-");
        QTest::newRow("200 restarts") << false << QByteArray("bytes=5000-");
    }
    void resume()
    {
        QFETCH(bool, honourRange);
        QFETCH(QByteArray, range);
        Rig rig(12000, path());
        auto &[server, d, log] = rig;
        writeFile(path(), "old file");
        server.dropAfter = 5000;
        d.GetFileInformation();
        d.DownLoad_();
        QCOMPARE(readFile(DownLoad::partPath(path())), server.file.left(5000));
        server.dropAfter = -1;
        server.honourRange = honourRange;
        log.all.clear();
        d.DLResume();
        QCOMPARE(server.lastRange(), range);
        QCOMPARE(readFile(path()), server.file);
        QVERIFY(!QFile::exists(DownLoad::partPath(path())));
        QCOMPARE(log.all.last(), QStringLiteral("Status:Download Successful!"));
        if (honourRange)
            QVERIFY(log.firstBytes() > 5000);
        else
            QVERIFY(log.firstBytes() <= 5000);
    }

    // A part an earlier run left continues only from the file that began it: the record beside
    // the part names that file, never the server's answer of the moment. A partial answer is
    // taken only when it names the recorded validator; any other answer, and a new version
    // answered whole, start the file over. A part whose record is lost is nobody's to take.
    void resumeAcrossRuns_data()
    {
        QTest::addColumn<int>("newSize");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("ignoreIfRange");
        QTest::addColumn<bool>("bare206"); // a 206 that names no validator
        QTest::addColumn<bool>("keepRecord");
        QTest::addColumn<QString>("result"); // "v0", "v1" or "old"
        QTest::addColumn<int>("requests");   // sent by the resume
        QTest::newRow("unchanged") << 100000 << false << false << false << true << "v0" << 1;
        QTest::newRow("new version, same size") << 100000 << true << false << false << true << "v1" << 1;
        QTest::newRow("new version, grown") << 120000 << true << false << false << true << "v1" << 1;
        QTest::newRow("server ignores If-Range") << 100000 << true << true << false << true << "v1" << 2;
        QTest::newRow("206 without a validator, changed") << 100000 << true << true << true << true << "v1" << 2;
        QTest::newRow("206 without a validator, same") << 100000 << false << false << true << true << "v0" << 2;
        QTest::newRow("record lost") << 100000 << true << false << false << false << "old" << 0;
    }
    void resumeAcrossRuns()
    {
        QFETCH(int, newSize);
        QFETCH(bool, changed);
        QFETCH(bool, ignoreIfRange);
        QFETCH(bool, bare206);
        QFETCH(bool, keepRecord);
        QFETCH(QString, result);
        QFETCH(int, requests);
        Rig rig(100000, path());
        auto &server = rig.server;
        const QByteArray v0 = server.file;
        writeFile(path(), "old file");
        breakOff(rig, 50000);
        if (!keepRecord) QVERIFY(QFile::remove(DownLoad::originPath(path())));

        QByteArray v1 = pattern(newSize);
        for (char &c : v1) c = char(c ^ 0x20);
        server.ignoreIfRange = ignoreIfRange;
        server.validatorsOnPartial = !bare206;
        if (changed) {
            server.file = v1;
            server.etag = etagOf(1, newSize);
        }
        DownLoad next; // another run: nothing of the first one's in memory
        EventLog log{&next};
        next.setUrl(server.url());
        next.setSaveLocation(path());
        next.GetFileInformation();
        const qsizetype before = server.requests.size();
        next.DLResume();
        QCOMPARE(server.requests.size() - before, requests);
        if (requests > 0) {
            const QByteArray first = server.requests.at(before);
            QCOMPARE(LoopbackHttp::headerOf(first, "range"), QByteArray("bytes=50000-"));
            QCOMPARE(LoopbackHttp::headerOf(first, "if-range"), etagOf(0, 100000));
        }
        if (requests > 1) QCOMPARE(server.lastRange(), QByteArray()); // the whole file
        const QByteArray want = result == "v0" ? v0 : result == "v1" ? v1 : QByteArray("old file");
        QCOMPARE(readFile(path()), want);
        QCOMPARE(log.all.contains("Status:Download Successful!"), result != "old");
        QCOMPARE(log.only("DLECode:"), result == "old" ? QStringList{"DLECode:6"} : QStringList());
        if (result == "old") QCOMPARE(readFile(DownLoad::partPath(path())), v0.left(50000));
    }

    // A stop after the part's last byte: the part is the whole recorded file and is put in place
    // without a request. A part longer than its record is no part of it and starts over.
    void wholePart_data()
    {
        QTest::addColumn<int>("extra"); // bytes beyond the whole file
        QTest::addColumn<int>("requests");
        QTest::newRow("whole") << 0 << 0;
        QTest::newRow("longer than its record") << 7 << 1;
    }
    void wholePart()
    {
        QFETCH(int, extra);
        QFETCH(int, requests);
        Rig rig(20000, path());
        auto &[server, d, log] = rig;
        writeFile(path(), "old file");
        breakOff(rig, 5000);
        writeFile(DownLoad::partPath(path()), server.file + QByteArray(extra, 'x'));
        const qsizetype before = server.requests.size();
        log.all.clear();
        d.DLResume();
        QCOMPARE(server.requests.size() - before, requests);
        if (requests) QCOMPARE(server.lastRange(), QByteArray());
        QCOMPARE(readFile(path()), server.file);
        QCOMPARE(log.only("DLECode:"), QStringList());
        QCOMPARE(log.all.last(), QStringLiteral("Status:Download Successful!"));
        QVERIFY(!d.InDL());
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::System), QStringList{"out.bin"});
    }

    // A download leaves the user's files beside the save location alone and, once complete, no
    // file of its own.
    void sideFiles()
    {
        Rig rig(5000, path());
        auto &[server, d, log] = rig;
        writeFile(path(), "old file");
        writeFile(path() + ".old", "the user's");
        d.GetFileInformation();
        d.DownLoad_();
        QCOMPARE(readFile(path()), server.file);
        QCOMPARE(readFile(path() + ".old"), QByteArray("the user's"));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), (QStringList{"out.bin", "out.bin.old"}));
        writeFile(path(), "old file");
        server.dropAfter = 2000;
        d.GetFileInformation();
        d.DownLoad_();
        QVERIFY(QFile::exists(DownLoad::originPath(path())));
        server.dropAfter = -1;
        d.DLResume();
        QCOMPARE(readFile(path()), server.file);
        QCOMPARE(readFile(path() + ".old"), QByteArray("the user's"));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), (QStringList{"out.bin", "out.bin.old"}));
    }

    // What sits at the part's or the record's name without a record of ours vouching for it is
    // somebody else's: the download fails with code 1 and the resume finds nothing to continue
    // (code 6), at once also for a FIFO, and every such file stays as it was. So is a part that
    // is another name of a user's document (a hard link), even beside a record of ours.
    void foreignSideFiles_data()
    {
        QTest::addColumn<QString>("part");   // "", "file", "fifo" or "link" (to a document)
        QTest::addColumn<QString>("record"); // "", "file", "fifo" or "ours" (a broken run's)
        // clang-format off
        QTest::newRow("a user's part") << "file" << "";
        QTest::newRow("a user's record") << "" << "file";
        QTest::newRow("a user's part and record") << "file" << "file";
        QTest::newRow("a FIFO as the part") << "fifo" << "";
        QTest::newRow("a FIFO as our part") << "fifo" << "ours";
        QTest::newRow("a FIFO as the record") << "" << "fifo";
        QTest::newRow("a hard link as our part") << "link" << "ours";
        // clang-format on
    }
    void foreignSideFiles()
    {
        QFETCH(QString, part);
        QFETCH(QString, record);
        Rig rig(5000, path());
        auto &[server, d, log] = rig;
        const QString partAt = DownLoad::partPath(path()), recordAt = DownLoad::originPath(path());
        if (record == "ours") {
            server.dropAfter = 1000;
            d.GetFileInformation();
            d.DownLoad_();
            QVERIFY(QFile::remove(partAt));
            server.dropAfter = -1;
        }
        const QString document = path("document.txt");
        QStringList fifos;
        const auto plant = [&](const QString &kind, const QString &at) {
            if (kind == "file") writeFile(at, "the user's " + at.toUtf8());
            if (kind == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(at).constData(), 0600), 0);
            if (kind == "fifo") fifos << at;
            if (kind == "link") {
                writeFile(document, "the user's document");
                QCOMPARE(::link(QFile::encodeName(document).constData(), QFile::encodeName(at).constData()), 0);
            }
        };
        plant(part, partAt);
        plant(record, recordAt);
        const QByteArray recordBefore = record == "ours" ? readFile(recordAt) : QByteArray();
        writeFile(path(), "old file");
        d.GetFileInformation();
        QStringList downloadCodes, resumeCodes;
        bool waited = false;
        {
            const FifoWatchdog watchdog(fifos);
            log.all.clear();
            d.DownLoad_();
            downloadCodes = log.only("DLECode:");
            log.all.clear();
            d.DLResume();
            resumeCodes = log.only("DLECode:");
            waited = watchdog.fired();
        }
        QVERIFY(!waited);
        QCOMPARE(downloadCodes, QStringList{"DLECode:1"});
        QCOMPARE(resumeCodes, QStringList{"DLECode:6"});
        QCOMPARE(readFile(path()), QByteArray("old file"));
        const auto same = [&](const QString &kind, const QString &at) {
            const QFileInfo info(at);
            if (kind == "fifo") QVERIFY(info.exists() && !info.isFile());
            if (kind == "file") QCOMPARE(readFile(at), "the user's " + at.toUtf8());
            if (kind == "link") QCOMPARE(readFile(at), QByteArray("the user's document"));
            if (kind == "link") QCOMPARE(readFile(document), QByteArray("the user's document"));
            if (kind.isEmpty()) QVERIFY(!info.exists());
        };
        same(part, partAt);
        if (record == "ours")
            QCOMPARE(readFile(recordAt), recordBefore);
        else
            same(record, recordAt);
    }

    // The part's own open, alone: only a regular file of one name is written, never a FIFO (with
    // or without a reader, and without waiting on it), a device, a link, a hard-linked file or a
    // folder, and what it refuses stays as it was.
    void openWritable_data()
    {
        QTest::addColumn<QString>("kind"); // what is at the path
        QTest::addColumn<int>("how");      // Platform::WriteOpen
        QTest::addColumn<bool>("opened");
        const int create = int(Platform::WriteOpen::CreateNew), truncate = int(Platform::WriteOpen::Truncate),
                  append = int(Platform::WriteOpen::Append);
        // clang-format off
        QTest::newRow("nothing, created") << "" << create << true;
        QTest::newRow("nothing, emptied") << "" << truncate << false;
        QTest::newRow("nothing, appended") << "" << append << false;
        QTest::newRow("a file, created") << "file" << create << false;
        QTest::newRow("a file, emptied") << "file" << truncate << true;
        QTest::newRow("a file, appended") << "file" << append << true;
        QTest::newRow("a FIFO, created") << "fifo" << create << false;
        QTest::newRow("a FIFO, emptied") << "fifo" << truncate << false;
        QTest::newRow("a FIFO, appended") << "fifo" << append << false;
        QTest::newRow("a read FIFO, emptied") << "read fifo" << truncate << false;
        QTest::newRow("a read FIFO, appended") << "read fifo" << append << false;
        QTest::newRow("a hard link, emptied") << "hard link" << truncate << false;
        QTest::newRow("a hard link, appended") << "hard link" << append << false;
        QTest::newRow("a link, emptied") << "link" << truncate << false;
        QTest::newRow("a link, appended") << "link" << append << false;
        QTest::newRow("a folder, emptied") << "folder" << truncate << false;
        QTest::newRow("a device, emptied") << "device" << truncate << false;
        QTest::newRow("a device, appended") << "device" << append << false;
        // clang-format on
    }
    void openWritable()
    {
        QFETCH(QString, kind);
        QFETCH(int, how);
        QFETCH(bool, opened);
        const QString at = kind == "device" ? QStringLiteral("/dev/null") : path("target"), other = path("other name");
        const QByteArray text = "the user's";
        const QByteArray native = QFile::encodeName(at);
        if (kind == "file" || kind == "hard link" || kind == "link") writeFile(kind == "file" ? at : other, text);
        if (kind == "hard link") QCOMPARE(::link(QFile::encodeName(other).constData(), native.constData()), 0);
        if (kind == "link") QVERIFY(QFile::link(other, at));
        if (kind.endsWith("fifo")) QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        if (kind == "folder") QVERIFY(QDir().mkdir(at));
        // A reader at the other end: an open that does not wait would succeed.
        const int reader = kind == "read fifo" ? ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
        const auto closeReader = qScopeGuard([reader] {
            if (reader >= 0) ::close(reader);
        });
        QFile file;
        bool got = false, waited = false;
        {
            const FifoWatchdog watchdog(kind.endsWith("fifo") ? QStringList{at} : QStringList());
            got = Platform::openWritable(file, at, Platform::WriteOpen(how));
            waited = watchdog.fired();
        }
        QVERIFY(!waited);
        QCOMPARE(got, opened);
        if (got) {
            QCOMPARE(file.write("new"), qint64(3));
            file.close();
            const bool appended = how == int(Platform::WriteOpen::Append);
            QCOMPARE(readFile(at), appended ? text + "new" : QByteArray("new"));
            return;
        }
        const QFileInfo info(at);
        if (kind.isEmpty()) QVERIFY(!info.exists() && !info.isSymLink());
        if (kind == "file") QCOMPARE(readFile(at), text);
        if (kind.endsWith("fifo")) QVERIFY(info.exists() && !info.isFile());
        if (kind.endsWith("link")) QCOMPARE(readFile(other), text);
        if (kind == "link") QVERIFY(info.isSymLink());
        if (kind == "folder") QVERIFY(info.isDir());
        if (kind == "device") QVERIFY(info.exists() && !info.isFile());
    }

    void resumeRefusals()
    {
        Rig rig(100, path());
        auto &[server, d, log] = rig;
        d.DLResume();
        QCOMPARE(log.all, (QStringList{"DLError:Resume File Not Found!", "DLECode:6",
                                       "Status:Resume File Not Found, Aborting Download!"}));
        server.dropAfter = 50;
        d.GetFileInformation();
        d.DownLoad_();
        QVERIFY(QFile::exists(DownLoad::partPath(path())));
        DownLoad next; // no file information yet: resume support unknown
        EventLog nextLog{&next};
        next.setUrl(server.url());
        next.setSaveLocation(path());
        next.DLResume();
        QCOMPARE(nextLog.all, (QStringList{"DLError:Resume Not Supported!", "DLECode:7",
                                           "Status:Resume NotSupported, Aborting Download!"}));
    }

    // Cancel during a download: the file is closed, code 4 and "Cancelled.", InDL stays set; the
    // next information request clears a cancel given while nothing ran.
    void cancel()
    {
        Rig rig(8000, path());
        auto &[server, d, log] = rig;
        server.pieces = {1000, 1000, 1000, 1000, 1000, 1000, 1000};
        writeFile(path(), "old file");
        d.GetFileInformation();
        const auto canceller = connect(&d, &DownLoad::RecievedBytes, &d, [&d](qint64 n) {
            if (n >= 2000 && !d.CCancel()) d.Cancel();
        });
        log.all.clear();
        d.DownLoad_();
        const int at = log.all.indexOf("Status:Cancelling..");
        QVERIFY(at > 0);
        QCOMPARE(log.all.mid(log.all.indexOf("DLECode:4")), (QStringList{"DLECode:4", "Status:Cancelled."}));
        QVERIFY(d.InDL());
        QVERIFY(!d.CCancel());
        QVERIFY(!log.all.contains("DLComplete"));
        QCOMPARE(readFile(path()), QByteArray("old file"));
        disconnect(canceller);

        // A cancel while nothing runs: the download returns at once, the information clears it.
        d.Cancel();
        log.all.clear();
        d.DownLoad_();
        QVERIFY(log.all.isEmpty());
        QVERIFY(d.CCancel());
        d.GetFileInformation();
        QVERIFY(!d.CCancel());
        d.DownLoad_();
        QCOMPARE(readFile(path()), server.file);
    }

    void pause()
    {
        Rig rig(4000, path());
        auto &[server, d, log] = rig;
        server.pieces = {1000, 1000, 1000};
        d.GetFileInformation();
        bool paused = false;
        connect(&d, &DownLoad::RecievedBytes, &d, [&](qint64) {
            if (paused) return;
            paused = true;
            d.Pause(true);
            QTimer::singleShot(350, &d, [&d] { d.Pause(false); });
        });
        log.all.clear();
        d.DownLoad_();
        const int firstPaused = log.all.indexOf("Status:Paused.");
        const int unpausing = log.all.indexOf("Status:Unpausing");
        QVERIFY(firstPaused > 0);
        QVERIFY(log.all.count("Status:Paused.") >= 2);
        QVERIFY(unpausing > firstPaused);
        QCOMPARE(log.all.mid(unpausing + 1).count("Status:Paused."), 1); // the pass that saw it cleared
        QCOMPARE(log.all.last(), QStringLiteral("Status:Download Successful!"));
        QCOMPARE(readFile(path()), server.file);
    }

    // A second download while one runs is refused and does not disturb the first.
    void secondDownloadRefused()
    {
        Rig rig(3000, path());
        auto &[server, d, log] = rig;
        server.pieces = {1000, 1000};
        d.GetFileInformation();
        bool tried = false;
        connect(&d, &DownLoad::RecievedBytes, &d, [&](qint64) {
            if (tried) return;
            tried = true;
            d.DownLoad_();
            d.DLResume();
            d.GetFileInformation();
        });
        d.DownLoad_();
        QCOMPARE(log.only("DLError:"), QStringList(3, "DLError:A Download Is Already Running!"));
        QCOMPARE(log.only("DLECode:"), QStringList(3, "DLECode:1"));
        QCOMPARE(log.only("DLComplete").size(), 1);
        QCOMPARE(readFile(path()), server.file);
    }

    void noInformation()
    {
        Rig rig(100, path());
        auto &[server, d, log] = rig;
        d.DownLoad_(); // no file size known: the share of the file cannot be taken
        QCOMPARE(log.only("DLECode:"), QStringList{"DLECode:1"});
        QVERIFY(!QFile::exists(path()));
    }

    void onlineCheck()
    {
        Rig rig(100, path());
        auto &[server, d, log] = rig;
        d.setOnlineCheck(true);
        DownLoad::setConnectionQuery([] { return 0; });
        d.GetFileInformation();
        QCOMPARE(MsgBox::history().size(), 1);
        QCOMPARE(MsgBox::history().first().text,
                 QStringLiteral("You are not currently connected to the internet!\r\nThe download will be aborted!"));
        QCOMPARE(log.all, (QStringList{"DLECode:5", "DLError:No Connection Found!",
                                       "Status:Download aborted, no connection present!"}));
        QVERIFY(server.requests.isEmpty());
        log.all.clear();
        d.DownLoad_();
        QCOMPARE(log.all, (QStringList{"DLECode:5", "DLError:No Connection Found!",
                                       "Status:Download aborted, no connection present!"}));

        DownLoad::setConnectionQuery([] { return 2 | 4; });
        log.all.clear();
        d.GetFileInformation();
        QCOMPARE(log.all.mid(0, 2), (QStringList{"Conn:Connected Via LAN.", "Conn:Connected Through A Proxy."}));
        QVERIFY(d.Connected());
        d.DownLoad_();
        QCOMPARE(readFile(path()), server.file);
    }

    // Overwrite question: No, then an empty answer, then the same path and Yes, then a new path.
    void promptOverwrite()
    {
        Rig rig(500, path());
        auto &[server, d, log] = rig;
        writeFile(path(), "old file");
        d.setPromptOverwrite(true);
        QStringList answers = {QString(), path(), path("new.bin")};
        DownLoad::setInputBox([&](const QString &, const QString &title, const QString &def) {
            [&] { QCOMPARE(title, QStringLiteral("New File...")); }();
            Q_UNUSED(def);
            return answers.takeFirst();
        });
        MsgBox::setNextAnswer(MsgBox::No);  // overwrite?
        MsgBox::setNextAnswer(MsgBox::Ok);  // you didn't specify a file
        MsgBox::setNextAnswer(MsgBox::Yes); // same file: try again
        d.GetFileInformation();
        d.DownLoad_();
        const auto shown = MsgBox::history();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0].title, QStringLiteral("Overwrite?"));
        QCOMPARE(shown[1].text, QStringLiteral("You didn't specify a file!"));
        QCOMPARE(shown[2].title, QStringLiteral("Try Again?"));
        QCOMPARE(readFile(path()), QByteArray("old file"));
        QCOMPARE(readFile(path("new.bin")), server.file);
    }

    // The events of every CHUNK in order, however many bytes arrive at once.
    void eventsPerChunk()
    {
        Rig rig(5000, path());
        auto &[server, d, log] = rig;
        d.setCHUNK(1024);
        d.GetFileInformation();
        log.all.clear();
        d.DownLoad_();
        QCOMPARE(log.only("Bytes:"),
                 (QStringList{"Bytes:1024", "Bytes:2048", "Bytes:3072", "Bytes:4096", "Bytes:5000"}));
        const int first = log.all.indexOf("Bytes:1024");
        QVERIFY(first >= 2);
        QVERIFY(log.all.at(first - 2).startsWith("Rate:"));
        QVERIFY(log.all.at(first - 1).startsWith("Left:"));
        QCOMPARE(log.all.mid(first, 3),
                 (QStringList{"Bytes:1024", "Percent:20", "Status:Recieving File, Inputting DATA to File."}));
        QCOMPARE(readFile(path()), server.file);
    }

    // A file at the save location that no download of ours left is never resumed into: the
    // resume refuses it and the file stays as it was.
    void resumeOnlyFromOwnPart()
    {
        Rig rig(100000, path());
        auto &[server, d, log] = rig;
        writeFile(path(), "old file");
        d.GetFileInformation();
        QVERIFY(d.ResumeSupported());
        log.all.clear();
        d.DLResume();
        QCOMPARE(log.all, (QStringList{"DLError:Resume File Not Found!", "DLECode:6",
                                       "Status:Resume File Not Found, Aborting Download!"}));
        QCOMPARE(readFile(path()), QByteArray("old file"));
    }

    // The resume asks for the rest only of the file the first reply named (If-Range with its
    // strong validator); a changed file comes whole and starts the part afresh.
    // Without a validator nothing proves the rest is of the same file: the part starts over.
    void resumeIfRange_data()
    {
        QTest::addColumn<QByteArray>("etag");
        QTest::addColumn<QByteArray>("lastModified");
        QTest::addColumn<QByteArray>("ifRange");
        const QByteArray date = "Tue, 03 Mar 2026 10:00:00 GMT";
        QTest::newRow("ETag") << QByteArray("\"v1\"") << date << QByteArray("\"v1\"");
        QTest::newRow("Last-Modified") << QByteArray() << date << date;
        QTest::newRow("weak ETag: the date") << QByteArray("W/\"v1\"") << date << date;
        QTest::newRow("weak ETag alone: starts over") << QByteArray("W/\"v1\"") << QByteArray() << QByteArray();
        QTest::newRow("no validator: starts over") << QByteArray() << QByteArray() << QByteArray();
    }
    void resumeIfRange()
    {
        QFETCH(QByteArray, etag);
        QFETCH(QByteArray, lastModified);
        QFETCH(QByteArray, ifRange);
        Rig rig(10000, path());
        auto &[server, d, log] = rig;
        server.etag = etag;
        server.lastModified = lastModified;
        server.dropAfter = 3000;
        d.GetFileInformation();
        d.DownLoad_();
        QCOMPARE(log.only("DLECode:"), QStringList{"DLECode:1"});
        server.dropAfter = -1;
        d.DLResume();
        QCOMPARE(server.lastRange(), ifRange.isEmpty() ? QByteArray() : QByteArray("bytes=3000-"));
        QCOMPARE(server.lastHeader("if-range"), ifRange);
        QCOMPARE(readFile(path()), server.file);
    }

    // A file of another length on the resume: a partial answer under the recorded validator
    // contradicts the record and fails with the old file kept; a whole answer is a fresh download,
    // also of a file that has no validator.
    void resumeOfChangedLength_data()
    {
        QTest::addColumn<int>("newSize");
        QTest::addColumn<bool>("honourRange");
        QTest::addColumn<QByteArray>("etag");
        QTest::addColumn<bool>("saved");
        const QByteArray same = etagOf(0, 10000);
        QTest::newRow("206 longer") << 12000 << true << same << false;
        QTest::newRow("206 shorter") << 8000 << true << same << false;
        QTest::newRow("200 longer") << 12000 << false << same << true;
        QTest::newRow("no validator, longer") << 12000 << true << QByteArray() << true;
        QTest::newRow("no validator, shorter") << 8000 << false << QByteArray() << true;
    }
    void resumeOfChangedLength()
    {
        QFETCH(int, newSize);
        QFETCH(bool, honourRange);
        QFETCH(QByteArray, etag);
        QFETCH(bool, saved);
        Rig rig(10000, path());
        auto &[server, d, log] = rig;
        server.etag = etag;
        server.dropAfter = 3000;
        writeFile(path(), "old file");
        d.GetFileInformation();
        d.DownLoad_();
        server.dropAfter = -1;
        server.honourRange = honourRange;
        server.file = pattern(newSize);
        log.all.clear();
        d.DLResume();
        QCOMPARE(log.only("DLECode:"), saved ? QStringList() : QStringList{"DLECode:1"});
        QCOMPARE(log.all.contains("DLComplete"), saved);
        QCOMPARE(readFile(path()), saved ? server.file : QByteArray("old file"));
    }

    // An answer without a body (204, or 200 with a length of 0) is error 1 and never replaces
    // the old file with an empty one.
    void emptyAnswer_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("204") << 204;
        QTest::newRow("200 with length 0") << 200;
    }
    void emptyAnswer()
    {
        QFETCH(int, status);
        Rig rig(0, path());
        auto &[server, d, log] = rig;
        server.status = status;
        writeFile(path(), "old file");
        d.GetFileInformation();
        QCOMPARE(d.FileSize(), qint64(0));
        log.all.clear();
        d.DownLoad_();
        QCOMPARE(log.only("DLECode:"), QStringList{"DLECode:1"});
        QVERIFY(!log.all.contains("DLComplete"));
        QCOMPARE(readFile(path()), QByteArray("old file"));
        QVERIFY(!QFile::exists(path() + ".old"));
    }

    // Redirects are followed to the file, a few at most.
    void redirects_data()
    {
        QTest::addColumn<QStringList>("chain"); // request path, Location, ...
        QTest::addColumn<bool>("saved");
        QTest::newRow("one") << QStringList{"/file.bin", "/real.bin"} << true;
        QTest::newRow("three") << QStringList{"/file.bin", "/a", "/a", "/b", "/b", "/real.bin"} << true;
        QTest::newRow("a loop") << QStringList{"/file.bin", "/a", "/a", "/file.bin"} << false;
        QTest::newRow("to a local file") << QStringList{"/file.bin", "file:///etc/hostname"} << false;
        QTest::newRow("to ftp") << QStringList{"/file.bin", "ftp://127.0.0.1/real.bin"} << false;
    }
    void redirects()
    {
        QFETCH(QStringList, chain);
        QFETCH(bool, saved);
        Rig rig(3000, path());
        auto &[server, d, log] = rig;
        for (int i = 0; i + 1 < chain.size(); i += 2)
            server.redirects.insert(chain[i].toLatin1(), chain[i + 1].toLatin1());
        writeFile(path(), "old file");
        d.GetFileInformation();
        if (saved) {
            QCOMPARE(d.FileSize(), qint64(3000));
            d.DownLoad_();
            QCOMPARE(log.all.last(), QStringLiteral("Status:Download Successful!"));
            QCOMPARE(readFile(path()), server.file);
        } else {
            QCOMPARE(log.only("DLECode:"), QStringList{"DLECode:3"});
            QVERIFY(server.requests.size() <= 12);
            QCOMPARE(readFile(path()), QByteArray("old file"));
        }
    }

    void redirectSchemes_data()
    {
        // clang-format off
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("http to http") << "http://a/x" << "http://b/y" << true;
        QTest::newRow("https to https") << "https://a/x" << "https://b/y" << true;
        QTest::newRow("http up to https") << "http://a/x" << "https://a/x" << true;
        QTest::newRow("https down to http") << "https://a/x" << "http://a/x" << false;
        QTest::newRow("http to file") << "http://a/x" << "file:///etc/passwd" << false;
        QTest::newRow("https to ftp") << "https://a/x" << "ftp://a/x" << false;
        // clang-format on
    }
    void redirectSchemes()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, allowed);
        QCOMPARE(DownLoad::redirectAllowed(QUrl(from), QUrl(to)), allowed);
    }

    // A server that stops sending ends the transfer with an error after the idle time-out: in
    // the middle of the body (code 1, the old file stays) and before any answer (code 3).
    void silentServer()
    {
        Rig rig(5000, path());
        auto &[server, d, log] = rig;
        server.silentAfter = 1000;
        writeFile(path(), "old file");
        QCOMPARE(d.idleTimeoutMs(), 30000);
        d.setIdleTimeoutMs(300);
        QTimer watchdog; // without a time-out the download would wait for ever
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, &d, [&d] { d.Cancel(); });
        watchdog.start(10000);
        d.GetFileInformation();
        log.all.clear();
        d.DownLoad_();
        QCOMPARE(log.only("DLECode:"), QStringList{"DLECode:1"});
        QCOMPARE(log.only("Bytes:").last(), QStringLiteral("Bytes:1000"));
        QCOMPARE(readFile(path()), QByteArray("old file"));

        server.silentHead = true;
        log.all.clear();
        watchdog.start(10000);
        d.GetFileInformation();
        QCOMPARE(log.only("DLECode:"), QStringList{"DLECode:3"});
        QVERIFY(watchdog.isActive());
    }

    void keepType_data()
    {
        // clang-format off
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("ok");
        QTest::newRow("picture kept") << "/tmp/File1.tmp" << "http://h/a/photo.jpg" << "/tmp/File1.jpg" << true;
        QTest::newRow("document kept") << "/tmp/File1.tmp" << "http://h/a/report.pdf" << "/tmp/File1.pdf" << true;
        QTest::newRow("upper case") << "/tmp/File1.tmp" << "http://h/a/SHEET.XLSX" << "/tmp/File1.XLSX" << true;
        QTest::newRow("program") << "/tmp/File1.tmp" << "http://h/a/update.exe" << "/tmp/File1.exe" << true;
        QTest::newRow("two letters") << "/tmp/File1.tmp" << "http://h/a/run.sh" << "/tmp/File1.sh" << true;
        QTest::newRow("no extension") << "/tmp/File1.tmp" << "http://h/a/download" << "/tmp/File1.tmp" << true;
        QTest::newRow("zip, the worked example") << "C:\\File1.tmp" << "http://h/a/pack.zip" << "C:\\File1.zip" << true;
        // Only the file name's dot counts, never one of a folder's name.
        QTest::newRow("dot in a folder") << "/tmp/k.d/ab" << "http://h/a/report.pdf" << "/tmp/k.d/ab" << true;
        QTest::newRow("dot in a Windows folder") << "C:\\k.d\\ab" << "http://h/a/report.pdf" << "C:\\k.d\\ab" << true;
        QTest::newRow("dot in a URL folder") << "/tmp/File1.tmp" << "http://h/a.pdf/" << "/tmp/File1.tmp" << true;
        QTest::newRow("five characters fail") << "a.tmp" << "http://h/a/b.pdf" << "" << false;
        // clang-format on
    }
    void keepType()
    {
        QFETCH(QString, save);
        QFETCH(QString, url);
        QFETCH(QString, result);
        QFETCH(bool, ok);
        bool got = !ok;
        QCOMPARE(DownLoad::keepTypePath(save, url, &got), result);
        QCOMPARE(got, ok);
    }

    void keepTypeDownload()
    {
        Rig rig(100, path("File1.tmp"));
        auto &[server, d, log] = rig;
        d.setUrl(server.url(QStringLiteral("update.exe")));
        d.setKeepType(true);
        d.GetFileInformation();
        d.DownLoad_();
        QCOMPARE(readFile(path("File1.exe")), server.file);
        QVERIFY(!QFile::exists(path("File1.tmp")));
    }

    void keepTypeTooShortIsAnError()
    {
        Rig rig(100, QStringLiteral("a.tmp"));
        auto &[server, d, log] = rig;
        d.setUrl(server.url(QStringLiteral("b.pdf")));
        d.setKeepType(true);
        d.GetFileInformation();
        log.all.clear();
        d.DownLoad_();
        QCOMPARE(log.only("DLECode:"), QStringList{"DLECode:1"});
    }

    void rate_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0.0 << "0 Bytes/S";
        QTest::newRow("512.4") << 512.4 << "512 Bytes/S";
        QTest::newRow("1023") << 1023.0 << "1023 Bytes/S";
        QTest::newRow("1023.5 gap") << 1023.5 << "";
        QTest::newRow("1024") << 1024.0 << "1 KB/S";
        QTest::newRow("2048") << 2048.0 << "2 KB/S";
        QTest::newRow("1536") << 1536.0 << "1.5 KB/S";
        QTest::newRow("1300") << 1300.0 << "1.27 KB/S";
        QTest::newRow("1048575") << 1048575.0 << "1024 KB/S";
        QTest::newRow("2000000") << 2000000.0 << "";
        QTest::newRow("negative") << -5.0 << "";
    }
    void rate()
    {
        QFETCH(double, rate);
        QFETCH(QString, text);
        QCOMPARE(DownLoad::formatRate(rate), text);
    }

    void timeLeft_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0.0 << "0 sec";
        QTest::newRow("42.4") << 42.4 << "42 sec";
        QTest::newRow("59.6 rounds to a minute") << 59.6 << "1 min 0 sec";
        QTest::newRow("75") << 75.0 << "1 min 15 sec";
        QTest::newRow("119.7") << 119.7 << "2 min 0 sec";
        QTest::newRow("3599.4") << 3599.4 << "59 min 59 sec";
        QTest::newRow("3599.6 rounds to an hour") << 3599.6 << "1 hr 0 min";
        QTest::newRow("3725") << 3725.0 << "1 hr 2 min";
        QTest::newRow("7170 rounds to two hours") << 7170.0 << "2 hr 0 min";
    }
    void timeLeft()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(DownLoad::formatTimeLeft(seconds), text);
    }

    void properties()
    {
        DownLoad d;
        QCOMPARE(d.CHUNK(), 1024);
        QCOMPARE(d.SaveLocation(), QStringLiteral("C:\\File1.tmp"));
        QVERIFY(d.changedProperties().isEmpty());
        d.ReadProperties({{"CHUNK", 4096}, {"KeepType", true}});
        QCOMPARE(d.CHUNK(), 4096);
        QVERIFY(d.KeepType());
        QCOMPARE(d.SaveLocation(), QStringLiteral("C:\\File1.tmp"));
        QVERIFY(!d.PromptOverwrite());
        d.setUrl(QStringLiteral("http://127.0.0.1/x"));
        d.setROLLBACK(77);
        QCOMPARE(d.ROLLBACK(), 77);
        QCOMPARE(d.changedProperties(), QSet<QString>{"URL"});
        const QVariantMap bag = d.WriteProperties();
        QCOMPARE(bag.keys(),
                 (QStringList{"CHUNK", "KeepType", "OnlineCheck", "PromptOverwrite", "SaveLocation", "URL"}));
        DownLoad e;
        e.ReadProperties(bag);
        QCOMPARE(e.WriteProperties(), bag);
    }
};

QTEST_GUILESS_MAIN(tst_download)
#include "tst_download.moc"
