// The Win32 front end's wiring to the shared layer, driven through its window
// procedure: where and how big its windows are, what becomes of key and
// pointer messages, full screen from the help window, dragging by the main
// window's image, the modal help window over a disabled main window with
// the timers going on, and the help window's OK button as UI Automation
// presses it. The layer's rules themselves are tested once, in
// tests/unit/desk_test.cpp.
#include "frontends/win32/win32_platform.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontends/win32/ok_button_provider.h"
#include "frontends/win32/win32_window.h"
#include "help/help_form.h"

#include <uiautomationclient.h>

namespace {

using platform::DeskWindow;
using platform::DisplayOptions;
using platform::Win32Port;
using platform::Win32Window;
using platform::WindowLayout;

// A Win32 front end with the desk on it.
struct Win32Desk {
  explicit Win32Desk(int scale) : desk(port, DisplayOptions{scale, false}) {}
  Win32Port port;
  platform::Desk desk;
};

struct Recorder : platform::WindowEvents {
  void OnKey(std::uint8_t key) override { keys += char(key); }
  void OnActivate() override { ++activations; }
  void OnMouseMove(int x, int y) override { moves.push_back({x, y}); }
  void OnClick() override { ++clicks; }

  std::string keys;
  int activations = 0, clicks = 0;
  std::vector<std::pair<int, int>> moves;
};

// The main window's events where any key shows the help window, modal over
// it, and the main window closes once the help window is gone.
struct ShowsHelpOnAKey : Recorder {
  void OnKey(std::uint8_t) override {
    desk->ShowModal(*help);
    window->Close();
  }
  platform::Desk* desk = nullptr;
  platform::Window* window = nullptr;
  platform::Window* help = nullptr;
};

WindowLayout MainLayout() {
  WindowLayout layout;
  layout.caption = "15 puzzle";
  layout.width = 640, layout.height = 410;
  layout.image_x = 0, layout.image_y = 0, layout.image_width = 640, layout.image_height = 410;
  layout.cursor_block = true;
  return layout;
}

// Shaped like the help window: an image inset by a 2-pixel bevel.
WindowLayout HelpLayout() {
  WindowLayout layout;
  layout.width = 376, layout.height = 208;
  layout.image_x = 2, layout.image_y = 2, layout.image_width = 372, layout.image_height = 204;
  layout.bevelled_panel = true;
  return layout;
}

HWND HandleOf(platform::Window& window) {
  return static_cast<Win32Window&>(static_cast<DeskWindow&>(window).Native()).Handle();
}

RECT WorkArea(HWND hwnd) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &info);
  return info.rcWork;
}

// Handles what has been posted so far.
void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

TEST(Win32Platform, WindowsAreBorderlessPopupsCentredAtTheScale) {
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    Win32Desk platform(scale);
    Recorder main_events, help_events;
    auto main = platform.desk.OpenWindow(MainLayout(), main_events);
    auto help = platform.desk.OpenWindow(HelpLayout(), help_events);
    const HWND hwnd = HandleOf(*main);

    RECT client, window;
    GetClientRect(hwnd, &client);
    GetWindowRect(hwnd, &window);
    EXPECT_EQ(client.right, 640 * scale);
    EXPECT_EQ(client.bottom, 410 * scale);
    const RECT work = WorkArea(hwnd);
    EXPECT_EQ(window.left, work.left + (work.right - work.left - 640 * scale) / 2);
    EXPECT_EQ(window.top, work.top + (work.bottom - work.top - 410 * scale) / 2);

    EXPECT_EQ(GetWindowLongW(hwnd, GWL_STYLE) & (WS_POPUP | WS_CAPTION | WS_THICKFRAME), WS_POPUP);
    EXPECT_TRUE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    wchar_t caption[32];
    GetWindowTextW(hwnd, caption, 32);
    EXPECT_EQ(std::wstring(caption), L"15 puzzle");

    // The help window: owned by the main one, off the taskbar, the same scale.
    const HWND help_hwnd = HandleOf(*help);
    EXPECT_EQ(GetWindow(help_hwnd, GW_OWNER), hwnd);
    EXPECT_FALSE(GetWindowLongW(help_hwnd, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    GetClientRect(help_hwnd, &client);
    EXPECT_EQ(client.right, 376 * scale);
    EXPECT_EQ(client.bottom, 208 * scale);
  }
}

TEST(Win32Platform, KeyMessagesBecomeTheGamesKeyBytes) {
  Win32Desk platform(1);
  Recorder events;
  auto main = platform.desk.OpenWindow(MainLayout(), events);
  const HWND hwnd = HandleOf(*main);
  // Run() would show the window and loop; the test posts the messages
  // TranslateMessage would make and closes the window at the end.
  const auto key = [&](WPARAM virtual_key, wchar_t c) {
    PostMessageW(hwnd, WM_KEYDOWN, virtual_key, 1);
    PostMessageW(hwnd, WM_CHAR, c, 1);
  };
  key('R', L'R');
  key(VK_RETURN, L'\r');
  key(VK_RETURN, L'\n');              // Ctrl+Enter is Enter
  key(VK_TAB, L'\t');                 // no key
  key('I', L'\t');                    // Ctrl+I
  key(VK_BACK, 0x7F);                 // Ctrl+Backspace is Backspace
  key(VK_ESCAPE, 0x1B);
  PostMessageW(hwnd, WM_SYSKEYDOWN, VK_RETURN, 1 << 29);
  PostMessageW(hwnd, WM_SYSCHAR, L'\r', 1 << 29);  // Alt+Enter: full screen, no key
  PostMessageW(hwnd, WM_SYSKEYDOWN, VK_RETURN, 1 << 29);
  PostMessageW(hwnd, WM_SYSCHAR, L'\r', 1 << 29);
  PostMessageW(hwnd, WM_CHAR, 0xFF21, 1);  // full-width A
  PostMessageW(hwnd, WM_CHAR, 0xD83D, 1);  // a surrogate pair: one character
  PostMessageW(hwnd, WM_CHAR, 0xDE00, 1);
  PostMessageW(hwnd, WM_CLOSE, 0, 0);
  platform.desk.Run(*main);
  EXPECT_EQ(events.keys, "R\r\r\t\b\x1b" "A?");
  EXPECT_TRUE(main->Closed());
  EXPECT_FALSE(IsWindowVisible(hwnd));
}

// F11 typed into the help window: the main window takes its monitor, the help
// window the main window's new scale; F11 again puts both back.
TEST(Win32Platform, FullScreenFromTheHelpWindowIsTheMainWindows) {
  Win32Desk platform(1);
  struct HelpEvents : Recorder {
    void OnActivate() override {
      Recorder::OnActivate();
      PostMessageW(help_hwnd, WM_KEYDOWN, VK_F11, 1);
      PostMessageW(help_hwnd, WM_CHAR, L'x', 1);
      PostMessageW(help_hwnd, WM_KEYDOWN, VK_F11, 1);
      PostMessageW(help_hwnd, WM_CHAR, L'y', 1);
    }
    void OnKey(std::uint8_t key) override {
      Recorder::OnKey(key);
      RECT client;
      GetClientRect(help_hwnd, &client);
      GetWindowRect(main_hwnd, key == 'x' ? &main_full : &main_after);
      (key == 'x' ? help_full_width : help_after_width) = client.right;
      if (key == 'y') window->Close();
    }
    HWND main_hwnd = nullptr, help_hwnd = nullptr;
    platform::Window* window = nullptr;
    RECT main_full{}, main_after{};
    LONG help_full_width = 0, help_after_width = 0;
  } help_events;
  ShowsHelpOnAKey main_events;
  auto main = platform.desk.OpenWindow(MainLayout(), main_events);
  auto help = platform.desk.OpenWindow(HelpLayout(), help_events);
  main_events.desk = &platform.desk;
  main_events.window = main.get();
  main_events.help = help.get();
  help_events.main_hwnd = HandleOf(*main);
  help_events.help_hwnd = HandleOf(*help);
  help_events.window = help.get();
  RECT before;
  GetWindowRect(HandleOf(*main), &before);
  PostMessageW(HandleOf(*main), WM_CHAR, L'h', 1);
  platform.desk.Run(*main);

  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromWindow(HandleOf(*main), MONITOR_DEFAULTTONEAREST), &info);
  EXPECT_TRUE(EqualRect(&help_events.main_full, &info.rcMonitor));
  const int full_scale = std::min((info.rcMonitor.right - info.rcMonitor.left) / 640,
                                  (info.rcMonitor.bottom - info.rcMonitor.top) / 410);
  EXPECT_EQ(help_events.help_full_width, 376 * std::max(1, full_scale));
  EXPECT_TRUE(EqualRect(&help_events.main_after, &before));
  EXPECT_EQ(help_events.help_after_width, 376);
  EXPECT_EQ(help_events.keys, "xy");  // F11 makes no key
  Pump();
}

// A press on the main window's image moves the window as a title bar would;
// the help window keeps its presses.
TEST(Win32Platform, TheMainWindowIsDraggedByItsImage) {
  Win32Desk platform(1);
  struct MainEvents : Recorder {
    void OnKey(std::uint8_t) override {
      RECT r;
      GetWindowRect(main_hwnd, &r);
      main_hit = SendMessageW(main_hwnd, WM_NCHITTEST, 0, MAKELPARAM(r.left + 10, r.top + 10));
      GetWindowRect(help_hwnd, &r);
      help_hit = SendMessageW(help_hwnd, WM_NCHITTEST, 0, MAKELPARAM(r.left + 10, r.top + 10));
      window->Close();
    }
    HWND main_hwnd = nullptr, help_hwnd = nullptr;
    platform::Window* window = nullptr;
    LRESULT main_hit = 0, help_hit = 0;
  } main_events;
  Recorder help_events;
  auto main = platform.desk.OpenWindow(MainLayout(), main_events);
  auto help = platform.desk.OpenWindow(HelpLayout(), help_events);
  main_events.main_hwnd = HandleOf(*main);
  main_events.help_hwnd = HandleOf(*help);
  main_events.window = main.get();
  PostMessageW(HandleOf(*main), WM_CHAR, L'd', 1);
  platform.desk.Run(*main);
  EXPECT_EQ(main_events.main_hit, HTCAPTION);
  EXPECT_EQ(main_events.help_hit, HTCLIENT);
  Pump();
}

// The help window, opened from a key as the game opens it: the main window
// takes nothing meanwhile, the cursor timer goes on, pointer positions are
// image pixels (client pixels less the bevel, divided by the scale), and a
// click closes it here as the game's OK box does.
TEST(Win32Platform, ModalWindowOverADisabledMainWithTimersTicking) {
  constexpr int kScale = 2;
  Win32Desk platform(kScale);
  struct HelpEvents : Recorder {
    void OnClick() override {
      Recorder::OnClick();
      main_enabled_during_click = IsWindowEnabled(main_hwnd);
      window->Close();
    }
    HWND main_hwnd = nullptr;
    platform::Window* window = nullptr;
    BOOL main_enabled_during_click = TRUE;
  } help_events;
  struct MainEvents : Recorder {
    void OnKey(std::uint8_t key) override {
      Recorder::OnKey(key);
      if (key != 'h') return;
      platform->ShowModal(*help);
      window->Close();
    }
    platform::Desk* platform = nullptr;
    platform::Window* window = nullptr;
    platform::Window* help = nullptr;
  } main_events;
  auto main = platform.desk.OpenWindow(MainLayout(), main_events);
  auto help = platform.desk.OpenWindow(HelpLayout(), help_events);
  const HWND main_hwnd = HandleOf(*main), help_hwnd = HandleOf(*help);
  main_events.platform = &platform.desk;
  main_events.window = main.get();
  main_events.help = help.get();
  help_events.main_hwnd = main_hwnd;
  help_events.window = help.get();
  // The timer goes on while the help window is up: after its fifth tick
  // there, the click that closes it.
  const auto at = [](int x, int y) { return MAKELPARAM(x, y); };
  int ticks_in_help = 0;
  auto timer = platform.desk.StartTimer(10, [&] {
    if (help_events.activations == 0 || help->Closed()) return;
    if (++ticks_in_help != 5) return;
    PostMessageW(help_hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at(20, 20));
    PostMessageW(help_hwnd, WM_LBUTTONUP, 0, at(21, 21));
  });

  PostMessageW(main_hwnd, WM_CHAR, L'h', 1);
  // Typed into the main window while the help window is up: lost.
  PostMessageW(main_hwnd, WM_CHAR, L'x', 1);
  PostMessageW(help_hwnd, WM_MOUSEMOVE, 0, at((2 + 100) * kScale + 1, (2 + 50) * kScale + 1));
  PostMessageW(help_hwnd, WM_MOUSEMOVE, 0, at(1, 1));  // on the bevel: no move
  // A press off the image and a release on it is no click.
  PostMessageW(help_hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at(0, 0));
  PostMessageW(help_hwnd, WM_LBUTTONUP, 0, at(20, 20));
  platform.desk.Run(*main);

  EXPECT_EQ(main_events.keys, "h");
  EXPECT_EQ(help_events.activations, 1);
  EXPECT_EQ(help_events.clicks, 1);
  EXPECT_FALSE(help_events.main_enabled_during_click);
  EXPECT_TRUE(IsWindowEnabled(main_hwnd));
  EXPECT_FALSE(IsWindowVisible(help_hwnd));
  ASSERT_FALSE(help_events.moves.empty());
  EXPECT_EQ(help_events.moves.front(), std::make_pair(100, 50));
  for (const auto& [x, y] : help_events.moves) {
    EXPECT_TRUE(x >= 0 && y >= 0 && x < 372 && y < 204) << x << ", " << y;
  }
  EXPECT_EQ(ticks_in_help, 5);
  Pump();
}

// The help window takes no key of its own, but Alt+F4 closes it as it
// closes any window; the main window's close is refused meanwhile.
TEST(Win32Platform, AltF4ClosesTheHelpWindowAndNotTheMainBehindIt) {
  Win32Desk platform(1);
  Recorder help_events;
  struct MainEvents : Recorder {
    void OnKey(std::uint8_t key) override {
      Recorder::OnKey(key);
      if (key != 'h') return;
      const HWND help_hwnd = HandleOf(*help), main_hwnd = HandleOf(*window);
      PostMessageW(help_hwnd, WM_CHAR, L'\r', 1);
      PostMessageW(main_hwnd, WM_CLOSE, 0, 0);
      PostMessageW(help_hwnd, WM_SYSKEYDOWN, VK_F4, 1 << 29);
      platform->ShowModal(*help);
      main_open_after_help = !window->Closed();
      window->Close();
    }
    platform::Desk* platform = nullptr;
    platform::Window* window = nullptr;
    platform::Window* help = nullptr;
    bool main_open_after_help = false;
  } main_events;
  auto main = platform.desk.OpenWindow(MainLayout(), main_events);
  auto help = platform.desk.OpenWindow(HelpLayout(), help_events);
  main_events.platform = &platform.desk;
  main_events.window = main.get();
  main_events.help = help.get();
  PostMessageW(HandleOf(*main), WM_CHAR, L'h', 1);
  platform.desk.Run(*main);
  EXPECT_TRUE(help->Closed());
  EXPECT_TRUE(main_events.main_open_after_help);
  EXPECT_EQ(help_events.keys, "\r");
  Pump();
}

// The help window's element, as UI Automation calls it on the window's
// thread: its one child is the OK button, whose rectangle is the OK box's
// part that takes a click, on the screen at the window's scale, and whose
// Invoke clicks there, inside the box. Once the window is gone the
// elements a client still holds answer that they are not available, and
// press nothing. The main window's element has no child.
TEST(Win32Platform, TheHelpWindowsOkButtonClicksItsBox) {
  const platform::UiAutomation* uia = platform::UiAutomation::Load();
  ASSERT_NE(uia, nullptr) << "no uiautomationcore.dll";
  const HelpOkBox& box = TForm2::kOkBox;
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    Win32Desk platform(scale);
    struct HelpEvents : Recorder {
      void OnActivate() override {
        Recorder::OnActivate();
        button->get_BoundingRectangle(&rectangle);
        invoked = invoke->Invoke();
      }
      void OnClick() override {
        Recorder::OnClick();
        window->Close();
      }
      IRawElementProviderFragment* button = nullptr;
      platform::IInvokeProvider* invoke = nullptr;
      platform::Window* window = nullptr;
      UiaRect rectangle{};
      HRESULT invoked = E_FAIL;
    } help_events;
    ShowsHelpOnAKey main_events;
    auto main = platform.desk.OpenWindow(MainLayout(), main_events);
    auto help = platform.desk.OpenWindow(HelpLayout(), help_events);
    main_events.desk = &platform.desk;
    main_events.window = main.get();
    main_events.help = help.get();
    help_events.window = help.get();

    auto* main_element = new platform::WindowProvider(*uia, platform.desk, HandleOf(*main),
                                                      static_cast<DeskWindow&>(*main), false);
    auto* help_element = new platform::WindowProvider(*uia, platform.desk, HandleOf(*help),
                                                      static_cast<DeskWindow&>(*help), true);
    IRawElementProviderFragment* none = nullptr;
    EXPECT_EQ(main_element->Navigate(NavigateDirection_FirstChild, &none), S_OK);
    EXPECT_EQ(none, nullptr);
    ASSERT_EQ(help_element->Navigate(NavigateDirection_FirstChild, &help_events.button), S_OK);
    ASSERT_NE(help_events.button, nullptr);
    IRawElementProviderSimple* simple = nullptr;
    ASSERT_EQ(help_events.button->QueryInterface(IID_IRawElementProviderSimple, reinterpret_cast<void**>(&simple)),
              S_OK);
    VARIANT type{};
    EXPECT_EQ(simple->GetPropertyValue(UIA_ControlTypePropertyId, &type), S_OK);
    EXPECT_EQ(type.vt, VT_I4);
    EXPECT_EQ(type.lVal, platform::kUiaButtonControlTypeId);
    IUnknown* pattern = nullptr;
    ASSERT_EQ(simple->GetPatternProvider(UIA_InvokePatternId, &pattern), S_OK);
    ASSERT_NE(pattern, nullptr);
    ASSERT_EQ(pattern->QueryInterface(platform::kIidInvokeProvider, reinterpret_cast<void**>(&help_events.invoke)),
              S_OK);

    PostMessageW(HandleOf(*main), WM_CHAR, L'h', 1);
    platform.desk.Run(*main);

    EXPECT_EQ(help_events.invoked, S_OK);
    EXPECT_EQ(help_events.clicks, 1);
    ASSERT_FALSE(help_events.moves.empty());
    const auto [x, y] = help_events.moves.back();
    EXPECT_TRUE(box.Contains(x, y)) << x << ", " << y;
    POINT origin{0, 0};
    ClientToScreen(HandleOf(*help), &origin);
    const UiaRect& r = help_events.rectangle;
    EXPECT_EQ(r.left, origin.x + (2 + box.left) * scale);
    EXPECT_EQ(r.top, origin.y + (2 + box.top) * scale);
    EXPECT_EQ(r.width, (box.right - box.left) * scale);
    EXPECT_EQ(r.height, (box.bottom - box.top) * scale);

    // The window is gone, its element held on.
    help_element->Detach();
    VARIANT name{};
    EXPECT_EQ(simple->GetPropertyValue(UIA_NamePropertyId, &name), platform::kUiaElementNotAvailable);
    EXPECT_EQ(help_element->GetPropertyValue(UIA_NamePropertyId, &name), platform::kUiaElementNotAvailable);
    EXPECT_EQ(help_events.invoke->Invoke(), platform::kUiaElementNotAvailable);
    EXPECT_EQ(help_events.clicks, 1);

    for (IUnknown* held : std::initializer_list<IUnknown*>{help_events.invoke, pattern, simple, help_events.button}) {
      held->Release();
    }
    help_element->Release();
    main_element->Detach();
    main_element->Release();
    Pump();
  }
}

}  // namespace
