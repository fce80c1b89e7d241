#pragma once
// Shared routines: the one error handler, quoting, the information box and the terminal's own
// IPv4 address (the input-method switch works on widgets: ui/InputMethod.h).
#include "foundation/ModDB.h"

#include <functional>
#include <QHostAddress>
#include <QList>
#include <QString>

// Tidies the shared database objects, offers a reconnect when the connection was lost, shows the
// message (when not empty) and appends an entry to this month's "yyyymm.err" in the program folder.
void gfERR_LOG(const ErrObject &err, const QString &message, const QString &location);

// Numbers of the program's own slips that are no database error, as the log shows them.
constexpr qint32 kErrSubscript = 9;     // an index beyond what it addresses
constexpr qint32 kErrTypeMismatch = 13; // a text that is no number where one is needed

QString gfSQL_QUOTE(const QVariant &value);
void gfMSG_INFO(const QString &text);

// Dotted IPv4 address of the terminal: deploy.ini's LOCAL_IP when set, else the last IPv4 address
// of the host's address list; empty after a failure (reported by a box).
QString gfGET_LOCAL_IP();

// Test seam: replaces the host look-up (host name, and its address list). An empty host name
// stands for a failed gethostname.
struct HostLookup {
    std::function<QString()> hostName;
    std::function<QList<QHostAddress>(const QString &)> addresses; // empty list: look-up failed
    std::function<int()> lastError; // number shown when the host name fails (default: errno)
};
namespace LocalAddress {
void setHostLookup(const HostLookup &lookup); // default-constructed restores the real one
} // namespace LocalAddress
