#!/usr/bin/env bash
# The robustness checks, each in a build directory of its own:
#
#   build-fuzz/      clang with AddressSanitizer, UndefinedBehaviorSanitizer
#                    and LeakSanitizer: the soak test and the saved fuzzer
#                    inputs, then the fuzzer itself for FUZZ_SECONDS (60).
#   build-valgrind/  the real program, run through the end-to-end whole run
#                    (tests/e2e/test_whole_run.sh) under valgrind memcheck.
#
#   build/, build-windows/
#                    with --long: the seeded random floods on the real
#                    programs (tests/e2e/flood.sh on the Linux program under
#                    openbox, tests/windows/e2e/flood.sh on uzu15.exe under
#                    Wine) and on the page in Chromium (tests/web/flood.mjs)
#                    for ten minutes each, where the tests run them for one
#                    (CTest label flood; the page's from scripts/test.sh).
#
#   scripts/robustness.sh [--long] [fuzz|valgrind|flood]...
#                    (default: fuzz and valgrind; with --long, flood too)
#
# A flood prints its seed; FLOOD_SEED=<seed> replays the same input.
#
# A crash the fuzzer finds is left in build-fuzz/fuzz-crashes/; once it is
# mended, copy the input to fuzz/corpus/, where every build replays it.
#
# Needs (Debian): clang, libclang-rt-14-dev (libFuzzer and the sanitizer
# runtimes), valgrind, and what the end-to-end tests need.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-60}
long=no
if [ "${1:-}" = --long ]; then long=yes; shift; fi
steps=("$@")
if [ ${#steps[@]} = 0 ]; then
  steps=(fuzz valgrind)
  [ $long = no ] || steps+=(flood)
fi

fuzz() {
  echo "=== build-fuzz/: soak and fuzzer under ASan, UBSan and LSan (clang)"
  cmake --preset fuzz
  # The font converter runs during the build; what it leaks at exit is not
  # the program's.
  ASAN_OPTIONS=detect_leaks=0 cmake --build build-fuzz -j"$jobs" \
    --target soak_test event_stream_replay event_stream_fuzzer

  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  (cd build-fuzz && ctest --output-on-failure -R '^(soak|fuzz_corpus)$')

  echo "=== the fuzzer, ${fuzz_seconds} s"
  mkdir -p build-fuzz/fuzz-corpus build-fuzz/fuzz-crashes
  # New inputs go to build-fuzz/fuzz-corpus; fuzz/corpus only seeds it.
  build-fuzz/event_stream_fuzzer -max_total_time="$fuzz_seconds" -max_len=4096 -timeout=20 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=build-fuzz/fuzz-crashes/ \
    build-fuzz/fuzz-corpus fuzz/corpus
}

valgrind_whole_run() {
  echo "=== build-valgrind/: the end-to-end whole run under valgrind memcheck"
  cmake --preset valgrind
  cmake --build build-valgrind -j"$jobs" --target uzu15 wm_close draw_cells

  # The test starts "$UZU15" as a plain program, so hand it one that runs
  # the real one under memcheck. Any error, or a block definitely lost,
  # makes the program's exit code 99 and the test fails on it.
  local log=$root/build-valgrind/memcheck.log
  local wrapper=$root/build-valgrind/uzu15-memcheck
  cat >"$wrapper" <<EOF
#!/bin/sh
exec valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \\
  --show-leak-kinds=definite --errors-for-leak-kinds=definite \\
  --suppressions=$root/tests/valgrind/sdl_x11.supp --gen-suppressions=all \\
  --log-file=$log $root/build-valgrind/uzu15 "\$@"
EOF
  chmod +x "$wrapper"
  rm -f "$log"
  # Under memcheck the program runs many times slower: every deadline of the
  # test is stretched by as much.
  if ! WM_CLOSE=$root/build-valgrind/tests/wm_close DRAW_CELLS=$root/build-valgrind/tests/draw_cells \
    E2E_SLOWDOWN=10 tests/e2e/run_under_xvfb.sh tests/e2e/test_whole_run.sh "$wrapper"; then
    echo "--- memcheck's log:" >&2
    cat "$log" >&2 || true
    return 1
  fi
  grep -E "ERROR SUMMARY|definitely lost|suppressed:" "$log"
}

floods() {
  local seconds=$([ $long = yes ] && echo 600 || echo 60)
  echo "=== build/: the Linux program under openbox, a flood of ${seconds} s"
  cmake --preset release >/dev/null
  cmake --build build -j"$jobs" --target uzu15 wm_close draw_cells
  FLOOD_SECONDS=$seconds WM_CLOSE=$root/build/tests/wm_close DRAW_CELLS=$root/build/tests/draw_cells \
    tests/e2e/run_under_xvfb.sh tests/e2e/flood.sh "$root/build/uzu15"

  echo "=== build-windows/: uzu15.exe under Wine, a flood of ${seconds} s"
  scripts/build-windows.sh
  cmake --build build-windows -j"$jobs" --target native_build_tools
  tests/windows/make_wine_prefix.sh "$root/build-windows/wine-prefix"
  FLOOD_SECONDS=$seconds WM_CLOSE=$root/build-windows/native-tools/wm_close \
    DRAW_CELLS=$root/build-windows/native-tools/draw_cells \
    tests/windows/run_e2e.sh "$root/build-windows/wine-prefix" tests/windows/e2e/flood.sh "$root/build-windows/uzu15.exe"

  echo "=== dist/web/: the page in Chromium, a flood of ${seconds} s"
  scripts/build-web.sh
  (cd tests/web && npm ci --no-audit --no-fund)
  node tests/web/flood.mjs dist/web "$seconds"
}

for step in "${steps[@]}"; do
  case $step in
    fuzz) fuzz ;;
    valgrind) valgrind_whole_run ;;
    flood) floods ;;
    *) echo "robustness.sh: unknown step $step (fuzz, valgrind, flood)" >&2; exit 2 ;;
  esac
done
