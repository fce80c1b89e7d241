#pragma once
// An HTTP server on loopback started in the test. One scripted answer per request: status, body in
// pieces sent apart, an optional drop after a number of body bytes, ranges honoured (206) or
// ignored (200), validators with If-Range (and a 206 without them), redirects, a server that
// stops sending or never answers, and two bad servers: one that trickles its body a byte a
// second, one whose body never ends.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

class LoopbackHttp : public QTcpServer {
public:
    enum Mode {
        Scripted, // the fields below
        Trickle,  // 200, Content-Length 100000, then one byte a second
        Endless,  // 200 without a length, then a body that never ends
    };
    Mode mode = Scripted;
    int status = 200;
    QByteArray version = "HTTP/1.1";
    QByteArray file;                                  // the body of a 2xx answer (none for 204)
    QByteArray errorBody = "<html>error page</html>"; // the body of any other status
    QList<int> pieces; // sizes of the body's pieces, sent pieceDelayMs apart; empty: one piece
    int pieceDelayMs = 20;
    int dropAfter = -1;      // close the connection after that many body bytes
    int silentAfter = -1;    // after that many body bytes send nothing more, connection open
    bool silentHead = false; // accept the request and never answer it
    bool sendLength = true;  // a Content-Length header
    bool honourRange = true;
    bool ignoreIfRange = false; // serve a Range whatever If-Range names
    QByteArray etag;            // sent as ETag, and a Range is served only when If-Range matches it
    QByteArray lastModified;
    bool validatorsOnPartial = true;         // a 206 names ETag and Last-Modified as the 200 does
    QHash<QByteArray, QByteArray> redirects; // request path -> Location of a 302
    QList<QByteArray> requests;              // raw request heads

    LoopbackHttp();

    // "http://127.0.0.1:port", no slash at the end.
    QString base() const;
    QString url(const QString &name = QStringLiteral("file.bin")) const;
    // A header of the last request ("" when it had none).
    QByteArray lastHeader(const QByteArray &name) const;
    QByteArray lastRange() const { return lastHeader("range"); }
    static QByteArray headerOf(const QByteArray &head, const QByteArray &name);

private:
    void answer(QTcpSocket *s, const QByteArray &head);
    void sendParts(QTcpSocket *s, QList<QByteArray> parts, bool drop, bool silent);
    QHash<QTcpSocket *, QByteArray> m_pending;
};
