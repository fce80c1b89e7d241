#include "app/TerminalMain.h"

#include "app/BoardOpener.h"
#include "app/ReportOpeners.h"

#include "ui/FrmSplash.h"
#include "ui/QtTranslation.h"
#include "ui/WidgetSeams.h"

#include <cstdio>
#include <QApplication>

namespace {

QtMessageHandler g_previousHandler = nullptr;

// Without XDG_RUNTIME_DIR, Qt's platform start-up looks for a runtime folder, falls back to one
// under the temporary folder and warns at every start. The terminal keeps nothing there (its lock
// is terminal.lock in the program folder), so that one warning is left out.
void withoutRuntimeFolderWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int terminalMain(int argc, char **argv, const TerminalHooks &hooks)
{
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        g_previousHandler = qInstallMessageHandler(withoutRuntimeFolderWarning);
    QApplication app(argc, argv);
    QtTranslation::install(app);
    WidgetSeams::install();
    installReportOpeners();
    if (hooks.started) hooks.started(app);
    installBoardOpener(hooks.boardShown);
    return FrmSplash::run(app);
}
