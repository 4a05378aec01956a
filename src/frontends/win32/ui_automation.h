// UI Automation as Windows' own uiautomationcore.dll gives it, loaded only
// once someone may listen: the first time a client asks a window for its
// provider, or at start when Windows says a screen reader runs. A program
// nobody reads pays nothing for it, and no import of it is needed.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <uiautomationcore.h>

namespace platform {

// What mingw-w64's headers of Debian 12 leave out (their
// uiautomationcoreapi.h, which has some of it, names a parameter `new` and
// so cannot be read as C++).
inline constexpr LONG kUiaRootObjectId = -25;
inline constexpr int kUiaAppendRuntimeId = 3;
inline constexpr HRESULT kUiaElementNotAvailable = static_cast<HRESULT>(0x80040201);
inline constexpr long kUiaWindowControlTypeId = 50032;
inline constexpr long kUiaButtonControlTypeId = 50000;
enum UiaNotificationKind { kNotificationKindOther = 4 };
enum UiaNotificationProcessing { kNotificationProcessingImportantAll = 0 };

struct UiAutomation {
  LRESULT(WINAPI* ReturnRawElementProvider)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*);
  HRESULT(WINAPI* HostProviderFromHwnd)(HWND, IRawElementProviderSimple**);
  BOOL(WINAPI* ClientsAreListening)();
  // Null before Windows 10 version 1709, and on Wine 8.0.
  HRESULT(WINAPI* RaiseNotificationEvent)(IRawElementProviderSimple*, UiaNotificationKind, UiaNotificationProcessing,
                                          BSTR text, BSTR activity_id);
  // Null before Windows 8.
  HRESULT(WINAPI* DisconnectProvider)(IRawElementProviderSimple*);
  // The strings and arrays UI Automation frees, from oleaut32.dll.
  BSTR(WINAPI* SysAllocString)(const OLECHAR*);
  void(WINAPI* SysFreeString)(BSTR);
  SAFEARRAY*(WINAPI* SafeArrayCreateVector)(VARTYPE, LONG lower_bound, ULONG count);

  // Loads the libraries, once; null where Windows has none.
  static const UiAutomation* Load();
  // Null until Load has found them.
  static const UiAutomation* Loaded();
};

}  // namespace platform
