#!/usr/bin/env bash
# The measuring part of tools/perf/measure.sh; it runs inside dbus-run-session with DISPLAY set.
#
#   session.sh WORKDIR BARE GAME PICTURE RUNS CPU_RUNS SECONDS
set -euo pipefail

work=$1 bare=$2 game=$3 picture=$4 runs=$5 cpu_runs=$6 seconds=$7
timer="$work/map-timer"
game_dir=$(dirname "$game")
hz=$(getconf CLK_TCK)

# Both programs see the same small environment, whatever the caller's shell holds.
runtime="$work/xdg-runtime"
mkdir -p "$runtime" && chmod 700 "$runtime"
clean_env=(env -i "PATH=$PATH" "HOME=$HOME" "DISPLAY=$DISPLAY" "LANG=${LANG:-C.UTF-8}"
           "DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-}" "XDG_RUNTIME_DIR=$runtime"
           "QT_QPA_PLATFORM=xcb")

launcher=""
level=""
r_pid="" r_wid="" r_map_ms="" r_cpu_ms="" r_rss_kb="" r_anon_kb="" r_file_kb="" r_shmem_kb=""

# start NAME RSS_DELAY_MS PROGRAM [ARGS...]: starts the program under map-timer and waits for
# its report (window mapped, then memory after RSS_DELAY_MS). Sets the r_* variables.
start() {
  local name=$1 delay=$2
  shift 2
  local out="$work/launch.out"
  rm -f "$out" "$game_dir/kelvadro.ini"
  # A stored board size (0 5 x 5, 1 7 x 7, 2 10 x 10) for the next start of the game only.
  if [[ -n $level ]]; then
    printf '[Game]\r\nLevel=%s\r\n' "$level" >"$game_dir/kelvadro.ini"
    level=""
  fi
  "$timer" -n "$name" -r "$delay" -o "$out" -- "${clean_env[@]}" "$@" \
    >>"$work/programs.log" 2>&1 &
  launcher=$!
  local _
  for _ in $(seq 2000); do
    [[ -s "$out" ]] && break
    if ! kill -0 "$launcher" 2>/dev/null; then
      sleep 0.05  # map-timer may have written its line just before it ended
      [[ -s "$out" ]] && break
      echo "session.sh: $* did not show its window, see $work/programs.log" >&2
      exit 1
    fi
    sleep 0.02
  done
  [[ -s "$out" ]] || { echo "session.sh: no report from map-timer for $*" >&2; exit 1; }
  local line kv
  read -r line <"$out"
  for kv in $line; do
    printf -v "r_${kv%%=*}" '%s' "${kv#*=}"
  done
}

stop() {
  kill "$r_pid" 2>/dev/null || true
  wait "$launcher" 2>/dev/null || true
  launcher=""
  sleep 0.3
}

# CPU of a process and all its threads: clock ticks of utime+stime (/proc/PID/stat), nanoseconds
# on the CPU (/proc/PID/task/*/schedstat) and context switches. Fails if the process is gone.
cpu_sample() {
  local pid=$1 stat ticks ns switches
  stat=$(cat "/proc/$pid/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  ticks=$(awk '{print $12 + $13}' <<<"$stat")
  ns=$(cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f", s}')
  switches=$(cat /proc/"$pid"/task/*/status 2>/dev/null |
             awk '/ctxt_switches/ {s += $2} END {print s}')
  echo "$(date +%s.%N) $ticks $ns $switches"
}

# cpu_over PID SECONDS: prints "percent_by_ticks percent_by_schedstat wakeups_per_second", or
# "gone" if the process ended before the end of the interval.
cpu_over() {
  local a b
  a=$(cpu_sample "$1") || { echo gone; return; }
  sleep "$2"
  b=$(cpu_sample "$1") || { echo gone; return; }
  awk -v hz="$hz" -v a="$a" -v b="$b" 'BEGIN {
    split(a, x, " "); split(b, y, " "); wall = y[1] - x[1]
    printf "%.3f %.3f %.1f\n", 100 * (y[2] - x[2]) / hz / wall, 100 * (y[3] - x[3]) / 1e9 / wall,
           (y[4] - x[4]) / wall }'
}

# A run whose program ended before it was measured (something else on the machine may end it)
# is repeated, up to this many times in all.
attempts=4
gone() {
  local rc=0
  kill "$r_pid" 2>/dev/null || true
  wait "$launcher" 2>/dev/null || rc=$?
  launcher=""
  echo "  !! $1 ended before it was measured (map-timer exit $rc; 143 is a SIGTERM from outside);" \
       "run repeated" >&2
}

# median_min FILE COLUMN: prints "median min" of a CSV column (header skipped).
median_min() {
  tail -n +2 "$1" | cut -d, -f"$2" | sort -g |
    awk '{v[NR] = $1} END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
                            printf "%.2f %.2f\n", m, v[1] }'
}

run_one() {  # run_one bare|game RUN: one start-up measurement, appended to startup.csv
  local try
  for ((try = 1; try <= attempts; try++)); do
    if [[ $1 == bare ]]; then
      start Bare 1000 "$bare" "$picture"
    else
      start Kelvadro 1000 "$game"
    fi
    if [[ $r_rss_kb == -1 ]] || ! kill -0 "$r_pid" 2>/dev/null; then
      gone "$1"
      continue
    fi
    echo "$1,$2,$r_map_ms,$r_cpu_ms,$r_rss_kb,$r_anon_kb,$r_file_kb,$r_shmem_kb" >>"$work/startup.csv"
    printf '  %-5s run %2s: mapped after %7s ms (%6s ms of CPU), VmRSS %s kB\n' "$1" "$2" \
      "$r_map_ms" "$r_cpu_ms" "$r_rss_kb"
    stop
    return
  done
  echo "session.sh: $1 kept ending before it was measured" >&2
  exit 1
}

# cpu_run RUN: the bare window's CPU, then the game's with the title and with a game waiting.
cpu_run() {
  local i=$1
  start Bare 1000 "$bare" "$picture"
  read -r p q w < <(cpu_over "$r_pid" "$seconds")
  [[ $p == gone ]] && { gone bare; return 1; }
  bare_row="bare-title,$i,$p,$q,$w"
  echo "  bare  title   run $i: $q % of one core, $w wake-ups/s"
  stop

  start Kelvadro 1000 "$game"
  read -r p q w < <(cpu_over "$r_pid" "$seconds")
  [[ $p == gone ]] && { gone game; return 1; }
  title_row="game-title,$i,$p,$q,$w"
  echo "  game  title   run $i: $q % of one core, $w wake-ups/s"
  start_game "$i" 5x5 || return 1
  waiting_row="game-waiting,$i,$p,$q,$w"
  stop

  level=2
  start Kelvadro 1000 "$game"
  start_game "$i" 10x10 || return 1
  waiting10_row="game-waiting-10x10,$i,$p,$q,$w"
  stop
  printf '%s\n' "$bare_row" "$title_row" "$waiting_row" "$waiting10_row" >>"$work/cpu.csv"
}

# start_game RUN SIZE: starts a game by keyboard as a player would (alt+g opens the game menu, s
# is the mnemonic of its start item), lets it settle for 1 s and measures it (sets p q w).
start_game() {
  local i=$1 size=$2 diff_pixels
  import -window root "$work/title-$size-$i.png"
  xdotool windowfocus --sync "$r_wid"
  xdotool key --window "$r_wid" alt+g
  sleep 0.3
  xdotool key --window "$r_wid" s
  sleep 1
  import -window root "$work/game-$size-$i.png"
  read -r p q w < <(cpu_over "$r_pid" "$seconds")
  [[ $p == gone ]] && { gone game; return 1; }
  echo "  game  waiting run $i ($size): $q % of one core, $w wake-ups/s"
  # The board must have replaced the title; identical screenshots mean the keys went nowhere.
  diff_pixels=$(compare -metric AE "$work/title-$size-$i.png" "$work/game-$size-$i.png" null: 2>&1 ||
                true)
  if [[ ${diff_pixels%% *} == 0 ]]; then
    echo "  !! run $i ($size): the screen did not change after alt+g, s; no game was started" >&2
    started_ok=no
  fi
}

: >"$work/programs.log"
rm -f "$work"/title-*.png "$work"/game-*.png

echo "== start-up and memory (one warm-up run each, not counted)"
echo "program,run,map_ms,cpu_ms,rss_kb,anon_kb,file_kb,shmem_kb" >"$work/startup.csv"
run_one bare 0
run_one game 0
echo "program,run,map_ms,cpu_ms,rss_kb,anon_kb,file_kb,shmem_kb" >"$work/startup.csv"
for ((i = 1; i <= runs; i++)); do
  # Alternate which one goes first, so that a drift of the machine hits both alike.
  if ((i % 2)); then run_one bare "$i"; run_one game "$i"; else run_one game "$i"; run_one bare "$i"; fi
done
grep '^program\|^bare' "$work/startup.csv" >"$work/startup-bare.csv"
grep '^program\|^game' "$work/startup.csv" >"$work/startup-game.csv"

echo "== CPU over $seconds s"
echo "what,run,percent_ticks,percent_schedstat,wakeups_per_s" >"$work/cpu.csv"
started_ok=yes
for ((i = 1; i <= cpu_runs; i++)); do
  for ((try = 1; try <= attempts; try++)); do
    cpu_run "$i" && break
  done
  ((try <= attempts)) || { echo "session.sh: the programs kept ending before they were measured" >&2; exit 1; }
done

# The summary.
read -r bare_map_med bare_map_min < <(median_min "$work/startup-bare.csv" 3)
read -r game_map_med game_map_min < <(median_min "$work/startup-game.csv" 3)
read -r bare_cpu_med bare_cpu_min < <(median_min "$work/startup-bare.csv" 4)
read -r game_cpu_med game_cpu_min < <(median_min "$work/startup-game.csv" 4)
read -r bare_rss_med _ < <(median_min "$work/startup-bare.csv" 5)
read -r game_rss_med _ < <(median_min "$work/startup-game.csv" 5)
read -r bare_anon_med _ < <(median_min "$work/startup-bare.csv" 6)
read -r game_anon_med _ < <(median_min "$work/startup-game.csv" 6)
read -r bare_file_med _ < <(median_min "$work/startup-bare.csv" 7)
read -r game_file_med _ < <(median_min "$work/startup-game.csv" 7)
cpu_col() {  # cpu_col WHAT COLUMN: median of one kind of CPU figure
  { echo x; grep "^$1," "$work/cpu.csv"; } >"$work/cpu-$1.csv"
  median_min "$work/cpu-$1.csv" "$2" | cut -d' ' -f1
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t) ? "met" : "MISSED" }'; }

map_ratio=$(ratio "$game_map_med" "$bare_map_med")
map_min_ratio=$(ratio "$game_map_min" "$bare_map_min")
rss_ratio=$(ratio "$game_rss_med" "$bare_rss_med")
cpu_ratio=$(ratio "$game_cpu_med" "$bare_cpu_med")
cpu_min_ratio=$(ratio "$game_cpu_min" "$bare_cpu_min")
cpu_title=$(cpu_col game-title 4)
cpu_waiting=$(cpu_col game-waiting 4)
cpu_waiting10=$(cpu_col game-waiting-10x10 4)
ticks_waiting10=$(cpu_col game-waiting-10x10 3)
wake_waiting10=$(cpu_col game-waiting-10x10 5)
cpu_bare=$(cpu_col bare-title 4)
ticks_title=$(cpu_col game-title 3)
ticks_waiting=$(cpu_col game-waiting 3)
wake_title=$(cpu_col game-title 5)
wake_waiting=$(cpu_col game-waiting 5)
wake_bare=$(cpu_col bare-title 5)

{
  echo "Kelvadro against a bare Qt Widgets window, $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')," \
       "Linux $(uname -r), Qt $(qtpaths6 --qt-version 2>/dev/null || echo '?'), Xvfb $DISPLAY 1280x1024x24"
  echo
  echo "start-up to window mapped, ms ($runs runs each)   median      min"
  printf '  bare-window                                    %7.2f  %7.2f\n' "$bare_map_med" "$bare_map_min"
  printf '  kelvadro                                       %7.2f  %7.2f\n' "$game_map_med" "$game_map_min"
  echo "  ratio kelvadro / bare                          $map_ratio    $map_min_ratio" \
       "  (target <= 1.15: $(verdict "$map_ratio" 1.15))"
  echo "CPU time used until mapped, ms"
  printf '  bare-window                                    %7.2f  %7.2f\n' "$bare_cpu_med" "$bare_cpu_min"
  printf '  kelvadro                                       %7.2f  %7.2f\n' "$game_cpu_med" "$game_cpu_min"
  echo "  ratio kelvadro / bare                          $cpu_ratio    $cpu_min_ratio"
  echo
  echo "VmRSS 1 s after mapping, kB, median          VmRSS  RssAnon  RssFile"
  printf '  bare-window                                %7.0f  %7.0f  %7.0f\n' "$bare_rss_med" "$bare_anon_med" "$bare_file_med"
  printf '  kelvadro                                   %7.0f  %7.0f  %7.0f\n' "$game_rss_med" "$game_anon_med" "$game_file_med"
  echo "  ratio kelvadro / bare                      $rss_ratio   (target <= 1.2: $(verdict "$rss_ratio" 1.2))"
  echo
  echo "CPU over $seconds s, % of one core, median of $cpu_runs   schedstat  stat ticks  wake-ups/s"
  printf '  bare-window, picture shown                   %7.3f           -    %7.1f\n' "$cpu_bare" "$wake_bare"
  printf '  kelvadro, title shown                        %7.3f     %7.3f    %7.1f   (target about 0: %s)\n' \
    "$cpu_title" "$ticks_title" "$wake_title" "$(verdict "$cpu_title" 0.05)"
  printf '  kelvadro, game waiting for a press (5 x 5)   %7.3f     %7.3f    %7.1f   (target <= 0.5: %s)\n' \
    "$cpu_waiting" "$ticks_waiting" "$wake_waiting" "$(verdict "$cpu_waiting" 0.5)"
  printf '  kelvadro, game waiting, 10 x 10 board        %7.3f     %7.3f    %7.1f   (target <= 0.5: %s)\n' \
    "$cpu_waiting10" "$ticks_waiting10" "$wake_waiting10" "$(verdict "$cpu_waiting10" 0.5)"
  [[ $started_ok == yes ]] || echo "  !! in some runs no game was started; the 'waiting' figure is not valid"
  echo
  echo "raw figures: $work/startup.csv, $work/cpu.csv; screenshots: $work/title-5x5-1.png, $work/game-5x5-1.png, $work/game-10x10-1.png"
} | tee "$work/summary.txt"
