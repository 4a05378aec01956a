// The main window: the monitor of the mock computer. It owns the main text
// screen, the cursor block and its blink timer, and the whole run state, so
// that every TForm1 is a fresh run of the program.
#pragma once

#include <cstdint>
#include <memory>

#include "console/command_interpreter.h"
#include "help/help_module.h"
#include "input/input_mode.h"
#include "input/line_editor.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "puzzle/puzzle_game.h"
#include "screen/text_screen.h"

class TForm1 : public platform::WindowEvents {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 410;
  static constexpr int kFirstBlinkMs = 1000;
  static constexpr int kBlinkMs = 500;

  // Opens the window (not yet shown) and runs FormCreate.
  explicit TForm1(platform::Platform& platform);
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  platform::Window& Window() { return *window_; }
  TTextScreen& Screen() { return screen_; }
  TInputMode Mode() const { return mode_; }
  LineEditor& Editor() { return editor_; }
  PuzzleGame& Game() { return game_; }
  HelpModule& Help() { return help_; }

  // Hands the key to the current mode's handler and takes the mode it
  // returns: the only place the mode changes.
  void FormKeyPress(std::uint8_t key);
  void OnKey(std::uint8_t key) override { FormKeyPress(key); }

 private:
  void FormCreate();
  void Timer1Timer();
  TInputMode HandleKey(std::uint8_t key);
  TInputMode TitleKey(std::uint8_t key);
  // Tells the window what its screen does not show: an entry's move, or
  // that it moved nothing, and the prompt that now waits.
  void TellAfterKey(std::uint8_t key, TInputMode was, const TPuzzleBoard& before);

  platform::Platform& platform_;
  std::unique_ptr<platform::Window> window_;
  TTextScreen screen_;
  TInputMode mode_ = imTitle;  // FormCreate shows the title screen
  LineEditor editor_{screen_};
  platform::Random random_;
  HelpModule help_{platform_};
  PuzzleGame game_;
  CommandInterpreter commands_;
  std::unique_ptr<platform::Timer> timer1_;
};
