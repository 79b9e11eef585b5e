#!/usr/bin/env bash
# Start-up of one or more builds of the game against the bare Qt window (tools/perf/bare-window),
# interleaved in rounds so that the machine's load hits every program alike: CPU time and wall
# time until the window is mapped, without and with a window manager (openbox). See
# docs/performance.md.
#
#   tools/perf/startup-rounds.sh [-r ROUNDS] [-s STARTS] [-c CORE] [-x CORE] [-m MODES]
#                                [-w WORKDIR] NAME=GAME_BINARY...
#
#   -r ROUNDS   rounds (default 18)
#   -s STARTS   starts of each program in a round (default 2); a round's figure of a program is
#               the mean of its starts, and each game's figure is divided by the bare window's
#   -c CORE     the CPU every measured program runs on (default: the last one)
#   -x CORE     the CPU of Xvfb and the window manager (default: the one before it)
#   -m MODES    "none", "openbox" or "none openbox" (default)
#   -w WORKDIR  builds, raw figures (default build/perf-rounds in the checkout)
#   NAME=GAME   a Release build of the game to measure, under the name NAME
#
# Every start is of a program in a folder of its own with no settings file (a hard link to the
# binary, named game-under-test, so the game's settings file would lie in that folder), in the
# same small environment, pinned to CORE. Within a round the programs take turns, in an order that rotates every round.
# The summary gives, for each game and mode, the median of the per-round ratios and their range;
# the raw figures are in WORKDIR/rounds.csv.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)

rounds=18
starts=2
last=$(($(nproc) - 1))
core=$last
x_core=$((last > 0 ? last - 1 : 0))
modes="none openbox"
work="$root/build/perf-rounds"
while getopts "r:s:c:x:m:w:h" opt; do
  case "$opt" in
    r) rounds=$OPTARG ;;
    s) starts=$OPTARG ;;
    c) core=$OPTARG ;;
    x) x_core=$OPTARG ;;
    m) modes=$OPTARG ;;
    w) work=$OPTARG ;;
    *) sed -n '2,24s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 64 ;;
  esac
done
shift $((OPTIND - 1))
(($# > 0)) || { echo "startup-rounds.sh: give at least one NAME=GAME_BINARY" >&2; exit 64; }

for tool in cmake ninja cc Xvfb dbus-run-session taskset; do
  command -v "$tool" >/dev/null || { echo "startup-rounds.sh: $tool is missing" >&2; exit 1; }
done
[[ $modes != *openbox* ]] || command -v openbox >/dev/null ||
  { echo "startup-rounds.sh: openbox is missing" >&2; exit 1; }
mkdir -p "$work"
work=$(cd "$work" && pwd)

names=(bare)
programs=("$work/bare-window/bare-window")
for arg in "$@"; do
  [[ $arg == *=* ]] || { echo "startup-rounds.sh: $arg is not NAME=GAME_BINARY" >&2; exit 64; }
  [[ -x ${arg#*=} ]] || { echo "startup-rounds.sh: no program at ${arg#*=}" >&2; exit 1; }
  names+=("${arg%%=*}")
  programs+=("$(cd "$(dirname "${arg#*=}")" && pwd)/$(basename "${arg#*=}")")
done

echo "== building bare-window and map-timer (Release)"
cmake -S "$here/bare-window" -B "$work/bare-window" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/bare-window" >/dev/null
cc -O2 -Wall -Wextra -o "$work/map-timer" "$here/map-timer.c" -lX11

# shellcheck source=tools/lib/xsession.sh
source "$root/tools/lib/xsession.sh"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
trap cleanup EXIT

# One start of program number $1 in a fresh folder; appends "mode,round,name,map_ms,cpu_ms,minflt".
# The game's copy is named game-under-test, so a `pkill kelvadro` elsewhere on the machine does
# not end it; a start whose program ended before its window was mapped is tried again.
start_one() {
  local try
  for ((try = 1; try <= 4; try++)); do
    try_start "$@" && return
    echo "  !! ${names[$1]} ended before its window was mapped; started again" >&2
  done
  echo "startup-rounds.sh: ${names[$1]} kept ending before its window was mapped" >&2
  exit 1
}

try_start() {
  local index=$1 mode=$2 round=$3 folder out line kv
  local name=${names[$index]} program=${programs[$index]}
  folder=$(mktemp -d "$work/run/start.XXXXXX")
  local title=Kelvadro command=("$folder/game-under-test")
  if [[ $name == bare ]]; then
    title=Bare
    command=("$folder/bare-window" "$root/assets/title.png")
  fi
  ln "$program" "${command[0]}" 2>/dev/null || cp "$program" "${command[0]}"
  out="$folder/launch.out"
  taskset -c "$core" "$work/map-timer" -n "$title" -r 0 -o "$out" -- \
    env -i "PATH=$PATH" "HOME=$HOME" "DISPLAY=$DISPLAY" "LANG=${LANG:-C.UTF-8}" \
    "DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-}" "XDG_RUNTIME_DIR=$runtime" \
    "QT_QPA_PLATFORM=xcb" "${command[@]}" >>"$work/programs.log" 2>&1 &
  local launcher=$!
  local r_pid="" r_map_ms="" r_cpu_ms="" r_minflt=""
  for _ in $(seq 1500); do
    [[ -s $out ]] && break
    kill -0 "$launcher" 2>/dev/null || { sleep 0.05; break; }
    sleep 0.02
  done
  if [[ ! -s $out ]]; then
    kill "$launcher" 2>/dev/null || true
    wait "$launcher" 2>/dev/null || true
    rm -rf "$folder"
    return 1
  fi
  read -r line <"$out"
  for kv in $line; do
    case ${kv%%=*} in
      pid) r_pid=${kv#*=} ;;
      map_ms) r_map_ms=${kv#*=} ;;
      cpu_ms) r_cpu_ms=${kv#*=} ;;
      minflt) r_minflt=${kv#*=} ;;
    esac
  done
  kill "$r_pid" 2>/dev/null || true
  wait "$launcher" 2>/dev/null || true
  rm -rf "$folder"
  echo "$mode,$round,$name,$r_map_ms,$r_cpu_ms,$r_minflt" >>"$work/rounds.csv"
}

# Runs inside dbus-run-session with DISPLAY set.
measure_mode() {
  local mode=$1 round start i n=${#names[@]}
  for ((round = 0; round <= rounds; round++)); do  # round 0 warms the caches, not counted
    for ((start = 0; start < starts; start++)); do
      for ((i = 0; i < n; i++)); do
        start_one $(((i + round) % n)) "$mode" "$round"
      done
    done
    ((round == 0)) || printf '  %s: round %d of %d\n' "$mode" "$round" "$rounds"
  done
}

runtime="$work/xdg-runtime"
mkdir -p "$runtime" "$work/run" && chmod 700 "$runtime"
echo "mode,round,program,map_ms,cpu_ms,minflt" >"$work/rounds.csv"
: >"$work/programs.log"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
export -f start_one try_start measure_mode
export names_list="${names[*]}" programs_list="${programs[*]}" rounds starts core x_core work root \
  runtime
for mode in $modes; do
  start_xvfb "$work/xvfb-$mode.log" taskset -c "$x_core" ||
    { echo "startup-rounds.sh: Xvfb did not start" >&2; exit 1; }
  echo "== $mode: Xvfb on $DISPLAY (CPU $x_core), programs on CPU $core, $rounds rounds x $starts starts"
  dbus-run-session -- bash -c '
    set -euo pipefail
    read -r -a names <<<"$names_list"; read -r -a programs <<<"$programs_list"
    if [[ $0 == openbox ]]; then
      taskset -c "$x_core" openbox --sm-disable >>"$work/openbox.log" 2>&1 &
      wm=$!
      sleep 1
    fi
    measure_mode "$0"
    [[ -z ${wm:-} ]] || { kill "$wm"; wait "$wm" 2>/dev/null || true; }
  ' "$mode" 2> >(grep -v 'Failed to set fd limit' >&2)
  kill "${pids[-1]}" 2>/dev/null || true
  wait "${pids[-1]}" 2>/dev/null || true
  unset 'pids[-1]'
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# Per round and program the mean of its starts; per round the ratio of each game to the bare
# window; over the rounds the median and the range of those ratios.
{
  echo "Start-up until the window is mapped, $(date -u '+%Y-%m-%d %H:%M UTC'), $rounds rounds x" \
       "$starts starts, programs on CPU $core, X on CPU $x_core"
  echo "machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')," \
       "Linux $(uname -r); load average before $load_before, after $load_after"
  awk -F, -v names="${names[*]}" '
    NR == 1 || $2 == 0 { next }
    { key = $1 SUBSEP $2 SUBSEP $3; map[key] += $4; cpu[key] += $5; flt[key] += $6; count[key]++
      modes[$1] = 1; rounds[$2] = 1 }
    function median(values, n,   i, j, t) {
      for (i = 2; i <= n; i++) for (j = i; j > 1 && values[j - 1] > values[j]; j--) {
        t = values[j]; values[j] = values[j - 1]; values[j - 1] = t }
      return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
    }
    END {
      n = split(names, name, " ")
      printf "%-8s %-12s %22s %22s %12s %12s %12s\n", "mode", "program", "CPU x bare: med (range)",
             "map x bare: med (range)", "CPU ms, med", "map ms, med", "faults, med"
      for (mode in modes) for (p = 1; p <= n; p++) {
        k = 0
        for (r in rounds) {
          b = mode SUBSEP r SUBSEP "bare"; g = mode SUBSEP r SUBSEP name[p]
          if (!(b in count) || !(g in count)) continue
          k++
          cr[k] = (cpu[g] / count[g]) / (cpu[b] / count[b])
          mr[k] = (map[g] / count[g]) / (map[b] / count[b])
          ca[k] = cpu[g] / count[g]; ma[k] = map[g] / count[g]; fa[k] = flt[g] / count[g]
        }
        cmin = cmax = cr[1]; mmin = mmax = mr[1]
        for (i = 1; i <= k; i++) {
          if (cr[i] < cmin) cmin = cr[i]; if (cr[i] > cmax) cmax = cr[i]
          if (mr[i] < mmin) mmin = mr[i]; if (mr[i] > mmax) mmax = mr[i]
        }
        printf "%-8s %-12s %7.3f (%.3f-%.3f) %7.3f (%.3f-%.3f) %12.2f %12.2f %12.0f\n", mode,
               name[p], median(cr, k), cmin, cmax, median(mr, k), mmin, mmax, median(ca, k),
               median(ma, k), median(fa, k)
      }
    }' "$work/rounds.csv"
  echo "raw figures: $work/rounds.csv"
} | tee "$work/summary.txt"
