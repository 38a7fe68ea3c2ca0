#!/usr/bin/env bash
# Runs the sandbox for a few frames in a window and checks the screenshot.
# Usage: sandbox_screenshot.sh TAMBLO CHECKER WORKDIR. Exit 77 (skipped) when no window can open here.
set -euo pipefail
tamblo=$1
checker=$2
work=$3
rm -rf "$work"
mkdir -p "$work/data"
shot="$work/sandbox.png"
args=(--mode sandbox --window 360x640 --frames 45 --screenshot "$shot" --data-dir "$work/data")
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
# In sanitizer builds the window's system libraries (D-Bus, the GL driver it unloads) keep memory to
# the end; the leak check belongs to the headless suites, which cover the game code.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
if command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a -s "-screen 0 800x800x24" "$tamblo" "${args[@]}" 2>"$work/stderr.txt" || status=$?
else
  SDL_VIDEODRIVER=offscreen "$tamblo" "${args[@]}" 2>"$work/stderr.txt" || status=$?
fi
if [ "${status:-0}" -ne 0 ]; then
  cat "$work/stderr.txt" >&2
  if grep -q -e "cannot open a window" -e "no OpenGL" -e "no display" "$work/stderr.txt"; then
    echo "no window can open on this machine: skipped" >&2
    exit 77
  fi
  exit 1
fi
exec "$checker" "$shot"
