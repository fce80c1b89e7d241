#pragma once
// The spelling check of SQL texts against db/schema.sql, shared by the check of the source tree and
// the check of the texts the units run.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>

namespace Spelling {

struct Schema {
    QHash<QString, QString> tables;                  // lower name -> spelling
    QHash<QString, QHash<QString, QString>> columns; // lower table -> lower column -> spelling
    QHash<QString, QSet<QString>> spellings;         // lower column -> every table's spelling
};

inline Schema parseSchema(const QString &text)
{
    Schema s;
    static const QRegularExpression create(QStringLiteral(R"(CREATE\s+TABLE\s+(\w+)\s*\((.*?)\n\);)"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression column(QStringLiteral(R"((?:^|,|\n)\s*(\w+)\s+(?:TEXT|INTEGER|DECIMAL))"));
    QString plain = text;
    plain.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    for (auto t = create.globalMatch(plain); t.hasNext();) {
        const auto m = t.next();
        const QString table = m.captured(1);
        s.tables.insert(table.toLower(), table);
        for (auto c = column.globalMatch(m.captured(2)); c.hasNext();) {
            const QString name = c.next().captured(1);
            s.columns[table.toLower()].insert(name.toLower(), name);
            s.spellings[name.toLower()].insert(name);
        }
    }
    return s;
}

struct Token {
    QString text;
    int line;
    int literal;  // index of the literal it came from
    QChar before; // the character before it in its literal ('.' for a qualified name)
    QChar after;  // the character after it
    QChar lead;   // the last character other than a blank before it in the file's SQL texts
};

struct Finding {
    QString file;
    int line;
    QString found;
    QString expected;  // the one right spelling, or every candidate joined by '/'
    QString qualifier; // the table or alias in front of it, if any
};

// The SQL-bearing texts of a file: a .sql file whole, else the C++ string literals (comments and
// character literals skipped). Each piece comes with the line it starts on.
inline QList<QPair<QString, int>> texts(const QString &source, bool sqlFile)
{
    QList<QPair<QString, int>> out;
    if (sqlFile) {
        QString plain = source;
        plain.replace(QRegularExpression(QStringLiteral("--[^\n]*")), QString());
        out.append({plain, 1});
        return out;
    }
    int line = 1;
    const int n = int(source.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = source.at(i);
        if (c == u'\n') {
            ++line;
        } else if (c == u'/' && i + 1 < n && source.at(i + 1) == u'/') {
            while (i < n && source.at(i) != u'\n') ++i;
            --i;
        } else if (c == u'/' && i + 1 < n && source.at(i + 1) == u'*') {
            const int end = int(source.indexOf(QStringLiteral("*/"), i + 2));
            const int stop = end < 0 ? n : end + 2;
            line += int(QStringView(source).mid(i, stop - i).count(u'\n'));
            i = stop - 1;
        } else if (c == u'\'') {
            // a character literal; a digit separator (1'000) is skipped alike
            ++i;
            while (i < n && source.at(i) != u'\'' && source.at(i) != u'\n') i += source.at(i) == u'\\' ? 2 : 1;
        } else if (c == u'R' && i + 1 < n && source.at(i + 1) == u'"'
                   && (i == 0 || !(source.at(i - 1).isLetterOrNumber() || source.at(i - 1) == u'_'))) {
            const int open = int(source.indexOf(u'(', i + 2));
            const QString close = u')' + source.mid(i + 2, open - i - 2) + u'"';
            const int end = int(source.indexOf(close, open));
            const QString body = source.mid(open + 1, end - open - 1);
            out.append({body, line});
            line += int(body.count(u'\n'));
            i = end + int(close.size()) - 1;
        } else if (c == u'"') {
            const int start = i;
            QString body;
            ++i;
            while (i < n && source.at(i) != u'"' && source.at(i) != u'\n') {
                if (source.at(i) == u'\\' && i + 1 < n) {
                    body += source.at(i + 1) == u'n' ? QChar(u'\n') : QChar(u' ');
                    i += 2;
                } else {
                    body += source.at(i++);
                }
            }
            // A test row's name is prose, whatever SQL stands next to it.
            if (!QStringView(source).left(start).trimmed().endsWith(QLatin1String("newRow("))) out.append({body, line});
        }
    }
    return out;
}

inline bool isKeyword(const QString &word)
{
    static const QSet<QString> words = {
        QStringLiteral("select"),   QStringLiteral("from"),   QStringLiteral("where"),  QStringLiteral("join"),
        QStringLiteral("inner"),    QStringLiteral("left"),   QStringLiteral("right"),  QStringLiteral("outer"),
        QStringLiteral("cross"),    QStringLiteral("full"),   QStringLiteral("on"),     QStringLiteral("and"),
        QStringLiteral("or"),       QStringLiteral("not"),    QStringLiteral("set"),    QStringLiteral("values"),
        QStringLiteral("insert"),   QStringLiteral("into"),   QStringLiteral("update"), QStringLiteral("delete"),
        QStringLiteral("group"),    QStringLiteral("order"),  QStringLiteral("by"),     QStringLiteral("union"),
        QStringLiteral("as"),       QStringLiteral("with"),   QStringLiteral("having"), QStringLiteral("create"),
        QStringLiteral("table"),    QStringLiteral("index"),  QStringLiteral("exists"), QStringLiteral("is"),
        QStringLiteral("null"),     QStringLiteral("in"),     QStringLiteral("case"),   QStringLiteral("when"),
        QStringLiteral("then"),     QStringLiteral("else"),   QStringLiteral("end"),    QStringLiteral("like"),
        QStringLiteral("distinct"), QStringLiteral("output"), QStringLiteral("begin"),  QStringLiteral("commit")};
    return words.contains(word.toLower());
}

// A literal is SQL when it names a table or holds an upper-case keyword of a statement.
inline bool looksLikeSql(const QString &text, const Schema &schema)
{
    static const QRegularExpression word(QStringLiteral(R"([A-Za-z_][A-Za-z0-9_]*)"));
    static const QSet<QString> clauses = {
        QStringLiteral("SELECT"),   QStringLiteral("FROM"),   QStringLiteral("WHERE"),  QStringLiteral("JOIN"),
        QStringLiteral("SET"),      QStringLiteral("VALUES"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
        QStringLiteral("DELETE"),   QStringLiteral("AND"),    QStringLiteral("ON"),     QStringLiteral("AS"),
        QStringLiteral("CASE"),     QStringLiteral("WHEN"),   QStringLiteral("END"),    QStringLiteral("OR"),
        QStringLiteral("COALESCE"), QStringLiteral("SUM"),    QStringLiteral("IN"),     QStringLiteral("EXISTS"),
        QStringLiteral("NULL"),     QStringLiteral("INTO")};
    static const QRegularExpression sortOrGroup(QStringLiteral(R"(\b(ORDER|GROUP)\s+BY\b)"));
    if (sortOrGroup.match(text).hasMatch()) return true;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString w = it.next().captured(0);
        if (clauses.contains(w) || schema.tables.contains(w.toLower())) return true;
    }
    return false;
}

inline QList<Finding> check(const QString &file, const QString &source, bool sqlFile, const Schema &schema)
{
    // Tokens of the file's SQL texts in order; quoted values left out.
    QList<Token> tokens;
    QChar lead;
    int lastSqlLine = -10;
    const auto pieces = texts(source, sqlFile);
    for (int p = 0; p < pieces.size(); ++p) {
        const QString &text = pieces[p].first;
        // A piece that goes on a statement (a column list, "SDATE = ?,") is SQL when it comes within
        // two lines of one.
        static const QRegularExpression continuation(
            QStringLiteral(R"(^[A-Za-z0-9_ ,.()\[\]?=<>+*/'%-]*[A-Za-z_][A-Za-z0-9_ ,.()\[\]?=<>+*/'%-]*$)"));
        const bool sql = sqlFile || looksLikeSql(text, schema)
                         || (pieces[p].second - lastSqlLine <= 2 && continuation.match(text).hasMatch()
                             && text.contains(u','));
        if (!sql) continue;
        lastSqlLine = pieces[p].second + int(text.count(u'\n'));
        int line = pieces[p].second;
        const int n = int(text.size());
        for (int i = 0; i < n;) {
            const QChar c = text.at(i);
            if (c == u'\n') {
                ++line;
                ++i;
            } else if (c == u'\'') {
                const int end = int(text.indexOf(u'\'', i + 1));
                const int stop = end < 0 ? n : end + 1;
                line += int(QStringView(text).mid(i, stop - i).count(u'\n'));
                i = stop;
                lead = c;
            } else if (c.isLetter() || c == u'_' || c == u'%' || c.isDigit()) {
                const int start = i;
                while (i < n && (text.at(i).isLetterOrNumber() || text.at(i) == u'_' || text.at(i) == u'%')) ++i;
                const QString w = text.mid(start, i - start);
                if (!w.at(0).isDigit())
                    tokens.append(
                        {w, line, p, start > 0 ? text.at(start - 1) : QChar(), i < n ? text.at(i) : QChar(), lead});
                lead = u'a';
            } else {
                if (!c.isSpace()) lead = c;
                ++i;
            }
        }
    }
    auto is = [&](int i, const char *word) {
        return i >= 0 && i < tokens.size() && tokens[i].text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };

    // Statements: an INSERT, UPDATE, DELETE or CREATE, or a SELECT that is neither a subquery nor
    // part of a UNION or an INSERT, up to the next one. Sub-selects split them further into scopes.
    QList<int> statementOf(tokens.size());
    QList<int> scopeOf(tokens.size());
    QList<int> statementStart{0}, scopeStart{0};
    for (int i = 0; i < tokens.size(); ++i) {
        if (i > 0) {
            const bool select = is(i, "select");
            const bool other = is(i, "insert") || is(i, "update") || is(i, "delete") || is(i, "create");
            if (select || other) scopeStart.append(i);
            const bool insertSelect = tokens[i].lead == u')' && is(statementStart.last(), "insert");
            if (other
                || (select && tokens[i].lead != u'(' && !insertSelect && !is(i - 1, "union") && !is(i - 1, "all")))
                statementStart.append(i);
        }
        statementOf[i] = int(statementStart.size()) - 1;
        scopeOf[i] = int(scopeStart.size()) - 1;
    }

    // Aliases of the file: the word after a table name (or after its AS), with where it stands;
    // names a statement defines itself (AS name) are its own to spell.
    struct Alias {
        QString table;
        int at;
    };
    QHash<QString, QList<Alias>> aliases;
    QSet<QString> defined;
    for (int i = 0; i + 1 < tokens.size(); ++i) {
        if (is(i, "as")) defined.insert(tokens[i + 1].text);
        const QString table = tokens[i].text.toLower();
        if (!schema.tables.contains(table) || tokens[i].after == u'.') continue;
        int j = i + 1;
        if (is(j, "as") && j + 1 < tokens.size()) ++j;
        const QString alias = tokens[j].text;
        if (!isKeyword(alias) && !schema.tables.contains(alias.toLower()) && !alias.contains(u'%'))
            aliases[alias].append({table, j});
    }
    // RunningJob::orderJoin declares the aliases it is given: record, step, order.
    static const QRegularExpression orderJoin(QStringLiteral(
        R"re(orderJoin\(\s*\w+\s*,\s*QStringLiteral\("(\w+)"\)\s*,\s*QStringLiteral\("(\w+)"\)\s*,\s*QStringLiteral\("(\w+)"\))re"));
    for (auto it = orderJoin.globalMatch(source); it.hasNext() && !tokens.isEmpty();) {
        const auto m = it.next();
        const int line = int(QStringView(source).left(m.capturedStart()).count(u'\n')) + 1;
        int at = 0;
        while (at + 1 < tokens.size() && tokens[at].line < line) ++at;
        const char *joined[] = {"p_sangsan_master", "b_jakupjisi_master_sub", "b_jakupjisi_master"};
        for (int k = 0; k < 3; ++k) aliases[m.captured(k + 1)].append({QString::fromLatin1(joined[k]), at});
    }

    // An alias names the tables it is declared for in its own statement, when one of them has the
    // column; else the table of its nearest declaration; else any table the file gives it (a
    // statement may be put together from pieces far apart).
    auto aliasTables = [&](const QList<Alias> &decls, int at, const QString &column) {
        QSet<QString> own;
        for (const Alias &a : decls)
            if (statementOf[a.at] == statementOf[at] && schema.columns.value(a.table).contains(column))
                own.insert(a.table);
        if (!own.isEmpty()) return own;
        const Alias *nearest = nullptr;
        for (const Alias &a : decls)
            if (!nearest || qAbs(a.at - at) < qAbs(nearest->at - at)) nearest = &a;
        if (schema.columns.value(nearest->table).contains(column)) return QSet<QString>{nearest->table};
        QSet<QString> all;
        for (const Alias &a : decls) all.insert(a.table);
        return all;
    };

    QList<Finding> out;
    const QSet<QString> everyTable(schema.columns.keyBegin(), schema.columns.keyEnd());
    auto judge = [&](const Token &t, const QSet<QString> &candidates, const QString &qualifier = QString()) {
        const QString key = t.text.toLower();
        QSet<QString> right;
        for (const QString &table : candidates) {
            const auto cols = schema.columns.value(table);
            if (cols.contains(key)) right.insert(cols.value(key));
        }
        if (right.isEmpty() || right.contains(t.text)) return;
        if (candidates == everyTable && defined.contains(t.text)) return;
        QStringList sorted(right.begin(), right.end());
        sorted.sort();
        out.append({file, t.line, t.text, sorted.join(u'/'), qualifier});
    };

    // A scope's tables: those named between one statement keyword and the next.
    QHash<int, QSet<QString>> scopeTables;
    for (int i = 0; i < tokens.size(); ++i)
        if (schema.tables.contains(tokens[i].text.toLower())) scopeTables[scopeOf[i]].insert(tokens[i].text.toLower());

    for (int i = 0; i < tokens.size(); ++i) {
        const Token &t = tokens[i];
        const QString key = t.text.toLower();
        if (schema.tables.contains(key)) {
            if (schema.tables.value(key) != t.text)
                out.append({file, t.line, t.text, schema.tables.value(key), QString()});
            continue;
        }
        if (!schema.spellings.contains(key) || t.after == u'(' || t.after == u'.' || is(i - 1, "as")) continue;
        if (t.before == u'.' && i > 0 && tokens[i - 1].literal == t.literal) {
            const QString q = tokens[i - 1].text;
            if (schema.tables.contains(q.toLower()))
                judge(t, {q.toLower()}, q);
            else if (aliases.contains(q))
                judge(t, aliasTables(aliases.value(q), i, key), q);
            else
                judge(t, everyTable, q);
            continue;
        }
        QSet<QString> inScope;
        for (const QString &table : scopeTables.value(scopeOf[i]))
            if (schema.columns.value(table).contains(key)) inScope.insert(table);
        judge(t, inScope.isEmpty() ? everyTable : inScope);
    }

    // Generated keys name their table and column apart from any statement.
    static const QRegularExpression keySpec(
        QStringLiteral(R"re(KeyAllocator::Spec\s+\w+\s*[{(]\s*"(\w+)"\s*,\s*"(\w+)")re"));
    for (auto it = keySpec.globalMatch(source); it.hasNext();) {
        const auto m = it.next();
        const QString table = m.captured(1), column = m.captured(2);
        const int line = int(QStringView(source).left(m.capturedStart()).count(u'\n')) + 1;
        if (!schema.tables.contains(table.toLower())) continue;
        if (schema.tables.value(table.toLower()) != table)
            out.append({file, line, table, schema.tables.value(table.toLower()), QString()});
        const QString right = schema.columns.value(table.toLower()).value(column.toLower());
        if (!right.isEmpty() && right != column) out.append({file, line, column, right, table});
    }
    return out;
}

inline Schema loadSchema()
{
    QFile f(QStringLiteral(TERMINAL_SOURCE_DIR "/db/schema.sql"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return parseSchema(QString::fromUtf8(f.readAll()));
}

} // namespace Spelling
