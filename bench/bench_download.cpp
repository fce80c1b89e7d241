// Download: a 200 MB file from a loopback server through DownLoad against a bare
// QNetworkAccessManager reply read into a file, and the peak growth of resident memory while
// DownLoad runs (chunks go to the file as they arrive, so it stays small).
#include "Bench.h"

#include "foundation/DownLoad.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <limits>

namespace {

constexpr qint64 kSize = 200LL * 1024 * 1024;
constexpr int kRuns = 3;

// Serves kSize bytes of a repeating pattern, made as the socket drains (the server holds only a
// block of it).
class PatternServer : public QTcpServer {
public:
    PatternServer()
    {
        m_block = QByteArray(256 * 1024, 'x');
        for (int i = 0; i < m_block.size(); ++i) m_block[i] = char('a' + i % 26);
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
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/big.bin").arg(serverPort()); }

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
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QNetworkRequest req{QUrl(url)};
    req.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply *reply = nam.get(req);
    QEventLoop loop;
    QObject::connect(reply, &QIODevice::readyRead, &loop, [&] { out.write(reply->readAll()); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    out.write(reply->readAll());
    out.close();
    reply->deleteLater();
    return double(t.nsecsElapsed()) / 1e6;
}

void run()
{
    PatternServer server;
    QNetworkAccessManager nam;
    const QString dir = Bench::workDir();
    double best = std::numeric_limits<double>::max(), bestBare = best;
    qint64 peakKb = 0;
    for (int i = 0; i < kRuns; ++i) {
        bestBare = qMin(bestBare, bareMs(nam, server.url(), dir + QStringLiteral("/bare.bin")));
        QFile::remove(dir + QStringLiteral("/bare.bin"));

        DownLoad dl;
        dl.setUrl(server.url());
        dl.setSaveLocation(dir + QStringLiteral("/dl.bin"));
        // The control's own chunk size (1024 bytes).
        bool done = false;
        QObject::connect(&dl, &DownLoad::DLComplete, &dl, [&] { done = true; });
        resetPeak();
        const qint64 before = statusKb("VmRSS:");
        QElapsedTimer t;
        t.start();
        dl.GetFileInformation();
        dl.DownLoad_();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        peakKb = qMax(peakKb, statusKb("VmHWM:") - before);
        if (done && QFileInfo(dir + QStringLiteral("/dl.bin")).size() == kSize) best = qMin(best, ms);
        QFile::remove(dir + QStringLiteral("/dl.bin"));
    }
    Bench::figure(QStringLiteral("download-ms"), best);
    Bench::figure(QStringLiteral("download-bare-ms"), bestBare);
    Bench::figure(QStringLiteral("download-ratio"), best / bestBare);
    Bench::figure(QStringLiteral("download-peak-rss-mb"), double(peakKb) / 1024.0);
}

const Bench::Register reg("download", run);

} // namespace
