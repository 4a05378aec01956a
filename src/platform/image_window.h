// What every window keeps, whatever shows it: the layout, the persistent
// image, the cursor block, an input method's composition, and the client
// rectangles changed since they were last put on the screen. The shared layer's window (desk.h) derives from
// this and adds where it stands and what shows it.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "platform/compose.h"
#include "platform/composition_overlay.h"
#include "platform/platform.h"

namespace platform {

class ImageWindow : public Window {
 public:
  ImageWindow(const WindowLayout& layout, WindowEvents& events);

  Surface& Image() override { return image_; }
  Surface& CursorImage() override { return cursor_; }
  void MoveCursor(int x, int y) override;
  void SetCursorVisible(bool visible) override;
  bool CursorVisible() const override { return cursor_visible_; }
  void Close() override;
  bool Closed() const override { return closed_; }

  const WindowLayout& Layout() const { return layout_; }
  WindowEvents& Events() { return events_; }
  WindowView View() const;
  int CursorX() const { return cursor_x_; }
  int CursorY() const { return cursor_y_; }
  // What an input method is composing (CompositionOverlay::Set); empty
  // `utf8` ends it. The game's image is never touched.
  void SetComposition(std::string_view utf8, int target_begin, int target_end);
  bool Composing() const { return composition_.Showing(); }

  // The client rectangles (in 1x client pixels) changed since the last call:
  // what was drawn into the image and where the cursor block was and is.
  std::vector<Rect> TakeDirty();

 protected:
  // Runs once, when the window is closed, for the native window to be hidden.
  virtual void OnClose() {}

 private:
  void AddDirty(Rect r);

  WindowLayout layout_;
  WindowEvents& events_;
  Surface image_, cursor_;
  CompositionOverlay composition_;
  int cursor_x_ = 0, cursor_y_ = 0;
  bool cursor_visible_ = false, closed_ = false;
  std::vector<Rect> dirty_;
};

}  // namespace platform
