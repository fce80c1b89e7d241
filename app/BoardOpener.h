#pragma once
// Installs what opens the work-order board for the screens below the board's layer: the start-up
// form, the member sign-in and the site choice.
#include <functional>

// `shown` runs each time the board has been put up.
void installBoardOpener(std::function<void()> shown = {});
