#include "platform/text_codec.h"

#include <iconv.h>

#include <cwchar>
#include <cstdint>

namespace platform {
namespace {

// One conversion from UTF-32 to code page 932, character by character so
// that a character the code page lacks costs only itself.
class Cp932Encoder {
 public:
  explicit Cp932Encoder(Unmapped unmapped = Unmapped::kQuestionMark)
      : cd_(iconv_open("CP932", "UTF-32LE")), unmapped_(unmapped) {}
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
    if (cd_ == iconv_t(-1) || iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left) == size_t(-1)) {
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

// Decodes one UTF-8 sequence at text[i], advancing i; a malformed byte
// decodes as U+FFFD so that it is shown as "?" rather than dropped silently.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  const unsigned char b0 = text[i++];
  if (b0 < 0x80) return b0;
  int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
  if (extra < 0 || b0 > 0xF4) return U'\uFFFD';
  char32_t c = b0 & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return U'\uFFFD';
    c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return c;
}

}  // namespace

std::string Cp932FromUtf8(std::string_view utf8, Unmapped unmapped) {
  Cp932Encoder encoder(unmapped);
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) encoder.Append(DecodeUtf8(utf8, i), out);
  return out;
}

std::string Cp932FromLocale(std::string_view text) {
  Cp932Encoder encoder;
  std::string out;
  std::mbstate_t state{};
  std::size_t i = 0;
  while (i < text.size()) {
    wchar_t wc;
    const std::size_t n = std::mbrtowc(&wc, text.data() + i, text.size() - i, &state);
    if (n == std::size_t(-1) || n == std::size_t(-2)) {
      out += '?';
      state = {};
      ++i;
      continue;
    }
    // glibc's wchar_t is UCS-4, so it is the character's code point.
    encoder.Append(static_cast<char32_t>(wc), out);
    i += n == 0 ? 1 : n;
  }
  return out;
}

}  // namespace platform
