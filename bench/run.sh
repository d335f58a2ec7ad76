#!/usr/bin/env bash
# Runs every Google Benchmark case of bench_quelvaro (Release build) several
# times and keeps the median of each, printed and written to a CSV named after
# the machine in bench/results/. Arguments go to the benchmark program, e.g.
#   bench/run.sh --benchmark_filter=Quads
set -euo pipefail
cd "$(dirname "$0")/.."
repetitions=${REPETITIONS:-5}

QV_JOBS=${QV_JOBS:-3} scripts/build bench >/dev/null
cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')
machine=$(echo "$cpu-$(nproc)cpu" | tr 'A-Z' 'a-z' | tr -cs 'a-z0-9' '-' | sed 's/-*$//')
mkdir -p bench/results
csv=bench/results/bench-$machine.csv
echo "machine: $cpu, $(nproc) CPUs"
build/bench/bench/bench_quelvaro --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  --benchmark_out="$csv.all" --benchmark_out_format=csv "$@" | grep -E '^(Benchmark|-+$)|_median'
# Only the medians are kept.
{ grep -m1 '^name,' "$csv.all"; grep '_median"' "$csv.all"; } >"$csv"
rm -f "$csv.all"
echo "medians: $csv"
