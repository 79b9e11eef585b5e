#!/usr/bin/env bash
# Plays four whole games under Orca as a person who hears each answer to its end, deciding from
# Orca's speech alone, in a Japanese desktop:
#   speech_test.sh GAME OUT
# a 5 x 5 game in the standard clock at 450 words a minute, then 5 x 5, 7 x 7 and 10 x 10 games
# in the slower timing at 175. The four run side by side, each in a rig of its own on a display of
# its own (the first free ones from $SPEECH_TEST_DISPLAY, 180, on) with a fresh copy of GAME, so
# its settings file starts empty. Each game's keys and Orca's utterances stay in
# OUT/<game>/speech.txt, what the player said in OUT/<game>/player.txt, the rig's logs in
# OUT/<game>/run. Prints each game's result, and fails unless all four are won.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=$1 out=$2
first_display=${SPEECH_TEST_DISPLAY:-180}
rm -rf "$out" && mkdir -p "$out/locale"
out=$(cd "$out" && pwd)
# ja_JP.UTF-8 compiled into the output folder, so the system's locales stay as they are.
localedef -i ja_JP -f UTF-8 "$out/locale/ja_JP.UTF-8"
in_japanese=(env LOCPATH="$out/locale" LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8)
export ASAN_OPTIONS=detect_leaks=0

games=("5 standard 450" "5 slower 175" "7 slower 175" "10 slower 175")
displays=()
for num in $(seq "$first_display" $((first_display + 19))); do
    [[ -e /tmp/.X11-unix/X$num || -e /tmp/.X$num-lock ]] || displays+=("$num")
    [[ ${#displays[@]} -eq ${#games[@]} ]] && break
done
if [[ ${#displays[@]} -lt ${#games[@]} ]]; then
    echo "no ${#games[@]} free displays from :$first_display to :$((first_display + 19))" >&2
    exit 1
fi

name_of() { local size timing wpm; read -r size timing wpm <<<"$1"; echo "${size}x$size-$timing-${wpm}wpm"; }

pids=()
for i in "${!games[@]}"; do
    read -r size timing wpm <<<"${games[$i]}"
    dir=$out/$(name_of "${games[$i]}")
    mkdir -p "$dir/game"
    cp "$game" "$dir/game/kelvadro"
    (
        began=$SECONDS
        set +e
        "${in_japanese[@]}" SPEECH_GAME_SIZE="$size" SPEECH_GAME_TIMING="$timing" ORCA_WPM="$wpm" \
            "$here/rig.sh" "${displays[$i]}" "$dir/run" "$here/play_by_speech.py" \
            "$dir/game/kelvadro" >"$dir/player.txt" 2>"$dir/rig-errors.txt"
        echo $((SECONDS - began)) >"$dir/wall-seconds"
    ) &
    pids+=($!)
    sleep 2  # so that each rig's display is taken before the next one starts
done
echo "playing ${#games[@]} games side by side on displays ${displays[*]}, in $out"
for pid in "${pids[@]}"; do wait "$pid"; done

summary=() all_won=1
for g in "${games[@]}"; do
    read -r size timing wpm <<<"$g"
    name=$(name_of "$g") dir=$out/$(name_of "$g")
    cp "$dir/run/speech.txt" "$dir/" 2>/dev/null || true
    # The locale and the rate as Orca and espeak-ng took them.
    language=$(grep -o -m1 'SD rate [0-9-]*, pitch [0-9-]*, volume [0-9-]*, language [a-z-]*' \
        "$dir/run/orca-debug.log" 2>/dev/null | sed 's/.*language //' || true)
    rate=$(grep -o 'Rate set to [0-9]*' "$dir/run/speech-dispatcher/espeak-ng.log" 2>/dev/null \
        | tail -1 | grep -o '[0-9]*$' || true)
    result=$(grep '^result:' "$dir/player.txt" | tail -1 || true)
    if [[ -z $result ]]; then
        result="result: no result, see $dir"
        grep -v '^dbus-daemon' "$dir/run/session-bus.log" >&2 || true
    fi
    [[ $result == "result: won"* && $language == ja* && $rate == "$wpm" ]] || all_won=0
    summary+=("$(printf '%-24s %s (Orca: language %s, espeak-ng at %s wpm; %s s wall)' "$name" \
        "${result#result: }" "${language:-?}" "${rate:-?}" "$(cat "$dir/wall-seconds")")")
done
echo
printf '%s\n' "${summary[@]}" | tee "$out/summary.txt"
[[ $all_won -eq 1 ]]
