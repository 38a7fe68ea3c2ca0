#!/usr/bin/env bash
# Trains the crystal chase's chaser policy and ships it: the Release build, the training with the
# shipped settings, the held-out evaluation written into the file's header, the file placed in
# content/models/ (the next build of the game builds it in). The training starts from the hand-made
# pursuer (from a seeded random network, these rewards make every chaser stand still); its episodes
# mix a standing, a slow and two walking evaders in every four, so the chaser also runs down a
# player who stops.
#
#   scripts/train-chaser.sh [WORKERS]      (default: every core)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
workers=${1:-$(nproc)}
build="$root/build/release"
bash "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target tamblo-train >/dev/null
out=$(mktemp --suffix=.policy.json)
trap 'rm -f "$out"' EXIT
log="$root/build/train-chaser.log"
"$build/app/tamblo-train" --seed 24 --generations 150 --population 48 --sigma 0.05 --step 0.02 --init pursuer \
  --evaders mixed --episodes 8 --episode-seconds 15 --workers "$workers" --out "$out" | tee "$log"
"$build/app/tamblo-train" --evaluate "$out" --episodes 200 --episode-seconds 15 --workers "$workers" --record | tee -a "$log"
mkdir -p "$root/content/models"
cp "$out" "$root/content/models/chaser.policy.json"
echo "content/models/chaser.policy.json written; rebuild the game to ship it"
