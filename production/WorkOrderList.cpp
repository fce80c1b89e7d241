/*
 * Builds the board's list query together with the status texts and the refusals tied to them.
 * listStatement maps each order's end_yn to one of the three status texts. startRefusal and
 * openRefusal compare a row's shown status against those same texts, so changing a text changes
 * both what the list shows and what the refusals match. The filters are SqlStatement fragments
 * whose text and bound values are spliced into the WHERE clause.
 */
#include "production/WorkOrderList.h"
#include "foundation/WorkStatus.h"

namespace WorkOrderList {

QString finishedText() { return QStringLiteral("완료"); }
QString runningText() { return QStringLiteral("진행중"); }
QString openText() { return QStringLiteral("미완료"); }

// Only the running and finished texts refuse. The open text, any other string and an empty one all
// return an empty string, so the start goes on.
QString startRefusal(const QString &status)
{
    if (status == runningText()) return QStringLiteral("이미 진행중인 작업입니다.");
    if (status == finishedText()) return QStringLiteral("이미 완료된 작업입니다.");
    return QString();
}

// Only the open and finished texts refuse. A running row, or a status matching none of the three
// texts, returns an empty string and may open.
QString openRefusal(const QString &status)
{
    if (status == openText()) return QStringLiteral("미완료인 품번은 작업시작을 눌러주세요.");
    if (status == finishedText()) return QStringLiteral("완료된 품번입니다.");
    return QString();
}

SqlStatement materialFilter() { return SqlStatement(QStringLiteral("AND B.type = ?"), {QStringLiteral("자재")}); }

SqlStatement productProcessFilter(const QString &code)
{
    return SqlStatement(QStringLiteral("AND B.process_code = ?"), {code});
}

SqlStatement listStatement(const SqlStatement &filter, const QDate &today)
{
    SqlStatement sql;
    sql.line(
        QStringLiteral("SELECT A.jisi_date, A.seq, A.product_code, B.type, B.pumbun, B.product_name, B.standard,"));
    sql.line(QStringLiteral("       A.color, A.order_qty, B.unit_code, A.process_code, C.process_name,"));
    sql.line(
        QStringLiteral("       A.equipment_code, D.equipment_name, A.employee_Su, A.employee_No, E.employee_name,"));
    // The three status codes are bound in pairs with their texts. An end_yn matching none of them
    // makes the CASE yield NULL for that row's status column.
    sql.line(
        QStringLiteral("       CASE A.end_yn WHEN ? THEN ? WHEN ? THEN ? WHEN ? THEN ? END"),
        {WorkStatus::Finished, finishedText(), WorkStatus::Running, runningText(), WorkStatus::NotStarted, openText()});
    sql.line(QStringLiteral("FROM B_JAKUPJISI_MASTER A"));
    sql.line(QStringLiteral("INNER JOIN B_PRODUCT_MASTER B ON A.product_code = B.product_code"));
    sql.line(QStringLiteral("LEFT JOIN B_EMPLOYEE E ON A.employee_No = E.employee_no"));
    sql.line(QStringLiteral("LEFT JOIN B_PROCESS C ON A.process_code = C.process_code"));
    sql.line(QStringLiteral("LEFT JOIN B_EQUIPMENT D ON A.equipment_code = D.equipment_code"));
    // The filter narrows only the open orders; today's finished ones stay listed.
    sql.line(QStringLiteral("WHERE (A.end_date = ?"), {today.toString(QStringLiteral("yyyy-MM-dd"))});
    // An order counts as open when its end_date is NULL or the empty string. The filter's text
    // goes inside these parentheses and its values follow in order. For example, materialFilter
    // gives "OR ((A.end_date IS NULL OR A.end_date = ?) AND B.type = ?))", with the values "",
    // then 자재.
    sql.line(QStringLiteral("   OR ((A.end_date IS NULL OR A.end_date = ?)"), {QStringLiteral("")});
    if (!filter.isEmpty()) sql.line(QStringLiteral("       ") + filter.text, filter.values);
    // Closes both the open-order group and the OR that joins it to today's finished orders, so the
    // filter never reaches the end_date = today branch.
    sql.line(QStringLiteral("   ))"));
    sql.line(QStringLiteral("ORDER BY A.seq, B.pumbun"));
    return sql;
}

} // namespace WorkOrderList
