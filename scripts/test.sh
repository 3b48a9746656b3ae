#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test:
#   1. the QtTest suite (with the fuzz corpora replayed as ordinary tests),
#   2. the same suite under AddressSanitizer and UBSan,
#   3. each libFuzzer target for a bounded time (FUZZ_SECONDS, default 30).
# VEXO_QUICK=1 runs stage 1 only. A test that fails is run once more (the machines are shared and
# loaded; end-to-end tests against the simulator can miss a deadline); its first failure stays in the
# log, and the end of each stage names every test that passed only on its second run.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
bash scripts/setup.sh
JOBS=$(nproc)
# The three build folders take about 8 GB; a full disk shows up later as a compiler error.
free_kb=$(df -Pk . | awk 'NR==2 {print $4}')
if [ "${free_kb:-0}" -lt $((10 * 1024 * 1024)) ]; then
  echo "warning: only $((free_kb / 1024)) MB free here; the three stages need about 8 GB" >&2
fi
status=0

# Runs a build folder's suite; failed tests run once more, and those that pass then are named.
run_suite() {
  local dir=$1 timeout=$2 failed="$1/Testing/Temporary/LastTestsFailed.log" first
  if (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$JOBS" --timeout "$timeout"); then
    echo "-- $dir: every test passed on its first run"
    return 0
  fi
  first=$(cut -d: -f2- "$failed" 2>/dev/null | sort || true)
  echo "-- $dir: running the failed tests once more"
  local rc=0
  (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --rerun-failed --timeout "$timeout") || rc=1
  local still=""
  [ $rc -ne 0 ] && still=$(cut -d: -f2- "$failed" 2>/dev/null | sort || true)
  local flaky
  flaky=$(comm -23 <(printf '%s\n' "$first") <(printf '%s\n' "$still") | sed '/^$/d')
  if [ -n "$flaky" ]; then
    echo "-- $dir: passed only on the second run:"
    printf '   %s\n' $flaky
  fi
  if [ -n "$still" ]; then
    echo "-- $dir: failed twice:"
    printf '   %s\n' $still
  fi
  return $rc
}

echo "== stage 1: test suite"
BUILD_DIR=build bash scripts/build.sh -DVEXO_BUILD_TESTS=ON -DVEXO_BUILD_BENCHMARKS=ON
run_suite build 300 || status=1

if [ "${VEXO_QUICK:-0}" = "1" ]; then
  exit $status
fi

echo "== stage 2: test suite under AddressSanitizer and UBSan"
BUILD_DIR=build-asan BUILD_TYPE=Debug bash scripts/build.sh -DVEXO_BUILD_TESTS=ON -DVEXO_SANITIZE=ON
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$ROOT/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$ROOT/tests/sanitizer/ubsan.supp"
run_suite build-asan 600 || status=1
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS

echo "== stage 3: fuzzers, ${FUZZ_SECONDS:-30} s each"
BUILD_DIR=build-fuzz BUILD_TYPE=Debug BUILD_TARGET=vexo_fuzzers bash scripts/build.sh -DVEXO_BUILD_TESTS=ON -DVEXO_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
mkdir -p build-fuzz/crashes
for f in build-fuzz/fuzz/*_fuzzer; do
  [ -x "$f" ] || continue
  name=$(basename "$f" _fuzzer)
  work=$(mktemp -d)
  echo "-- fuzzing $name"
  # Leaks are not looked for here; libFuzzer's own -detect_leaks would still run every input
  # that leaves more allocations than frees (caches, kept pages) a second time for nothing.
  if ! ASAN_OPTIONS="detect_leaks=0:detect_odr_violation=0" "$f" -max_total_time="${FUZZ_SECONDS:-30}" -timeout=10 -rss_limit_mb=2048 -detect_leaks=0 \
      -artifact_prefix="build-fuzz/crashes/${name}-" -print_final_stats=0 "$work" "tests/fuzz/corpus/$name" \
      > "build-fuzz/$name.log" 2>&1; then
    echo "fuzzer $name found a failure; input kept in build-fuzz/crashes/ (copy it to tests/fuzz/corpus/$name/)"
    tail -40 "build-fuzz/$name.log"
    status=1
  else
    grep -E '^(#[0-9]+|Done)' "build-fuzz/$name.log" | tail -1 || true
  fi
  rm -rf "$work"
done

exit $status
