#include "help/help_module.h"

#include "help/help_form.h"

HelpModule::HelpModule(platform::Platform& platform) : platform_(platform) {}
HelpModule::~HelpModule() = default;

void HelpModule::ShowHelp(TTextScreen& main_screen) {
  main_screen.ShowOk();
  Form2 = std::make_unique<TForm2>(platform_, *this);
  platform_.ShowModal(Form2->Window());
  Form2.reset();
}
