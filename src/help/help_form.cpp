#include "help/help_form.h"

#include <string>

#include "help/help_module.h"
#include "screen/fixed_text.h"

namespace {

constinit const FixedText kTitleLine = " 15 パズル の ヘルプ メニュー 設定:1985年頃 ×";
constinit const FixedText kFrameTop = "┏━━━━━━━━━━━━━━━━━━━━━┓";
constinit const FixedText kFrameSide = "┃                                          ┃";
constinit const FixedText kFrameBottom = "┗━━━━━━━━━━━━━━━━━━━━━┛";
constinit const FixedText kOkBoxLines[] = {
    "                                    ┏━━━┓",
    "                                    ┃      ┃",
    "                                    ┗━━━┛",
};

// The list stands on rows 2-7 whatever the frame's height.
constexpr int kFirstListRow = 2;
constinit const FixedText kListLines[] = {
    "★★★★  使用できる命令  ★★★★",
    "  CLS   : 画面をクリア",
    "  FILES : (気分的な)FDの中身参照",
    "  HELP  : 唯一Windowsらしいこれ",
    "  OFF   : Windowを終了",
    "  RUN   : プログラム実行",
};

constinit const FixedText kNoteLine = "なお、ここだけ マウスクリック 可能";

platform::WindowLayout HelpWindowLayout() {
  platform::WindowLayout layout;
  layout.width = TForm2::kWidth;
  layout.height = TForm2::kHeight;
  layout.image_x = TForm2::kImageLeft;
  layout.image_y = TForm2::kImageTop;
  layout.image_width = TForm2::kImageWidth;
  layout.image_height = TForm2::kImageHeight;
  layout.bevelled_panel = true;
  return layout;
}

}  // namespace

TForm2::TForm2(platform::Platform& platform, HelpModule& unit)
    : unit_(unit), window_(platform.OpenWindow(HelpWindowLayout(), *this)) {
  // The help module's screen outlives every window that shows it.
  window_->ShowsText(&unit_.Screen.Rows());
}

void TForm2::FormActivate() { DrawHelp(); }

void TForm2::DrawHelp() {
  TTextScreen& screen = unit_.Screen;
  screen.Attach(window_->Image(), nullptr);
  screen.ClearScreen();
  screen.Locate(0, 0);
  screen.SetColor(TTextColor::kCyan);
  screen.Print(kTitleLine);
  screen.NewLine();
  screen.SetColor(TTextColor::kMagenta);
  screen.Print(kFrameTop);
  screen.NewLine();
  for (std::int32_t i = 0; i < kBodyRows; ++i) {
    screen.Print(kFrameSide);
    screen.NewLine();
  }
  screen.Print(kFrameBottom);
  screen.NewLine();
  for (int i = 0; i < 3; ++i) {
    screen.Print(kOkBoxLines[i]);
    screen.NewLine();
  }
  screen.SetColor(TTextColor::kYellow);
  screen.Locate(kOkBox.column, kOkBox.row);
  screen.Print("OK");
  for (int i = 0; i < 6; ++i) {
    screen.Locate(4, kFirstListRow + i);
    screen.Print(kListLines[i]);
  }
  screen.SetColor(TTextColor::kRed);
  screen.Locate(4, kBodyRows + 1);
  screen.Print(kNoteLine);
}

void TForm2::Image1MouseMove(int x, int y) {
  unit_.RememberPointer(x, y);
}

// The click carries no position: it is judged by the last one reported, so a
// click on a window that has seen no pointer movement yet counts where the
// pointer was last seen over an earlier one.
void TForm2::Image1Click() {
  const std::int32_t x = unit_.LastMouseX(), y = unit_.LastMouseY();
  const std::int32_t width = window_->Image().Width();
  const bool on_ok = kOkBox.Contains(x, y);
  const bool on_cross = width - 16 < x && x < width + 1 && 0 <= y && y < 16;
  if (on_ok || on_cross) window_->Close();
}
