// One window as UI Automation sees it: an element of control type Window
// named by its caption (a window without one, by the first line of its
// text), a dialog when it is owned by the main window, the screen's whole
// text as its help text and full description, for a screen reader that
// reads the focused window; the rest (where it is, whether it has the
// focus) Windows' own provider for the window tells. What the screen says
// as it changes is raised as notifications on it (Announce).
#pragma once

#include <atomic>
#include <string>

#include "frontends/win32/ui_automation.h"
#include "platform/port.h"

namespace platform {

class WindowProvider final : public IRawElementProviderSimple {
 public:
  WindowProvider(const UiAutomation& uia, HWND hwnd, const WindowEntries& window, bool dialog)
      : uia_(uia), hwnd_(hwnd), window_(&window), dialog_(dialog) {}

  // The window is going: UI Automation lets go of it, and a client still
  // holding the element is told it is not available any more.
  void Detach();
  // Raises `utf8` as a notification, where Windows can and a client listens.
  void Announce(const std::string& utf8);

  // IUnknown.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override;
  // IRawElementProviderSimple.
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override;
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* out) override;
  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** out) override;

 private:
  ~WindowProvider() = default;
  VARIANT Text(const std::string& utf8) const;
  std::string Name() const;

  const UiAutomation& uia_;
  HWND hwnd_;
  const WindowEntries* window_;  // null once detached
  bool dialog_;
  // UI Automation may hold the element from another thread.
  std::atomic<ULONG> references_ = 1;
};

}  // namespace platform
