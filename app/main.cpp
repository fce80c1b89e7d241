/*
 * Shipped entry point: the terminal body with no test hooks.
 */
#include "app/TerminalMain.h"

int main(int argc, char **argv) { return terminalMain(argc, argv); }
