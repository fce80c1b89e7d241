// Every table and column is spelt in the SQL texts exactly as db/schema.sql spells it. The plant's
// server may run with a case-sensitive collation (or a copy be restored onto one), where a name
// spelt in another letter case names nothing.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

struct Schema {
    QHash<QString, QString> tables;                  // lower name -> spelling
    QHash<QString, QHash<QString, QString>> columns; // lower table -> lower column -> spelling
    QHash<QString, QSet<QString>> spellings;         // lower column -> every table's spelling
};

Schema parseSchema(const QString &text)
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
QList<QPair<QString, int>> texts(const QString &source, bool sqlFile)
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
            out.append({body, line});
        }
    }
    return out;
}

bool isKeyword(const QString &word)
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
bool looksLikeSql(const QString &text, const Schema &schema)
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

QList<Finding> check(const QString &file, const QString &source, bool sqlFile, const Schema &schema)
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

Schema loadSchema()
{
    QFile f(QStringLiteral(TERMINAL_SOURCE_DIR "/db/schema.sql"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return parseSchema(QString::fromUtf8(f.readAll()));
}

} // namespace

class tst_spelling : public QObject {
    Q_OBJECT

    Schema m_schema;

private slots:
    void initTestCase()
    {
        m_schema = loadSchema();
        QVERIFY(m_schema.tables.size() > 20);
        QCOMPARE(m_schema.tables.value(QStringLiteral("p_sangsan_master")), QStringLiteral("P_SANGSAN_MASTER"));
        QCOMPARE(m_schema.columns.value(QStringLiteral("p_sangsan_master")).value(QStringLiteral("employee_su")),
                 QStringLiteral("employee_Su"));
    }

    // The checker itself, on texts that show each kind of fault and each text it must leave alone.
    void checker_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("found"); // "found>expected", in order

        // clang-format off
        QTest::newRow("table in another case")
            << R"(q("UPDATE P_SangSan_Master SET Qty = ?");)" << QStringList{"P_SangSan_Master>P_SANGSAN_MASTER"};
        QTest::newRow("column of another table's spelling")
            << R"(q("UPDATE P_SANGSAN_MASTER SET employee_su = ?");)" << QStringList{"employee_su>employee_Su"};
        QTest::newRow("qualified through an alias")
            << R"(q("SELECT PS.QTY, JM.Qty FROM P_SANGSAN_MASTER PS"); q(" INNER JOIN B_JAKUPJISI_MASTER JM ON JM.seq = PS.Seq");)"
            << QStringList{"QTY>Qty"};
        QTest::newRow("qualified by the table")
            << R"(q("SELECT B_JAKUPJISI_MASTER.END_YN FROM B_JAKUPJISI_MASTER");)" << QStringList{"END_YN>end_yn"};
        QTest::newRow("no table in reach: any schema spelling")
            << R"(q(" AND x.EMPLOYEE_NO = ?"); q("WHERE employee_No = ?");)" << QStringList{"EMPLOYEE_NO>EMPLOYEE_No/Employee_no/employee_No/employee_no"};
        QTest::newRow("aliases, functions, values and messages left alone")
            << R"(q("SELECT MIN(Qty) AS QTY, 'Min' FROM P_SANGSAN_MASTER"); m("no such MIN"); // PS.QTY
)"          << QStringList{};
        QTest::newRow("each statement its own scope")
            << R"(q("SELECT QTY FROM B_JAKUPJISI_MASTER_SUB"); q("SELECT QTY FROM P_SANGSAN_MASTER");)"
            << QStringList{"QTY>Qty"};
        QTest::newRow("a statement's further lines")
            << "q(\"UPDATE P_SANGSAN_MASTER SET Qty = ?,\");\nq(\"  SDATE = ?, [MIN] = ?\", {d(\"yyyy\")});"
            << QStringList{"SDATE>Sdate", "MIN>Min"};
        QTest::newRow("aliases of the order join")
            << R"src(q("SELECT JM.Color, ST.ORDER_QTY FROM P_SANGSAN_MASTER PS");
orderJoin(st, QStringLiteral("PS"), QStringLiteral("ST"), QStringLiteral("JM"));)src"
            << QStringList{"Color>color"};
        QTest::newRow("key column")
            << R"(constexpr KeyAllocator::Spec kKey{"P_SANGSAN_MASTER", "OP_SEQ_SUB", 8, 3, 11};)"
            << QStringList{"OP_SEQ_SUB>op_seq_sub"};
        QTest::newRow("raw string")
            << "q(R\"(SELECT Prod_No FROM P_SANGSAN_MASTER)\");" << QStringList{"Prod_No>Prod_no"};
        // clang-format on
    }

    void checker()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, found);
        QStringList got;
        for (const Finding &f : check(QStringLiteral("x.cpp"), source, false, m_schema))
            got << f.found + u'>' + f.expected;
        QCOMPARE(got, found);
    }

    void sqlFile()
    {
        const QString demo = QStringLiteral("INSERT INTO B_JAKUPJISI_MASTER (seq, Prod_no) VALUES ('a', 'b');\n"
                                            "-- Prod_No in a comment\n");
        const auto got = check(QStringLiteral("demo.sql"), demo, true, m_schema);
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].found, QStringLiteral("Prod_no"));
        QCOMPARE(got[0].expected, QStringLiteral("prod_no"));
        QCOMPARE(got[0].line, 1);
    }

    // The project's own texts.
    void tree()
    {
        const QDir root(QStringLiteral(TERMINAL_SOURCE_DIR));
        QStringList lines;
        for (const char *folder :
             {"foundation", "production", "inspection", "reports", "ui", "app", "bench", "preview", "tests", "db"}) {
            QDirIterator it(root.filePath(folder), {"*.cpp", "*.h", "*.sql"}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                if (path.endsWith(QStringLiteral("/tst_spelling.cpp"))) continue;
                QFile f(path);
                QVERIFY(f.open(QIODevice::ReadOnly));
                const QString rel = root.relativeFilePath(path);
                for (const Finding &x : check(rel, QString::fromUtf8(f.readAll()), path.endsWith(".sql"), m_schema))
                    lines << QStringLiteral("%1:%2: %3 should be %4")
                                 .arg(x.file)
                                 .arg(x.line)
                                 .arg(x.qualifier.isEmpty() ? x.found : x.qualifier + u'.' + x.found, x.expected);
            }
        }
        lines.sort();
        for (const QString &l : lines) qWarning("%s", qPrintable(l));
        QVERIFY2(lines.isEmpty(), qPrintable(QStringLiteral("%1 names spelt unlike db/schema.sql").arg(lines.size())));
    }
};

QTEST_GUILESS_MAIN(tst_spelling)
#include "tst_spelling.moc"
