#include "foundation/Platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <filesystem>
#include <iterator>
#include <string>
// winsock2.h before windows.h, which would bring in the old sockets header.
#include <winsock2.h>

#include <windows.h>
#else
#include <cerrno>
#include <climits>
#include <cstdlib>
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
    std::error_code ec;
    if (std::filesystem::hard_link_count(std::filesystem::path(path.toStdWString()), ec) != 1) return false;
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

FileLock lockFile(const QString &path, qintptr *handle, QString *why)
{
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    // Shared for reading and writing, never deleted: every start opens the same file and only the
    // byte lock below decides. A handle not made inheritable stays out of the updater.
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    HANDLE h = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) // another account's file
        h = CreateFileW(name.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD e = GetLastError();
        if (e == ERROR_SHARING_VIOLATION) return FileLock::Held; // held open unshared by a running start
        if (why) *why = qt_error_string(int(e));
        return FileLock::NotOpened;
    }
    OVERLAPPED at{};
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const DWORD e = GetLastError();
        CloseHandle(h);
        if (e == ERROR_LOCK_VIOLATION || e == ERROR_IO_PENDING) return FileLock::Held;
        if (why) *why = qt_error_string(int(e));
        return FileLock::NotOpened;
    }
    *handle = reinterpret_cast<qintptr>(h);
    return FileLock::Taken;
}

void unlockFile(qintptr handle)
{
    if (handle != qintptr(-1)) CloseHandle(reinterpret_cast<HANDLE>(handle));
}

namespace {
bool writeWhole(HANDLE h, const QByteArray &data)
{
    DWORD written = 0;
    return WriteFile(h, data.constData(), DWORD(data.size()), &written, nullptr) && written == DWORD(data.size())
           && FlushFileBuffers(h);
}
} // namespace

bool replaceFile(const QString &path, const QByteArray &data, QString *why)
{
    const auto fail = [why](DWORD e) {
        if (why) *why = qt_error_string(int(e));
        return false;
    };
    const QFileInfo info(path);
    if (!info.exists()) {
        const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
        HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) return fail(GetLastError());
        const bool ok = writeWhole(h, data);
        const DWORD e = GetLastError();
        CloseHandle(h);
        if (ok) return true;
        DeleteFileW(name.c_str());
        return fail(e);
    }
    const std::wstring name = QDir::toNativeSeparators(info.canonicalFilePath()).toStdWString();
    // A rename over the file would give it the folder's access list; ReplaceFileW keeps the
    // replaced file's.
    const std::wstring copy = name + L"." + std::to_wstring(GetCurrentProcessId()) + L".new";
    HANDLE h = CreateFileW(copy.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        const bool written = writeWhole(h, data);
        DWORD e = GetLastError();
        CloseHandle(h);
        if (written
            && ReplaceFileW(name.c_str(), copy.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
            return true;
        if (written) e = GetLastError();
        DeleteFileW(copy.c_str());
        if (!written) return fail(e);
    }
    // No copy beside it (a folder this account may not write, a file it may not replace).
    h = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                    nullptr);
    if (h == INVALID_HANDLE_VALUE) return fail(GetLastError());
    const bool ok = writeWhole(h, data) && SetEndOfFile(h);
    const DWORD e = GetLastError();
    CloseHandle(h);
    return ok || fail(e);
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
    // The kind is taken from the opened file; only a regular one of one name is emptied, and then
    // written with the usual waiting writes.
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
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

FileLock lockFile(const QString &path, qintptr *handle, QString *why)
{
    const QByteArray native = QFile::encodeName(path);
    const auto notOpened = [why](int e) {
        if (why) *why = qt_error_string(e);
        return FileLock::NotOpened;
    };
    // Never waits on what stands there (a FIFO), never follows a link, stays out of the updater.
    const int common = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = -1;
    for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
        fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | common, 0644);
        if (fd >= 0) {
            ::fchmod(fd, 0644); // whatever the umask: another account's start must be able to look
            break;
        }
        if (errno != EEXIST) return notOpened(errno);
        fd = ::open(native.constData(), O_RDWR | common);
        // Another account's file: a read is enough to lock it.
        if (fd < 0 && errno == EACCES) fd = ::open(native.constData(), O_RDONLY | common);
        if (fd < 0 && errno != ENOENT) return notOpened(errno); // ENOENT: removed meanwhile, by hand
    }
    if (fd < 0) return notOpened(ENOENT);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int e = S_ISREG(st.st_mode) ? errno : EINVAL;
        ::close(fd);
        return notOpened(e);
    }
    int locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR) locked = ::flock(fd, LOCK_EX | LOCK_NB);
    if (locked != 0) {
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) return FileLock::Held;
        return notOpened(e);
    }
    *handle = fd;
    return FileLock::Taken;
}

void unlockFile(qintptr handle)
{
    if (handle >= 0) ::close(int(handle));
}

namespace {
// Writes all of `data` at the file's start; false with errno set when it cannot.
bool writeAt0(int fd, const QByteArray &data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::pwrite(fd, data.constData() + done, size_t(data.size() - done), off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}
} // namespace

bool replaceFile(const QString &path, const QByteArray &data, QString *why)
{
    const auto fail = [why](int e) {
        if (why) *why = qt_error_string(e);
        return false;
    };
    QByteArray target = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(target.constData(), &st) != 0) {
        if (errno != ENOENT) return fail(errno);
        // Made for its owner alone from the start, never readable by others for a moment.
        const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return fail(errno);
        const bool ok = writeAt0(fd, data) && ::fsync(fd) == 0;
        const int e = errno;
        ::close(fd);
        if (ok) return true;
        ::unlink(target.constData());
        return fail(e);
    }
    if (S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (!::realpath(target.constData(), resolved) || ::stat(resolved, &st) != 0) return fail(errno);
        target = resolved;
    }
    if (!S_ISREG(st.st_mode)) return fail(EINVAL);
    // A rename would replace a file whose mode keeps this account from writing it (as the copy
    // below would): it is not written, as on Windows.
    if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0) return fail(errno);

    // The copy beside it takes the file's owner and group (which only root may give away) and
    // then its mode, before it takes the file's place.
    const qsizetype slash = target.lastIndexOf('/');
    QByteArray copy = target.left(slash + 1) + '.' + target.mid(slash + 1) + ".XXXXXX";
    const int fd = ::mkostemp(copy.data(), O_CLOEXEC);
    if (fd >= 0) {
        if (::fchown(fd, st.st_uid, st.st_gid) == 0 && ::fchmod(fd, st.st_mode & 07777) == 0) {
            const bool ok = writeAt0(fd, data) && ::fsync(fd) == 0;
            const int e = errno;
            ::close(fd);
            if (ok && ::rename(copy.constData(), target.constData()) == 0) return true;
            const int re = ok ? errno : e;
            ::unlink(copy.constData());
            return fail(re);
        }
        ::close(fd);
        ::unlink(copy.constData());
    }
    // No copy there (a folder this account may not write) or none it may give the file's owner.
    const int in = ::open(target.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return fail(errno);
    struct stat opened {};
    bool ok = ::fstat(in, &opened) == 0 && S_ISREG(opened.st_mode);
    if (!ok) errno = EINVAL;
    ok = ok && writeAt0(in, data) && ::ftruncate(in, off_t(data.size())) == 0 && ::fsync(in) == 0;
    const int e = errno;
    ::close(in);
    return ok || fail(e);
}

void *loadedSymbol(const char *library, const char *symbol)
{
    void *lib = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    return lib ? dlsym(lib, symbol) : nullptr;
}

#endif

} // namespace Platform
