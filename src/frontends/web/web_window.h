// One native window of the page: a canvas, placed over the visible part of
// the viewport and drawn a band of rows at a time. Where it stands and where
// its text cursor is are the desk's: the canvas is only told them.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/desk.h"

namespace platform {

class WebPort;

class WebWindow : public NativeWindow {
 public:
  static constexpr std::size_t kStagingPixels = 16 * 1024;

  // `id` names the window's canvas to the page.
  WebWindow(WebPort& port, DeskEntries& desk, WindowEntries& window, int id);
  ~WebWindow() override;

  void Show(NativeWindow* modal_over) override;
  void Hide() override;
  void Place(Rect frame) override;
  // The browser's full screen, of the page: the page is the main window.
  void SetFullScreen(bool on, Rect windowed) override;
  void Put(const std::vector<Rect>& areas) override;
  void SetTextCursor(Rect cursor) override;

  // Again where the desk has it, the visible area or the shrink having
  // changed.
  void PlaceAgain() { Place(window_.Frame()); }

  int Id() const { return id_; }
  WindowEntries& Owner() const { return window_; }
  // The native window of one of the desk's windows.
  static WebWindow& Of(const WindowEntries& window) { return static_cast<WebWindow&>(window.Native()); }

 private:
  // The page's input over the text cursor's cell, if the desk told it to
  // this window last.
  void PlaceInput() const;

  WebPort& port_;
  DeskEntries& desk_;
  WindowEntries& window_;
  int id_;
  bool drawn_ = false;
  std::vector<Rgb> staging_, scratch_;
};

}  // namespace platform
