#include "frontends/web/web_window.h"

#include <algorithm>

#include "frontends/web/web_platform.h"

// The page's side, in web_library.js and page_input.js.
extern "C" {
// Puts window `id`'s canvas of width x height pixels with its top-left at
// device pixel (x, y) of the viewport, each of its pixels `shrink` device
// pixels wide.
void uzu15_web_place(int id, double x, double y, int width, int height, double shrink);
void uzu15_web_show(int id);
void uzu15_web_hide(int id);
void uzu15_web_remove(int id);
void uzu15_web_put(int id, const void* rgba, int x, int y, int width, int height);
// The text cursor's cell in window `id`, in its device pixels: the page's
// input goes over it (page_input.js).
void uzu15_web_text_cursor(int id, int x0, int y0, int x1, int y1);
// The window's first whole frame is on its canvas.
void uzu15_web_drawn(int id);
void uzu15_web_full_screen();
}

namespace platform {
namespace {

// The canvas takes bytes R, G, B, A; our pixels are 0x00RRGGBB words.
void ToCanvasBytes(Rgb* pixels, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const Rgb p = pixels[i];
    pixels[i] = 0xFF000000u | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
  }
}

}  // namespace

WebWindow::WebWindow(WebPort& port, DeskEntries& desk, WindowEntries& window, int id)
    : port_(port), desk_(desk), window_(window), id_(id) {}

WebWindow::~WebWindow() { uzu15_web_remove(id_); }

// Every other window floats above the monitor. The page's input follows
// the window with the text cursor wherever its canvas goes: a canvas moved
// or shown keeps its cursor's cell in window pixels, so the desk has
// nothing new to tell.
void WebWindow::Show(NativeWindow*) {
  uzu15_web_show(id_);
  PlaceInput();
}

void WebWindow::Hide() { uzu15_web_hide(id_); }

void WebWindow::Place(Rect frame) {
  const double shrink = port_.ShrinkFactor();
  const Point origin = port_.Origin();
  uzu15_web_place(id_, origin.x + frame.x0 * shrink, origin.y + frame.y0 * shrink, frame.x1 - frame.x0,
                  frame.y1 - frame.y0, shrink);
  PlaceInput();
}

void WebWindow::SetFullScreen(bool, Rect) { uzu15_web_full_screen(); }

// The desk keeps the cell; the input is placed by it at once.
void WebWindow::SetTextCursor(Rect) { PlaceInput(); }

void WebWindow::PlaceInput() const {
  if (const std::optional<Rect> c = desk_.TextCursorOf(window_)) uzu15_web_text_cursor(id_, c->x0, c->y0, c->x1, c->y1);
}

// Puts the areas on the canvas a band of rows at a time through one small
// buffer: memory the module touches for the first time costs more than the
// copying (a whole screen through a screen-sized buffer took 5 ms more at
// start-up).
void WebWindow::Put(const std::vector<Rect>& areas) {
  for (const Rect& area : areas) {
    const int w = area.x1 - area.x0;
    const int rows = std::max(1, int(kStagingPixels / w));
    staging_.resize(std::size_t(w) * std::min(rows, area.y1 - area.y0));
    for (int y = area.y0; y < area.y1; y += rows) {
      const int h = std::min(area.y1 - y, rows);
      window_.Compose({area.x0, y, area.x1, y + h}, staging_.data(), w, scratch_);
      ToCanvasBytes(staging_.data(), std::size_t(w) * h);
      uzu15_web_put(id_, staging_.data(), area.x0, y, w, h);
    }
  }
  if (!areas.empty() && !drawn_) {
    drawn_ = true;
    uzu15_web_drawn(id_);
  }
}

}  // namespace platform
