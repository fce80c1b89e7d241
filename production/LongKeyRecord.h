#pragma once
// The production record opened by the older list and by the continue-entry dialog: its key
// Op_Seq (the order date and a three-digit serial) and Op_Seq_sub = Op_Seq + "001" (14
// characters), drawn under the record-key lock inside the saving transaction, and its insert.
#include "foundation/KeyAllocator.h"
#include "foundation/ModBas.h"

#include <optional>
#include <QDateTime>
#include <QString>
#include <QStringList>

class DbTxn;

namespace LongKeyRecord {

// Drawn over the 14-character keys only: the board's 11-character keys of the same date neither
// count here nor collide (lengths differ), and the board's own draw ignores these. Same table and
// column as the board's key, so both draws take one lock.
inline constexpr KeyAllocator::Spec kKey{"P_SANGSAN_MASTER", "op_seq_sub", "OP_SEQ_SUB", 8, 3, 14};

struct Key {
    KeyAllocator::Outcome outcome = KeyAllocator::Outcome::ReadFailed;
    QString opSeq;    // 11 characters
    QString opSeqSub; // opSeq + "001"
};

// The prefix of an order date "yyyy-mm-dd"; empty when the date is none.
QString prefixOf(const QString &jisiDate);

// The next key after the stored op_seq_sub values (pure).
Key next(const QString &jisiDate, const QStringList &stored);
// Takes the lock and reads the stored keys of the date inside `txn`.
Key draw(DbTxn &txn, const QString &jisiDate);

struct Record {
    QString prodNo; // Prod_no
    QString seq;    // Seq
    QString processCode;
    std::optional<QString> equipmentCode; // written only when set (the dialog's records)
    QString productCode;
    double jisiQty = 0;
    QString jisiDate;
    qint16 employeeSu = 0;
    QString employeeNo;
};

// The insert: Sdate today, Stime now "HH:MM", empty end, zero quantities and minutes, audit stamp.
SqlStatement insertStatement(const Record &r, const Key &key, const QDateTime &now, const QString &memberCode);

} // namespace LongKeyRecord
