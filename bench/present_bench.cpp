// present_bench: what putting the game on a real display costs, through the
// SDL front end's own windows, at a whole-number scale:
//
//   present_bench SCALE [ROUNDS [crt]]
//
// Opens the main window at SCALE (under the monitor's glass with crt), plays to the move prompt, then ROUNDS
// times: Enter at the move prompt (the whole board drawn again) handled,
// composed and presented; and a blink of the cursor block composed and
// presented. Presenting waits for the X server to take the pixels (SDL's
// X11 framebuffer ends each update with XSync). Prints one line:
// "REDRAW_MS_MEDIAN BLINK_MS_MEDIAN" (milliseconds).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/main_window.h"
#include "frontends/sdl/sdl_platform.h"

namespace {

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

template <typename F>
double Milliseconds(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: present_bench SCALE [ROUNDS [crt]]\n");
    return 2;
  }
  platform::DisplayOptions options;
  options.scale = std::atoi(argv[1]);
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 50;
  options.crt = argc > 3 && std::string(argv[3]) == "crt";
  platform::SdlPort sdl;
  if (!sdl.Ready()) {
    std::fprintf(stderr, "present_bench: cannot open the display\n");
    return 1;
  }
  platform::Desk desk(sdl, options);
  TForm1 form(desk);
  platform::Window& window = form.Window();
  std::vector<double> redraw, blink;
  bool at_prompt = false;
  // Measured from the loop's first timer tick, once the window is on the
  // screen; the tick then closes the window and the loop returns.
  auto measure = desk.StartTimer(1, [&] {
    if (window.Closed()) return;
    for (char key : std::string(" RUN\r ")) form.OnKey(static_cast<std::uint8_t>(key));
    desk.Present();
    at_prompt = form.Mode() == imMoveEntry;
    for (int i = 0; at_prompt && i < rounds; ++i) {
      redraw.push_back(Milliseconds([&] {
        form.OnKey(13);
        desk.Present();
      }));
      blink.push_back(Milliseconds([&] {
        window.SetCursorVisible(!window.CursorVisible());
        desk.Present();
      }));
    }
    window.Close();
  });
  desk.Run(window);
  if (!at_prompt) {
    std::fprintf(stderr, "present_bench: not at the move prompt\n");
    return 1;
  }
  std::printf("%.3f %.3f\n", Median(redraw), Median(blink));
  return 0;
}
