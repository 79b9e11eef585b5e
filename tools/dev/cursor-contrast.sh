#!/usr/bin/env bash
# The keyboard cursor on every sprite at 1x and 2x, measured on screenshots of an Xvfb screen:
# prints each scale's contrast table and redraws docs/screenshots/cursor-on-every-sprite-<N>x.png.
#
#   tools/dev/cursor-contrast.sh [BUILD_DIR]
#
# BUILD_DIR is a build configured with -DKELVADRO_ASSET_TOOL=ON (default build/tool, configured
# and built here when missing).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build/tool}
if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVADRO_ASSET_TOOL=ON >&2
fi
cmake --build "$build" --target kelvadro_cursor_contrast >&2
tool=$build/assets/vision/kelvadro_cursor_contrast

pids=()
log=$(mktemp "${TMPDIR:-/tmp}/kelvadro-xvfb.XXXXXX")
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -f "$log"
}
trap cleanup EXIT
# shellcheck source=tools/lib/xsession.sh
source "$root/tools/lib/xsession.sh"
start_xvfb "$log"
for scale in 1 2; do
    QT_SCALE_FACTOR=$scale dbus-run-session "$tool" \
        "$root/docs/screenshots/cursor-on-every-sprite-${scale}x.png" 2> >(grep -v AccessDenied >&2)
    echo
done
