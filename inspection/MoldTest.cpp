#include "inspection/MoldTest.h"

#include "foundation/ModBas.h"
#include "foundation/ModDB.h"
#include "inspection/JajuJudge.h"
#include "production/LabelNumber.h"

#include <cmath>
#include <QDate>
#include <QLocale>

namespace MoldTest {

namespace {

QString nn(const QString &s) { return Db::bindText(s); }

QStringList insertOrder()
{
    QStringList c;
    for (int n = 1; n <= 5; ++n)
        c << QStringLiteral("cylinder%1").arg(n) << QStringLiteral("sacul%1").arg(n) << QStringLiteral("speed%1").arg(n)
          << QStringLiteral("mm%1").arg(n);
    c << QStringLiteral("time_s_ju") << QStringLiteral("time_s_ya") << QStringLiteral("time_n_ju")
      << QStringLiteral("time_n_ya") << QStringLiteral("time_h_ju") << QStringLiteral("time_h_ya");
    for (int n = 1; n <= 3; ++n)
        for (const char *k : {"cv_ju", "shot_ju", "gadong_ju", "cv_ya", "shot_ya", "gadong_ya"})
            c << QString::fromLatin1(k) + QString::number(n);
    return c;
}

// Every value column of the plant's table.
LabelNumber::Column valueColumn(bool sign)
{
    LabelNumber::Column c = LabelNumber::decimalColumn(18, 3);
    c.sign = sign;
    return c;
}

// The largest value the sheet keeps: the column's own largest, 999999999999999.999, would come
// back as 1000000000000000, so the largest the column holds that a double carries back as typed.
QString largestKept()
{
    static const QString largest = [] {
        const LabelNumber::Column c = valueColumn(false);
        const QString columnMax = QString(c.precision - c.scale, QLatin1Char('9')) + QLatin1Char('.')
                                  + QString(c.scale, QLatin1Char('9'));
        double d = QLocale::c().toDouble(columnMax);
        for (;; d = std::nextafter(d, 0.0)) {
            const QString s = shown(d);
            if (LabelNumber::columnNotice(QString(), s, c).isEmpty() && keepsDigits(s)) return s;
        }
    }();
    return largest;
}

// Empty when `text` fits the column and reads back as typed; `sign` for a value stored by others.
QString refusal(const QString &column, const QString &text, bool sign)
{
    if (!LabelNumber::columnNotice(heading(column), text, valueColumn(sign)).isEmpty())
        return LabelNumber::limitsNotice(
            heading(column), text, sign ? QStringLiteral("-") + largestKept() : QStringLiteral("0"), largestKept());
    // A number comes back as a double: digits beyond what it carries would change when the sheet
    // is saved again.
    if (!keepsDigits(text))
        return QStringLiteral("%1 %2은(는) 입력할 수 없는 값입니다. (자릿수가 너무 많습니다)")
            .arg(heading(column), text.trimmed());
    return QString();
}

// Bound as the typed digits, so the server's decimal column takes every one of them.
QVariant bound(const QString &text)
{
    if (text.isEmpty() || !number(text, nullptr)) return QVariant(QMetaType(QMetaType::Double));
    return canonical(text);
}

} // namespace

const QStringList &columns()
{
    static const QStringList c = [] {
        QStringList l{QStringLiteral("time_s_ju"), QStringLiteral("time_s_ya"), QStringLiteral("time_n_ju"),
                      QStringLiteral("time_n_ya"), QStringLiteral("time_h_ju"), QStringLiteral("time_h_ya")};
        for (int n = 1; n <= 5; ++n)
            l << QStringLiteral("cylinder%1").arg(n) << QStringLiteral("sacul%1").arg(n)
              << QStringLiteral("speed%1").arg(n) << QStringLiteral("mm%1").arg(n);
        for (int n = 1; n <= 3; ++n)
            for (const char *k : {"cv_ju", "shot_ju", "gadong_ju", "cv_ya", "shot_ya", "gadong_ya"})
                l << QString::fromLatin1(k) + QString::number(n);
        return l;
    }();
    return c;
}

QString heading(const QString &column)
{
    static const QHash<QString, QString> rows{{QStringLiteral("cylinder"), QStringLiteral("실린더 온도")},
                                              {QStringLiteral("sacul"), QStringLiteral("사출 압력")},
                                              {QStringLiteral("speed"), QStringLiteral("속도")},
                                              {QStringLiteral("mm"), QStringLiteral("계량 거리")}};
    static const QHash<QString, QStringList> cols{{QStringLiteral("cylinder"),
                                                   {QStringLiteral("HN"), QStringLiteral("H1"), QStringLiteral("H2"),
                                                    QStringLiteral("H3"), QStringLiteral("쿠션량")}},
                                                  {QStringLiteral("sacul"),
                                                   {QStringLiteral("1차"), QStringLiteral("2차"), QStringLiteral("3차"),
                                                    QStringLiteral("보압1차"), QStringLiteral("보압2차")}},
                                                  {QStringLiteral("speed"),
                                                   {QStringLiteral("1차"), QStringLiteral("2차"), QStringLiteral("3차"),
                                                    QStringLiteral("4차"), QStringLiteral("-")}},
                                                  {QStringLiteral("mm"),
                                                   {QStringLiteral("1차"), QStringLiteral("2차"), QStringLiteral("3차"),
                                                    QStringLiteral("4차"), QStringLiteral("석백")}}};
    static const QHash<QString, QString> times{{QStringLiteral("time_s"), QStringLiteral("사출 시간")},
                                               {QStringLiteral("time_n"), QStringLiteral("냉각 시간")},
                                               {QStringLiteral("time_h"), QStringLiteral("행정")}};
    static const QHash<QString, QString> counts{{QStringLiteral("shot"), QStringLiteral("생산 SHOT수")},
                                                {QStringLiteral("gadong"), QStringLiteral("가동 시간")},
                                                {QStringLiteral("cv"), QStringLiteral("생산 C/V 수")}};

    const QString shift = column.contains(QLatin1String("_ju")) ? QStringLiteral("주") : QStringLiteral("야");
    if (column.startsWith(QLatin1String("time_"))) return times.value(column.left(6)) + QLatin1Char(' ') + shift;
    const int us = column.indexOf(QLatin1Char('_'));
    if (us > 0) return counts.value(column.left(us)) + QLatin1Char(' ') + shift + QLatin1Char(' ') + column.right(1);
    const QString base = column.left(column.size() - 1);
    const int i = column.right(1).toInt() - 1;
    return rows.value(base) + QLatin1Char(' ') + cols.value(base).value(i);
}

bool number(const QString &text, double *value) { return JajuJudge::readsAsNumber(text, value); }

QString canonical(const QString &text)
{
    QString t = text.trimmed();
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative || t.startsWith(QLatin1Char('+'))) t.remove(0, 1);
    const int point = t.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? t : t.left(point);
    QString fraction = point < 0 ? QString() : t.mid(point + 1);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
    if (whole.isEmpty()) whole = QStringLiteral("0");
    while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    QString out = fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
    if (negative && out != QLatin1String("0")) out.prepend(QLatin1Char('-'));
    return out;
}

QString shown(const QVariant &v)
{
    if (v.isNull()) return QString();
    // A whole number comes back as one from the embedded engine: every digit of it as stored.
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) return QString::number(v.toLongLong());
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return v.toString();
    if (d == 0) return QStringLiteral("0");
    // The shortest digits that read back as the same number: what was typed, never an exponent.
    return QString::number(d, 'f', QLocale::FloatingPointShortest);
}

bool keepsDigits(const QString &text)
{
    if (!number(text, nullptr)) return false;
    const QString c = canonical(text);
    bool ok = false;
    const double d = QLocale::c().toDouble(c, &ok);
    return ok && shown(d) == c;
}

bool orderKey(const QString &seq, const QString &opSeqSub, QString *key, const QString &location)
{
    key->clear();
    if (opSeqSub.isEmpty()) {
        *key = seq;
        return true;
    }
    // The step list's records name the step in Seq and its order in Prod_no.
    SqlStatement s;
    s.line(QStringLiteral("SELECT ST.Seq FROM P_SANGSAN_MASTER PS"));
    s.line(QStringLiteral(" INNER JOIN B_JAKUPJISI_MASTER_SUB ST ON ST.Seq_Sub = PS.Seq AND ST.Seq = PS.Prod_no"));
    s.line(QStringLiteral(" WHERE PS.op_seq_sub = ? AND PS.Seq = ?"), {nn(opSeqSub), nn(seq)});
    bool ok = false;
    const QString order = gfGET_VALUE(s, gAdoCn, location, &ok).toString();
    if (!ok) return false;
    *key = order.isEmpty() ? seq : order;
    return true;
}

bool load(const QString &key, Values *values, const QString &location)
{
    values->clear();
    SqlStatement s(QStringLiteral("SELECT ") + columns().join(QStringLiteral(", "))
                       + QStringLiteral(" FROM Q_MOLDTEST_RESULT WHERE op_seq_sub = ?"),
                   {nn(key)});
    Db::lastOutcome = DbOutcome();
    const bool found = gfEXISTS(s, gAdoCn, false, location);
    const bool ok = Db::lastOutcome.ok;
    if (found)
        for (int i = 0; i < columns().size(); ++i) values->insert(columns().at(i), shown(gAdoRs.field(i)));
    gAdoRs.close();
    return ok;
}

SqlStatement statement(const SaveInput &in, bool insert)
{
    SqlStatement s;
    if (insert) {
        const QStringList order = insertOrder();
        QString marks;
        for (int i = 0; i < order.size() + 3; ++i) marks += i ? QStringLiteral(", ?") : QStringLiteral("?");
        QVariantList values{nn(in.key), nn(in.productCode), nn(in.date)};
        for (const QString &c : order) values << bound(in.values.value(c));
        s.line(QStringLiteral("INSERT INTO Q_MOLDTEST_RESULT (op_seq_sub, product_code, test_date, ")
               + order.join(QStringLiteral(", ")) + QLatin1Char(')'));
        s.line(QStringLiteral("VALUES (") + marks + QLatin1Char(')'), values);
    } else {
        // Only what was entered changes; an emptied value keeps what is stored.
        QString set = QStringLiteral("test_date = ?");
        QVariantList values{nn(in.date)};
        for (const QString &c : insertOrder()) {
            const QString v = in.values.value(c);
            if (v.isEmpty()) continue;
            set += QStringLiteral(", ") + c + QStringLiteral(" = ?");
            values << bound(v);
        }
        s.line(QStringLiteral("UPDATE Q_MOLDTEST_RESULT SET ") + set, values);
        s.line(QStringLiteral(" WHERE op_seq_sub = ?"), {nn(in.key)});
    }
    return s;
}

SaveResult save(const SaveInput &in, const QString &location)
{
    SaveResult r;
    // SQLite would keep a word or too many digits in a decimal column where SQL Server refuses
    // the statement: refuse it here, on either engine, before anything is written. A sign stored
    // by another program is saved again as it is.
    for (const QString &c : columns()) {
        const QString v = in.values.value(c);
        if (v.isEmpty()) continue;
        if (!number(v, nullptr) || !refusal(c, v, true).isEmpty()) {
            r.outcome = number(v, nullptr) ? SaveOutcome::TooManyDigits : SaveOutcome::BadValue;
            r.badColumn = c;
            return r;
        }
    }
    // The sheet's date goes into the row; a save without one (the running-job screen's clock
    // not yet shown) would write an empty date over the stored one.
    if (!QDate::fromString(in.date, QStringLiteral("yyyy-MM-dd")).isValid()) {
        r.outcome = SaveOutcome::BadDate;
        return r;
    }

    // Counted under the lock, so terminals making the first save of one order at once queue: one
    // inserts, the others update that row.
    int n = -1;
    SaveOutcome stop = SaveOutcome::Failed;
    const bool ok = Db::runTransaction(gAdoCn, location, [&](DbTxn &txn) {
        if (!txn.lock(QStringLiteral("moldtest:") + in.key)) return false;
        QVariant count;
        if (!txn.value(SqlStatement(QStringLiteral("SELECT COUNT(*) FROM Q_MOLDTEST_RESULT WHERE op_seq_sub = ?"),
                                    {nn(in.key)}),
                       count)) {
            stop = SaveOutcome::CountFailed;
            return false;
        }
        bool numeric = false;
        n = count.toInt(&numeric);
        if (!numeric) {
            stop = SaveOutcome::CountFailed;
            return false;
        }
        if (n > 1) {
            // No statement fits several stored sheets: nothing is written (and nothing logged).
            stop = SaveOutcome::SeveralRows;
            return true;
        }
        if (!txn.exec(statement(in, n == 0))) return false;
        stop = n == 0 ? SaveOutcome::Inserted : SaveOutcome::Updated;
        return true;
    });
    r.outcome = ok || stop == SaveOutcome::CountFailed ? stop : SaveOutcome::Failed;
    return r;
}

QString entryNotice(const QString &column, const QString &typed) { return refusal(column, typed, false); }

QString keyUnreadNotice() { return QStringLiteral("작업지시를 읽을 수 없습니다. 저장하지 않았습니다."); }

QString notice(const SaveResult &r, const Values &values)
{
    switch (r.outcome) {
    case SaveOutcome::BadValue:
        return QStringLiteral("숫자가 아닌 값은 저장할 수 없습니다.") + QLatin1Char('\n') + heading(r.badColumn)
               + QStringLiteral(" : ") + values.value(r.badColumn);
    case SaveOutcome::TooManyDigits: return refusal(r.badColumn, values.value(r.badColumn), true);
    case SaveOutcome::CountFailed: return QStringLiteral("성형검사를 읽을 수 없습니다. 저장하지 않았습니다.");
    case SaveOutcome::BadDate: return QStringLiteral("성형검사 일자가 없습니다. 저장하지 않았습니다.");
    case SaveOutcome::SeveralRows:
        return QStringLiteral("이 작업의 성형검사가 여러 건 저장되어 있습니다. 저장하지 않았습니다.");
    default: break;
    }
    return QString();
}

} // namespace MoldTest
