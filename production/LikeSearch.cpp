#include "production/LikeSearch.h"

namespace LikeSearch {

QString condition(const QString &column) { return column + QStringLiteral(" LIKE ? ESCAPE '\\'"); }

QString containsPattern(const QString &typed)
{
    QString out;
    out.reserve(typed.size() + 8);
    out += QLatin1Char('%');
    for (const QChar c : typed) {
        // '[' opens a character class on SQL Server; SQLite takes any escaped character literally.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('['))
            out += QLatin1Char('\\');
        out += c;
    }
    out += QLatin1Char('%');
    return out;
}

} // namespace LikeSearch
