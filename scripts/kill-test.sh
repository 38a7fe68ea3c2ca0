#!/usr/bin/env bash
# The settings' kill test (not part of the normal tests): an autoplayed level-1 race, headless, with a
# fresh data directory, is killed with SIGKILL at a random moment of its run, RUNS times. After each
# kill the stored settings must load (the file or its backup, checksum right), the level raised on the
# podium must be there whenever the run had printed "Win", and the stored coins may lag the coins the
# run had printed at most by what it printed in the last LAG_SECONDS (0.25) of wall time.
# Usage: scripts/kill-test.sh [RUNS] [BUILD_DIR]   (defaults: 50, build/release, which must be built)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-50}
build=${2:-$root/build/release}
game="$build/app/tamblo"
[ -x "$game" ] || { echo "kill-test: build $build first (scripts/build.sh)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$game" "$runs" "$work" <<'PY'
import json, os, random, signal, subprocess, sys, time, threading

game, runs, work = sys.argv[1], int(sys.argv[2]), sys.argv[3]
LAG_SECONDS = 0.25
LEVEL_KEY, COIN_KEY = "Tamblolevelnumkey", "TambloZingdartgoldnumkey"

def fnv(text):
    h = 1469598103934665603
    for c in text.encode():
        h ^= c
        h = (h * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % h

def load(path):
    """The values of a settings file, or None when it is missing or damaged."""
    try:
        doc = json.load(open(path))
        values = doc["values"]
        if doc["format"] != 1 or doc["checksum"] != fnv(json.dumps(values, separators=(",", ":"))):
            return None
        return values
    except Exception:
        return None

def start(data):
    return subprocess.Popen([game, "--headless", "--mode", "race", "--level", "1", "--seed", str(random.randint(1, 9)),
                             "--autoplay", "--seconds", "32", "--data-dir", data],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

def read(proc, lines):
    for line in proc.stdout:
        lines.append((time.monotonic(), line))

# One whole run first: how long a race takes here, in wall time.
t0 = time.monotonic()
p = start(os.path.join(work, "probe"))
p.communicate()
whole = time.monotonic() - t0
random.seed(12)
failures, in_shower, after_win, worst_lag = [], 0, 0, 0
for i in range(runs):
    data = os.path.join(work, "run%d" % i)
    lines = []
    proc = start(data)
    reader = threading.Thread(target=read, args=(proc, lines))
    reader.start()
    time.sleep(random.uniform(0.02, whole))
    killed_at = time.monotonic()
    proc.send_signal(signal.SIGKILL)
    proc.wait()
    reader.join()
    events = []
    for t, line in lines:
        try:
            events.append((t, json.loads(line)))
        except ValueError:
            pass  # the line the kill cut in half
    won = any(e.get("event") == "state" and e.get("value") == "Win" for _, e in events)
    passed = any(e.get("event") == "state" and e.get("value") == "WinPass" for _, e in events)
    coins = [(t, e["value"]) for t, e in events if e.get("event") == "setting" and e.get("key") == COIN_KEY]
    after_win += won
    in_shower += won and not passed and bool(coins)
    path = os.path.join(data, "settings.json")
    stored = load(path)
    if stored is None and os.path.exists(path + ".bak"):
        stored = load(path + ".bak")
    if stored is None and (os.path.exists(path) or os.path.exists(path + ".bak")):
        failures.append("run %d: the stored settings do not load" % i)
        continue
    stored = stored or {}
    if won and stored.get(LEVEL_KEY, 1) < 2:
        failures.append("run %d: Win was printed but the stored level is %s" % (i, stored.get(LEVEL_KEY)))
    must = max([v for t, v in coins if t <= killed_at - LAG_SECONDS], default=0)
    have = stored.get(COIN_KEY, 0)
    printed = coins[-1][1] if coins else 0
    worst_lag = max(worst_lag, printed - have)
    if have < must:
        failures.append("run %d: %d coins stored, %d printed more than %.2f s before the kill" % (i, have, must, LAG_SECONDS))

print("kill-test: %d runs of a %.2f s race, %d killed after Win (%d while coins flew)" % (runs, whole, after_win, in_shower))
print("kill-test: most coins printed but not yet stored at a kill: %d" % worst_lag)
for f in failures:
    print("kill-test: FAIL " + f)
print("kill-test: %s" % ("all runs kept their settings" if not failures else "%d failures" % len(failures)))
sys.exit(1 if failures else 0)
PY
