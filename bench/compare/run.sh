#!/usr/bin/env bash
# Our SpriteBatch against SDL2's 2D renderer (OpenGL driver, batching on), side
# by side under one Xvfb with Mesa's software rasteriser: the same seeded sprites
# from the same atlas PNG, 600 timed frames after a warm-up, no vsync. Each case
# runs every variant in turn, rotating which goes first, ROUNDS times; the table
# shows the median of the per-run mean frame times and the ratios ours / SDL2
# (below 1 is faster). Results also go to a CSV named after the machine in
# bench/results/.
# Variants (VARIANTS, in this order by default):
#   ours          our frame as the game runs it: the allocator keeps freed memory,
#                 quads go through the index list
#   sdl2          SDL2 with the same allocator setting (equal settings)
#   sdl2-shipped  SDL2 as it comes
#   ours-arrays   ours with plain arrays (no index list)
#   ours-plain    ours with neither (the frame before both changes)
#   base          ours as another tree builds it (BASE=<tree>, its build/bench built)
# Each run also reports the share of its wall time in which the main thread
# (the submitting one) ran; the table gives the median for ours and SDL2.
#   bench/compare/run.sh            # every case, 3 rounds, the first three variants
#   ROUNDS=1 CASES="1000 20000t" VARIANTS="ours ours-plain" bench/compare/run.sh   # "t" marks tiny sprites
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${ROUNDS:-3}
frames=${FRAMES:-600}
warmup=${WARMUP:-60}
cases=${CASES:-"1000 5000 20000 1000t 5000t 20000t"}
read -r -a variants <<<"${VARIANTS:-ours sdl2 sdl2-shipped}"

QV_JOBS=${QV_JOBS:-3} scripts/build bench >/dev/null
bin=build/bench/bench/compare

bench_screen=1280x720
source bench/window.sh
gl=$(glxinfo -B 2>/dev/null | grep -m1 'OpenGL renderer string' | cut -d: -f2 | sed 's/^ *//' || true)
echo "machine: $cpu, $(nproc) CPUs, ${gl:-unknown GL}, $(grep -m1 MemTotal /proc/meminfo | awk '{print int($2/1024) " MB"}')"
echo "frames: $warmup warm-up + $frames timed per run, $rounds rounds per case"

"$bin/compare_fenwold" --write-atlas "$work/atlas.png"

csv=bench/results/compare-$machine.csv
echo "sprites,tiny,round,variant,mean_ms,median_ms,p95_ms,main_thread" >"$csv"

command_of() {
  case $1 in
    ours) echo "$bin/compare_fenwold --keep-freed-memory" ;;
    ours-arrays) echo "$bin/compare_fenwold --keep-freed-memory --plain-arrays" ;;
    ours-plain) echo "$bin/compare_fenwold --plain-arrays" ;;
    sdl2) echo "$bin/compare_sdl2 --keep-freed-memory" ;;
    sdl2-shipped) echo "$bin/compare_sdl2" ;;
    base) echo "${BASE:?base needs BASE=<tree>}/build/bench/bench/compare/compare_fenwold --keep-freed-memory" ;;
    *) echo "bench/compare/run.sh: no variant $1" >&2; exit 2 ;;
  esac
}

printf '%-8s %-5s' sprites tiny
for v in "${variants[@]}"; do printf ' %13s' "$v ms"; done
printf ' %12s %14s\n' "ours/sdl2" "ours/shipped"
for c in $cases; do
  n=${c%t}
  tiny=(); [[ $c == *t ]] && tiny=(--tiny)
  declare -A means=() shares=()
  for r in $(seq "$rounds"); do
    count=${#variants[@]}
    for k in $(seq 0 $((count - 1))); do
      v=${variants[$(((k + r) % count))]}
      # shellcheck disable=SC2046
      line=$($(command_of "$v") --atlas "$work/atlas.png" --sprites "$n" "${tiny[@]}" \
        --warmup "$warmup" --frames "$frames")
      mean=$(echo "$line" | field mean_ms)
      echo "$n,${#tiny[@]},$r,$v,$mean,$(echo "$line" | field median_ms),$(echo "$line" | field p95_ms),$(echo "$line" | field main_thread)" >>"$csv"
      means[$v]+="$mean "
      shares[$v]+="$(echo "$line" | field main_thread) "
    done
  done
  printf '%-8s %-5s' "$n" "$([[ ${#tiny[@]} -gt 0 ]] && echo yes || echo no)"
  declare -A med=()
  for v in "${variants[@]}"; do
    med[$v]=$(printf '%s\n' ${means[$v]} | median)
    printf ' %13.3f' "${med[$v]}"
  done
  ratio() { [[ -n ${med[$1]:-} && -n ${med[$2]:-} ]] && awk -v a="${med[$1]}" -v b="${med[$2]}" 'BEGIN {printf "%.3f", a / b}' || echo -; }
  share() { [[ -n ${shares[$1]:-} ]] && printf '%s\n' ${shares[$1]} | median || echo -; }
  printf ' %12s %14s   main thread: ours %s, sdl2 %s\n' "$(ratio ours sdl2)" "$(ratio ours sdl2-shipped)" \
    "$(share ours)" "$(share sdl2)"
  unset means med shares
done
echo "runs: $csv"
