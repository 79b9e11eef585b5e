# shellcheck shell=bash
# Shell helpers for the checks that start the game under Xvfb; source this file. The caller
# keeps the process ids of what it started in the array `pids` and ends them on its way out.

# start_xvfb [-d NUMBER] LOG [PREFIX...]: a display of our own, 1280 x 1024 at 24 bits, exported as
# DISPLAY once the server accepts clients. Its number is whichever is free, or NUMBER with -d
# (the start fails when that one is taken). The server's output goes to LOG. PREFIX is a command
# that runs Xvfb in its place, such as `taskset -c 3` to keep the server on one core while the
# game is measured on another; its process id is the server's, added to `pids`.
# The server keeps its state when its last client leaves, as a desktop's does (-noreset): a reset
# would drop the root window's properties, the accessibility bus's address among them, and turn
# away the clients that connect meanwhile.
start_xvfb() {
    local fd number wanted=()
    if [[ ${1:-} == -d ]]; then
        wanted=(":$2")
        shift 2
    fi
    local log=$1
    shift
    exec {fd}<> <(:)
    "$@" Xvfb "${wanted[@]}" -displayfd "$fd" -nolisten tcp -noreset -screen 0 1280x1024x24 >"$log" 2>&1 &
    pids+=($!)
    if ! read -r -t 10 -u "$fd" number; then
        exec {fd}<&-
        cat "$log" >&2
        echo "Xvfb did not start" >&2
        return 1
    fi
    exec {fd}<&-
    export DISPLAY=:$number
}

# wait_for_owner BUS NAME: waits up to 10 s for NAME to have an owner on BUS (a dbus-send bus
# option). It asks the bus, never NAME itself: a call to a name nobody owns yet starts the system's
# copy of the service, which takes the name from ours (the system's accessibility bus launcher
# reports accessibility off, and the game never joins the tree).
wait_for_owner() {
    for _ in $(seq 200); do
        dbus-send "$1" --print-reply=literal --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.NameHasOwner "string:$2" 2>/dev/null | grep -q true && return 0
        sleep 0.05
    done
    return 1
}

# close_game TITLE PID: closes the window named TITLE as a window manager's close box does and
# waits up to 20 s for the process PID to end. Returns its exit status, 1 when it did not end.
close_game() {
    local title=$1 pid=$2
    python3 "$(dirname "${BASH_SOURCE[0]}")/xclose.py" "$title" \
        || { echo "xclose.py could not close the window $title" >&2; return 1; }
    for _ in $(seq 200); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "the game did not end within 20 s of the close" >&2
        return 1
    fi
    wait "$pid"
}
