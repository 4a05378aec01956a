// What the Win32 window makes of the input method's composition string: the
// text the desk draws and the characters of it being converted now. Kept
// apart from the window (and from windows.h) so that it can be tested on its
// own.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The attribute imm32 gives each UTF-16 unit of the composition
// (GCS_COMPATTR; imm.h's ATTR_* values).
enum class ImeAttribute : unsigned char {
  kInput = 0,
  kTargetConverted = 1,
  kConverted = 2,
  kTargetNotConverted = 3,
  kInputError = 4,
  kFixedConverted = 5,
};

struct ImeComposition {
  std::string utf8;
  // The characters (not UTF-16 units, not bytes) of `utf8` being converted
  // now; empty when no clause is.
  int target_begin = 0, target_end = 0;
};

// The composition `text` with one attribute byte per UTF-16 unit. The target
// is the first run of characters marked as the target clause (converted or
// not); attributes missing at the end count as input. A surrogate pair is one
// character, a lone surrogate U+FFFD, so that it is shown rather than lost.
ImeComposition CompositionFromImm(std::u16string_view text, std::string_view attributes);

}  // namespace platform
