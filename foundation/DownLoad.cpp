#include "foundation/DownLoad.h"

#include "foundation/MsgBox.h"
#include "foundation/Platform.h"

#include <cmath>
#include <filesystem>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMetaMethod>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTimer>
#include <QUrl>

namespace {

const QString kDefaultSaveLocation = QStringLiteral("C:\\File1.tmp");
constexpr qint32 kDefaultChunk = 1024;
// What the reply may hold before the download reads it: the socket waits beyond that, so a
// large file never sits in memory.
constexpr qint64 kReadBuffer = 4 << 20;
// The data wait ends once this much is waiting, or kGatherMs after the first bytes came: every
// wake-up costs an event loop and its timers, so a fast transfer is taken in large blocks and a
// slow one still reports its progress at once to the eye.
constexpr qint64 kBlock = 1 << 20;
constexpr int kGatherMs = 20;

DownLoad::ConnectionQuery &connectionQuery()
{
    static DownLoad::ConnectionQuery q;
    return q;
}

DownLoad::InputBox &inputBoxHook()
{
    static DownLoad::InputBox b;
    return b;
}

// The system's connected state: an interface that is up with an address (modem for a
// point-to-point one, else local network), and a proxy when one is configured for the web.
int systemConnectionFlags()
{
    int flags = 0;
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        const auto f = i.flags();
        if (!(f & QNetworkInterface::IsUp) || !(f & QNetworkInterface::IsRunning) || (f & QNetworkInterface::IsLoopBack)
            || i.addressEntries().isEmpty())
            continue;
        flags |= (f & QNetworkInterface::IsPointToPoint) ? 1 : 2;
    }
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(
        QNetworkProxyQuery(QUrl(QStringLiteral("http://example.invalid/"))));
    for (const QNetworkProxy &p : proxies)
        if (p.type() != QNetworkProxy::NoProxy && p.type() != QNetworkProxy::DefaultProxy) flags |= 4;
    return flags;
}

// Replaces the file at `path` by `part` in one rename that takes the old file's place, so no
// side file is needed (the old one stays when the rename cannot be done).
bool replaceWith(const QString &part, const QString &path)
{
    if (QFileInfo(path).absoluteFilePath() == QFileInfo(part).absoluteFilePath()) return true;
    std::error_code ec;
    std::filesystem::rename(QFile(part).filesystemFileName(), QFile(path).filesystemFileName(), ec);
    return !ec;
}

// A Content-Range header: "bytes first-last/length", "*" for a length the server does not know.
const QRegularExpression &contentRange()
{
    static const QRegularExpression re(QStringLiteral("^\\s*bytes\\s+(\\d+)-(\\d+)/(\\d+|\\*)\\s*$"));
    return re;
}

// The origin record: "url=", "validator=" and "length=" lines, a few hundred bytes.
constexpr qint64 kMaxOriginBytes = 64 * 1024;

} // namespace

DownLoad::DownLoad(QObject *parent)
    : QObject(parent), m_nam(new QNetworkAccessManager(this)), m_saveLocation(kDefaultSaveLocation)
{
    setObjectName(QStringLiteral("DownLoad"));
    m_clock.start();
}

DownLoad::~DownLoad() { dropReply(); }

// ---- properties ----

void DownLoad::markChanged(const char *key) { m_changed.insert(QString::fromLatin1(key)); }

void DownLoad::setPromptOverwrite(bool v)
{
    m_promptOverwrite = v;
    markChanged("PromptOverwrite");
}
void DownLoad::setOnlineCheck(bool v)
{
    m_onlineCheck = v;
    markChanged("OnlineCheck");
}
void DownLoad::setKeepType(bool v)
{
    m_keepType = v;
    markChanged("KeepType");
}
void DownLoad::setUrl(const QString &v)
{
    m_url = v;
    markChanged("URL");
}
void DownLoad::setCHUNK(qint32 v)
{
    m_chunk = v;
    markChanged("CHUNK");
}
void DownLoad::setSaveLocation(const QString &v)
{
    m_saveLocation = v;
    markChanged("SaveLocation");
}

void DownLoad::ReadProperties(const QVariantMap &bag)
{
    m_url = bag.value(QStringLiteral("URL"), QString()).toString();
    m_chunk = bag.value(QStringLiteral("CHUNK"), kDefaultChunk).toInt();
    m_saveLocation = bag.value(QStringLiteral("SaveLocation"), kDefaultSaveLocation).toString();
    m_keepType = bag.value(QStringLiteral("KeepType"), false).toBool();
    m_onlineCheck = bag.value(QStringLiteral("OnlineCheck"), false).toBool();
    m_promptOverwrite = bag.value(QStringLiteral("PromptOverwrite"), false).toBool();
    m_changed.clear();
}

QVariantMap DownLoad::WriteProperties() const
{
    return {{QStringLiteral("URL"), m_url},
            {QStringLiteral("CHUNK"), m_chunk},
            {QStringLiteral("SaveLocation"), m_saveLocation},
            {QStringLiteral("KeepType"), m_keepType},
            {QStringLiteral("OnlineCheck"), m_onlineCheck},
            {QStringLiteral("PromptOverwrite"), m_promptOverwrite}};
}

// ---- seams ----

void DownLoad::setConnectionQuery(ConnectionQuery q) { connectionQuery() = std::move(q); }
void DownLoad::setInputBox(InputBox box) { inputBoxHook() = std::move(box); }

QString DownLoad::inputBox(const QString &prompt, const QString &title, const QString &def)
{
    // Without an input box nobody can answer: as if the operator kept the offered path.
    return inputBoxHook() ? inputBoxHook()(prompt, title, def) : def;
}

// ---- texts ----

QString DownLoad::formatRate(double r)
{
    if (!std::isfinite(r) || r < 0) return QString();
    if (r <= 1023) return QString::number(qRound64(r)) + QStringLiteral(" Bytes/S");
    if (r >= 1024 && r <= 1048575)
        return QString::number(std::round(r / 1024.0 * 100.0) / 100.0, 'g', 12) + QStringLiteral(" KB/S");
    return QString();
}

QString DownLoad::formatTimeLeft(double t)
{
    if (!std::isfinite(t)) return QString();
    // Rounded first, so 59.6 seconds is "1 min 0 sec" and never "0 hr 1 min".
    const qint64 s = qRound64(t);
    if (s >= 0 && s <= 59) return QString::number(s) + QStringLiteral(" sec");
    if (s >= 60 && s <= 3599)
        return QString::number(s / 60) + QStringLiteral(" min ") + QString::number(s % 60) + QStringLiteral(" sec");
    const qint64 minutes = qRound64(double(s) / 60.0);
    return QString::number(minutes / 60) + QStringLiteral(" hr ") + QString::number(minutes % 60)
           + QStringLiteral(" min");
}

QString DownLoad::keepTypePath(const QString &save, const QString &url, bool *ok)
{
    if (ok) *ok = true;
    // The rule looks for the "." from the sixth-last character on; a shorter location has none.
    if (save.size() <= 5) {
        if (ok) *ok = false;
        return QString();
    }
    // Only a dot of the file name counts: one in a folder's name would put the file elsewhere.
    const auto nameStart = [](const QString &p) {
        return qMax(p.lastIndexOf(QLatin1Char('/')), p.lastIndexOf(QLatin1Char('\\'))) + 1;
    };
    const qsizetype saveDot = save.indexOf(QLatin1Char('.'), qMax(save.size() - 6, nameStart(save)));
    const qsizetype urlDot = url.size() > 5 ? url.indexOf(QLatin1Char('.'), qMax(url.size() - 6, nameStart(url))) : -1;
    if (saveDot < 0 || urlDot < 0) return save;
    return save.left(saveDot + 1) + url.mid(urlDot + 1);
}

QString DownLoad::partPath(const QString &path) { return path + QStringLiteral(".part"); }

QString DownLoad::originPath(const QString &path) { return partPath(path) + QStringLiteral(".origin"); }

bool DownLoad::writeOrigin(const QString &path, const Origin &o)
{
    QSaveFile f(originPath(path));
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QByteArray text = "url=" + o.url.toUtf8() + "\nvalidator=" + o.validator
                            + "\nlength=" + QByteArray::number(o.length) + '\n';
    // commit() puts the file in place even when the disk refused the buffered bytes (a full disk
    // leaves an empty record, somebody else's by its form, for good): the record counts only once
    // every byte has reached the file, and is dropped otherwise.
    if (f.write(text) != text.size() || !f.flush()) return false;
    return f.commit();
}

DownLoad::Origin DownLoad::readOrigin(const QString &path)
{
    Origin o;
    const QString at = originPath(path);
    QByteArray data;
    // Read as the start-up files are: a FIFO there never holds the download.
    const Platform::SmallFile kind = Platform::readSmallFile(at, kMaxOriginBytes, &data);
    if (kind == Platform::SmallFile::Missing && !QFileInfo(at).isSymLink()) {
        o.state = Origin::None;
        return o;
    }
    o.state = Origin::Foreign;
    if (kind != Platform::SmallFile::Readable || QFileInfo(at).isSymLink() || !data.endsWith('\n')) return o;
    // Exactly the three lines writeOrigin writes; anything else is a file of somebody else's.
    const QList<QByteArray> lines = data.chopped(1).split('\n');
    if (lines.size() != 3 || !lines[0].startsWith("url=") || !lines[1].startsWith("validator=")
        || !lines[2].startsWith("length="))
        return o;
    bool ok = false;
    const qint64 length = lines[2].mid(7).toLongLong(&ok);
    if (!ok || length < -1) return o;
    o.state = Origin::Ours;
    o.url = QString::fromUtf8(lines[0].mid(4));
    o.validator = lines[1].mid(10);
    o.length = length;
    return o;
}

bool DownLoad::ownPart(const QString &path, const Origin &record)
{
    const QFileInfo part(partPath(path));
    if (record.state != Origin::Ours || !part.isFile() || part.isSymLink()) return false;
    // A part with another name is a file that somebody also keeps under that name.
    std::error_code ec;
    return std::filesystem::hard_link_count(QFile(part.filePath()).filesystemFileName(), ec) == 1;
}

bool DownLoad::beginPart(const QString &path, QFile &file, const Origin &origin)
{
    const Origin record = readOrigin(path);
    if (record.state == Origin::Foreign) return false;
    const QFileInfo part(partPath(path));
    const bool exists = part.exists() || part.isSymLink();
    // A part that no record of ours vouches for is somebody else's file.
    if (exists && !ownPart(path, record)) return false;
    // First a record that allows no resume, so that the part stays known as ours and the record
    // never names bytes of another reply, wherever the run breaks off; the real one follows
    // once the part is empty.
    if (!writeOrigin(path, Origin{Origin::Ours, origin.url, {}, -1})) return false;
    if (!Platform::openWritable(file, partPath(path),
                                exists ? Platform::WriteOpen::Truncate : Platform::WriteOpen::CreateNew)) {
        if (record.state == Origin::None) QFile::remove(originPath(path));
        return false;
    }
    if (writeOrigin(path, origin)) return true;
    // A disk that took the first record but not this one: the part is empty and ours, and
    // neither file is left for a later call to find.
    file.close();
    QFile::remove(partPath(path));
    QFile::remove(originPath(path));
    return false;
}

// ---- the request ----

bool DownLoad::connectionCheck()
{
    const int flags = connectionQuery() ? connectionQuery()() : systemConnectionFlags();
    if (flags & 1) emit ConnectionState(QStringLiteral("Connected Via Modem."));
    if (flags & 2) emit ConnectionState(QStringLiteral("Connected Via LAN."));
    if (flags & 4) emit ConnectionState(QStringLiteral("Connected Through A Proxy."));
    return flags != 0;
}

QNetworkReply *DownLoad::startGet(const QUrl &url, qint64 rangeFrom, const QByteArray &ifRange)
{
    dropReply();
    QNetworkRequest req{url};
    // The file's own bytes: no transparent decompression, so Content-Length is the file's length.
    req.setRawHeader("Accept-Encoding", "identity");
    // Redirects are followed by request(): the reply of each stays a reply of its own (Qt's own
    // following can leave the redirect's headers merged into the answer's).
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (rangeFrom >= 0) {
        req.setRawHeader("Range", "bytes=" + QByteArray::number(rangeFrom) + '-');
        // The rest only of the same file; a changed one comes whole.
        if (!ifRange.isEmpty()) req.setRawHeader("If-Range", ifRange);
    }
    QNetworkReply *reply = m_nam->get(req);
    reply->setReadBufferSize(kReadBuffer);
    m_reply = reply;
    return reply;
}

bool DownLoad::redirectAllowed(const QUrl &from, const QUrl &to)
{
    const QString a = from.scheme().toLower(), b = to.scheme().toLower();
    const bool web = b == QLatin1String("http") || b == QLatin1String("https");
    return web && (a == b || (a == QLatin1String("http") && b == QLatin1String("https")));
}

QNetworkReply *DownLoad::request(qint64 rangeFrom, const QByteArray &ifRange)
{
    QUrl url(m_url);
    for (int hops = 0;; ++hops) {
        QNetworkReply *reply = startGet(url, rangeFrom, ifRange);
        if (!waitFor(reply, Wait::Headers)) return nullptr;
        const int code = statusOf(reply);
        const bool redirect = code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
        const QByteArray location = reply->rawHeader("Location").trimmed();
        if (m_cancel || !redirect || location.isEmpty() || hops == kMaxRedirects) return reply;
        const QUrl next = url.resolved(QUrl::fromEncoded(location));
        if (!redirectAllowed(url, next)) return reply;
        url = next;
    }
}

void DownLoad::dropReply()
{
    if (QNetworkReply *r = m_reply.data()) {
        m_reply.clear();
        r->disconnect(this);
        r->abort();
        r->deleteLater();
    }
}

// Lets other events run until the reply has its headers (or has ended), or, for Data, until a
// block is waiting, the first bytes have waited kGatherMs, or the reply has ended; a Cancel also
// ends the wait. False when the reply
// has gone, or when it received nothing for the idle time-out (the request is then dropped).
bool DownLoad::waitFor(QNetworkReply *reply, Wait what)
{
    QElapsedTimer since; // the first bytes waiting
    QTimer gather;       // ends the gathering of a slow transfer's bytes
    gather.setSingleShot(true);
    const auto ready = [&] {
        if (!m_reply || m_reply.data() != reply) return true;
        if (m_cancel || reply->isFinished()) return true;
        if (what == Wait::Headers) return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        const qint64 waiting = reply->bytesAvailable();
        if (waiting >= kBlock) return true;
        if (waiting <= 0) return false;
        if (!since.isValid()) {
            since.start();
            gather.start(kGatherMs);
        }
        return since.elapsed() >= kGatherMs;
    };
    if (ready()) return m_reply.data() == reply;
    QEventLoop loop;
    connect(&gather, &QTimer::timeout, &loop, [&] {
        // Its time has come, even when the timer fired a little early.
        if (ready() || reply->bytesAvailable() > 0) loop.quit();
    });
    const auto wake = [&] {
        if (ready()) loop.quit();
    };
    // Anything the reply receives starts the idle time again: the time of the last activity is
    // kept, and the timer, when it fires, waits out the rest (restarting it for every piece of a
    // fast transfer would cost more than the piece).
    QTimer idle;
    idle.setSingleShot(true);
    QElapsedTimer lastActivity;
    lastActivity.start();
    bool idleOut = false;
    connect(&idle, &QTimer::timeout, &loop, [&] {
        const qint64 quiet = lastActivity.elapsed();
        if (quiet < m_idleTimeoutMs) {
            idle.start(int(m_idleTimeoutMs - quiet));
            return;
        }
        idleOut = true;
        loop.quit();
    });
    const auto activity = [&] {
        lastActivity.restart();
        wake();
    };
    QMetaObject::Connection c1 = connect(reply, &QNetworkReply::metaDataChanged, &loop, activity);
    QMetaObject::Connection c2 = connect(reply, &QIODevice::readyRead, &loop, activity);
    QMetaObject::Connection c3 = connect(reply, &QNetworkReply::finished, &loop, wake);
    QMetaObject::Connection c4 = connect(reply, &QObject::destroyed, &loop, &QEventLoop::quit);
    QMetaObject::Connection c5 = connect(this, &DownLoad::StatusChange, &loop, wake); // Cancel says so
    // A cancel raised from a handler that says nothing still ends the wait soon.
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, wake);
    poll.start(100);
    if (m_idleTimeoutMs > 0) idle.start(m_idleTimeoutMs);
    loop.exec();
    for (const auto &c : {c1, c2, c3, c4, c5}) disconnect(c);
    if (idleOut && !ready()) {
        dropReply();
        return false;
    }
    return m_reply.data() == reply;
}

DownLoad::Origin DownLoad::originOf(const QString &url, QNetworkReply *reply, qint64 length)
{
    // If-Range takes a strong validator: an ETag unless it is weak, else the date.
    QByteArray validator = reply->rawHeader("ETag").trimmed();
    if (validator.isEmpty() || validator.startsWith("W/")) validator = reply->rawHeader("Last-Modified").trimmed();
    // A header folded over lines would break the record's lines.
    validator.replace('\r', ' ').replace('\n', ' ');
    return Origin{Origin::Ours, url, validator, length};
}

int DownLoad::statusOf(QNetworkReply *reply) const
{
    return reply ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

bool DownLoad::wholeFile(QNetworkReply *reply, qint64 *length) const
{
    const int status = statusOf(reply);
    if (status != 200 && status != 206) return false;
    const QVariant len = reply->header(QNetworkRequest::ContentLengthHeader);
    *length = len.isValid() ? len.toLongLong() : -1;
    if (status == 200) return true;
    // A server may answer a GET without a range with a part: only one from the file's first byte
    // to its last is the file.
    const QRegularExpressionMatch m = contentRange().match(QString::fromLatin1(reply->rawHeader("Content-Range")));
    bool firstOk = false, lastOk = false, totalOk = false;
    const qint64 first = m.captured(1).toLongLong(&firstOk), last = m.captured(2).toLongLong(&lastOk),
                 total = m.captured(3).toLongLong(&totalOk);
    if (!m.hasMatch() || !firstOk || !lastOk || !totalOk || first != 0 || total <= 0 || last != total - 1
        || (*length >= 0 && *length != total))
        return false;
    *length = total;
    return true;
}

// ---- methods ----

void DownLoad::GetFileInformation()
{
    // A new request would end the running download's.
    if (refuseWhileRunning()) return;
    if (m_cancel) m_cancel = false;
    if (m_onlineCheck) {
        if (connectionCheck()) {
            m_connected = true;
        } else {
            MsgBox::show(QStringLiteral("You are not currently connected to the internet!\r\n"
                                        "The download will be aborted!"),
                         MsgBox::OkOnly, MsgBox::NoIcon);
            m_connected = false;
            emit DLECode(NoConnection);
            emit DLError(QStringLiteral("No Connection Found!"));
            emit StatusChange(QStringLiteral("Download aborted, no connection present!"));
            return;
        }
    }
    emit StatusChange(QStringLiteral("Initiating Connection."));
    QNetworkReply *reply = request(-1);
    const bool alive = reply != nullptr;
    emit StatusChange(QStringLiteral("Connection Accepted, Retrieving File Information."));
    if (m_cancel) {
        m_cancel = false;
        dropReply();
        emit DLECode(Cancelled);
        emit StatusChange(QStringLiteral("cancelled."));
        return;
    }
    const int status = alive ? statusOf(reply) : 0;
    const auto refuse = [&](const char *text, qint32 code, const char *error, bool exists) {
        emit StatusChange(QString::fromLatin1(text));
        emit DLECode(code);
        emit DLError(QString::fromLatin1(error));
        m_fileExists = exists;
        m_fileSize = 0;
        dropReply();
    };
    switch (status) {
    case 401:
        m_resumeSupported = false;
        refuse("Unauthorized Access, Download Terminated!", Unauthorized, "Unauthorized Access!", true);
        return;
    case 403:
        m_resumeSupported = false;
        refuse("Access Denied, Download Terminated!", AccessDenied, "Access Denied!", true);
        return;
    case 404:
        emit DLError(QStringLiteral("File Not Found!"));
        emit StatusChange(QStringLiteral("File Not Found!"));
        emit DLECode(FileNotFound);
        m_fileExists = false;
        m_fileSize = 0;
        dropReply();
        return;
    default: break;
    }
    if (status < 200 || status > 299) {
        // No answer, or an answer that is not the file: nothing to download.
        m_fileExists = false;
        m_fileSize = 0;
        dropReply();
        emit DLError(QStringLiteral("Error Reading File Headers."));
        emit StatusChange(QStringLiteral("Error Reading File Headers!"));
        emit DLECode(HeadersFailed);
        return;
    }
    // Qt does not report the server's protocol version, so the answer's Accept-Ranges stands for
    // it; a server that cannot serve a range answers a resume with the whole file, which then
    // starts the part afresh.
    m_resumeSupported = reply->rawHeader("Accept-Ranges").trimmed().toLower() != "none";
    m_fileExists = true;
    m_startMs = m_clock.elapsed() - 1000;
    const QVariant len = reply->header(QNetworkRequest::ContentLengthHeader);
    m_fileSize = len.isValid() ? len.toLongLong() : 0;
    emit StatusChange(QStringLiteral("Retrieving File Information Complete!"));
}

void DownLoad::Cancel()
{
    m_cancel = true;
    emit StatusChange(QStringLiteral("Cancelling.."));
}

void DownLoad::Pause(bool blnPause)
{
    m_pause = blnPause;
    if (!blnPause) emit StatusChange(QStringLiteral("Unpausing"));
}

bool DownLoad::refuseWhileRunning()
{
    if (!m_running) return false;
    emit DLError(QStringLiteral("A Download Is Already Running!"));
    emit DLECode(DownloadFailed);
    return true;
}

bool DownLoad::offline()
{
    if (!m_onlineCheck || m_connected) return false;
    emit DLECode(NoConnection);
    emit DLError(QStringLiteral("No Connection Found!"));
    emit StatusChange(QStringLiteral("Download aborted, no connection present!"));
    dropReply();
    return true;
}

void DownLoad::downloadError()
{
    emit DLError(QStringLiteral("Error Downloading File from : ") + m_url);
    emit StatusChange(QStringLiteral("Download Aborted Due To Error In Download!"));
    emit DLECode(DownloadFailed);
    dropReply();
}

bool DownLoad::choosePath(QString &path)
{
    if (!QFileInfo::exists(path) || !m_promptOverwrite) return true;
    if (MsgBox::show(QStringLiteral("Would you like to overwrite the file at: ") + path + QStringLiteral(" ?"),
                     MsgBox::YesNo, MsgBox::Information, QStringLiteral("Overwrite?"))
        == MsgBox::Yes)
        return true;
    for (;;) {
        const QString answer = inputBox(QStringLiteral("Please type in a new file path and name.\r\n"
                                                       "Example: C:\\File2.txt"),
                                        QStringLiteral("New File..."), path);
        if (answer.isEmpty()) {
            MsgBox::show(QStringLiteral("You didn't specify a file!"), MsgBox::OkOnly, MsgBox::Exclamation,
                         QStringLiteral("Error!"));
            continue;
        }
        if (answer != path) {
            path = answer;
            return true;
        }
        if (MsgBox::show(QStringLiteral("You typed in the same file! Would you like type in a different file?"),
                         MsgBox::YesNo, MsgBox::Critical, QStringLiteral("Try Again?"))
            == MsgBox::No)
            return true;
    }
}

DownLoad::Loop DownLoad::receive(QFile &file, qint64 base, qint64 expected)
{
    QNetworkReply *reply = m_reply.data();
    qint64 received = 0;
    const qint64 chunk = qMax<qint64>(1, m_chunk);
    QByteArray block(kReadBuffer, Qt::Uninitialized);
    m_leftKey = -1;
    for (;;) {
        if (m_cancel) {
            m_cancel = false;
            file.close();
            emit DLECode(Cancelled);
            emit StatusChange(QStringLiteral("Cancelled."));
            dropReply();
            return Loop::Cancelled;
        }
        if (!waitFor(reply, Wait::Data)) return Loop::Failed;
        if (m_cancel) continue;
        if (reply->bytesAvailable() <= 0) {
            // The reply has ended: complete only without a network error, at full length and
            // with a body (an empty answer has no share of a file size to report).
            const bool ok = reply->error() == QNetworkReply::NoError && received > 0 && m_fileSize > 0
                            && (expected < 0 || received == expected);
            return ok ? Loop::Done : Loop::Failed;
        }
        // All that is waiting (the reply holds at most its read buffer) in one read into the
        // same buffer and one write; the events of each CHUNK of it follow in order.
        const qint64 got = reply->read(block.data(), kReadBuffer);
        if (got <= 0 || file.write(block.constData(), got) != got) return Loop::Failed;
        if (m_fileSize <= 0) // no file information: the share of nothing cannot be taken
            return Loop::Failed;
        // With nobody listening to the chunk events nothing can see them, nor pause or cancel
        // between them: the block counts at once.
        if (!chunkListened() && !m_pause) {
            received += got;
            continue;
        }
        const double secs = double(m_clock.elapsed() - m_startMs) / 1000.0;
        for (qint64 at = 0; at < got && !m_cancel; at += chunk) {
            received += qMin(chunk, got - at);
            reportChunk(received, base, secs);
            while (m_pause && !m_cancel) {
                QEventLoop loop;
                QTimer::singleShot(100, &loop, &QEventLoop::quit);
                loop.exec();
                emit StatusChange(QStringLiteral("Paused."));
            }
        }
    }
}

bool DownLoad::chunkListened() const
{
    static const QMetaMethod chunkSignals[] = {
        QMetaMethod::fromSignal(&DownLoad::Rate), QMetaMethod::fromSignal(&DownLoad::TimeLeft),
        QMetaMethod::fromSignal(&DownLoad::RecievedBytes), QMetaMethod::fromSignal(&DownLoad::Percent),
        QMetaMethod::fromSignal(&DownLoad::StatusChange)};
    for (const QMetaMethod &m : chunkSignals)
        if (isSignalConnected(m)) return true;
    return false;
}

void DownLoad::reportChunk(qint64 received, qint64 base, double secs)
{
    static const QMetaMethod rateSignal = QMetaMethod::fromSignal(&DownLoad::Rate);
    static const QMetaMethod leftSignal = QMetaMethod::fromSignal(&DownLoad::TimeLeft);
    static const QString receiving = QStringLiteral("Recieving File, Inputting DATA to File.");
    const double rate = secs > 0 ? double(received) / secs : 0.0;
    // As the resume reports it: the time left counts only the bytes of this call.
    const double left = double(m_fileSize - received) / rate;
    if (isSignalConnected(rateSignal)) emit Rate(formatRate(rate));
    if (isSignalConnected(leftSignal)) {
        // The text changes with its whole seconds only; formatting it for every chunk would cost
        // more than the chunk.
        const qint64 key = std::isfinite(left) && left >= 0 && left < 1e15 ? qRound64(left) : -2;
        if (key != m_leftKey || key == -2) {
            m_leftKey = key;
            m_leftText = formatTimeLeft(left);
        }
        emit TimeLeft(m_leftText);
    }
    emit RecievedBytes(received + base);
    emit Percent(qint32(qRound64(double(received + base) / double(m_fileSize) * 100.0)));
    emit StatusChange(receiving);
}

void DownLoad::DownLoad_()
{
    if (m_cancel || refuseWhileRunning()) return;
    if (offline()) return;
    QString path = m_saveLocation;
    if (m_keepType) {
        bool ok = false;
        path = keepTypePath(m_saveLocation, m_url, &ok);
        if (!ok) {
            downloadError();
            return;
        }
    }
    m_running = true;
    const auto finish = qScopeGuard([this] { m_running = false; });
    if (!choosePath(path)) return;

    // The request GetFileInformation left open, or a new one when it has been used up.
    QNetworkReply *reply = m_reply.data();
    if (!reply || (reply->isFinished() && reply->bytesAvailable() == 0)) {
        reply = request(-1);
        if (!reply) {
            downloadError();
            return;
        }
    }
    qint64 expected = -1;
    if (!wholeFile(reply, &expected)) {
        downloadError();
        return;
    }
    // This reply begins the part: a resume continues it only from the same file.
    const Origin begin = originOf(m_url, reply, expected);
    transfer(path, &begin, 0, expected, expected);
}

void DownLoad::transfer(const QString &path, const Origin *begin, qint64 base, qint64 expected, qint64 total)
{
    const QString writeTo = partPath(path);
    QFile file;
    const bool opened = begin ? beginPart(path, file, *begin)
                              : Platform::openWritable(file, writeTo, Platform::WriteOpen::Append);
    if (!opened) {
        downloadError();
        return;
    }
    emit StatusChange(QStringLiteral("Opening ") + path + QStringLiteral(" For DATA Input."));
    m_inDL = true;
    switch (receive(file, base, expected)) {
    case Loop::Cancelled: return;
    case Loop::Failed:
        file.close();
        downloadError();
        return;
    case Loop::Done: break;
    }
    // A write the disk refused may still wait in the file's buffer.
    const bool written = file.flush();
    file.close();
    // A resumed file must come out whole: what it held plus the rest.
    if (!written || (total > 0 && QFileInfo(writeTo).size() != total)) {
        downloadError();
        return;
    }
    complete(path);
}

void DownLoad::complete(const QString &path)
{
    if (!replaceWith(partPath(path), path)) {
        downloadError();
        return;
    }
    QFile::remove(originPath(path));
    m_inDL = false;
    emit DLComplete();
    emit StatusChange(QStringLiteral("Download Successful!"));
    dropReply();
}

void DownLoad::DLResume()
{
    if (m_cancel || refuseWhileRunning()) return;
    if (offline()) return;
    const QString path = m_saveLocation;
    // Only the part a download of ours left, vouched for by its record: a file at the path
    // itself may be anything (an older version, another file), and so may a part of somebody
    // else's; the rest of this one appended to it would be garbage.
    const Origin origin = readOrigin(path);
    if (!ownPart(path, origin)) {
        emit DLError(QStringLiteral("Resume File Not Found!"));
        emit DLECode(ResumeFileNotFound);
        emit StatusChange(QStringLiteral("Resume File Not Found, Aborting Download!"));
        return;
    }
    if (!m_resumeSupported) {
        emit DLError(QStringLiteral("Resume Not Supported!"));
        emit DLECode(ResumeNotSupported);
        emit StatusChange(QStringLiteral("Resume NotSupported, Aborting Download!"));
        return;
    }
    m_running = true;
    const auto finish = qScopeGuard([this] { m_running = false; });
    // The part continues only against the record of the reply that began it, this run's or an
    // earlier one's: without a strong validator and a length to hold the server to, or for
    // another address, nothing proves the rest belongs to the same file, and the part starts over.
    const qint64 have = QFileInfo(partPath(path)).size();
    const bool resumable = origin.url == m_url && !origin.validator.isEmpty() && origin.length > 0
                           && have <= origin.length;
    if (resumable && have == origin.length) {
        // Broken off after its last byte: the part is the whole recorded file, and a range from
        // its end has nothing to give.
        emit StatusChange(QStringLiteral("Opening ") + path + QStringLiteral(" For DATA Input."));
        m_inDL = true;
        complete(path);
        return;
    }
    QNetworkReply *reply = request(resumable ? have : -1, resumable ? origin.validator : QByteArray());
    if (reply && statusOf(reply) == 206 && resumable) {
        // Only the bytes from our offset on, of the recorded file, may be appended: the answer
        // must name the recorded validator (a server that ignored If-Range names another one, or
        // none); otherwise the file is fetched whole.
        const QRegularExpressionMatch m = contentRange().match(QString::fromLatin1(reply->rawHeader("Content-Range")));
        if (m.hasMatch() && m.captured(1).toLongLong() == have
            && originOf(m_url, reply, -1).validator == origin.validator) {
            const QVariant len = reply->header(QNetworkRequest::ContentLengthHeader);
            const qint64 expected = len.isValid() ? len.toLongLong() : -1;
            const qint64 total = m.captured(3) != QLatin1String("*") ? m.captured(3).toLongLong()
                                 : expected >= 0                     ? have + expected
                                                                     : origin.length;
            // The same validator with another length: the server contradicts itself, and
            // neither the part nor the old file may take its bytes.
            if (total != origin.length) {
                downloadError();
                return;
            }
            transfer(path, nullptr, have, expected, total);
            return;
        }
        reply = request(-1);
    }
    // The whole file: a fresh download that replaces the part, whatever the part held.
    qint64 expected = -1;
    if (!wholeFile(reply, &expected)) {
        downloadError();
        return;
    }
    const Origin begin = originOf(m_url, reply, expected);
    transfer(path, &begin, 0, expected, expected);
}
