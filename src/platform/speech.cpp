/*
 * Turns a window's Shift-JIS rows, and what the game told, into lines of text marked by language.
 * Tell only stores, so it must come before the Update it belongs to; that Update uses up the
 * stored move and edit, while a prompt stays with its window. Update decodes the rows that differ,
 * compares them with the text it kept for that window, and says the move, then the changed rows,
 * then a hint. A changed row goes through UTF-32, one element a character, to BoardLine or to
 * WithoutFrames and SplitLanguages. ScreenText shares the decoding but no state.
 */
#include "platform/speech.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/host.h"
#include "platform/kanji_rom.h"
#include "platform/utf8.h"

namespace platform {
namespace {

using Prompt = Told::Prompt;

constexpr char32_t kHeavyVertical = U'┃', kLightVertical = U'│';

std::u32string Decode(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) out += NextCodePoint(utf8, i);
  return out;
}

std::string Encode(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) out += Utf8FromCodePoint(c);
  return out;
}

// Both ┃ and │ lie in this range, so IsBoardRow and BoardLine need the row before WithoutFrames
// has stripped it.
bool IsBoxDrawing(char32_t c) { return c >= 0x2500 && c <= 0x257F; }

// Box-drawing characters out, each run of blanks one space, none at the ends.
std::u32string WithoutFrames(std::u32string_view row) {
  std::u32string out;
  bool blank = true;
  for (char32_t c : row) {
    if (IsBoxDrawing(c) || c == U' ' || c == U'\u3000') {
      blank = true;
      continue;
    }
    // The space is written only once a visible character follows, so blanks at the end leave none;
    // the check on `out` drops those at the start.
    if (blank && !out.empty()) out += U' ';
    blank = false;
    out += c;
  }
  return out;
}

bool IsBoardRow(const std::u32string& row) {
  const std::size_t left = row.find(kHeavyVertical), right = row.rfind(kHeavyVertical);
  return left != std::u32string::npos && right > left && row.find(kLightVertical, left) < right;
}

enum class Kind { kNeutral, kEnglish, kJapanese };

Kind KindOf(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return Kind::kEnglish;
  if ((c >= 0x3001 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF)) {
    return Kind::kJapanese;
  }
  return Kind::kNeutral;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string Number(int n) { return std::to_string(n); }

}  // namespace

std::string Utterance::Text() const {
  std::string text;
  for (const SpokenLine& line : lines) {
    if (!text.empty()) text += '\n';
    for (const SpokenRun& run : line) text += run.utf8;
  }
  return text;
}

std::string UnicodeOfRow(std::string_view row, bool frames_as_spaces) {
  std::string out;
  for (std::size_t i = 0; i < row.size();) {
    const auto lead = static_cast<std::uint8_t>(row[i]);
    // A lead byte without a trail byte after it is looked up alone and the loop moves on by one,
    // so the byte that follows is still read.
    const bool pair = IsLeadByte(lead) && i + 1 < row.size() && IsTrailByte(static_cast<std::uint8_t>(row[i + 1]));
    char32_t c = U' ';
    if (pair) {
      c = CodePointOfCp932(lead << 8 | static_cast<std::uint8_t>(row[i + 1]));
    } else if (lead >= 0x20 && lead < 0x7F) {
      c = lead;
    } else if (lead >= 0x80) {
      c = CodePointOfCp932(lead);
    }
    if (c == 0 || (frames_as_spaces && IsBoxDrawing(c))) c = U' ';
    out += Utf8FromCodePoint(c);
    i += pair ? 2 : 1;
  }
  return out;
}

std::string ScreenText(const std::vector<std::string>& rows) {
  // Line breaks for blank rows wait here until text follows: rows "A", "", "B" give A, two breaks,
  // B, and blank rows at the end give nothing.
  std::string text, blank_rows;
  for (const std::string& row : rows) {
    const std::string line = Trimmed(UnicodeOfRow(row, true));
    if (line.empty()) {
      if (!text.empty()) blank_rows += '\n';
      continue;
    }
    if (!text.empty()) text += '\n';
    text += std::exchange(blank_rows, {}) + line;
  }
  return text;
}

SpokenLine SplitLanguages(std::string_view utf8) {
  SpokenLine line;
  std::u32string run, pending;  // pending: neutral characters not yet placed
  Kind current = Kind::kNeutral;
  auto flush = [&](Kind kind) {
    if (!run.empty()) line.push_back({Encode(run), kind == Kind::kJapanese ? Language::kJapanese : Language::kEnglish});
    run.clear();
  };
  for (char32_t c : Decode(utf8)) {
    const Kind kind = KindOf(c);
    if (kind == Kind::kNeutral) {
      pending += c;
      continue;
    }
    if (current != Kind::kNeutral && kind != current) {
      // Digits just before the new run belong to it ("8bit"); the rest to
      // the run they follow.
      std::size_t split = pending.size();
      while (split > 0 && pending[split - 1] >= U'0' && pending[split - 1] <= U'9') --split;
      // For "空き 8bit", `pending` is " 8" at the b: the space closes the Japanese run and the 8
      // stays to open the English one.
      run += pending.substr(0, split);
      flush(current);
      pending.erase(0, split);
    }
    run += pending;
    pending.clear();
    run += c;
    current = kind;
  }
  run += pending;
  // A line of neutral characters alone, such as "123", is marked English; an empty line gives no
  // run.
  flush(current == Kind::kNeutral ? Kind::kEnglish : current);
  return line;
}

Utterance SwitchedOff(Language language) {
  if (language == Language::kJapanese) return {{{{"電源が切れました。", Language::kJapanese}}}};
  return {{{{"The machine is switched off.", Language::kEnglish}}}};
}

// Prompts are kept by window, but a move or an edit is not: the next Update with a non-null window
// takes it. A second move told before then replaces the first.
void ScreenSpeech::Tell(const void* window, const Told& told) {
  if (told.kind == Told::Kind::kPrompt) {
    prompts_[window] = told.prompt;
  } else if (told.kind == Told::Kind::kEdited) {
    edited_ = true;
  } else {
    move_ = told;
  }
}

SpokenLine ScreenSpeech::Said(std::string_view english, std::string_view japanese) const {
  if (language_ == Language::kJapanese) return {{std::string(japanese), Language::kJapanese}};
  return {{std::string(english), Language::kEnglish}};
}

SpokenLine ScreenSpeech::Hint(Prompt prompt) const {
  switch (prompt) {
    case Prompt::kAnyKey: return Said("Press any key.", "何かキーを押してください。");
    case Prompt::kCommand:
      return Said("Type a command, then Enter: RUN, CLS, FILES, HELP or OFF.",
                  "命令を入力してEnter。RUN、CLS、FILES、HELP、OFF。");
    case Prompt::kMove:
      return Said("Type the number of a tile in line with the blank, then Enter; G gives up.",
                  "空きと同じ行か列の番号を入力してEnter。Gで降参。");
    case Prompt::kYesNo: return Said("Y or N.", "YかNを押してください。");
    case Prompt::kNone: break;
  }
  return {};
}

// Cells count from 0 along rows of four, and the tiles go against the blank. A blank going from 5
// to 7 stays in row 1 and passes from column 1 to 3: two tiles moved left, and the text, counting
// from 1, says row 2, column 4.
SpokenLine ScreenSpeech::MoveLine(const Told& told) const {
  if (told.kind == Told::Kind::kNothingMoved) return Said("Nothing moved.", "動きませんでした。");
  const int before_row = told.blank_before / 4, before_col = told.blank_before % 4;
  const int after_row = told.blank_after / 4, after_col = told.blank_after % 4;
  // The tiles moved towards where the blank was.
  const int steps = std::abs(after_row - before_row) + std::abs(after_col - before_col);
  int direction = 0;  // left, right, up, down
  if (after_col > before_col) direction = 0;
  if (after_col < before_col) direction = 1;
  if (after_row > before_row) direction = 2;
  if (after_row < before_row) direction = 3;
  static constexpr std::string_view kEnglish[] = {"left", "right", "up", "down"};
  static constexpr std::string_view kJapanese[] = {"左", "右", "上", "下"};
  const std::string tile = Number(told.tile), row = Number(after_row + 1), col = Number(after_col + 1);
  if (language_ == Language::kJapanese) {
    // The Japanese count takes in the named tile, the English one leaves it out: two steps give 2枚
    // here and "1 more" below.
    std::string text = steps > 1 ? tile + "など" + Number(steps) + "枚が" : tile + "が";
    text += std::string(kJapanese[direction]) + "へ動きました。空きは" + row + "行" + col + "列です。";
    return {{text, Language::kJapanese}};
  }
  std::string text = tile + " moved " + std::string(kEnglish[direction]);
  if (steps > 1) text += ", and " + Number(steps - 1) + " more with it";
  text += ". The blank is now at row " + row + ", column " + col + ".";
  return {{text, Language::kEnglish}};
}

// Needs a row that IsBoardRow accepts, since `left` and `right` are not checked here. "┃ 1│ 2│  │
// 4┃" becomes "1 2 blank 4" in English.
SpokenLine ScreenSpeech::BoardLine(const std::u32string& row) const {
  const std::size_t left = row.find(kHeavyVertical), right = row.rfind(kHeavyVertical);
  const std::string blank = language_ == Language::kJapanese ? "空き" : "blank";
  std::string text;
  std::size_t start = left + 1;
  while (start <= right) {
    std::size_t end = row.find(kLightVertical, start);
    if (end == std::u32string::npos || end > right) end = right;
    const std::u32string cell = WithoutFrames(row.substr(start, end - start));
    if (!text.empty()) text += ' ';
    text += cell.empty() ? blank : Encode(cell);
    start = end + 1;
  }
  return {{text, language_}};
}

std::optional<Utterance> ScreenSpeech::Update(const void* window, const std::vector<std::string>& rows) {
  if (!window) return std::nullopt;
  const bool came_to_top = window != last_window_;
  last_window_ = window;
  std::vector<std::string>& shown = shown_[window];
  // Most batches change no text (a blink, a timer, the pointer): nothing to
  // say, and nothing to copy.
  const auto waits = prompts_.find(window);
  const Prompt waiting_now = waits == prompts_.end() ? Prompt::kNone : waits->second;
  if (!came_to_top && !move_ && !edited_ && waiting_now == hinted_ && shown == rows) return std::nullopt;
  std::vector<std::string>& heard = heard_[window];
  std::vector<std::string> now;
  now.reserve(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const bool same = r < shown.size() && r < heard.size() && shown[r] == rows[r];
    now.push_back(same ? heard[r] : Trimmed(UnicodeOfRow(rows[r])));
  }
  shown = rows;
  // Moving from an optional leaves it holding a value, hence the reset. Move and edit are both
  // taken before the returns below, so an edit that ends in silence does not affect the next
  // batch.
  const std::optional<Told> move = std::move(move_);
  move_.reset();
  const bool edited = std::exchange(edited_, false);

  std::vector<std::size_t> changed;
  for (std::size_t r = 0; r < now.size(); ++r) {
    if (r >= heard.size() || now[r] != heard[r]) changed.push_back(r);
  }
  std::vector<std::string> before = std::move(heard);
  // Stored before the returns below, so that typing left unsaid is not read as new next time.
  // Padding `before` gives each changed row an old text, if only an empty one.
  heard = now;
  before.resize(now.size());

  Utterance said;
  if (move) said.lines.push_back(MoveLine(*move));
  // An edit within one row is taken as typing: "A>RU" to "A>RUN" is silent, and the way back says
  // "N erased." Other changes are read out below. These returns leave hinted_ alone, so a prompt
  // told meanwhile can still be hinted later.
  if (edited && !move && !came_to_top && changed.size() <= 1) {
    if (changed.empty()) return std::nullopt;
    const std::string& was = before[changed[0]];
    const std::string& is = now[changed[0]];
    // Typing at a prompt: the screen reader echoes the keys itself.
    if (is.size() > was.size() && is.starts_with(was)) return std::nullopt;
    if (is.size() < was.size() && was.starts_with(is)) {
      const std::string erased = was.substr(is.size());
      return Utterance{{Said(erased + " erased.", erased + "を消しました。")}};
    }
  }
  bool read = false;
  for (std::size_t r : changed) {
    const std::u32string row = Decode(now[r]);
    const bool board = IsBoardRow(row);
    // After a move, the board and the entry it cleared are told by the move.
    if (move && (board || (now[r].size() < before[r].size() && before[r].starts_with(now[r])))) continue;
    if (board) {
      said.lines.push_back(BoardLine(row));
      read = true;
      continue;
    }
    const std::u32string text = WithoutFrames(row);
    if (text.empty()) continue;
    said.lines.push_back(SplitLanguages(Encode(text)));
    read = true;
  }
  // Rows changed but gave nothing to say. The whole window is checked, since erasing one row among
  // others does not make the screen clear; frames alone count as clear.
  if (!read && !move && !changed.empty()) {
    bool clear = true;
    for (const std::string& row : now) clear = clear && WithoutFrames(Decode(row)).empty();
    if (clear) {
      said.lines.push_back(Said("The screen is clear.", "画面は空です。"));
      read = true;
    }
  }
  const auto waiting = prompts_.find(window);
  const Prompt prompt = waiting == prompts_.end() ? Prompt::kNone : waiting->second;
  // The hint is repeated after rows that were read, and given when the prompt differs from the
  // last one hinted; a move alone does not repeat it.
  if (prompt != Prompt::kNone && (read || prompt != hinted_)) said.lines.push_back(Hint(prompt));
  // One value serves all windows. kNone is stored too, so a prompt that ends and later comes back
  // is hinted again.
  hinted_ = prompt;
  if (said.lines.empty()) return std::nullopt;
  return said;
}

}  // namespace platform
