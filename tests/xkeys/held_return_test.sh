#!/usr/bin/env bash
# Return held down through XTEST, with the X server's own auto-repeat and no window manager,
# as the winning move opens the boxes: none of them may close until a fresh press.
#
#   held_return_test.sh PROBE SOURCE_DIR
#
# Exit status 77 means a needed tool is missing (the test is skipped).
set -u -o pipefail

probe=$1 source=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*" >&2; exit 77; }
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kelvadro-xkeys.XXXXXX") || fail "no temporary folder"
pids=()  # every process started here, ended by its id on every way out
cleanup() {
    local pid
    xdotool keyup Return 2>/dev/null
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

source "$source/tools/lib/xsession.sh"
start_xvfb "$tmp/xvfb.log" || fail "Xvfb did not start"

QT_QPA_PLATFORM=xcb "$probe" >"$tmp/out" 2>"$tmp/err" &
pids+=($!)
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^held-key-probe$' | head -n 1)
[[ -n $window ]] || { cat "$tmp/err" >&2; fail "the probe's window did not show"; }
xdotool windowfocus --sync "$window"

# Held three seconds: about eighty repeats after the first half second.
xdotool keydown Return
sleep 3
xdotool keyup Return
sleep 0.5
[[ $(cat "$tmp/out") == pressed ]] \
    || fail "the held Return closed boxes: $(tr '\n' ',' <"$tmp/out")"

# Fresh presses close them one by one.
for line in "message closed" "name default" "table closed"; do
    box=$(timeout 10 xdotool search --sync --onlyvisible --name '^kelvadro$' | tail -n 1)
    [[ -n $box ]] || fail "no box is open before \"$line\""
    xdotool windowfocus --sync "$box"
    xdotool key Return
    for _ in $(seq 100); do
        grep -qx "$line" "$tmp/out" && break
        sleep 0.05
    done
    grep -qx "$line" "$tmp/out" || fail "a fresh Return did not give \"$line\": $(tr '\n' ',' <"$tmp/out")"
done
echo "PASS: the held Return closed nothing; fresh presses closed each box"
