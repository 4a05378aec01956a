#include "frontends/web/text_mirror.h"

#include <string_view>

#include "frontends/web/web_platform.h"
#include "help/help_form.h"
#include "platform/host.h"
#include "platform/kanji_rom.h"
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

// A screen row in Unicode, character by character as the screen draws it: a
// lead byte with a trail byte after it is one character of two columns.
// Bytes that make no character (controls, codes the code page lacks) read as
// spaces, as they show; so do the frames' box-drawing characters, which a
// screen reader would name one by one.
ReadRow Read(std::string_view row, std::size_t col = 0) {
  ReadRow read;
  int chars = 0;
  for (std::size_t i = 0; i < row.size(); ++chars) {
    if (i <= col) read.chars_before = chars;
    const auto lead = static_cast<std::uint8_t>(row[i]);
    const bool pair = IsLeadByte(lead) && i + 1 < row.size() && IsTrailByte(static_cast<std::uint8_t>(row[i + 1]));
    char32_t c = ' ';
    if (pair) {
      c = CodePointOfCp932(lead << 8 | static_cast<std::uint8_t>(row[i + 1]));
    } else if (lead >= 0x20 && lead < 0x7F) {
      c = lead;
    } else if (lead >= 0x80) {
      c = CodePointOfCp932(lead);
    }
    if (c >= 0x2500 && c <= 0x257F) c = U' ';
    read.utf8 += Utf8FromCodePoint(c ? c : U' ');
    i += pair ? 2 : 1;
  }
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
