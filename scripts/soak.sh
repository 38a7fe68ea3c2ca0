#!/usr/bin/env bash
# The soak run (not part of the normal tests): autoplayed race levels one after another in one
# process, Next between them, with the live objects and bodies after each level and the slope of
# resident memory after the warm-up.
# Usage: scripts/soak.sh [LEVELS] [BUILD_DIR]   (defaults: 200, build/soak, a release build)
# SOAK_FIXED_LEVEL=N in the environment replays level N every time (memory without later levels' growth).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
levels=${1:-200}
dir=${2:-$root/build/soak}
bash "$root/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=Release -DTAMBLO_BENCH=ON >/dev/null
log="$dir/soak.log"
SOAK_LEVELS=$levels "$dir/bench/tower_soak" 2> >(tee "$log" >&2)
echo "per-level lines: $log" >&2
if grep -q OFF_BASELINE "$log"; then
  echo "live objects or bodies did not come back to the baseline after some level" >&2
  exit 1
fi
