/*
 * Builds the parameterised SQL of the report screens: the process-button list, the production,
 * bad-quantity and downtime grids, and the next barcode number. Each statement is a SqlStatement
 * whose "?" placeholders are bound in order. processButtons and lsNextBarcodeNo run their
 * statement through gfEXISTS on the shared gAdoCn and gAdoRs and close the recordset before
 * returning. The three grid statements join the order through RunningJob::orderJoin with aliases
 * ST and J. An empty process code leaves out the process condition.
 */
#include "reports/ReportQueries.h"

#include "foundation/KeyAllocator.h"
#include "foundation/ModDB.h"
#include "foundation/WorkStatus.h"
#include "production/RunningJob.h"

namespace ReportQueries {

namespace {
// The "yyyy-MM-dd" text used for every bound date.
QString isoDate(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// The record's work-order number, its order's where the record holds none (the board's starts
// write none).
QString orderNumber(const QString &record, const QString &order)
{
    // A record with Prod_no NULL or '' falls to the order's prod_no, and to '' when that is NULL
    // too.
    return QStringLiteral("CASE WHEN COALESCE(%1.Prod_no, '') <> '' THEN %1.Prod_no ELSE COALESCE(%2.prod_no, '') END")
        .arg(record, order);
}
} // namespace

SqlStatement processButtonsSQL(const QDate &date, const QString *ipAddress)
{
    SqlStatement sql;
    sql.line(QStringLiteral("SELECT DISTINCT A.process_code AS PROCESS_CODE, B.process_name AS PROCESS_NAME"));
    sql.line(QStringLiteral("FROM B_JAKUPJISI_MASTER A"));
    sql.line(QStringLiteral("INNER JOIN B_PROCESS B ON A.process_code = B.process_code"));
    sql.line(QStringLiteral("LEFT JOIN B_EQUIPMENT C ON A.equipment_code = C.equipment_code"));
    // Orders of the date, and orders of any other date that are still running.
    sql.line(QStringLiteral("WHERE (A.jisi_date = ? OR A.end_yn = ?)"), {isoDate(date), WorkStatus::Running});
    // Without an address every matching process is listed. With one, rows whose equipment has no
    // B_EQUIPMENT match fail the equality and drop out.
    if (ipAddress) sql.line(QStringLiteral("  AND C.ipaddress = ?"), {Db::bindText(*ipAddress)});
    sql.line(QStringLiteral("ORDER BY B.process_name, A.process_code"));
    return sql;
}

QVector<ProcessPair> processButtons(const QDate &date, const QString *ipAddress, const QString &location, bool *ok)
{
    QVector<ProcessPair> pairs;
    // `ok` turns false only when the read failed. A false gfEXISTS with `ok` still true means no
    // rows.
    if (ok) *ok = true;
    const bool found = gfEXISTS(processButtonsSQL(date, ipAddress), gAdoCn, false, location);
    if (!Db::lastOutcome.ok && ok) *ok = false;
    if (found) {
        for (gAdoRs.moveFirst(); !gAdoRs.eof(); gAdoRs.moveNext())
            pairs.append({gAdoRs.field(QStringLiteral("PROCESS_CODE")).toString(),
                          gAdoRs.field(QStringLiteral("PROCESS_NAME")).toString()});
    }
    // Closed on every path, since gAdoRs is shared with other reads.
    if (gAdoRs.isOpen()) gAdoRs.close();
    return pairs;
}

SqlStatement sangsanSQL(const QDate &jisiDate, const QString &ipAddress, const QString &processCode)
{
    SqlStatement sql;
    sql.line(QStringLiteral("SELECT ") + orderNumber(QStringLiteral("A"), QStringLiteral("J")) + QLatin1Char(','));
    sql.line(QStringLiteral("       COALESCE(A.op_seq_sub, ''), COALESCE(A.Process_Code, ''),"));
    sql.line(QStringLiteral("       COALESCE(PR.process_name, ''), COALESCE(EQ.equipment_name, ''), A.Product_Code,"));
    sql.line(QStringLiteral("       COALESCE(P.pumbun, ''), COALESCE(P.eono, ''), COALESCE(P.product_name, ''),"));
    // A figure not yet written counts as none.
    sql.line(QStringLiteral("       A.JisiQty, COALESCE(A.Qty, 0) + COALESCE(A.Bad_Qty, 0), A.Qty, A.Bad_Qty,"));
    sql.line(QStringLiteral("       '', '', '', '', '', '',"));
    sql.line(QStringLiteral("       COALESCE(A.employee_no, ''), COALESCE(E.employee_name, ''), C.car_name, A.Edate"));
    sql.line(QStringLiteral("FROM P_SANGSAN_MASTER A"));
    sql.line(QStringLiteral("INNER JOIN B_PRODUCT_MASTER P ON A.Product_Code = P.product_code"));
    sql.line(QStringLiteral("INNER JOIN B_CAR C ON P.car_code = C.car_code"));
    // The order key alone ties a record to its order: its number is the key's first eleven
    // characters, and the board's starts do not write it into the record. A record started on
    // the older list names its step, whose order it belongs to.
    RunningJob::orderJoin(sql, QStringLiteral("A"), QStringLiteral("ST"), QStringLiteral("J"));
    sql.line(QStringLiteral("INNER JOIN B_PROCESS PR ON A.Process_Code = PR.process_code"));
    sql.line(QStringLiteral("LEFT JOIN B_EMPLOYEE E ON A.employee_no = E.employee_no"));
    // The equipment comes from the order (J), and this join is inner, so a record whose order has
    // no equipment row is left out.
    sql.line(QStringLiteral("INNER JOIN B_EQUIPMENT EQ ON J.equipment_code = EQ.equipment_code"));
    sql.line(QStringLiteral("WHERE A.JISI_DATE = ?"), {isoDate(jisiDate)});
    // Unlike processButtons, the address is always bound here.
    sql.line(QStringLiteral("  AND EQ.ipaddress = ?"), {Db::bindText(ipAddress)});
    // An empty code lists every process, matching an empty lvFilterSQL.
    if (!processCode.isEmpty()) sql.line(QStringLiteral("  AND A.Process_Code = ?"), {processCode});
    sql.line(QStringLiteral("ORDER BY A.op_seq_sub"));
    return sql;
}

SqlStatement badSQL(const QDate &day, const QString &processCode)
{
    SqlStatement sql;
    sql.line(QStringLiteral("SELECT ") + orderNumber(QStringLiteral("S"), QStringLiteral("J")) + QLatin1Char(','));
    sql.line(QStringLiteral("       COALESCE(S.op_seq_sub, ''), A.process_code, PR.process_name,"));
    sql.line(
        QStringLiteral("       P.pumbun, P.eono, P.product_name, A.ProcessBad_code, PB.PROCESSBAD_NAME, A.Bad_Qty,"));
    sql.line(QStringLiteral("       A.Last_Time, A.Employee_no, A.User_Id, A.Bigo"));
    sql.line(QStringLiteral("FROM P_BADQTY A"));
    sql.line(QStringLiteral("INNER JOIN B_PROCESSBAD PB ON A.ProcessBad_code = PB.ProcessBad_code"));
    sql.line(QStringLiteral("INNER JOIN B_PROCESS PR ON A.process_code = PR.process_code"));
    // A bad-quantity row reaches its product and date only through its production record. The day
    // is therefore the record's Jakup_Date, not a date of the bad row.
    sql.line(QStringLiteral("INNER JOIN P_SANGSAN_MASTER S ON A.Op_seq_sub = S.op_seq_sub"));
    sql.line(QStringLiteral("LEFT JOIN B_EQUIPMENT EQ ON S.Equipment_Code = EQ.equipment_code"));
    sql.line(QStringLiteral("INNER JOIN B_PRODUCT_MASTER P ON S.Product_Code = P.product_code"));
    sql.line(QStringLiteral("INNER JOIN B_PRODUCT_TYPE PT ON P.product_type_code = PT.product_type_code"));
    sql.line(QStringLiteral("INNER JOIN B_CAR C ON P.car_code = C.car_code"));
    RunningJob::orderJoin(sql, QStringLiteral("S"), QStringLiteral("ST"), QStringLiteral("J"));
    sql.line(QStringLiteral("WHERE S.Jakup_Date = ?"), {isoDate(day)});
    if (!processCode.isEmpty()) sql.line(QStringLiteral("  AND A.process_code = ?"), {processCode});
    sql.line(QStringLiteral("ORDER BY S.op_seq_sub, PB.PROCESSBAD_NAME, A.ProcessBad_code"));
    return sql;
}

SqlStatement bigaSQL(const QDate &day, const QString &processCode)
{
    SqlStatement sql;
    sql.line(QStringLiteral("SELECT A.idx, A.Op_seq_sub, PR.process_name, EQ.equipment_code, EQ.equipment_name,"));
    sql.line(QStringLiteral("       A.Stime, A.Etime, PR.process_code, A.bigadong_code, BG.bigadong_name, A.Min"));
    sql.line(QStringLiteral("FROM P_BIGADONG A"));
    sql.line(QStringLiteral("LEFT JOIN B_BIGADONG BG ON A.bigadong_code = BG.bigadong_code"));
    sql.line(QStringLiteral("LEFT JOIN P_SANGSAN_MASTER S ON A.Op_seq_sub = S.op_seq_sub"));
    sql.line(QStringLiteral("INNER JOIN B_EQUIPMENT EQ ON A.EquipMent_Code = EQ.equipment_code"));
    sql.line(QStringLiteral("INNER JOIN B_PROCESS PR ON S.Process_Code = PR.process_code"));
    RunningJob::orderJoin(sql, QStringLiteral("S"), QStringLiteral("ST"), QStringLiteral("J"));
    // The downtime grid filters on the downtime row's own date.
    sql.line(QStringLiteral("WHERE A.Biga_date = ?"), {isoDate(day)});
    if (!processCode.isEmpty()) sql.line(QStringLiteral("  AND S.Process_Code = ?"), {processCode});
    sql.line(QStringLiteral("ORDER BY A.Op_seq_sub, A.idx"));
    return sql;
}

QString nextBarcodeNo(const QDate &date, const QStringList &stored, bool *exhausted)
{
    static constexpr KeyAllocator::Spec kSpec("S_BARCODE", "barcode_seq", 8, 4, 12);
    const KeyAllocator::Result r = KeyAllocator::next(kSpec, date.toString(QStringLiteral("yyyyMMdd")), stored);
    if (exhausted) *exhausted = r.outcome == KeyAllocator::Outcome::Exhausted;
    // Only a drawn key is returned; any other outcome gives "". `exhausted` tells that case apart
    // from the others.
    return r.outcome == KeyAllocator::Outcome::Drawn ? r.key : QString();
}

QString lsNextBarcodeNo(const QDate &date, const QString &location, bool *exhausted)
{
    // Reset first, so that a failed read reports an empty number with `exhausted` false.
    if (exhausted) *exhausted = false;
    // The serial is worked out here from the numbers of the date, not in SQL.
    SqlStatement sql(QStringLiteral("SELECT barcode_seq FROM S_BARCODE WHERE p_date = ?"),
                     {date.toString(QStringLiteral("yyyy-MM-dd"))});
    QStringList stored;
    if (gfEXISTS(sql, gAdoCn, false, location))
        for (gAdoRs.moveFirst(); !gAdoRs.eof(); gAdoRs.moveNext()) stored << gAdoRs.field(0).toString();
    if (gAdoRs.isOpen()) gAdoRs.close();
    // A failed read returns "" before drawing, so no number is computed from a partial list of the
    // date's stored numbers.
    if (!Db::lastOutcome.ok) return QString();
    return nextBarcodeNo(date, stored, exhausted);
}

} // namespace ReportQueries
