#!/usr/bin/env bash
# Runs a command with the wall clock moved to 10:00 local time on another day,
# and running on from there, for every process it starts (libfaketime, from
# Debian's faketime): at_date.sh YYYY-MM-DD COMMAND [ARGUMENT...]
# The clock is moved by one offset that all the processes share, so the times
# they read still agree with one another and with the moments they measure;
# the monotonic clock, which the timers and deadlines go by, is left alone.
# Wine's processes and the Linux program read the moved clock alike.
set -euo pipefail
day=$1
shift
library=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1)
[ -n "$library" ] || { echo "libfaketime is not installed (Debian package faketime)" >&2; exit 1; }
target=$(date -d "$day 10:00:00" +%s)
export LD_PRELOAD=$library${LD_PRELOAD:+:$LD_PRELOAD}
export FAKETIME=$(printf '%+d' $((target - $(date +%s))))
export FAKETIME_DONT_FAKE_MONOTONIC=1
# Files keep their real times: Wine, seeing its own files' times moved, would
# set its prefix up anew.
export NO_FAKE_STAT=1
# libfaketime keeps a clock state for a process and its children in
# /dev/shm, named after the process that made it, and one killed at the end
# of a test leaves it behind: a process whose id comes round again would find
# it and fail. Those of processes no longer running go, before and after.
clear_stale_clock_states() {
  local file
  for file in /dev/shm/faketime_shm_* /dev/shm/sem.faketime_sem_*; do
    [ -e "$file" ] && [ ! -d "/proc/${file##*_}" ] && rm -f "$file"
  done
  return 0
}
clear_stale_clock_states
trap clear_stale_clock_states EXIT
# A clock that did not move would let the test pass on today's date.
[ "$(date +%F)" = "$day" ] || { echo "the clock did not move to $day (it reads $(date))" >&2; exit 1; }
"$@"
