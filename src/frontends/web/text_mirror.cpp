#include "frontends/web/text_mirror.h"

#include <algorithm>
#include <string_view>

#include "frontends/web/web_platform.h"
#include "help/help_form.h"
#include "platform/speech.h"
#include "platform/utf8.h"

// The page's side, in page_reader.js.
extern "C" {
// Row `row` of screen `which` (0 the monitor, 1 the help window) now reads
// `runs`, in EncodedRuns' form.
void uzu15_web_reader_row(int which, int row, const char* runs);
// The help window shown or not; its button on row `row` (-1: none) after
// `chars` characters of the row.
void uzu15_web_reader_help(int shown, int row, int chars);
}

namespace platform {
namespace {

constexpr HelpOkBox kOk = TForm2::kOkBox;

struct ReadRow {
  std::string utf8;
  int chars_before = 0;  // the characters before column `col` of Read
};

// A screen row as the mirror reads it, and how many characters stand before
// column `col` (where the help window's button goes).
ReadRow Read(std::string_view row, std::size_t col = 0) {
  ReadRow read{UnicodeOfRow(row, true)};
  const std::string before = UnicodeOfRow(row.substr(0, std::min(col, row.size())), true);
  for (std::size_t i = 0; i < before.size(); ++read.chars_before) NextCodePoint(before, i);
  return read;
}

}  // namespace

TextMirror::TextMirror(const TTextScreen& monitor, const TTextScreen& help)
    : monitor_{&monitor}, help_{&help} {}

void TextMirror::Update(bool help_shown) {
  Send(0, monitor_);
  const int button_row = button_row_;
  Send(1, help_);
  if (help_shown != help_shown_ || button_row != button_row_) {
    help_shown_ = help_shown;
    uzu15_web_reader_help(help_shown, button_row_, button_chars_);
  }
}

void TextMirror::Send(int which, Mirrored& mirrored) {
  const TTextScreen& screen = *mirrored.screen;
  if (screen.Revision() == mirrored.revision) return;
  mirrored.revision = screen.Revision();
  const std::vector<std::string>& rows = screen.Rows();
  mirrored.sent.resize(rows.size());
  // The help screen has its "OK" once it has been drawn on a help image.
  const bool ok_row = which == 1 && rows.size() > std::size_t(kOk.row);
  if (which == 1) button_row_ = ok_row ? kOk.row : -1;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const bool button = ok_row && r == std::size_t(kOk.row);
    ReadRow read = Read(rows[r], button ? std::size_t(kOk.column) : 0);
    if (button) button_chars_ = read.chars_before;
    if (read.utf8 == mirrored.sent[r]) continue;
    mirrored.sent[r] = std::move(read.utf8);
    std::string text = mirrored.sent[r];
    while (!text.empty() && text.back() == ' ') text.pop_back();
    uzu15_web_reader_row(which, int(r), EncodedRuns(SplitLanguages(text)).c_str());
  }
}

bool TextMirror::HelpButton(Point& image_pixel) const {
  if (button_row_ < 0) return false;
  image_pixel = {(kOk.left + kOk.right) / 2, (kOk.top + kOk.bottom) / 2};
  return true;
}

}  // namespace platform
