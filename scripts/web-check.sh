#!/usr/bin/env bash
# Checks of the browser build, run by the test command where emscripten is installed:
#  1. the node build of the headless runner prints the same lines as the native one (race levels 1-3,
#     the autoplayer, one seed), so the game's logic is the same in the browser;
#  2. the page in headless Chromium (tests/web/browser-check.mjs), when the page and chromium are there.
# Usage: scripts/web-check.sh NATIVE_TAMBLO
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
native=${1:-$root/build/release/app/tamblo}
node_runner="$root/build/web-node/tamblo.js"
[ -f "$node_runner" ] || { echo "web-check: no node runner (run scripts/web.sh --build)" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
for level in 1 2 3; do
  args=(--headless --mode race --level "$level" --seed 7 --autoplay --seconds 45)
  "$native" "${args[@]}" --data-dir "$tmp/native$level" > "$tmp/native$level.txt"
  node "$node_runner" "${args[@]}" --data-dir "$tmp/node$level" > "$tmp/node$level.txt"
  # The browser's maths library rounds sin, cos and pow a last bit differently from the desktop's, so a
  # flying coin may land a frame apart and an opponent still running at the end a little further or
  # nearer: the same lines in the same order, each within 3 frames, the racers at the end within 0.02
  # of the track of each other (so one just short of the podium may have reached it).
  python3 - "$tmp/native$level.txt" "$tmp/node$level.txt" "$level" <<'PY' || failed=1
import json, sys
a = [json.loads(l) for l in open(sys.argv[1])]
b = [json.loads(l) for l in open(sys.argv[2])]
def bare(j):
    return {k: v for k, v in j.items() if k not in ("t", "frame", "racers")}
def racers_match(x, y):
    rx, ry = x.get("racers", []), y.get("racers", [])
    return len(rx) == len(ry) and all(
        p["name"] == q["name"] and p["tag"] == q["tag"] and p["out"] == q["out"] and abs(p["progress"] - q["progress"]) <= 0.02
        for p, q in zip(rx, ry))
same = sum(1 for x, y in zip(a, b) if x == y)
ok = len(a) == len(b) and all(bare(x) == bare(y) and racers_match(x, y) and abs(x.get("frame", 0) - y.get("frame", 0)) <= 3
                              for x, y in zip(a, b))
worst = max((abs(x.get("frame", 0) - y.get("frame", 0)) for x, y in zip(a, b)), default=0)
print(f"web-check: race level {sys.argv[3]}: {len(b)} lines, {same} identical, the rest at most {worst} frames apart"
      if ok else f"web-check: race level {sys.argv[3]}: node and native differ", file=sys.stdout if ok else sys.stderr)
if not ok:
    for x, y in zip(a, b):
        if bare(x) != bare(y) or not racers_match(x, y):
            print("  native:", json.dumps(x), "\n  node:  ", json.dumps(y), file=sys.stderr)
            break
sys.exit(0 if ok else 1)
PY
done
if [ -f "$root/build/web/index.html" ] && command -v chromium >/dev/null; then
  # The browser is driven through puppeteer-core from the npm registry (it downloads no browser).
  if [ ! -d "$root/build/web-test/node_modules/puppeteer-core" ]; then
    mkdir -p "$root/build/web-test"
    (cd "$root/build/web-test" && { [ -f package.json ] || echo '{"private":true}' > package.json; } &&
      npm install --no-audit --no-fund --silent puppeteer-core@24 >/dev/null)
  fi
  node "$root/tests/web/browser-check.mjs" "$root/build/web" || failed=1
  for f in "$root/build/web/tamblo-web.wasm" "$root/build/web/tamblo-web.js" "$root/build/web/tamblo-web.data"; do
    [ -f "$f" ] && gzip -9 -c "$f" | wc -c
  done | awk '{s += $1} END {printf "web-check: the page downloads %.2f MB compressed (wasm + js + data)\n", s / 1048576}'
fi
exit $failed
