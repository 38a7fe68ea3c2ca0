#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh DIR [cmake options...]
# Quiet when the tree is up to date: only warnings and errors show.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
fi
# Ninja holds back new jobs while the machine is already loaded (several builds at once).
cmake --build "$dir" --parallel "$(nproc)" -- -l "$(( $(nproc) + 2 ))" 2>&1 \
  | { grep -v -E '^\[[0-9]+/[0-9]+\]|^ninja: no work to do|^-- (GLOB mismatch|Configuring done|Generating done|Build files have been written)' || true; }
