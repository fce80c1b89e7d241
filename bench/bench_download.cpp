// Download: a 200 MB file from a loopback server through DownLoad against a bare
// QNetworkAccessManager reply read into a file, and the peak growth of resident memory while
// DownLoad runs (chunks go to the file as they arrive, so it stays small).
//
// Fair to both: the server runs on its own thread (it sends while the client works, and its work
// counts in neither figure); both replies hold at most 1 MB before they are read and are read as
// DownLoad reads, all that waits in one call and one write; both copies are checked byte for
// byte. DownLoad runs with its own chunk size (1024 bytes), once with nobody listening and once
// with a listener on every event, as a host showing the progress has.
#include "Bench.h"
#include "BenchQuery.h"

#include "foundation/DownLoad.h"

#include <limits>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <vector>

namespace {

constexpr qint64 kSize = 200LL * 1024 * 1024;
constexpr qint64 kReadBuffer = 1 << 20; // as DownLoad's reply
constexpr int kRuns = 5;
constexpr double kFailed = std::numeric_limits<double>::infinity();

// The file: a block of 26 × 10,000 bytes of "abc…z", repeated.
QByteArray patternBlock()
{
    QByteArray b(26 * 10000, 'x');
    for (int i = 0; i < b.size(); ++i) b[i] = char('a' + i % 26);
    return b;
}

// Serves kSize bytes of the pattern, made as the socket drains (it holds only a few blocks).
class PatternServer : public QTcpServer {
public:
    PatternServer() : m_block(patternBlock())
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                auto *left = new qint64(-1);
                connect(s, &QObject::destroyed, s, [left] { delete left; });
                connect(s, &QTcpSocket::readyRead, s, [this, s, left] {
                    if (*left >= 0 || !s->readAll().contains("\r\n\r\n")) return;
                    s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(kSize)
                             + "\r\nConnection: close\r\n\r\n");
                    *left = kSize;
                    feed(s, left);
                });
                connect(s, &QTcpSocket::bytesWritten, s, [this, s, left] { feed(s, left); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }

private:
    void feed(QTcpSocket *s, qint64 *left)
    {
        while (*left > 0 && s->bytesToWrite() < 2 * m_block.size()) {
            const qint64 n = qMin<qint64>(*left, m_block.size());
            s->write(m_block.constData(), n);
            *left -= n;
        }
        if (*left == 0 && s->bytesToWrite() == 0) {
            *left = -2;
            s->disconnectFromHost();
        }
    }
    QByteArray m_block;
};

// The server on a thread of its own, with its own event loop.
class ServerThread : public QThread {
public:
    ServerThread()
    {
        start();
        m_ready.acquire();
    }
    ~ServerThread() override
    {
        quit();
        wait();
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/big.bin").arg(m_port); }

protected:
    void run() override
    {
        PatternServer server;
        m_port = server.serverPort();
        m_ready.release();
        exec();
    }

private:
    QSemaphore m_ready;
    quint16 m_port = 0;
};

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

double bareMs(QNetworkAccessManager &nam, const QString &url, const QString &file)
{
    QElapsedTimer t;
    t.start();
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return kFailed;
    QNetworkRequest req{QUrl(url)};
    req.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply *reply = nam.get(req);
    reply->setReadBufferSize(kReadBuffer);
    QEventLoop loop;
    QObject::connect(reply, &QIODevice::readyRead, &loop, [&] { out.write(reply->readAll()); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    out.write(reply->readAll());
    out.close();
    const bool ok = reply->error() == QNetworkReply::NoError;
    reply->deleteLater();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    return ok && sameAsServed(file) ? ms : kFailed;
}

// What a host showing the progress keeps of every event.
struct Host {
    QString rate, left, status, error;
    qint64 bytes = 0;
    qint32 percent = 0, code = 0;
    bool done = false;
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
    const double ms = double(t.nsecsElapsed()) / 1e6;
    *peakKb = qMax(*peakKb, statusKb("VmHWM:") - before);
    const bool heard = !listeners || (host.bytes == kSize && host.percent == 100 && host.code == 0);
    return done && heard && sameAsServed(file) ? ms : kFailed;
}

void run()
{
    ServerThread server;
    QNetworkAccessManager nam;
    const QString dir = Bench::workDir();
    const QString bareFile = dir + QStringLiteral("/bare.bin"), dlFile = dir + QStringLiteral("/dl.bin");
    std::vector<double> bare, alone, heard;
    qint64 peakKb = 0;
    for (int i = 0; i < kRuns; ++i) {
        bare.push_back(bareMs(nam, server.url(), bareFile));
        QFile::remove(bareFile);
        alone.push_back(downLoadMs(server.url(), dlFile, false, &peakKb));
        QFile::remove(dlFile);
        heard.push_back(downLoadMs(server.url(), dlFile, true, &peakKb));
        QFile::remove(dlFile);
    }
    // One wrong copy fails the figure.
    const auto median = [](const std::vector<double> &v) {
        for (double x : v)
            if (x == kFailed) return kFailed;
        return Bench::median(v);
    };
    const double b = median(bare), a = median(alone), h = median(heard);
    if (b == kFailed || a == kFailed || h == kFailed) qWarning("download: a copy is not the served file");
    Bench::figure(QStringLiteral("download-ms"), a);
    Bench::figure(QStringLiteral("download-listeners-ms"), h);
    Bench::figure(QStringLiteral("download-bare-ms"), b);
    Bench::figure(QStringLiteral("download-ratio"), a / b);
    Bench::figure(QStringLiteral("download-ratio-listeners"), h / b);
    Bench::figure(QStringLiteral("download-peak-rss-mb"), double(peakKb) / 1024.0);
}

const Bench::Register reg("download", run);

} // namespace
