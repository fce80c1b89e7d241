/*
 * Builds the statements of work-order registration and saves a new order. save draws the day's
 * next number through KeyAllocator inside one transaction, forms the 11-character number of the
 * date and a three-digit serial, and inserts the order row under it. The Outcome tells apart a
 * number that could not be read, a day whose serials are used up and a failed insert, and notice
 * turns each into the text the screen shows.
 */
#include "production/Registration.h"

#include "foundation/Clock.h"
#include "foundation/ModDB.h"
#include "foundation/WorkStatus.h"

namespace Registration {

namespace {

const QString kLocation = QStringLiteral("frm_S_Jakup");

} // namespace

SqlStatement setupStatement(const QString &processCode, const QString &equipmentCode)
{
    SqlStatement sql;
    sql.line(QStringLiteral("SELECT C.car_code, C.car_name, P.product_code, P.pumbun, P.product_name"));
    sql.line(QStringLiteral("FROM B_EQUIPMENT_TIME T"));
    sql.line(QStringLiteral("INNER JOIN B_PRODUCT_MASTER P ON T.product_code = P.product_code"));
    sql.line(QStringLiteral("INNER JOIN B_CAR C ON P.car_code = C.car_code"));
    sql.line(QStringLiteral("WHERE T.process_code = ? AND T.equipment_code = ?"),
             {Db::bindText(processCode), Db::bindText(equipmentCode)});
    return sql;
}

int serialFor(const QString &processCode, int drawn)
{
    // Example: for IN3 a drawn 5 gives 6 and a drawn 999 gives 1000, past the range, so 0; other
    // processes keep the drawn serial, and anything below 1 also gives 0.
    const int serial = processCode == QLatin1String("IN3") ? drawn + 1 : drawn;
    return serial >= 1 && serial <= 999 ? serial : 0;
}

SqlStatement insertStatement(const Order &order, const QString &prodNo, const QDateTime &now, const QString &memberCode)
{
    // Process, product, part and member codes go through Db::bindText; the equipment code is only
    // trimmed, and the remaining values are fixed texts.
    auto nn = [](const QString &s) { return Db::bindText(s); };
    const QString today = now.toString(QStringLiteral("yyyy-MM-dd"));
    const QString empty = QStringLiteral("");
    SqlStatement st;
    st.line(QStringLiteral("INSERT INTO B_JAKUPJISI_MASTER (prod_no, seq, process_code, jisi_date, equipment_code,"));
    st.line(QStringLiteral("       cproduct_code, product_code, pumbun, palette_code, Plan_Qty, order_qty, end_yn,"));
    st.line(QStringLiteral("       employee_Su, employee, employee_No, Bom_Code, Juya_Gubun, jisi_time, sunbun,"));
    st.line(QStringLiteral("       last_date, last_time, user_id)"));
    st.line(QStringLiteral("VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {prodNo,
             prodNo + QStringLiteral("001"),
             nn(order.processCode),
             today,
             order.equipmentCode.trimmed(),
             nn(order.productCode),
             nn(order.productCode),
             nn(order.pumbun),
             empty,
             QStringLiteral("0"),
             QStringLiteral("1"),
             WorkStatus::NotStarted,
             QStringLiteral("1"),
             empty,
             empty,
             empty,
             QStringLiteral("1"),
             empty,
             QStringLiteral("1"),
             today,
             now.toString(QStringLiteral("HHmmss")),
             nn(memberCode)});
    // save compares the insert's row count with this, so anything but one row counts as a failed
    // save.
    st.expectRows = 1;
    return st;
}

Result save(const Order &order)
{
    Result result;
    const QDateTime now = Clock::now();
    const QString prefix = now.date().toString(QStringLiteral("yyyyMMdd"));

    Outcome stop = Outcome::Saved;
    QString prodNo;
    // The number's read is logged without a location, the insert under the screen's.
    QString location;
    const bool ok = Db::runTransaction(gAdoCn, location, [&](DbTxn &txn) {
        const KeyAllocator::Result k = KeyAllocator::draw(txn, kNumber, prefix);
        if (k.outcome == KeyAllocator::Outcome::ReadFailed) {
            stop = Outcome::KeyReadFailed;
            return false;
        }
        // Any outcome other than ReadFailed and Drawn is treated like a serial past 999.
        const int serial = k.outcome == KeyAllocator::Outcome::Drawn ? serialFor(order.processCode, k.serial) : 0;
        if (serial == 0) {
            stop = Outcome::KeysExhausted;
            // Returning true ends the body without an insert; stop still carries the exhaustion to
            // the check after the transaction.
            return true;
        }
        // The serial is zero-padded to three digits: the date prefix and serial 7 end in "007", 11
        // characters in all.
        prodNo = prefix + QStringLiteral("%1").arg(serial, 3, 10, QLatin1Char('0'));
        location = kLocation;
        const SqlStatement st = insertStatement(order, prodNo, now, gsMemberCode);
        int n = 0;
        // A failed exec and a row count other than one both count as SaveFailed.
        if (!txn.exec(st, &n) || n != st.expectRows) {
            stop = Outcome::SaveFailed;
            return false;
        }
        return true;
    });
    // Success needs both a completed transaction and no outcome recorded by the body.
    if (ok && stop == Outcome::Saved) {
        result.outcome = Outcome::Saved;
        result.prodNo = prodNo;
        result.seq = prodNo + QStringLiteral("001");
        return result;
    }
    // A failed transaction whose body recorded nothing is reported as SaveFailed.
    result.outcome = stop == Outcome::Saved ? Outcome::SaveFailed : stop;
    return result;
}

QString notice(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Saved: return QStringLiteral("저장이 완료되었습니다.");
    case Outcome::KeyReadFailed: return QStringLiteral("저장 실패");
    case Outcome::KeysExhausted: return QStringLiteral("오늘의 작업지시번호 999개를 모두 사용하여 저장 실패");
    case Outcome::SaveFailed: return QStringLiteral("저장 실패");
    }
    // Reached only for a value outside the enumeration, which gets an empty notice.
    return QString();
}

} // namespace Registration
