/*
 * Serves scripted HTTP answers on a loopback port for tests. Each connection's bytes are collected
 * until the blank line that ends a request head; the head is then stored in requests and answered
 * by answer(). answer() picks, in order, no answer at all, a trickling body, an endless body, a
 * redirect, or the scripted answer built from status, validators and Range. The body of a scripted
 * answer is cut into pieces that sendParts() writes pieceDelayMs apart, ending with a close, an
 * abort or silence. The public fields are read only when a request arrives, so a test can change
 * them between requests.
 */
#include "support/LoopbackHttp.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

LoopbackHttp::LoopbackHttp()
{
    // Port 0 lets the system choose a free port; base() reads it back with serverPort().
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = nextPendingConnection()) {
            // Everything received on the socket so far becomes the head, including any bytes after
            // the blank line.
            connect(s, &QTcpSocket::readyRead, s, [this, s] {
                m_pending[s] += s->readAll();
                if (!m_pending[s].contains("\r\n\r\n")) return;
                const QByteArray head = m_pending.take(s);
                requests << head;
                answer(s, head);
            });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

QString LoopbackHttp::base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

QString LoopbackHttp::url(const QString &name) const { return base() + '/' + name; }

QByteArray LoopbackHttp::lastHeader(const QByteArray &name) const
{
    // With no requests yet, value(-1) gives an empty head, and the lookup returns "".
    return headerOf(requests.value(requests.size() - 1), name);
}

QByteArray LoopbackHttp::headerOf(const QByteArray &head, const QByteArray &name)
{
    // The name matches without regard to case, and the first matching line wins. The trimmed value
    // drops the '\r', so "Range: bytes=10-\r" gives "bytes=10-".
    for (const QByteArray &line : head.split('\n'))
        if (line.toLower().startsWith(name.toLower() + ':')) return line.mid(name.size() + 1).trimmed();
    return {};
}

void LoopbackHttp::answer(QTcpSocket *s, const QByteArray &head)
{
    if (silentHead) return;
    if (mode == Trickle) {
        // The header promises 100000 bytes, but only "1" is sent, then "0" once a second. The
        // timer is a child of the socket, so it stops when the socket is deleted.
        s->write(version + " 200 OK\r\nContent-Length: 100000\r\nConnection: close\r\n\r\n1");
        auto *t = new QTimer(s);
        connect(t, &QTimer::timeout, s, [s] { s->write("0"); });
        t->start(1000);
        return;
    }
    if (mode == Endless) {
        s->write(version + " 200 OK\r\nConnection: close\r\n\r\n1.3");
        const QByteArray chunk(64 * 1024, '0');
        // More is written only when less than one chunk is still pending, so the outgoing buffer
        // stays between one and two chunks.
        connect(s, &QTcpSocket::bytesWritten, s, [s, chunk] {
            if (s->bytesToWrite() < chunk.size()) s->write(chunk);
        });
        s->write(chunk);
        return;
    }
    // The path is the second token of the request line: "GET /file.bin HTTP/1.1" gives
    // "/file.bin", so keys in redirects need their leading slash.
    const QByteArray path = head.left(head.indexOf('\r')).split(' ').value(1);
    if (redirects.contains(path)) {
        s->write(version + " 302 Found\r\nLocation: " + redirects.value(path)
                 + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        s->disconnectFromHost();
        return;
    }
    // The file is the body for 2xx except 204, errorBody is the body for 3xx and above, and 1xx
    // gets none.
    QByteArray body = status >= 200 && status < 300 && status != 204 ? file : QByteArray();
    if (status >= 300) body = errorBody;
    int code = status;
    QByteArray extra;
    if (!etag.isEmpty()) extra += "ETag: " + etag + "\r\n";
    if (!lastModified.isEmpty()) extra += "Last-Modified: " + lastModified + "\r\n";
    qint64 from = -1;
    const QByteArray range = headerOf(head, "range");
    // Only the start of the range is used, so "bytes=100-199" gives from = 100, and the answer
    // runs to the end of the file.
    if (range.startsWith("bytes=")) from = range.mid(6).split('-').value(0).trimmed().toLongLong();
    const QByteArray ifRange = headerOf(head, "if-range");
    const bool current = ignoreIfRange || ifRange.isEmpty() || ifRange == etag || ifRange == lastModified;
    // A Range is served only for status 200 when honourRange is set and If-Range is current;
    // otherwise the full scripted answer goes out.
    if (from >= 0 && honourRange && status == 200 && current) {
        code = 206;
        if (!validatorsOnPartial) extra.clear();
        // For a 1000-byte file and from = 100, this gives "Content-Range: bytes 100-999/1000".
        extra += "Content-Range: bytes " + QByteArray::number(from) + '-' + QByteArray::number(file.size() - 1) + '/'
                 + QByteArray::number(file.size()) + "\r\n";
        body = file.mid(from);
    }
    // Content-Length is taken before the drop and silence truncations, so those answers stop short
    // of their stated length.
    if (sendLength && code != 204) extra += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    s->write(version + ' ' + QByteArray::number(code) + " X\r\n" + extra + "Connection: close\r\n\r\n");
    const bool silent = silentAfter >= 0;
    if (dropAfter >= 0) body = body.left(dropAfter);
    if (silent) body = body.left(silentAfter);
    QList<QByteArray> parts;
    int at = 0;
    // For a 10-byte body and pieces {3, 4}, the parts are 3, 4 and a last 3; with no pieces the
    // body goes as one part.
    for (int n : pieces) {
        parts << body.mid(at, n);
        at += n;
    }
    if (at < body.size()) parts << body.mid(at);
    sendParts(s, parts, dropAfter >= 0, silent);
}

// Writes one part, then schedules the rest after pieceDelayMs. The QPointer stops the chain once
// the socket has been deleted on disconnect. When no parts remain, the connection is left open
// when silent, reset when dropping, and closed normally otherwise.
void LoopbackHttp::sendParts(QTcpSocket *s, QList<QByteArray> parts, bool drop, bool silent)
{
    if (parts.isEmpty()) {
        if (silent) return;
        if (drop)
            s->abort();
        else
            s->disconnectFromHost();
        return;
    }
    s->write(parts.takeFirst());
    s->flush();
    QPointer<QTcpSocket> guard(s);
    QTimer::singleShot(pieceDelayMs, this, [this, guard, parts, drop, silent] {
        if (guard) sendParts(guard, parts, drop, silent);
    });
}
