#!/usr/bin/env bash
# Measures uzu15 against xlogo (x11-apps), the floor for a small X client,
# and against empty_sdl_window, the least SDL2 program with a window like
# uzu15's, side by side on a private 1280 x 1024 Xvfb server; then uzu15 at
# 4x on a 3840 x 2160 one; the cost of one key in the headless program; and
# the Windows program under Wine against a minimal Win32 window program:
#
#   scripts/bench.sh            build (Release, in build-bench/) and measure
#
# Start-up is the time from exec to the first drawn frame (first_frame_probe),
# resident memory is read once the program is up, idle CPU is utime + stime
# over a quiet stretch on the title screen. Each is taken BENCH_RUNS times
# (default 5) and the medians are compared with the budgets. At 4x,
# present_bench times a whole-board redraw and a cursor blink through the SDL
# front end's own windows, with plain blocks and under the monitor's glass
# (--crt), whose idle CPU is measured there too, as it is in full screen
# there (5.27x, sharp, plain and under the glass). Start-up is measured again
# with an accessibility bus running (a session bus and at-spi-bus-launcher,
# as on a desktop with screen reading on), where uzu15's AT-SPI bridge
# starts. Exits 1 when a budget is missed. BENCH_WINDOWS=0 leaves the
# Windows program out.
#
# Installs what it needs on Debian, as scripts/test.sh does.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/deps.sh"
install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
build=${UZU15_BENCH_BUILD_DIR:-$root/build-bench}
runs=${BENCH_RUNS:-5}
idle_seconds=${BENCH_IDLE_SECONDS:-10}
settle_seconds=1

(cd "$root" && cmake --preset bench -B "$build" >/dev/null)
cmake --build "$build" -j"$(nproc)" --target uzu15 first_frame_probe uzu15_bench \
  empty_sdl_window present_bench >/dev/null

tmp=$(mktemp -d)
pids=()
groups=()  # process groups (setsid), stopped whole
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for group in "${groups[@]}"; do kill -- "-$group" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

# Starts an Xvfb server with screen $1 and makes it DISPLAY. A black root
# (-br), so that a window nothing has been drawn in yet reads as one colour
# to the probe.
start_xvfb() {
  exec 3< <(exec Xvfb -displayfd 1 -br -screen 0 "$1" -nolisten tcp 2>"$tmp/xvfb.log")
  pids+=($!)
  read -r -t 10 display <&3 || { echo "bench.sh: Xvfb did not start" >&2; cat "$tmp/xvfb.log" >&2; exit 1; }
  export DISPLAY=:$display
}
start_xvfb 1280x1024x24
display_1280=$DISPLAY

clock_ticks=$(getconf CLK_TCK)

# Arithmetic on decimals: calc EXPRESSION prints its value (1 or 0 for a
# comparison).
calc() { awk "BEGIN {print ($1)}"; }

# utime + stime of a process, in milliseconds (the comm field is skipped, as
# it may hold spaces).
cpu_ms() { sed 's/^.*) //' "/proc/$1/stat" | awk -v hz="$clock_ticks" '{print ($12 + $13) * 1000 / hz}'; }
# Time on a CPU summed over all threads, in milliseconds, to the nanosecond.
sched_ms() { cat /proc/"$1"/task/*/schedstat | awk '{ns += $1} END {printf "%.2f", ns / 1e6}'; }
rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Starts a program under the probe, which stays its parent until it ends;
# sets APP_PID and START_MS.
probe() {
  local out=$tmp/probe.out
  rm -f "$out"
  "$build/first_frame_probe" --timeout 20 "$@" >"$out" 2>>"$tmp/programs.log" &
  local probe_pid=$!
  pids+=("$probe_pid")
  until [ -s "$out" ]; do
    if ! kill -0 "$probe_pid" 2>/dev/null; then
      echo "bench.sh: $1 did not draw a frame" >&2
      cat "$tmp/programs.log" >&2
      exit 1
    fi
    sleep 0.02
  done
  read -r APP_PID START_MS <"$out"
  pids+=("$APP_PID")
}

programs=(uzu15 empty xlogo)
declare -A command=([uzu15]="$build/uzu15" [empty]="$build/empty_sdl_window" [xlogo]=xlogo)
echo "uzu15, empty_sdl_window (empty) and xlogo on Xvfb $DISPLAY, $runs runs, ${idle_seconds} s idle each"
printf '%-4s %-6s %12s %10s %14s %14s\n' run prog start_ms rss_kib idle_cpu_ms idle_sched_ms
for ((run = 1; run <= runs; run++)); do
  # Which goes first turns round, so none always meets a warmer server.
  order=("${programs[@]:run % 3}" "${programs[@]:0:run % 3}")
  declare -A pid=()
  for prog in "${order[@]}"; do
    probe "${command[$prog]}"
    pid[$prog]=$APP_PID
    echo "$START_MS" >>"$tmp/start.$prog"
  done
  sleep "$settle_seconds"
  declare -A cpu0=() sched0=()
  for prog in "${programs[@]}"; do
    rss_kib "${pid[$prog]}" >>"$tmp/rss.$prog"
    cpu0[$prog]=$(cpu_ms "${pid[$prog]}")
    sched0[$prog]=$(sched_ms "${pid[$prog]}")
  done
  sleep "$idle_seconds"
  for prog in "${programs[@]}"; do
    p=${pid[$prog]}
    kill -0 "$p" 2>/dev/null || { echo "bench.sh: $prog ended while idle" >&2; exit 1; }
    calc "$(cpu_ms "$p") - ${cpu0[$prog]}" >>"$tmp/cpu.$prog"
    calc "$(sched_ms "$p") - ${sched0[$prog]}" >>"$tmp/sched.$prog"
    printf '%-4s %-6s %12s %10s %14s %14s\n' "$run" "$prog" "$(tail -n1 "$tmp/start.$prog")" \
      "$(tail -n1 "$tmp/rss.$prog")" "$(tail -n1 "$tmp/cpu.$prog")" "$(tail -n1 "$tmp/sched.$prog")"
    kill "$p"
  done
  unset pid cpu0 sched0
done

for measure in start rss cpu sched; do
  for prog in "${programs[@]}"; do
    printf -v "med_${measure}_$prog" '%s' "$(median <"$tmp/$measure.$prog")"
  done
done

# Start-up again with an accessibility bus announced on the display: a
# session bus of its own and at-spi-bus-launcher, which puts the bus's
# address on the root window. uzu15's bridge starts there (after the first
# frame); empty_sdl_window has none.
echo
echo "uzu15 and empty_sdl_window with an accessibility bus, $runs runs"
export XDG_RUNTIME_DIR=$tmp/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
setsid dbus-daemon --session --nofork --print-address=3 3>"$tmp/bus-address" >/dev/null 2>&1 </dev/null &
groups+=($!)
until [ -s "$tmp/bus-address" ]; do sleep 0.02; done
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$tmp/bus-address")
export DBUS_SESSION_BUS_ADDRESS
# Xvfb resets, and forgets the root window's properties, whenever its last
# client leaves: an idle client stays meanwhile.
xprop -root -spy >/dev/null 2>&1 &
keeper=$!
setsid /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 </dev/null &
groups+=($!)
until xprop -root AT_SPI_BUS 2>/dev/null | grep -q unix:; do sleep 0.02; done
printf '%-4s %-6s %12s\n' run prog start_ms
for ((run = 1; run <= runs; run++)); do
  # Which goes first turns round.
  for prog in $( ((run % 2)) && echo uzu15 empty || echo empty uzu15); do
    probe "${command[$prog]}"
    echo "$START_MS" >>"$tmp/bus_start.$prog"
    printf '%-4s %-6s %12s\n' "$run" "$prog" "$START_MS"
    kill "$APP_PID"
  done
done
med_bus_start_uzu15=$(median <"$tmp/bus_start.uzu15")
med_bus_start_empty=$(median <"$tmp/bus_start.empty")
for group in "${groups[@]}"; do kill -- "-$group" 2>/dev/null || true; done
groups=()
kill "$keeper"
unset DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR

echo
start_xvfb 3840x2160x24
echo "uzu15 on a 3840 x 2160 Xvfb $DISPLAY (default scale: 4x)"
read -r redraw_4x blink_4x < <("$build/present_bench" 4 100)
read -r redraw_4x_crt blink_4x_crt < <("$build/present_bench" 4 100 crt)
# Resident memory at each scale and in full screen, each once its first
# frame is up; idle CPU at the default scale, BENCH_RUNS times.
declare -A rss_at=()
for setting in --scale=1 --scale=2 --scale=4 --fullscreen; do
  probe "$build/uzu15" "$setting"
  sleep "$settle_seconds"
  rss_at[$setting]=$(rss_kib "$APP_PID")
  kill "$APP_PID"
done
declare -A look_options=([4x]="" [4x_crt]="--crt" [full]="--fullscreen" [full_crt]="--fullscreen --crt")
for ((run = 1; run <= runs; run++)); do
  for look in 4x 4x_crt full full_crt; do
    # shellcheck disable=SC2086  # the options, split
    probe "$build/uzu15" ${look_options[$look]}
    sleep "$settle_seconds"
    cpu0=$(cpu_ms "$APP_PID")
    sleep "$idle_seconds"
    calc "$(cpu_ms "$APP_PID") - $cpu0" >>"$tmp/cpu.$look"
    kill "$APP_PID"
  done
done
med_cpu_4x=$(median <"$tmp/cpu.4x")
med_cpu_4x_crt=$(median <"$tmp/cpu.4x_crt")
med_cpu_full=$(median <"$tmp/cpu.full")
med_cpu_full_crt=$(median <"$tmp/cpu.full_crt")
printf '  %-44s %10.3f ms\n' "Enter at the move prompt, composed and shown" "$redraw_4x" \
  "a cursor blink, composed and shown" "$blink_4x" \
  "the same under the glass (--crt): Enter" "$redraw_4x_crt" \
  "the same under the glass (--crt): a blink" "$blink_4x_crt"
printf '  %-44s %10s ms\n' "idle CPU per ${idle_seconds} s (median)" "$med_cpu_4x" \
  "idle CPU per ${idle_seconds} s under the glass" "$med_cpu_4x_crt" \
  "the same in full screen (5.27x, sharp)" "$med_cpu_full" \
  "the same in full screen under the glass" "$med_cpu_full_crt"
for setting in --scale=1 --scale=2 --scale=4 --fullscreen; do
  printf '  %-44s %10s KiB\n' "resident memory, $setting" "${rss_at[$setting]}"
done
export DISPLAY=$display_1280

echo
echo "Cost of one key in the headless program (Google Benchmark, CPU time):"
"$build/uzu15_bench" --benchmark_format=csv 2>/dev/null >"$tmp/keys.csv"
# name,iterations,real_time,cpu_time,time_unit,...  (all in us here)
key_us() { awk -F, -v name="\"$1\"" '$1 == name {print $4}' "$tmp/keys.csv"; }
show_move_prompt=$(key_us BM_ShowMovePrompt)
draw_help=$(key_us BM_DrawHelp)
prompt_key=$(calc "$(key_us BM_CommandPromptKey) / 2")
append_10=$(key_us BM_EditAppend/10)
append_100000=$(key_us BM_EditAppend/100000)
title=$(key_us BM_ShowTitle)
compose=$(key_us BM_ComposeWholeWindow)
compose_4x=$(key_us BM_ComposeWholeWindowAt4x/0)
compose_4x_crt=$(key_us BM_ComposeWholeWindowAt4x/1)
# Full screen on 3840 x 2160 (sharp_bench.cpp): a whole frame in ms, a round
# of two keys in us.
sharp_frame=$(key_us BM_SharpWholeFrame4k)
glass_frame=$(key_us BM_GlassWholeFrame4k)
sharp_key=$(calc "$(key_us BM_SharpKeyRedraw4k) / 2")
glass_key=$(calc "$(key_us BM_GlassKeyRedraw4k) / 2")
printf '  %-44s %10.3f us\n' "Enter at the move prompt (ShowMovePrompt)" "$show_move_prompt" \
  "HELP window drawn (DrawHelp)" "$draw_help" \
  "one key at the command prompt (echo)" "$prompt_key" \
  "EditAppend, 10-character line" "$append_10" \
  "EditAppend, 100000-character line" "$append_100000" \
  "title screen (ShowTitle)" "$title" \
  "whole window composed for the screen" "$compose" \
  "the same at 4x" "$compose_4x" \
  "the same at 4x under the glass (--crt)" "$compose_4x_crt" \
  "a key in full screen on 3840 x 2160 (5.27x)" "$sharp_key" \
  "the same under the glass, at 5.27x" "$glass_key"
printf '  %-44s %10.3f ms\n' "a whole frame in full screen on 3840 x 2160" "$sharp_frame" \
  "the same under the glass, at 5.27x" "$glass_frame"

# The Windows program under Wine, on the same server, against a minimal Win32
# window program built the same way: the time from starting it to its window
# on screen (polled every 10 ms), and its resident memory once it is up. A
# persistent Wine server and a first run to warm up stand for a desktop on
# which Wine is already running.
if [ "${BENCH_WINDOWS:-1}" != 0 ]; then
  echo
  echo "The Windows program under Wine against a minimal Win32 window, $runs runs:"
  "$root/scripts/build-windows.sh" >/dev/null
  cmake --build "$root/build-windows" --target win32_minimal_window >/dev/null
  wine_prefix=$root/build-windows/wine-prefix-bench
  "$root/tests/windows/make_wine_prefix.sh" "$wine_prefix" >/dev/null 2>&1
  source "$root/tests/windows/wine_env.sh" "$wine_prefix"
  wineserver -p
  # Starts an .exe, waits for its window named $2 to show; sets APP_PID and
  # WINDOW_MS.
  wine_window() {
    local start=$(date +%s%N)
    wine "$1" 2>>"$tmp/programs.log" &
    APP_PID=$!
    pids+=("$APP_PID")
    until xdotool search --onlyvisible --name "^$2\$" >/dev/null 2>&1; do
      kill -0 "$APP_PID" 2>/dev/null || { echo "bench.sh: $1 ended before its window showed" >&2; exit 1; }
      sleep 0.01
    done
    WINDOW_MS=$((($(date +%s%N) - start) / 1000000))
  }
  declare -A win_exe=([uzu15.exe]="$root/build-windows/uzu15.exe" [minimal]="$root/build-windows/win32_minimal_window.exe")
  declare -A win_name=([uzu15.exe]="15 puzzle" [minimal]="minimal window")
  printf '%-4s %-10s %10s %10s\n' run prog window_ms rss_kib
  for ((run = 0; run <= runs; run++)); do
    for prog in uzu15.exe minimal; do
      wine_window "${win_exe[$prog]}" "${win_name[$prog]}"
      sleep "$settle_seconds"
      rss=$(rss_kib "$APP_PID")
      kill "$APP_PID"
      wait "$APP_PID" 2>/dev/null || true
      ((run > 0)) || continue  # the warm-up
      echo "$WINDOW_MS" >>"$tmp/win_start.$prog"
      echo "$rss" >>"$tmp/win_rss.$prog"
      printf '%-4s %-10s %10s %10s\n' "$run" "$prog" "$WINDOW_MS" "$rss"
    done
  done
  wineserver -k
  echo "Medians:                  uzu15.exe     minimal"
  printf '  window on screen (ms)  %10s  %10s\n' "$(median <"$tmp/win_start.uzu15.exe")" "$(median <"$tmp/win_start.minimal")"
  printf '  resident memory (KiB)  %10s  %10s\n' "$(median <"$tmp/win_rss.uzu15.exe")" "$(median <"$tmp/win_rss.minimal")"
  echo "  uzu15.exe: $(stat -c %s "$root/build-windows/uzu15.exe") bytes;" \
    "minimal: $(stat -c %s "$root/build-windows/win32_minimal_window.exe") bytes"
fi

failed=0
# check DESCRIPTION CONDITION: CONDITION is an awk expression, true when met.
check() {
  if [ "$(calc "$2")" = 1 ]; then echo "  met:    $1"; else echo "  MISSED: $1"; failed=1; fi
}
ratio() { awk "BEGIN {if ($2 > 0) printf \"%.2f x\", $1 / $2; else print \"- (xlogo used none)\"}"; }

echo
echo "Medians at 1x:                uzu15       empty       xlogo"
printf '  start-up (ms)          %10s  %10s  %10s\n' "$med_start_uzu15" "$med_start_empty" "$med_start_xlogo"
printf '  resident memory (KiB)  %10s  %10s  %10s\n' "$med_rss_uzu15" "$med_rss_empty" "$med_rss_xlogo"
printf '  idle CPU per %ss (ms)  %10s  %10s  %10s   (utime+stime)\n' "$idle_seconds" "$med_cpu_uzu15" \
  "$med_cpu_empty" "$med_cpu_xlogo"
printf '  idle CPU per %ss (ms)  %10s  %10s  %10s   (scheduler, all threads)\n' "$idle_seconds" \
  "$med_sched_uzu15" "$med_sched_empty" "$med_sched_xlogo"
printf '  start-up, a11y bus (ms)%10s  %10s\n' "$med_bus_start_uzu15" "$med_bus_start_empty"

echo
echo "Budgets:"
idle_budget=$(calc "20 * $idle_seconds / 10")
check "start-up ${med_start_uzu15} ms <= 1.3 x empty_sdl_window's ${med_start_empty} ms" \
  "$med_start_uzu15 <= 1.3 * $med_start_empty"
check "with an accessibility bus: start-up ${med_bus_start_uzu15} ms <= 1.3 x empty_sdl_window's ${med_bus_start_empty} ms" \
  "$med_bus_start_uzu15 <= 1.3 * $med_bus_start_empty"
check "start-up ${med_start_uzu15} ms <= 2 x xlogo's ${med_start_xlogo} ms" "$med_start_uzu15 <= 2 * $med_start_xlogo"
check "start-up ${med_start_uzu15} ms < 150 ms" "$med_start_uzu15 < 150"
check "resident ${med_rss_uzu15} KiB <= 3 x xlogo's ${med_rss_xlogo} KiB" "$med_rss_uzu15 <= 3 * $med_rss_xlogo"
check "resident ${med_rss_uzu15} KiB < 20 MB" "$med_rss_uzu15 < 20 * 1024"
check "idle CPU ${med_cpu_uzu15} ms <= 20 ms per 10 s" "$med_cpu_uzu15 <= $idle_budget"
check "4x: board redraw ${redraw_4x} ms < 8 ms" "$redraw_4x < 8"
check "4x: cursor blink ${blink_4x} ms < 0.5 ms" "$blink_4x < 0.5"
check "4x: idle CPU ${med_cpu_4x} ms <= 20 ms per 10 s" "$med_cpu_4x <= $idle_budget"
check "4x --crt: board redraw ${redraw_4x_crt} ms < 8 ms" "$redraw_4x_crt < 8"
check "4x --crt: cursor blink ${blink_4x_crt} ms < 0.5 ms" "$blink_4x_crt < 0.5"
check "4x --crt: idle CPU ${med_cpu_4x_crt} ms <= 20 ms per 10 s" "$med_cpu_4x_crt <= $idle_budget"
check "full screen 5.27x: idle CPU ${med_cpu_full} ms <= 20 ms per 10 s" "$med_cpu_full <= $idle_budget"
check "full screen 5.27x --crt: idle CPU ${med_cpu_full_crt} ms <= 20 ms per 10 s" "$med_cpu_full_crt <= $idle_budget"
check "full screen 5.27x: whole frame ${sharp_frame} ms <= 8 ms" "$sharp_frame <= 8"
check "full screen 5.27x --crt: whole frame ${glass_frame} ms <= 8 ms" "$glass_frame <= 8"
check "full screen 5.27x: a key ${sharp_key} us <= 500 us" "$sharp_key <= 500"
check "full screen 5.27x --crt: a key ${glass_key} us <= 500 us" "$glass_key <= 500"
for key in show_move_prompt draw_help prompt_key append_10 append_100000; do
  check "$key ${!key} us < 167 us (1% of a 60 Hz frame)" "${!key} < 167"
done
check "EditAppend on 100000 characters within 10 x of 10 ($(ratio "$append_100000" "$append_10"))" \
  "$append_100000 <= 10 * $append_10"

echo
echo "uzu15 / empty_sdl_window: start-up $(ratio "$med_start_uzu15" "$med_start_empty")," \
  "resident memory $(ratio "$med_rss_uzu15" "$med_rss_empty")"
echo "uzu15 / xlogo: start-up $(ratio "$med_start_uzu15" "$med_start_xlogo")," \
  "resident memory $(ratio "$med_rss_uzu15" "$med_rss_xlogo")," \
  "idle CPU $(ratio "$med_sched_uzu15" "$med_sched_xlogo") (scheduler time)"
exit "$failed"
