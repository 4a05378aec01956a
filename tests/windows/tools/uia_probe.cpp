// A UI Automation client for the end-to-end tests, as far as Wine 8.0 has
// one: its uiautomationcore.dll finds a window's element through the
// window's WM_GETOBJECT (UiaNodeFromHandle) and reads its properties from
// the program's provider, across the processes, and walks to an element's
// first child (UiaNavigate); it has no COM client (CUIAutomation), no
// patterns and no notification events.
//
//   uia_probe.exe CLASS
//
// Prints, for each visible top-level window of window class CLASS, a line
// "window" and then one line a property, "Name=...", as UTF-8 with
// backslash and new line written \\ and \n, then those of its first child,
// "child.Name=..."; a property the element does not have is left out, and
// a window with no element prints "element=none". Exit status 2 when
// uiautomationcore.dll is missing.
#include <windows.h>
#include <ole2.h>
#include <uiautomationclient.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// What mingw-w64's headers of Debian 12 leave out of uiautomationcoreapi.h.
DECLARE_HANDLE(Node);
struct Condition {
  int type;  // 0: true for every element
};
struct CacheRequest {
  Condition* view;
  int scope;  // 1: the element itself
  PROPERTYID* properties;
  int property_count;
  PATTERNID* patterns;
  int pattern_count;
  int element_mode;  // 1: the elements themselves too
};
using NodeFromHandle = HRESULT(WINAPI*)(HWND, Node*);
using GetPropertyValue = HRESULT(WINAPI*)(Node, PROPERTYID, VARIANT*);
using NodeRelease = BOOL(WINAPI*)(Node);
using Navigate = HRESULT(WINAPI*)(Node, NavigateDirection, Condition*, CacheRequest*, SAFEARRAY**, BSTR*);
using NodeFromVariant = HRESULT(WINAPI*)(VARIANT*, Node*);

struct Property {
  const char* name;
  PROPERTYID id;
};
const Property kProperties[] = {
    {"ControlType", UIA_ControlTypePropertyId}, {"Name", UIA_NamePropertyId},
    {"IsDialog", UIA_IsDialogPropertyId},       {"HelpText", UIA_HelpTextPropertyId},
    {"FullDescription", UIA_FullDescriptionPropertyId},
};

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

// "Name=...\n", or nothing for a value of no type printed here.
std::string Line(const std::string& name, const VARIANT& v) {
  if (v.vt == VT_I4) return name + "=" + std::to_string(v.lVal) + "\n";
  if (v.vt == VT_BOOL) return name + "=" + (v.boolVal ? "1" : "0") + "\n";
  if (v.vt == VT_BSTR) return name + "=" + Utf8(v.bstrVal, SysStringLen(v.bstrVal)) + "\n";
  return {};
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 1;
  HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
  if (!core) return 2;
  const auto node_from_handle = reinterpret_cast<NodeFromHandle>(Find(core, "UiaNodeFromHandle"));
  const auto get_property = reinterpret_cast<GetPropertyValue>(Find(core, "UiaGetPropertyValue"));
  const auto release = reinterpret_cast<NodeRelease>(Find(core, "UiaNodeRelease"));
  const auto navigate = reinterpret_cast<Navigate>(Find(core, "UiaNavigate"));
  const auto node_of_variant = reinterpret_cast<NodeFromVariant>(Find(core, "UiaHUiaNodeFromVariant"));
  if (!node_from_handle || !get_property || !release || !navigate || !node_of_variant) return 2;
  // The lines of an element's properties, each name after `prefix`.
  const auto Properties = [&](Node node, const std::string& prefix) {
    std::string lines;
    for (const Property& property : kProperties) {
      VARIANT v{};
      if (FAILED(get_property(node, property.id, &v))) continue;
      lines += Line(prefix + property.name, v);
      VariantClear(&v);
    }
    return lines;
  };
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);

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
    out += Properties(node, "");
    Condition every{0};
    CacheRequest request{&every, 1, nullptr, 0, nullptr, 0, 1};
    SAFEARRAY* found = nullptr;
    BSTR tree = nullptr;
    // The child comes as the one element of the cache; its properties are
    // read from it as the window's are (Wine 8.0 caches none).
    if (SUCCEEDED(navigate(node, NavigateDirection_FirstChild, &every, &request, &found, &tree)) && found) {
      LONG first[2] = {0, 0};
      VARIANT element{};
      Node child = nullptr;
      if (SUCCEEDED(SafeArrayGetElement(found, first, &element)) && SUCCEEDED(node_of_variant(&element, &child)) &&
          child) {
        out += Properties(child, "child.");
        release(child);
      }
      SafeArrayDestroy(found);
    }
    SysFreeString(tree);
    release(node);
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  CoUninitialize();
  return 0;
}
