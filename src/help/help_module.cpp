/*
 * Runs one help form modally, handing it this module as the state that outlasts it.
 */
#include "help/help_module.h"

#include "help/help_form.h"

HelpModule::HelpModule(platform::Platform& platform) : platform_(platform) {}
// TForm2 is complete here, as unique_ptr's deleter needs.
HelpModule::~HelpModule() = default;

void HelpModule::ShowHelp(TTextScreen& main_screen) {
  main_screen.ShowOk();
  form2_ = std::make_unique<TForm2>(platform_, *this);
  platform_.ShowModal(form2_->Window());
  form2_.reset();
}
