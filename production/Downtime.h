#pragma once
// Downtime entry without its widgets: the list of every downtime reason with the minutes stored
// for a production record, the decision per reason and the one batch that saves them.
#include "foundation/ModBas.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>

namespace Downtime {

// Every reason, ordered by code: idx of the stored row (empty when none), the record key and the
// product code as constants, reason code, reason name, stored minutes (0 when none).
SqlStatement listStatement(const QString &opSeqSub, const QString &productCode);

enum class Action { Nothing, Insert, Update, Delete };
// Decided on the numbers: a reason with a stored row and unchanged minutes is left alone, so its
// date stays the day it was entered. Only minutes shown as "0" delete a stored row; a cell emptied
// (`shownEmpty`) counts as 0 minutes and updates it.
Action decide(bool stored, qint64 oldMinutes, qint64 newMinutes, bool shownEmpty = false);

// A grid's minutes cell as a whole number: empty counts 0; false when it is not plain digits the
// stored column (32 bits) holds.
bool minutesValue(const QVariant &cell, qint32 *out);
// The head count label as a whole number; false when empty or not plain digits the stored column
// (32 bits) holds.
bool headCountValue(const QString &label, qint32 *out);

// The field the minutes cell is named by in notices.
QString minutesField();

// Whether minutes for a reason fit their column, as typed on the keypad or found in the cell at
// the save: empty when they do, else the notice naming them (the column holds whole minutes of 32
// bits; the keypad gives no sign and no point).
QString minutesEntryNotice(const QString &typed);

// One grid row at the save.
struct Entry {
    QString key;             // "생산실적순번": the record's op_seq_sub
    QString code;            // "비가동코드"
    bool stored = false;     // "idx" not empty
    qint64 oldMinutes = 0;   // as loaded
    qint32 newMinutes = 0;   // as the grid holds them now
    bool shownEmpty = false; // the cell shows nothing (emptied on a keyboard)
};

struct Stamp {
    QString date; // "yyyy-mm-dd"
    QString time; // "hhmmss"
    static Stamp from(const QDateTime &now);
};

// Whether any entry is written (inserted, updated or deleted).
bool anyChange(const QVector<Entry> &entries);

// The save's statements in grid order, behind one lock on the record; empty when no reason
// changed. An insert or an update first updates the reason's row and then inserts only where none
// exists, so a reason never gets two rows, and minutes saved over a row another terminal removed
// meanwhile are kept.
SqlStatementArray build(const QVector<Entry> &entries, const QString &equipmentCode, qint32 headCount,
                        const Stamp &stamp, const QString &memberCode);

// Notices of the entry.
QString noRecordNotice();                      // opened without a loaded production record
QString headCountNotice();                     // the head count is empty
QString headCountNotice(const QString &label); // the head count's column cannot hold it

} // namespace Downtime
