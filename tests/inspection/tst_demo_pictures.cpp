// The demo program folder as scripts/demo-folder makes it: its picture-share settings agree with
// the demo plant's picture paths, so the self-inspection shows the products' pictures, and the
// terminal's address is still the one of the demo's machines.
#include "tests/support/TestDb.h"

#include "foundation/AppEnv.h"
#include "foundation/ModDB.h"
#include "foundation/ModFN.h"
#include "inspection/JajuData.h"
#include "inspection/PictureShare.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class tst_demo_pictures : public QObject {
    Q_OBJECT
private slots:
    void demoShowsItsPictures()
    {
        QTemporaryDir dir;
        const QString folder = QDir(dir.path()).filePath(QStringLiteral("demo"));
        QProcess made;
        made.start(QDir(TestDb::sourceDir()).filePath(QStringLiteral("scripts/demo-folder")),
                   {folder, QDir(TestDb::binDir()).filePath(QStringLiteral("terminal-test"))});
        QVERIFY(made.waitForFinished(60000));
        QVERIFY2(made.exitCode() == 0, made.readAllStandardError().constData());
        QVERIFY(TestDb::useProgramFolder(folder, QStringLiteral("MES_Korvan")));

        const QString ip = gfGET_LOCAL_IP();
        QVERIFY(gfOPEN_RS(SqlStatement(QStringLiteral("SELECT path FROM Q_CHOJUNGJONGTEST_STD WHERE reg_yn = '1'"
                                                      " AND path IS NOT NULL")),
                          false));
        QStringList paths;
        for (; !gAdoRs.eof(); gAdoRs.moveNext()) paths << gAdoRs.field(0).toString();
        gAdoRs.close();
        QVERIFY(paths.size() >= 2);
        for (const QString &path : paths) {
            QVERIFY2(JajuData::pictureAllowed(path, ip), qPrintable(path + QStringLiteral(" against ") + ip));
            const QString local = PictureShare::localPath(path);
            QVERIFY2(!local.isEmpty() && !QImage(local).isNull(), qPrintable(path));
            QVERIFY(local != PictureShare::stockPicture());
        }
        // The production report finds the demo's machines by the same address.
        QCOMPARE(gfGET_VALUE(SqlStatement(QStringLiteral("SELECT COUNT(*) FROM B_EQUIPMENT WHERE ipaddress = ?"), {ip}),
                             gAdoCn, QString())
                     .toInt(),
                 6);
        TestDb::disconnect();
        AppEnv::setAppPath(QString());
    }
};

QTEST_MAIN(tst_demo_pictures)
#include "tst_demo_pictures.moc"
