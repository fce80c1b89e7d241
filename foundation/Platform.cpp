#include "foundation/Platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <iterator>
// winsock2.h before windows.h, which would bring in the old sockets header.
#include <winsock2.h>

#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Platform {

#ifdef Q_OS_WIN

SmallFile readSmallFile(const QString &path, qint64 cap, QByteArray *data, QString *why)
{
    if (data) data->clear();
    const QFileInfo info(path); // a shortcut target is followed by the system
    if (!info.exists()) return SmallFile::Missing;
    if (!info.isFile()) return SmallFile::NotRegular;
    if (info.size() > cap) return SmallFile::TooLarge;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (why) *why = f.errorString();
        return SmallFile::Unreadable;
    }
    const QByteArray bytes = f.read(cap + 1);
    if (bytes.size() > cap) return SmallFile::TooLarge;
    if (data) *data = bytes;
    return SmallFile::Readable;
}

bool openWritable(QFile &file, const QString &path, WriteOpen how)
{
    // Windows keeps pipes and devices out of the file system's folders: the kind can be looked
    // at first.
    const QFileInfo info(path);
    if (how == WriteOpen::CreateNew) {
        file.setFileName(path);
        return file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    if (!info.isFile() || info.isSymLink() || info.isShortcut()) return false;
    file.setFileName(path);
    return file.open(how == WriteOpen::Append ? QIODevice::WriteOnly | QIODevice::Append
                                              : QIODevice::WriteOnly | QIODevice::Truncate);
}

bool setSystemClock(const QDateTime &when)
{
    const QDateTime local = when.toLocalTime();
    SYSTEMTIME st{};
    st.wYear = WORD(local.date().year());
    st.wMonth = WORD(local.date().month());
    st.wDay = WORD(local.date().day());
    st.wHour = WORD(local.time().hour());
    st.wMinute = WORD(local.time().minute());
    st.wSecond = WORD(local.time().second());
    return SetLocalTime(&st) != 0;
}

QString executablePath()
{
    wchar_t buf[32768] = {};
    const DWORD n = GetModuleFileNameW(nullptr, buf, DWORD(std::size(buf)));
    return QDir::fromNativeSeparators(QString::fromWCharArray(buf, int(n)));
}

QString hostName(int *error)
{
    // gethostname needs the sockets library started in this process (else it fails with 10093);
    // Qt starts it only for its own sockets, which may come later. Started once for the program's
    // life: the library counts starts, so Qt's own start and clean-up stay balanced.
    static const int started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data);
    }();
    if (started != 0) {
        if (error) *error = started;
        return QString();
    }
    char buf[256] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0) {
        if (error) *error = WSAGetLastError();
        return QString();
    }
    return QString::fromLocal8Bit(buf);
}

DeadLock clearDeadLock(const QString &path, QString *why)
{
    // A running holder keeps its lock file open without sharing its deletion.
    if (DeleteFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16())))
        return DeadLock::Cleared;
    const DWORD e = GetLastError();
    if (e == ERROR_SHARING_VIOLATION) return DeadLock::HeldByLiveProcess;
    if (e == ERROR_FILE_NOT_FOUND) return DeadLock::Cleared;
    if (why) *why = qt_error_string(int(e));
    return DeadLock::Stuck;
}

bool isPrivateFolder(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isDir() && info.isWritable();
}

void *loadedSymbol(const char *library, const char *symbol)
{
    HMODULE module = GetModuleHandleA(library);
    return module ? reinterpret_cast<void *>(GetProcAddress(module, symbol)) : nullptr;
}

#else

SmallFile readSmallFile(const QString &path, qint64 cap, QByteArray *data, QString *why)
{
    if (data) data->clear();
    const QByteArray native = QFile::encodeName(path);
    // The open does not wait (a FIFO would block it) and the kind is taken from the opened file.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return SmallFile::Missing;
        if (why) *why = QString::fromLocal8Bit(std::strerror(errno));
        return SmallFile::Unreadable;
    }
    SmallFile kind = SmallFile::Readable;
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        kind = SmallFile::Unreadable;
    else if (!S_ISREG(st.st_mode))
        kind = SmallFile::NotRegular;
    else if (st.st_size > cap)
        kind = SmallFile::TooLarge;
    QByteArray buf;
    if (kind == SmallFile::Readable && data) {
        buf.resize(cap + 1);
        qsizetype got = 0;
        while (got < buf.size()) {
            const ssize_t n = ::read(fd, buf.data() + got, size_t(buf.size() - got));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                if (why) *why = QString::fromLocal8Bit(std::strerror(errno));
                kind = SmallFile::Unreadable;
                break;
            }
            if (n == 0) break;
            got += n;
        }
        if (got > cap) kind = SmallFile::TooLarge;
        buf.truncate(got);
    }
    ::close(fd);
    if (data && kind == SmallFile::Readable) *data = buf;
    return kind;
}

bool openWritable(QFile &file, const QString &path, WriteOpen how)
{
    const QByteArray native = QFile::encodeName(path);
    int flags = O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
    if (how == WriteOpen::CreateNew) flags |= O_CREAT | O_EXCL;
    if (how == WriteOpen::Append) flags |= O_APPEND;
    int fd = ::open(native.constData(), flags, 0666);
    while (fd < 0 && errno == EINTR) fd = ::open(native.constData(), flags, 0666);
    if (fd < 0) return false;
    // The kind is taken from the opened file; only a regular one is emptied, and then written
    // with the usual waiting writes.
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const int fl = regular ? ::fcntl(fd, F_GETFL) : -1;
    if (!regular || fl < 0 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0
        || (how == WriteOpen::Truncate && ::ftruncate(fd, 0) != 0)) {
        ::close(fd);
        return false;
    }
    const QIODevice::OpenMode mode = how == WriteOpen::Append ? QIODevice::WriteOnly | QIODevice::Append
                                                              : QIODevice::WriteOnly;
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool setSystemClock(const QDateTime &when)
{
    timespec ts{};
    ts.tv_sec = when.toSecsSinceEpoch();
    return clock_settime(CLOCK_REALTIME, &ts) == 0;
}

QString executablePath() { return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(); }

QString hostName(int *error)
{
    char buf[256] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0) {
        if (error) *error = errno;
        return QString();
    }
    return QString::fromLocal8Bit(buf);
}

DeadLock clearDeadLock(const QString &path, QString *why)
{
    const QByteArray native = QFile::encodeName(path);
    // Reading is enough to look for the holder's lock; removing takes only the folder's permission.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return DeadLock::Cleared;
        if (why) *why = qt_error_string(errno);
        return DeadLock::Unreadable;
    }
    DeadLock result = DeadLock::Stuck;
    struct stat opened {}, named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            result = DeadLock::HeldByLiveProcess;
        else if (why)
            *why = qt_error_string(errno);
    } else if (::fstat(fd, &opened) != 0 || ::lstat(native.constData(), &named) != 0 || opened.st_ino != named.st_ino
               || opened.st_dev != named.st_dev) {
        result = DeadLock::Cleared; // replaced meanwhile: the new one is looked at afresh
    } else if (::unlink(native.constData()) == 0 || errno == ENOENT) {
        // Held locked while removed, so a newcomer that opened it meanwhile takes it for held.
        result = DeadLock::Cleared;
    } else if (why) {
        *why = qt_error_string(errno);
    }
    ::close(fd);
    return result;
}

bool isPrivateFolder(const QString &path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) return false;
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    return ::stat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
           && (st.st_mode & 077) == 0 && ::faccessat(AT_FDCWD, native.constData(), R_OK | W_OK | X_OK, AT_EACCESS) == 0;
}

void *loadedSymbol(const char *library, const char *symbol)
{
    void *lib = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    return lib ? dlsym(lib, symbol) : nullptr;
}

#endif

} // namespace Platform
