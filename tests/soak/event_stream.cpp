#include "soak/event_stream.h"

#include <array>

#include "platform/platform.h"

namespace soak {
namespace {

constexpr std::array<std::string_view, 14> kPhrases = {
    "\rRUN\r", "\rHELP\r", "\rCLS\r", "\rFILES\r", "\rrun\r", "\rOFF\r", "\r", "G", "Y", "N",
    "07\r",    "16\r",     "0\r",     "99999999999999999999\r",
};

Event Key(std::uint8_t key) { return {Event::kKey, key}; }

// Main window 640 x 410 and help window 376 x 208: positions a little beyond
// either on every side.
constexpr int kPointerRange = 660;
constexpr int kPointerMargin = 10;

}  // namespace

std::string_view Phrase(std::size_t index) { return kPhrases[index % kPhrases.size()]; }

void RandomEvents::QueuePhrase(std::string_view keys) {
  for (char key : keys) queued_.push_back(Key(static_cast<std::uint8_t>(key)));
}

Event RandomEvents::Next(bool help_open) {
  if (!queued_.empty()) {
    Event event = queued_.front();
    queued_.pop_front();
    return event;
  }
  const int roll = Below(1000);
  if (help_open && roll < 700) {
    // Mostly inside the help image, where the two close areas are.
    if (roll < 450) return {Event::kMove, 0, Below(kPointerRange) - kPointerMargin, Below(230) - kPointerMargin};
    if (roll < 690) return {Event::kClick};
    return {Event::kClose};
  }
  if (roll < 450) return Key(static_cast<std::uint8_t>(Below(256)));
  if (roll < 640) return Key(static_cast<std::uint8_t>('0' + Below(10)));
  if (roll < 720) return Key(platform::kEnter);
  if (roll < 750) return Key(platform::kBackspace);
  if (roll < 860) {
    // OFF ends the run; keep it rare so that runs are long.
    std::string_view phrase = Phrase(static_cast<std::size_t>(Below(int(kPhrases.size()))));
    if (phrase == "\rOFF\r" && Below(20) != 0) phrase = "\rRUN\r";
    QueuePhrase(phrase);
    return Next(help_open);
  }
  if (roll < 960) return {Event::kTime, Below(2000)};
  if (roll < 965) return {Event::kTime, std::int64_t(Below(30)) * 3'600'000};  // hours away
  if (roll < 975) return {Event::kMove, 0, Below(kPointerRange) - kPointerMargin, Below(430) - kPointerMargin};
  if (roll < 985) return {Event::kClick};
  if (roll < 986) return {Event::kClose};
  return {Event::kSolve, Below(6)};
}

// One byte picks the kind of event and the bytes after it its details.
bool ByteEvents::Next(Event& event) {
  if (!queued_.empty()) {
    event = queued_.front();
    queued_.pop_front();
    return true;
  }
  if (pos_ >= size_) return false;
  const std::uint8_t op = Byte();
  switch (op % 8) {
    case 0:
    case 1:
    case 2:
      event = Key(Byte());
      return true;
    case 3:
      for (char key : Phrase(Byte())) queued_.push_back(Key(static_cast<std::uint8_t>(key)));
      return Next(event);
    case 4: {
      const int x = Byte() * 256 + Byte(), y = Byte() * 256 + Byte();
      event = {Event::kMove, 0, x % kPointerRange - kPointerMargin, y % 430 - kPointerMargin};
      return true;
    }
    case 5:
      event = {Event::kClick};
      return true;
    case 6:
      // Up to about 65 s in fine steps, or now and then whole hours, past a
      // day at most (every blink on the way is a timer tick to handle).
      event = {Event::kTime, (op & 0xC0) == 0xC0 ? std::int64_t(Byte() % 27) * 3'600'000
                                                 : std::int64_t(Byte()) * 256 + Byte()};
      return true;
    default:
      event = op & 0x80 ? Event{Event::kClose} : Event{Event::kSolve, Byte()};
      return true;
  }
}

}  // namespace soak
