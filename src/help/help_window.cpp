/*
 * Builds a help form, shows it modally and destroys it once ShowModal returns.
 */
#include "help/help_window.h"

#include "help/form2.h"

HelpWindow::HelpWindow(platform::Platform& platform) : platform_(platform) {}
HelpWindow::~HelpWindow() = default;

void HelpWindow::ShowHelp(TTextScreen& main_screen) {
  main_screen.ShowOk();
  Form2 = std::make_unique<TForm2>(platform_, *this);
  platform_.ShowModal(Form2->Window());
  Form2.reset();
}
