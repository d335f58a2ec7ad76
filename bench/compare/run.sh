#!/usr/bin/env bash
# Our SpriteBatch against SDL2's 2D renderer (OpenGL driver, batching on), side
# by side under one Xvfb with Mesa's software rasteriser: the same seeded sprites
# from the same atlas PNG, 600 timed frames after a warm-up, no vsync. Each case
# runs both programs in turn, alternating which goes first, ROUNDS times; the
# table shows the median of the per-run mean frame times and their ratio
# (ours / SDL2: below 1 is faster). Results also go to a CSV named after the
# machine in bench/results/.
#   bench/compare/run.sh            # every case, 3 rounds
#   ROUNDS=1 CASES="1000 20000t" bench/compare/run.sh   # "t" marks tiny sprites
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${ROUNDS:-3}
frames=${FRAMES:-600}
warmup=${WARMUP:-60}
cases=${CASES:-"1000 5000 20000 1000t 5000t 20000t"}

QV_JOBS=${QV_JOBS:-3} scripts/build bench >/dev/null
bin=build/bench/bench/compare

display=""
for n in $(seq 150 199); do
  if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then display=":$n"; break; fi
done
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/tmp/xvfb-compare.log 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [[ -e /tmp/.X11-unix/X${display#:} ]] && break
  sleep 0.1
done
export DISPLAY=$display
export LIBGL_ALWAYS_SOFTWARE=1

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')
gl=$(glxinfo -B 2>/dev/null | grep -m1 'OpenGL renderer string' | cut -d: -f2 | sed 's/^ *//' || true)
machine=$(echo "$cpu-$(nproc)cpu" | tr 'A-Z' 'a-z' | tr -cs 'a-z0-9' '-' | sed 's/-*$//')
echo "machine: $cpu, $(nproc) CPUs, ${gl:-unknown GL}, $(grep -m1 MemTotal /proc/meminfo | awk '{print int($2/1024) " MB"}')"
echo "frames: $warmup warm-up + $frames timed per run, $rounds rounds per case"

work=$(mktemp -d)
trap 'kill $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
"$bin/compare_fenwold" --write-atlas "$work/atlas.png"

mkdir -p bench/results
csv=bench/results/compare-$machine.csv
echo "sprites,tiny,round,renderer,mean_ms,median_ms,p95_ms" >"$csv"

field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }
median() { sort -g | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

printf '%-8s %-5s %12s %12s %8s\n' sprites tiny "sdl2 ms" "ours ms" ratio
for c in $cases; do
  n=${c%t}
  tiny=(); [[ $c == *t ]] && tiny=(--tiny)
  sdl=(); ours=()
  for r in $(seq "$rounds"); do
    order=(sdl2 fenwold); ((r % 2 == 0)) && order=(fenwold sdl2)
    for who in "${order[@]}"; do
      line=$("$bin/compare_$who" --atlas "$work/atlas.png" --sprites "$n" "${tiny[@]}" \
        --warmup "$warmup" --frames "$frames")
      mean=$(echo "$line" | field mean_ms)
      echo "$n,${#tiny[@]},$r,$who,$mean,$(echo "$line" | field median_ms),$(echo "$line" | field p95_ms)" >>"$csv"
      if [[ $who == sdl2 ]]; then sdl+=("$mean"); else ours+=("$mean"); fi
    done
  done
  s=$(printf '%s\n' "${sdl[@]}" | median)
  o=$(printf '%s\n' "${ours[@]}" | median)
  printf '%-8s %-5s %12.3f %12.3f %8.3f\n' "$n" "$([[ ${#tiny[@]} -gt 0 ]] && echo yes || echo no)" "$s" "$o" \
    "$(awk -v o="$o" -v s="$s" 'BEGIN {print o / s}')"
done
echo "runs: $csv"
