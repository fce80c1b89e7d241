#include "foundation/FrmSplash.h"
#include "production/frm_S_jakupjisi_list_Total.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    FrmSplash::setMainFormOpener([] {
        frm_S_jakupjisi_list_Total *board = frm_S_jakupjisi_list_Total::instance();
        board->move(0, 0);
        board->show();
        // Test hook: TERMINAL_EXIT_AFTER_START=1 ends the program as soon as the board is up,
        // after one line on stdout, so a test can see that start-up went through; 2 prints the
        // line and keeps running.
        const int hook = qEnvironmentVariableIntValue("TERMINAL_EXIT_AFTER_START");
        if (hook == 1 || hook == 2) {
            std::fputs("board shown\n", stdout);
            std::fflush(stdout);
        }
        if (hook == 1) QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    });
    return FrmSplash::run(app);
}
