#!/usr/bin/env bash
# The race's field over levels x seeds (not part of the normal tests): each level autoplayed headless
# for SECONDS from a fresh data directory; from each run's end line, whether the player reached the
# podium and how each opponent ended: finished (at the podium), out (fell or thrown off the track), or
# neither; and each opponent's longest stall in play (a stuck opponent shows a long one).
# Usage: scripts/race-field.sh [LAST_LEVEL] [SEEDS] [SECONDS] [BUILD_DIR]   (defaults: 9 2 240 build/release)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
last=${1:-9}
seeds=${2:-2}
seconds=${3:-240}
build=${4:-$root/build/release}
game="$build/app/tamblo"
[ -x "$game" ] || { echo "race-field: build $build first (scripts/build.sh)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export GAME="$game" WORK="$work" SECONDS_RUN="$seconds"
for level in $(seq 1 "$last"); do
  for seed in $(seq 1 "$seeds"); do
    echo "$level $seed"
  done
done | xargs -P 4 -n 2 sh -c 'mkdir -p "$WORK/d$1_$2" && "$GAME" --headless --mode race --level "$1" --seed "$2" \
  --autoplay --seconds "$SECONDS_RUN" --data-dir "$WORK/d$1_$2" > "$WORK/out$1_$2.txt"' run
python3 - "$work" "$last" "$seeds" <<'PY'
import json, sys
work, last, seeds = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
runs = podium = 0
kinds = {"finished": 0, "out": 0, "neither": 0}
worst_stall = 0.0
print("level seed  player  opponents (name: rank progress end stall)")
for level in range(1, last + 1):
    for seed in range(1, seeds + 1):
        lines = [json.loads(l) for l in open("%s/out%d_%d.txt" % (work, level, seed))]
        states = [l["value"] for l in lines if l.get("event") == "state"]
        won = "Win" in states
        runs += 1
        podium += won
        end = lines[-1]
        cells = []
        for r in end.get("racers", []):
            if r["tag"] != "AiPlayer":
                continue
            kind = "finished" if r["finished"] else "out" if r["out"] else "neither"
            kinds[kind] += 1
            worst_stall = max(worst_stall, r["stall"])
            cells.append("%s: %d %.2f %s %.1fs" % (r["name"], r["rank"], r["progress"], kind, r["stall"]))
        print("%5d %4d  %-6s  %s" % (level, seed, "podium" if won else "-", "; ".join(cells)))
print("player on the podium in %d of %d runs (%.0f %%)" % (podium, runs, 100.0 * podium / runs))
print("opponents: %d finished, %d out, %d neither; longest stall %.1f s" %
      (kinds["finished"], kinds["out"], kinds["neither"], worst_stall))
PY
