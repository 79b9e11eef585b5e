#!/usr/bin/env bash
# Measures Kelvadro against a bare Qt Widgets window (tools/perf/bare-window) under one Xvfb:
# start-up time to the mapped window, resident memory after start-up, and the CPU the game uses
# with the title shown and with a game waiting for a press (on the 5 x 5 board of a fresh install
# and on a 10 x 10 board). See docs/performance.md.
#
#   tools/perf/measure.sh [-n RUNS] [-c CPU_RUNS] [-s SECONDS] [-w WORKDIR] [GAME_BINARY]
#
#   -n RUNS      start-up runs of each program, alternated (default 10)
#   -c CPU_RUNS  CPU measurements of each kind (default 3)
#   -s SECONDS   length of one CPU measurement (default 10)
#   -w WORKDIR   builds, raw figures and screenshots (default build/perf in the checkout)
#   GAME_BINARY  a kelvadro to measure; without it the game is built in Release in WORKDIR/game
#
# It builds bare-window and the helper map-timer in Release, starts Xvfb on a free display
# (start_xvfb of tools/lib/xsession.sh: 24-bit, 1280x1024), and runs tools/perf/session.sh inside
# dbus-run-session. The summary is printed and kept in WORKDIR/summary.txt; every single figure
# is in WORKDIR/*.csv.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)

runs=10
cpu_runs=3
seconds=10
work="$root/build/perf"
while getopts "n:c:s:w:h" opt; do
  case "$opt" in
    n) runs=$OPTARG ;;
    c) cpu_runs=$OPTARG ;;
    s) seconds=$OPTARG ;;
    w) work=$OPTARG ;;
    *) sed -n '2,19s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 64 ;;
  esac
done
shift $((OPTIND - 1))
game=${1:-}

for tool in cmake ninja cc Xvfb xdotool dbus-run-session import compare; do
  command -v "$tool" >/dev/null || { echo "measure.sh: $tool is missing" >&2; exit 1; }
done
mkdir -p "$work"
work=$(cd "$work" && pwd)

echo "== building bare-window (Release)"
cmake -S "$here/bare-window" -B "$work/bare-window" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/bare-window" >/dev/null
cc -O2 -Wall -Wextra -o "$work/map-timer" "$here/map-timer.c" -lX11

if [[ -z "$game" ]]; then
  echo "== building kelvadro (Release) in $work/game"
  cmake -S "$root" -B "$work/game" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$work/game" >/dev/null
  game="$work/game/kelvadro"
fi
[[ -x "$game" ]] || { echo "measure.sh: no game program at $game" >&2; exit 1; }

# The game keeps its settings file beside itself: measure a copy in a folder of its own, so that
# every run starts as a fresh install (no kelvadro.ini, so the 5 x 5 title at 288 x 320). The copy
# has a name of its own too, so that a `pkill kelvadro` of someone else's test on this machine
# does not end it in the middle of a measurement.
mkdir -p "$work/run"
rm -f "$work/run/kelvadro.ini"
cp "$game" "$work/run/game-under-test"

# shellcheck source=tools/lib/xsession.sh
source "$root/tools/lib/xsession.sh"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
trap cleanup EXIT
start_xvfb "$work/xvfb.log" || { echo "measure.sh: Xvfb did not start, see $work/xvfb.log" >&2; exit 1; }
echo "== Xvfb on $DISPLAY; $runs start-up runs each, $cpu_runs x ${seconds} s of CPU"

dbus-run-session -- bash "$here/session.sh" \
  "$work" "$work/bare-window/bare-window" "$work/run/game-under-test" "$root/assets/title.png" \
  "$runs" "$cpu_runs" "$seconds" 2> >(grep -v 'Failed to set fd limit' >&2)
