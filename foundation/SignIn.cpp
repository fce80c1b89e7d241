/*
 * Sign-in decisions without widgets: deploy.ini's [DEPLOY] section supplies the master code and
 * plant site name, and Session::attempt checks the master code before any database look-up. A
 * successful attempt copies the member code and name into the shared gsMemberCode and
 * gsMemberName. chooseDatabase sets gsDBName and switches an already open connection to that
 * database at once. The work-order board is opened through a callback that the program installs.
 */
#include "foundation/SignIn.h"

#include "foundation/AppEnv.h"
#include "foundation/Dialect.h"
#include "foundation/ModBas.h"
#include "foundation/ModDB.h"
#include "foundation/ModFN.h"
#include "foundation/MousePointer.h"
#include "foundation/PrivateProfile.h"

#include <QDir>

namespace SignIn {

namespace {
// A function-local static is built on first use, so setBoardOpener works whenever it is called;
// until then the function is empty and openBoard does nothing.
std::function<void()> &boardOpener()
{
    static std::function<void()> opener;
    return opener;
}

QString deployValue(const char *key)
{
    // With a buffer of 1024, a value keeps at most 1023 bytes; a missing key or file gives an
    // empty string.
    return PrivateProfile::readString(QStringLiteral("DEPLOY"), QString::fromLatin1(key), QString(),
                                      QDir(AppEnv::appPath()).filePath(QStringLiteral("deploy.ini")), 1024);
}
} // namespace

QString masterCode() { return deployValue("MASTER_CODE").toUpper(); }

QString plantSiteName()
{
    const QString name = deployValue("PLANT_SITE");
    return name.isEmpty() ? QStringLiteral("공 장") : name;
}

bool isMaster(const QString &code, const QString &password)
{
    const QString master = masterCode();
    // Without this, an empty master code would match an empty code and password, and those blank
    // fields would sign in with every right.
    if (master.isEmpty()) return false;
    return code.toUpper() == master && password.toUpper() == master;
}

QString masterMemberCode() { return QStringLiteral("MASTER"); }

LookUp memberLookUp(const QString &id, const QString &password, QString *name, const QString &location)
{
    SqlStatement sql;
    sql.text = QStringLiteral("select idx, emp_power, employee_name\r\n"
                              "from B_EMPLOYEE\r\n"
                              "where employee_no = ?\r\n"
                              "and pwd = ?\r\n");
    sql.values = {Db::bindText(id), Db::bindText(password)};
    if (!gfOPEN_RS(sql, false)) {
        // The read has shown its box and logged without a place; this entry names the place.
        gfERR_LOG(ErrObject(), QString(), location);
        return LookUp::Failed;
    }
    LookUp result = LookUp::NotFound;
    // Only the first matching row is read; a result with no rows leaves NotFound.
    if (!gAdoRs.eof()) {
        if (name) *name = gAdoRs.field(QStringLiteral("employee_name")).toString();
        result = LookUp::Found;
    }
    gAdoRs.close();
    MousePointer::setDefault();
    return result;
}

Outcome Session::attempt(const QString &codeIn, const QString &passwordIn, const QString &location)
{
    const QString code = codeIn.toUpper();
    const QString password = passwordIn.toUpper();
    bool signedIn = false;
    const bool master = isMaster(code, password);
    if (master) {
        // Each of the seven right variables gets "2"; the master skips the look-up, so
        // lvMemberName keeps its earlier value (empty on the first attempt).
        for (QString *a : {&gsAuthA, &gsAuthB, &gsAuthC, &gsAuthD, &gsAuthE, &gsAuthF, &gsAuthG})
            *a = QStringLiteral("2");
        signedIn = true;
    } else {
        switch (memberLookUp(code, password, &lvMemberName, location)) {
        case LookUp::Found: signedIn = true; break;
        case LookUp::NotFound: break;
        case LookUp::Failed: return Outcome::DbError; // an outage is no wrong password
        }
    }
    if (signedIn) {
        gsMemberCode = master ? masterMemberCode() : code;
        gsMemberName = lvMemberName;
        return Outcome::SignedIn;
    }
    // attempt only reads lvTryCount and never raises it: a count of 1 or 2 gives Retry, and 3 or
    // more gives TooMany.
    if (lvTryCount >= 3) return Outcome::TooMany;
    return Outcome::Retry;
}

QString Session::greeting() const { return lvMemberName + QStringLiteral("님 확인되었습니다."); }

QString Session::retryMessage(int tryCount) const
{
    return QStringLiteral("로그인실패! (") + QString::number(tryCount)
           + QStringLiteral("회) 다시 확인하여 주시기 바랍니다.");
}

QString Session::tooManyMessage() { return QStringLiteral("비밀번호 3회 오류입니다. 프로그램을 종료합니다."); }
QString Session::failTitle() { return QStringLiteral("로그인실패"); }

void setBoardOpener(std::function<void()> opener) { boardOpener() = std::move(opener); }

void openBoard()
{
    if (boardOpener()) boardOpener()();
}

QString headOfficeDatabase() { return QStringLiteral("MES_ZAV"); }
QString plantDatabase() { return QStringLiteral("MES_TOLVARIN"); }

bool chooseDatabase(const QString &dbName, const QString &location)
{
    gsDBName = dbName;
    // With no open connection, only gsDBName changes and the switch waits for the next connect.
    if (!gAdoCn || !gAdoCn->isOpen()) return true; // the next connect opens the chosen database
    QSqlDatabase db = gAdoCn->db();
    QSqlError se;
    if (Dialect::selectDefaultDatabase(db, dbName, se)) return true;
    const ErrObject err = Db::errorOf(se, db);
    // Writes do not select the database themselves: left open, they would still reach the
    // database of the earlier choice.
    db.close();
    // The local handle is dropped as well, so this function keeps no reference to the closed
    // connection.
    db = QSqlDatabase();
    gfERR_LOG(err, err.description, location);
    return false;
}

} // namespace SignIn
