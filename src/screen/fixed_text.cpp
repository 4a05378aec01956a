/*
 * Fills the cache on first use, even through const access.
 */
#include "screen/fixed_text.h"

#include "platform/text_codec.h"

const std::string& FixedText::Bytes() const {
  if (!bytes_) bytes_ = platform::Cp932FromUtf8(utf8_);
  return *bytes_;
}
