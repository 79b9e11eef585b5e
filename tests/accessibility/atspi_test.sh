#!/usr/bin/env bash
# The game read from outside, as a screen reader reads it: a private session bus, the
# accessibility bus of at-spi2-core and its registry, the game under Xvfb, keys through XTEST,
# and a script that reads the tree: atspi_board.py, which compares the board's cells with the
# screen, or another one given with its arguments (play_by_keys.py wins a whole game).
#
#   atspi_test.sh GAME SOURCE_DIR [SCRIPT [ARGS...]]
#
# The script is run as SCRIPT GAME_PID WORKDIR SPRITE_SHEET [ARGS...].
# Exit status 77 means a needed tool is missing (the test is skipped).
set -u -o pipefail

game=$1 source=$2
script=${3:-$source/tests/accessibility/atspi_board.py}
shift $(($# < 3 ? $# : 3))
launcher=/usr/libexec/at-spi-bus-launcher
registry=/usr/libexec/at-spi2-registryd
python=/usr/bin/python3

fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*" >&2; exit 77; }
for tool in Xvfb dbus-daemon dbus-send xdotool import convert; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done
[[ -x $launcher && -x $registry ]] || skip "at-spi2-core is not installed"
"$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' \
    2>/dev/null || skip "python3-gi with gir1.2-atspi-2.0 is not installed"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kelvadro-atspi.XXXXXX") || fail "no temporary folder"
pids=()  # every process started here, ended by its id on every way out
launcher_pid=""
cleanup() {
    local pid
    # The launcher's own bus goes with it, by its id.
    [[ -n $launcher_pid ]] && pids+=($(ps -o pid= --ppid "$launcher_pid"))
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

source "$source/tools/lib/xsession.sh"
start_xvfb "$tmp/xvfb.log" || fail "Xvfb did not start"

# A session bus of our own, a child of this script so that it ends with it.
dbus-daemon --session --nofork --print-address=3 3>"$tmp/address" 2>"$tmp/dbus.log" &
pids+=($!)
for _ in $(seq 100); do
    [[ -s $tmp/address ]] && break
    sleep 0.02
done
[[ -s $tmp/address ]] || fail "no session bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$tmp/address")
# The launcher's socket lives in the runtime folder, per display: one folder per run.
export XDG_RUNTIME_DIR=$tmp/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON

# Only this launcher's --a11y=1 turns accessibility on: the system's, started by a call to
# org.a11y.Bus before ours has the name, reports it off, and the game never joins the tree.
"$launcher" --a11y=1 >"$tmp/launcher.log" 2>&1 &
launcher_pid=$!
pids+=("$launcher_pid")
wait_for_owner --session org.a11y.Bus || fail "at-spi-bus-launcher did not start"
a11y_bus=$(dbus-send --session --dest=org.a11y.Bus --print-reply=literal /org/a11y/bus \
    org.a11y.Bus.GetAddress) || fail "at-spi-bus-launcher did not answer"
a11y_bus=${a11y_bus//[[:space:]]/}
"$registry" >"$tmp/registry.log" 2>&1 &
pids+=($!)
# The game joins the tree through the registry: it must be there before the game starts.
wait_for_owner --bus="$a11y_bus" org.a11y.atspi.Registry || fail "at-spi2-registryd did not start"

# A fresh copy, so the settings file beside it starts empty (the 5 x 5 board).
cp "$game" "$tmp/kelvadro"
QT_QPA_PLATFORM=xcb "$tmp/kelvadro" >"$tmp/game.log" 2>&1 &
game_pid=$!
pids+=("$game_pid")

PYTHONPATH=$source/tests/accessibility "$python" "$script" "$game_pid" "$tmp" \
    "$source/assets/sprites.png" "$@" \
    || { cat "$tmp/game.log" "$tmp/xvfb.log" >&2; fail "$(basename "$script") found the game not as it should be"; }
