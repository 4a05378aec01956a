#include "platform/text_codec.h"

#include <iconv.h>

#include <cstdint>
#include <cwchar>

#include "hosts/posix/locale_codec.h"
#include "platform/utf8.h"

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

}  // namespace

std::string Cp932FromUtf8(std::string_view utf8, Unmapped unmapped) {
  Cp932Encoder encoder(unmapped);
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) encoder.Append(NextCodePoint(utf8, i), out);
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
