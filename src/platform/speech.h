// What is said of the screen for whoever listens rather than looks: one
// model for every front end (a page's live region now; a desktop's
// accessibility bridge could speak the same), built from the game's own text
// rows and what the game tells (platform.h's Told), never from pixels.
//
// After each batch of events it gives at most one utterance, in the screen's
// order:
// - the rows of the topmost window that changed since it last spoke, top to
//   bottom, without box-drawing characters; a window come to the top is read
//   whole;
// - a board row (one framed with ┃ and split by │) as its four cells, the
//   empty one named by a word;
// - typing at a prompt (as the game tells) says nothing: the screen
//   reader's own key echo does; Backspace says what it erased;
// - after a move, what moved and where the blank is; after an entry that
//   moved nothing, that nothing moved, though the screen shows no word of it;
// - after the screen's rows, when a prompt waits, a short hint of what it
//   takes, in the player's language.
// The screen's own texts are said as they stand, each run of Japanese marked
// Japanese, for a voice that reads it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace platform {

enum class Language : std::uint8_t { kEnglish, kJapanese };

struct SpokenRun {
  std::string utf8;
  Language language = Language::kEnglish;
  bool operator==(const SpokenRun&) const = default;
};
using SpokenLine = std::vector<SpokenRun>;

struct Utterance {
  std::vector<SpokenLine> lines;
  // The lines one a line, their runs run together.
  std::string Text() const;
};

// A screen row in Unicode as it shows: a Shift-JIS lead byte with a trail
// byte is one character, bytes that make none read as spaces. With
// `frames_as_spaces`, so do the frames' box-drawing characters, which a
// screen reader would name one by one.
std::string UnicodeOfRow(std::string_view shift_jis, bool frames_as_spaces = false);

// A window's whole text, for a reader that asks for it rather than hears
// it told: one line a row, frames as spaces, without the blanks that end
// the rows nor the blank rows above the first text and below the last.
std::string ScreenText(const std::vector<std::string>& rows);

// Splits a line into runs of one language: Japanese for kana, kanji and
// full-width forms, English for Latin letters; digits, spaces and marks go
// with the run they stand in (at a line's start, with the run after them).
SpokenLine SplitLanguages(std::string_view utf8);

// What is said as the program ends and its machine goes off, for a front end
// whose windows just go away, of which a screen reader would say nothing.
Utterance SwitchedOff(Language language);

class ScreenSpeech {
 public:
  explicit ScreenSpeech(Language language) : language_(language) {}

  void SpeakIn(Language language) { language_ = language; }

  // What the game told of `window`, kept for the next Update.
  void Tell(const void* window, const Told& told);
  // What to say after a batch of events, `window` being the topmost one
  // (null: none) and `rows` its text.
  std::optional<Utterance> Update(const void* window, const std::vector<std::string>& rows);
  // Nobody listens: what was told is dropped, and the next Update reads the
  // topmost window whole, as for a window come to the top.
  void Quiet() {
    if (!last_window_ && !move_ && !edited_) return;
    heard_.clear();
    shown_.clear();
    last_window_ = nullptr;
    hinted_ = Told::Prompt::kNone;
    move_.reset();
    edited_ = false;
  }
  // The window is gone: one opened later at its address is a new one.
  void Forget(const void* window) {
    heard_.erase(window);
    shown_.erase(window);
    prompts_.erase(window);
  }

 private:
  SpokenLine Hint(Told::Prompt prompt) const;
  SpokenLine Said(std::string_view english, std::string_view japanese) const;
  SpokenLine MoveLine(const Told& moved) const;
  SpokenLine BoardLine(const std::u32string& row) const;

  Language language_;
  // Each window's rows as last spoken (trailing blanks dropped).
  std::map<const void*, std::vector<std::string>> heard_;
  // The same rows in the screen's own bytes: a row that did not change is
  // not decoded again, so a batch costs what it changed, not the screen.
  std::map<const void*, std::vector<std::string>> shown_;
  const void* last_window_ = nullptr;
  // The prompt that waits in each window, and the last one hinted.
  std::map<const void*, Told::Prompt> prompts_;
  Told::Prompt hinted_ = Told::Prompt::kNone;
  std::optional<Told> move_;
  bool edited_ = false;
};

}  // namespace platform
