#!/usr/bin/env bash
# Instructions from the start of a program to the map of its window, under callgrind: the bare
# Qt window (tools/perf/bare-window) and one or more builds of the game, each from a fresh folder
# with no settings file. callgrind counts instructions, so the figures hold on a busy machine;
# they do not count the kernel's share (page faults, system calls). See docs/performance.md.
#
#   tools/perf/profile-startup.sh [-w WORKDIR] NAME=GAME_BINARY...
#
#   -w WORKDIR  builds and profiles (default build/perf-profile in the checkout)
#
# The profile of each program is WORKDIR/NAME.callgrind (callgrind_annotate --inclusive=yes
# reads it); the summary gives each program's total and the items that differ between them.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)

work="$root/build/perf-profile"
while getopts "w:h" opt; do
  case "$opt" in
    w) work=$OPTARG ;;
    *) sed -n '2,12s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 64 ;;
  esac
done
shift $((OPTIND - 1))
(($# > 0)) || { echo "profile-startup.sh: give at least one NAME=GAME_BINARY" >&2; exit 64; }
for tool in cmake ninja Xvfb dbus-run-session valgrind callgrind_annotate; do
  command -v "$tool" >/dev/null || { echo "profile-startup.sh: $tool is missing" >&2; exit 1; }
done
mkdir -p "$work/run"
work=$(cd "$work" && pwd)

echo "== building bare-window (Release)"
cmake -S "$here/bare-window" -B "$work/bare-window" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/bare-window" >/dev/null

# shellcheck source=tools/lib/xsession.sh
source "$root/tools/lib/xsession.sh"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done; true' EXIT
start_xvfb "$work/xvfb.log" || exit 1

# profile NAME PROGRAM [ARGS...]: callgrind dumps its counts as the program enters
# xcb_map_window (the window's map request), then the program is ended.
profile() {
  local name=$1 folder runtime=$work/xdg-runtime
  shift
  folder=$(mktemp -d "$work/run/$name.XXXXXX")
  ln "$1" "$folder/${1##*/}" 2>/dev/null || cp "$1" "$folder/${1##*/}"
  mkdir -p "$runtime" && chmod 700 "$runtime"
  rm -f "$work/$name".callgrind*
  env -i "PATH=$PATH" "HOME=$HOME" "DISPLAY=$DISPLAY" "LANG=${LANG:-C.UTF-8}" \
    "DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-}" "XDG_RUNTIME_DIR=$runtime" \
    "QT_QPA_PLATFORM=xcb" valgrind --tool=callgrind --dump-before=xcb_map_window \
    --callgrind-out-file="$work/$name.callgrind.%p" "$folder/${1##*/}" "${@:2}" \
    >"$work/$name.log" 2>&1 &
  local pid=$! dump=""
  for _ in $(seq 1200); do
    dump=$(ls "$work/$name".callgrind.*.1 2>/dev/null || true)
    [[ -n $dump ]] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$folder"
  [[ -n $dump ]] || { echo "profile-startup.sh: $name did not map its window" >&2; return 1; }
  mv "$dump" "$work/$name.callgrind"
  rm -f "$work/$name".callgrind.*
}

export -f profile
export work
names=(bare)
dbus-run-session -- bash -c 'profile bare "$1" "$2"' _ "$work/bare-window/bare-window" \
  "$root/assets/title.png" 2> >(grep -v 'Failed to set fd limit' >&2)
for arg in "$@"; do
  [[ $arg == *=* && -x ${arg#*=} ]] || { echo "profile-startup.sh: $arg is not NAME=GAME_BINARY" >&2; exit 64; }
  names+=("${arg%%=*}")
  dbus-run-session -- bash -c 'profile "$1" "$2"' _ "${arg%%=*}" \
    "$(cd "$(dirname "${arg#*=}")" && pwd)/$(basename "${arg#*=}")" \
    2> >(grep -v 'Failed to set fd limit' >&2)
done

# Inclusive instructions of the items that make up the difference, in millions.
{
  echo "Instructions from exec to the window's map request (callgrind), millions, $(date -u '+%Y-%m-%d %H:%M UTC')"
  for name in "${names[@]}"; do
    callgrind_annotate --inclusive=yes --threshold=100 "$work/$name.callgrind" 2>/dev/null |
      sed -n 's/^ *\([0-9,]\+\) ([ 0-9.]*%) *\(.*\)$/\1\t\2/p' | tr -d , >"$work/$name.inclusive"
  done
  printf '%-44s' "item"; printf ' %12s' "${names[@]}"; echo
  while IFS='|' read -r label pattern; do
    printf '%-44s' "$label"
    for name in "${names[@]}"; do
      awk -F'\t' -v p="$pattern" 'index($2, p) && $1 > m { m = $1 }
                                  END { if (m) printf " %12.3f", m / 1e6; else printf " %12s", "-" }' \
        "$work/$name.inclusive"
    done
    echo
  done <<'ITEMS'
total|PROGRAM TOTALS
dynamic linker|rtld.c:_dl_start
QApplication|QApplication::QApplication(int&
the menu bar's first size hint (fonts)|QMenuBar::sizeHint() const
title picture (bare: its QPixmap::load)|QPixmap::load(
sprite pictures|kelvadro::Sprites::Sprites
window icon, its drawings|kelvadro::WindowIcon()
window icon, handed to the window system|QXcbWindow::setWindowIcon(QIcon const&) [
menus|kelvadro::Menus::Build
show()|QWidget::show() [
settings file, found and read|kelvadro::SettingsFile::OfThisProgram
restored size|kelvadro::frmMain::RestoreBoardSize
restored place|kelvadro::frmMain::RestoreWindowPosition
Japanese toolkit texts|kelvadro::LoadJapaneseToolkitTexts
accessibility factory installed|kelvadro::InstallAccessibility
accessibility factory asked|kelvadro::(anonymous namespace)::Factory
toolkit's accessibility events (no listener)|QAccessible::updateAccessibility
ITEMS
  echo "profiles: $work/NAME.callgrind"
} | tee "$work/summary.txt"
