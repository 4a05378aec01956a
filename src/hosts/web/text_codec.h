// Code page 932 read back into Unicode, in the browser's host: the page
// tells assistive technology what the screen shows (frontends/web).
#pragma once

namespace platform {

// The character of one code page 932 byte, or lead << 8 | trail, beyond
// ASCII; 0 where the code page has none.
char32_t CodePointOfCp932(int code);

}  // namespace platform
