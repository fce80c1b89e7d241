#include "app/TerminalMain.h"

#include "app/ReportRoads.h"

#include "production/frm_S_jakupjisi_list_Total.h"
#include "ui/FrmSplash.h"
#include "ui/WidgetSeams.h"

#include <QApplication>

int terminalMain(int argc, char **argv, const TerminalHooks &hooks)
{
    QApplication app(argc, argv);
    WidgetSeams::install();
    installReportRoads();
    if (hooks.started) hooks.started(app);
    FrmSplash::setMainFormOpener([&hooks] {
        frm_S_jakupjisi_list_Total *board = frm_S_jakupjisi_list_Total::instance();
        board->move(0, 0);
        board->show();
        if (hooks.boardShown) hooks.boardShown();
    });
    return FrmSplash::run(app);
}
