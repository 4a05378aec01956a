// Full screen on a 3840 x 2160 display at any factor (3371 x 2160, 5.27x),
// plain and under the glass (--crt, drawn at that factor from 4x up): a
// whole frame composed sharply, as after every board redraw or a switch of
// full screen, within 8 ms; and a key at the move prompt handled, drawn and
// put on the screen, within 0.5 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "support/program.h"

namespace {

using platform::kBackspace;

struct FullScreen4k {
  explicit FullScreen4k(bool crt) : program(platform::DisplayOptions{.crt = crt}) {
    program.platform.screen = {0, 0, 3840, 2160};
    program.platform.FullScreenKey();
    program.platform.Pump();
  }
  test_support::Program program;
};

void WholeFrame4k(benchmark::State& state, bool crt) {
  FullScreen4k f(crt);
  const platform::DeskWindow& window = f.program.MainWindow();
  if (window.Picture().Whole()) state.SkipWithError("not at a factor that is no whole number");
  std::vector<platform::Rgb> out(std::size_t(3840) * 2160), scratch;
  f.program.Type(" RUN\r ");  // the board and the move prompt
  for (auto _ : state) {
    window.Compose({0, 0, 3840, 2160}, out.data(), 3840, scratch);
    benchmark::DoNotOptimize(out.data());
  }
}
void BM_SharpWholeFrame4k(benchmark::State& state) { WholeFrame4k(state, false); }
void BM_GlassWholeFrame4k(benchmark::State& state) { WholeFrame4k(state, true); }
BENCHMARK(BM_SharpWholeFrame4k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlassWholeFrame4k)->Unit(benchmark::kMillisecond);

// A digit typed at the move prompt and taken back: each key echoes one cell
// and moves the cursor, and what changed is put on the window. One round is
// two keys.
void KeyRedraw4k(benchmark::State& state, bool crt) {
  FullScreen4k f(crt);
  f.program.Type(" RUN\r ");
  f.program.platform.Present();
  for (auto _ : state) {
    f.program.form.FormKeyPress('1');
    f.program.platform.Present();
    f.program.form.FormKeyPress(kBackspace);
    f.program.platform.Present();
  }
  if (f.program.form.Mode() != imMoveEntry) state.SkipWithError("not at the move prompt");
  state.SetItemsProcessed(state.iterations() * 2);
}
void BM_SharpKeyRedraw4k(benchmark::State& state) { KeyRedraw4k(state, false); }
void BM_GlassKeyRedraw4k(benchmark::State& state) { KeyRedraw4k(state, true); }
BENCHMARK(BM_SharpKeyRedraw4k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GlassKeyRedraw4k)->Unit(benchmark::kMicrosecond);

}  // namespace
