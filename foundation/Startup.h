#pragma once
// The start-up steps that need no screen: the single-instance lock, the version check and the
// updater hand-off, the database connect and the PC clock. The start-up form (ui/FrmSplash)
// runs them in order and shows their boxes through the message-box seam.
#include <QString>

class QNetworkAccessManager;

namespace Startup {

// Exit codes of the program when start-up does not reach the board.
enum ExitCode {
    ExitNormal = 0,
    ExitAlreadyRunning = 1,
    ExitVersionCheck = 2,
    ExitNoDatabase = 3,
    ExitBadDeploy = 4,
    ExitNoInstanceLock = 5,
    ExitConfNotWritten = 6
};

// Takes the single-instance lock of this program folder and holds it until the program ends:
// terminal.lock in the program folder, whatever the session and the account. A lock file left by
// a process that is gone is taken over in place, also one of another account. Held: a running
// process holds it. CannotMake: the lock cannot be made or opened (the reason, naming the file,
// in `why`).
enum class InstanceLock { Taken, Held, CannotMake };
InstanceLock takeInstanceLock(QString *why = nullptr);
// The box of a lock that cannot be made.
void showInstanceLockFailed(const QString &why);
void releaseInstanceLock();
QString instanceLockPath();

// deploy.ini must exist, hold the deployment's values, name a known DB_ENGINE and an http or
// https UPDATE_HOST (when it names one), and deploy.ini and conf.ini must be regular files within
// the profile size limit (or, for conf.ini, missing); both must be readable, without NUL bytes,
// not in UTF-16 and without a CR that no LF follows. Otherwise a box names the file (and the key
// or what is wrong) and the result is false. Runs before conf.ini is written.
bool checkDeploy();

// Writes the deployment's values into conf.ini and reads every key; false (after a box naming
// conf.ini and the reason) when the write fails.
bool refreshConf();

// The version request as a whole (connect, headers, body) is bounded by this time, and its body
// by kVersionBodyCap bytes; past either, the update host counts as unreachable.
constexpr int kVersionTimeoutMs = 10000;
constexpr qint64 kVersionBodyCap = 64 * 1024;

// The version check: -1 when start-up goes on, else the exit code (ExitNormal when the updater
// was started and takes over). Shows the failure box itself.
int versionCheck(QNetworkAccessManager *nam);

// Connects to the plant database and sets the PC clock from the server's; false (after the
// failure box) when the database cannot be opened.
bool connectDatabase();

// Shows the box of a start-up that cannot reach its servers.
void showServerFailed();

// Sets the PC clock from the server's "yyyy-mm-dd" and "HH:MM:SS"; false when the texts do not
// form a time or the system refused it.
bool setPcClock(const QString &sdate, const QString &stime);
// Numeric value of the leading text of a version ("1.10" -> 1.1, "abc" -> 0).
double versionNumber(const QString &text);

} // namespace Startup
