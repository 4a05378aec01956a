#include "soak/run_harness.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace soak {
namespace {

using platform::kEnter;

bool Editing(TInputMode mode) { return mode == imMoveEntry || mode == imCommandEntry; }

bool KnownMode(std::int32_t mode) {
  return mode == imTitle || mode == imReady || mode == imRetryQuestion || mode == imMoveEntry ||
         mode == imCommandEntry;
}

std::string Describe(const Event& e) {
  std::ostringstream out;
  switch (e.kind) {
    case Event::kKey: out << "key " << e.value; break;
    case Event::kMove: out << "pointer to (" << e.x << ", " << e.y << ")"; break;
    case Event::kClick: out << "click"; break;
    case Event::kClose: out << "close request"; break;
    case Event::kTime: out << e.value << " ms pass"; break;
    case Event::kSolve: out << "nearly solved board, slide " << e.value % 6; break;
  }
  return out.str();
}

}  // namespace

void RunHarness::StartProgram() {
  program_.reset();  // one program at a time, as in a real run
  program_ = std::make_unique<test_support::Program>();
  ++programs_;
  // It compares the game's images, not what reached the screen.
  program_->platform.keeps_pixels = false;
  typing_.clear();
  pointer_ = {};
  // While the help window is open the platform asks here for more events.
  program_->platform.on_modal_idle = [this](platform::HeadlessPlatform&) { Step(); };
  before_ = Take();
}

bool RunHarness::HelpOpen() const { return program_->platform.Windows().size() > 1; }

RunHarness::Snapshot RunHarness::Take() const {
  TForm1& form = program_->form;
  return {form.Mode(), std::int64_t(form.Screen().Col()) - std::int64_t(form.Editor().EditBuffer().size()),
          form.Screen().Row(), HelpOpen()};
}

bool RunHarness::Check() {
  TForm1& form = program_->form;
  std::ostringstream broken;
  // The run state starts zero: the board is all empty cells until the first
  // deal, and a permutation of 0-15 from then on.
  std::array<std::int32_t, 16> cells = form.Game().Board().Cells;
  std::sort(cells.begin(), cells.end());
  bool permutation = true;
  for (int i = 0; i < 16; ++i) permutation = permutation && cells[i] == i;
  if (!permutation && cells != std::array<std::int32_t, 16>{}) broken << "the board is no permutation of 0-15; ";
  if (!KnownMode(form.Mode())) broken << "unknown input mode " << std::int32_t(form.Mode()) << "; ";

  const Snapshot now = Take();
  // Only Enter on the main window (or a change of mode) finishes a line and
  // begins another; the new one always begins empty.
  const bool key_to_main = last_->kind == Event::kKey && !before_.help_open;
  const bool new_line = now.mode != before_.mode || (key_to_main && last_->value == kEnter);
  if (Editing(now.mode)) {
    if (new_line && !form.Editor().EditBuffer().empty()) {
      broken << "a new line begins with \"" << form.Editor().EditBuffer() << "\" already typed; ";
    } else if (!new_line && (now.line_start != before_.line_start || now.row != before_.row)) {
      broken << "the line began at column " << before_.line_start << ", row " << before_.row
             << ", but column " << form.Screen().Col() << " less " << form.Editor().EditBuffer().size()
             << " typed is " << now.line_start << ", row " << now.row << "; ";
    }
  }
  before_ = now;
  if (broken.str().empty()) return true;
  failure_ = "after event " + std::to_string(events_) + " (" + Describe(*last_) +
             ") in mode " + std::to_string(std::int32_t(now.mode)) + ": " + broken.str();
  return false;
}

bool RunHarness::Step() {
  if (last_) {
    if (!Check()) return false;
    if (*observer_) (*observer_)(program_->form);
  }
  if (!failure_.empty()) return false;
  if (program_->MainWindow().Closed()) {
    // The run ended; the platform's loop would have returned here.
    if (HelpOpen()) return false;
    StartProgram();
  }
  std::optional<Event> next;
  if (!typing_.empty()) {
    next = typing_.front();
    typing_.pop_front();
  } else {
    next = (*source_)(HelpOpen());
  }
  if (!next) return false;
  Feed(*next);
  last_ = next;
  ++events_;
  return true;
}

std::string RunHarness::Play(const Source& source, const Observer& observer) {
  source_ = &source;
  observer_ = &observer;
  StartProgram();
  // The platform's own loop, as in a real run; it returns when the script
  // runs out, that is after each event.
  while (Step()) program_->platform.Run(program_->form.Window());
  return failure_;
}

void RunHarness::Feed(const Event& event) {
  platform::HeadlessPlatform& p = program_->platform;
  switch (event.kind) {
    case Event::kKey: p.Key(static_cast<std::uint8_t>(event.value)); break;
    case Event::kMove:
      p.PointerMove(event.x, event.y);
      pointer_ = {event.x, event.y};
      break;
    case Event::kClick: p.Click(pointer_.x, pointer_.y); break;
    case Event::kClose: p.CloseRequest(); break;
    case Event::kTime: p.Advance(event.value); break;
    case Event::kSolve: PlantNearlySolved(static_cast<int>(event.value % 6)); break;
  }
}

void RunHarness::PlantNearlySolved(int slide) {
  TForm1& form = program_->form;
  if (form.Mode() != imMoveEntry || HelpOpen()) return;
  // The empty cell slides from the corner to one of the six cells in its row
  // or column; moving the tile now in the corner puts everything back.
  static constexpr std::array<int, 6> kFrom = {3, 7, 11, 12, 13, 14};
  TPuzzleBoard board;
  for (int i = 0; i < 16; ++i) board.Cells[i] = (i + 1) % 16;
  board.SlideTiles(15, kFrom[slide]);
  form.Game().Arrange(board.Cells);
  // Whatever was typed is erased first; then the solving tile.
  const std::string keys = std::string(form.Editor().EditBuffer().size(), '\b') +
                           std::to_string(board.Cells[15]) + "\r";
  for (char key : keys) typing_.push_back({Event::kKey, static_cast<std::uint8_t>(key)});
}

}  // namespace soak
