#pragma once
// The continue-entry dialog's Yes without its widgets: a further production record of the order
// (14-character key) and the order back in progress, in one transaction.
#include <QString>

namespace ContinueEntry {

enum class Outcome {
    Opened,
    OrderMissing,    // no order has the key
    OrderIncomplete, // a column read is null or the order date is none
    OrderReadFailed, // the read of the order failed
    KeyReadFailed,   // the read of the keys failed
    KeysExhausted,   // 999 records already exist for the order date
    SaveFailed,      // the insert or the update failed: nothing written
};

struct Result {
    Outcome outcome = Outcome::SaveFailed;
    QString opSeq;
    QString opSeqSub;
};

Result open(const QString &seq);

// What the operator is told when nothing was opened (empty for Opened; SaveFailed has its box).
QString notice(Outcome outcome, const QString &seq);

} // namespace ContinueEntry
