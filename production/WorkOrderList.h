#pragma once
// The board's list read: every open order (narrowed by a filter) and every order ended today.
#include "foundation/ModBas.h"

#include <QDate>

namespace WorkOrderList {

// Status texts of the list's last column.
QString finishedText(); // 완료
QString runningText();  // 진행중
QString openText();     // 미완료

// What the operator is told when a start is pressed on a row shown with `status`: a running or
// finished order is refused before anything is read; empty when the start may go on.
QString startRefusal(const QString &status);
// What the operator is told when the running job is opened on a row shown with `status`: an open
// order must be started first, a finished one has nothing running; empty when it may open.
QString openRefusal(const QString &status);

// The filters of the board's buttons; an empty statement lists every open order.
SqlStatement materialFilter();                          // 원자재: the product's type is 자재
SqlStatement productProcessFilter(const QString &code); // 염색, 건조, 도장: the product's own process

SqlStatement listStatement(const SqlStatement &filter, const QDate &today);

} // namespace WorkOrderList
