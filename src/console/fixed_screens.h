// The screens that belong neither to the game nor to a command.
#pragma once

#include <ctime>
#include <string>

#include "console/input_mode.h"
#include "screen/text_screen.h"

namespace fixed_screens {

// The texts as shown, in screen (Shift-JIS) bytes.
const std::string& CreditLine();
const std::string& IntroLine(int index);  // 0-3
const std::string& GameLine();
const std::string& HelpHintLine();
const std::string& SwitchOnLine();
const std::string& BasicBanner();
const std::string& DriveLine();
const std::string& MachineLine();
const std::string& GameEndLine();

}  // namespace fixed_screens

void ShowTitle(TTextScreen& screen);
// Both leave the "OK" prompt on the screen and return the mode that reads it.
[[nodiscard]] TInputMode BootMachine(TTextScreen& screen, const std::tm& today);
[[nodiscard]] TInputMode ShowGameEnd(TTextScreen& screen);
