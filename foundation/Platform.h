#pragma once
// The operating system's own calls that Qt does not cover, each with its POSIX and its Windows
// form in one place. Everything else in the program reaches the system through Qt.
#include <QByteArray>
#include <QString>

class QDateTime;
class QFile;

namespace Platform {

// What a small file read found at a path.
enum class SmallFile { Readable, Missing, NotRegular, TooLarge, Unreadable };

// Reads the file at `path` (a link is followed) when it is a regular file of at most `cap` bytes,
// without waiting on it (a FIFO or a device would hold the read) and never more than `cap` + 1
// bytes, also when the file grows meanwhile. `data` may be null to look only.
// `why`, when given, gets the system's reason for an unreadable file.
SmallFile readSmallFile(const QString &path, qint64 cap, QByteArray *data, QString *why = nullptr);

// How openWritable opens a file: a new one (never one that is there already), an existing one
// emptied, or an existing one written at its end.
enum class WriteOpen { CreateNew, Truncate, Append };

// Opens the file at `path` for writing into `file` without waiting on it (a FIFO or a device
// would hold the open) and only when it is a regular file with no other name; a link is not
// followed, and a file with hard links is refused (writing it would change it under its other
// names too). False, with nothing changed at the path, when it cannot be opened so.
bool openWritable(QFile &file, const QString &path, WriteOpen how);

// Sets the system date and time; false when the system refused it (on Linux it takes root or
// CAP_SYS_TIME, on Windows the right to change the system time).
bool setSystemClock(const QDateTime &when);

// The running program's file, also before the application object exists.
QString executablePath();

// The host's name; empty with the system's error number in `error` when it cannot be had.
QString hostName(int *error);

// Locks the file at `path` for this process with the system's own lock, which the system drops
// when the process ends, however it ends. The file is made when missing (readable by every
// account, so any account's start can look for its holder) and is never emptied or removed: a
// start that has opened it and not yet locked it loses nothing to one that comes in between.
// Taken: held, `handle` set, until unlockFile or the end of the process. Held: another process
// holds it. NotOpened: it could not be made or opened (the system's reason in `why`).
enum class FileLock { Taken, Held, NotOpened };
FileLock lockFile(const QString &path, qintptr *handle, QString *why);
void unlockFile(qintptr handle);

// Puts `data` into the file at `path`. A missing file is made for its owner alone. An existing one
// (a link is followed) is replaced whole by a copy written beside it that first takes the file's
// owner, group and mode (on Windows its access list); where no such copy can be made there, the
// file is rewritten in place, which keeps them too. False, with the system's reason in `why`,
// when it cannot be written.
bool replaceFile(const QString &path, const QByteArray &data, QString *why);

// The address of `symbol` in the already loaded library `library` (its file name on this system,
// as the ODBC driver loaded it); null when that library is not loaded. A library is never loaded
// here: one of our own could be another ODBC library than the driver's.
void *loadedSymbol(const char *library, const char *symbol);

} // namespace Platform
