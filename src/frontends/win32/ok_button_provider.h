// The help window's OK box as UI Automation sees it: a button named "OK"
// whose Invoke pattern clicks the box, closing the window as a click there
// does; where it lies on the screen follows the window's scale and place.
#pragma once

#include <atomic>

#include "frontends/win32/window_provider.h"

namespace platform {

// The Invoke pattern, which mingw-w64's headers of Debian 12 leave out.
struct IInvokeProvider : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};
inline constexpr IID kIidInvokeProvider = {0x54fcb24b, 0xe18e, 0x47a2, {0xb4, 0xd3, 0xec, 0xcb, 0xe7, 0x75, 0x99, 0xa2}};

class OkButtonProvider final : public IRawElementProviderSimple,
                               public IRawElementProviderFragment,
                               public IInvokeProvider {
 public:
  // Keeps `window` for as long as it lives.
  explicit OkButtonProvider(WindowProvider& window) : window_(window) { window_.AddRef(); }

  // IUnknown.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override;
  // IRawElementProviderSimple.
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override;
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* out) override;
  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** out) override;
  // IRawElementProviderFragment.
  HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection direction, IRawElementProviderFragment** out) override;
  HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** out) override;
  HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* out) override;
  HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** out) override;
  HRESULT STDMETHODCALLTYPE SetFocus() override;
  HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** out) override;
  // IInvokeProvider.
  HRESULT STDMETHODCALLTYPE Invoke() override;

 private:
  ~OkButtonProvider() { window_.Release(); }
  // The box's part that takes a click, in window pixels now.
  Rect Box() const;

  WindowProvider& window_;
  std::atomic<ULONG> references_ = 1;
};

}  // namespace platform
