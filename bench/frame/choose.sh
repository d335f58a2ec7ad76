#!/usr/bin/env bash
# Choosing a level from the title screen to its first frame
# (bench/frame/LevelChoice.cpp, frame limiter on), for this tree's build and,
# with BASE, another tree's build side by side under one Xvfb (1920 x 1080,
# Mesa's software rasteriser): ROUNDS rounds, each running every build once
# (alternating which goes first), each run a fresh process and home folder.
# Reported: the medians of the time to the first game frame, its ratio to the
# loading view's designed 20 frames, the frame that loads the atlases and the
# game view's first frame (the CSV also has that frame's update, where the
# world is built, and its drawing).
# Runs go to a CSV named after the machine in bench/results/.
#   bench/frame/choose.sh
#   BASE=/work/wt/other ROUNDS=11 LEVEL=4_4 bench/frame/choose.sh   # BASE needs build/bench/bench/frame/level_choice
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${ROUNDS:-7}
level=${LEVEL:-4_4}

QV_JOBS=${QV_JOBS:-3} scripts/build bench >/dev/null
trees=("$PWD")
names=(this)
if [[ -n "${BASE:-}" ]]; then
  [[ -x "$BASE/build/bench/bench/frame/level_choice" ]] || { echo "no $BASE/build/bench/bench/frame/level_choice" >&2; exit 2; }
  trees+=("$BASE")
  names+=(base)
fi

source bench/window.sh
echo "machine: $cpu, $(nproc) CPUs; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
csv=bench/results/choose-$machine.csv
echo "round,build,level,choose_ms,ratio,load_frame_ms,game_frame_ms,game_update_ms,game_draw_ms,rss_mib,load1" >"$csv"

declare -A totals loads games
for r in $(seq "$rounds"); do
  order=("${!trees[@]}")
  ((r % 2 == 0)) && order=($(printf '%s\n' "${order[@]}" | tac))
  for i in "${order[@]}"; do
    home="$work/home-$RANDOM"
    mkdir -p "$home"
    line=$(cd "${trees[$i]}" && HOME="$home" build/bench/bench/frame/level_choice --level "$level" 2>/dev/null | grep '^program=')
    load1=$(cut -d' ' -f1 /proc/loadavg)
    echo "$r,${names[$i]},$level,$(echo "$line" | field choose_ms),$(echo "$line" | field ratio),$(echo "$line" | field load_frame_ms),$(echo "$line" | field game_frame_ms),$(echo "$line" | field game_update_ms),$(echo "$line" | field game_draw_ms),$(echo "$line" | field rss_mib),$load1" >>"$csv"
    totals[$i]+="$(echo "$line" | field choose_ms) "
    loads[$i]+="$(echo "$line" | field load_frame_ms) "
    games[$i]+="$(echo "$line" | field game_frame_ms) "
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-6s %12s %10s %15s %15s\n' build "choose ms" "/ 333 ms" "load frame ms" "game frame ms"
for i in "${!trees[@]}"; do
  t=$(printf '%s\n' ${totals[$i]} | median)
  l=$(printf '%s\n' ${loads[$i]} | median)
  g=$(printf '%s\n' ${games[$i]} | median)
  printf '%-6s %12.1f %10.2f %15.1f %15.1f   (runs: %s)\n' "${names[$i]}" "$t" "$(awk -v t="$t" 'BEGIN {print t / (20000 / 60)}')" "$l" "$g" "${totals[$i]}"
  eval "total_$i=$t load_$i=$l"
done
if [[ ${#trees[@]} -gt 1 ]]; then
  awk -v a="$total_0" -v b="$total_1" -v c="$load_0" -v d="$load_1" \
    'BEGIN {printf "this / base: choosing %.2f, load frame %.2f\n", a / b, c / d}'
fi
echo "runs: $csv"
