#include "frontends/win32/win32_window.h"

#include <windowsx.h>

#include <algorithm>
#include <string>

#include "frontends/win32/win32_platform.h"
#include "platform/compose.h"
#include "platform/window_scaling.h"

namespace platform {
namespace {

constexpr wchar_t kClassName[] = L"uzu15";

std::wstring Utf16FromUtf8(const std::string& text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  std::wstring out(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0)),
                   L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), length, out.data(), static_cast<int>(out.size()));
  return out;
}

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

CharKey CharKeyOf(WPARAM virtual_key) {
  switch (virtual_key) {
    case VK_RETURN: return CharKey::kEnter;
    case VK_BACK: return CharKey::kBackspace;
    case VK_ESCAPE: return CharKey::kEscape;
    case VK_TAB: return CharKey::kTab;
    default: return CharKey::kOther;
  }
}

RECT MonitorRect(HMONITOR monitor, bool work_area) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  return work_area ? info.rcWork : info.rcMonitor;
}

}  // namespace

Win32Window::Win32Window(Win32Platform& platform, const WindowLayout& layout, WindowEvents& events, HWND owner)
    : ImageWindow(layout, events), platform_(platform) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterWindowClass(instance);
  // The main window is the one on the taskbar; any other is owned by it,
  // stays above it and is not.
  hwnd_ = CreateWindowExW(owner ? 0 : WS_EX_APPWINDOW, kClassName, Utf16FromUtf8(layout.caption).c_str(), WS_POPUP,
                          0, 0, layout.width, layout.height, owner, nullptr, instance, this);
  platform_.windows_.push_back(this);
  if (!hwnd_) return;
  HMONITOR monitor =
      owner ? MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST) : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
  const RECT work = MonitorRect(monitor, true);
  scale_ = platform_.ChosenScale(layout.width, layout.height, work.right - work.left, work.bottom - work.top);
  PlaceWindowed(monitor);
}

Win32Window::~Win32Window() {
  std::erase(platform_.windows_, this);
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

void Win32Window::PlaceWindowed(HMONITOR monitor) {
  const RECT work = MonitorRect(monitor, true);
  const int width = Layout().width * scale_, height = Layout().height * scale_;
  // Centred on the work area, but never with its top-left corner off it, as
  // on Linux: the first line and the help window's x stay within reach.
  const Point at = KeepOnArea({work.left + (work.right - work.left - width) / 2,
                               work.top + (work.bottom - work.top - height) / 2},
                              {width, height}, {work.left, work.top, work.right, work.bottom});
  origin_x_ = origin_y_ = 0;
  SetWindowPos(hwnd_, nullptr, at.x, at.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void Win32Window::Show() {
  if (!hwnd_) return;
  if (platform_.Display().fullscreen && this == platform_.Main()) SetFullScreen(true);
  ShowWindow(hwnd_, SW_SHOW);
  SetForegroundWindow(hwnd_);
  SetFocus(hwnd_);
  shown_ = true;
  MarkAllDirty();
}

void Win32Window::OnClose() {
  if (!hwnd_) return;
  // The owner takes its keys back before this window goes, so that Windows
  // hands the focus to it rather than to some other program.
  Win32Window* main = platform_.Main();
  if (main && main != this && main->Handle()) EnableWindow(main->Handle(), TRUE);
  ShowWindow(hwnd_, SW_HIDE);
}

void Win32Window::SetFullScreen(bool on) {
  if (!hwnd_ || on == fullscreen_) return;
  fullscreen_ = on;
  if (on) {
    GetWindowRect(hwnd_, &windowed_rect_);
    windowed_scale_ = scale_;
    const RECT screen = MonitorRect(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), false);
    const int width = screen.right - screen.left, height = screen.bottom - screen.top;
    scale_ = LargestFittingScale({Layout().width, Layout().height}, {width, height});
    origin_x_ = (width - Layout().width * scale_) / 2;
    origin_y_ = (height - Layout().height * scale_) / 2;
    SetWindowPos(hwnd_, HWND_TOP, screen.left, screen.top, width, height, SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  } else {
    scale_ = windowed_scale_;
    origin_x_ = origin_y_ = 0;
    SetWindowPos(hwnd_, nullptr, windowed_rect_.left, windowed_rect_.top, windowed_rect_.right - windowed_rect_.left,
                 windowed_rect_.bottom - windowed_rect_.top, SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  }
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void Win32Window::Present() {
  if (!hwnd_ || !shown_ || Closed()) return;
  const std::vector<Rect> dirty = TakeDirty();
  if (dirty.empty()) return;
  for (const Rect& r : dirty) {
    const Rect scaled = ScaleUp(r, scale_);
    const RECT area{scaled.x0 + origin_x_, scaled.y0 + origin_y_, scaled.x1 + origin_x_, scaled.y1 + origin_y_};
    InvalidateRect(hwnd_, &area, FALSE);
  }
  UpdateWindow(hwnd_);
}

void Win32Window::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  const Rect client{origin_x_, origin_y_, origin_x_ + Layout().width * scale_, origin_y_ + Layout().height * scale_};
  const Rect asked{ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom};
  // Full screen: black around the image.
  if (fullscreen_) {
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    const RECT bands[] = {{asked.x0, asked.y0, asked.x1, client.y0},
                          {asked.x0, client.y1, asked.x1, asked.y1},
                          {asked.x0, client.y0, client.x0, client.y1},
                          {client.x1, client.y0, asked.x1, client.y1}};
    for (const RECT& band : bands) {
      if (band.right > band.left && band.bottom > band.top) FillRect(dc, &band, black);
    }
  }
  const Rect shown = Intersection(asked, client);
  if (!shown.Empty()) {
    const Rect area{shown.x0 - origin_x_, shown.y0 - origin_y_, shown.x1 - origin_x_, shown.y1 - origin_y_};
    const int width = area.x1 - area.x0, height = area.y1 - area.y0;
    pixels_.resize(std::size_t(width) * height);
    ComposeScaled(View(), scale_, area, pixels_.data(), width, scratch_);
    // 0x00RRGGBB, as a 32-bit DIB keeps it; top-down, as the rows are.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, shown.x0, shown.y0, width, height, 0, 0, 0, height, pixels_.data(), &info,
                      DIB_RGB_COLORS);
  }
  EndPaint(hwnd_, &ps);
}

bool Win32Window::ImagePoint(int client_x, int client_y, int& x, int& y) const {
  if (client_x < origin_x_ || client_y < origin_y_) return false;
  x = (client_x - origin_x_) / scale_ - Layout().image_x;
  y = (client_y - origin_y_) / scale_ - Layout().image_y;
  return x >= 0 && y >= 0 && x < Layout().image_width && y < Layout().image_height;
}

void Win32Window::OnChar(WPARAM unit) {
  const CharKey key = last_key_;
  last_key_ = CharKey::kOther;
  const std::optional<char32_t> c = joiner_.Feed(static_cast<char16_t>(unit));
  if (!c || this != platform_.Top()) return;
  if (const std::optional<std::uint8_t> byte = KeyFromTypedChar(*c, key)) Events().OnKey(*byte);
}

void Win32Window::OnPointer(UINT message, LPARAM lparam) {
  // Only the help window takes the pointer, and only while it is on top.
  if (this == platform_.Main() || this != platform_.Top()) return;
  int x, y;
  const bool on_image = ImagePoint(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam), x, y);
  switch (message) {
    case WM_MOUSEMOVE:
      if (on_image) Events().OnMouseMove(x, y);
      break;
    case WM_LBUTTONDOWN:
      // The release comes here even off the window.
      SetCapture(hwnd_);
      pressed_on_image_ = on_image;
      break;
    case WM_LBUTTONUP:
      ReleaseCapture();
      // A click is a press and a release on the image.
      if (pressed_on_image_ && on_image) Events().OnClick();
      pressed_on_image_ = false;
      break;
    default:
      break;
  }
}

LRESULT CALLBACK Win32Window::Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!window || window->hwnd_ != hwnd) return DefWindowProcW(hwnd, message, wparam, lparam);
  return window->Handle(message, wparam, lparam);
}

LRESULT Win32Window::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CLOSE:
      // While a modal window is open only it may be closed.
      if (this == platform_.Top()) Close();
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wparam) platform_.CloseAll();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // every pixel is painted
    case WM_PAINT:
      Paint();
      return 0;
    case WM_KEYDOWN:
      last_key_ = CharKeyOf(wparam);
      if (wparam == VK_F11 && !(lparam & (1 << 30))) SetFullScreen(!fullscreen_);
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+Enter; Alt+F4 and the rest go on to Windows.
      if (wparam == VK_RETURN) {
        if (!(lparam & (1 << 30))) SetFullScreen(!fullscreen_);
        return 0;
      }
      break;
    case WM_SYSCHAR:
      // The character of an Alt combination (Alt+Enter's 13) is no key.
      return 0;
    case WM_CHAR:
      OnChar(wparam);
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      OnPointer(message, lparam);
      return 0;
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
