// Prints the user's short date picture as Windows (here Wine) holds it for
// the current locale, in UTF-8 on a line of its own (e.g. "yyyy/M/d"). The
// end-to-end tests build their expected date texts from it, so that they
// follow whatever the system under test says rather than a format of their
// own.
#include <windows.h>

#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return {};
  std::string out(static_cast<std::size_t>(n - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
  return out;
}

bool PrintPicture(HANDLE out, LCTYPE what) {
  wchar_t picture[128];
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, what, picture, 128) <= 0) return false;
  // Written with a bare line feed: the shell that reads it is not Windows'.
  const std::string line = Utf8(picture) + "\n";
  DWORD written = 0;
  return WriteFile(out, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) && written == line.size();
}

}  // namespace

int main() {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  return PrintPicture(out, LOCALE_SSHORTDATE) ? 0 : 1;
}
