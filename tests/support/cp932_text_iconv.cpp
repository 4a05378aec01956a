/*
 * Converts the text in a single iconv call, into a buffer sized beforehand.
 */
#include "support/cp932_text.h"

#include "support/cp932_iconv.h"

namespace test_support {

std::string Utf8FromCp932(std::string_view sjis) {
  iconv_t cd = OpenUtf8FromCp932();
  // Three bytes per input byte always suffice: a half-width katakana grows from 1 byte to 3, a
  // kanji from 2 to 3.
  std::string out(sjis.size() * 3, '\0');
  char* in = const_cast<char*>(sjis.data());
  char* o = out.data();
  size_t in_left = sjis.size(), out_left = out.size();
  const bool ok = iconv(cd, &in, &in_left, &o, &out_left) != size_t(-1);
  iconv_close(cd);
  if (!ok) return "(not Shift-JIS)";
  out.resize(out.size() - out_left);
  return out;
}

}  // namespace test_support
