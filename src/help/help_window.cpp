#include "help/help_window.h"

void HelpWindow::ShowHelp(TTextScreen& main_screen) { main_screen.ShowOk(); }
