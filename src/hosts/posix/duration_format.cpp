#include "hosts/posix/duration_format.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// A strftime format cut into conversions ("%H", "%-OI", "%%") and the literal
// text between them. The bytes of a multibyte character set never include
// '%', so cutting byte by byte is safe.
struct Piece {
  std::string text;
  bool conversion = false;
  bool dropped = false;
  // The conversion's letter ('H', 'I', ...); 0 for literal text.
  char Letter() const { return conversion ? text.back() : 0; }
};

std::vector<Piece> Cut(std::string_view format) {
  std::vector<Piece> pieces;
  std::size_t i = 0;
  while (i < format.size()) {
    std::size_t end = i;
    if (format[i] == '%') {
      // Flags, a field width, an E or O modifier, then the letter.
      end = format.find_first_not_of("_-0^#", i + 1);
      if (end != std::string_view::npos) end = format.find_first_not_of("0123456789", end);
      if (end != std::string_view::npos && (format[end] == 'E' || format[end] == 'O')) ++end;
    }
    if (format[i] == '%' && end < format.size()) {
      pieces.push_back({std::string(format.substr(i, end + 1 - i)), true});
      i = end + 1;
    } else {
      // Literal text up to the next conversion; a lone '%' at the end too.
      const std::size_t next = std::min(format.find('%', i + 1), format.size());
      if (pieces.empty() || pieces.back().conversion) pieces.push_back({});
      pieces.back().text.append(format.substr(i, next - i));
      i = next;
    }
  }
  return pieces;
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }
bool IsSeparator(char c) {
  return IsSpace(c) || (c != '%' && ((c >= '!' && c <= '/') || (c >= ':' && c <= '@') ||
                                     (c >= '[' && c <= '`') || (c >= '{' && c <= '~')));
}

// Takes the joining text out of `literal`, the piece on one side of a dropped
// conversion (`before`: it precedes it). All of it when it is only spaces and
// punctuation; else only the spaces next to the dropped conversion. Says
// whether anything was taken.
bool TakeJoin(Piece& literal, bool before) {
  std::string& text = literal.text;
  if (std::all_of(text.begin(), text.end(), IsSeparator)) {
    const bool taken = !text.empty();
    text.clear();
    return taken;
  }
  const std::size_t size = text.size();
  if (before) {
    while (!text.empty() && IsSpace(text.back())) text.pop_back();
  } else {
    text.erase(0, std::min(text.find_first_not_of(" \t"), text.size()));
  }
  return text.size() != size;
}

// Drops pieces[i], a conversion, with the text that joined it: on the side
// before it, or where there is nothing to take there, after it.
void Drop(std::vector<Piece>& pieces, std::size_t i) {
  pieces[i].dropped = true;
  const bool taken_before = i > 0 && !pieces[i - 1].conversion && TakeJoin(pieces[i - 1], true);
  if (!taken_before && i + 1 < pieces.size() && !pieces[i + 1].conversion) {
    TakeJoin(pieces[i + 1], false);
  }
}

// `format` with every %r replaced by `twelve_hour_format`.
std::string SpellOutTwelveHourFormat(std::string_view format, std::string_view twelve_hour_format) {
  std::string out;
  for (const Piece& piece : Cut(format)) {
    out += piece.text == "%r" ? std::string(twelve_hour_format) : piece.text;
  }
  return out;
}

}  // namespace

std::string DurationFormat(std::string_view time_format, std::string_view twelve_hour_format,
                           bool day_or_more) {
  // What the C library writes for %r where the locale names no format.
  if (twelve_hour_format.empty()) twelve_hour_format = "%I:%M:%S %p";
  std::vector<Piece> pieces = Cut(SpellOutTwelveHourFormat(time_format, twelve_hour_format));
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    Piece& piece = pieces[i];
    switch (piece.Letter()) {
      case 'Z':
      case 'z':
        Drop(pieces, i);
        break;
      case 'p':
      case 'P':
        if (day_or_more) Drop(pieces, i);
        break;
      case 'I':
        if (day_or_more) piece.text.back() = 'H';
        break;
      case 'l':
        if (day_or_more) piece.text.back() = 'k';
        break;
    }
  }
  std::string out;
  for (const Piece& piece : pieces) {
    if (!piece.dropped) out += piece.text;
  }
  return out;
}

}  // namespace platform
