#!/usr/bin/env bash
# Fuzzes one parser for a while: tests/fuzz/run.sh TARGET [SECONDS] [libFuzzer flags...]
# (tests/fuzz/run.sh --list names the targets). Builds the clang fuzz flavour,
# starts from the target's seeds (tests/fuzz/seeds/TARGET) plus whatever earlier
# runs added to build/fuzz/corpus/TARGET, and writes each crashing input to
# build/fuzz/findings/TARGET/. A finding is fixed in the code and its file added
# to the seeds, where the test build replays it on every run.
set -euo pipefail
cd "$(dirname "$0")/../.."

if [[ ${1:-} == --list || -z ${1:-} ]]; then
  sed -n 's/^QV_FUZZ_TARGET("\([a-z_]*\)".*/\1/p' tests/fuzz/*Fuzz.cpp | sort
  [[ -n ${1:-} ]] || { echo "usage: tests/fuzz/run.sh TARGET [SECONDS]" >&2; exit 2; }
  exit 0
fi
target=$1
seconds=${2:-60}
shift $(( $# >= 2 ? 2 : 1 ))
if [[ ! -d tests/fuzz/seeds/$target ]]; then
  echo "tests/fuzz/run.sh: no target '$target' (see --list)" >&2
  exit 2
fi

if ! built=$(scripts/build fuzz 2>&1); then
  echo "$built" >&2
  exit 1
fi
corpus=build/fuzz/corpus/$target
findings=build/fuzz/findings/$target
mkdir -p "$corpus" "$findings"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The parsers log every fault they meet; libFuzzer keeps its own report and the
# sanitizers' on a copy of standard error.
exec "build/fuzz/tests/fuzz/fuzz_$target" "$corpus" "tests/fuzz/seeds/$target" \
  -max_total_time="$seconds" -timeout=10 -close_fd_mask=3 \
  -artifact_prefix="$findings/" "$@"
