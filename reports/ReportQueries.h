#pragma once
// The statements of the three report screens and the reads behind their process bars, without
// widgets: the screens bind the statements into their grids and put the pairs on their buttons.
#include "foundation/ModBas.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace ReportQueries {

// One process of the process bar.
struct ProcessPair {
    QString code;
    QString name;
};

// Distinct processes of the work orders of `date` and of the orders of other dates still in
// progress, by process name. With `ipAddress` given, only orders whose machine this terminal
// serves count (the production report); without it every machine counts.
SqlStatement processButtonsSQL(const QDate &date, const QString *ipAddress);

// The pairs of processButtonsSQL, read through the row check with the shared result set (the
// caption is the error location). A failed read gives no pair; `ok` tells it apart.
QVector<ProcessPair> processButtons(const QDate &date, const QString *ipAddress, const QString &location,
                                    bool *ok = nullptr);

// Production records of the work-order date on the machines whose address is `ipAddress`,
// 23 columns in the production report's grid order; `processCode` empty for every process.
SqlStatement sangsanSQL(const QDate &jisiDate, const QString &ipAddress, const QString &processCode);

// Defect rows of the production records worked on `day` (14 columns of the defect report).
SqlStatement badSQL(const QDate &day, const QString &processCode);

// Downtime rows entered on `day` (11 columns of the downtime report).
SqlStatement bigaSQL(const QDate &day, const QString &processCode);

// Next box-label number of a date from the numbers stored for it: the date as yyyymmdd and
// "0001" for the first, else the highest serial plus one (numbers of another shape do not count).
// Empty when the four-digit serial is used up.
QString nextBarcodeNo(const QDate &date, const QStringList &stored, bool *exhausted = nullptr);

// The numbers of `date` read from S_BARCODE, then nextBarcodeNo. Empty when the read fails or
// the serial is used up.
QString lsNextBarcodeNo(const QDate &date, const QString &location, bool *exhausted = nullptr);

} // namespace ReportQueries
