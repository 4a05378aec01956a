/*
 * Answers UI Automation's calls about the OK box drawn inside the help window, as a child element
 * of the window's own provider. It keeps a reference to that provider and asks it for the window
 * anew in each call that depends on one; once Window() is null, those calls return
 * kUiaElementNotAvailable. Box() turns the box's place in the picture into window pixels, and both
 * the reported rectangle and Invoke's click start from it, so they agree at whatever scale the
 * window has.
 */
#include "frontends/win32/ok_button_provider.h"

#include <uiautomationclient.h>

#include "frontends/win32/uia_variants.h"
#include "help/help_form.h"

namespace platform {

// Each interface is a separate base with its own IUnknown part, so the cast decides which pointer
// the caller gets. IUnknown goes through one fixed base because COM compares objects by that
// pointer.
HRESULT OkButtonProvider::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IRawElementProviderSimple) {
    *out = static_cast<IRawElementProviderSimple*>(this);
  } else if (iid == IID_IRawElementProviderFragment) {
    *out = static_cast<IRawElementProviderFragment*>(this);
  } else if (iid == kIidInvokeProvider) {
    *out = static_cast<IInvokeProvider*>(this);
  } else {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

// The count starts at 1 for the creator. It is copied to `left` because no member may be read
// after the delete, whose destructor gives the window's reference back.
ULONG OkButtonProvider::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT OkButtonProvider::get_ProviderOptions(ProviderOptions* options) {
  if (!options) return E_POINTER;
  *options = ProviderOptions_ServerSideProvider;
  return S_OK;
}

HRESULT OkButtonProvider::GetPatternProvider(PATTERNID pattern, IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!window_.Window()) return kUiaElementNotAvailable;
  // For another pattern the null with S_OK says that it is unsupported.
  if (pattern == UIA_InvokePatternId) {
    *out = static_cast<IInvokeProvider*>(this);
    AddRef();
  }
  return S_OK;
}

HRESULT OkButtonProvider::GetPropertyValue(PROPERTYID property, VARIANT* out) {
  if (!out) return E_POINTER;
  *out = VARIANT{};  // VT_EMPTY: UI Automation's default
  if (!window_.Window()) return kUiaElementNotAvailable;
  switch (property) {
    case UIA_ControlTypePropertyId: *out = IntegerVariant(kUiaButtonControlTypeId); break;
    case UIA_NamePropertyId: *out = TextVariant(window_.Uia(), "OK"); break;
    case UIA_IsEnabledPropertyId: *out = BooleanVariant(true); break;
    // No key reaches it: it is pressed through its pattern, or by the mouse.
    case UIA_IsKeyboardFocusablePropertyId: *out = BooleanVariant(false); break;
    default: break;
  }
  return S_OK;
}

// Not a window of its own: nothing hosts it.
HRESULT OkButtonProvider::get_HostRawElementProvider(IRawElementProviderSimple** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return S_OK;
}

HRESULT OkButtonProvider::Navigate(NavigateDirection direction, IRawElementProviderFragment** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!window_.Window()) return kUiaElementNotAvailable;
  // The parent is the only neighbour; other directions give null with S_OK. The pointer handed out
  // carries its own reference, which the caller releases.
  if (direction == NavigateDirection_Parent) {
    *out = static_cast<IRawElementProviderFragment*>(&window_);
    window_.AddRef();
  }
  return S_OK;
}

// Unique within the window, which UI Automation prefixes with its own.
HRESULT OkButtonProvider::GetRuntimeId(SAFEARRAY** out) {
  if (!out) return E_POINTER;
  *out = window_.Uia().SafeArrayCreateVector(VT_I4, 0, 2);
  if (!*out) return E_OUTOFMEMORY;
  int* id = static_cast<int*>((*out)->pvData);
  id[0] = kUiaAppendRuntimeId;
  id[1] = 1;
  return S_OK;
}

// Window() is dereferenced unchecked, so callers test it first. The box is shifted by the image's
// offset before scaling: with image_x 8, a left of 20 becomes 28.
Rect OkButtonProvider::Box() const {
  const WindowEntries& window = *window_.Window();
  const HelpOkBox& box = TForm2::kOkBox;
  const int x = window.Layout().image_x, y = window.Layout().image_y;
  return window.Picture().WindowRect({x + box.left, y + box.top, x + box.right, y + box.bottom});
}

HRESULT OkButtonProvider::get_BoundingRectangle(UiaRect* out) {
  if (!out) return E_POINTER;
  *out = UiaRect{};
  if (!window_.Window()) return kUiaElementNotAvailable;
  const Rect box = Box();
  // Only the corner needs converting, as UiaRect takes a width and height: x from 100 to 140 gives
  // 40.
  POINT origin{box.x0, box.y0};
  ClientToScreen(window_.Handle(), &origin);
  *out = {double(origin.x), double(origin.y), double(box.x1 - box.x0), double(box.y1 - box.y0)};
  return S_OK;
}

HRESULT OkButtonProvider::GetEmbeddedFragmentRoots(SAFEARRAY** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return S_OK;
}

HRESULT OkButtonProvider::SetFocus() { return window_.Window() ? S_OK : kUiaElementNotAvailable; }

HRESULT OkButtonProvider::get_FragmentRoot(IRawElementProviderFragmentRoot** out) {
  if (!out) return E_POINTER;
  *out = &window_;
  window_.AddRef();
  return S_OK;
}

// A click in the middle of the box, as the mouse makes one: the game's own
// test of the click closes the window.
HRESULT OkButtonProvider::Invoke() {
  WindowEntries* window = window_.Window();
  if (!window) return kUiaElementNotAvailable;
  const Rect box = Box();
  const int x = (box.x0 + box.x1) / 2, y = (box.y0 + box.y1) / 2;
  DeskEntries& desk = window_.Desk();
  desk.PointerMove(*window, x, y);
  desk.PointerPress(*window, x, y);
  desk.PointerRelease(*window, x, y);
  return S_OK;
}

}  // namespace platform
