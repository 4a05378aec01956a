#include "frontends/win32/win32_window.h"

#include <windowsx.h>

#include <string>
#include <utility>

#include "frontends/win32/utf16.h"

namespace platform {
namespace {

constexpr wchar_t kClassName[] = L"uzu15";
constexpr UINT_PTR kMoveTimer = 1;

void RegisterWindowClass(HINSTANCE instance) {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &Win32Window::Procedure;
  wc.hInstance = instance;
  // The application icon of the resource file (uzu15.rc).
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.lpszClassName = kClassName;
  registered = RegisterClassExW(&wc) != 0;
}

bool Down(int virtual_key) { return GetKeyState(virtual_key) < 0; }

bool Repeated(LPARAM lparam) { return (lparam & (1 << 30)) != 0; }

CharKey CharKeyOf(WPARAM virtual_key) {
  switch (virtual_key) {
    case VK_RETURN: return CharKey::kEnter;
    case VK_BACK: return CharKey::kBackspace;
    case VK_ESCAPE: return CharKey::kEscape;
    case VK_TAB: return CharKey::kTab;
    default: return CharKey::kOther;
  }
}

// A key down that makes no WM_CHAR for the desk: F2, F11, and any key with
// Alt (a system key, whose WM_SYSCHAR is no key). Keys that type come with
// their character (Win32Window::OnChar). An input method's keys come as
// VK_PROCESSKEY and make no character: Windows keeps them from the desk
// itself.
std::optional<KeyStroke> SystemPressOf(UINT message, WPARAM virtual_key, LPARAM lparam) {
  KeyStroke press;
  switch (virtual_key) {
    case VK_RETURN: press.name = KeyStroke::Name::kEnter; break;
    case VK_BACK: press.name = KeyStroke::Name::kBackspace; break;
    case VK_ESCAPE: press.name = KeyStroke::Name::kEscape; break;
    case VK_F2: press.name = KeyStroke::Name::kF2; break;
    case VK_F11: press.name = KeyStroke::Name::kF11; break;
    default:
      if (virtual_key >= 'A' && virtual_key <= 'Z') press = KeyStroke::Letter(static_cast<char>(virtual_key - 'A' + 'a'));
      break;
  }
  if (message == WM_KEYDOWN && press.name != KeyStroke::Name::kF2 && press.name != KeyStroke::Name::kF11) {
    return std::nullopt;
  }
  // A system key down with Alt held says so itself (bit 29).
  const bool alt = Down(VK_MENU) || (message == WM_SYSKEYDOWN && (lparam & (1 << 29)));
  press.modifiers = (Down(VK_SHIFT) ? kShift : 0) | (Down(VK_CONTROL) ? kCtrl : 0) | (alt ? kAlt : 0) |
                    (Down(VK_LWIN) || Down(VK_RWIN) ? kMeta : 0);
  press.repeat = Repeated(lparam);
  return press;
}

}  // namespace

Win32Window::Win32Window(DeskEntries& desk, WindowEntries& window, Rect frame, HWND owner)
    : desk_(desk), window_(window), dialog_(owner != nullptr), ime_(desk, window) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterWindowClass(instance);
  hwnd_ = CreateWindowExW(owner ? 0 : WS_EX_APPWINDOW, kClassName, Utf16FromUtf8(window.Layout().caption).c_str(),
                          WS_POPUP, frame.x0, frame.y0, frame.x1 - frame.x0, frame.y1 - frame.y0, owner, nullptr,
                          instance, this);
  if (!hwnd_) throw WindowFailure("Windows cannot open a window (error " + std::to_string(GetLastError()) + ")");
}

Win32Window::~Win32Window() {
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  if (provider_) {
    provider_->Detach();
    provider_->Release();
  }
  DestroyWindow(hwnd_);
}

void Win32Window::Show(NativeWindow* modal_over) {
  if (modal_over) {
    disabled_owner_ = static_cast<Win32Window*>(modal_over)->hwnd_;
    EnableWindow(disabled_owner_, FALSE);
  }
  ShowWindow(hwnd_, SW_SHOW);
  SetForegroundWindow(hwnd_);
  SetFocus(hwnd_);
}

// The owner takes its keys back before this window goes, so that Windows
// hands the focus to it rather than to some other program.
void Win32Window::Hide() {
  if (disabled_owner_) EnableWindow(std::exchange(disabled_owner_, nullptr), TRUE);
  ShowWindow(hwnd_, SW_HIDE);
}

void Win32Window::Place(Rect frame) {
  SetWindowPos(hwnd_, nullptr, frame.x0, frame.y0, frame.x1 - frame.x0, frame.y1 - frame.y0,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void Win32Window::SetFullScreen(bool on, Rect windowed) {
  if (on) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &info);
    const RECT& screen = info.rcMonitor;
    SetWindowPos(hwnd_, HWND_TOP, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
                 SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  } else {
    const Rect& r = windowed;
    SetWindowPos(hwnd_, nullptr, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0,
                 SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  }
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void Win32Window::Put(const std::vector<Rect>& areas) {
  for (const Rect& r : areas) {
    const RECT area{r.x0, r.y0, r.x1, r.y1};
    InvalidateRect(hwnd_, &area, FALSE);
  }
  UpdateWindow(hwnd_);
}

// The desk keeps the cell; the input method's windows go there at once.
void Win32Window::SetTextCursor(Rect) { ime_.PlaceWindows(hwnd_); }

WindowProvider* Win32Window::Provider() {
  const UiAutomation* uia = UiAutomation::Loaded();
  if (!provider_ && uia) provider_ = new WindowProvider(*uia, desk_, hwnd_, window_, dialog_);
  return provider_;
}

// A reader that has not asked for any window yet does not listen either:
// UI Automation is not even loaded then.
void Win32Window::Announce(const std::string& utf8) {
  if (WindowProvider* provider = Provider()) provider->Announce(utf8);
}

void Win32Window::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  RECT client;
  GetClientRect(hwnd_, &client);
  const Rect area = Intersection({ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom},
                                 {0, 0, client.right, client.bottom});
  if (!area.Empty()) {
    const int width = area.x1 - area.x0, height = area.y1 - area.y0;
    pixels_.resize(std::size_t(width) * height);
    window_.Compose(area, pixels_.data(), width, scratch_);
    // 0x00RRGGBB, as a 32-bit DIB keeps it; top-down, as the rows are.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, area.x0, area.y0, width, height, 0, 0, 0, height, pixels_.data(), &info, DIB_RGB_COLORS);
  }
  EndPaint(hwnd_, &ps);
}

void Win32Window::OnChar(WPARAM unit, LPARAM lparam) {
  const CharKey key = last_key_;
  last_key_ = CharKey::kOther;
  const std::optional<char32_t> c = joiner_.Feed(static_cast<char16_t>(unit));
  if (!c) return;
  TypedChar typed = TypedCharOf(*c, key);
  if (typed.key) {
    // The character says Ctrl for Ctrl+letter; the keyboard the rest.
    typed.key->modifiers |= (Down(VK_SHIFT) ? kShift : 0) | (Down(VK_CONTROL) ? kCtrl : 0) |
                            (Down(VK_LWIN) || Down(VK_RWIN) ? kMeta : 0);
    typed.key->repeat = Repeated(lparam);
    desk_.KeyDown(window_, *typed.key);
  } else {
    desk_.Text(window_, typed.text);
  }
}

void Win32Window::OnPointer(UINT message, LPARAM lparam) {
  const int x = GET_X_LPARAM(lparam), y = GET_Y_LPARAM(lparam);
  switch (message) {
    case WM_MOUSEMOVE:
      desk_.PointerMove(window_, x, y);
      break;
    case WM_LBUTTONDOWN:
      // The release comes here even off the window.
      SetCapture(hwnd_);
      desk_.PointerPress(window_, x, y);
      break;
    case WM_LBUTTONUP:
      ReleaseCapture();
      desk_.PointerRelease(window_, x, y);
      break;
    default:
      break;
  }
}

LRESULT CALLBACK Win32Window::Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    auto* window = static_cast<Win32Window*>(create->lpCreateParams);
    window->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  }
  auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!window || window->hwnd_ != hwnd) return DefWindowProcW(hwnd, message, wparam, lparam);
  return window->Handle(message, wparam, lparam);
}

LRESULT Win32Window::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  if (Win32Ime::Takes(message)) return ime_.Handle(hwnd_, message, wparam, lparam);
  switch (message) {
    case WM_CLOSE:
      desk_.CloseRequest(window_);
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wparam) desk_.EndSession();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // every pixel is painted
    case WM_PAINT:
      Paint();
      return 0;
    case WM_WINDOWPOSCHANGED: {
      RECT r;
      GetWindowRect(hwnd_, &r);
      desk_.Placed(window_, {r.left, r.top, r.right, r.bottom});
      break;
    }
    case WM_NCHITTEST: {
      // A press that moves the window is the desk's to decide; Windows then
      // moves it as by a title bar it does not have.
      const LRESULT hit = DefWindowProcW(hwnd_, message, wparam, lparam);
      POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      ScreenToClient(hwnd_, &at);
      return hit == HTCLIENT && desk_.StartsDrag(window_, at.x, at.y) ? HTCAPTION : hit;
    }
    case WM_ENTERSIZEMOVE:
      // Windows moves the window in a loop of its own, where the desk's
      // loop waits no more: the timers are kept going from here meanwhile.
      SetTimer(hwnd_, kMoveTimer, USER_TIMER_MINIMUM, nullptr);
      break;
    case WM_EXITSIZEMOVE:
      KillTimer(hwnd_, kMoveTimer);
      break;
    case WM_TIMER:
      if (wparam != kMoveTimer) break;
      desk_.Tick();
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      if (message == WM_KEYDOWN) last_key_ = CharKeyOf(wparam);
      const std::optional<KeyStroke> press = SystemPressOf(message, wparam, lparam);
      // A system key the desk does not take (Alt+F4 and the rest) goes on
      // to Windows.
      if ((press && desk_.KeyDown(window_, *press).taken) || message == WM_KEYDOWN) return 0;
      break;
    }
    case WM_SYSCHAR:
      // The character of an Alt combination (Alt+Enter's 13) is no key.
      return 0;
    case WM_CHAR:
      OnChar(wparam, lparam);
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      OnPointer(message, lparam);
      return 0;
    case WM_GETOBJECT:
      // UI Automation asks for the window's element (other ids are Active
      // Accessibility's, which Windows answers for the window itself).
      if (static_cast<LONG>(lparam) == kUiaRootObjectId && UiAutomation::Load()) {
        return UiAutomation::Loaded()->ReturnRawElementProvider(hwnd_, wparam, lparam, Provider());
      }
      break;
    case WM_DPICHANGED:
      // The scale is a whole number of the monitor's own pixels: the window
      // keeps its size on a monitor of another density.
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace platform
