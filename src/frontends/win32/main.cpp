// uzu15 on Windows: the 15 puzzle on an imaginary early-1980s 8-bit
// microcomputer, in a Win32 window.
#include <windows.h>

#include <clocale>
#include <string>

#include "app/options.h"
#include "console/main_window.h"
#include "frontends/win32/win32_platform.h"

namespace {

// A GUI program has no console of its own: text goes to where the standard
// handle leads (a pipe or file it was given), or else to the console of the
// program that started it, if that has one.
void WriteOut(DWORD which, const std::string& text) {
  HANDLE handle = GetStdHandle(which);
  bool opened = false;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || GetFileType(handle) == FILE_TYPE_UNKNOWN) {
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) return;
    handle = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                         nullptr);
    if (handle == INVALID_HANDLE_VALUE) return;
    opened = true;
  }
  DWORD written;
  WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  if (opened) CloseHandle(handle);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const CommandLine line = ParseCommandLine(__argc, __argv);
  switch (line.action) {
    case CommandLine::Action::kHelp:
      WriteOut(STD_OUTPUT_HANDLE, UsageText());
      return 0;
    case CommandLine::Action::kVersion:
      WriteOut(STD_OUTPUT_HANDLE, VersionText());
      return 0;
    case CommandLine::Action::kError:
      WriteOut(STD_ERROR_HANDLE, "uzu15: " + line.error + "\n");
      return kUsageExitStatus;
    case CommandLine::Action::kPlay:
      break;
  }
  // Dates and times follow the user's regional settings.
  std::setlocale(LC_ALL, "");
  platform::Win32Port port;
  try {
    platform::Desk desk(port, line.display);
    TForm1 form(desk);
    desk.Run(form.Window());
  } catch (const platform::WindowFailure& failure) {
    WriteOut(STD_ERROR_HANDLE, std::string("uzu15: ") + failure.what() + "\n");
    return 1;
  }
  return 0;
}
