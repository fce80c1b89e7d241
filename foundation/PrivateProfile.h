#pragma once
// Private-profile files ("[section]" headers, key=value lines) read and written the way the
// Windows profile functions do. Text is in the system's code page (UTF-8 here).
#include "foundation/Platform.h"

#include <QString>

// Profile files are read only when they are regular files of at most this size (far above any
// real profile): a link to a device, a FIFO or a runaway file would otherwise hold start-up or
// fill the memory.
constexpr qint64 kProfileMaxBytes = 1024 * 1024;

using ProfileFile = Platform::SmallFile;

namespace PrivateProfile {
// What stands at `path`, looked at without reading more than the limit and without waiting.
ProfileFile fileState(const QString &path);

// Value of `key` in `section` (names compared without regard to case, first match wins), trimmed
// and without a surrounding pair of double or single quotes; `def` when the key or the file is
// missing, or the file is no regular file of at most kProfileMaxBytes. At most
// bufferSize - 1 bytes are returned, never half a character.
QString readString(const QString &section, const QString &key, const QString &def, const QString &path,
                   int bufferSize = 255);

// Sets `key` in `section`: an existing key is replaced in its line, a missing key is added at the
// end of its section, a missing section at the end of the file, a missing file is created; an
// added line always starts a line of its own, whatever the file's last line ends with. Every
// other line is kept as it was. A file made here is for its owner alone (it may hold passwords);
// an existing one keeps its owner, group and mode. False when the file could not be written (with
// the system's reason), and with nothing written when what stands at `path` is no regular file of
// at most kProfileMaxBytes, when the section, key or value holds CR, LF or NUL, or when a CR that
// no LF follows joins a line of the file to the next (the rewrite would lose that next line);
// `why`, when given, then gets the reason.
bool writeString(const QString &section, const QString &key, const QString &value, const QString &path,
                 QString *why = nullptr);

// The line (from 1) of the first CR that no LF follows in `data`, also at its very end; 0 when
// there is none.
qsizetype loneCrLine(const QByteArray &data);
} // namespace PrivateProfile
