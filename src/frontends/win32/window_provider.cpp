/*
 * Answers UI Automation's questions about one window from the desk's live layout and rows, and
 * raises notifications on the same element. Clients may hold the element longer than the window
 * exists, so its life is counted by references while window_ says whether there is still a window
 * to describe. Detach clears that pointer, after which the methods that need the window answer
 * that the element is not available. A dialog also hands out a button element, reached by
 * navigation or by a point on the screen.
 */
#include "frontends/win32/window_provider.h"

#include <uiautomationclient.h>

#include "frontends/win32/ok_button_provider.h"
#include "frontends/win32/uia_variants.h"
#include "frontends/win32/utf16.h"
#include "platform/speech.h"

namespace platform {
namespace {

// Narrator and the other readers keep apart what one activity said.
constexpr wchar_t kActivity[] = L"uzu15.screen";

}  // namespace

void WindowProvider::Detach() {
  // Cleared before UI Automation is told, so a call arriving during the disconnection already
  // finds the window gone.
  window_ = nullptr;
  // UI Automation's hold on the window's element ends with the window.
  uia_.ReturnRawElementProvider(hwnd_, 0, 0, nullptr);
  if (uia_.DisconnectProvider) uia_.DisconnectProvider(this);
}

void WindowProvider::Announce(const std::string& utf8) {
  if (!window_ || !uia_.RaiseNotificationEvent) return;
  const std::wstring text = Utf16FromUtf8(utf8);
  // Both strings stay owned here and are freed whether or not the event was raised; SysFreeString
  // accepts null, so one failed allocation needs no case of its own.
  BSTR said = uia_.SysAllocString(text.c_str()), activity = uia_.SysAllocString(kActivity);
  if (said && activity) {
    uia_.RaiseNotificationEvent(this, kNotificationKindOther, kNotificationProcessingImportantAll, said, activity);
  }
  uia_.SysFreeString(said);
  uia_.SysFreeString(activity);
}

HRESULT WindowProvider::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  // IUnknown goes by way of one fixed base, because COM compares that pointer to tell whether two
  // interfaces belong to the same object.
  if (iid == IID_IUnknown || iid == IID_IRawElementProviderSimple) {
    *out = static_cast<IRawElementProviderSimple*>(this);
  } else if (iid == IID_IRawElementProviderFragment) {
    *out = static_cast<IRawElementProviderFragment*>(this);
  } else if (iid == IID_IRawElementProviderFragmentRoot) {
    *out = static_cast<IRawElementProviderFragmentRoot*>(this);
  } else {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

// The count starts at 1 for the creator, which gives that reference up after Detach. The new count
// is kept in a local because no member may be read once the object is deleted.
ULONG WindowProvider::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT WindowProvider::get_ProviderOptions(ProviderOptions* options) {
  if (!options) return E_POINTER;
  *options = ProviderOptions_ServerSideProvider;
  return S_OK;
}

// Success with a null pointer means that the pattern is not supported.
HRESULT WindowProvider::GetPatternProvider(PATTERNID, IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return window_ ? S_OK : kUiaElementNotAvailable;
}

// Reads window_ unchecked, so callers test it first. Without a caption, "  AB\nCD" gives "AB": the
// text is cut at the first line break, then leading spaces go. A line of spaces alone becomes
// empty, as npos erases all of it.
std::string WindowProvider::Name() const {
  if (!window_->Layout().caption.empty()) return window_->Layout().caption;
  const std::string text = ScreenText(window_->Rows());
  std::string line = text.substr(0, text.find('\n'));
  line.erase(0, line.find_first_not_of(' '));
  return line;
}

HRESULT WindowProvider::GetPropertyValue(PROPERTYID property, VARIANT* out) {
  if (!out) return E_POINTER;
  *out = VARIANT{};  // VT_EMPTY: none of this provider's
  if (!window_) return kUiaElementNotAvailable;
  switch (property) {
    case UIA_ControlTypePropertyId: *out = IntegerVariant(kUiaWindowControlTypeId); break;
    case UIA_NamePropertyId: *out = TextVariant(uia_, Name()); break;
    case UIA_IsDialogPropertyId: *out = BooleanVariant(dialog_); break;
    case UIA_HelpTextPropertyId:
    case UIA_FullDescriptionPropertyId: {
      *out = TextVariant(uia_, ScreenText(window_->Rows()));
      break;
    }
    case UIA_IsKeyboardFocusablePropertyId: *out = BooleanVariant(true); break;
    default: break;
  }
  return S_OK;
}

HRESULT WindowProvider::get_HostRawElementProvider(IRawElementProviderSimple** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!window_) return kUiaElementNotAvailable;
  return uia_.HostProviderFromHwnd(hwnd_, out);
}

// The caller owns the reference to the new element and must pass it on or release it.
IRawElementProviderFragment* WindowProvider::Button() {
  return dialog_ ? static_cast<IRawElementProviderFragment*>(new OkButtonProvider(*this)) : nullptr;
}

HRESULT WindowProvider::Navigate(NavigateDirection direction, IRawElementProviderFragment** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!window_) return kUiaElementNotAvailable;
  // Its parent and siblings are the host's to tell.
  if (direction == NavigateDirection_FirstChild || direction == NavigateDirection_LastChild) *out = Button();
  return S_OK;
}

HRESULT WindowProvider::GetRuntimeId(SAFEARRAY** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return window_ ? S_OK : kUiaElementNotAvailable;
}

HRESULT WindowProvider::get_BoundingRectangle(UiaRect* out) {
  if (!out) return E_POINTER;
  *out = UiaRect{};
  return window_ ? S_OK : kUiaElementNotAvailable;
}

HRESULT WindowProvider::GetEmbeddedFragmentRoots(SAFEARRAY** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return S_OK;
}

// The window takes the focus as Windows gives it.
HRESULT WindowProvider::SetFocus() { return window_ ? S_OK : kUiaElementNotAvailable; }

// Answers even after Detach, since it needs only the element itself.
HRESULT WindowProvider::get_FragmentRoot(IRawElementProviderFragmentRoot** out) {
  if (!out) return E_POINTER;
  *out = this;
  AddRef();
  return S_OK;
}

HRESULT WindowProvider::ElementProviderFromPoint(double x, double y, IRawElementProviderFragment** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!window_) return kUiaElementNotAvailable;
  // The button is tried before the window, which takes every other point. Right and bottom edges
  // are outside: with left 100 and width 50, x = 149 hits and 150 does not.
  if (IRawElementProviderFragment* button = Button()) {
    UiaRect r{};
    button->get_BoundingRectangle(&r);
    if (x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height) {
      *out = button;
      return S_OK;
    }
    // On a miss the button was made only for measuring, so its reference is dropped here.
    button->Release();
  }
  *out = static_cast<IRawElementProviderFragment*>(this);
  AddRef();
  return S_OK;
}

// The window itself has the focus, never the button: no key presses it.
HRESULT WindowProvider::GetFocus(IRawElementProviderFragment** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return S_OK;
}

}  // namespace platform
