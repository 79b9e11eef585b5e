#!/bin/sh
# Builds the settings-file fuzzer into BUILD_FOLDER and runs it for SECONDS (default 60) on the
# seed corpus. New inputs go into BUILD_FOLDER/corpus, crashes into BUILD_FOLDER/crashes; keep
# each crash in fuzz/regressions/ once fixed.
#   fuzz/run.sh BUILD_FOLDER [SECONDS] [extra libFuzzer options...]
set -eu
if [ $# -lt 1 ]; then
    echo "usage: $0 BUILD_FOLDER [SECONDS] [libFuzzer options...]" >&2
    exit 2
fi
build=$1
seconds=${2:-60}
[ $# -ge 2 ] && shift 2 || shift 1
here=$(cd "$(dirname "$0")" && pwd)

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target kelvadro_ini_fuzz
mkdir -p "$build/corpus" "$build/crashes"
exec "$build/kelvadro_ini_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/crashes/" "$@" "$build/corpus" "$here/corpus"
