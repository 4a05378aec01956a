// The locale's time formats made fit for a duration, on the formats the C
// library's locales use and on what the format language allows.
#include "hosts/posix/duration_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DurationFormat, DropsTheZoneAlwaysAndTheClockHalfFromADayOn) {
  struct Case {
    const char* time_format;         // T_FMT
    const char* twelve_hour_format;  // T_FMT_AMPM
    const char* under_a_day;
    const char* day_or_more;
  };
  const Case cases[] = {
      {"%H:%M:%S", "%I:%M:%S %p", "%H:%M:%S", "%H:%M:%S"},
      {"%T", "", "%T", "%T"},
      // %r is the 12-hour format, or the C library's own where none is named.
      {"%r", "%I:%M:%S %p", "%I:%M:%S %p", "%H:%M:%S"},
      {"%r", "", "%I:%M:%S %p", "%H:%M:%S"},
      {"%r", "%l:%M:%S %P %Z", "%l:%M:%S %P", "%k:%M:%S"},
      // The zone and the marker take their spaces with them, on either side.
      {"%I:%M:%S %p %Z", "", "%I:%M:%S %p", "%H:%M:%S"},
      {"%Z %I:%M:%S %p", "", "%I:%M:%S %p", "%H:%M:%S"},
      {"%p %I時%M分%S秒 %Z", "", "%p %I時%M分%S秒", "%H時%M分%S秒"},
      {"%p%I.%M.%S %Z", "", "%p%I.%M.%S", "%H.%M.%S"},
      {"%H时%M分%S秒 %Z", "", "%H时%M分%S秒", "%H时%M分%S秒"},
      {"kl. %H.%M %z", "", "kl. %H.%M", "kl. %H.%M"},
      // Punctuation goes only where it was all that joined the two.
      {"%I:%M:%S.%p %Z", "", "%I:%M:%S.%p", "%H:%M:%S"},
      {"%H:%M:%S h. %Z", "", "%H:%M:%S h.", "%H:%M:%S h."},
      // Flags, widths and the O modifier stay with their conversion.
      {"%-l:%M:%S %p", "", "%-l:%M:%S %p", "%-k:%M:%S"},
      {"%OI:%OM:%OS %p", "", "%OI:%OM:%OS %p", "%OH:%OM:%OS"},
      {"%_3I:%M %Ez", "", "%_3I:%M", "%_3H:%M"},
      // A literal percent sign is text, however it is followed.
      {"%H:%M:%S %%p %%Z", "", "%H:%M:%S %%p %%Z", "%H:%M:%S %%p %%Z"},
      {"%H:%M:%S %", "", "%H:%M:%S %", "%H:%M:%S %"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.time_format) + " / " + c.twelve_hour_format);
    EXPECT_EQ(platform::DurationFormat(c.time_format, c.twelve_hour_format, false), c.under_a_day);
    EXPECT_EQ(platform::DurationFormat(c.time_format, c.twelve_hour_format, true), c.day_or_more);
  }
}

}  // namespace
