// Code page 932 through the C library's iconv.
#include <iconv.h>

#include <cstdint>
#include <optional>

#include "hosts/posix/locale_codec.h"
#include "platform/host.h"

namespace platform {
namespace {

// A conversion to code page 932. glibc knows the code page by name; musl,
// the C library the unit tests run on as WebAssembly, only plain (JIS)
// Shift_JIS.
iconv_t OpenToCp932(const char* from) {
  const iconv_t cp932 = iconv_open("CP932", from);
  return cp932 != iconv_t(-1) ? cp932 : iconv_open("SHIFT_JIS", from);
}

// The one conversion of single characters, opened on first use and kept for
// the run: a key costs no iconv_open. Both of its character sets are named,
// neither taken from the locale, so what it does cannot change when the
// program's locale does. (The game runs on one thread; so does this.)
class CharacterConversion {
 public:
  CharacterConversion() : cd_(OpenToCp932("UTF-32LE")) {}
  ~CharacterConversion() {
    if (cd_ != iconv_t(-1)) iconv_close(cd_);
  }
  CharacterConversion(const CharacterConversion&) = delete;
  CharacterConversion& operator=(const CharacterConversion&) = delete;

  int Cp932Of(char32_t c) {
    if (cd_ == iconv_t(-1)) return -1;
    unsigned char in[4] = {static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8),
                           static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 24)};
    unsigned char out[4];
    char* in_ptr = reinterpret_cast<char*>(in);
    char* out_ptr = reinterpret_cast<char*>(out);
    size_t in_left = sizeof in, out_left = sizeof out;
    // glibc fails on a character the code page lacks; musl writes "*" for it
    // and counts it as an irreversible conversion. Either way the state is
    // reset for the next character.
    const bool converted = iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left) == 0;
    const std::size_t length = sizeof out - out_left;
    if (!converted || length == 0 || length > 2) {
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      return -1;
    }
    return length == 2 ? out[0] << 8 | out[1] : out[0];
  }

 private:
  iconv_t cd_;
};

}  // namespace

int Cp932Of(char32_t c) {
  static CharacterConversion conversion;
  return conversion.Cp932Of(c);
}

char32_t CodePointOfCp932(int code) {
  if (code < 0x80 || code > 0xFFFF) return 0;
  static const iconv_t cd = [] {
    const iconv_t cp932 = iconv_open("UTF-32LE", "CP932");
    return cp932 != iconv_t(-1) ? cp932 : iconv_open("UTF-32LE", "SHIFT_JIS");
  }();
  if (cd == iconv_t(-1)) return 0;
  unsigned char in[2] = {static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code)};
  unsigned char out[4];
  char* in_ptr = reinterpret_cast<char*>(code > 0xFF ? in : in + 1);
  char* out_ptr = reinterpret_cast<char*>(out);
  size_t in_left = code > 0xFF ? 2 : 1, out_left = sizeof out;
  const bool converted = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) != size_t(-1) && in_left == 0;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (!converted || out_left != 0) return 0;
  return char32_t(out[0]) | char32_t(out[1]) << 8 | char32_t(out[2]) << 16 | char32_t(out[3]) << 24;
}

// The character set here is the LC_TIME locale's, which may change between
// two texts, and there are few texts: the date at boot and the time of each
// completed game. So each opens a conversion of its own rather than keep one
// from a character set that may no longer be the locale's.
std::optional<std::string> Cp932FromCodeset(std::string_view text, const char* codeset) {
  const iconv_t cd = OpenToCp932(codeset);
  if (cd == iconv_t(-1)) return std::nullopt;
  // No character takes more than two bytes in code page 932, nor less than
  // one in any character set.
  std::string out(2 * text.size(), '\0');
  char* in_ptr = const_cast<char*>(text.data());
  char* out_ptr = out.data();
  size_t in_left = text.size(), out_left = out.size();
  // Whole: nothing failed, and nothing was substituted (musl's way).
  const bool whole = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) == 0;
  iconv_close(cd);
  if (!whole) return std::nullopt;
  out.resize(out.size() - out_left);
  return out;
}

}  // namespace platform
