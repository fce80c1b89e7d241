#pragma once
// Generated keys: a prefix (a date as "yyyymmdd") followed by a zero-padded serial one higher than
// the greatest serial already stored under that prefix. Drawn inside the caller's saving
// transaction under one lock per key column, so two terminals never receive the same key.
#include <cstddef>
#include <QString>
#include <QStringList>

class DbTxn;

namespace KeyAllocator {

// Where a key lives and how it is shaped. Table and column are fixed texts of the program (only
// string literals are accepted), never anything typed or read.
struct Spec {
    template <std::size_t T, std::size_t C>
    constexpr Spec(const char (&tableName)[T], const char (&columnName)[C], int prefix = 8, int serial = 3,
                   int length = 11)
        : table(tableName), column(columnName), lockColumn(columnName), prefixLength(prefix), serialWidth(serial),
          keyLength(length)
    {
    }
    // A column whose lock every terminal already takes under another spelling keeps that name.
    template <std::size_t T, std::size_t C, std::size_t L>
    constexpr Spec(const char (&tableName)[T], const char (&columnName)[C], const char (&lockText)[L], int prefix,
                   int serial, int length)
        : table(tableName), column(columnName), lockColumn(lockText), prefixLength(prefix), serialWidth(serial),
          keyLength(length)
    {
    }

    const char *table;
    const char *column;
    const char *lockColumn;
    int prefixLength; // characters of the prefix
    int serialWidth;  // digits of the serial, right after the prefix
    int keyLength;    // only stored keys of exactly this length count (trailing blanks ignored)
};

enum class Outcome {
    Drawn,
    ReadFailed, // the database read failed, or the prefix does not fit the key's layout
    Exhausted,  // the greatest serial is already the last one the width allows
};

struct Result {
    Outcome outcome = Outcome::ReadFailed;
    QString key; // prefix + serial when drawn
    int serial = 0;
};

// Name of the lock every terminal takes before drawing from this column.
QString lockName(const Spec &spec);

// Takes the lock, reads the stored keys under `prefix` and returns the next one. A read failure
// leaves the transaction failed (its error is the caller's to report).
Result draw(DbTxn &txn, const Spec &spec, const QString &prefix);

// The next key after the `stored` values. Only values of the key's length that begin with the
// prefix and whose serial is all digits count, so one malformed key does not block a prefix.
Result next(const Spec &spec, const QString &prefix, const QStringList &stored);

} // namespace KeyAllocator
