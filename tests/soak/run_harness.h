// Drives a fresh headless program with a stream of events and checks, after
// every single event, what must hold in any state a run can reach:
//   - the board is a permutation of 0-15 (all empty before the first deal);
//   - the input mode is one of the five;
//   - while a line is being typed, the text position is the line's start
//     plus the length of the edit buffer, the start being where the text
//     position stood when the line began.
// When the program ends (OFF, or its window closed) a new one is started.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "soak/event_stream.h"
#include "support/program.h"

namespace soak {

class RunHarness {
 public:
  // The next event, given whether the help window is open; nullopt ends.
  using Source = std::function<std::optional<Event>(bool help_open)>;
  // Called after each event has been handled and checked.
  using Observer = std::function<void(TForm1&)>;

  // Plays the events until the source ends or an invariant breaks; returns
  // what broke, or an empty string.
  std::string Play(const Source& source, const Observer& observer = {});

  long EventsHandled() const { return events_; }
  // How many programs were started: 1 plus one per end of a run.
  int ProgramsStarted() const { return programs_; }

 private:
  struct Snapshot {
    TInputMode mode;
    std::int64_t line_start;
    std::int32_t row;
    bool help_open;
  };

  void StartProgram();
  bool HelpOpen() const;
  Snapshot Take() const;
  // Checks the event just handled; false (and failure_ set) when it broke
  // something.
  bool Check();
  // Checks the last event, then hands the next one over; false at the end.
  bool Step();
  void Feed(const Event& event);
  void PlantNearlySolved(int slide);

  std::unique_ptr<test_support::Program> program_;
  const Source* source_ = nullptr;
  const Observer* observer_ = nullptr;
  std::deque<Event> typing_;  // keys the harness types before the source's next
  std::optional<Event> last_;
  struct { int x = 0, y = 0; } pointer_;  // where the pointer last moved
  Snapshot before_{};
  std::string failure_;
  long events_ = 0;
  int programs_ = 0;
};

}  // namespace soak
