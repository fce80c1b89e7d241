/*
 * Computes the next generated key for a table column from the keys already stored under a prefix.
 * draw checks the spec and prefix, takes the column's lock inside the caller's transaction, reads
 * the stored keys under the prefix, then hands them to next. next works on any list of texts
 * without touching the database, so it can be called on its own. Every failure before next yields
 * the default Result, whose outcome is ReadFailed.
 */
#include "foundation/KeyAllocator.h"

#include "foundation/ModDB.h"

namespace KeyAllocator {

namespace {

bool allDigits(QStringView s)
{
    if (s.isEmpty()) return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

bool identifier(const char *s)
{
    if (!s || !*s) return false;
    for (; *s; ++s) {
        const char c = *s;
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

bool usable(const Spec &spec, const QString &prefix)
{
    // Table and column are spliced into the statement text, so they must be plain identifiers. The
    // defaults 8, 3 and 11 pass because 11 >= 8 + 3, and a width of at most 9 keeps the last
    // serial, 999999999, within an int.
    return identifier(spec.table) && identifier(spec.column) && spec.prefixLength > 0 && spec.serialWidth > 0
           && spec.serialWidth <= 9 && spec.keyLength >= spec.prefixLength + spec.serialWidth
           && prefix.size() == spec.prefixLength;
}

QString rightTrimmed(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace()) --n;
    s.truncate(n);
    return s;
}

// The stored keys under the prefix. A prefix of digits reads a range, so the column's index
// serves; any other prefix reads through an escaped LIKE.
SqlStatement keysUnder(const Spec &spec, const QString &prefix)
{
    const QString col = QString::fromLatin1(spec.column);
    SqlStatement st(QStringLiteral("SELECT ") + col + QStringLiteral(" FROM ") + QString::fromLatin1(spec.table));
    bool wide = false;
    const qulonglong p = prefix.toULongLong(&wide);
    // A digit prefix of under 19 digits reads a range: "12345678" gives upper "12345679", and
    // "0099" gives 100 padded to "0100". A prefix of all nines, such as "99", gives "100", which
    // is one character longer, so only the lower bound is used.
    if (allDigits(prefix) && wide && prefix.size() < 19) {
        const QString upper = QString::number(p + 1).rightJustified(prefix.size(), QLatin1Char('0'));
        if (upper.size() == prefix.size())
            st.line(QStringLiteral(" WHERE ") + col + QStringLiteral(" >= ? AND ") + col + QStringLiteral(" < ?"),
                    {prefix, upper});
        else // all nines: nothing sorts above it within the prefix's length
            st.line(QStringLiteral(" WHERE ") + col + QStringLiteral(" >= ?"), {prefix});
        return st;
    }
    // The LIKE wildcards, the escape character itself and '[' are each preceded by a backslash, so
    // the prefix matches literally.
    QString pattern;
    for (const QChar c : prefix) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('['))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    st.line(QStringLiteral(" WHERE ") + col + QStringLiteral(" LIKE ? ESCAPE '\\'"), {pattern + QLatin1Char('%')});
    return st;
}

int lastSerial(const Spec &spec)
{
    // A width of 3 gives 999.
    int last = 9;
    for (int i = 1; i < spec.serialWidth; ++i) last = last * 10 + 9;
    return last;
}

} // namespace

QString lockName(const Spec &spec)
{
    return QString::fromLatin1(spec.table) + QLatin1Char('.') + QString::fromLatin1(spec.lockColumn);
}

Result next(const Spec &spec, const QString &prefix, const QStringList &stored)
{
    Result r;
    if (!usable(spec, prefix)) return r;
    int greatest = 0;
    for (const QString &raw : stored) {
        // Trailing blanks are dropped before the length check, so a value padded by a fixed-width
        // column still counts.
        const QString k = rightTrimmed(raw);
        if (k.size() != spec.keyLength || !k.startsWith(prefix)) continue;
        const QStringView serial = QStringView(k).mid(spec.prefixLength, spec.serialWidth);
        if (!allDigits(serial)) continue;
        greatest = qMax(greatest, serial.toInt());
    }
    // With width 3 and 999 already stored, the outcome is Exhausted rather than a four-digit
    // serial.
    if (greatest >= lastSerial(spec)) {
        r.outcome = Outcome::Exhausted;
        return r;
    }
    r.outcome = Outcome::Drawn;
    r.serial = greatest + 1;
    // Serial 7 at width 3 is appended as "007".
    r.key = prefix + QStringLiteral("%1").arg(r.serial, spec.serialWidth, 10, QLatin1Char('0'));
    return r;
}

Result draw(DbTxn &txn, const Spec &spec, const QString &prefix)
{
    if (!usable(spec, prefix)) return Result{};
    // A failed lock returns before any read, with the default ReadFailed outcome.
    if (!txn.lock(lockName(spec))) return Result{};
    QVector<QVariantList> rows;
    if (!txn.rows(keysUnder(spec, prefix), rows)) return Result{};
    QStringList stored;
    stored.reserve(rows.size());
    for (const QVariantList &row : std::as_const(rows))
        if (!row.isEmpty() && !row.first().isNull()) stored << row.first().toString();
    return next(spec, prefix, stored);
}

} // namespace KeyAllocator
