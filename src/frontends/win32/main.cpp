// uzu15 on Windows: the 15 puzzle on an imaginary early-1980s 8-bit
// microcomputer, in a Win32 window.
#include <windows.h>

#include <clocale>
#include <string>

#include "app/options.h"
#include "app/play.h"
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

// Whether text written by the program reaches anyone: through a standard
// handle it was given, or the console of the program that started it.
// Started from Explorer or a shortcut, it has neither.
bool HasConsole() {
  for (const DWORD which : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    const HANDLE handle = GetStdHandle(which);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN) return true;
  }
  return AttachConsole(ATTACH_PARENT_PROCESS) || GetLastError() == ERROR_ACCESS_DENIED;
}

void ShowAnswer(const Answer& answer) {
  switch (answer.outlet) {
    case Answer::Outlet::kStandardOutput: WriteOut(STD_OUTPUT_HANDLE, answer.text); break;
    case Answer::Outlet::kStandardError: WriteOut(STD_ERROR_HANDLE, answer.text); break;
    case Answer::Outlet::kMessageBox: {
      // The arguments come in the ANSI code page, and so does the text.
      std::wstring text(static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, answer.text.c_str(), -1, nullptr, 0)),
                        L'\0');
      MultiByteToWideChar(CP_ACP, 0, answer.text.c_str(), -1, text.data(), static_cast<int>(text.size()));
      MessageBoxW(nullptr, text.c_str(), L"uzu15", MB_OK | (answer.exit_status ? MB_ICONERROR : MB_ICONINFORMATION));
      break;
    }
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const CommandLine line = ParseCommandLine(__argc, __argv, OptionStyle::kWindows);
  if (line.action != CommandLine::Action::kPlay) {
    const Answer answer = AnswerTo(line, HasConsole());
    ShowAnswer(answer);
    return answer.exit_status;
  }
  // Dates and times follow the user's regional settings.
  std::setlocale(LC_ALL, "");
  platform::Win32Port port;
  return PlayOnDesk(
      port, line.display, {TForm1::kWidth, TForm1::kHeight},
      [](platform::Desk& desk) {
        TForm1 form(desk);
        desk.Run(form.Window());
      },
      [](const std::string& text) { WriteOut(STD_ERROR_HANDLE, text); });
}
