#!/usr/bin/env bash
# Plays four whole games under Orca as a person who hears each answer to its end, deciding from
# Orca's speech alone, in a Japanese desktop:
#   speech_test.sh GAME OUT
# a 5 x 5 game in the standard clock at 450 words a minute, then 5 x 5, 7 x 7 and 10 x 10 games
# in the slower timing at 175. Each game runs in a rig of its own with a fresh copy of GAME (so its
# settings file starts empty), on the first free display from $SPEECH_TEST_DISPLAY (180) on; its
# keys and Orca's utterances stay in OUT/<game>/speech.txt, Orca's log in OUT/<game>/run. Prints
# each game's result, and fails unless all four are won.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=$1 out=$2
first_display=${SPEECH_TEST_DISPLAY:-180}
rm -rf "$out" && mkdir -p "$out/locale"
out=$(cd "$out" && pwd)
# ja_JP.UTF-8 compiled into the output folder, so the system's locales stay as they are.
localedef -i ja_JP -f UTF-8 "$out/locale/ja_JP.UTF-8"
export LOCPATH=$out/locale LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 ASAN_OPTIONS=detect_leaks=0

free_display() {
    for num in $(seq "$first_display" $((first_display + 9))); do
        [[ -e /tmp/.X11-unix/X$num || -e /tmp/.X$num-lock ]] || { echo "$num"; return; }
    done
    echo "no free display from :$first_display to :$((first_display + 9))" >&2
    return 1
}

games=("5 standard 450" "5 slower 175" "7 slower 175" "10 slower 175")
summary=() all_won=1
for g in "${games[@]}"; do
    read -r size timing wpm <<<"$g"
    name=${size}x${size}-$timing-${wpm}wpm dir=$out/${size}x${size}-$timing-${wpm}wpm
    mkdir -p "$dir/game"
    cp "$game" "$dir/game/kelvadro"
    echo "== $name"
    began=$SECONDS
    num=$(free_display)
    set +e
    SPEECH_GAME_SIZE=$size SPEECH_GAME_TIMING=$timing ORCA_WPM=$wpm \
        "$here/rig.sh" "$num" "$dir/run" "$here/play_by_speech.py" "$dir/game/kelvadro" \
        | tee "$dir/player.txt"
    set -e
    cp "$dir/run/speech.txt" "$dir/" 2>/dev/null || true
    # The locale and the rate as Orca and espeak-ng took them.
    language=$(grep -o -m1 'SD rate [0-9-]*, pitch [0-9-]*, volume [0-9-]*, language [a-z-]*' \
        "$dir/run/orca-debug.log" | sed 's/.*language //' || true)
    rate=$(grep -o 'Rate set to [0-9]*' "$dir/run/speech-dispatcher/espeak-ng.log" 2>/dev/null \
        | tail -1 | grep -o '[0-9]*$' || true)
    result=$(grep '^result:' "$dir/player.txt" | tail -1 || true)
    [[ -n $result ]] || { result="result: no result, see $dir/run"; grep -v '^dbus-daemon' "$dir/run/session-bus.log" >&2 || true; }
    [[ $result == "result: won"* && $language == ja* && $rate == "$wpm" ]] || all_won=0
    summary+=("$(printf '%-26s %s (Orca: language %s, espeak-ng at %s wpm; %d s wall)' \
        "$name" "${result#result: }" "${language:-?}" "${rate:-?}" $((SECONDS - began)))")
done
echo
echo "== the four games"
printf '%s\n' "${summary[@]}" | tee "$out/summary.txt"
[[ $all_won -eq 1 ]]
