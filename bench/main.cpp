/*
 * Collects the benchmark cases and runs them. Each Bench::Register object, built at static
 * start-up, files its case by name in one map; main runs the cases the command line names, or all
 * of them, in name order. Bench::figure prints each result as one "name value" line on stdout. The
 * work folder is a temporary directory created on first use and deleted once main has run all
 * cases.
 */
#include "Bench.h"

#include "foundation/MsgBox.h"
#include "ui/WidgetSeams.h"

#include <cstdio>
#include <map>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
// A function-local static, so Register objects in other files can fill it during static
// initialisation whatever order those files are initialised in.
std::map<QString, Bench::Case> &cases()
{
    static std::map<QString, Bench::Case> c;
    return c;
}
QTemporaryDir *g_tmp = nullptr;
QByteArray g_askedPlatform;
} // namespace

// A second case with the same name replaces the first.
Bench::Register::Register(const char *name, Case fn) { cases()[QString::fromUtf8(name)] = std::move(fn); }

void Bench::figure(const QString &name, double value)
{
    std::printf("%s %.4f\n", name.toUtf8().constData(), value);
    std::fflush(stdout);
}

QString Bench::workDir()
{
    if (!g_tmp) g_tmp = new QTemporaryDir();
    return g_tmp->path();
}

QString Bench::sourceDir() { return QStringLiteral(TERMINAL_SOURCE_DIR); }

QByteArray Bench::askedPlatform() { return g_askedPlatform; }

// bench [CASE...]: runs the named cases, or all of them.
int main(int argc, char **argv)
{
    // Keeps the platform the caller chose before defaulting to offscreen, so askedPlatform() is
    // empty only when the caller chose none.
    g_askedPlatform = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", g_askedPlatform.isEmpty() ? QByteArray("offscreen") : g_askedPlatform);
    QApplication app(argc, argv);
    WidgetSeams::install();
    MsgBox::setAutoAnswer(true);
    const QStringList wanted = app.arguments().mid(1);
    // Map order, so cases run alphabetically; a name that matches no case is ignored without a
    // message.
    for (auto &[name, fn] : cases())
        if (wanted.isEmpty() || wanted.contains(name)) fn();
    delete g_tmp;
    return 0;
}
