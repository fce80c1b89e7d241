#pragma once
// Contains-match of what an operator typed or scanned. The text is bound as a value and its
// wildcard characters are escaped, so "%", "_", "[" and "\" match themselves on both engines.
#include <QString>

namespace LikeSearch {

// The condition for `column`: "column LIKE ? ESCAPE '\'" (bind containsPattern() to it).
QString condition(const QString &column);

// "%" + the typed text with its wildcard characters escaped + "%".
QString containsPattern(const QString &typed);

} // namespace LikeSearch
