/*
 * Builds the benchmark databases with the SQLite C library and points the shared connection gAdoCn
 * at them. build() makes the schema from db/schema.sql and drops its named indexes. It then fills
 * master data, orders, production records and ledgers from generated scripts in one transaction,
 * recreates the indexes and runs ANALYZE. databaseFile() builds each ledger size once per process,
 * and connect() points AppEnv at that file's folder. connectDemo() copies a pristine demo file
 * each time. The query helpers need a connection first.
 */
#include "PlantData.h"

#include "Bench.h"

#include "foundation/AppEnv.h"
#include "foundation/Clock.h"
#include "foundation/ModBas.h"
#include "foundation/ModDB.h"

#include <cstdio>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSqlQuery>
#include <QTextStream>
#include <sqlite3.h>

namespace PlantData {
namespace {

// Filled only after a successful build, so a size that failed is built again on the next call; the
// file on disk is not checked again.
QMap<int, QString> g_built; // ledger rows -> file

// Runs every statement of `sql` through sqlite3_exec. On the first error it prints SQLite's
// message, frees it and returns false, leaving the earlier statements applied.
bool execScript(sqlite3 *db, const QString &sql)
{
    char *err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "PlantData: %s\n", err ? err : "sqlite error");
        sqlite3_free(err);
        return false;
    }
    return true;
}

// Master data, work orders and production records; `base` is the first work-order date, `today`
// the date orders ended today carry.
QString plantScript(const QString &base, const QString &today)
{
    // Order i is dated base + i/28 days (integer division): order 28 opens base+1 and order 10000
    // lands on base+357, which build() makes today. Its seq is that date without dashes, then
    // i%28+1 in three digits, then 001. Product k's root gets 30 children M((k*31 + j*37) % 1000 +
    // 1) for j = 0..29, with semi-finished k counted from 501; F0001 starts at M00032. Production
    // records: 1350*6 + 8350*5 finished + 150 running = 50,000.
    QString s = QStringLiteral(R"SQL(
INSERT INTO B_PROCESS (process_code, process_name) VALUES
 ('001','사출'),('002','조립'),('003','재공'),('004','염색'),('005','건조'),('006','도장');
INSERT INTO B_CAR (car_code, car_name) VALUES ('CAR01','차종01');

INSERT INTO B_EQUIPMENT (equipment_code, equipment_name, ipaddress)
 WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 50)
 SELECT printf('E%03d', i), printf('사출기 %02d', i), printf('10.0.0.%d', i) FROM n;

INSERT INTO B_EMPLOYEE (employee_no, employee_name, pwd, emp_power)
 WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 200)
 SELECT printf('EMP%04d', i), printf('작업자%03d', i), '', '' FROM n;

-- 1..1000 are the components of the products on the orders; the others only have history.
INSERT INTO B_PRODUCT_MASTER (product_code, type, pumbun, product_name, standard, unit_code,
                              process_code, car_code, use_yn)
 WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 20000)
 SELECT printf('M%05d', i), '자재', printf('MAT-%05d', i), printf('원자재 %05d', i),
        printf('%dX%d', i % 90 + 10, i % 7 + 1), 'KG', NULL, 'CAR01', 1 FROM n;

INSERT INTO B_PRODUCT_MASTER (product_code, type, pumbun, product_name, standard, unit_code,
                              process_code, car_code, use_yn)
 WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 200)
 SELECT printf('S%04d', i), '반제품', printf('SEMI-%04d', i), printf('반제품 %04d', i), 'STD-S',
        'EA', CASE i % 4 WHEN 0 THEN '004' WHEN 1 THEN '005' WHEN 2 THEN '006' ELSE '' END,
        'CAR01', 1 FROM n;

-- 1..500 appear on orders; 501..2500 are older finished products with ledger history only.
INSERT INTO B_PRODUCT_MASTER (product_code, type, pumbun, product_name, standard, unit_code,
                              process_code, car_code, use_yn)
 WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 2500)
 SELECT printf('F%04d', i), '완제품', printf('FIN-%04d', i), printf('완제품 %04d', i), 'STD-F',
        'EA', CASE i % 5 WHEN 1 THEN '004' WHEN 2 THEN '005' WHEN 3 THEN '006' WHEN 4 THEN ''
        ELSE NULL END, 'CAR01', 1 FROM n;

-- Bills of material: one root node per product, 30 distinct active materials under it.
INSERT INTO B_BOM (bom_code, high_bom_code, product_code, usage)
 SELECT 'B' || product_code, '', product_code, 1 FROM B_PRODUCT_MASTER
  WHERE (type = '완제품' AND product_code <= 'F0500') OR type = '반제품';
INSERT INTO B_BOM (bom_code, high_bom_code, product_code, usage)
 WITH RECURSIVE j(j) AS (SELECT 0 UNION ALL SELECT j+1 FROM j WHERE j < 29),
 p(code, k) AS (SELECT product_code, CAST(SUBSTRING(product_code, 2, 4) AS INTEGER)
                   + CASE WHEN type = '반제품' THEN 500 ELSE 0 END
                FROM B_PRODUCT_MASTER
                WHERE (type = '완제품' AND product_code <= 'F0500') OR type = '반제품')
 SELECT 'B' || code || '-' || printf('%02d', j), 'B' || code,
        printf('M%05d', (k * 31 + j * 37) % 1000 + 1), 1 + (j % 3) FROM p, j;

-- Work orders: 28 a day. 1..9700 finished (the last 20 today), 9701..9850 running,
-- 9851..10000 not started (end_date empty or null).
INSERT INTO B_JAKUPJISI_MASTER (seq, prod_no, jisi_date, process_code, equipment_code,
       product_code, color, order_qty, employee_Su, employee_No, end_yn, end_date, Qty, Bad_Qty,
       sunbun, last_date, last_time, user_id)
 WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 10000),
 o AS (SELECT i, date(:base, '+' || (i / 28) || ' days') AS d,
              CASE WHEN i % 20 = 7 THEN printf('M%05d', i % 1000 + 1)
                   WHEN i % 10 = 3 THEN printf('S%04d', i % 200 + 1)
                   ELSE printf('F%04d', i % 500 + 1) END AS prod FROM n)
 SELECT replace(d, '-', '') || printf('%03d', i % 28 + 1) || '001',
        replace(d, '-', '') || printf('%03d', i % 28 + 1), d,
        CASE WHEN i % 2 = 0 THEN '001' ELSE '002' END, printf('E%03d', i % 50 + 1), prod,
        CASE i % 4 WHEN 0 THEN '흑색' WHEN 1 THEN '백색' WHEN 2 THEN '회색' ELSE '' END,
        100 * (1 + i % 10), 1 + i % 4, printf('EMP%04d', i % 200 + 1),
        CASE WHEN i <= 9700 THEN '3' WHEN i <= 9850 THEN '2' ELSE '1' END,
        CASE WHEN i <= 9680 THEN d WHEN i <= 9700 THEN :today WHEN i <= 9850 THEN NULL
             WHEN i % 2 = 0 THEN '' ELSE NULL END,
        CASE WHEN i <= 9700 THEN 100 * (1 + i % 10) - 2 ELSE NULL END,
        CASE WHEN i <= 9700 THEN 2 ELSE NULL END,
        printf('%d', i), d, '080000', '' FROM o;

-- Production records: 6 for orders 1..1350, 5 for the other finished ones, 1 running record
-- for each running order: 50,000 in all.
INSERT INTO P_SANGSAN_MASTER (op_seq_sub, Seq, Process_Code, Equipment_Code, Product_Code, Color,
       JisiQty, Qty, Bad_Qty, Sdate, Stime, Edate, Etime, Min, JISI_DATE, Jakup_Date,
       employee_Su, employee_no, lot_no, Last_date, Last_time, User_id)
 WITH RECURSIVE k(k) AS (SELECT 1 UNION ALL SELECT k+1 FROM k WHERE k < 6)
 SELECT replace(o.jisi_date, '-', '') || printf('%03d', (CAST(o.sunbun AS INTEGER) % 28) * 6 + k.k),
        o.seq, o.process_code, o.equipment_code, o.product_code, o.color, o.order_qty,
        CASE WHEN o.end_yn = '3' THEN o.order_qty / 6 ELSE 0 END,
        CASE WHEN o.end_yn = '3' THEN 1 ELSE 0 END,
        o.jisi_date, '08:00',
        CASE WHEN o.end_yn = '3' THEN o.jisi_date ELSE '' END,
        CASE WHEN o.end_yn = '3' THEN '17:00' ELSE '' END,
        CASE WHEN o.end_yn = '3' THEN '540' ELSE '0' END,
        o.jisi_date, o.jisi_date, o.employee_Su, o.employee_No,
        CASE WHEN o.end_yn = '3' THEN '0' ELSE NULL END, o.jisi_date, '080000', ''
   FROM B_JAKUPJISI_MASTER o, k
  WHERE k.k <= CASE WHEN o.end_yn = '3' THEN
                      CASE WHEN CAST(o.sunbun AS INTEGER) <= 1350 THEN 6 ELSE 5 END
                    WHEN o.end_yn = '2' THEN 1 ELSE 0 END
  ORDER BY CAST(o.sunbun AS INTEGER), k.k;
)SQL");
    // Plain text replacement, with the value wrapped in single quotes, so `base` and `today` must
    // be bare yyyy-MM-dd strings.
    s.replace(QStringLiteral(":base"), QLatin1Char('\'') + base + QLatin1Char('\''));
    s.replace(QStringLiteral(":today"), QLatin1Char('\'') + today + QLatin1Char('\''));
    return s;
}

// The stock ledgers: the active products' rows (the same in every file) and `history` rows of
// products no order uses, dated before the first order.
QString ledgerScript(const QString &base, int ledgerRows)
{
    // Active rows: M00001..M01000, five each (i/5+1), three receipts of 500 and two issues of 120.
    // They are generated alike for every ledger size.
    const int active = 5000;
    // 1,000,000 gives 995,000 history rows and 10,000 gives 5,000, so S_PRODUCT_STORE holds
    // exactly ledgerRows rows whenever that is 5,000 or more.
    const int history = qMax(0, ledgerRows - active);
    // History of F0501..F2500 in P_PRODUCT_STORE: 1,000,000/10 - 1000 = 99,000 rows, while 10,000
    // gives none.
    const int finishedHistory = qMax(0, ledgerRows / 10 - 1000);
    // The recursive counters start at 1 and always yield one row, even for a count of 0. So the
    // history inserts also require :history > 0 or :fhistory > 0 to insert nothing then.
    QString s = QStringLiteral(R"SQL(
INSERT INTO S_PRODUCT_STORE (Ipgo_no, ipgo_NO_SUB, CULGO_NO, CULGO_NO_SUB, PRODUCT_CODE,
       process_code, ipgo_su, culgo_su, CULGO_TYPE, lot_no, JEGO_SU, REG_DATE, last_date,
       last_time, user_id)
 WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i < :active - 1),
 r AS (SELECT i, printf('M%05d', i / 5 + 1) AS prod, date(:base, '+' || ((i * 53) % 340) || ' days') AS d FROM n)
 SELECT replace(d, '-', '') || printf('%03d', i % 1000), replace(d, '-', '') || printf('%03d', i % 1000),
        '', '', prod, '', CASE WHEN i % 5 < 3 THEN 500 ELSE 0 END,
        CASE WHEN i % 5 < 3 THEN 0 ELSE 120 END,
        CASE WHEN i % 5 < 3 THEN '재공품추가' ELSE '재공품소모' END,
        printf('LOT%04d', i % 5), 1000, d, d, '080000', '' FROM r;

INSERT INTO S_PRODUCT_STORE (Ipgo_no, ipgo_NO_SUB, CULGO_NO, CULGO_NO_SUB, PRODUCT_CODE,
       process_code, ipgo_su, culgo_su, CULGO_TYPE, lot_no, JEGO_SU, REG_DATE, last_date,
       last_time, user_id)
 WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < :history),
 r AS (SELECT i, printf('M%05d', 1001 + i % 19000) AS prod,
              date(:base, '-' || (1 + i % 2000) || ' days') AS d FROM n)
 SELECT replace(d, '-', '') || printf('%03d', i % 1000), replace(d, '-', '') || printf('%03d', i % 1000),
        '', '', prod, CASE i % 3 WHEN 0 THEN '001' WHEN 1 THEN '002' ELSE '' END,
        CASE WHEN i % 2 = 0 THEN 300 ELSE 0 END, CASE WHEN i % 2 = 0 THEN 0 ELSE 100 END,
        CASE WHEN i % 2 = 0 THEN '재공품추가' ELSE '재공품소모' END, '0', 200, d, d, '080000', ''
   FROM r WHERE :history > 0;

INSERT INTO P_PRODUCT_STORE (IPGO_NO, IPGO_NO_SUB, PRODUCT_CODE, IPGO_SU, culgo_su, CULGO_TYPE,
       lot_no, JEGO_SU, REG_DATE, last_date, last_time, user_id)
 WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i < 999),
 r AS (SELECT i, printf('F%04d', i / 2 + 1) AS prod, date(:base, '+' || ((i * 29) % 340) || ' days') AS d FROM n)
 SELECT replace(d, '-', '') || printf('%03d', i % 1000), replace(d, '-', '') || printf('%03d', i % 1000),
        prod, 200, 0, '제품입고', '0', 200, d, d, '080000', '' FROM r;

INSERT INTO P_PRODUCT_STORE (IPGO_NO, IPGO_NO_SUB, PRODUCT_CODE, IPGO_SU, culgo_su, CULGO_TYPE,
       lot_no, JEGO_SU, REG_DATE, last_date, last_time, user_id)
 WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < :fhistory),
 r AS (SELECT i, printf('F%04d', 501 + i % 2000) AS prod,
              date(:base, '-' || (1 + i % 2000) || ' days') AS d FROM n)
 SELECT replace(d, '-', '') || printf('%03d', i % 1000), replace(d, '-', '') || printf('%03d', i % 1000),
        prod, 200, 0, '제품입고', '0', 200, d, d, '080000', '' FROM r WHERE :fhistory > 0;
)SQL");
    // ':history' is no substring of ':fhistory', because the f follows the colon, so these
    // replacements cannot disturb each other.
    s.replace(QStringLiteral(":base"), QLatin1Char('\'') + base + QLatin1Char('\''));
    s.replace(QStringLiteral(":active"), QString::number(active));
    s.replace(QStringLiteral(":history"), QString::number(history));
    s.replace(QStringLiteral(":fhistory"), QString::number(finishedHistory));
    return s;
}

// Reads db/<name> under the source folder as UTF-8. It returns an empty string when the file
// cannot be opened, which callers take as failure.
QString dbScript(const char *name)
{
    QFile f(QDir(Bench::sourceDir()).filePath(QStringLiteral("db/") + QLatin1String(name)));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

QString schemaText() { return dbScript("schema.sql"); }

// deploy.ini of a program folder on the embedded engine.
void writeDeploy(const QString &dir, const char *localIp)
{
    // Lines end in CRLF. Nothing is written, and no error is reported, when the file cannot be
    // opened. DB_SERVER carries the same text that connectProgramDir() sets in gsDBServer.
    QFile ini(QDir(dir).filePath(QStringLiteral("deploy.ini")));
    if (ini.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream out(&ini);
        out << "[DEPLOY]\r\nDB_SERVER=127.0.0.1,1433\r\nDB_ENGINE=SQLITE\r\nDATA_DIR=.\r\n"
            << "LOCAL_IP=" << localIp << "\r\n";
    }
}

bool build(const QString &file, int ledgerRows)
{
    // A file from an earlier build is removed first, so every build starts from an empty database.
    QFile::remove(file);
    const QString schema = schemaText();
    if (schema.isEmpty()) return false;
    const QDate today = Clock::now().date();
    // The last running orders are about two weeks old, the finished ones spread over a year.
    const QString base = today.addDays(-357).toString(QStringLiteral("yyyy-MM-dd"));

    sqlite3 *db = nullptr;
    // sqlite3_open may hand back a handle even when it fails, so it is closed on this path too.
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    // Journaling and syncing are off only while the file is built; the last script sets
    // journal_mode back to DELETE.
    bool ok = execScript(db, QStringLiteral("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"))
              && execScript(db, schema);
    // Indexes are made again after the bulk insert: much faster than keeping them up row by row.
    QStringList indexSql;
    if (ok) {
        sqlite3_stmt *st = nullptr;
        // Only indexes with SQL text are collected, because those SQLite makes for UNIQUE or
        // PRIMARY KEY constraints have a NULL sql and cannot be dropped.
        sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL", -1, &st,
                           nullptr);
        QStringList names;
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            indexSql << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
        }
        sqlite3_finalize(st);
        // Drops run only after the read of sqlite_master is finalized, so the schema does not
        // change under an open statement.
        for (const QString &n : names) ok = ok && execScript(db, QStringLiteral("DROP INDEX \"%1\";").arg(n));
    }
    // One transaction holds every insert. Inside plantScript, B_BOM and P_SANGSAN_MASTER select
    // from rows inserted above them, so its statement order matters.
    ok = ok && execScript(db, QStringLiteral("BEGIN;"))
         && execScript(db, plantScript(base, today.toString(QStringLiteral("yyyy-MM-dd"))))
         && execScript(db, ledgerScript(base, ledgerRows));
    // The saved CREATE INDEX texts rerun before COMMIT, so the indexes commit together with the
    // data.
    for (const QString &sql : indexSql) ok = ok && execScript(db, sql + QLatin1Char(';'));
    // ANALYZE stores statistics for SQLite's planner once the indexes exist.
    ok = ok && execScript(db, QStringLiteral("COMMIT; ANALYZE; PRAGMA journal_mode=DELETE;"));
    sqlite3_close(db);
    // A failed step skips the rest, COMMIT included. The partial file is removed and false is
    // returned.
    if (!ok) QFile::remove(file);
    return ok;
}

} // namespace

// One folder per ledger size, plant-10000 or plant-1000000, holding the database and deploy.ini.
QString programDir(int ledgerRows)
{
    return QDir(Bench::workDir()).filePath(QStringLiteral("plant-%1").arg(ledgerRows));
}

QString databaseFile(int ledgerRows)
{
    if (g_built.contains(ledgerRows)) return g_built.value(ledgerRows);
    const QString dir = programDir(ledgerRows);
    QDir().mkpath(dir);
    const QString file = QDir(dir).filePath(QStringLiteral("MES_Korvan.sqlite"));
    QElapsedTimer t;
    t.start();
    // On failure nothing is cached and an empty path comes back; build() has already removed the
    // file.
    if (!build(file, ledgerRows)) return QString();
    std::fprintf(stderr, "PlantData: built %d-row ledger database in %lld ms\n", ledgerRows,
                 static_cast<long long>(t.elapsed()));
    writeDeploy(dir, "10.0.0.1");
    g_built.insert(ledgerRows, file);
    return file;
}

QString demoFile()
{
    const QString dir = QDir(Bench::workDir()).filePath(QStringLiteral("demo"));
    const QString file = QDir(dir).filePath(QStringLiteral("demo.sqlite"));
    // Reuse rests on the file existing on disk, unlike databaseFile(). A failed build removes the
    // file, so the next call tries again.
    if (QFile::exists(file)) return file;
    QDir().mkpath(dir);
    const QString schema = schemaText(), demo = dbScript("demo.sql");
    sqlite3 *db = nullptr;
    // If either script is missing, nothing is opened and db stays null. sqlite3_close accepts
    // that, and it also closes a handle left by a failed open.
    bool ok = !schema.isEmpty() && !demo.isEmpty() && sqlite3_open(file.toUtf8().constData(), &db) == SQLITE_OK;
    ok = ok && execScript(db, schema) && execScript(db, demo);
    sqlite3_close(db);
    if (!ok) {
        QFile::remove(file);
        return QString();
    }
    writeDeploy(dir, "127.0.0.1");
    return file;
}

bool connectDemo()
{
    const QString pristine = demoFile();
    if (pristine.isEmpty()) return false;
    delete gAdoCn; // the file is replaced under no open connection
    gAdoCn = nullptr;
    gAdoRs.close();
    const QString dir = QFileInfo(pristine).absolutePath();
    const QString live = QDir(dir).filePath(QStringLiteral("MES_Korvan.sqlite"));
    // QFile::copy will not overwrite an existing file, so the live copy from the last round is
    // removed first. Each round then starts from the pristine plant.
    QFile::remove(live);
    return QFile::copy(pristine, live) && connectProgramDir(dir);
}

bool connect(int ledgerRows)
{
    if (databaseFile(ledgerRows).isEmpty()) return false;
    return connectProgramDir(programDir(ledgerRows));
}

bool connectProgramDir(const QString &dir)
{
    AppEnv::setAppPath(dir);
    AppEnv::reloadDeploy();
    // The name matches the MES_Korvan.sqlite file that databaseFile() and connectDemo() place in
    // the folder, and the server matches DB_SERVER in deploy.ini.
    gsDBName = QStringLiteral("MES_Korvan");
    gsDBUser = QStringLiteral("sa");
    gsDBPwd.clear();
    gsDBServer = QStringLiteral("127.0.0.1,1433");
    return gfDB_CONNECT();
}

RunningJob runningJob(int n)
{
    RunningJob job;
    // Rows are walked in seq order and the first n are skipped. The job stays empty, with an empty
    // seq, when there is no connection, the query fails or there are fewer than n+1 matches.
    if (!gAdoCn || !gAdoCn->isOpen()) return job;
    QSqlQuery q(gAdoCn->db());
    // A match is a running order (end_yn 2) of a finished product whose production record has no
    // end date and whose root BOM node has 30 children. Among orders 9701..9850, the 15 with i%10
    // = 3 are semi-finished and the 8 with i%20 = 7 are materials, leaving 127. runningJob(0) is
    // order 9701, product F0202.
    q.prepare(QStringLiteral(
        "SELECT j.seq, s.op_seq_sub, j.process_code, j.equipment_code, j.product_code, p.type, j.jisi_date\n"
        "FROM B_JAKUPJISI_MASTER j INNER JOIN P_SANGSAN_MASTER s ON s.Seq = j.seq\n"
        "INNER JOIN B_PRODUCT_MASTER p ON p.product_code = j.product_code\n"
        "WHERE j.end_yn = '2' AND p.type = '완제품' AND COALESCE(s.Edate, '') = ''\n"
        "AND (SELECT COUNT(*) FROM B_BOM c INNER JOIN B_BOM h ON c.high_bom_code = h.bom_code\n"
        "     WHERE h.product_code = j.product_code) = 30\n"
        "ORDER BY j.seq"));
    if (!q.exec()) return job;
    for (int i = 0; q.next(); ++i) {
        if (i < n) continue;
        job = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
               q.value(4).toString(), q.value(5).toString(), q.value(6).toString()};
        break;
    }
    return job;
}

OpenOrder openOrder(int n)
{
    OpenOrder o;
    if (!gAdoCn || !gAdoCn->isOpen()) return o;
    QSqlQuery q(gAdoCn->db());
    // Not-started orders in seq order. There is no product-type filter, so the product may be a
    // material or semi-finished. openOrder(0) is order 9851 with F0352 (9851 % 500 + 1).
    q.prepare(
        QStringLiteral("SELECT j.seq, j.jisi_date, j.process_code, j.equipment_code, j.product_code, p.type\n"
                       "FROM B_JAKUPJISI_MASTER j INNER JOIN B_PRODUCT_MASTER p ON p.product_code = j.product_code\n"
                       "WHERE j.end_yn = '1' ORDER BY j.seq"));
    if (!q.exec()) return o;
    // Same skip-n walk as runningJob(). The seq stays empty without a connection, on a failed
    // query or with fewer than n+1 orders.
    for (int i = 0; q.next(); ++i) {
        if (i < n) continue;
        o = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
             q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
        break;
    }
    return o;
}

bool resetOpenOrder(const QString &seq)
{
    if (!gAdoCn || !gAdoCn->isOpen()) return false;
    QSqlQuery q(gAdoCn->db());
    // Only records with an empty or NULL Edate are deleted, so the order's finished records stay.
    // If the delete fails, the status is left as it is.
    q.prepare(QStringLiteral("DELETE FROM P_SANGSAN_MASTER WHERE Seq = ? AND COALESCE(Edate, '') = ''"));
    q.addBindValue(seq);
    if (!q.exec()) return false;
    // The two statements share no transaction, so a failed update leaves the records already
    // deleted.
    q.prepare(QStringLiteral("UPDATE B_JAKUPJISI_MASTER SET end_yn = '1' WHERE seq = ?"));
    q.addBindValue(seq);
    return q.exec();
}

} // namespace PlantData
