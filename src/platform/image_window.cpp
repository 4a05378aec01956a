#include "platform/image_window.h"

namespace platform {

ImageWindow::ImageWindow(const WindowLayout& layout, WindowEvents& events)
    : layout_(layout), events_(events), image_(layout.image_width, layout.image_height), cursor_(8, 16) {}

WindowView ImageWindow::View() const {
  return {&layout_, &image_, &cursor_, cursor_x_, cursor_y_, layout_.cursor_block && cursor_visible_};
}

void ImageWindow::MoveCursor(int x, int y) {
  if (x == cursor_x_ && y == cursor_y_) return;
  const Rect before = CursorRect(View());
  cursor_x_ = x;
  cursor_y_ = y;
  if (cursor_visible_) {
    AddDirty(before);
    AddDirty(CursorRect(View()));
  }
}

void ImageWindow::SetCursorVisible(bool visible) {
  if (visible == cursor_visible_) return;
  cursor_visible_ = visible;
  AddDirty(CursorRect(View()));
}

void ImageWindow::Close() {
  if (closed_) return;
  closed_ = true;
  OnClose();
}

std::vector<Rect> ImageWindow::TakeDirty() {
  const Rect image = image_.TakeDamage();
  if (!image.Empty()) {
    AddDirty({image.x0 + layout_.image_x, image.y0 + layout_.image_y, image.x1 + layout_.image_x,
              image.y1 + layout_.image_y});
  }
  if (all_dirty_) dirty_ = {{0, 0, layout_.width, layout_.height}};
  all_dirty_ = false;
  return std::exchange(dirty_, {});
}

void ImageWindow::AddDirty(Rect r) {
  if (r.Empty()) return;
  // A window nobody presents for a while (hidden, or the in-memory one) must
  // not collect rectangles without end: past a few, one box holds them all.
  constexpr std::size_t kMostRects = 16;
  if (dirty_.size() < kMostRects) {
    dirty_.push_back(r);
    return;
  }
  Rect& box = dirty_.front();
  for (const Rect& d : dirty_) box = Union(box, d);
  box = Union(box, r);
  dirty_.resize(1);
}

}  // namespace platform
