/*
 * Runs the main window of the puzzle console as a state machine driven by keys. Construction opens
 * the window, ties the text screen to its image, seeds the random numbers and shows the title.
 * After that each key goes to the handler for the current mode, whose return value becomes the
 * next mode, and the window is then told what changed. A timer blinks the cursor independently of
 * the keys.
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

TForm1::TForm1(platform::Platform& platform)
    : platform_(platform),
      window_(platform.OpenWindow(MainWindowLayout(), *this)),
      game_(screen_, editor_, random_, platform.GetClock(), [this] { return ShowGameEnd(screen_); }),
      commands_(screen_, editor_, game_, help_, *window_) {
  FormCreate();
}

// Members die in reverse order of declaration, so screen_ goes before window_; the window must
// drop its pointer to the rows first.
TForm1::~TForm1() { window_->ShowsText(nullptr); }

void TForm1::FormCreate() {
  screen_.Attach(window_->Image(), window_.get());
  window_->ShowsText(&screen_.Rows());
  platform::Clock& clock = platform_.GetClock();
  std::tm now = clock.LocalNow();
  // The product wraps modulo 2^64, and the monotonic clock makes two starts within the same second
  // differ.
  random_.Seed(static_cast<std::uint64_t>(timegm(&now)) * 1'000'000'007u ^
               static_cast<std::uint64_t>(clock.MonotonicNanoseconds()));
  ShowTitle(screen_);  // which clears the screen first
  window_->CursorImage().FillRect(0, 0, 8, 16, platform::MakeRgb(255, 255, 255));
  timer1_ = platform_.StartTimer(kFirstBlinkMs, [this] { Timer1Timer(); });
  window_->Tell({.kind = platform::Told::Kind::kPrompt, .prompt = platform::Told::Prompt::kAnyKey});
}

// The first tick comes kFirstBlinkMs after start-up, every later one kBlinkMs
// after the last: setting the interval it already has changes nothing.
void TForm1::Timer1Timer() {
  timer1_->SetInterval(kBlinkMs);
  window_->SetCursorVisible(!window_->CursorVisible());
}

void TForm1::FormKeyPress(std::uint8_t key) {
  const TInputMode was = mode_;
  // A copy, because the handler may change the board that Board() refers to.
  const TPuzzleBoard before = game_.Board();
  mode_ = HandleKey(key);
  TellAfterKey(key, was, before);
}

void TForm1::TellAfterKey(std::uint8_t key, TInputMode was, const TPuzzleBoard& before) {
  using platform::Told;
  if (was == imMoveEntry && key == platform::kEnter) {
    const TPuzzleBoard& after = game_.Board();
    if (after.Cells == before.Cells) {
      window_->Tell({.kind = Told::Kind::kNothingMoved});
    } else {
      const int blank_before = before.FindTile(0), blank_after = after.FindTile(0);
      // The moved tile stood where the blank is now: if the blank goes from index 15 to 14, it is
      // before.Cells[14].
      window_->Tell({.kind = Told::Kind::kMoved, .tile = before.Cells[blank_after],
                     .blank_before = blank_before, .blank_after = blank_after});
    }
  }
  const bool at_line = mode_ == imCommandEntry || mode_ == imMoveEntry;
  // The key that opens an entry line, say from imReady to imMoveEntry, is not an edit, hence the
  // test for an unchanged mode.
  if (at_line && was == mode_ && key != platform::kEnter) window_->Tell({.kind = Told::Kind::kEdited});
  Told::Prompt prompt = Told::Prompt::kAnyKey;  // the title, and a game announced
  if (mode_ == imRetryQuestion) prompt = Told::Prompt::kYesNo;
  if (mode_ == imMoveEntry) prompt = Told::Prompt::kMove;
  if (mode_ == imCommandEntry) prompt = Told::Prompt::kCommand;
  window_->Tell({.kind = Told::Kind::kPrompt, .prompt = prompt});
}

TInputMode TForm1::HandleKey(std::uint8_t key) {
  switch (mode_) {
    case imTitle: return TitleKey(key);
    case imReady: return game_.ReadyKey(key);
    case imRetryQuestion: return game_.RetryKey(key);
    case imMoveEntry: return game_.MoveEntryKey(key);
    case imCommandEntry: return commands_.CommandEntryKey(key);
  }
  // Reached only if mode_ holds none of the listed values; the mode then stays.
  return mode_;
}

TInputMode TForm1::TitleKey(std::uint8_t) { return BootMachine(screen_, platform_.GetClock().LocalNow()); }
