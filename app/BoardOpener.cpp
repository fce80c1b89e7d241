/*
 * One opener, shared by the splash form and sign-in, moves the board's single instance to 0,0,
 * raises it, then runs `shown` when one is set.
 */
#include "app/BoardOpener.h"

#include "foundation/SignIn.h"
#include "production/frm_S_jakupjisi_list_Total.h"
#include "ui/FormRuntime.h"
#include "ui/FrmSplash.h"

void installBoardOpener(std::function<void()> shown)
{
    auto open = [shown] {
        frm_S_jakupjisi_list_Total *board = frm_S_jakupjisi_list_Total::instance();
        board->move(0, 0);
        bringToFront(board);
        if (shown) shown();
    };
    FrmSplash::setMainFormOpener(open);
    SignIn::setBoardOpener(open);
}
