#!/usr/bin/env bash
# Checks of an installed copy of the game.
#
#   install_test.sh PART BUILD_DIR SOURCE_DIR CMAKE [GENERATOR MAKE_PROGRAM]
#
# PART is one of
#   layout    install with --prefix and with DESTDIR; every file in its place, the launcher a
#             relative link that resolves to the program, each icon drawn at its own size
#   validate  desktop-file-validate and appstreamcli on the installed files
#   run       start the installed copy through the launcher under Xvfb, close its window as a
#             window manager would, and find kelvadro.ini beside the program and nowhere else
#   prefix    a fresh configure installs under ~/.local unless a prefix is given
#   uninstall the install manifest lists exactly the installed files, and cmake/Uninstall.cmake
#             (make uninstall) removes them all but the player's settings file
# KELVADRO_ICON_SIZES lists the icon sizes the build installs, as assets/CMakeLists.txt gives them.
# Exit status 77 means a needed tool is missing (the test is skipped).

set -u -o pipefail

part=$1 build=$2 source=$3 cmake=$4
generator=${5:-} make_program=${6:-}
app_id=io.github.kelvadro.Kelvadro
read -r -a icon_sizes <<<"${KELVADRO_ICON_SIZES:?the icon sizes are not given}"

fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*" >&2; exit 77; }
need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
    done
}

if [[ $part == run-inner ]]; then
    tmp=$5 own_tmp=0  # the folder of the outer part, which removes it
else
    tmp=$(mktemp -d "${TMPDIR:-/tmp}/kelvadro-install.XXXXXX") || fail "no temporary folder"
    own_tmp=1
fi
pids=()  # processes this script started, ended on every way out
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    ((own_tmp)) && rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
# shellcheck source=tools/lib/xsession.sh
source "$source/tools/lib/xsession.sh"

# shellcheck source=tools/lib/metainfo.sh
source "$source/tools/lib/metainfo.sh"

install_to() {  # install_to PREFIX [DESTDIR]
    DESTDIR=${2:-} timeout 120 "$cmake" --install "$build" --prefix "$1" >"$tmp/install.log" 2>&1 \
        || { cat "$tmp/install.log" >&2; fail "cmake --install --prefix $1 (DESTDIR='${2:-}')"; }
}

png_size() {  # width x height from the IHDR chunk
    local b
    read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
    echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))x$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}

check_tree() {  # check_tree ROOT: the installed files under ROOT, a prefix as seen on disk
    local root=$1 n icon
    [[ -f $root/lib/kelvadro/kelvadro && ! -L $root/lib/kelvadro/kelvadro ]] \
        || fail "program not at $root/lib/kelvadro/kelvadro"
    [[ -x $root/lib/kelvadro/kelvadro ]] || fail "program is not executable"
    [[ -L $root/bin/kelvadro ]] || fail "launcher $root/bin/kelvadro is not a symbolic link"
    [[ $(readlink "$root/bin/kelvadro") == ../lib/kelvadro/kelvadro ]] \
        || fail "launcher points to '$(readlink "$root/bin/kelvadro")', not ../lib/kelvadro/kelvadro"
    [[ $(realpath "$root/bin/kelvadro") == "$(realpath "$root/lib/kelvadro/kelvadro")" ]] \
        || fail "launcher does not resolve to the program"
    cmp -s "$root/share/applications/$app_id.desktop" "$source/data/$app_id.desktop" \
        || fail "desktop entry missing or different"
    cmp -s "$root/share/metainfo/$app_id.metainfo.xml" "$source/data/$app_id.metainfo.xml" \
        || fail "metainfo missing or different"
    for n in "${icon_sizes[@]}"; do
        icon=$root/share/icons/hicolor/${n}x${n}/apps/$app_id.png
        [[ -f $icon ]] || fail "icon missing: $icon"
        [[ $(png_size "$icon") == "${n}x${n}" ]] || fail "$icon is $(png_size "$icon"), not ${n}x${n}"
    done
    grep -q '^\.TH KELVADRO 6 ' "$root/share/man/man6/kelvadro.6" 2>/dev/null \
        || fail "manual page missing: $root/share/man/man6/kelvadro.6"
    [[ ! -e $root/lib/kelvadro/kelvadro.ini ]] || fail "installation created a settings file"
}

case $part in
layout)
    install_to "$tmp/prefix"
    check_tree "$tmp/prefix"
    # Installing again over an existing copy (an update) must work, the link included.
    install_to "$tmp/prefix"
    check_tree "$tmp/prefix"
    install_to /opt/kelvadro-staged "$tmp/stage"
    check_tree "$tmp/stage/opt/kelvadro-staged"
    [[ ! -e /opt/kelvadro-staged ]] || fail "DESTDIR install wrote outside DESTDIR"
    ;;

validate)
    need desktop-file-validate appstreamcli
    install_to "$tmp/prefix"
    share=$tmp/prefix/share
    out=$(desktop-file-validate "$share/applications/$app_id.desktop" 2>&1) \
        || { echo "$out" >&2; fail "desktop-file-validate"; }
    [[ -z $out ]] || { echo "$out" >&2; fail "desktop-file-validate reported problems"; }
    validate_metainfo validate "$share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
    echo "$out"
    # The tree check also ties the metadata to the installed desktop entry and icons.
    validate_metainfo validate-tree "$tmp/prefix" || fail "appstreamcli validate-tree"
    echo "$out"
    entry=$share/applications/$app_id.desktop
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    [[ -x $tmp/prefix/bin/$exec_name ]] || fail "Exec=$exec_name is not the installed launcher"
    icon_name=$(sed -n 's/^Icon=//p' "$entry")
    [[ -f $share/icons/hicolor/48x48/apps/$icon_name.png ]] || fail "Icon=$icon_name is not installed"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
        "$share/metainfo/$app_id.metainfo.xml" || fail "metainfo does not launch $app_id.desktop"
    ;;

run)
    need Xvfb xdotool xprop dbus-run-session python3 timeout
    install_to "$tmp/prefix"
    # The session bus lives as long as the inner part; every step there has its own time limit.
    timeout -k 5 150 dbus-run-session -- bash "$0" run-inner "$build" "$source" "$cmake" "$tmp"
    exit $?
    ;;

run-inner)
    prefix=$tmp/prefix

    start_xvfb "$tmp/xvfb.log" || fail "no display"

    mkdir "$tmp/cwd"
    cd "$tmp/cwd" || fail "cd"
    QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 "$prefix/bin/kelvadro" >"$tmp/game.log" 2>&1 &
    game=$!
    pids+=("$game")
    wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kelvadro$' | head -n 1)
    [[ -n $wid ]] || { cat "$tmp/game.log" >&2; fail "no window named Kelvadro was mapped"; }
    [[ $(xdotool getwindowpid "$wid") == "$game" ]] || fail "window $wid does not belong to the game"
    # The desktop entry's StartupWMClass must match the window's class.
    xprop -id "$wid" WM_CLASS | grep -q '= "[^"]*", "kelvadro"$' \
        || fail "window class is $(xprop -id "$wid" WM_CLASS), not kelvadro"

    close_game Kelvadro "$game"
    status=$?
    pids=("${pids[0]}")  # the game is gone; only Xvfb is left to end
    [[ $status == 0 ]] || { cat "$tmp/game.log" >&2; fail "the game ended with status $status"; }

    ini=$prefix/lib/kelvadro/kelvadro.ini
    [[ -f $ini ]] || fail "no kelvadro.ini beside the installed program"
    for key in Left Top; do
        tr -d '\r' <"$ini" | awk -v key="$key" '
            /^\[/ { inside = ($0 == "[Location]") }
            inside && $0 ~ ("^" key "=-?[0-9]+(\\.[0-9]+)?$") { found = 1 }
            END { exit !found }' || { cat "$ini" >&2; fail "no numeric $key in [Location] of $ini"; }
    done
    [[ ! -e $prefix/bin/kelvadro.ini ]] || fail "kelvadro.ini appeared beside the launcher"
    [[ -z $(ls -A "$tmp/cwd") ]] || fail "the game wrote into the current folder: $(ls -A "$tmp/cwd")"
    echo "settings file beside the program:"
    cat "$ini"
    ;;

uninstall)
    install_to "$tmp/prefix"
    cp "$build/install_manifest.txt" "$tmp/manifest.txt"
    diff <(sort "$tmp/manifest.txt") <(find "$tmp/prefix" \( -type f -o -type l \) | sort) >&2 \
        || fail "the install manifest does not list exactly the installed files"
    ini=$tmp/prefix/lib/kelvadro/kelvadro.ini
    printf '[Game]\r\nLevel=1\r\n' >"$ini"  # the player's, written by the game
    uninstall() {
        "$cmake" -DMANIFEST="$tmp/manifest.txt" -P "$source/cmake/Uninstall.cmake" \
            >"$tmp/uninstall.log" 2>&1 || { cat "$tmp/uninstall.log" >&2; fail "Uninstall.cmake"; }
    }
    uninstall
    left=$(find "$tmp/prefix" \( -type f -o -type l \))
    [[ $left == "$ini" ]] || fail "after the uninstall, not just the settings file: $left"
    rm "$ini"
    uninstall
    [[ ! -e $tmp/prefix/lib/kelvadro ]] || fail "the program's emptied folder stayed"
    if "$cmake" -DMANIFEST="$tmp/none.txt" -P "$source/cmake/Uninstall.cmake" >/dev/null 2>&1; then
        fail "an uninstall without a manifest succeeded"
    fi
    ;;

prefix)
    [[ -n $generator ]] || fail "no generator given"
    args=(-G "$generator")
    [[ -z $make_program ]] || args+=("-DCMAKE_MAKE_PROGRAM=$make_program")
    mkdir -p "$tmp/home"
    cache_prefix() { sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$1/CMakeCache.txt"; }
    HOME=$tmp/home timeout 240 "$cmake" -S "$source" -B "$tmp/default" "${args[@]}" \
        >"$tmp/configure.log" 2>&1 || { cat "$tmp/configure.log" >&2; fail "configure"; }
    [[ $(cache_prefix "$tmp/default") == "$tmp/home/.local" ]] \
        || fail "default prefix is '$(cache_prefix "$tmp/default")', not $tmp/home/.local"
    grep -q "lib/kelvadro" "$tmp/default/cmake_install.cmake" \
        || fail "the build has no install rules for the program"
    HOME=$tmp/home timeout 240 "$cmake" -S "$source" -B "$tmp/given" "${args[@]}" \
        "-DCMAKE_INSTALL_PREFIX=$tmp/given-prefix" >"$tmp/configure.log" 2>&1 \
        || { cat "$tmp/configure.log" >&2; fail "configure with a prefix"; }
    # A prefix the user gave survives a later configure.
    HOME=$tmp/home timeout 240 "$cmake" "$tmp/given" >"$tmp/configure.log" 2>&1 \
        || { cat "$tmp/configure.log" >&2; fail "reconfigure"; }
    [[ $(cache_prefix "$tmp/given") == "$tmp/given-prefix" ]] \
        || fail "given prefix became '$(cache_prefix "$tmp/given")'"
    ;;

*)
    fail "unknown part '$part'"
    ;;
esac
