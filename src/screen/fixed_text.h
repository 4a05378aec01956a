// The program's fixed texts that are not plain ASCII: written in UTF-8 in the
// source, shown in the screen's Shift-JIS bytes. Each is converted the first
// time it is used and kept for the rest of the run, so a screen costs no
// conversion after its first showing. (ASCII is the same bytes in Shift-JIS;
// such texts stand as plain string literals.)
#pragma once

#include <optional>
#include <string>
#include <string_view>

class FixedText {
 public:
  // Not explicit, so that a table of texts reads as a list of strings.
  constexpr FixedText(const char* utf8) : utf8_(utf8) {}
  FixedText(const FixedText&) = delete;
  FixedText& operator=(const FixedText&) = delete;

  // The text in screen bytes. The game draws on one thread only; so does
  // this, without a lock.
  const std::string& Bytes() const;
  operator std::string_view() const { return Bytes(); }

 private:
  std::string_view utf8_;
  mutable std::optional<std::string> bytes_;  // empty until first used
};
