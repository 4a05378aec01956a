/*
 * Finds the UI Automation and string functions at run time and keeps them in one table for the
 * whole program. Load() fills the table on its first call, and Loaded() only looks at it. The
 * libraries are not freed after that, since the table's pointers lead into them.
 */
#include "frontends/win32/ui_automation.h"

#include <optional>

namespace platform {
namespace {

// Only from System32, never from beside the program or the current folder.
HMODULE SystemLibrary(const wchar_t* name) { return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32); }

template <typename Function>
void Find(HMODULE library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

std::optional<UiAutomation> Libraries() {
  HMODULE core = SystemLibrary(L"uiautomationcore.dll"), strings = SystemLibrary(L"oleaut32.dll");
  if (!core || !strings) return std::nullopt;
  UiAutomation uia{};
  Find(core, "UiaReturnRawElementProvider", uia.ReturnRawElementProvider);
  Find(core, "UiaHostProviderFromHwnd", uia.HostProviderFromHwnd);
  Find(core, "UiaClientsAreListening", uia.ClientsAreListening);
  Find(core, "UiaRaiseNotificationEvent", uia.RaiseNotificationEvent);
  Find(core, "UiaDisconnectProvider", uia.DisconnectProvider);
  Find(strings, "SysAllocString", uia.SysAllocString);
  Find(strings, "SysFreeString", uia.SysFreeString);
  Find(strings, "SafeArrayCreateVector", uia.SafeArrayCreateVector);
  // RaiseNotificationEvent and DisconnectProvider are not required here, so they can be null in a
  // loaded table and callers must test them.
  if (!uia.ReturnRawElementProvider || !uia.HostProviderFromHwnd || !uia.ClientsAreListening || !uia.SysAllocString ||
      !uia.SysFreeString || !uia.SafeArrayCreateVector) {
    return std::nullopt;
  }
  return uia;
}

// Kept apart from `loaded` so that a failed attempt is remembered too and not repeated.
bool tried = false;
std::optional<UiAutomation> loaded;

}  // namespace

const UiAutomation* UiAutomation::Load() {
  if (!tried) loaded = Libraries();
  tried = true;
  return Loaded();
}

const UiAutomation* UiAutomation::Loaded() { return loaded ? &*loaded : nullptr; }

}  // namespace platform
