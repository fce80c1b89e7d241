// Private-profile reads and writes, and deploy.ini on top of them.
#include "foundation/AppEnv.h"
#include "foundation/PrivateProfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

// Drives PrivateProfile::readString and writeString against files in a private temporary folder,
// then AppEnv's deploy settings; read rows share t.ini through file(), while write rows use w.ini,
// removed before each row.
class tst_profile : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Truncates t.ini and writes exactly the given bytes, so each row starts from its own content
    // and nothing is left over from the previous row.
    QString file(const QByteArray &content)
    {
        const QString path = m_dir.filePath(QStringLiteral("t.ini"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        return path;
    }
    // Yields the marker "<missing>" when the file cannot be opened, the same marker the write rows
    // use for "no file before".
    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private slots:
    void read_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("bufferSize");
        QTest::addColumn<QString>("expected");

        // COMGB has a blank before '=' and two blanks around "A 1", so the trimmed read keeps only
        // the inner blank; FTPPort lives only under FTP_SETTING, so asking for it under DB_SETTING
        // gives "<def>".
        const QByteArray base = "[DB_SETTING]\r\nDBNAME=MES_Korvan\r\nCOMGB =  A 1  \r\n[FTP_SETTING]\r\nFTPPort=21\r\n";
        QTest::newRow("plain") << base << "DB_SETTING" << "DBNAME" << 255 << "MES_Korvan";
        QTest::newRow("names ignore case") << base << "db_setting" << "dbname" << 255 << "MES_Korvan";
        QTest::newRow("trimmed both sides") << base << "DB_SETTING" << "COMGB" << 255 << "A 1";
        QTest::newRow("key of another section") << base << "DB_SETTING" << "FTPPort" << 255 << "<def>";
        QTest::newRow("missing section") << base << "WORK_INFO" << "WorkCd" << 255 << "<def>";
        // The first k of the first [A] answers 1: neither the repeated key nor the second [A]
        // section is consulted.
        QTest::newRow("first match wins")
            << QByteArray("[A]\nk=1\nk=2\n[A]\nk=3\n") << "A" << "k" << 255 << "1";
        QTest::newRow("LF only, blanks in header")
            << QByteArray("[ A ]\n  k = v \n") << "A" << "k" << 255 << "v";
        // Only a matching pair of enclosing quotes is removed, and the blanks inside it stay; the
        // rows below show that a lone or mixed quote stays as written and that doubled single
        // quotes are not collapsed.
        QTest::newRow("quotes stripped")
            << QByteArray("[A]\nk=\" x \"\n") << "A" << "k" << 255 << " x ";
        QTest::newRow("lone quote kept") << QByteArray("[A]\nk=\"x\n") << "A" << "k" << 255 << "\"x";
        QTest::newRow("single quotes stripped") << QByteArray("[A]\nk='x'\n") << "A" << "k" << 255 << "x";
        QTest::newRow("quotes inside a single-quoted value kept")
            << QByteArray("[A]\nk='it''s'\n") << "A" << "k" << 255 << "it''s";
        QTest::newRow("mixed quotes kept") << QByteArray("[A]\nk='x\"\n") << "A" << "k" << 255 << "'x\"";
        QTest::newRow("lone single quote kept") << QByteArray("[A]\nk='\n") << "A" << "k" << 255 << "'";
        QTest::newRow("empty single quotes") << QByteArray("[A]\nk=''\n") << "A" << "k" << 255 << "";
        QTest::newRow("empty value is not the default") << QByteArray("[A]\nk=\n") << "A" << "k" << 255 << "";
        // The explicit length of 10 keeps the embedded NUL in the array; the literal alone would
        // stop at it, and "ab" shows the NUL is dropped rather than ending the value.
        QTest::newRow("NUL removed") << QByteArray("[A]\nk=a\0b\n", 10) << "A" << "k" << 255 << "ab";
        // A buffer size of 255 leaves 254 bytes for the value, as a C buffer keeps one for its
        // terminator, so 300 x's come back as 254.
        QTest::newRow("cut to 254 bytes")
            << QByteArray("[A]\nk=" + QByteArray(300, 'x') + "\n") << "A" << "k" << 255
            << QString(254, QLatin1Char('x'));
        // "가" is three bytes: 5 bytes allowed hold one and a half of them
        QTest::newRow("never half a character")
            << QByteArray("[A]\nk=가가\n") << "A" << "k" << 6 << QString::fromUtf8("가");
        QTest::newRow("Korean value") << QByteArray("[A]\nk=작업지시\n") << "A" << "k" << 255 << QString::fromUtf8("작업지시");
        // The bytes EF BB BF are the UTF-8 byte-order mark; it must not become part of the first
        // section header.
        QTest::newRow("UTF-8 mark before the first section")
            << QByteArray("\xEF\xBB\xBF[A]\nk=v\n") << "A" << "k" << 255 << "v";
        // clang-format on
    }
    void read()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(int, bufferSize);
        QFETCH(QString, expected);
        // "<def>" as default tells a missing key apart from a key found with an empty value, which
        // reads as "".
        QCOMPARE(PrivateProfile::readString(section, key, QStringLiteral("<def>"), file(content), bufferSize),
                 expected);
    }
    void readMissingFile()
    {
        // A file that does not exist is not an error: the caller's default, here "None", comes
        // back.
        QCOMPARE(PrivateProfile::readString("A", "k", "None", m_dir.filePath("none.ini")), QString("None"));
    }

    void write_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("before"); // "<missing>" for no file
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        // A created file gets CRLF line ends: the section header, then the key line.
        QTest::newRow("missing file created")
            << QByteArray("<missing>") << "DB_SETTING" << "DBNAME" << "MES_Korvan"
            << QByteArray("[DB_SETTING]\r\nDBNAME=MES_Korvan\r\n");
        // Section and key match without regard to case; only the matched line is rewritten,
        // keeping the file's spelling "dbname" but not the blanks around '=', while the comment
        // and the trailing blank of DBPWD survive byte for byte.
        QTest::newRow("replaced in place, other lines kept")
            << QByteArray("; note\n[db_setting]\ndbname = Other\nDBPWD=secret \n")
            << "DB_SETTING" << "DBNAME" << "MES_Korvan"
            << QByteArray("; note\n[db_setting]\ndbname=MES_Korvan\nDBPWD=secret \n");
        // A new key goes after its section's last key line, ahead of the blank line that separates
        // it from [B].
        QTest::newRow("missing key at the end of its section")
            << QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n") << "A" << "k" << "v"
            << QByteArray("[A]\r\nx=1\r\nk=v\r\n\r\n[B]\r\ny=2\r\n");
        QTest::newRow("missing key, section last without line end")
            << QByteArray("[A]\r\nx=1") << "A" << "k" << "v" << QByteArray("[A]\r\nx=1\r\nk=v\r\n");
        // The bare CR ending the last line is completed to CRLF before the new line is added, so
        // the two lines stay apart.
        QTest::newRow("missing key after a last line ending in a bare CR")
            << QByteArray("[DB_SETTING]\r\nDBPWD=secret\r") << "DB_SETTING" << "DBNAME" << "MES_Korvan"
            << QByteArray("[DB_SETTING]\r\nDBPWD=secret\r\nDBNAME=MES_Korvan\r\n");
        // The added line ends in CRLF even in a file written with LF only.
        QTest::newRow("missing key after LF line ends")
            << QByteArray("[A]\nx=1\n") << "A" << "k" << "v" << QByteArray("[A]\nx=1\nk=v\r\n");
        QTest::newRow("missing section after a last line ending in a bare CR")
            << QByteArray("[A]\r\nx=1\r") << "FTP_SETTING" << "FTPPort" << "21"
            << QByteArray("[A]\r\nx=1\r\n[FTP_SETTING]\r\nFTPPort=21\r\n");
        // In an empty section the new key goes right after the header, before [B].
        QTest::newRow("missing key, empty section")
            << QByteArray("[A]\r\n[B]\r\n") << "A" << "k" << "v" << QByteArray("[A]\r\nk=v\r\n[B]\r\n");
        QTest::newRow("missing section appended")
            << QByteArray("[A]\r\nx=1") << "FTP_SETTING" << "FTPPort" << "21"
            << QByteArray("[A]\r\nx=1\r\n[FTP_SETTING]\r\nFTPPort=21\r\n");
        // Only the first [A] section is written; the second keeps k=2.
        QTest::newRow("only the first of two equal sections")
            << QByteArray("[A]\r\nk=1\r\n[A]\r\nk=2\r\n") << "A" << "k" << "9"
            << QByteArray("[A]\r\nk=9\r\n[A]\r\nk=2\r\n");
        QTest::newRow("Korean value")
            << QByteArray("[A]\r\n") << "A" << "k" << QString::fromUtf8("작업")
            << QByteArray("[A]\r\nk=작업\r\n");
        // clang-format on
    }
    // Each row checks the file byte for byte, then reads the value back, so writer and reader
    // agree on where the key lives.
    void write()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        const QString path = m_dir.filePath(QStringLiteral("w.ini"));
        QFile::remove(path);
        // For "<missing>" no file is made, so writeString itself has to create it.
        if (before != "<missing>") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before);
        }
        QVERIFY(PrivateProfile::writeString(section, key, value, path));
        QCOMPARE(bytes(path), after);
        QCOMPARE(PrivateProfile::readString(section, key, "<def>", path), value);
        // The keys that were there read as before.
        if (before.contains("DBPWD=secret"))
            QCOMPARE(PrivateProfile::readString("DB_SETTING", "DBPWD", "<def>", path), QString("secret"));
    }
    // A value holding a line end or NUL would write a second line (or a key cut short) into the
    // file; a line that a lone CR joins to the next would lose that next line to the rewrite.
    // Nothing is written, and the reason says why.
    void writeRefused_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("reason");
        const QByteArray conf = "[DB_SETTING]\r\nIMIP=10.0.0.5,1433\r\nDBPWD=secret\r\n";
        // Reasons are matched as substrings of why; here the CR would turn the rest of the value
        // into a second line, a DBPWD key.
        QTest::newRow("CR in the value") << conf << "10.0.0.5,1433\rDBPWD=" << "CR, LF 또는 NUL";
        QTest::newRow("LF in the value") << conf << "x\nDBPWD=other" << "CR, LF 또는 NUL";
        QTest::newRow("NUL in the value") << conf << QString::fromUtf8("10.0.0.5\0,1433", 14) << "CR, LF 또는 NUL";
        // IMIP's line ends in a CR with no LF, joining it to the DBPWD line; the expected reason
        // names the file's second line.
        QTest::newRow("the key's line joined to the next by a lone CR")
            << QByteArray("[DB_SETTING]\r\nIMIP=10.0.0.5,1433\rDBPWD=secret\r\n") << "127.0.0.1,1433"
            << "2번째 줄에 LF 없는 CR";
    }
    void writeRefused()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, value);
        QFETCH(QString, reason);
        const QString path = file(before);
        QString why;
        QVERIFY(!PrivateProfile::writeString("DB_SETTING", "IMIP", value, path, &why));
        QVERIFY2(why.contains(reason), qPrintable(why));
        // A refusal must leave the file exactly as before.
        QCOMPARE(bytes(path), before);
    }

    // The rewrite keeps the file's owner, group and mode: one run under root (or another
    // account) must not leave the file to that account.
    void rewriteKeepsOwnerGroupAndMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("owner alone") << 0600;
        QTest::newRow("group may read") << 0640;
    }
    void rewriteKeepsOwnerGroupAndMode()
    {
        QFETCH(int, mode);
        // Giving a file to another account needs root, so other users skip the rows.
        if (::geteuid() != 0) QSKIP("only root can give a file to another account");
        const QString path = file("[DB_SETTING]\r\nDBPWD=secret\r\n");
        const QByteArray native = QFile::encodeName(path);
        // Account and group 65534 differ from the root account that runs the rewrite, so a rewrite
        // that did not keep the owner would show up here.
        QCOMPARE(::chown(native.constData(), 65534, 65534), 0);
        QCOMPARE(::chmod(native.constData(), mode_t(mode)), 0);
        QString why;
        QVERIFY2(PrivateProfile::writeString("DB_SETTING", "DBNAME", "MES_Korvan", path, &why), qPrintable(why));
        QCOMPARE(bytes(path), QByteArray("[DB_SETTING]\r\nDBPWD=secret\r\nDBNAME=MES_Korvan\r\n"));
        struct stat st {};
        QCOMPARE(::stat(native.constData(), &st), 0);
        QCOMPARE(st.st_uid, uid_t(65534));
        QCOMPARE(st.st_gid, gid_t(65534));
        // Masking with 07777 keeps the permission bits, including setuid, setgid and sticky, and
        // drops the file-type bits.
        QCOMPARE(int(st.st_mode & 07777), mode);
        // Nothing is left beside it.
        QCOMPARE(QDir(m_dir.path()).entryList({"*t.ini*"}, QDir::Files | QDir::Hidden), QStringList{"t.ini"});
    }

    void writeToMissingFolderFails()
    {
        // A missing folder is not created: the write fails.
        QVERIFY(!PrivateProfile::writeString("A", "k", "v", m_dir.filePath("no/such/w.ini")));
    }

    void deploySettings()
    {
        QTemporaryDir prog;
        // An empty temporary folder becomes the program folder, so the defaults below come from
        // having no deploy.ini.
        AppEnv::setAppPath(prog.path());
        QCOMPARE(AppEnv::appPath(), QDir(prog.path()).absolutePath());
        // no deploy.ini: the embedded engine in the program folder
        QCOMPARE(AppEnv::deploy().dbEngine, DbEngine::Sqlite);
        // Without deploy.ini the driver name defaults to "SQL Server" and the data folder is the
        // program folder.
        QCOMPARE(AppEnv::deploy().odbcDriver, QString("SQL Server"));
        QCOMPARE(AppEnv::deploy().dataDir, QDir(prog.path()).absolutePath());

        QFile f(QDir(prog.path()).filePath("deploy.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[DEPLOY]\r\nDB_SERVER=10.0.0.5,1433\r\nFTP_SERVER=10.0.0.6,13579\r\nFTP_USER=ftpu\r\n"
                "UPDATE_HOST=http://127.0.0.1:8080\r\nDB_ENGINE=sqlserver\r\nODBC_DRIVER=FreeTDS\r\n"
                "DATA_DIR=data\r\nLOCAL_IP=192.168.0.9\r\n");
        f.close();
        // Deploy settings are read once and cached: the new deploy.ini counts only after
        // reloadDeploy.
        QCOMPARE(AppEnv::deploy().dbEngine, DbEngine::Sqlite); // read once until reloaded
        AppEnv::reloadDeploy();
        const DeploySettings &d = AppEnv::deploy();
        QCOMPARE(d.dbServer, QString("10.0.0.5,1433"));
        QCOMPARE(d.ftpServer, QString("10.0.0.6,13579"));
        QCOMPARE(d.ftpUser, QString("ftpu"));
        QCOMPARE(d.updateHost, QString("http://127.0.0.1:8080"));
        // DB_ENGINE is written in lower case, yet still maps to SqlServer.
        QCOMPARE(d.dbEngine, DbEngine::SqlServer);
        QCOMPARE(d.odbcDriver, QString("FreeTDS"));
        // A relative DATA_DIR is resolved against the program folder.
        QCOMPARE(d.dataDir, QDir(prog.path()).absoluteFilePath("data"));
        QCOMPARE(d.localIp, QString("192.168.0.9"));
        // The app path is cleared, so nothing later points at this temporary folder once prog
        // removes it.
        AppEnv::setAppPath(QString());
    }
};

QTEST_GUILESS_MAIN(tst_profile)
#include "tst_profile.moc"
