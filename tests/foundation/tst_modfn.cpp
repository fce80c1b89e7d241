// Shared routines: quoting, the information box, the local address.
#include "tests/support/TestDb.h"

#include "foundation/AppEnv.h"
#include "foundation/ModFN.h"
#include "foundation/MsgBox.h"

#include <QTemporaryDir>
#include <QtTest>

class tst_modfn : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // deploy.ini is rewritten whole with CRLF lines and then reloaded, so each call replaces what
    // earlier calls set. init passes an empty address so the host look-up path is used.
    void deploy(const QString &localIp)
    {
        // writeDeploy names a fixed address; this folder's deploy.ini is written here instead.
        QFile f(QDir(m_dir.path()).filePath(QStringLiteral("deploy.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[DEPLOY]\r\nDB_ENGINE=SQLITE\r\nLOCAL_IP=" + localIp.toUtf8() + "\r\n");
        f.close();
        AppEnv::setAppPath(m_dir.path());
        AppEnv::reloadDeploy();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        MsgBox::setAutoAnswer(true);
    }
    void init()
    {
        MsgBox::clearHistory();
        deploy(QString());
    }
    // A default HostLookup replaces each test's stub, so no stub carries over into the next test.
    void cleanup() { LocalAddress::setHostLookup(HostLookup()); }

    // Every apostrophe is doubled, even adjacent ones. A null, or a null typed as text, quotes to
    // empty text, and a number quotes to its digits.
    void quote_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("apostrophe") << QVariant(QStringLiteral("O'Neil")) << "O''Neil";
        QTest::newRow("two in a row") << QVariant(QStringLiteral("a''b'")) << "a''''b''";
        QTest::newRow("null") << QVariant() << "";
        QTest::newRow("null text") << QVariant(QMetaType::fromType<QString>()) << "";
        QTest::newRow("number") << QVariant(1250) << "1250";
        QTest::newRow("korean") << QVariant(QStringLiteral("사출'기")) << "사출''기";
    }
    void quote()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, quoted);
        QCOMPARE(gfSQL_QUOTE(value), quoted);
    }

    void msgInfo()
    {
        gfMSG_INFO(QStringLiteral("로그인 되었습니다."));
        QCOMPARE(MsgBox::history().size(), 1);
        const MsgBox::Shown s = MsgBox::history().at(0);
        QCOMPARE(s.text, QStringLiteral("로그인 되었습니다."));
        QCOMPARE(s.title, QStringLiteral("알림"));
        QCOMPARE(s.icon, MsgBox::Information);
        QCOMPARE(s.buttons, MsgBox::OkOnly);
    }

    // The result is the last IPv4 address of the list, and IPv6 entries are skipped. A list with
    // no IPv4 address gives empty text with no box. An empty list, or an empty host name, gives
    // empty text and one box.
    void localIp_data()
    {
        // clang-format off
        QTest::addColumn<QString>("host");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("box");
        QTest::newRow("two addresses: the last") << "line3" << QStringList{"192.0.2.10", "10.1.2.33"} << "10.1.2.33" << "";
        QTest::newRow("ipv6 is not in the list") << "line3" << QStringList{"192.0.2.10", "fe80::1", "2001:db8::5"}
                                                 << "192.0.2.10" << "";
        QTest::newRow("entry without ipv4") << "line3" << QStringList{"::1"} << "" << "";
        QTest::newRow("name not found") << "line3" << QStringList{} << "" << "Winsock.dll is not responding.";
        QTest::newRow("no host name") << "" << QStringList{"192.0.2.10"} << "" << "Windows Sockets Error  10093";
        // clang-format on
    }
    void localIp()
    {
        QFETCH(QString, host);
        QFETCH(QStringList, addresses);
        QFETCH(QString, ip);
        QFETCH(QString, box);
        QString asked;
        // The stub supplies the host name, resolves a name to addresses while recording the name
        // it was asked, and returns the error code used in the no-name box.
        LocalAddress::setHostLookup(HostLookup{[host] { return host; },
                                               [&](const QString &name) {
                                                   asked = name;
                                                   QList<QHostAddress> out;
                                                   for (const QString &a : addresses) out << QHostAddress(a);
                                                   return out;
                                               },
                                               [] { return 10093; }});
        QCOMPARE(gfGET_LOCAL_IP(), ip);
        // The resolved name is only checked when the stub supplies one.
        if (!host.isEmpty()) QCOMPARE(asked, host);
        if (box.isEmpty()) {
            QVERIFY(MsgBox::history().isEmpty());
        } else {
            QCOMPARE(MsgBox::history().size(), 1);
            QCOMPARE(MsgBox::history().at(0).text, box);
            QCOMPARE(MsgBox::history().at(0).icon, MsgBox::NoIcon);
            QCOMPARE(MsgBox::history().at(0).title, MsgBox::appTitle());
        }
    }

    void localIpNameIsTrimmed()
    {
        QString asked;
        // The host name is padded with spaces; the resolver must receive it trimmed. The third
        // member is left empty because no error is expected.
        LocalAddress::setHostLookup(HostLookup{[] { return QStringLiteral("  line3 "); },
                                               [&](const QString &name) {
                                                   asked = name;
                                                   return QList<QHostAddress>{
                                                       QHostAddress(QStringLiteral("192.0.2.7"))};
                                               },
                                               {}});
        QCOMPARE(gfGET_LOCAL_IP(), QStringLiteral("192.0.2.7"));
        QCOMPARE(asked, QStringLiteral("line3"));
    }

    // deploy.ini may name the address (a host whose name resolves to loopback); no look-up then.
    void localIpFromDeploy()
    {
        // The padded address from deploy.ini comes back trimmed. Neither stub runs, which looked
        // proves.
        deploy(QStringLiteral(" 192.0.2.44 "));
        bool looked = false;
        LocalAddress::setHostLookup(HostLookup{[&] {
                                                   looked = true;
                                                   return QStringLiteral("h");
                                               },
                                               [&](const QString &) {
                                                   looked = true;
                                                   return QList<QHostAddress>{};
                                               },
                                               {}});
        QCOMPARE(gfGET_LOCAL_IP(), QStringLiteral("192.0.2.44"));
        QVERIFY(!looked);
        QVERIFY(MsgBox::history().isEmpty());
    }
};

QTEST_MAIN(tst_modfn)
#include "tst_modfn.moc"
