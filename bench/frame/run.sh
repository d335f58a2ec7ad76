#!/usr/bin/env bash
# A level's real frame and the game's memory, for this tree's build and, with
# BASE, another tree's build side by side under one Xvfb (1920 x 1080, Mesa's
# software rasteriser), so the machine's load hits both alike.
#   - frames: ROUNDS rounds, each running every build in turn (alternating which
#     goes first) on LEVEL for WARMUP + FRAMES frames (bench/frame/LevelFrame.cpp:
#     one 1/60 s step a frame, frame limiter off); the median of the runs' medians,
#     of the frame's span and of the process's CPU time a frame (a build whose
#     probe does not report it shows 0).
#   - picture: the first timed frame of each build, compared pixel for pixel
#     (ImageMagick's compare); the counts of draw calls and filled screens.
#   - pause (PAUSE=1): in each round this tree's build also runs LEVEL with the
#     pause screen over it (--pause), the level under it shown from its copy,
#     and drawn again each frame (--pause --no-freeze, as before the copy);
#     their medians against this build's level frame.
#   - memory (MEMORY=0 leaves it out): the resident memory after the warm-up
#     and 60 frames of the title screen and of every level in LEVELS, once per
#     build; the heaviest level against the title.
# Runs go to a CSV named after the machine in bench/results/.
#   bench/frame/run.sh
#   BASE=/work/wt/other ROUNDS=7 bench/frame/run.sh   # BASE needs build/bench/bench/frame/level_frame built
#   XDISPLAY=207 bench/frame/run.sh                    # on display :207 (bench/window.sh)
#   BASE=/work/wt/other LEVEL=4_boss PAUSE=1 MEMORY=0 bench/frame/run.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${ROUNDS:-5}
frames=${FRAMES:-600}
warmup=${WARMUP:-120}
level=${LEVEL:-4_4}
levels=${LEVELS:-"0_tutorial 1_1 1_2 1_3 1_4 1_boss 2_1 2_2 2_3 2_4 2_boss 3_1 3_2 3_3 3_4 3_boss 4_1 4_2 4_3 4_4 4_boss"}

QV_JOBS=${QV_JOBS:-3} scripts/build bench >/dev/null
trees=("$PWD")
names=(this)
if [[ -n "${BASE:-}" ]]; then
  [[ -x "$BASE/build/bench/bench/frame/level_frame" ]] || { echo "no $BASE/build/bench/bench/frame/level_frame" >&2; exit 2; }
  trees+=("$BASE")
  names+=(base)
fi

source bench/window.sh
echo "machine: $cpu, $(nproc) CPUs; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
csv=bench/results/frame-$machine.csv
echo "round,build,what,level,frame_median_ms,frame_p99_ms,update_ms,draw_ms,present_ms,rss_mib,cpu_median_ms" >"$csv"

# run <tree index> <args...>: the probe's report line, run from the tree (its own data folder).
run() {
  local i=$1
  shift
  local home="$work/home-$RANDOM"
  mkdir -p "$home"
  (cd "${trees[$i]}" && HOME="$home" build/bench/bench/frame/level_frame "$@" 2>/dev/null | grep '^program=')
}
record() { # round build what level line
  local l=$5
  echo "$1,$2,$3,$4,$(echo "$l" | field frame_median_ms),$(echo "$l" | field frame_p99_ms),$(echo "$l" | field update_ms),$(echo "$l" | field draw_ms),$(echo "$l" | field present_ms),$(echo "$l" | field rss_mib),$(echo "$l" | field cpu_median_ms)" >>"$csv"
}

# The picture and the counts, once per build.
for i in "${!trees[@]}"; do
  line=$(run "$i" --level "$level" --warmup "$warmup" --frames 60 --count --shot "$work/${names[$i]}.ppm")
  echo "${names[$i]}: $level draw calls $(echo "$line" | field draw_calls), vertices $(echo "$line" | field vertices)," \
    "blended screens $(echo "$line" | field blended_screens), unblended screens $(echo "$line" | field opaque_screens)"
done
if [[ ${#trees[@]} -gt 1 ]] && command -v compare >/dev/null; then
  differing=$(compare -metric AE "$work/this.ppm" "$work/base.ppm" null: 2>&1 || true)
  echo "picture: $differing pixels differ between the builds' frame $warmup"
fi

# Frames, interleaved.
declare -A medians p99s cpus
pauses=("--pause" "--pause --no-freeze")
pauseNames=(pause pause-drawn)
for r in $(seq "$rounds"); do
  order=("${!trees[@]}")
  ((r % 2 == 0)) && order=($(printf '%s\n' "${order[@]}" | tac))
  for i in "${order[@]}"; do
    line=$(run "$i" --level "$level" --warmup "$warmup" --frames "$frames")
    record "$r" "${names[$i]}" frame "$level" "$line"
    medians[$i]+="$(echo "$line" | field frame_median_ms) "
    p99s[$i]+="$(echo "$line" | field frame_p99_ms) "
    cpu=$(echo "$line" | field cpu_median_ms)
    cpus[$i]+="${cpu:-0} "
  done
  if [[ -n "${PAUSE:-}" ]]; then
    for p in "${!pauses[@]}"; do
      # shellcheck disable=SC2086 # the options split into words
      line=$(run 0 --level "$level" --warmup "$warmup" --frames "$frames" ${pauses[$p]})
      record "$r" this "${pauseNames[$p]}" "$level" "$line"
      medians[${pauseNames[$p]}]+="$(echo "$line" | field frame_median_ms) "
      p99s[${pauseNames[$p]}]+="$(echo "$line" | field frame_p99_ms) "
    done
  fi
done
echo "load after the frames: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-6s %18s %18s %18s\n' build "frame median ms" "frame p99 ms" "cpu median ms"
for i in "${!trees[@]}"; do
  m=$(printf '%s\n' ${medians[$i]} | median)
  p=$(printf '%s\n' ${p99s[$i]} | median)
  c=$(printf '%s\n' ${cpus[$i]} | median)
  printf '%-6s %18.1f %18.1f %18.1f   (runs: %s)\n' "${names[$i]}" "$m" "$p" "$c" "${medians[$i]}"
  eval "frame_$i=$m cpu_$i=$c"
done
if [[ ${#trees[@]} -gt 1 ]]; then
  awk -v a="$frame_0" -v b="$frame_1" 'BEGIN {printf "this / base: frame %.2f\n", a / b}'
  awk -v a="$cpu_0" -v b="$cpu_1" 'BEGIN {if (b > 0) printf "this / base: cpu %.2f\n", a / b}'
fi
if [[ -n "${PAUSE:-}" ]]; then
  for name in "${pauseNames[@]}"; do
    m=$(printf '%s\n' ${medians[$name]} | median)
    p=$(printf '%s\n' ${p99s[$name]} | median)
    printf '%-11s %13.1f %18.1f   (runs: %s)\n' "$name" "$m" "$p" "${medians[$name]}"
    awk -v n="$name" -v a="$m" -v b="$frame_0" 'BEGIN {printf "%s / this level frame: %.2f\n", n, a / b}'
  done
fi
[[ "${MEMORY:-1}" == 0 ]] && { echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"; echo "runs: $csv"; exit 0; }

# Memory: the title and every level.
for i in "${!trees[@]}"; do
  title=$(run "$i" --warmup "$warmup" --frames 60)
  record 0 "${names[$i]}" memory title "$title"
  t=$(echo "$title" | field rss_mib)
  heaviest=title
  most=0
  for id in $levels; do
    line=$(run "$i" --level "$id" --warmup "$warmup" --frames 60)
    record 0 "${names[$i]}" memory "$id" "$line"
    m=$(echo "$line" | field rss_mib)
    if awk -v a="$m" -v b="$most" 'BEGIN {exit !(a > b)}'; then most=$m; heaviest=$id; fi
  done
  awk -v n="${names[$i]}" -v t="$t" -v m="$most" -v h="$heaviest" \
    'BEGIN {printf "%s: title %.1f MiB, heaviest level %s %.1f MiB, ratio %.2f\n", n, t, h, m, m / t}'
done
echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "runs: $csv"
