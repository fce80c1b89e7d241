/*
 * Builds and runs the self-inspection's SQL against a result header table and its item table, all
 * keyed by product code, shift code and work seq. queryStatement and readHeader read what is
 * stored. save checks the screen's values, then in one transaction takes the number lock and looks
 * for the header. If there is none, it inserts the header and items under a given or newly drawn
 * number; otherwise it updates the header and each item, inserting any item that matches no row.
 * The private builders bind values in the order their placeholders appear, so each value list must
 * follow its column list exactly.
 */
#include "inspection/JajuData.h"

#include "foundation/KeyAllocator.h"
#include "foundation/ModDB.h"
#include "foundation/ModFN.h"
#include "production/LabelNumber.h"

#include <cmath>
#include <QLocale>

namespace JajuData {

namespace {

const QString kHeader = QStringLiteral("Q_CHOJUNGJONGTEST_RESULT");
const QString kItems = QStringLiteral("Q_CHOJUNGJONGTEST_RESULT_SUB");
// Passed to KeyAllocator both to draw a new inspection number and to name the lock that every save
// takes first.
constexpr KeyAllocator::Spec kNumberSpec{"Q_CHOJUNGJONGTEST_RESULT", "process_num"};

QString nn(const QString &s) { return Db::bindText(s); }

// The key of one header, as the load joins it: product, shift and work. A standard revised during
// the work keeps the one header it has.
const QString kHeaderKey = QStringLiteral(" WHERE product_code = ? AND process_juya = ? AND seq = ?");

// Bound in the order of kHeaderKey's placeholders: product, shift, seq. readHeader, updateHeader,
// the save's lookup and both deletes use it, so they all address the same header.
QVariantList headerKey(const QString &productCode, int shift, const QString &seq)
{
    return {nn(productCode), shift, nn(seq)};
}

// The quantity bound as its digits, so the server's decimal columns take every one of them.
QVariant qtyValue(const QString &text) { return text.trimmed(); }
// Bound in place of the quantity in whichever of the pass and bad counts does not receive it.
const QString kNoQty = QStringLiteral("0");

// Nineteen columns take nineteen values in one list. A pass puts the quantity into process_pass_su
// and 0 into process_bad_su, and a fail does the reverse: a failed quantity of 120 stores 0 passed
// and 120 bad. prod_no, lot_no and bigo are bound from empty text, and process_test_select is
// always 0.
SqlStatement insertHeader(const SaveValues &v, int shift, const QVariant &qty, const QString &num, const QString &date,
                          const QString &time, const QString &member)
{
    const bool pass = v.pass;
    SqlStatement s;
    s.line(QStringLiteral("INSERT INTO Q_CHOJUNGJONGTEST_RESULT (prod_no, seq, product_code, process_test_num,"));
    s.line(QStringLiteral("       process_test_check, process_test_result, process_test_select, process_test_su,"));
    s.line(QStringLiteral("       process_tester_id, lot_no, process_test_date, process_pass_su, process_bad_su,"));
    s.line(QStringLiteral("       process_num, process_juya, bigo, last_date, last_time, user_id)"));
    s.line(QStringLiteral("VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {nn(QString()), nn(v.seq), nn(v.productCode), nn(v.testNum),
            v.complete ? QStringLiteral("1") : QStringLiteral("0"), pass ? QStringLiteral("1") : QStringLiteral("0"),
            QStringLiteral("0"), qty, nn(v.inspector), nn(QString()), nn(v.testDate), pass ? qty : kNoQty,
            pass ? kNoQty : qty, num, shift, nn(QString()), date, time, nn(member)});
    return s;
}

// Rewrites the verdict, completion, counts, inspector and audit fields as insertHeader does. It
// leaves process_num, process_test_num and process_test_date as stored. The key is bound last
// because its placeholders come last.
SqlStatement updateHeader(const SaveValues &v, int shift, const QVariant &qty, const QString &date, const QString &time,
                          const QString &member)
{
    const bool pass = v.pass;
    SqlStatement s;
    s.line(QStringLiteral("UPDATE Q_CHOJUNGJONGTEST_RESULT SET process_test_check = ?, process_test_result = ?,"),
           {v.complete ? QStringLiteral("1") : QStringLiteral("0"), pass ? QStringLiteral("1") : QStringLiteral("0")});
    s.line(QStringLiteral("       process_test_select = ?, process_test_su = ?, process_tester_id = ?,"),
           {QStringLiteral("0"), qty, nn(v.inspector)});
    s.line(QStringLiteral("       lot_no = ?, bigo = ?, process_pass_su = ?, process_bad_su = ?,"),
           {nn(QString()), nn(QString()), pass ? qty : kNoQty, pass ? kNoQty : qty});
    s.line(QStringLiteral("       last_date = ?, last_time = ?, user_id = ?"), {date, time, nn(member)});
    s.line(kHeaderKey, headerKey(v.productCode, shift, v.seq));
    return s;
}

// The value list is six key fields, the nine readings of Row::x, then seven more, matching the 22
// placeholders. That count holds only while Row::x has nine entries. testDate is a parameter so
// that an item added during an update takes the header's stored date rather than the screen's.
SqlStatement insertItem(const SaveValues &v, const Row &r, int shift, const QString &num, const QString &testDate,
                        const QString &date, const QString &time, const QString &member)
{
    SqlStatement s;
    s.line(QStringLiteral("INSERT INTO Q_CHOJUNGJONGTEST_RESULT_SUB (seq, process_test_num, process_test_num_sub,"));
    s.line(QStringLiteral("       process_test_date, product_code, process_num, x1, x2, x3, x4, x5, x6, x7, x8, x9,"));
    s.line(QStringLiteral("       process_check, process_test_result_sub, process_juya, contents_sub,"));
    s.line(QStringLiteral("       last_date, last_time, user_id)"));
    QVariantList values{nn(v.seq), nn(v.testNum), nn(r.itemNo), nn(testDate), nn(v.productCode), nn(num)};
    for (const QString &x : r.x) values << nn(x);
    values << nn(r.check) << nn(r.verdict) << shift << nn(r.remark) << date << time << nn(member);
    s.line(QStringLiteral("VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), values);
    return s;
}

// Matches the item by product, shift, item number and seq, not by process_num, so it finds the
// item whatever sheet number it was stored under. The time column is bound from empty text. save
// reads the affected row count to decide whether to insert the item instead.
SqlStatement updateItem(const SaveValues &v, const Row &r, int shift, const QString &date, const QString &time,
                        const QString &member)
{
    SqlStatement s;
    QVariantList xs;
    for (const QString &x : r.x) xs << nn(x);
    s.line(QStringLiteral("UPDATE Q_CHOJUNGJONGTEST_RESULT_SUB SET x1 = ?, x2 = ?, x3 = ?, x4 = ?, x5 = ?,"
                          " x6 = ?, x7 = ?, x8 = ?, x9 = ?,"),
           xs);
    s.line(QStringLiteral("       process_check = ?, process_test_result_sub = ?, contents_sub = ?, time = ?,"),
           {nn(r.check), nn(r.verdict), nn(r.remark), nn(QString())});
    s.line(QStringLiteral("       last_date = ?, last_time = ?, user_id = ?"), {date, time, nn(member)});
    s.line(QStringLiteral(" WHERE product_code = ? AND process_juya = ? AND process_test_num_sub = ? AND seq = ?"),
           {nn(v.productCode), shift, nn(r.itemNo), nn(v.seq)});
    return s;
}

} // namespace

int shiftCode(const QString &juya) { return juya == kDayShift ? 1 : 0; }

// Placeholders are bound in the order the lines are added: shift and seq for the header join, seq
// for the item join, then the product code and the registered flag "1". Moving a join line changes
// that order. Items join through the header's process_num, so without a stored header every result
// field comes back as its COALESCE default: empty text, or '0' for the completion flag.
SqlStatement queryStatement(const QString &productCode, const QString &seq, int shift)
{
    SqlStatement s;
    s.line(QStringLiteral("SELECT b.process_test_num_sub, t.testlist_type_name, b.testlist_code, l.testlist_name,"));
    s.line(QStringLiteral(
        "       b.spec_std, b.spec_max, b.spec_min, b.spec_unit, b.process_test_gu, b.process_siryo_su,"));
    s.line(QStringLiteral("       COALESCE(r.x1, ''), COALESCE(r.x2, ''), COALESCE(r.x3, ''), COALESCE(r.x4, ''),"));
    s.line(QStringLiteral("       COALESCE(r.x5, ''), COALESCE(r.x6, ''), COALESCE(r.x7, ''), COALESCE(r.x8, ''),"));
    s.line(QStringLiteral(
        "       COALESCE(r.x9, ''), COALESCE(r.process_check, ''), COALESCE(r.process_test_result_sub, ''),"));
    s.line(QStringLiteral("       COALESCE(r.contents_sub, ''), COALESCE(h.process_tester_id, ''),"));
    s.line(QStringLiteral("       COALESCE(h.process_test_check, '0'), COALESCE(e.employee_name, '')"));
    s.line(QStringLiteral("  FROM B_PRODUCT_MASTER p"));
    s.line(QStringLiteral("  JOIN B_CAR c ON c.car_code = p.car_code"));
    s.line(QStringLiteral("  JOIN Q_CHOJUNGJONGTEST_STD a ON a.product_code = p.product_code"));
    s.line(QStringLiteral("  JOIN Q_CHOJUNGJONGTEST_STD_SUB b ON b.process_test_num = a.process_test_num"));
    s.line(QStringLiteral("  LEFT JOIN Q_CHOJUNGJONGTEST_RESULT h ON h.product_code = p.product_code"
                          " AND h.process_juya = ? AND h.seq = ?"),
           {shift, nn(seq)});
    s.line(
        QStringLiteral("  LEFT JOIN Q_CHOJUNGJONGTEST_RESULT_SUB r ON r.process_test_num_sub = b.process_test_num_sub"
                       " AND r.process_num = h.process_num AND r.seq = ?"),
        {nn(seq)});
    s.line(QStringLiteral("  JOIN B_TESTLIST l ON l.testlist_code = b.testlist_code"));
    s.line(QStringLiteral("  JOIN B_TESTLIST_TYPE t ON t.testlist_type_code = l.testlist_type_code"));
    s.line(QStringLiteral("  LEFT JOIN B_EMPLOYEE e ON e.employee_no = h.process_tester_id"));
    s.line(QStringLiteral(" WHERE a.product_code = ? AND a.reg_yn = ?"), {nn(productCode), QStringLiteral("1")});
    s.line(QStringLiteral(" ORDER BY b.sortby"));
    return s;
}

// ok reports only whether the read succeeded. A failed read, or a row of fewer than three fields,
// returns found false with empty texts. All three texts are trimmed.
StoredHeader readHeader(const QString &productCode, const QString &seq, int shift, const QString &location, bool *ok)
{
    SqlStatement s;
    s.line(QStringLiteral("SELECT COALESCE(process_test_result, ''), COALESCE(process_test_check, '0'),"
                          " COALESCE(process_num, '')"));
    s.line(QStringLiteral("  FROM Q_CHOJUNGJONGTEST_RESULT"));
    s.line(kHeaderKey, headerKey(productCode, shift, seq));
    bool read = false;
    const QVariantList row = gfGET_ROW(s, gAdoCn, location, &read);
    if (ok) *ok = read;
    StoredHeader h;
    if (!read || row.size() < 3) return h;
    h.found = true;
    h.result = row.at(0).toString().trimmed();
    h.complete = row.at(1).toString().trimmed();
    h.processNum = row.at(2).toString().trimmed();
    return h;
}

SqlStatement picturePathStatement(const QString &testNum)
{
    return SqlStatement(
        QStringLiteral("SELECT COALESCE(path, '') FROM Q_CHOJUNGJONGTEST_STD WHERE process_test_num = ?"),
        {nn(testNum)});
}

// Empty text gets save's BadQuantity notice. Any other text is checked as a DECIMAL(18,3) value
// with a sign allowed, and the column check's own notice, labelled 지시수량, is returned.
QString quantityNotice(const QString &text)
{
    if (text.trimmed().isEmpty()) return notice(SaveOutcome::BadQuantity);
    // The quantity is no keypad figure: a sign the column holds is kept.
    LabelNumber::Column column = LabelNumber::decimalColumn(18, 3);
    column.sign = true;
    return LabelNumber::columnNotice(QStringLiteral("지시수량"), text, column);
}

// Accepts only text that quantityNotice accepts and that the C locale then reads as a finite
// double, so the decimal point must be '.'. value may be null, as save passes it, to check without
// reading.
bool quantity(const QString &text, double *value)
{
    if (text.trimmed().isEmpty() || !quantityNotice(text).isEmpty()) return false;
    bool ok = false;
    const double d = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(d)) return false;
    if (value) *value = d;
    return true;
}

// The checks run in this order before any transaction: rows, then quantity, then date. Each
// failure returns at once with nothing written.
SaveResult save(const SaveValues &v, const QDateTime &now, const QString &memberCode, const QString &location)
{
    SaveResult result;
    if (v.rows.isEmpty()) {
        result.outcome = SaveOutcome::NoRows;
        return result;
    }
    if (!quantity(v.quantity, nullptr)) {
        result.outcome = SaveOutcome::BadQuantity;
        return result;
    }
    // The quantity is bound as its trimmed text, not as the parsed double.
    const QVariant qty = qtyValue(v.quantity);
    // The date must read exactly as yyyy-MM-dd after trimming. It is stored on insert and is also
    // the scope for drawing a number.
    const QDate testDate = QDate::fromString(v.testDate.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!testDate.isValid()) {
        result.outcome = SaveOutcome::BadDate;
        return result;
    }
    const int shift = shiftCode(v.juya);
    const QString date = now.date().toString(QStringLiteral("yyyy-MM-dd"));
    // Audit fields come from now, not the inspection date: 14:05:09 gives time "140509".
    const QString time = now.time().toString(QStringLiteral("HHmmss"));

    // A refusal ends the transaction with nothing written (committed, not rolled back), so it is
    // not logged as a database failure.
    SaveOutcome stop = SaveOutcome::Saved;
    // The lambda's return value decides between commit (true) and rollback (false); stop carries
    // the reason out of it.
    const bool ok = Db::runTransaction(gAdoCn, location, [&](DbTxn &txn) {
        // The number lock comes first for every save, so a first save and an update never wait
        // on each other in the other order.
        if (!txn.lock(KeyAllocator::lockName(kNumberSpec))) return false;
        SqlStatement stored(QStringLiteral("SELECT COALESCE(process_num, ''), COALESCE(process_test_date, '')"
                                           " FROM Q_CHOJUNGJONGTEST_RESULT")
                                + kHeaderKey,
                            headerKey(v.productCode, shift, v.seq));
        QVector<QVariantList> found;
        // found holds the stored number and test date. An empty result means this is the first
        // save for this product, shift and seq.
        if (!txn.rows(stored, found)) return false;

        if (found.isEmpty()) {
            result.inserted = true;
            // A number already shown on the screen is used as given. Only an empty one draws from
            // the allocator, scoped to the inspection date written as yyyyMMdd.
            QString num = v.jajuNum.trimmed();
            if (num.isEmpty()) {
                const KeyAllocator::Result k = KeyAllocator::draw(txn, kNumberSpec,
                                                                  testDate.toString(QStringLiteral("yyyyMMdd")));
                // Used-up numbers return true: the transaction commits with no header or item
                // written here, and stop reports NumbersUsedUp.
                if (k.outcome == KeyAllocator::Outcome::Exhausted) {
                    stop = SaveOutcome::NumbersUsedUp;
                    return true;
                }
                // Any other outcome that is not Drawn returns false and so rolls back.
                if (k.outcome != KeyAllocator::Outcome::Drawn) {
                    stop = SaveOutcome::NumberUnreadable;
                    return false;
                }
                num = k.key;
            }
            result.processNum = num;
            // The header goes first, then each row in screen order. Any failed statement returns
            // false, rolling back what came before.
            if (!txn.exec(insertHeader(v, shift, qty, num, date, time, memberCode))) return false;
            for (const Row &r : v.rows)
                if (!txn.exec(insertItem(v, r, shift, num, v.testDate, date, time, memberCode))) return false;
            return true;
        }

        // Updates keep the stored number and date; an item without a stored row gets one.
        result.processNum = found.first().value(0).toString();
        // Items inserted during an update take this stored date, so they match the header's rows.
        const QString storedDate = found.first().value(1).toString();
        int rows = 0;
        if (!txn.exec(updateHeader(v, shift, qty, date, time, memberCode), &rows)) return false;
        // Zero rows means the header found just above was not matched by the update; stop becomes
        // NoHeader and the transaction rolls back.
        if (rows < 1) {
            stop = SaveOutcome::NoHeader;
            return false;
        }
        for (const Row &r : v.rows) {
            if (!txn.exec(updateItem(v, r, shift, date, time, memberCode), &rows)) return false;
            // An item whose update matched nothing is inserted under the stored number and date,
            // for example a check item with no stored row for this work.
            if (rows == 0 && !txn.exec(insertItem(v, r, shift, result.processNum, storedDate, date, time, memberCode)))
                return false;
        }
        return true;
    });
    // A committed transaction reports stop, which is either Saved or NumbersUsedUp.
    if (ok) {
        result.outcome = stop;
        return result;
    }
    // After a rollback, NumberUnreadable is always reported. Any other stop, such as NoHeader, is
    // reported only when Db::lastOutcome.countMismatch is set; otherwise the outcome is Failed.
    if (stop == SaveOutcome::NumberUnreadable)
        result.outcome = stop;
    else
        result.outcome = Db::lastOutcome.countMismatch && stop != SaveOutcome::Saved ? stop : SaveOutcome::Failed;
    return result;
}

// Saved, NoRows and Failed get empty text. Each other outcome gets a text ending in the statement
// that nothing was saved.
QString notice(SaveOutcome outcome)
{
    switch (outcome) {
    case SaveOutcome::BadQuantity: return QStringLiteral("지시수량이 숫자가 아닙니다. 저장하지 않았습니다.");
    case SaveOutcome::BadDate: return QStringLiteral("검사일이 올바르지 않습니다. 저장하지 않았습니다.");
    case SaveOutcome::NumberUnreadable:
        return QStringLiteral("초중종검사번호를 읽을 수 없습니다. 저장하지 않았습니다.");
    case SaveOutcome::NumbersUsedUp:
        return QStringLiteral("오늘의 초중종검사번호(999건)를 모두 사용했습니다. 저장하지 않았습니다.");
    case SaveOutcome::NoHeader: return QStringLiteral("저장할 초중종검사를 찾지 못했습니다. 저장하지 않았습니다.");
    case SaveOutcome::Failed: // the database layer has told the operator
    case SaveOutcome::Saved:
    case SaveOutcome::NoRows: break;
    }
    return QString();
}

DeleteOutcome remove(const QString &productCode, const QString &seq, int shift, const QString &location)
{
    // The items go by the header's key too, so the rows of an earlier sheet of the work go with it.
    const QVariantList key = headerKey(productCode, shift, seq);
    bool nothing = false;
    // Header and items are deleted in one transaction, header first. A failed delete of either
    // returns false, so neither is kept deleted.
    const bool ok = Db::runTransaction(gAdoCn, location, [&](DbTxn &txn) {
        int headers = 0, items = 0;
        if (!txn.exec(SqlStatement(QStringLiteral("DELETE FROM ") + kHeader + kHeaderKey, key), &headers)) return false;
        if (!txn.exec(SqlStatement(QStringLiteral("DELETE FROM ") + kItems + kHeaderKey, key), &items)) return false;
        // Nothing deleted is a notice, not a failure: the empty transaction commits unlogged.
        nothing = headers == 0 && items == 0;
        return true;
    });
    if (!ok) return DeleteOutcome::Failed;
    return nothing ? DeleteOutcome::NothingToDelete : DeleteOutcome::Deleted;
}

// Compares only the first 12 characters: two backslashes plus the first ten characters of localIp,
// against the start of the path. When either string is shorter, left() returns all of it, so a
// shorter path must match the reference exactly.
bool pictureAllowed(const QString &path, const QString &localIp)
{
    if (path.trimmed().isEmpty()) return false;
    const QString reference = QStringLiteral("\\\\") + localIp;
    return path.left(12) == reference.left(12);
}

} // namespace JajuData
