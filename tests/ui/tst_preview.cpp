// build/bin/preview: every screen it lists opens on a demo plant without an error box or an
// error-log entry; unknown names and a folder without a plant are refused.
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QString previewPath() { return TestDb::binDir() + u"/preview"_s; }

struct Run {
    int code = -1;
    QString out, err;
};

Run runPreview(const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    p.setProcessEnvironment(env);
    p.start(previewPath(), args);
    Run r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.err = u"timed out"_s;
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QStringList listedNames()
{
    QStringList names;
    const Run r = runPreview({});
    for (const QString &line : r.out.split(u'\n', Qt::SkipEmptyParts)) names << line.section(u"  "_s, 0, 0);
    return names;
}

} // namespace

class tst_preview : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // A program folder as run-demo makes it: the demo plant, deploy.ini and conf.ini.
    void initTestCase()
    {
        QVERIFY2(QFile::exists(previewPath()), "build the preview target");
        QVERIFY(!TestDb::create(m_dir.path(), u"MES_Korvan"_s, true).isEmpty());
        TestDb::writeDeploy(m_dir.path(), m_dir.path());
        QFile conf(QDir(m_dir.path()).filePath(u"conf.ini"_s));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("[DB_SETTING]\r\nDBNAME=MES_Korvan\r\nDBUSER=sa\r\nDBPWD=\r\nIMIP=127.0.0.1,1433\r\n");
    }

    // The list: one line per screen, a name and a description, no name twice.
    void list()
    {
        const Run r = runPreview({});
        QCOMPARE(r.code, 0);
        const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        QStringList names;
        for (const QString &line : lines) {
            QVERIFY2(!line.section(u"  "_s, 1).trimmed().isEmpty(), qPrintable(line));
            names << line.section(u"  "_s, 0, 0);
        }
        names.removeDuplicates();
        QCOMPARE(names.size(), lines.size());
        for (const char *road : {"frm_S_jakupjisi_list_Total", "frm_S_dayReport", "frm_S_employee", "frm_S_Product",
                                 "frm_S_badqty", "frmKey2", "frm_MSG_001", "frm_MSG_002", "frmImgShow"})
            QVERIFY2(names.contains(QString::fromLatin1(road)), road);
    }

    void opens_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &n : listedNames()) QTest::newRow(qPrintable(n)) << n;
    }
    void opens()
    {
        QFETCH(QString, name);
        const Run r = runPreview({u"--check"_s, u"--folder"_s, m_dir.path(), name});
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        QVERIFY2(r.out.startsWith(name + u": "_s), qPrintable(r.out));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::newRow("unknown name") << QStringList{u"--check"_s, u"frm_Nothing"_s} << 2;
        QTest::newRow("no plant") << QStringList{u"--check"_s, u"--folder"_s, u"/nonexistent"_s, u"frm_MSG_001"_s} << 3;
        QTest::newRow("two names") << QStringList{u"frm_MSG_001"_s, u"frm_MSG_002"_s} << 2;
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        const Run r = runPreview(args);
        QCOMPARE(r.code, code);
        QVERIFY(!r.err.isEmpty());
    }
};

QTEST_MAIN(tst_preview)
#include "tst_preview.moc"
