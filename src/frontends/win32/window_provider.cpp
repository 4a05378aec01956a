#include "frontends/win32/window_provider.h"

#include <uiautomationclient.h>

#include "frontends/win32/utf16.h"
#include "platform/speech.h"

namespace platform {
namespace {

// Narrator and the other readers keep apart what one activity said.
constexpr wchar_t kActivity[] = L"uzu15.screen";

VARIANT Integer(long value) {
  VARIANT v{};  // VT_EMPTY
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

VARIANT Boolean(bool value) {
  VARIANT v{};  // VT_EMPTY
  v.vt = VT_BOOL;
  v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

}  // namespace

void WindowProvider::Detach() {
  window_ = nullptr;
  // UI Automation's hold on the window's element ends with the window.
  uia_.ReturnRawElementProvider(hwnd_, 0, 0, nullptr);
  if (uia_.DisconnectProvider) uia_.DisconnectProvider(this);
}

void WindowProvider::Announce(const std::string& utf8) {
  if (!window_ || !uia_.RaiseNotificationEvent || !uia_.ClientsAreListening()) return;
  const std::wstring text = Utf16FromUtf8(utf8);
  BSTR said = uia_.SysAllocString(text.c_str()), activity = uia_.SysAllocString(kActivity);
  if (said && activity) {
    uia_.RaiseNotificationEvent(this, kNotificationKindOther, kNotificationProcessingImportantAll, said, activity);
  }
  uia_.SysFreeString(said);
  uia_.SysFreeString(activity);
}

HRESULT WindowProvider::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IRawElementProviderSimple) {
    *out = static_cast<IRawElementProviderSimple*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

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

HRESULT WindowProvider::GetPatternProvider(PATTERNID, IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return window_ ? S_OK : kUiaElementNotAvailable;
}

std::string WindowProvider::Name() const {
  if (!window_->Layout().caption.empty()) return window_->Layout().caption;
  const std::vector<std::string>* rows = window_->Text();
  if (!rows) return {};
  const std::string text = ScreenText(*rows);
  std::string line = text.substr(0, text.find('\n'));
  line.erase(0, line.find_first_not_of(' '));
  return line;
}

VARIANT WindowProvider::Text(const std::string& utf8) const {
  VARIANT v{};  // VT_EMPTY
  v.bstrVal = uia_.SysAllocString(Utf16FromUtf8(utf8).c_str());
  if (v.bstrVal) v.vt = VT_BSTR;
  return v;
}

HRESULT WindowProvider::GetPropertyValue(PROPERTYID property, VARIANT* out) {
  if (!out) return E_POINTER;
  *out = VARIANT{};  // VT_EMPTY: none of this provider's
  if (!window_) return kUiaElementNotAvailable;
  switch (property) {
    case UIA_ControlTypePropertyId: *out = Integer(kUiaWindowControlTypeId); break;
    case UIA_NamePropertyId: *out = Text(Name()); break;
    case UIA_IsDialogPropertyId: *out = Boolean(dialog_); break;
    case UIA_HelpTextPropertyId:
    case UIA_FullDescriptionPropertyId: {
      const std::vector<std::string>* rows = window_->Text();
      *out = Text(rows ? ScreenText(*rows) : std::string());
      break;
    }
    case UIA_IsKeyboardFocusablePropertyId: *out = Boolean(true); break;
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

}  // namespace platform
