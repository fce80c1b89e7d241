#pragma once
// Plant databases for the report tests, a fixed clock and a pseudo-terminal standing in for the
// label printer.
#include "tests/support/FixedClock.h"
#include "tests/support/TestDb.h"

#include "foundation/AppEnv.h"
#include "foundation/Clock.h"
#include "foundation/ModDB.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace ReportFixture {

inline QDateTime fixedNow() { return QDateTime(QDate(2026, 3, 10), QTime(10, 30, 15)); }

// Master data most report tests share: processes, this terminal's machines (127.0.0.1, the
// tests' LOCAL_IP) and one
// of another terminal (10.1.1.9), products with and without vehicle model and type rows.
inline QString masterSql()
{
    return QStringLiteral(
        "INSERT INTO B_PROCESS VALUES ('002','사출'),('006','도장'),('004','염색');\n"
        "INSERT INTO B_EQUIPMENT VALUES ('E01','사출기 1호','127.0.0.1'),('E02','도장 부스','127.0.0.1'),"
        "('E09','남의 사출기','10.1.1.9'),('E00','주소없는 설비','');\n"
        "INSERT INTO B_EMPLOYEE (employee_no, employee_name) VALUES ('0101','김민수');\n"
        "INSERT INTO B_CAR VALUES ('CN7','아반떼'),('AB','AB');\n"
        "INSERT INTO B_PRODUCT_TYPE VALUES ('PT01');\n"
        "INSERT INTO B_PRODUCT_MASTER (product_code, type, pumbun, product_name, car_code, eono, product_type_code, "
        "culha_pumbun) VALUES\n"
        " ('P1','완제품','86511-AA000','프론트 범퍼','CN7','A','PT01','86511-AA000K'),\n"
        " ('P2','완제품','86611-AA000','리어 범퍼','AB','B','PT01',NULL),\n"
        " ('PX','완제품','99999-XX000','차종없음','ZZ','A','PT01','X'),\n"
        " ('PT','완제품','88888-TT000','유형없음','CN7','A','PT99','T');\n");
}

// A work order; its key is `seq`, its number the key's first eleven characters.
inline QString orderSql(const QString &seq, const QString &jisiDate, const QString &process, const QString &equipment,
                        const QString &endYn, const QString &product = QStringLiteral("P1"))
{
    return QStringLiteral("INSERT INTO B_JAKUPJISI_MASTER (seq, prod_no, jisi_date, process_code, equipment_code, "
                          "product_code, order_qty, end_yn) VALUES ('%1','%2','%3','%4','%5','%6',100,'%7');\n")
        .arg(seq, seq.left(11), jisiDate, process, equipment, product, endYn);
}

// A production record of order `seq`; `lot` may be "NULL".
inline QString recordSql(const QString &key, const QString &seq, const QString &jisiDate, const QString &process,
                         const QString &product, int qty, int bad, const QString &edate = QStringLiteral("2026-03-10"),
                         const QString &employee = QStringLiteral("0101"), const QString &lot = QStringLiteral("'0'"))
{
    return QStringLiteral("INSERT INTO P_SANGSAN_MASTER (op_seq_sub, Seq, Process_Code, Equipment_Code, Product_Code, "
                          "JisiQty, Qty, Bad_Qty, Edate, JISI_DATE, Jakup_Date, employee_no, lot_no) VALUES "
                          "('%1','%2','%3','',"
                          "'%4',100,%5,%6,'%7','%8','%8','%9',%10);\n")
        .arg(key, seq, process, product, QString::number(qty), QString::number(bad), edate, jisiDate, employee)
        .arg(lot);
}

// Builds dir/MES_Korvan.sqlite (schema, optionally the demo) plus `sql`, points the program at
// it (LOCAL_IP 127.0.0.1), connects and fixes the clock.
inline bool open(const QTemporaryDir &dir, const QString &sql, bool withDemo = false)
{
    if (TestDb::openPlant(dir.path(), sql, withDemo).isEmpty()) return false;
    FixedClock::hold(fixedNow());
    return true;
}

// Rewrites the program folder's deploy.ini with `lines` in place of the tests' LOCAL_IP line,
// and reads it again.
inline void setDeploy(const QTemporaryDir &dir, const QStringList &lines)
{
    TestDb::writeDeploy(dir.path(), dir.path());
    QFile f(QDir(dir.path()).filePath(QStringLiteral("deploy.ini")));
    if (!f.open(QIODevice::ReadOnly)) return;
    QString text = QString::fromUtf8(f.readAll());
    f.close();
    text.remove(QStringLiteral("LOCAL_IP=127.0.0.1\r\n"));
    text += lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write(text.toUtf8());
    f.close();
    AppEnv::reloadDeploy();
}

inline QVariant scalar(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(gAdoCn->db());
    q.prepare(sql);
    for (const QVariant &v : values) q.addBindValue(v);
    if (!q.exec() || !q.next()) return QVariant(QStringLiteral("<none>"));
    return q.value(0);
}

// A pseudo-terminal pair: the slave is the "printer port", the test reads the master.
class Pty {
public:
    Pty()
    {
        char name[256] = {0};
        if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) return;
        m_name = QString::fromLocal8Bit(name);
        ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
        // Raw line discipline so the bytes arrive as written.
        termios t{};
        ::tcgetattr(m_slave, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(m_slave, TCSANOW, &t);
        // The slave stays open here too, so the master never sees a hang-up between opens.
    }
    ~Pty()
    {
        if (m_master >= 0) ::close(m_master);
        if (m_slave >= 0) ::close(m_slave);
    }
    Pty(const Pty &) = delete;
    Pty &operator=(const Pty &) = delete;

    bool ok() const { return m_master >= 0 && !m_name.isEmpty(); }
    QString slaveName() const { return m_name; }

    // Everything written so far; waits until the line has been quiet for `quietMs`.
    QByteArray readAll(int quietMs = 200)
    {
        QByteArray out;
        for (;;) {
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, quietMs) <= 0) break;
            char buf[4096];
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n <= 0) break;
            out.append(buf, int(n));
        }
        return out;
    }

    // A printer that stopped reading: the line's buffer is filled from the slave side and the
    // master is never read, so the next write cannot go out. Bytes queued.
    qint64 fill()
    {
        const int fl = ::fcntl(m_slave, F_GETFL);
        ::fcntl(m_slave, F_SETFL, fl | O_NONBLOCK);
        const QByteArray block(4096, 'F');
        qint64 total = 0;
        // The kernel moves queued bytes on to the master's side a moment later, making room
        // again: full means a round after a pause takes nothing.
        for (;;) {
            qint64 round = 0;
            for (;;) {
                const ssize_t n = ::write(m_slave, block.constData(), size_t(block.size()));
                if (n <= 0) break;
                round += n;
            }
            total += round;
            if (round == 0) break;
            ::usleep(50000);
        }
        ::fcntl(m_slave, F_SETFL, fl);
        return total;
    }

    // Descriptors of this process that point at the slave, beside the pair's own one.
    int openCountBeyondOwn() const
    {
        int n = 0;
        const QDir fds(QStringLiteral("/proc/self/fd"));
        for (const QString &e : fds.entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files | QDir::AllEntries)) {
            if (QFileInfo(fds.filePath(e)).symLinkTarget() == m_name) ++n;
        }
        return n - 1;
    }

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_name;
};

} // namespace ReportFixture
