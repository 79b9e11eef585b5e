#!/usr/bin/env bash
# Plays a whole 5 x 5 game under Orca, deciding from its speech alone:
#   speech_test.sh GAME OUT
# A fresh copy of GAME in OUT (so its settings file starts empty), on the first free display from
# :180 on; Orca's log and what it said (speech.txt) stay in OUT.
set -u
here=$(cd "$(dirname "$0")" && pwd)
game=$1 out=$2
rm -rf "$out" && mkdir -p "$out/game" || exit 1
cp "$game" "$out/game/kelvadro"
for num in $(seq 180 199); do
    [[ -e /tmp/.X11-unix/X$num || -e /tmp/.X$num-lock ]] && continue
    ASAN_OPTIONS=detect_leaks=0 "$here/rig.sh" "$num" "$out/run" "$here/play_by_speech.py" \
        "$out/game/kelvadro"
    rc=$?
    cp "$out/run/speech.txt" "$out/" 2>/dev/null
    [[ $rc -eq 0 ]] || grep -v '^dbus-daemon' "$out/run/session-bus.log" >&2
    exit $rc
done
echo "no free display from :180 to :199" >&2
exit 1
