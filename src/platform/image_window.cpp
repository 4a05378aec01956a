#include "platform/image_window.h"

namespace platform {

ImageWindow::ImageWindow(const WindowLayout& layout, WindowEvents& events)
    : layout_(layout), events_(events), image_(layout.image_width, layout.image_height), cursor_(8, 16) {}

WindowView ImageWindow::View() const {
  const bool composing = composition_.Showing();
  return {&layout_, &image_, &cursor_, cursor_x_, cursor_y_, layout_.cursor_block && cursor_visible_ && !composing,
          composing ? &composition_ : nullptr};
}

// The composition follows the cursor.
void ImageWindow::MoveCursor(int x, int y) {
  if (x == cursor_x_ && y == cursor_y_) return;
  const WindowView before = View();
  const Rect cursor_before = CursorRect(before), composition_before = CompositionRect(before);
  cursor_x_ = x;
  cursor_y_ = y;
  if (before.cursor_visible) {
    AddDirty(cursor_before);
    AddDirty(CursorRect(View()));
  }
  AddDirty(composition_before);
  AddDirty(CompositionRect(View()));
}

// The game's blink goes on under a composition, unseen and costing nothing.
void ImageWindow::SetCursorVisible(bool visible) {
  if (visible == cursor_visible_) return;
  const bool shown_before = View().cursor_visible;
  cursor_visible_ = visible;
  if (View().cursor_visible != shown_before) AddDirty(CursorRect(View()));
}

void ImageWindow::SetComposition(std::string_view utf8, int target_begin, int target_end) {
  const WindowView before = View();
  // The view only points at composition_, so the old area has to be worked out before Set changes
  // it.
  const Rect composition_before = CompositionRect(before);
  composition_.Set(utf8, target_begin, target_end);
  AddDirty(composition_before);
  AddDirty(CompositionRect(View()));
  // Starting or ending a composition hides or uncovers the cursor block, since View() shows it
  // only when nothing is being composed.
  if (View().cursor_visible != before.cursor_visible) AddDirty(CursorRect(View()));
}

void ImageWindow::Close() {
  if (closed_) return;
  // Set before OnClose, so that a Close() made from inside it returns at once.
  closed_ = true;
  OnClose();
}

std::vector<Rect> ImageWindow::TakeDirty() {
  const Rect image = image_.TakeDamage();
  if (!image.Empty()) {
    AddDirty({image.x0 + layout_.image_x, image.y0 + layout_.image_y, image.x1 + layout_.image_x,
              image.y1 + layout_.image_y});
  }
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
  // The seventeenth rectangle is merged with the sixteen before it, and the list grows again from
  // that one box.
  Rect& box = dirty_.front();
  for (const Rect& d : dirty_) box = Union(box, d);
  box = Union(box, r);
  dirty_.resize(1);
}

}  // namespace platform
