/*
 * Calls the ODBC functions that Qt's ODBC driver does not wrap, on the raw connection and
 * statement handles the driver exposes as void* QVariants. The functions are looked up once in the
 * ODBC library the driver already loaded and cached in one static table. Each public call first
 * checks that both a handle and the needed function exist, and returns false otherwise. On
 * failure, setCurrentCatalog reads the driver's first diagnostic record to report its text and
 * native code.
 */
#include "foundation/OdbcNative.h"

#include "foundation/Platform.h"

#include <QSqlDriver>
#include <QSqlResult>
#include <QVariant>

namespace {
using SQLRETURN = short;
using SQLINTEGER = int;
using SQLSMALLINT = short;
using SQLHANDLE = void *;
using SQLWCHAR = unsigned short;

constexpr SQLINTEGER kAttrQueryTimeout = 0;
constexpr SQLINTEGER kAttrCurrentCatalog = 109;
constexpr SQLINTEGER kAttrConnectionDead = 1209;
constexpr SQLINTEGER kIsUInteger = -5;
constexpr SQLSMALLINT kHandleDbc = 2;

#ifdef Q_OS_WIN
// ODBC entry points use the stdcall convention on 32-bit Windows, and a pointer type without it
// would call them wrongly.
#define ODBC_API __stdcall
#else
#define ODBC_API
#endif
using SetConnectAttrW = SQLRETURN(ODBC_API *)(SQLHANDLE, SQLINTEGER, void *, SQLINTEGER);
using GetConnectAttrW = SQLRETURN(ODBC_API *)(SQLHANDLE, SQLINTEGER, void *, SQLINTEGER, SQLINTEGER *);
using SetStmtAttrW = SQLRETURN(ODBC_API *)(SQLHANDLE, SQLINTEGER, void *, SQLINTEGER);
using GetDiagRecW = SQLRETURN(ODBC_API *)(SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLWCHAR *, SQLINTEGER *, SQLWCHAR *,
                                          SQLSMALLINT, SQLSMALLINT *);

struct Api {
    SetConnectAttrW setConnectAttr = nullptr;
    GetConnectAttrW getConnectAttr = nullptr;
    SetStmtAttrW setStmtAttr = nullptr;
    GetDiagRecW getDiagRec = nullptr;
};

const Api &api()
{
    static Api a;
    static bool loaded = false;
    // The look-up is repeated while SQLSetConnectAttrW is still missing, so a library the driver
    // loads later is still found; once found, it is never searched again.
    if (!loaded || !a.setConnectAttr) {
        loaded = true;
        // Only the library Qt's ODBC driver brought in; never load one of our own.
#ifdef Q_OS_WIN
        const char *const names[] = {"odbc32.dll"};
#else
        const char *const names[] = {"libodbc.so.2", "libodbc.so"};
#endif
        for (const char *lib : names) {
            // The first listed library that is loaded and exports SQLSetConnectAttrW is used; the
            // other three pointers can still be null, so every caller checks its own.
            if (!Platform::loadedSymbol(lib, "SQLSetConnectAttrW")) continue;
            a.setConnectAttr = reinterpret_cast<SetConnectAttrW>(Platform::loadedSymbol(lib, "SQLSetConnectAttrW"));
            a.getConnectAttr = reinterpret_cast<GetConnectAttrW>(Platform::loadedSymbol(lib, "SQLGetConnectAttrW"));
            a.setStmtAttr = reinterpret_cast<SetStmtAttrW>(Platform::loadedSymbol(lib, "SQLSetStmtAttrW"));
            a.getDiagRec = reinterpret_cast<GetDiagRecW>(Platform::loadedSymbol(lib, "SQLGetDiagRecW"));
            break;
        }
    }
    return a;
}

SQLHANDLE handleOf(const QVariant &v)
{
    // The driver's handle() holds a void*; any other type or an invalid variant gives null.
    if (!v.isValid() || qstrcmp(v.typeName(), "void*") != 0) return nullptr;
    return *static_cast<SQLHANDLE const *>(v.constData());
}

SQLHANDLE dbcOf(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.driver() || db.driverName() != QLatin1String("QODBC")) return nullptr;
    return handleOf(db.driver()->handle());
}

// 0 and 1 are ODBC's success and success-with-info codes.
bool succeeded(SQLRETURN r) { return r == 0 || r == 1; }
} // namespace

namespace OdbcNative {

// The ODBC handles are checked before the library look-up: on the embedded backend there is no ODBC
// library to find, and looking for it on every statement costs more than the statement.
bool available(const QSqlDatabase &db) { return dbcOf(db) && api().setConnectAttr; }

bool setQueryTimeout(const QSqlQuery &q, int seconds)
{
    SQLHANDLE stmt = q.result() ? handleOf(q.result()->handle()) : nullptr;
    if (!stmt) return false;
    const Api &a = api();
    if (!a.setStmtAttr) return false;
    return succeeded(
        a.setStmtAttr(stmt, kAttrQueryTimeout, reinterpret_cast<void *>(static_cast<quintptr>(seconds)), kIsUInteger));
}

bool setCurrentCatalog(const QSqlDatabase &db, const QString &name, QString *error, int *nativeCode)
{
    SQLHANDLE dbc = dbcOf(db);
    const Api &a = dbc ? api() : Api{};
    if (!a.setConnectAttr || !dbc) {
        if (error) *error = QStringLiteral("ODBC library not available");
        return false;
    }
    // The local copy keeps the UTF-16 buffer alive for the call; the length is in bytes without a
    // terminator, so "abc" passes 6.
    QString copy = name;
    const SQLRETURN r = a.setConnectAttr(dbc, kAttrCurrentCatalog, const_cast<ushort *>(copy.utf16()),
                                         SQLINTEGER(copy.size() * sizeof(SQLWCHAR)));
    if (succeeded(r)) return true;
    if (a.getDiagRec) {
        SQLWCHAR state[6] = {};
        SQLWCHAR msg[1024] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT len = 0;
        // Record 1 of the connection's diagnostics; 1023 leaves room for the terminator, and len
        // can report more than fits, hence the qMin below.
        if (succeeded(a.getDiagRec(kHandleDbc, dbc, 1, state, &native, msg, 1023, &len))) {
            if (error) *error = QString::fromUtf16(reinterpret_cast<const char16_t *>(msg), qMin<int>(len, 1023));
            if (nativeCode) *nativeCode = native;
            return false;
        }
    }
    if (error) *error = QStringLiteral("Unable to select the database");
    return false;
}

bool connectionDead(const QSqlDatabase &db)
{
    SQLHANDLE dbc = dbcOf(db);
    if (!dbc) return false;
    const Api &a = api();
    if (!a.getConnectAttr) return false;
    quint32 dead = 0;
    // A failed query counts as alive; only the value 1 means dead.
    if (!succeeded(a.getConnectAttr(dbc, kAttrConnectionDead, &dead, kIsUInteger, nullptr))) return false;
    return dead == 1;
}

} // namespace OdbcNative
