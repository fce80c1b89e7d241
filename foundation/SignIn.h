#pragma once
// Member sign-in and site choice without widgets: the member look-up, the master code, the
// attempt count and the database a site stands for. The screens (ui/FrmLogIn, ui/frm_S_Login)
// show what these decide.
#include <functional>
#include <QString>

namespace SignIn {

// deploy.ini [DEPLOY] MASTER_CODE: a code that signs in with every right and without a look-up
// when typed as both member code and password. Empty (the default): no master sign-in.
QString masterCode();
// deploy.ini [DEPLOY] PLANT_SITE: the plant site's place name on the site choice.
QString plantSiteName();

// Whether the upper-cased code and password both equal the master code (never when it is unset).
bool isMaster(const QString &code, const QString &password);
// The member code a master sign-in is recorded under ("MASTER"): the master code itself is a
// secret and must not reach the user_id of the records saved afterwards.
QString masterMemberCode();

enum class LookUp { Found, NotFound, Failed };
// Looks the member up in B_EMPLOYEE by code and password (both bound values, upper case as
// handed in). Found: `name` holds the first matching row's employee_name. Failed: the database
// error was reported with its box and logged under `location`.
LookUp memberLookUp(const QString &id, const QString &password, QString *name, const QString &location);

// What a press of the sign-in button comes to.
enum class Outcome {
    SignedIn, // member (or master) signed in: gsMemberCode and gsMemberName are set (for the
              // master gsMemberCode is masterMemberCode())
    Retry,    // wrong code or password, tries left: the count message, then try again
    TooMany,  // wrong for the third time: the program ends
    DbError,  // the look-up failed: already reported, not counted, try again
};

// One sign-in session (the sign-in form's lifetime).
class Session {
public:
    // The failed attempts so far plus one.
    int lvTryCount = 1;
    // Name found by the last look-up.
    QString lvMemberName;

    // Code and password as typed; both are upper-cased here. On success the shared member
    // variables (and for the master code every right) are set.
    Outcome attempt(const QString &code, const QString &password, const QString &location);

    // Texts of the outcomes.
    QString greeting() const; // "<name>님 확인되었습니다."
    QString retryMessage(int tryCount) const;
    static QString tooManyMessage();
    static QString failTitle();
};

// What opens the work-order board after a sign-in or a site choice (installed by the opener of
// these screens; this layer cannot see the board: the program installs it at start).
void setBoardOpener(std::function<void()> opener);
void openBoard();

// Site choice: the database names of the two sites.
QString headOfficeDatabase(); // "MES_ZAV"
QString plantDatabase();      // "MES_TOLVARIN"
// Makes `dbName` the database of every later read and write at once: gsDBName is set and the open
// connection is switched to it now. When the switch fails the error is reported under `location`
// and the connection is closed, so nothing is written to the database of the earlier choice; the
// next database routine then connects to the chosen one. True when the connection uses it now
// (or there is no open connection yet and the next connect will).
bool chooseDatabase(const QString &dbName, const QString &location);

} // namespace SignIn
