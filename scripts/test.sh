#!/usr/bin/env bash
# Sets up the machine, builds, and runs the whole test suite twice: a normal optimised build and a
# build under AddressSanitizer and UndefinedBehaviorSanitizer. Then the browser build: the node build
# of the headless runner against the native one, and the page in headless Chromium (where emscripten
# and chromium could be installed). The browser pass compiles the game a third time, so a machine with
# fewer than 4 cores leaves it out to keep the run short; TAMBLO_WEB=1 asks for it, TAMBLO_WEB=0 skips it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if [ -z "${TAMBLO_WEB:-}" ] && [ "$(nproc)" -lt 4 ]; then
  echo "== $(nproc) cores: the browser pass is left out (TAMBLO_WEB=1 runs it)"
  TAMBLO_WEB=0
fi
web=${TAMBLO_WEB:-1}
if [ "$web" = 1 ]; then
  bash scripts/setup.sh --web || { echo "== the browser build's packages could not be installed: leaving it out"; web=0; bash scripts/setup.sh; }
else
  bash scripts/setup.sh
fi

jobs=$(nproc)
echo "== Release build and tests"
# A small machine leaves the benchmark programs out of the build (they are run by hand, not here).
bench=ON
[ "$jobs" -lt 4 ] && bench=OFF
bash scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release -DTAMBLO_BENCH="$bench"
ctest --test-dir build/release --output-on-failure -j "$jobs" --timeout 600

echo "== Sanitizer build (ASan + UBSan) and tests"
# A small machine leaves the desktop window out of this pass too (its window and screenshot tests ran
# in the optimised pass above): the whole run must stay within its time on two cores.
desktop=ON
[ "$jobs" -lt 4 ] && desktop=OFF
# Line tables only (-g1): a sanitizer's report still names file and line, and the build is a
# quarter faster than with full debug information.
bash scripts/build.sh build/sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DTAMBLO_SANITIZE=ON \
  -DTAMBLO_BENCH=OFF -DTAMBLO_DESKTOP="$desktop"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The unit suite runs as one process per core (GoogleTest's shards) rather than one process per test:
# an instrumented process takes a third of a second just to start, which over 700 tests is most of
# the pass on a small machine. The other tests (window, trainer, fuzz seeds) run through CTest.
logs=$(mktemp -d)
pids=()
for ((i = 0; i < jobs; i++)); do
  TAMBLO_TEST=1 GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$i build/sanitize/tests/tamblo_tests --gtest_brief=1 \
    > "$logs/shard$i.log" 2>&1 &
  pids+=($!)
done
failed=0
for ((i = 0; i < jobs; i++)); do
  if ! wait "${pids[$i]}"; then
    failed=1
    echo "-- sanitizer shard $i of $jobs failed:"
    tail -n 60 "$logs/shard$i.log"
  fi
done
grep -h -E '^\[  (PASSED|FAILED) ' "$logs"/shard*.log | awk '{n[$2] += $4} END {printf "%d passed, %d failed\n", n["PASSED"], n["FAILED"]}'
rm -rf "$logs"
[ "$failed" = 0 ] || exit 1
ctest --test-dir build/sanitize --output-on-failure -j "$jobs" --timeout 900 -LE gtest

if [ "$web" = 1 ] && command -v em++ >/dev/null; then
  echo "== Browser build and its checks"
  bash scripts/web.sh --build
  bash scripts/web-check.sh build/release/app/tamblo
fi
