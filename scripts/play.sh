#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it. Without a display it runs a level headless
# (the autoplayer taking the player's place) and prints what happened.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release
exe=build/release/app/tamblo
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running a level headless, the autoplayer playing." >&2
  length=(--seconds 90)  # long enough for a whole level and its win sequence
  for a in "$@"; do
    case $a in --frames* | --seconds*) length=() ;; esac
  done
  exec "$exe" --headless --autoplay "${length[@]}" "$@"
fi
exec "$exe" "$@"
