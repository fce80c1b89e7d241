#pragma once
// The terminal's program body, shared by the shipped main() and the program's test build.
#include <functional>

class QApplication;

struct TerminalHooks {
    std::function<void(QApplication &)> started; // the application exists, start-up not yet run
    std::function<void()> boardShown;            // the board is up
};

int terminalMain(int argc, char **argv, const TerminalHooks &hooks = {});
