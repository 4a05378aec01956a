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
# A clock that did not move would let the test pass on today's date.
[ "$(date +%F)" = "$day" ] || { echo "the clock did not move to $day (it reads $(date))" >&2; exit 1; }
exec "$@"
