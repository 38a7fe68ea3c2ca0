#!/usr/bin/env bash
# Screenshots of the race for the README: start, mid-race, podium and win, in a portrait window at
# 1080 x 1920 and a landscape one at 1920 x 1080, each shrunk to half size.
#   bash scripts/look_shots.sh BINARY OUT_DIR SUFFIX [extra game options, e.g. --look off]
set -euo pipefail
convert=/usr/bin/convert; [ -x "$convert" ] || convert=convert
bin=${1:?binary}; out=${2:?out dir}; suffix=${3:?suffix}; shift 3
mkdir -p "$out"
# level 3, seed 1, the bot playing: play starts at frame 20, the podium is reached at frame 1279,
# the win screen shows from frame 2116.
shots=("start 10" "mid 700" "podium 1400" "win 2140")
for size in 1080x1920:portrait 1920x1080:landscape; do
  win=${size%%:*}; name=${size##*:}
  for s in "${shots[@]}"; do
    what=${s% *}; frames=${s#* }
    tmp=$(mktemp -d)
    LP_NUM_THREADS=${LP_NUM_THREADS:-4} xvfb-run -a -s "-screen 0 2000x2000x24" "$bin" --mode race --level 3 --seed 1 \
      --autoplay --data-dir "$tmp" --window "$win" --frames "$frames" --screenshot "$tmp/shot.png" "$@" >/dev/null 2>&1
    "$convert" "$tmp/shot.png" -resize 50% -strip -define png:compression-level=9 "$out/race-$what-$name-$suffix.png"
    rm -rf "$tmp"
  done
done
