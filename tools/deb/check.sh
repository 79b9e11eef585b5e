#!/usr/bin/env bash
# Checks a built Debian package of the game from a scratch root, without installing it:
#
#   tools/deb/check.sh PACKAGE.deb
#
# - every file in its place after the layout for games (/usr/games, /usr/lib/games/kelvadro);
# - the desktop entry and the AppStream metadata pass their validators and name the version;
# - the packaged program, started under Xvfb by an ordinary user whose folder of the program is
#   not writable, keeps a chosen board size and the window's place in
#   ~/.config/kelvadro/kelvadro.ini across a restart, and carries the best scores an
#   administrator left beside the program into that copy.
# As root the program runs as the user nobody; otherwise as the caller, with the program's folder
# made read-only.
set -u -o pipefail

deb=$(realpath "${1:?usage: $0 PACKAGE.deb}")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
app_id=io.github.kelvadro.Kelvadro

fail() { echo "package check: FAIL: $*" >&2; exit 1; }
step() { echo "package check: $*"; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kelvadro-deb.XXXXXX") || fail "no temporary folder"
chmod 755 "$tmp"
pids=()  # processes this script started, ended on every way out
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    chmod -R u+w "$tmp" 2>/dev/null  # the program's folder, made read-only below
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
# shellcheck source=tools/lib/xsession.sh
source "$source_dir/tools/lib/xsession.sh"

root=$tmp/root
dpkg -x "$deb" "$root" || fail "dpkg -x"
version=$(dpkg-deb -f "$deb" Version)
program_dir=$root/usr/lib/games/kelvadro
program=$program_dir/kelvadro
share=$root/usr/share

# shellcheck source=tools/lib/metainfo.sh
source "$source_dir/tools/lib/metainfo.sh"

step "layout"
[[ -f $program && -x $program && ! -L $program ]] || fail "no program at /usr/lib/games/kelvadro"
[[ $(readlink "$root/usr/games/kelvadro") == ../lib/games/kelvadro/kelvadro ]] \
    || fail "/usr/games/kelvadro is not a relative link to the program"
for file in "applications/$app_id.desktop" "metainfo/$app_id.metainfo.xml" \
    man/man6/kelvadro.6.gz doc/kelvadro/copyright doc/kelvadro/changelog.gz \
    doc/kelvadro/README.md.gz; do
    [[ -f $share/$file ]] || fail "/usr/share/$file is missing"
done
icon_sizes=$(sed -n 's/^set(KELVADRO_HICOLOR_ICON_SIZES \([0-9 ]*\))$/\1/p' "$source_dir/assets/CMakeLists.txt")
[[ -n $icon_sizes ]] || fail "no icon sizes in assets/CMakeLists.txt"
for n in $icon_sizes; do
    [[ -f $share/icons/hicolor/${n}x${n}/apps/$app_id.png ]] || fail "no ${n}x${n} icon"
done
[[ -z $(find "$root" -name kelvadro.ini) ]] || fail "the package ships a settings file"

step "desktop entry and metadata"
out=$(desktop-file-validate "$share/applications/$app_id.desktop" 2>&1) \
    || { echo "$out" >&2; fail "desktop-file-validate"; }
[[ -z $out ]] || { echo "$out" >&2; fail "desktop-file-validate reported problems"; }
[[ $(sed -n 's/^Exec=//p' "$share/applications/$app_id.desktop") == kelvadro ]] \
    || fail "the desktop entry does not run the command kelvadro"
validate_metainfo validate "$share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
validate_metainfo validate-tree "$root" || fail "appstreamcli validate-tree"
newest_release=$(grep -oP '<release version="\K[^"]+' "$share/metainfo/$app_id.metainfo.xml" | head -n 1)
[[ $newest_release == "$version" ]] \
    || fail "the metadata's newest release is $newest_release, the package's version $version"
zcat "$share/man/man6/kelvadro.6.gz" | grep -q "^\.TH KELVADRO 6 .*\"Kelvadro $version\"" \
    || fail "the manual page does not name version $version"

step "a restart as an ordinary user"
# Best scores an administrator left beside the program: read until the player's first change,
# then carried into the player's copy.
printf '[Hiscore]\r\nScore2=17\r\nName2=admin\r\n' >"$program_dir/kelvadro.ini"
cp "$program_dir/kelvadro.ini" "$tmp/defaults.ini"

home=$tmp/home
mkdir -p "$home" "$tmp/runtime" "$tmp/cwd"
if [[ $(id -u) == 0 ]]; then
    chown nobody:nogroup "$home" "$tmp/runtime" "$tmp/cwd"
    as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
else
    chmod a-w "$program_dir" "$program_dir/kelvadro.ini"  # as a system install is to its players
    as_player=()
fi
chmod 700 "$tmp/runtime"
player_can_write() { "${as_player[@]}" test -w "$1"; }
player_can_write "$program_dir" && fail "the player can write the program's folder"

start_xvfb "$tmp/xvfb.log" || fail "no display"

game="" wid=""
start_game() {  # the packaged command, as the player, in a session of their own
    (cd "$tmp/cwd" && exec "${as_player[@]}" env -i PATH=/usr/bin:/bin HOME="$home" \
        DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$tmp/runtime" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
        timeout -k 5 120 dbus-run-session -- "$root/usr/games/kelvadro") >>"$tmp/game.log" 2>&1 &
    game=$!
    pids+=("$game")
    wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kelvadro$' | head -n 1)
    [[ -n $wid ]] || { cat "$tmp/game.log" >&2; fail "no window named Kelvadro was mapped"; }
}
stop_game() {
    local status
    close_game Kelvadro "$game" \
        || { status=$?; cat "$tmp/game.log" >&2; fail "closing the game gave status $status"; }
    unset 'pids[-1]'
}
geometry() {  # x y width height of the window
    xdotool getwindowgeometry --shell "$wid" | awk -F= '
        $1 == "X" { x = $2 } $1 == "Y" { y = $2 } $1 == "WIDTH" { w = $2 } $1 == "HEIGHT" { h = $2 }
        END { print x, y, w, h }'
}
ini_value() {  # ini_value FILE SECTION KEY
    tr -d '\r' <"$1" | awk -v section="[$2]" -v key="$3" '
        /^\[/ { inside = ($0 == section) }
        inside && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }'
}

start_game
read -r _ _ small_width _ < <(geometry)
# The size submenu of the game menu, its third item: 10 x 10.
xdotool windowfocus --sync "$wid" key --delay 150 alt+g c Down Down Return
for _ in $(seq 50); do
    read -r _ _ width height < <(geometry)
    ((width > small_width)) && break
    sleep 0.1
done
((width > small_width)) || fail "the window kept its width $width after the size command"
xdotool windowmove --sync "$wid" 210 150
sleep 0.5
read -r left top _ _ < <(geometry)
stop_game

copy=$home/.config/kelvadro/kelvadro.ini
[[ -f $copy ]] || fail "no settings copy at ~/.config/kelvadro/kelvadro.ini"
player_can_write "$copy" || fail "the player cannot write their own settings copy"
cmp -s "$program_dir/kelvadro.ini" "$tmp/defaults.ini" || fail "the file beside the program changed"
[[ $(ini_value "$copy" Game Level) == 2 ]] || { cat "$copy" >&2; fail "no Level=2 in the copy"; }
[[ $(ini_value "$copy" Hiscore Score2) == 17 && $(ini_value "$copy" Hiscore Name2) == admin ]] \
    || { cat "$copy" >&2; fail "the administrator's best score was not carried into the copy"; }
[[ -z $(ls -A "$tmp/cwd") ]] || fail "the game wrote into the current folder: $(ls -A "$tmp/cwd")"

start_game
read -r x y restored_width restored_height < <(geometry)
[[ "$x $y" == "$left $top" ]] || fail "the window came back at $x,$y, not at $left,$top"
[[ "$restored_width $restored_height" == "$width $height" ]] \
    || fail "the window came back ${restored_width}x$restored_height, not ${width}x$height"
stop_game
[[ $(ini_value "$copy" Game Level) == 2 ]] || fail "Level=2 did not survive the restart"
step "settings copy after two runs:"
tr -d '\r' <"$copy"
step "passed"
