#include "platform/text_codec.h"

#include <iconv.h>

#include <cstdint>
#include <optional>

#include "hosts/posix/locale_codec.h"
#include "platform/utf8.h"

namespace platform {
namespace {

// A conversion to code page 932. glibc knows the code page by name; musl,
// the C library the unit tests run on as WebAssembly, only plain (JIS)
// Shift_JIS.
iconv_t OpenToCp932(const char* from) {
  const iconv_t cp932 = iconv_open("CP932", from);
  return cp932 != iconv_t(-1) ? cp932 : iconv_open("SHIFT_JIS", from);
}

// One conversion from UTF-32 to code page 932, character by character so
// that a character the code page lacks costs only itself.
class Cp932Encoder {
 public:
  explicit Cp932Encoder(Unmapped unmapped)
      : cd_(OpenToCp932("UTF-32LE")), unmapped_(unmapped) {}
  ~Cp932Encoder() {
    if (cd_ != iconv_t(-1)) iconv_close(cd_);
  }
  Cp932Encoder(const Cp932Encoder&) = delete;
  Cp932Encoder& operator=(const Cp932Encoder&) = delete;

  void Append(char32_t c, std::string& out) {
    if (c < 0x80) {
      out += char(c);
      return;
    }
    unsigned char in[4] = {static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8),
                           static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 24)};
    char buf[8];
    char* in_ptr = reinterpret_cast<char*>(in);
    char* out_ptr = buf;
    size_t in_left = sizeof in, out_left = sizeof buf;
    // glibc fails on a character the code page lacks; musl writes "*" for it
    // and counts it as an irreversible conversion.
    if (cd_ == iconv_t(-1) || iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left) != 0) {
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      if (unmapped_ == Unmapped::kQuestionMark) out += '?';
      return;
    }
    out.append(buf, out_ptr);
  }

 private:
  iconv_t cd_;
  Unmapped unmapped_;
};

}  // namespace

std::string Cp932FromUtf8(std::string_view utf8, Unmapped unmapped) {
  Cp932Encoder encoder(unmapped);
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) encoder.Append(NextCodePoint(utf8, i), out);
  return out;
}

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
