// build/bin/preview: every screen it lists opens on a demo plant without an error box or an
// error-log entry; unknown names and a folder without a plant are refused; what a screen shows,
// its picture and its printed page come out for scripts; scripts/demo-folder makes a program
// folder whose site choice works.
#include "support/TestDb.h"

#include "foundation/ModBas.h"
#include "foundation/ModDB.h"
#include "foundation/SignIn.h"
#include "ui/QtTranslation.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QString previewPath() { return TestDb::binDir() + u"/preview"_s; }

struct Run {
    int code = -1;
    QString out, err;
};

// No display at all: no platform named, no X or Wayland display.
QProcessEnvironment noDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(QString::fromLatin1(v));
    return env;
}

Run runProgram(const QString &program, const QStringList &args, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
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

Run runPreview(const QStringList &args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    return runProgram(previewPath(), args, env);
}

// The dump's "name<TAB>text" lines by name (the first of a name), and its grid rows.
struct Dump {
    QString window;
    QMap<QString, QString> texts;
    QStringList gridRows;
};

Dump parseDump(const QString &out)
{
    Dump d;
    const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    if (!lines.isEmpty()) d.window = lines.first();
    for (const QString &line : lines.mid(1)) {
        if (line.startsWith(u"grid\t"_s))
            d.gridRows << line;
        else if (!d.texts.contains(line.section(u'\t', 0, 0)))
            d.texts.insert(line.section(u'\t', 0, 0), line.section(u'\t', 1));
    }
    return d;
}

// The dump's window line as a rectangle; empty when there is none.
QRect dumpedWindow(const QString &out)
{
    static const QRegularExpression window(u"^window\t(-?\\d+),(-?\\d+),(\\d+),(\\d+)$"_s);
    const QRegularExpressionMatch w = window.match(parseDump(out).window);
    if (!w.hasMatch()) return {};
    return QRect(w.captured(1).toInt(), w.captured(2).toInt(), w.captured(3).toInt(), w.captured(4).toInt());
}

QString pdfText(const QString &file)
{
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, file, u"-"_s});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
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

    QString db() const { return QDir(m_dir.path()).filePath(u"MES_Korvan.sqlite"_s); }
    QString value(const QString &sql) const { return TestDb::peek(db(), sql).toString(); }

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
        for (const char *screen : {"frm_S_jakupjisi_list_Total", "frm_S_dayReport", "frm_S_employee", "frm_S_Product",
                                   "frm_S_badqty", "frmKey2", "frm_MSG_001", "frm_MSG_002", "frmImgShow"})
            QVERIFY2(names.contains(QString::fromLatin1(screen)), screen);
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

    // Every screen and dialog opens whole inside the touch screen's 1280 × 768. The numeric and
    // inspection keypads open at their own places, where a margin passes the screen's edge and
    // every key lies on it (tst_keypad, tst_jaju_keypad, tst_jajutest).
    void insideTheScreen_data() { opens_data(); }
    void insideTheScreen()
    {
        QFETCH(QString, name);
        const Run r = runPreview({u"--dump"_s, u"--folder"_s, m_dir.path(), name});
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        const QRect shown = dumpedWindow(r.out);
        static const QHash<QString, QPoint> ownPlace{
            {u"frmKey2"_s, {53, 200}}, {u"frmKey2_jaju"_s, {653, 200}}, {u"frmKey2_jaju_Vc"_s, {653, 200}}};
        if (ownPlace.contains(name)) {
            QCOMPARE(shown.topLeft(), ownPlace.value(name));
            return;
        }
        QVERIFY2(!shown.isEmpty() && QRect(0, 0, 1280, 768).contains(shown), qPrintable(parseDump(r.out).window));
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

    // With no display the names are still listed (Qt would abort before the first line), and a
    // screen opened for a script comes up offscreen; one to look at is refused with a word.
    void withoutDisplay()
    {
        const Run list = runProgram(previewPath(), {}, noDisplay());
        QCOMPARE(list.code, 0);
        QVERIFY(list.out.contains(u"frm_S_dayReport  "_s));
        const Run check = runProgram(previewPath(), {u"--check"_s, u"--folder"_s, m_dir.path(), u"frm_MSG_001"_s},
                                     noDisplay());
        QVERIFY2(check.code == 0, qPrintable(check.out + check.err));
        const Run look = runProgram(previewPath(), {u"--folder"_s, m_dir.path(), u"frm_MSG_001"_s}, noDisplay());
        QCOMPARE(look.code, 2);
        QVERIFY(look.err.contains(u"no display"_s));
    }

    // The dump: the screen's own window first, then its labels and boxes, then its grid rows;
    // a modal screen is dumped while it is up, not the window behind it.
    void dump()
    {
        const Run r = runPreview({u"--dump"_s, u"--folder"_s, m_dir.path(), u"frm_S_dayReport"_s});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const Dump d = parseDump(r.out);
        QCOMPARE(d.window, u"window\t0,0,1280,767"_s);
        // The demo's first running job (by order key) is S0002's, with 3 defects and 2 components.
        QCOMPARE(d.texts.value(u"lblPumbun"_s),
                 value(u"SELECT pumbun FROM B_PRODUCT_MASTER WHERE product_code = 'S0002'"_s));
        QCOMPARE(d.texts.value(u"lblBad_Cnt"_s), u"3"_s);
        QCOMPARE(d.texts.value(u"btnJakupJisi"_s), QString()); // buttons are not dumped
        QVERIFY(!d.texts.contains(u"lblOp_seq_sub"_s));        // nor hidden labels
        QVERIFY2(!d.gridRows.isEmpty(), qPrintable(r.out));
        QVERIFY2(d.gridRows.first().startsWith(u"grid\t1\t"_s), qPrintable(d.gridRows.first()));

        const Run m = runPreview({u"--dump"_s, u"--folder"_s, m_dir.path(), u"frm_MSG_001"_s});
        QVERIFY2(m.code == 0, qPrintable(m.err));
        const Dump md = parseDump(m.out);
        static const QRegularExpression window(u"^window\t(\\d+),(\\d+),(\\d+),(\\d+)$"_s);
        const QRegularExpressionMatch w = window.match(md.window);
        QVERIFY2(w.hasMatch(), qPrintable(md.window));
        QVERIFY(w.captured(3).toInt() < 1280); // the dialog, not the board behind it
        QVERIFY2(md.texts.values().contains(u"이미 진행중인 작업입니다."_s), qPrintable(m.out));
    }

    // An error box fails the preview also when the error log cannot take its entry (here the
    // month's log is a folder): the box alone counts.
    void errorBoxFailsWithoutLog()
    {
        QTemporaryDir dir;
        QVERIFY(!TestDb::create(dir.path(), u"MES_Korvan"_s, true).isEmpty());
        TestDb::writeDeploy(dir.path(), dir.path());
        QVERIFY(QFile::copy(QDir(m_dir.path()).filePath(u"conf.ini"_s), QDir(dir.path()).filePath(u"conf.ini"_s)));
        QVERIFY(TestDb::runSql(QDir(dir.path()).filePath(u"MES_Korvan.sqlite"_s), u"DROP TABLE B_PROCESS"_s));
        const QDate today = QDate::currentDate();
        for (const QDate &d : {today, today.addMonths(1)})
            QVERIFY(QDir(dir.path()).mkdir(d.toString(u"yyyyMM"_s) + u".err"_s));
        const Run r = runPreview({u"--check"_s, u"--folder"_s, dir.path(), u"frm_S_jakupjisi_list_Total"_s});
        QVERIFY2(r.err.contains(u"box: "_s), qPrintable(r.err));
        QCOMPARE(r.code, 1);
    }

    // --record: the running-job screen on the record asked for, not the first running one.
    void record_data()
    {
        QTest::addColumn<QString>("product");
        QTest::newRow("board record of P0001") << u"P0001"_s;
        QTest::newRow("board record of S0002") << u"S0002"_s;
    }
    void record()
    {
        QFETCH(QString, product);
        const QString key = value(u"SELECT op_seq_sub FROM P_SANGSAN_MASTER WHERE Product_Code = '"_s + product
                                  + u"' AND Edate = '' AND length(op_seq_sub) = 11"_s);
        QCOMPARE(key.size(), 11);
        const Run r = runPreview({u"--dump"_s, u"--folder"_s, m_dir.path(), u"--record"_s, key, u"frm_S_dayReport"_s});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const Dump d = parseDump(r.out);
        QCOMPARE(d.texts.value(u"lblPumbun"_s),
                 value(u"SELECT pumbun FROM B_PRODUCT_MASTER WHERE product_code = '"_s + product + u"'"_s));
        QCOMPARE(d.texts.value(u"lbl_jakupjisi_num"_s),
                 value(u"SELECT Seq FROM P_SANGSAN_MASTER WHERE op_seq_sub = '"_s + key + u"'"_s));
    }

    // A record started on the older list (its Seq a step key) opens through that list's opener.
    void recordOfStep()
    {
        const QString key = value(
            u"SELECT op_seq_sub FROM P_SANGSAN_MASTER WHERE length(op_seq_sub) = 14 AND Edate = ''"_s);
        QCOMPARE(key.size(), 14);
        const Run r = runPreview({u"--dump"_s, u"--folder"_s, m_dir.path(), u"--record"_s, key, u"frm_S_dayReport"_s});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const Dump d = parseDump(r.out);
        QCOMPARE(d.window, u"window\t0,0,1280,767"_s);
        // The step's own product, quantity and components.
        const QString step = value(u"SELECT Seq FROM P_SANGSAN_MASTER WHERE op_seq_sub = '"_s + key + u"'"_s);
        QCOMPARE(d.texts.value(u"lblPumbun"_s),
                 value(u"SELECT P.pumbun FROM B_JAKUPJISI_MASTER_SUB S JOIN B_PRODUCT_MASTER P"
                       " ON P.product_code = S.PRODUCT_CODE WHERE S.Seq_Sub = '"_s
                       + step + u"'"_s));
        QCOMPARE(d.texts.value(u"lblJisi_Cnt"_s).toDouble(),
                 value(u"SELECT ORDER_QTY FROM B_JAKUPJISI_MASTER_SUB WHERE Seq_Sub = '"_s + step + u"'"_s).toDouble());
        QVERIFY2(!d.gridRows.isEmpty(), qPrintable(r.out));
    }

    void recordRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::newRow("no such record") << QStringList{u"--record"_s, u"20000101999"_s, u"frm_S_dayReport"_s} << 1;
        QTest::newRow("another screen") << QStringList{u"--record"_s, u"20000101999"_s, u"frm_S_badqty"_s} << 2;
    }
    void recordRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        const Run r = runPreview(QStringList{u"--dump"_s, u"--folder"_s, m_dir.path()} + args);
        QCOMPARE(r.code, code);
        QVERIFY(!r.err.isEmpty());
    }

    // --pdf: the page the screen would print, as a PDF file, read back.
    void pdf_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected"); // SQL for a text the page shows
        QTest::newRow("route card")
            << u"DataReport1"_s
            << u"SELECT P.pumbun FROM P_SANGSAN_MASTER S JOIN B_PRODUCT_MASTER P"
               " ON P.product_code = S.Product_Code WHERE S.lot_no IS NOT NULL AND S.Edate <> ''"
               " ORDER BY S.op_seq_sub DESC"_s;
        QTest::newRow("process ticket") << u"frm_S_operation_sheet"_s // the running S0002 job's worker
                                        << u"SELECT E.employee_name FROM P_SANGSAN_MASTER S JOIN B_EMPLOYEE E"
                                           " ON E.employee_no = S.employee_no WHERE S.Product_Code = 'S0002'"
                                           " AND S.Edate = ''"_s;
        QTest::newRow("grid print") << u"Excel_Print"_s << u"SELECT MIN(prod_no) FROM B_JAKUPJISI_MASTER"_s;
    }
    void pdf()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty()) QSKIP("pdftotext (poppler-utils) is missing");
        const QString file = QDir(m_dir.path()).filePath(name + u".pdf"_s);
        const Run r = runPreview({u"--pdf"_s, file, u"--folder"_s, m_dir.path(), name});
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        const QString text = pdfText(file);
        const QString want = value(expected);
        QVERIFY(!want.isEmpty());
        QVERIFY2(text.contains(want), qPrintable(want + u" not in:\n"_s + text));

        // A screen that prints nothing writes no page.
        const QString none = QDir(m_dir.path()).filePath(u"none.pdf"_s);
        QCOMPARE(runPreview({u"--pdf"_s, none, u"--folder"_s, m_dir.path(), u"frm_MSG_001"_s}).code, 1);
        QVERIFY(!QFile::exists(none));
    }

    // The print previews on a desktop larger than the terminal's screen open inside the board's
    // area, and the dump's window is the one the picture draws (the desktop shows round it).
    void printPreviewInsideTheBoard_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("route card") << u"DataReport1"_s;
        QTest::newRow("grid print") << u"Excel_Print"_s;
    }
    void printPreviewInsideTheBoard()
    {
        QFETCH(QString, name);
        QFile screens(QDir(m_dir.path()).filePath(u"wide.json"_s));
        QVERIFY(screens.open(QIODevice::WriteOnly));
        screens.write(R"({ "screens": [ { "name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1080,
                           "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] })");
        screens.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen:configfile="_s + screens.fileName());
        const Run dump = runProgram(previewPath(), {u"--dump"_s, u"--folder"_s, m_dir.path(), name}, env);
        QVERIFY2(dump.code == 0, qPrintable(dump.err));
        const QRect shown = dumpedWindow(dump.out);
        QVERIFY2(!shown.isEmpty() && QRect(0, 0, 1280, 768).contains(shown), qPrintable(parseDump(dump.out).window));

        const QString file = QDir(m_dir.path()).filePath(name + u".png"_s);
        const Run png = runProgram(previewPath(), {u"--png"_s, file, u"--folder"_s, m_dir.path(), name}, env);
        QVERIFY2(png.code == 0, qPrintable(png.err));
        const QImage image(file);
        QVERIFY(!image.isNull());
        const QColor desktop(64, 64, 64);
        QCOMPARE(image.pixelColor(shown.right() + 2, shown.center().y()), desktop);
        QCOMPARE(image.pixelColor(shown.center().x(), shown.bottom() + 2), desktop);
        QVERIFY(image.pixelColor(shown.right() - 2, shown.center().y()) != desktop);
        QVERIFY(image.pixelColor(shown.center().x(), shown.bottom() - 2) != desktop);
    }

    // Qt's own dialogs read as in the terminal: the grid's print preview carries Qt's Korean
    // title, not "Print Preview".
    void qtDialogsInKorean()
    {
        QVERIFY(QtTranslation::install(*qApp));
        const QString title = QCoreApplication::translate("QPrintPreviewDialog", "Print Preview");
        QVERIFY(title != u"Print Preview"_s);
        const Run r = runPreview({u"--dump"_s, u"--folder"_s, m_dir.path(), u"Excel_Print"_s});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QCOMPARE(parseDump(r.out).texts.value(u"title"_s), title);
    }

    // --png: the desktop with the screen on top.
    void png()
    {
        const QString file = QDir(m_dir.path()).filePath(u"board.png"_s);
        const Run r = runPreview({u"--png"_s, file, u"--folder"_s, m_dir.path(), u"frm_S_jakupjisi_list_Total"_s});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const QImage image(file);
        QVERIFY(!image.isNull());
        QVERIFY(image.width() >= 640 && image.height() >= 480);
    }

    // scripts/demo-folder makes a program folder that preview opens, and whose site choice finds
    // both site databases.
    void demoFolder()
    {
        QTemporaryDir dir;
        const QString folder = QDir(dir.path()).filePath(u"demo"_s);
        const Run made = runProgram(TestDb::sourceDir() + u"/scripts/demo-folder"_s,
                                    {folder, TestDb::binDir() + u"/terminal"_s},
                                    QProcessEnvironment::systemEnvironment());
        QVERIFY2(made.code == 0, qPrintable(made.err));
        for (const char *f :
             {"terminal", "deploy.ini", "conf.ini", "Korvan_qxversion.txt", "update.exe", "MES_Korvan.sqlite",
              "MES_ZAV.sqlite", "MES_TOLVARIN.sqlite", "update-server/Korvan/Korvan_qxversion.txt", "img/no_photo.gif"})
            QVERIFY2(QFile::exists(QDir(folder).filePath(QString::fromLatin1(f))), f);
        const Run check = runPreview({u"--check"_s, u"--folder"_s, folder, u"frm_S_jakupjisi_list_Total"_s});
        QVERIFY2(check.code == 0, qPrintable(check.err));

        QVERIFY(TestDb::useProgramFolder(folder, u"MES_Korvan"_s));
        for (const QString &site : {SignIn::headOfficeDatabase(), SignIn::plantDatabase()}) {
            QVERIFY2(SignIn::chooseDatabase(site, u"tst_preview"_s), qPrintable(site));
            QVERIFY(gfGET_VALUE(SqlStatement(u"SELECT COUNT(*) FROM B_JAKUPJISI_MASTER"_s), gAdoCn, u"tst_preview"_s)
                        .toInt()
                    > 0);
            QVERIFY(gAdoCn->db().databaseName().contains(site));
        }

        // A folder that is no program folder is left alone.
        const QString other = QDir(dir.path()).filePath(u"other"_s);
        QVERIFY(QDir().mkpath(other));
        QFile keep(QDir(other).filePath(u"keep.txt"_s));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.close();
        const Run refused = runProgram(TestDb::sourceDir() + u"/scripts/demo-folder"_s,
                                       {other, TestDb::binDir() + u"/terminal"_s},
                                       QProcessEnvironment::systemEnvironment());
        QCOMPARE(refused.code, 1);
        QVERIFY(QFile::exists(QDir(other).filePath(u"keep.txt"_s)));
    }
};

QTEST_MAIN(tst_preview)
#include "tst_preview.moc"
