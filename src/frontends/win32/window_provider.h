// One window as UI Automation sees it: an element of control type Window
// named by its caption (a window without one, by the first line of its
// text), the screen's whole text as its help text and full description,
// for a screen reader that reads the focused window; the rest (where it is,
// whether it has the focus) Windows' own provider for the window tells.
// A window owned by the main one, the help window, is a dialog with one
// child, its OK button (ok_button_provider.h). What the screen says as it
// changes is raised as notifications on it (Announce).
#pragma once

#include <atomic>
#include <string>

#include "frontends/win32/ui_automation.h"
#include "platform/port.h"

namespace platform {

class WindowProvider final : public IRawElementProviderSimple,
                             public IRawElementProviderFragment,
                             public IRawElementProviderFragmentRoot {
 public:
  WindowProvider(const UiAutomation& uia, DeskEntries& desk, HWND hwnd, WindowEntries& window, bool dialog)
      : uia_(uia), desk_(desk), hwnd_(hwnd), window_(&window), dialog_(dialog) {}

  const UiAutomation& Uia() const { return uia_; }
  DeskEntries& Desk() const { return desk_; }
  HWND Handle() const { return hwnd_; }
  // Null once the window is gone.
  WindowEntries* Window() const { return window_; }

  // The window is going: UI Automation lets go of it, and a client still
  // holding the element is told it is not available any more.
  void Detach();
  // Raises `utf8` as a notification, where Windows can (Win32Port::Listens
  // says whether a client listens).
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
  // IRawElementProviderFragment: the window's frame and runtime id are
  // the host's.
  HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection direction, IRawElementProviderFragment** out) override;
  HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** out) override;
  HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* out) override;
  HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** out) override;
  HRESULT STDMETHODCALLTYPE SetFocus() override;
  HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** out) override;
  // IRawElementProviderFragmentRoot.
  HRESULT STDMETHODCALLTYPE ElementProviderFromPoint(double x, double y, IRawElementProviderFragment** out) override;
  HRESULT STDMETHODCALLTYPE GetFocus(IRawElementProviderFragment** out) override;

 private:
  ~WindowProvider() = default;
  // The caption, or where there is none the first line of the text.
  std::string Name() const;

  // The help window's OK button, a new element each time asked (UI
  // Automation knows it again by its runtime id); none for the main window.
  IRawElementProviderFragment* Button();

  const UiAutomation& uia_;
  DeskEntries& desk_;
  HWND hwnd_;
  WindowEntries* window_;  // null once detached
  bool dialog_;
  // UI Automation may let go of the element on another thread.
  std::atomic<ULONG> references_ = 1;
};

}  // namespace platform
