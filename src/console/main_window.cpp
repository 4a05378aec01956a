/*
 * Sets up the main window, its random seed, the title screen and the blink timer. From then on a
 * key goes to the handler of the current mode, and the mode that handler returns decides who gets
 * the next key.
 */
#include "console/main_window.h"

#include "console/fixed_screens.h"

namespace {

platform::WindowLayout MainWindowLayout() {
  platform::WindowLayout layout;
  layout.caption = "15 puzzle";
  layout.width = layout.image_width = TForm1::kWidth;
  layout.height = layout.image_height = TForm1::kHeight;
  layout.cursor_block = true;
  return layout;
}

}  // namespace

// Members are built in declaration order, so OpenWindow receives *this before the screen, editor
// and game exist: no event may be delivered during that call.
TForm1::TForm1(platform::Platform& platform)
    : platform_(platform),
      window_(platform.OpenWindow(MainWindowLayout(), *this)),
      game_(screen_, editor_, random_, platform.GetClock(), [this] { return ShowGameEnd(screen_); }),
      commands_(screen_, editor_, game_, help_, *window_) {
  FormCreate();
}

void TForm1::FormCreate() {
  screen_.Attach(window_->Image(), window_.get());
  platform::Clock& clock = platform_.GetClock();
  std::tm now = clock.LocalNow();
  // timegm reads the local time as if it were UTC, which is enough for a seed. The monotonic part
  // tells apart two starts within one second; a clock with fixed readings gives a repeatable game.
  random_.Seed(static_cast<std::uint64_t>(timegm(&now)) * 1'000'000'007u ^
               static_cast<std::uint64_t>(clock.MonotonicNanoseconds()));
  ShowTitle(screen_);  // which clears the screen first
  window_->CursorImage().FillRect(0, 0, 8, 16, platform::MakeRgb(255, 255, 255));
  timer1_ = platform_.StartTimer(kFirstBlinkMs, [this] { Timer1Timer(); });
}

// The first tick comes kFirstBlinkMs after start-up, every later one kBlinkMs
// after the last: setting the interval it already has changes nothing.
void TForm1::Timer1Timer() {
  timer1_->SetInterval(kBlinkMs);
  window_->SetCursorVisible(!window_->CursorVisible());
}

void TForm1::FormKeyPress(std::uint8_t key) { mode_ = HandleKey(key); }

TInputMode TForm1::HandleKey(std::uint8_t key) {
  switch (mode_) {
    case imTitle: return TitleKey(key);
    case imReady: return game_.ReadyKey(key);
    case imRetryQuestion: return game_.RetryKey(key);
    case imMoveEntry: return game_.MoveEntryKey(key);
    case imCommandEntry: return commands_.CommandEntryKey(key);
  }
  return mode_;
}

// Which key it was does not matter.
TInputMode TForm1::TitleKey(std::uint8_t) { return BootMachine(screen_, platform_.GetClock().LocalNow()); }
