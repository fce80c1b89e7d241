#include "production/RunningJob.h"

#include "foundation/ModDB.h"
#include "foundation/WorkStatus.h"

namespace RunningJob {

void orderJoin(SqlStatement &st, const QString &record, const QString &step, const QString &order)
{
    // Prod_no must name the step's order too: the board writes none and the continue entry the
    // order's number, so their records never come this way.
    st.line(QStringLiteral(" LEFT JOIN B_JAKUPJISI_MASTER_SUB %2 ON %2.Seq_Sub = %1.Seq AND %2.Seq = %1.Prod_no")
                .arg(record, step));
    st.line(QStringLiteral("INNER JOIN B_JAKUPJISI_MASTER %3 ON %3.seq = COALESCE(%2.Seq, %1.Seq)")
                .arg(record, step, order));
}

SqlStatement loadStatement(const QString &opSeqSub)
{
    // A step's own product, process and quantity where it carries them (its product can differ
    // from its order's); the order's otherwise, and always for a board record.
    auto own = [](const QString &column, const QString &fallback) {
        return QStringLiteral("CASE WHEN COALESCE(ST.%1, '') <> '' THEN ST.%1 ELSE %2 END").arg(column, fallback);
    };
    const QString product = own(QStringLiteral("PRODUCT_CODE"), QStringLiteral("JM.product_code"));
    const QString process = own(QStringLiteral("process_code"), QStringLiteral("JM.process_code"));
    SqlStatement st;
    st.line(QStringLiteral("SELECT COALESCE(ST.Seq_Sub, JM.seq) AS jm_seq, JM.jisi_date AS jm_jisi_date,"));
    st.line(QStringLiteral("       PS.op_seq_sub AS ps_op_seq_sub,"));
    st.line(QStringLiteral("       B_PR.process_code AS pr_process_code, B_PR.process_name AS pr_process_name,"));
    // A step's record carries no machine: its order's is the machine it runs on, which the
    // downtime and defect entries write and the reports join on.
    st.line(QStringLiteral("       CASE WHEN ST.Seq_Sub IS NOT NULL AND COALESCE(PS.Equipment_Code, '') = ''"));
    st.line(QStringLiteral("            THEN JM.equipment_code ELSE PS.Equipment_Code END AS ps_equipment_code, ")
            + product + QStringLiteral(" AS jm_product_code,"));
    st.line(QStringLiteral("       PM.type AS pm_type, PM.pumbun AS pm_pumbun, PM.standard AS pm_standard,"));
    st.line(QStringLiteral("       PM.unit_code AS pm_unit_code, JM.color AS jm_color,"));
    st.line(QStringLiteral("       COALESCE(ST.ORDER_QTY, JM.order_qty) AS jm_order_qty,"));
    st.line(QStringLiteral("       PS.Qty AS ps_qty, PS.Bad_Qty AS ps_bad_qty, PS.employee_Su AS ps_employee_su,"));
    st.line(QStringLiteral("       PS.employee_no AS ps_employee_no, EM.employee_name AS em_employee_name,"));
    st.line(QStringLiteral("       PS.Sdate AS ps_sdate, PS.Stime AS ps_stime, PS.Last_date AS ps_last_date,"));
    st.line(QStringLiteral("       CASE WHEN ST.Seq_Sub IS NULL THEN 0 ELSE 1 END AS ps_step"));
    st.line(QStringLiteral("  FROM P_SANGSAN_MASTER PS"));
    orderJoin(st, QStringLiteral("PS"), QStringLiteral("ST"), QStringLiteral("JM"));
    st.line(QStringLiteral("  LEFT JOIN B_PRODUCT_MASTER PM ON PM.product_code = ") + product);
    st.line(QStringLiteral("  LEFT JOIN B_EMPLOYEE EM ON PS.employee_no = EM.employee_no"));
    st.line(QStringLiteral("  LEFT JOIN B_PROCESS B_PR ON B_PR.process_code = ") + process);
    st.line(QStringLiteral("  LEFT JOIN B_EQUIPMENT EQ ON JM.equipment_code = EQ.equipment_code"));
    // In progress: the step's status for a step record, the order's for every other.
    st.line(QStringLiteral(" WHERE CASE WHEN ST.Seq_Sub IS NULL THEN JM.end_yn ELSE ST.END_YN END = ?"),
            {WorkStatus::Running});
    st.line(QStringLiteral("   AND PS.op_seq_sub = ?"), {opSeqSub});
    st.line(QStringLiteral(" ORDER BY PS.idx DESC"));
    return st;
}

SqlStatement componentsStatement(const QString &productCode, const QString &color, const QDate &today)
{
    // Stock over every lot and stage up to today; the (PRODUCT_CODE, REG_DATE) index carries it.
    SqlStatement st;
    st.line(QStringLiteral("SELECT DISTINCT C.product_code, PM.type, PM.pumbun, PM.standard, ? AS color,"), {color});
    st.line(QStringLiteral("       C.usage, '0' AS lot_no,"));
    st.line(QStringLiteral("       COALESCE((SELECT SUM(COALESCE(S.ipgo_su, 0)) - SUM(COALESCE(S.culgo_su, 0))"));
    st.line(QStringLiteral("                   FROM S_PRODUCT_STORE S"));
    st.line(QStringLiteral("                  WHERE S.PRODUCT_CODE = C.product_code"));
    st.line(QStringLiteral("                    AND S.REG_DATE <= ?), 0) AS stock,"),
            {today.toString(QStringLiteral("yyyy-MM-dd"))});
    st.line(QStringLiteral("       '0' AS tuip_qty, PM.unit_code"));
    st.line(QStringLiteral("  FROM B_BOM P"));
    st.line(QStringLiteral(" INNER JOIN B_BOM C ON C.high_bom_code = P.bom_code"));
    st.line(QStringLiteral("  LEFT JOIN B_PRODUCT_MASTER PM ON PM.product_code = C.product_code"));
    st.line(QStringLiteral(" WHERE P.product_code = ?"), {productCode});
    return st;
}

SqlStatement runningKeyStatement(const QString &seq)
{
    // An order may hold earlier, ended records: the newest is its running one.
    return SqlStatement(QStringLiteral("SELECT op_seq_sub FROM P_SANGSAN_MASTER WHERE Seq = ? ORDER BY idx DESC"),
                        {seq});
}

DayReportHandOver handOverOnOpen(const QString &seq, const QString &productGubun, const QString &processCode,
                                 const QString &equipmentCode)
{
    DayReportHandOver h;
    h.productGubun = productGubun;
    h.seq = seq;
    h.processCode = processCode;
    h.serchSQL = DayReportHandOver::processCondition(processCode);
    h.equipmentCode = equipmentCode;
    // Empty (none found, or a failed read) keeps the record the screen holds.
    h.opSeqSub = gfGET_VALUE(runningKeyStatement(seq), gAdoCn, QString()).toString();
    return h;
}

QString recordLock(const QString &opSeqSub) { return QStringLiteral("P_SANGSAN_MASTER:") + opSeqSub; }

Save saveWhileRunning(const QString &opSeqSub, const SqlStatementArray &arr, const QString &location)
{
    return saveWhileRunning(opSeqSub, arr, location, {});
}

Save saveWhileRunning(const QString &opSeqSub, const SqlStatementArray &arr, const QString &location,
                      const std::function<bool(DbTxn &)> &after)
{
    bool ended = false;
    const bool ok = Db::runTransaction(gAdoCn, location, [&](DbTxn &txn) {
        // The job end takes the same lock first, so it cannot slip in between the check and the
        // writes.
        if (!txn.lock(recordLock(opSeqSub))) return false;
        QVariant edate;
        bool found = false;
        SqlStatement check(QStringLiteral("SELECT COALESCE(Edate, '') FROM P_SANGSAN_MASTER WHERE op_seq_sub = ?"),
                           {Db::bindText(opSeqSub)});
        if (!txn.value(check, edate, &found)) return false;
        if (found && !edate.toString().trimmed().isEmpty()) {
            ended = true;
            return true; // nothing written
        }
        for (const SqlStatement &st : arr)
            if (!txn.exec(st)) return false;
        return !after || after(txn);
    });
    if (!ok) return Save::Failed;
    return ended ? Save::Ended : Save::Saved;
}

SqlStatement headCountSQL(const QString &opSeqSub, qint16 headCount)
{
    SqlStatement st;
    st.line(QStringLiteral("UPDATE P_SANGSAN_MASTER SET employee_Su = ?"), {int(headCount)});
    st.line(QStringLiteral(" WHERE op_seq_sub = ? AND COALESCE(Edate, '') = ''"), {Db::bindText(opSeqSub)});
    return st;
}

SqlStatement workerSQL(const QString &opSeqSub, const QString &employeeNo)
{
    SqlStatement st;
    st.line(QStringLiteral("UPDATE P_SANGSAN_MASTER SET employee_no = ?"), {Db::bindText(employeeNo)});
    st.line(QStringLiteral(" WHERE op_seq_sub = ? AND COALESCE(Edate, '') = ''"), {Db::bindText(opSeqSub)});
    return st;
}

} // namespace RunningJob
