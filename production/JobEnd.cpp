#include "production/JobEnd.h"

#include "foundation/Dialect.h"
#include "foundation/ModDB.h"
#include "foundation/WorkStatus.h"
#include "production/LabelNumber.h"
#include "production/RunningJob.h"

#include <cmath>
#include <limits>
#include <optional>
#include <set>

namespace JobEnd {

namespace {

const QString kLocation = QStringLiteral("frm_S_dayReport");
const QString kGood = QStringLiteral("완제품");
const QString kSemi = QStringLiteral("반제품");
const QString kAdded = QStringLiteral("재공품추가");
const QString kConsumed = QStringLiteral("재공품소모");
const QString kReceived = QStringLiteral("제품입고");
const QString kEmpty = QStringLiteral(""); // an empty text, not a null

// Texts are written as texts: an empty label stores "", never a null.
QString nn(const QString &s) { return Db::bindText(s); }

bool number(const QString &text, double *out) { return LabelNumber::number(text, out); }

// Whole numbers of the data model's widths, by the rounding rule the screen shows them with.
bool whole(const QString &text, qint32 *out) { return LabelNumber::whole32(text, out); }
bool whole(const QString &text, qint16 *out) { return LabelNumber::whole16(text, out); }

// Balance of p on or before D, over every stage or stage-bound. A stage-bound balance counts the
// stage's rows only when the stage is the process of p's master row (m), and rows without a stage
// never: the plant's other programs read the ledger by that rule.
QString balanceSql(bool staged)
{
    return staged ? QStringLiteral("COALESCE((SELECT SUM(COALESCE(s.ipgo_su, 0)) - SUM(COALESCE(s.culgo_su, 0))"
                                   " FROM S_PRODUCT_STORE s WHERE s.PRODUCT_CODE = ? AND s.REG_DATE <= ?"
                                   " AND s.process_code = ? AND s.process_code = m.process_code), 0)")
                  : QStringLiteral("COALESCE((SELECT SUM(COALESCE(s.ipgo_su, 0)) - SUM(COALESCE(s.culgo_su, 0))"
                                   " FROM S_PRODUCT_STORE s WHERE s.PRODUCT_CODE = ? AND s.REG_DATE <= ?), 0)");
}

// Later rows of p move with the new movement. Only products the master holds get a movement row,
// so only their later balances move.
SqlStatement shift(const QString &table, const QString &p, double x, const QString &d)
{
    SqlStatement s;
    s.line(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET JEGO_SU = JEGO_SU + ?"), {x});
    s.line(QStringLiteral(" WHERE PRODUCT_CODE = ? AND REG_DATE > ?"), {p, d});
    s.line(QStringLiteral("   AND EXISTS (SELECT 1 FROM B_PRODUCT_MASTER m WHERE m.product_code = ?)"), {p});
    return s;
}

enum class Move { Add, Consume };

using Stage = std::optional<QString>;

// One S_PRODUCT_STORE movement of p, its balance computed by the database. Without `stage` the row
// carries none; without `balanceStage` the balance runs over every stage.
SqlStatement movement(Move kind, const QString &p, double x, const QString &n, const QString &k, const QString &d,
                      const Stage &stage, const Stage &balanceStage, const QString &member)
{
    const bool add = kind == Move::Add;
    SqlStatement s;
    s.line(
        add ? QStringLiteral("INSERT INTO S_PRODUCT_STORE (Ipgo_no, ipgo_NO_SUB, PRODUCT_CODE, process_code, ipgo_su,")
            : QStringLiteral(
                "INSERT INTO S_PRODUCT_STORE (CULGO_NO, CULGO_NO_SUB, PRODUCT_CODE, process_code, culgo_su,"));
    s.line(QStringLiteral("  CULGO_TYPE, lot_no, JEGO_SU, REG_DATE, last_date, last_time, user_id)"));
    s.line(QStringLiteral("SELECT ?, ?, m.product_code, ?, ?, ?, '0',"),
           {n, k, stage ? QVariant(*stage) : QVariant(QMetaType(QMetaType::QString)), x, add ? kAdded : kConsumed});
    QVariantList bv{p, d};
    if (balanceStage) bv << *balanceStage;
    s.line(QStringLiteral("  ") + balanceSql(balanceStage.has_value())
               + (add ? QStringLiteral(" + ?,") : QStringLiteral(" - ?,")),
           bv << x);
    s.line(QStringLiteral("  ?, ") + Dialect::serverDateSql() + QStringLiteral(", ") + Dialect::serverTimeSql()
               + QStringLiteral(", ?"),
           {d, member});
    s.line(QStringLiteral("FROM B_PRODUCT_MASTER m WHERE m.product_code = ?"), {p});
    return s;
}

bool postsOwnProduct(const QString &gubun, const QString &process)
{
    return gubun == kGood || gubun == kSemi || process == QLatin1String("003") || process == QLatin1String("001")
           || process == QLatin1String("002");
}

bool postsRows(const QString &gubun, const QString &process)
{
    return gubun == kGood || gubun == kSemi || process == QLatin1String("003");
}

// An input quantity the ledgers' DECIMAL(18,3) cannot hold: negative, or beyond 15 whole digits.
// Decimals past the third are the column's own rounding of (good + defect) x usage.
QString inputRefusal(double x)
{
    if (x == 0) x = 0; // no "-0"
    QString text;
    if (!std::isfinite(x)) {
        text = QString::number(x);
    } else {
        text = QString::number(x, 'f', 3);
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    return LabelNumber::columnNotice(QStringLiteral("투입수량"), text, LabelNumber::decimalColumn(18, 3));
}

} // namespace

bool minutesFromLabel(const QString &text, qint32 *minutes)
{
    const int at = text.indexOf(QStringLiteral("분"));
    return whole(at < 0 ? text : text.left(at), minutes);
}

Verdict check(const ScreenValues &v, Figures *figures, QString *notice)
{
    if (v.opSeqSub.isEmpty() && v.jakupDate.isEmpty()) return Verdict::NoJob;
    auto refuse = [notice](const QString &text) {
        if (notice) *notice = text;
        return Verdict::Refused;
    };
    // The columns' range as the keypad can fill them: no keypad gives a sign.
    constexpr qint64 max32 = std::numeric_limits<qint32>::max();
    constexpr qint64 max16 = std::numeric_limits<qint16>::max();
    const auto good = [&] { return refuse(LabelNumber::rangeNotice(QStringLiteral("양품수량"), v.okCnt, 0, max32)); };
    // A good quantity that is not a number counts as none; one the record cannot hold is named.
    double ok = 0;
    const bool okNumber = number(v.okCnt, &ok);
    if (!okNumber && LabelNumber::numeral(v.okCnt)) return good(); // digits beyond any width
    if (!okNumber || ok == 0) return refuse(QStringLiteral("양품수량이 0입니다."));
    if (v.rows.isEmpty() && v.processCode == QLatin1String("003"))
        return refuse(QStringLiteral("공정품을 추가하세요."));
    Figures f;
    // A figure too large for the record, or negative (it would post the opposite movement), is
    // refused by name, never wrapped nor dropped silently.
    if (!whole(v.okCnt, &f.okQty) || f.okQty < 0) return good();
    if (!whole(v.badCnt, &f.badQty)) {
        if (!LabelNumber::numeral(v.badCnt)) return Verdict::Unreadable;
        return refuse(LabelNumber::rangeNotice(QStringLiteral("불량수량"), v.badCnt, 0, max32));
    }
    if (f.badQty < 0) return refuse(LabelNumber::rangeNotice(QStringLiteral("불량수량"), v.badCnt, 0, max32));
    if (!whole(v.jakupsu, &f.headCount)) {
        if (!LabelNumber::numeral(v.jakupsu)) return Verdict::Unreadable;
        return refuse(LabelNumber::rangeNotice(QStringLiteral("작업인원"), v.jakupsu, 0, max16));
    }
    if (f.headCount < 0) return refuse(LabelNumber::rangeNotice(QStringLiteral("작업인원"), v.jakupsu, 0, max16));
    if (!minutesFromLabel(v.minText, &f.minutes)) return Verdict::Unreadable;
    // Every input quantity posted must fit the ledgers' column; none is written otherwise.
    if (postsRows(v.productGubun, v.processCode))
        for (qsizetype i = 0; i < v.rows.size(); ++i) {
            const GridRow &r = v.rows.at(i);
            if (!r.unreadable.isEmpty())
                return refuse(LabelNumber::cellNotice(QStringLiteral("투입수량"), int(i + 1), r.unreadable));
            const QString refused = inputRefusal(r.inputQty);
            if (!refused.isEmpty()) return refuse(refused);
        }
    if (figures) *figures = f;
    return Verdict::Proceed;
}

Stamp Stamp::from(const QDateTime &now)
{
    return {now.toString(QStringLiteral("HH:mm")), now.toString(QStringLiteral("yyyy-MM-dd")),
            now.toString(QStringLiteral("HHmmss"))};
}

QStringList postedProducts(const QString &productCode, const QString &productGubun, const QString &processCode,
                           const QVector<GridRow> &rows)
{
    std::set<QString> codes;
    if (postsOwnProduct(productGubun, processCode)) codes.insert(productCode);
    if (postsRows(productGubun, processCode))
        for (const GridRow &r : rows) codes.insert(r.productCode);
    return QStringList(codes.begin(), codes.end());
}

void lsStockMoveSQL(SqlStatementArray &arr, const QString &productCode, const QString &opSeqSub, double okQty,
                    const QString &wcCode, const QString &jakupDate, const QString &gubun, const QString &processCode,
                    const QVector<GridRow> &rows, const Stamp &stamp, const QString &memberCode)
{
    const QString p = nn(productCode);
    const QString k = nn(opSeqSub);
    const QString n = k.left(11);
    const QString d = nn(jakupDate);
    const double q = okQty;
    const QString w = wcCode.isEmpty() ? QStringLiteral("Empty") : wcCode;
    const QString member = nn(memberCode);
    const Stage none;

    // The record first: the late saves of the running job take the same lock.
    SqlStatement record = Dialect::lockStatement(RunningJob::recordLock(k));
    if (!record.isEmpty()) arr << record;
    // Balances of one product are written by one end at a time: lock every product posted, in a
    // fixed order, before the first write.
    for (const QString &code : postedProducts(p, gubun, processCode, rows)) {
        SqlStatement lock = Dialect::lockStatement(QStringLiteral("stock:") + code);
        if (!lock.isEmpty()) arr << lock;
    }

    // Lot reset of the record, only while it is still running.
    SqlStatement lot(QStringLiteral("UPDATE P_SANGSAN_MASTER SET lot_no = '0'"));
    lot.line(QStringLiteral(" WHERE op_seq_sub = ? AND COALESCE(Edate, '') = ''"), {k});
    lot.expectRows = 1;
    arr << lot;

    if (gubun == kGood) {
        SqlStatement receipt(QStringLiteral(
            "INSERT INTO P_PRODUCT_IPGO (ipgo_no, ipgo_no_sub, ipgo_date, product_code, lot_no, ipgo_su,"));
        receipt.line(QStringLiteral("  ipgo_price, ipgo_price_sum, bigo, employee_no, last_date, last_time, user_id)"));
        receipt.line(QStringLiteral("VALUES (?, ?, ?, ?, '0', ?, 0, 0, ?, ?, ?, ?, ?)"),
                     {n, k, d, p, q, kEmpty, member, stamp.date, stamp.time, member});
        arr << receipt;
        arr << shift(QStringLiteral("P_PRODUCT_STORE"), p, q, d);
        // Balance of the latest row up to D: the greatest idx on the greatest such date.
        SqlStatement ins(QStringLiteral(
            "INSERT INTO P_PRODUCT_STORE (IPGO_NO, IPGO_NO_SUB, PRODUCT_CODE, IPGO_SU, CULGO_TYPE, lot_no,"));
        ins.line(QStringLiteral("  JEGO_SU, REG_DATE, last_date, last_time, user_id)"));
        ins.line(QStringLiteral("SELECT ?, ?, m.product_code, ?, ?, '0',"), {n, k, q, kReceived});
        ins.line(QStringLiteral("  COALESCE((SELECT l.JEGO_SU FROM P_PRODUCT_STORE l WHERE l.idx ="));
        ins.line(
            QStringLiteral("    (SELECT MAX(t.idx) FROM P_PRODUCT_STORE t WHERE t.PRODUCT_CODE = ? AND t.REG_DATE ="),
            {p});
        ins.line(QStringLiteral("      (SELECT MAX(u.REG_DATE) FROM P_PRODUCT_STORE u WHERE u.PRODUCT_CODE = ? AND "
                                "u.REG_DATE <= ?))), 0) + ?,"),
                 {p, d, q});
        ins.line(QStringLiteral("  ?, ") + Dialect::serverDateSql() + QStringLiteral(", ") + Dialect::serverTimeSql()
                     + QStringLiteral(", ?"),
                 {d, member});
        ins.line(QStringLiteral("FROM B_PRODUCT_MASTER m WHERE m.product_code = ?"), {p});
        arr << ins;
    } else if (gubun == kSemi) {
        arr << shift(QStringLiteral("S_PRODUCT_STORE"), p, q, d);
        arr << movement(Move::Add, p, q, n, k, d, none, none, member);
    } else if (processCode == QLatin1String("003")) {
        arr << shift(QStringLiteral("S_PRODUCT_STORE"), p, -q, d);
        arr << movement(Move::Consume, p, q, n, k, d, QStringLiteral("002"), none, member);
    } else if (processCode == QLatin1String("001")) {
        arr << movement(Move::Consume, p, q, n, k, d, none, kEmpty, member);
        arr << movement(Move::Add, p, q, n, k, d, w, w, member);
    } else if (processCode == QLatin1String("002")) {
        arr << movement(Move::Consume, p, q, n, k, d, QStringLiteral("001"), QStringLiteral("001"), member);
        arr << movement(Move::Add, p, q, n, k, d, w, w, member);
    }

    if (gubun == kGood || gubun == kSemi) {
        for (const GridRow &r : rows) {
            arr << shift(QStringLiteral("S_PRODUCT_STORE"), nn(r.productCode), -r.inputQty, d);
            arr << movement(Move::Consume, nn(r.productCode), r.inputQty, n, k, d, none, none, member);
        }
    } else if (processCode == QLatin1String("003")) {
        for (const GridRow &r : rows) {
            arr << shift(QStringLiteral("S_PRODUCT_STORE"), nn(r.productCode), r.inputQty, d);
            arr << movement(Move::Add, nn(r.productCode), r.inputQty, n, k, d, none, none, member);
        }
    }
}

void lsJobEndSQL(SqlStatementArray &arr, const QString &seq, const QString &opSeqSub, qint32 okQty, qint32 badQty,
                 const QString &jakupDate, const QString &endTime, const QString &minutes, qint16 headCount,
                 const QString &employeeNo, const QString &status, const QString &startDate, const QString &startTime,
                 const Stamp &stamp, const QString &memberCode, bool stepRecord)
{
    const QString member = nn(memberCode);
    if (stepRecord) {
        // The older list lists the steps ended today, and its previous-step rule waits for Finished;
        // its 양품수량 is the step's result, as the order's Qty is a board job's.
        SqlStatement step(QStringLiteral("UPDATE B_JAKUPJISI_MASTER_SUB SET END_YN = ?, end_date = ?, QTY = ?"),
                          {nn(status), stamp.date, okQty});
        step.line(QStringLiteral(" WHERE Seq_Sub = ? AND END_YN = ?"), {nn(seq), WorkStatus::Running});
        step.expectRows = 1;
        arr << step;
    } else {
        // Only an order still in progress is closed: a second end of the same job touches no row
        // and rolls back as a whole.
        SqlStatement order(
            QStringLiteral("UPDATE B_JAKUPJISI_MASTER SET end_date = ?, Qty = ?, Bad_Qty = ?, end_yn = ?"),
            {nn(jakupDate), okQty, badQty, nn(status)});
        order.line(QStringLiteral(" WHERE seq = ? AND end_yn = ?"), {nn(seq), WorkStatus::Running});
        order.expectRows = 1;
        arr << order;
    }

    SqlStatement rec(QStringLiteral("UPDATE P_SANGSAN_MASTER SET Qty = ?, Bad_Qty = ?, Edate = ?, Etime = ?,"),
                     {okQty, badQty, nn(jakupDate), nn(endTime)});
    rec.line(QStringLiteral("  Sdate = ?, Stime = ?, [Min] = ?, employee_Su = ?, employee_no = ?,"),
             {nn(startDate), nn(startTime), nn(minutes), QString::number(headCount), nn(employeeNo)});
    rec.line(QStringLiteral("  Last_date = ?, Last_time = ?, User_id = ?"), {stamp.date, stamp.time, member});
    rec.line(QStringLiteral(" WHERE op_seq_sub = ? AND COALESCE(Edate, '') = ''"), {nn(opSeqSub)});
    rec.expectRows = 1;
    arr << rec;
}

SqlStatementArray build(const ScreenValues &v, const Figures &f, const Stamp &stamp, const QString &memberCode)
{
    SqlStatementArray arr;
    lsStockMoveSQL(arr, v.productCode, v.opSeqSub, double(f.okQty), v.wcCode, v.jakupDate, v.productGubun,
                   v.processCode, v.rows, stamp, memberCode);
    lsJobEndSQL(arr, v.seq, v.opSeqSub, f.okQty, f.badQty, v.jakupDate, stamp.endTime, QString::number(f.minutes),
                f.headCount, v.employeeNo, WorkStatus::Finished, v.jakupDate, v.stTime, stamp, memberCode,
                v.stepRecord);
    return arr;
}

QString alreadyEndedNotice() { return QStringLiteral("이미 종료된 작업입니다."); }

QString badChangedNotice(qint32 stored)
{
    return QStringLiteral("다른 단말기에서 불량수량이 %1(으)로 바뀌었습니다.\r\n확인 후 다시 작업종료 하세요.")
        .arg(QString::number(stored));
}

Outcome execute(const SqlStatementArray &batch, const QString &seq, const QString &opSeqSub, bool stepRecord,
                std::optional<qint32> shownBad, qint32 *storedBad)
{
    bool ended = false, badChanged = false;
    const bool ok = Db::runTransaction(gAdoCn, kLocation, [&](DbTxn &txn) {
        // Under the record's lock (the batch's first statement on SQL Server; the write lock on
        // SQLite) an end that finds the job ended writes nothing and is no failure.
        if (!txn.lock(RunningJob::recordLock(opSeqSub))) return false;
        SqlStatement running(
            QStringLiteral("SELECT COUNT(*) FROM P_SANGSAN_MASTER P, ")
            + (stepRecord ? QStringLiteral("B_JAKUPJISI_MASTER_SUB J") : QStringLiteral("B_JAKUPJISI_MASTER J")));
        running.line(QStringLiteral(" WHERE P.op_seq_sub = ? AND COALESCE(P.Edate, '') = ''"),
                     {Db::bindText(opSeqSub)});
        running.line(stepRecord ? QStringLiteral("   AND J.Seq_Sub = ? AND J.END_YN = ?")
                                : QStringLiteral("   AND J.seq = ? AND J.end_yn = ?"),
                     {Db::bindText(seq), WorkStatus::Running});
        QVariant count;
        if (!txn.value(running, count)) return false;
        if (count.toInt() != 1) {
            ended = true;
            return true;
        }
        if (shownBad) {
            // A defect save on another terminal since this screen showed its total would be
            // overwritten by the screen's figure and leave the record apart from its rows.
            SqlStatement bad(QStringLiteral("SELECT COALESCE(Bad_Qty, 0) FROM P_SANGSAN_MASTER WHERE op_seq_sub = ?"),
                             {Db::bindText(opSeqSub)});
            QVariant stored;
            if (!txn.value(bad, stored)) return false;
            // Read as the screen reads the figure it showed: a whole number.
            const double figure = LabelNumber::roundWhole(
                qBound(0.0, stored.toDouble(), double(std::numeric_limits<qint32>::max())));
            if (figure != double(*shownBad)) {
                badChanged = true;
                if (storedBad) *storedBad = qint32(figure);
                return true;
            }
        }
        for (const SqlStatement &st : batch) {
            int rows = 0;
            if (!txn.exec(st, &rows)) return false;
            if (st.expectRows >= 0 && rows != st.expectRows) return false;
        }
        return true;
    });
    if (!ok) return Outcome::Failed;
    if (badChanged) return Outcome::BadChanged;
    return ended ? Outcome::AlreadyEnded : Outcome::Ended;
}

} // namespace JobEnd
