/*
 * Draws the title, boot and game-end screens on the text screen it is given, keeping no state of
 * its own. The title places its lines by position; the other two clear the screen, print downwards
 * line by line and finish with the prompt and the command-entry mode.
 */
#include "console/fixed_screens.h"

#include "platform/locale_text.h"

using namespace fixed_screens;

void ShowTitle(TTextScreen& screen) {
  screen.ClearScreen();
  screen.SetColor(TTextColor::kRed);
  screen.Locate(3, 23);
  screen.Print(kCreditLine);
  screen.SetColor(TTextColor::kGreen);
  for (int i = 0; i < 4; ++i) {
    // The rows are 4, 6, 8 and 10, so the game line at 12 keeps the same spacing.
    screen.Locate(8, 4 + 2 * i);
    screen.Print(kIntroLines[i]);
  }
  screen.SetColor(TTextColor::kYellow);
  screen.Locate(8, 12);
  screen.Print(kGameLine);
  screen.Locate(8, 14);
  screen.Print(kHelpHintLine);
  screen.SetColor(TTextColor::kMagenta);
  screen.Locate(8, 18);
  screen.Print(kSwitchOnLine);
}

TInputMode BootMachine(TTextScreen& screen, const std::tm& today) {
  screen.ClearScreen();
  screen.SetColor(TTextColor::kWhite);
  screen.Print(kDriveLine);
  screen.NewLine();
  screen.Print(kMachineLine);
  screen.NewLine();
  screen.Print(kBasicBanner);
  screen.NewLine();
  screen.Print("Date : " + platform::ShortDateText(today));
  screen.NewLine();
  screen.ShowOk();
  return imCommandEntry;
}

TInputMode ShowGameEnd(TTextScreen& screen) {
  screen.ClearScreen();
  screen.Print(kGameEndLine);
  screen.NewLine();
  screen.SetColor(TTextColor::kWhite);
  screen.ShowOk();
  return imCommandEntry;
}
