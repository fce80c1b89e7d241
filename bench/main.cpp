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
std::map<QString, Bench::Case> &cases()
{
    static std::map<QString, Bench::Case> c;
    return c;
}
QTemporaryDir *g_tmp = nullptr;
} // namespace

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

// bench [CASE...]: runs the named cases, or all of them.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    WidgetSeams::install();
    MsgBox::setAutoAnswer(true);
    const QStringList wanted = app.arguments().mid(1);
    for (auto &[name, fn] : cases())
        if (wanted.isEmpty() || wanted.contains(name)) fn();
    delete g_tmp;
    return 0;
}
