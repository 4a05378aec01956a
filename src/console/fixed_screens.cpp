#include "console/fixed_screens.h"

#include "platform/locale_text.h"
#include "platform/text_codec.h"

namespace fixed_screens {

using platform::Cp932FromUtf8;

const std::string& CreditLine() {
  static const std::string text = "uzu15 - the 15 puzzle in Uzu-BASIC  (C) 2026 the uzu15 project";
  return text;
}

const std::string& IntroLine(int index) {
  static const std::string lines[4] = {
      Cp932FromUtf8("このプログラムは、1970年代末からの 8bit ｢マイクロコンピューター｣"),
      Cp932FromUtf8("略称｢マイコン｣と呼ばれた時代の文字だけで作られたプログラムをその"),
      Cp932FromUtf8("雰囲気のまま再現したものです。当然マウス操作はなく、キー入力のみ"),
      Cp932FromUtf8("の操作になります。これは、1983年頃、漢ROM内蔵の雰囲気です。"),
  };
  return lines[index];
}

const std::string& GameLine() {
  static const std::string text =
      Cp932FromUtf8("このゲームは、４×４マスで、１～15を並び替える [15パズル] です。");
  return text;
}

const std::string& HelpHintLine() {
  static const std::string text =
      Cp932FromUtf8("★ [H]+[E]+[L]+[P]+[Enter]で表示されるヘルプを参照して下さい。★");
  return text;
}

const std::string& SwitchOnLine() {
  static const std::string text = "            Hit Any key to Swith-On Uzu-BASIC Mode!";
  return text;
}

const std::string& BasicBanner() {
  static const std::string text = "Uzu-BASIC Version 1.0  (C) 1983";
  return text;
}

const std::string& DriveLine() {
  static const std::string text = "Recongnized FD Drive 320Kbyte type";
  return text;
}

const std::string& MachineLine() {
  static const std::string text = "UZU-1100 computer CPU:z80 + Kanji ROM  Hazamura products Co. ";
  return text;
}

const std::string& GameEndLine() {
  static const std::string text = "Game End.";
  return text;
}

}  // namespace fixed_screens

void ShowTitle(TTextScreen& screen) {
  using namespace fixed_screens;
  screen.ClearScreen();
  screen.SetColor(TTextColor::kRed);
  screen.Locate(3, 23);
  screen.Print(CreditLine());
  screen.SetColor(TTextColor::kGreen);
  for (int i = 0; i < 4; ++i) {
    screen.Locate(8, 4 + 2 * i);
    screen.Print(IntroLine(i));
  }
  screen.SetColor(TTextColor::kYellow);
  screen.Locate(8, 12);
  screen.Print(GameLine());
  screen.Locate(8, 14);
  screen.Print(HelpHintLine());
  screen.SetColor(TTextColor::kMagenta);
  screen.Locate(8, 18);
  screen.Print(SwitchOnLine());
}

TInputMode BootMachine(TTextScreen& screen, const std::tm& today) {
  screen.ClearScreen();
  screen.SetColor(TTextColor::kWhite);
  screen.Print(fixed_screens::DriveLine());
  screen.NewLine();
  screen.Print(fixed_screens::MachineLine());
  screen.NewLine();
  screen.Print(fixed_screens::BasicBanner());
  screen.NewLine();
  screen.Print("Date : " + platform::ShortDateText(today));
  screen.NewLine();
  screen.ShowOk();
  return imCommandEntry;
}

TInputMode ShowGameEnd(TTextScreen& screen) {
  screen.ClearScreen();
  screen.Print(fixed_screens::GameEndLine());
  screen.NewLine();
  screen.SetColor(TTextColor::kWhite);
  screen.ShowOk();
  return imCommandEntry;
}
