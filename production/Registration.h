#pragma once
// Work-order registration without its widgets: the products set up on a process and machine, and
// the new order with its number drawn under the number lock inside the saving transaction.
#include "foundation/KeyAllocator.h"
#include "foundation/ModBas.h"

#include <QDate>
#include <QString>

namespace Registration {

// The order number: the day of creation and a three-digit serial (11 characters).
inline constexpr KeyAllocator::Spec kNumber{"B_JAKUPJISI_MASTER", "prod_no", 8, 3, 11};

// The products set up on the process and machine, looked up with the texts as given.
SqlStatement setupStatement(const QString &processCode, const QString &equipmentCode);

struct Order {
    QString processCode;
    QString equipmentCode; // stored without surrounding blanks
    QString productCode;
    QString pumbun;
};

enum class Outcome {
    Saved,
    KeyReadFailed, // the number could not be drawn
    KeysExhausted, // the day's serials are used up (for "IN3" one sooner)
    SaveFailed,    // the insert failed or did not add exactly one row
};

struct Result {
    Outcome outcome = Outcome::SaveFailed;
    QString prodNo;
    QString seq;
};

// The serial of a new order after the day's greatest `drawn` one: for the process "IN3" exactly
// one higher again, on the serial only. 0 when it would pass 999.
int serialFor(const QString &processCode, int drawn);

// The insert of the order (every value a text).
SqlStatement insertStatement(const Order &order, const QString &prodNo, const QDateTime &now,
                             const QString &memberCode);

// One transaction: the number under its lock, then the insert (exactly one row).
Result save(const Order &order);

QString notice(Outcome outcome);

} // namespace Registration
