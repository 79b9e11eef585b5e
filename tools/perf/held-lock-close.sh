#!/usr/bin/env bash
# The real game closed while another copy holds its settings file's lock: the window must go at
# once, the process stay without it until the holder lets go, and the window's place still reach
# the file. Under Xvfb, no window manager; the holder is a process sleeping with the lock.
#
#   tools/perf/held-lock-close.sh GAME [HOLD_SECONDS]
#
# Prints how long the window took to go after the close, and whether the place was written.
set -u -o pipefail

game=$1 hold=${2:-3}
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/kelvadro-held-lock.XXXXXX") || exit 1
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    rm -rf "$tmp"
}
trap cleanup EXIT
source "$here/../lib/xsession.sh"
start_xvfb "$tmp/xvfb.log" || exit 1

# The game in a folder of its own, so its settings file lies there.
cp "$game" "$tmp/kelvadro"
QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 "$tmp/kelvadro" >"$tmp/game.log" 2>&1 &
game_pid=$!
pids+=("$game_pid")
timeout 20 xdotool search --sync --onlyvisible --name '^Kelvadro$' >/dev/null \
    || { echo "the game's window did not show" >&2; exit 1; }

# Another copy takes the lock and sleeps with it.
python3 - "$tmp/.kelvadro.ini.lock" "$tmp/held" <<'PY' &
import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_CREAT, 0o644)
fcntl.flock(fd, fcntl.LOCK_EX)
open(sys.argv[2], "w").close()
time.sleep(3600)
PY
holder=$!
pids+=("$holder")
for _ in $(seq 100); do [[ -e $tmp/held ]] && break; sleep 0.02; done

python3 "$here/../lib/xclose.py" Kelvadro || { echo "could not close the window" >&2; exit 1; }
start=$(date +%s%N)
while xdotool search --onlyvisible --name '^Kelvadro$' >/dev/null 2>&1; do sleep 0.005; done
gone=$(( ($(date +%s%N) - start) / 1000000 ))
echo "the window went $gone ms after the close was sent (a look takes some 5 ms)"
sleep "$hold"
if kill -0 "$game_pid" 2>/dev/null; then
    echo "after ${hold} s the game still runs, windowless, waiting for the lock"
else
    echo "the game ended before the holder let go"
fi
[[ -e $tmp/kelvadro.ini ]] && echo "the file exists before the holder let go: $(tr '\r\n' '  ' <"$tmp/kelvadro.ini")"
kill "$holder"
start=$(date +%s%N)
wait "$game_pid"
echo "the game ended $(( ($(date +%s%N) - start) / 1000000 )) ms after the holder let go, status $?"
if grep -q '^Left=' "$tmp/kelvadro.ini" 2>/dev/null; then
    echo "the window's place reached the file: $(tr '\r\n' '  ' <"$tmp/kelvadro.ini")"
else
    echo "the window's place is lost"
fi
