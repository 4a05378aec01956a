// The screens that belong neither to the game nor to a command.
#pragma once

#include <ctime>
#include <string_view>

#include "input/input_mode.h"
#include "screen/fixed_text.h"
#include "screen/text_screen.h"

namespace fixed_screens {

// The texts as shown.
inline constexpr std::string_view kCreditLine =
    "uzu15 - the 15 puzzle in Uzu-BASIC  (C) 2026 the uzu15 project";
inline constinit const FixedText kIntroLines[] = {
    "このプログラムは、1970年代末からの 8bit ｢マイクロコンピューター｣",
    "略称｢マイコン｣と呼ばれた時代の文字だけで作られたプログラムをその",
    "雰囲気のまま再現したものです。当然マウス操作はなく、キー入力のみ",
    "の操作になります。これは、1983年頃、漢ROM内蔵の雰囲気です。",
};
inline constinit const FixedText kGameLine = "このゲームは、４×４マスで、１～15を並び替える [15パズル] です。";
inline constinit const FixedText kHelpHintLine =
    "★ [H]+[E]+[L]+[P]+[Enter]で表示されるヘルプを参照して下さい。★";
// "Swith-On" is the machine's own spelling, as its users saw it: keep it.
inline constexpr std::string_view kSwitchOnLine = "            Hit Any key to Swith-On Uzu-BASIC Mode!";
inline constexpr std::string_view kBasicBanner = "Uzu-BASIC Version 1.0  (C) 1983";
// "Recongnized" is the machine's own spelling, as its users saw it: keep it.
inline constexpr std::string_view kDriveLine = "Recongnized FD Drive 320Kbyte type";
inline constexpr std::string_view kMachineLine = "UZU-1100 computer CPU:z80 + Kanji ROM  Hazamura products Co. ";
inline constexpr std::string_view kGameEndLine = "Game End.";

}  // namespace fixed_screens

void ShowTitle(TTextScreen& screen);
// Both leave the "OK" prompt on the screen and return the mode that reads it.
[[nodiscard]] TInputMode BootMachine(TTextScreen& screen, const std::tm& today);
[[nodiscard]] TInputMode ShowGameEnd(TTextScreen& screen);
