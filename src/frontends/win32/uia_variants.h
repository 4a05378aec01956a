// The values of UI Automation's properties, as VARIANTs that UI Automation
// frees itself.
#pragma once

#include <string>

#include "frontends/win32/ui_automation.h"
#include "frontends/win32/utf16.h"

namespace platform {

inline VARIANT IntegerVariant(long value) {
  VARIANT v{};
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

inline VARIANT BooleanVariant(bool value) {
  VARIANT v{};
  v.vt = VT_BOOL;
  v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

// Empty (VT_EMPTY) where Windows has no memory for the string.
inline VARIANT TextVariant(const UiAutomation& uia, const std::string& utf8) {
  VARIANT v{};
  v.bstrVal = uia.SysAllocString(Utf16FromUtf8(utf8).c_str());
  if (v.bstrVal) v.vt = VT_BSTR;
  return v;
}

}  // namespace platform
