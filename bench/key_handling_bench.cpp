// What one key costs: handling it and drawing the result into the window's
// image, on the in-memory platform. A 60 Hz frame is 16.7 ms; a key must stay
// below 1% of it (167 us). The title screen, drawn once at start, and the
// composition of a whole window for the screen are measured alongside.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "console/fixed_screens.h"
#include "help/help_form.h"
#include "platform/compose.h"
#include "support/program.h"

namespace {

using platform::kBackspace;
using platform::kEnter;

// Enter on an empty move entry: the whole board and the prompt are drawn
// again (ShowMovePrompt).
void BM_ShowMovePrompt(benchmark::State& state) {
  test_support::Program program;
  program.Type(" RUN\r ");  // boots, deals a game and shows its board
  for (auto _ : state) program.form.FormKeyPress(kEnter);
  if (program.form.Mode() != imMoveEntry) state.SkipWithError("not at the move prompt");
}
BENCHMARK(BM_ShowMovePrompt)->Unit(benchmark::kMicrosecond);

// The help window drawing its screen, as it does each time it is shown.
void BM_DrawHelp(benchmark::State& state) {
  test_support::Program program;
  TForm2 help(program.platform, program.form.Help());
  for (auto _ : state) help.FormActivate();
}
BENCHMARK(BM_DrawHelp)->Unit(benchmark::kMicrosecond);

// A letter typed at the "OK" prompt and echoed, then taken back, so that
// every round starts from the same line. One round is two keys.
void BM_CommandPromptKey(benchmark::State& state) {
  test_support::Program program;
  program.form.FormKeyPress(' ');  // boots to the "OK" prompt
  for (auto _ : state) {
    program.form.FormKeyPress('a');
    program.form.FormKeyPress(kBackspace);
  }
  if (program.form.Mode() != imCommandEntry) state.SkipWithError("not at the command prompt");
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_CommandPromptKey)->Unit(benchmark::kMicrosecond);

// EditAppend redraws the whole line from its start; on a line far longer
// than the screen only the visible cells may cost anything.
void BM_EditAppend(benchmark::State& state) {
  test_support::Program program;
  TTextScreen& screen = program.form.Screen();
  LineEditor& editor = program.form.Editor();
  screen.Locate(0, 6);
  for (std::int64_t i = 0; i < state.range(0); ++i) editor.EditAppend('1');
  for (auto _ : state) {
    editor.EditAppend('2');
    // Back to the same line for the next round, off the clock.
    state.PauseTiming();
    editor.EditBackspace();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EditAppend)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

// What a window puts on the screen after a key that redrew it all (every
// board redraw clears the screen): the whole client area composed once.
void BM_ComposeWholeWindow(benchmark::State& state) {
  test_support::Program program;
  const platform::DeskWindow& window = program.MainWindow();
  std::vector<platform::Rgb> out(std::size_t(TForm1::kWidth) * TForm1::kHeight);
  program.form.Window().SetCursorVisible(true);
  for (auto _ : state) {
    platform::ComposeWindow(window.View(), {0, 0, TForm1::kWidth, TForm1::kHeight}, out.data(), TForm1::kWidth);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ComposeWholeWindow)->Unit(benchmark::kMicrosecond);

// The same at 4x, the default on a 3840 x 2160 screen: plain blocks (0) and
// the monitor's glass (1).
void BM_ComposeWholeWindowAt4x(benchmark::State& state) {
  constexpr int kScale = 4;
  const platform::Look look = state.range(0) ? platform::Look::kCrt : platform::Look::kPlain;
  test_support::Program program;
  const platform::DeskWindow& window = program.MainWindow();
  const int width = TForm1::kWidth * kScale, height = TForm1::kHeight * kScale;
  std::vector<platform::Rgb> out(std::size_t(width) * height), scratch;
  program.form.Window().SetCursorVisible(true);
  for (auto _ : state) {
    platform::ComposeScaled(window.View(), kScale, {0, 0, width, height}, out.data(), width, scratch, look);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ComposeWholeWindowAt4x)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ShowTitle(benchmark::State& state) {
  test_support::Program program;
  for (auto _ : state) ShowTitle(program.form.Screen());
}
BENCHMARK(BM_ShowTitle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
