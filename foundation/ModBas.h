#pragma once
// Shared state of the whole run: settings read from conf.ini, the statement being built and the
// statement array of one transaction, the last grid fill's row count, the signed-in member.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>

// One statement: text with `?` markers plus its values in marker order. Screens build the text
// line by line; the values are always bound, never spliced into the text.
struct SqlStatement {
    QString text;
    QVariantList values;
    // Rows the statement must affect inside a batch; -1 accepts any count. A mismatch rolls the
    // whole batch back (used where a statement touching no row means someone else got there first).
    int expectRows = -1;
    // Notice shown (through gfMSG_INFO) when expectRows does not hold; empty shows nothing.
    QString expectNotice;

    SqlStatement() = default;
    SqlStatement(const QString &t) : text(t) {}
    SqlStatement(const char *t) : text(QString::fromUtf8(t)) {}
    SqlStatement(const QString &t, const QVariantList &v) : text(t), values(v) {}

    // Appends a line (joined by a line feed) and its values.
    SqlStatement &line(const QString &l, const QVariantList &v = {})
    {
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += l;
        values += v;
        return *this;
    }
    SqlStatement &bind(const QVariant &v)
    {
        values << v;
        return *this;
    }
    void clear()
    {
        text.clear();
        values.clear();
        expectRows = -1;
        expectNotice.clear();
    }
    bool isEmpty() const { return text.trimmed().isEmpty(); }
};

using SqlStatementArray = QVector<SqlStatement>;

namespace Db {
// A text to bind as a value: a null QString would reach the database as NULL, not as "".
inline QString bindText(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }
} // namespace Db

// Settings from conf.ini.
extern QString gsDBName, gsDBUser, gsDBPwd, gsDBServer, gsComGb, gsWorkCd;
extern QString gsFtpServer, gsFtpUser, gsFtpPass;
extern qint32 glFtpPort;

// Signed-in member (empty on the production backend).
extern QString gsMemberCode, gsMemberName;
extern QString gsAuthA, gsAuthB, gsAuthC, gsAuthD, gsAuthE, gsAuthF, gsAuthG;

extern SqlStatement gsSQL;
extern SqlStatementArray gsSQLArr;
extern qint32 glRowCnt;
