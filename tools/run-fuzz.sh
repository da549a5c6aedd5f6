#!/bin/sh
# Runs every fuzz target of a fuzz build for a number of seconds each and fails when any
# of them finds a fault (a crash, a sanitizer report, a leak, a hang or runaway memory).
#   tools/run-fuzz.sh BUILD_DIR SECONDS [TARGET ...]
# Each target starts from its seed corpus (tests/fuzz/seeds/NAME, read only) and from the
# corpus grown by earlier runs (fuzz-corpus/NAME, kept out of git). A finding is written
# to BUILD_DIR/findings/NAME-* and replays with: BUILD_DIR/tests/fuzz/fuzz_NAME FILE
set -u
build=$1
seconds=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$build" && pwd)
targets="$*"
if [ -z "$targets" ]; then
  for t in "$build"/tests/fuzz/fuzz_*; do
    [ -x "$t" ] && targets="$targets ${t##*/fuzz_}"
  done
fi
[ -n "$targets" ] || { echo "no fuzz targets in $build" >&2; exit 1; }

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:allocator_may_return_null=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export VORTAMELLE_BACKEND=headless
failed=""
for t in $targets; do
  corpus="$root/fuzz-corpus/$t"
  seeds="$root/tests/fuzz/seeds/$t"
  work="$build/scratch/$t"
  mkdir -p "$corpus" "$work" "$build/findings"
  max_len=4096
  [ -f "$root/tests/fuzz/seeds/$t.options" ] && . "$root/tests/fuzz/seeds/$t.options"
  dict=""
  [ -f "$root/tests/fuzz/seeds/$t.dict" ] && dict="-dict=$root/tests/fuzz/seeds/$t.dict"
  echo "== fuzz $t for ${seconds}s"
  # The target writes the files it reads into its own work folder.
  if (cd "$work" && "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len="$max_len" -print_final_stats=1 $dict \
        -artifact_prefix="$build/findings/$t-" "$corpus" "$seeds" >"$build/findings/$t.log" 2>&1); then
    grep -E '^stat::(number_of_executed_units|new_units_added)' "$build/findings/$t.log" | tr '\n' ' '
    echo
  else
    echo "!! $t found a fault; log: $build/findings/$t.log"
    grep -E 'ERROR|runtime error|SUMMARY|Test unit written' "$build/findings/$t.log" | head -20
    failed="$failed $t"
  fi
done
if [ -n "$failed" ]; then
  echo "fuzzing found faults in:$failed"
  exit 1
fi
echo "fuzzing found nothing"
