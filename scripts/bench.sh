#!/usr/bin/env bash
# Builds the benchmarks in Release and runs each one; every benchmark prints its ratio, and the
# whole-flow ones (start-up, whole-node save) exit non-zero when theirs is over its target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR=build-bench BUILD_TYPE=Release bash scripts/build.sh -DVEXO_BUILD_BENCHMARKS=ON -DVEXO_BUILD_TESTS=OFF
status=0
for b in build-bench/benchmarks/bench_*; do
  # Only the programs: the build also leaves bench_*_autogen folders here.
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 || status=1
done
exit $status
