#!/usr/bin/env bash
# Runs every fuzz target of BUILD_DIR for SECONDS (default 30) from its committed seeds; a crash fails.
# Usage: fuzz/run.sh BUILD_DIR [SECONDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
seconds=${2:-30}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
for target in table_loader save_loader; do
  seeds="$here/corpus/${target%%_*}"
  work="$build/fuzz-corpus/$target"
  mkdir -p "$work"
  echo "fuzz: $target for ${seconds}s"
  (cd "$build" && "./fuzz_$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
     -print_final_stats=1 "$work" "$seeds" 2>"$build/fuzz_$target.log") || {
    tail -40 "$build/fuzz_$target.log"
    echo "fuzz: $target failed; the crashing input is in $build"
    exit 1
  }
done
