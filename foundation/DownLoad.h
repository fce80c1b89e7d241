#pragma once
// The downloader: one file over HTTP into a local file, in chunks, with progress, rate and
// time-left reports, pause, cancel and resume, an optional online check and an optional question
// before an existing file is replaced. Everything runs on the UI thread; the waits let other
// events run, which is how Cancel and Pause reach a running download.
//
//   dl->setUrl(...); dl->setSaveLocation(...);
//   dl->GetFileInformation();   // status, length, resume support
//   dl->DownLoad();             // or DLResume() to continue a file a broken download left
//
// The bytes go to "<path>.part" as they arrive; only a complete download (its length checked
// against Content-Length) replaces the file at the path, in one rename, so a failed one never
// destroys the old file and leaves the part behind for DLResume. Before the part's first byte the
// download writes what the reply named (address, strong validator, whole length) beside it, in
// "<path>.part.origin", and only a record written whole counts. That record is what makes the part
// the downloader's own: a part without it, a part with another name (a hard link), or a record in
// another form, is somebody else's file and is never changed or removed (the download then fails).
// Neither file is ever waited on (a FIFO there is no file of ours). A download takes a 200, or a
// 206 that covers the file from its first byte to its last; any other answer is no whole file.
// DLResume continues only that part, never a file it did not write, and only against that
// record: it asks with If-Range and the recorded validator, and appends a partial answer only
// when it names that validator; any other answer fetches the file whole, which starts the part
// afresh. A part as long as its record is complete and is put in place without a request.
// Redirects are followed within the same scheme or to https, a few at most; a transfer that
// receives nothing for idleTimeoutMs() ends with an error.
#include <functional>
#include <QElapsedTimer>
#include <QIODevice>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantMap>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

class DownLoad : public QObject {
    Q_OBJECT
public:
    explicit DownLoad(QObject *parent = nullptr);
    ~DownLoad() override;

    // The control's size on its form, whatever the host gives it (twips).
    static constexpr int kSizeTwips = 480;

    // Codes raised through DLECode; a refused request passes the server's status (401, 403).
    enum ErrorCode : qint32 {
        DownloadFailed = 1, // while downloading or resuming
        FileNotFound = 2,   // the server answered 404
        HeadersFailed = 3,  // the response headers could not be read
        Cancelled = 4,
        NoConnection = 5,
        ResumeFileNotFound = 6, // nothing at the save location to resume
        ResumeNotSupported = 7,
        Unauthorized = 401,
        AccessDenied = 403,
    };

    // ---- properties ----
    bool InDL() const { return m_inDL; }
    bool AResume() const { return m_resumeSupported; }
    bool CPause() const { return m_pause; }
    bool CCancel() const { return m_cancel; }
    qint32 ROLLBACK() const { return m_rollback; }
    void setROLLBACK(qint32 v) { m_rollback = v; }
    bool ResumeSupported() const { return m_resumeSupported; }
    bool Connected() const { return m_connected; }
    bool PromptOverwrite() const { return m_promptOverwrite; }
    void setPromptOverwrite(bool v);
    bool OnlineCheck() const { return m_onlineCheck; }
    void setOnlineCheck(bool v);
    bool KeepType() const { return m_keepType; }
    void setKeepType(bool v);
    bool FileExists() const { return m_fileExists; }
    qint64 FileSize() const { return m_fileSize; }
    QString Url() const { return m_url; }
    void setUrl(const QString &v);
    qint32 CHUNK() const { return m_chunk; }
    void setCHUNK(qint32 v);
    QString SaveLocation() const { return m_saveLocation; }
    void setSaveLocation(const QString &v);
    // How long a request may receive nothing before it ends with an error (ms; 0 = no limit).
    int idleTimeoutMs() const { return m_idleTimeoutMs; }
    void setIdleTimeoutMs(int ms) { m_idleTimeoutMs = ms; }
    static constexpr int kDefaultIdleTimeoutMs = 30000;
    static constexpr int kMaxRedirects = 5;

    // Saved properties of the host form: read when the form loads (missing keys take their
    // defaults), written back with the same keys. Keys: URL, CHUNK, SaveLocation, KeepType,
    // OnlineCheck, PromptOverwrite.
    void ReadProperties(const QVariantMap &bag);
    QVariantMap WriteProperties() const;
    // Properties assigned since the control was created or its properties were read.
    QSet<QString> changedProperties() const { return m_changed; }

    // ---- methods ----
    void DownLoad_(); // the control's DownLoad method (a member may not share the class name)
    void GetFileInformation();
    void Cancel();
    void DLResume();
    void Pause(bool blnPause);

    // ---- texts ----
    static QString formatRate(double bytesPerSecond);
    static QString formatTimeLeft(double seconds);
    // Path for KeepType: the save location with the extension of the URL's file name, whatever it
    // is; empty when the save location is too short for the rule.
    static QString keepTypePath(const QString &saveLocation, const QString &url, bool *ok = nullptr);
    // A redirect is followed within its scheme or from http up to https; never down to http,
    // never to another scheme.
    static bool redirectAllowed(const QUrl &from, const QUrl &to);
    // The side file a download writes before it replaces the file at `path`.
    static QString partPath(const QString &path);
    // The record of the reply that began that part.
    static QString originPath(const QString &path);

    // ---- seams ----
    // How the computer is connected: bit 1 modem, 2 local network, 4 proxy; 0 = not connected.
    using ConnectionQuery = std::function<int()>;
    static void setConnectionQuery(ConnectionQuery q); // empty restores the real one
    // The input box of the overwrite question (prompt, title, default) -> answer ("" = none).
    using InputBox = std::function<QString(const QString &, const QString &, const QString &)>;
    static void setInputBox(InputBox box);
    static QString inputBox(const QString &prompt, const QString &title, const QString &def);

signals:
    void DLComplete();
    void DLError(const QString &lpErrorDescription);
    void DLECode(qint32 lErrorCode);
    void RecievedBytes(qint64 lnumBYTES);
    void Percent(qint32 lPercent);
    void StatusChange(const QString &lpStatus);
    void Rate(const QString &lpRate);
    void TimeLeft(const QString &lpTime);
    void ConnectionState(const QString &strState);

private:
    enum class Wait { Headers, Data };
    bool connectionCheck();
    bool refuseWhileRunning();
    bool offline(); // the connection condition of DownLoad and DLResume
    QNetworkReply *startGet(const QUrl &url, qint64 rangeFrom, const QByteArray &ifRange);
    // Sends the GET and follows redirects; the reply with the answer's headers (a redirect that
    // may not be followed stays the answer), or null when the request has gone.
    QNetworkReply *request(qint64 rangeFrom, const QByteArray &ifRange = {});
    bool waitFor(QNetworkReply *reply, Wait what);
    void dropReply();
    int statusOf(QNetworkReply *reply) const;
    // The reply to a request without a range holds the whole file; its length (-1 unknown).
    bool wholeFile(QNetworkReply *reply, qint64 *length) const;
    bool choosePath(QString &path);
    // The chunk loop shared by DownLoad and DLResume. `base` is what the file held before.
    enum class Loop { Done, Cancelled, Failed };
    Loop receive(QFile &file, qint64 base, qint64 expected);
    bool chunkListened() const;
    void reportChunk(qint64 received, qint64 base, double secs);
    // The reply whose body began a part file: the address asked for, its strong validator and
    // the file's whole length (-1 unknown).
    struct Origin {
        enum State { None, Ours, Foreign }; // no record; one of ours; a file of somebody else's
        State state = None;
        QString url;
        QByteArray validator;
        qint64 length = -1;
    };
    static Origin originOf(const QString &url, QNetworkReply *reply, qint64 length);
    static bool writeOrigin(const QString &path, const Origin &origin);
    static Origin readOrigin(const QString &path);
    // The part is a regular file of one name that a record of ours vouches for.
    static bool ownPart(const QString &path, const Origin &record);
    // Opens a new part for `origin`'s reply, its record written before the first byte; false,
    // with nothing touched, when the part or the record at the path is not the downloader's own.
    static bool beginPart(const QString &path, QFile &file, const Origin &origin);
    // Opens the part (a new one when `begin` names the reply that begins it: its record is
    // written before the first byte), runs the loop and, when the reply was whole (and the part
    // has `total` bytes, when that is known), puts the file in place.
    void transfer(const QString &path, const Origin *begin, qint64 base, qint64 expected, qint64 total);
    // Puts the whole part in place and reports the download complete.
    void complete(const QString &path);
    void downloadError();
    void markChanged(const char *key);

    QNetworkAccessManager *m_nam = nullptr;
    QPointer<QNetworkReply> m_reply; // the request GetFileInformation left for DownLoad

    QString m_url;
    qint32 m_chunk = 1024;
    QString m_saveLocation;
    bool m_keepType = false;
    bool m_onlineCheck = false;
    bool m_promptOverwrite = false;
    qint32 m_rollback = 0;
    bool m_inDL = false;
    bool m_resumeSupported = false;
    bool m_connected = false;
    bool m_fileExists = false;
    qint64 m_fileSize = 0;
    bool m_pause = false;
    bool m_cancel = false;
    bool m_running = false; // a download or resume is inside its loop
    QElapsedTimer m_clock;  // monotonic; basis of the rate
    qint64 m_startMs = 0;
    int m_idleTimeoutMs = kDefaultIdleTimeoutMs;
    // The last time-left text, kept while its rounded seconds stay the same.
    qint64 m_leftKey = -1;
    QString m_leftText;
    QSet<QString> m_changed;
};
