#pragma once
// The demo plant as the screen tests meet it: connected, every box and modal form answered, the
// clock held; and reads and writes through the program's own connection.
#include "tests/support/FixedClock.h"
#include "tests/support/TestDb.h"

#include "foundation/ModDB.h"
#include "foundation/MsgBox.h"
#include "ui/Modal.h"

#include <QDateTime>
#include <QTemporaryDir>

namespace Plant {

// Builds the plant in `dir` (the demo unless `withDemo` is false, plus `extraSql`) and connects.
inline bool open(const QTemporaryDir &dir, const QString &extraSql, const QDateTime &now, bool withDemo = true)
{
    if (TestDb::openPlant(dir.path(), extraSql, withDemo).isEmpty()) return false;
    MsgBox::setAutoAnswer(true);
    Modal::setAutoClose(true);
    FixedClock::hold(now);
    return true;
}

inline QVariant value(const QString &sql, const QVariantList &values = {})
{
    return gfGET_VALUE(SqlStatement(sql, values), gAdoCn, QString());
}

inline bool exec(const QString &sql, const QVariantList &values = {})
{
    return gfEXEC_SQL(SqlStatement(sql, values), gAdoCn, QString());
}

} // namespace Plant
