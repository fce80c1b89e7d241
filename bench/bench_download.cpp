// Download: a 200 MB file from a loopback server through DownLoad against the faster of two strong
// copies of the same file in the same run, and the peak growth of resident memory while DownLoad
// runs (chunks go to the file as they arrive, so it stays small).
//
// The server is a plain blocking socket writer on its own thread, so that it is never what limits
// a copy. The baselines: a plain socket reader (HTTP/1.1 GET into 1 MB buffers, one thread
// receiving while another writes each full buffer as one block, as Qt's network thread receives
// while DownLoad writes, so that a busy machine slows both alike) and Debian's curl writing to a
// file (reported absent when it is not installed). A bare GET through Qt's network access is
// timed beside them (download-qt-get-ms), to tell DownLoad's own cost from Qt's. Every copy is
// checked byte for byte. DownLoad runs with its own chunk size (1024 bytes), once with nobody
// listening and once with a listener on every event, as a host showing the progress has; the two
// take turns at going first, so that neither always follows the same copy.
#include "Bench.h"
#include "BenchQuery.h"

#include "foundation/DownLoad.h"

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <limits>
#include <mutex>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <thread>
#include <vector>

#if defined(Q_OS_UNIX)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#define BENCH_SOCKETS 1
#endif

namespace {

constexpr qint64 kSize = 200LL * 1024 * 1024;
constexpr qint64 kReadBuffer = 1 << 20;
constexpr int kRuns = 7;
constexpr double kFailed = std::numeric_limits<double>::infinity();

// The file: a block of 26 × 10,000 bytes of "abc…z", repeated.
QByteArray patternBlock()
{
    QByteArray b(26 * 10000, 'x');
    for (int i = 0; i < b.size(); ++i) b[i] = char('a' + i % 26);
    return b;
}

// The copy holds exactly the served bytes.
bool sameAsServed(const QString &path)
{
    static const QByteArray block = patternBlock();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() != kSize) return false;
    for (qint64 at = 0; at < kSize;) {
        const QByteArray piece = f.read(block.size());
        if (piece.isEmpty() || QByteArrayView(piece) != QByteArrayView(block.constData(), piece.size())) return false;
        at += piece.size();
    }
    return true;
}

qint64 statusKb(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Sets the peak resident size back to the current one.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

double msSince(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

#if BENCH_SOCKETS
bool sendAll(int fd, const char *p, qint64 n)
{
    while (n > 0) {
        const ssize_t w = ::send(fd, p, size_t(n), MSG_NOSIGNAL);
        if (w <= 0) return false;
        p += w;
        n -= w;
    }
    return true;
}

// Serves kSize bytes of the pattern to one connection after another, each answered in full with
// blocking writes and then closed.
class PatternServer {
public:
    PatternServer()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(m_fd, 8) != 0
            || ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&a), &len) != 0)
            return;
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~PatternServer()
    {
        m_stop = true;
        ::shutdown(m_fd, SHUT_RDWR); // wakes the accept
        if (m_thread.joinable()) m_thread.join();
        ::close(m_fd);
    }
    quint16 port() const { return m_port; }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/big.bin").arg(m_port); }

private:
    void serve()
    {
        const QByteArray block = patternBlock();
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(kSize)
                                + "\r\nConnection: close\r\n\r\n";
        while (!m_stop) {
            const int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0) continue;
            QByteArray request;
            char buf[4096];
            while (!request.contains("\r\n\r\n")) {
                const ssize_t r = ::recv(c, buf, sizeof buf, 0);
                if (r <= 0) break;
                request.append(buf, r);
            }
            bool ok = request.contains("\r\n\r\n") && sendAll(c, head.constData(), head.size());
            for (qint64 left = kSize; ok && left > 0; left -= block.size())
                ok = sendAll(c, block.constData(), qMin<qint64>(left, block.size()));
            ::shutdown(c, SHUT_WR);
            while (::recv(c, buf, sizeof buf, 0) > 0) {} // until the client closes
            ::close(c);
        }
    }
    int m_fd = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Full buffers handed from the receiving thread to the writing one; a few at most in flight.
class BufferQueue {
public:
    using Buffer = std::vector<char>;
    static constexpr int kInFlight = 4;
    // A buffer to fill: a written one back, or a new one while fewer than kInFlight exist; none
    // once a write has failed.
    Buffer take()
    {
        std::unique_lock lock(m_mutex);
        m_cv.wait(lock, [&] { return !m_free.empty() || m_made < kInFlight || m_failed; });
        if (m_failed) return {};
        if (!m_free.empty()) {
            Buffer b = std::move(m_free.front());
            m_free.pop_front();
            return b;
        }
        ++m_made;
        return Buffer(size_t(kReadBuffer));
    }
    void put(Buffer b, qint64 fill)
    {
        std::lock_guard lock(m_mutex);
        m_full.emplace_back(std::move(b), fill);
        m_cv.notify_all();
    }
    void close()
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_cv.notify_all();
    }
    // The writer's side: writes every full buffer until the queue is closed and empty.
    bool drain(QFile &out, qint64 *written)
    {
        for (;;) {
            std::unique_lock lock(m_mutex);
            m_cv.wait(lock, [&] { return !m_full.empty() || m_closed; });
            if (m_full.empty()) return true;
            auto [b, fill] = std::move(m_full.front());
            m_full.pop_front();
            lock.unlock();
            const bool ok = out.write(b.data(), fill) == fill;
            *written += fill;
            lock.lock();
            m_free.push_back(std::move(b));
            m_cv.notify_all();
            if (!ok) {
                m_failed = true;
                return false;
            }
        }
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<Buffer> m_free;
    std::deque<std::pair<Buffer, qint64>> m_full;
    int m_made = 0;
    bool m_closed = false, m_failed = false;
};

// The plain socket reader: one GET, the body received into 1 MB buffers on one thread and each
// full buffer written as one block on another.
bool socketCopy(quint16 port, const QString &file)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) return false;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    const QByteArray get = "GET /big.bin HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port)
                           + "\r\nConnection: close\r\n\r\n";
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0
        || !sendAll(fd, get.constData(), get.size())) {
        if (fd >= 0) ::close(fd);
        return false;
    }
    BufferQueue queue;
    qint64 written = 0;
    bool wrote = true;
    std::thread writer([&] { wrote = queue.drain(out, &written); });
    BufferQueue::Buffer buf = queue.take();
    qint64 fill = 0, body = -1;
    bool ok = true;
    for (;;) {
        const ssize_t r = ::recv(fd, buf.data() + fill, size_t(kReadBuffer - fill), 0);
        if (r < 0) ok = false;
        if (r <= 0) break;
        fill += r;
        if (body < 0) { // the head, then what follows it
            const QByteArrayView seen(buf.data(), fill);
            const qsizetype end = seen.indexOf(QByteArrayView("\r\n\r\n"));
            if (end < 0) continue;
            if (!seen.startsWith("HTTP/1.1 200")) {
                ok = false;
                break;
            }
            body = end + 4;
            fill -= body;
            std::memmove(buf.data(), buf.data() + body, size_t(fill));
        }
        if (fill == kReadBuffer) {
            queue.put(std::move(buf), fill);
            buf = queue.take();
            fill = 0;
            if (buf.empty()) {
                ok = false;
                break;
            }
        }
    }
    if (ok && fill > 0) queue.put(std::move(buf), fill);
    queue.close();
    writer.join();
    ::close(fd);
    return ok && wrote && written == kSize;
}

double socketMs(quint16 port, const QString &file)
{
    QElapsedTimer t;
    t.start();
    const bool ok = socketCopy(port, file);
    const double ms = msSince(t);
    return ok && sameAsServed(file) ? ms : kFailed;
}
#endif

double curlMs(const QString &curl, const QString &url, const QString &file)
{
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(curl, {QStringLiteral("--silent"), QStringLiteral("--show-error"), QStringLiteral("--fail"),
                   QStringLiteral("--noproxy"), QStringLiteral("*"), QStringLiteral("--output"), file, url});
    const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    const double ms = msSince(t);
    return ok && sameAsServed(file) ? ms : kFailed;
}

// A bare GET through Qt's network access (1 MB read buffer), each wake-up's bytes written as they
// come: what Qt itself costs, for the record.
double qtGetMs(const QString &url, const QString &file)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return kFailed;
    QElapsedTimer t;
    t.start();
    QNetworkAccessManager nam;
    QNetworkRequest req{QUrl(url)};
    QNetworkReply *reply = nam.get(req);
    reply->setReadBufferSize(kReadBuffer);
    QByteArray block(kReadBuffer, Qt::Uninitialized);
    bool ok = true;
    const auto drain = [&] {
        for (qint64 n; (n = reply->read(block.data(), kReadBuffer)) > 0;)
            ok = ok && out.write(block.constData(), n) == n;
    };
    QEventLoop loop;
    QObject::connect(reply, &QIODevice::readyRead, &loop, drain);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    drain();
    ok = ok && reply->error() == QNetworkReply::NoError;
    delete reply;
    out.close();
    const double ms = msSince(t);
    return ok && sameAsServed(file) ? ms : kFailed;
}

// What a host showing the progress keeps of every event.
struct Host {
    QString rate, left, status, error;
    qint64 bytes = 0;
    qint32 percent = 0, code = 0;
    void listen(DownLoad &dl)
    {
        QObject::connect(&dl, &DownLoad::Rate, &dl, [this](const QString &s) { rate = s; });
        QObject::connect(&dl, &DownLoad::TimeLeft, &dl, [this](const QString &s) { left = s; });
        QObject::connect(&dl, &DownLoad::RecievedBytes, &dl, [this](qint64 n) { bytes = n; });
        QObject::connect(&dl, &DownLoad::Percent, &dl, [this](qint32 p) { percent = p; });
        QObject::connect(&dl, &DownLoad::StatusChange, &dl, [this](const QString &s) { status = s; });
        QObject::connect(&dl, &DownLoad::DLError, &dl, [this](const QString &s) { error = s; });
        QObject::connect(&dl, &DownLoad::DLECode, &dl, [this](qint32 c) { code = c; });
    }
};

double downLoadMs(const QString &url, const QString &file, bool listeners, qint64 *peakKb)
{
    DownLoad dl;
    dl.setUrl(url);
    dl.setSaveLocation(file);
    Host host;
    if (listeners) host.listen(dl);
    bool done = false;
    QObject::connect(&dl, &DownLoad::DLComplete, &dl, [&] { done = true; });
    resetPeak();
    const qint64 before = statusKb("VmRSS:");
    QElapsedTimer t;
    t.start();
    dl.GetFileInformation();
    dl.DownLoad_();
    const double ms = msSince(t);
    *peakKb = qMax(*peakKb, statusKb("VmHWM:") - before);
    const bool heard = !listeners || (host.bytes == kSize && host.percent == 100 && host.code == 0);
    return done && heard && sameAsServed(file) ? ms : kFailed;
}

// The median, or kFailed when one copy was wrong.
double medianOf(const std::vector<double> &v)
{
    for (double x : v)
        if (x == kFailed) return kFailed;
    return Bench::median(v);
}

void run()
{
#if BENCH_SOCKETS
    PatternServer server;
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    if (curl.isEmpty()) qWarning("download: curl is not installed; judged against the socket reader alone");
    const QString dir = Bench::workDir();
    const QString copy = dir + QStringLiteral("/copy.bin"), dlFile = dir + QStringLiteral("/dl.bin");
    std::vector<double> sock, viaCurl, viaQt, alone, heard;
    qint64 peakKb = 0;
    for (int i = 0; i < kRuns; ++i) {
        sock.push_back(socketMs(server.port(), copy));
        QFile::remove(copy);
        if (!curl.isEmpty()) {
            viaCurl.push_back(curlMs(curl, server.url(), copy));
            QFile::remove(copy);
        }
        viaQt.push_back(qtGetMs(server.url(), copy));
        QFile::remove(copy);
        for (const bool listeners : {i % 2 == 1, i % 2 == 0}) {
            (listeners ? heard : alone).push_back(downLoadMs(server.url(), dlFile, listeners, &peakKb));
            QFile::remove(dlFile);
        }
    }
    const double s = medianOf(sock), c = curl.isEmpty() ? kFailed : medianOf(viaCurl);
    const double a = medianOf(alone), h = medianOf(heard);
    const double base = qMin(s, c);
    if (s == kFailed || (!curl.isEmpty() && c == kFailed) || a == kFailed || h == kFailed)
        qWarning("download: a copy is not the served file");
    Bench::figure(QStringLiteral("download-ms"), a);
    Bench::figure(QStringLiteral("download-listeners-ms"), h);
    Bench::figure(QStringLiteral("download-socket-ms"), s);
    Bench::figure(QStringLiteral("download-qt-get-ms"), medianOf(viaQt));
    if (!curl.isEmpty()) Bench::figure(QStringLiteral("download-curl-ms"), c);
    Bench::figure(QStringLiteral("download-ratio"), a / base);
    Bench::figure(QStringLiteral("download-ratio-listeners"), h / base);
    Bench::figure(QStringLiteral("download-peak-rss-mb"), double(peakKb) / 1024.0);
#else
    qWarning("download: the socket baseline needs POSIX sockets; case skipped");
#endif
}

const Bench::Register reg("download", run);

} // namespace
