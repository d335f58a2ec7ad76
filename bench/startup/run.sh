#!/usr/bin/env bash
# Start-up of the game against the least program that opens the same window and
# uploads the same start-up atlases (bench/startup/MinimalStartup.cpp), side by
# side under one Xvfb (1920 x 1080) with Mesa's software rasteriser. Each round
# runs both, alternating which goes first; each run is a fresh process with a
# fresh home folder. Reported: the median time from launch to the first
# presented frame (wall, and CPU time of all the process's threads, which other
# load on the machine disturbs less), the median resident memory after 120
# frames of the first screen, and the game's ratios to the minimal program.
# Runs also go to a CSV named after the machine in bench/results/.
# With BASE=<tree> (its build/bench built) each round also runs that tree's game
# ("base", from its own folder and data), so a change is measured against the
# build before it in the same rounds and the same load.
#   bench/startup/run.sh             # 7 rounds
#   ROUNDS=3 bench/startup/run.sh
#   BASE=/work/wt/other ROUNDS=15 bench/startup/run.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${ROUNDS:-7}
frames=${FRAMES:-120}

QV_JOBS=${QV_JOBS:-3} scripts/build bench >/dev/null
bin=build/bench/bench/startup

source bench/window.sh
echo "machine: $cpu, $(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg)"
csv=bench/results/startup-$machine.csv
echo "round,program,first_frame_ms,cpu_ms,rss_mib,peak_rss_mib" >"$csv"

programs=(minimal game)
[[ -n "${BASE:-}" ]] && programs+=(base)
declare -A first cputime rss
for r in $(seq "$rounds"); do
  count=${#programs[@]}
  order=()
  for k in $(seq 0 $((count - 1))); do order+=("${programs[$(((k + r) % count))]}"); done
  for who in "${order[@]}"; do
    home="$work/home-$r-$who"
    mkdir -p "$home"
    if [[ $who == base ]]; then
      line=$(cd "$BASE" && HOME="$home" build/bench/bench/startup/startup_game --since "$(date +%s%N)" --frames "$frames" | grep '^program=')
    else
      line=$(HOME="$home" "$bin/startup_$who" --since "$(date +%s%N)" --frames "$frames" | grep '^program=')
    fi
    echo "$r,$who,$(echo "$line" | field first_frame_ms),$(echo "$line" | field cpu_ms),$(echo "$line" | field rss_mib),$(echo "$line" | field peak_rss_mib)" >>"$csv"
    first[$who]+="$(echo "$line" | field first_frame_ms) "
    cputime[$who]+="$(echo "$line" | field cpu_ms) "
    rss[$who]+="$(echo "$line" | field rss_mib) "
  done
done

echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-8s %16s %12s %10s\n' program "first frame ms" "CPU ms" "RSS MiB"
for who in "${programs[@]}"; do
  f=$(printf '%s\n' ${first[$who]} | median)
  u=$(printf '%s\n' ${cputime[$who]} | median)
  m=$(printf '%s\n' ${rss[$who]} | median)
  printf '%-8s %16.0f %12.0f %10.1f\n' "$who" "$f" "$u" "$m"
  eval "f_$who=$f u_$who=$u m_$who=$m"
done
awk -v a="$f_game" -v b="$f_minimal" -v u="$u_game" -v v="$u_minimal" -v c="$m_game" -v d="$m_minimal" \
  'BEGIN {printf "game / minimal: start-up %.2f (CPU %.2f), resident memory %.2f\n", a / b, u / v, c / d}'
if [[ -n "${BASE:-}" ]]; then
  awk -v a="$f_base" -v b="$f_minimal" -v u="$u_base" -v v="$u_minimal" -v c="$m_base" -v d="$m_minimal" \
    'BEGIN {printf "base / minimal: start-up %.2f (CPU %.2f), resident memory %.2f\n", a / b, u / v, c / d}'
fi
# The median of the rounds' own ratios: each round's programs ran back to back.
for who in game ${BASE:+base}; do
  r=$(awk -F, -v w="$who" '$2 == "minimal" {m[$1] = $3} $2 == w {g[$1] = $3}
    END {for (k in g) if (k in m) print g[k] / m[k]}' "$csv" | median)
  printf '%s / minimal, median of the rounds: %.2f\n' "$who" "$r"
done
echo "runs: $csv"
