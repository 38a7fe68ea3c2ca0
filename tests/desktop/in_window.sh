#!/usr/bin/env bash
# Runs a command where a GL window can open: under xvfb-run when it exists, else with SDL's
# offscreen driver. Exit 77 (skipped) when neither is possible.
set -euo pipefail
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"  # see sandbox_screenshot.sh
if command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 800x800x24" "$@"
fi
SDL_VIDEODRIVER=offscreen exec "$@"
