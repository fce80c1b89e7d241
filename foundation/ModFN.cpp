#include "foundation/ModFN.h"

#include "foundation/AppEnv.h"
#include "foundation/Clock.h"
#include "foundation/MousePointer.h"
#include "foundation/MsgBox.h"
#include "foundation/Platform.h"

#include <QDir>
#include <QFile>
#include <QHostInfo>

namespace {
HostLookup g_lookup;
int g_hostError = 0;

QString realHostName() { return Platform::hostName(&g_hostError); }

QList<QHostAddress> realAddresses(const QString &name)
{
    const QHostInfo info = QHostInfo::fromName(name);
    if (info.error() != QHostInfo::NoError) return {};
    return info.addresses();
}

// A number with its sign position: a blank before a positive number or zero.
QString signed_(int n) { return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n); }
} // namespace

void gfERR_LOG(const ErrObject &errIn, const QString &messageIn, const QString &locationIn)
{
    // Copied now: a reconnect below resets the layer's state, which a caller may have passed in.
    const ErrObject e = errIn;
    const QString message = messageIn;
    const QString location = locationIn;

    if (gAdoRs.isOpen()) gAdoRs.close();
    if (!gAdoCn || !gAdoCn->isOpen()) gfDB_RECONNECT();
    if (!message.isEmpty()) MsgBox::show(message, MsgBox::OkOnly, MsgBox::NoIcon);
    MousePointer::setDefault();

    // Time and file are those of the moment of writing, after the boxes were answered.
    const QDateTime when = Clock::now();

    const QString crlf = QStringLiteral("\r\n");
    QString entry;
    if (e.number != 0) {
        entry += QLatin1Char('[') + when.toString(QStringLiteral("yyyy년MM월dd일 HH시mm분ss초")) + QLatin1Char(']')
                 + crlf;
        entry += QStringLiteral("ERR NO(") + QString::number(e.number) + QStringLiteral(") : ") + e.description
                 + QStringLiteral("     ");
    }
    if (!location.trimmed().isEmpty()) {
        if (e.number != 0) entry += crlf;
        entry += QStringLiteral("ERR LOCATION : ") + location + QStringLiteral(" / ") + message + crlf + crlf;
    }
    entry += crlf;

    QFile f(QDir(AppEnv::appPath()).filePath(when.toString(QStringLiteral("yyyyMM")) + QStringLiteral(".err")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return; // the entry is lost, silently
    // The system's code page: Qt's local 8-bit text is the ANSI code page on Windows, UTF-8 here.
    f.write(entry.toLocal8Bit());
    f.close();
}

QString gfSQL_QUOTE(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) return QString(QLatin1String(""));
    QString s = value.toString();
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return s;
}

void gfMSG_INFO(const QString &text)
{
    MsgBox::show(text, MsgBox::OkOnly, MsgBox::Information, QStringLiteral("알림"));
}

QString gfGET_LOCAL_IP()
{
    const QString fixed = AppEnv::deploy().localIp.trimmed();
    if (!fixed.isEmpty()) return fixed;

    g_hostError = 0;
    const QString name = (g_lookup.hostName ? g_lookup.hostName() : realHostName()).trimmed();
    if (name.isEmpty()) {
        const int number = g_lookup.lastError ? g_lookup.lastError() : g_hostError;
        MsgBox::show(QStringLiteral("Windows Sockets Error ") + signed_(number), MsgBox::OkOnly, MsgBox::NoIcon);
        return QString();
    }
    const QList<QHostAddress> all = g_lookup.addresses ? g_lookup.addresses(name) : realAddresses(name);
    if (all.isEmpty()) {
        MsgBox::show(QStringLiteral("Winsock.dll is not responding."), MsgBox::OkOnly, MsgBox::NoIcon);
        return QString();
    }
    QString last;
    for (const QHostAddress &a : all)
        if (a.protocol() == QAbstractSocket::IPv4Protocol) last = a.toString();
    return last;
}

void LocalAddress::setHostLookup(const HostLookup &lookup) { g_lookup = lookup; }
