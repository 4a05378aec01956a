// A UI Automation client for the end-to-end tests, as far as Wine 8.0 has
// one: its uiautomationcore.dll finds a window's element through the
// window's WM_GETOBJECT (UiaNodeFromHandle) and reads its properties from
// the program's provider, across the processes; it has no COM client
// (CUIAutomation), no patterns and no notification events.
//
//   uia_probe.exe CLASS
//
// Prints, for each visible top-level window of window class CLASS, a line
// "window" and then one line a property, "Name=...", as UTF-8 with
// backslash and new line written \\ and \n; a property the element does not
// have is left out, and a window with no element prints "element=none".
// Exit status 2 when uiautomationcore.dll is missing.
#include <windows.h>
#include <ole2.h>
#include <uiautomationclient.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

DECLARE_HANDLE(Node);
using NodeFromHandle = HRESULT(WINAPI*)(HWND, Node*);
using GetPropertyValue = HRESULT(WINAPI*)(Node, PROPERTYID, VARIANT*);
using NodeRelease = BOOL(WINAPI*)(Node);

struct Windows {
  const wchar_t* class_name;
  std::vector<HWND> found;
};

BOOL CALLBACK Collect(HWND hwnd, LPARAM param) {
  auto& windows = *reinterpret_cast<Windows*>(param);
  wchar_t name[64];
  if (IsWindowVisible(hwnd) && GetClassNameW(hwnd, name, 64) && lstrcmpW(name, windows.class_name) == 0) {
    windows.found.push_back(hwnd);
  }
  return TRUE;
}

std::string Utf8(const wchar_t* text, UINT length) {
  std::string out(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text, int(length), nullptr, 0, nullptr, nullptr)),
                  '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, int(length), out.data(), int(out.size()), nullptr, nullptr);
  std::string escaped;
  for (char c : out) {
    if (c == '\\') escaped += "\\\\";
    else if (c == '\n') escaped += "\\n";
    else escaped += c;
  }
  return escaped;
}

void* Find(HMODULE library, const char* name) { return reinterpret_cast<void*>(GetProcAddress(library, name)); }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 1;
  HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
  if (!core) return 2;
  const auto node_from_handle = reinterpret_cast<NodeFromHandle>(Find(core, "UiaNodeFromHandle"));
  const auto get_property = reinterpret_cast<GetPropertyValue>(Find(core, "UiaGetPropertyValue"));
  const auto release = reinterpret_cast<NodeRelease>(Find(core, "UiaNodeRelease"));
  if (!node_from_handle || !get_property || !release) return 2;
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);

  const struct {
    const char* name;
    PROPERTYID id;
  } properties[] = {
      {"ControlType", UIA_ControlTypePropertyId}, {"Name", UIA_NamePropertyId},
      {"IsDialog", UIA_IsDialogPropertyId},       {"HelpText", UIA_HelpTextPropertyId},
      {"FullDescription", UIA_FullDescriptionPropertyId},
  };
  Windows windows{argv[1], {}};
  EnumWindows(&Collect, reinterpret_cast<LPARAM>(&windows));
  std::string out;
  for (HWND hwnd : windows.found) {
    out += "window\n";
    Node node = nullptr;
    if (FAILED(node_from_handle(hwnd, &node)) || !node) {
      out += "element=none\n";
      continue;
    }
    for (const auto& property : properties) {
      VARIANT v{};
      if (FAILED(get_property(node, property.id, &v))) continue;
      if (v.vt == VT_I4) out += std::string(property.name) + "=" + std::to_string(v.lVal) + "\n";
      if (v.vt == VT_BOOL) out += std::string(property.name) + "=" + (v.boolVal ? "1" : "0") + "\n";
      if (v.vt == VT_BSTR) out += std::string(property.name) + "=" + Utf8(v.bstrVal, SysStringLen(v.bstrVal)) + "\n";
      VariantClear(&v);
    }
    release(node);
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  CoUninitialize();
  return 0;
}
