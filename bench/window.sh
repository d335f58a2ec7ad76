# Sourced by the benchmarks that open a window (bench/frame/run.sh,
# bench/startup/run.sh, bench/compare/run.sh): one Xvfb (1920 x 1080, or
# $bench_screen when the script sets it) with Mesa's software rasteriser,
# stopped with the script; a scratch folder $work removed with it; the
# machine's name for the CSV; and the helpers that read the probes' lines.
# XDISPLAY=<n> takes that display instead of the first free one from :150.

display=${XDISPLAY:+:$XDISPLAY}
if [[ -z $display ]]; then
  for n in $(seq 150 199); do
    if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then display=":$n"; break; fi
  done
fi
Xvfb "$display" -screen 0 "${bench_screen:-1920x1080}x24" -nolisten tcp >"/tmp/xvfb-bench-${display#:}.log" 2>&1 &
xvfb_pid=$!
work=$(mktemp -d)
trap 'kill $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do
  [[ -e /tmp/.X11-unix/X${display#:} ]] && break
  sleep 0.1
done
export DISPLAY=$display
export LIBGL_ALWAYS_SOFTWARE=1
export ALSOFT_DRIVERS=null

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')
machine=$(echo "$cpu-$(nproc)cpu" | tr 'A-Z' 'a-z' | tr -cs 'a-z0-9' '-' | sed 's/-*$//')
mkdir -p bench/results

# field NAME: the number after " NAME=" in the line on stdin (the space keeps
# rss_mib from matching peak_rss_mib).
field() { sed -n "s/.* $1=\([0-9.]*\).*/\1/p"; }
median() { sort -g | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
