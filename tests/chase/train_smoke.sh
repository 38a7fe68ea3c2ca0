#!/usr/bin/env bash
# The chaser trainer end to end at a tiny size: it finishes, writes a policy that loads, gives the
# same weights on 1 and 2 workers, and --evaluate prints the four rows for each evader.
set -euo pipefail
train=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
args=(--seed 9 --generations 2 --population 8 --episodes 2 --episode-seconds 3)
"$train" "${args[@]}" --workers 1 --out "$dir/one.json" > "$dir/one.log"
"$train" "${args[@]}" --workers 2 --out "$dir/two.json" > "$dir/two.log"
[ "$(wc -l < "$dir/one.log")" -eq 2 ] || { echo "expected one line per generation"; exit 1; }
grep -q '"catch_rate"' "$dir/one.log"
python3 - "$dir/one.json" "$dir/two.json" <<'PY'
import json, sys
a, b = (json.load(open(p)) for p in sys.argv[1:3])
assert a["format"] == "tamblo-policy" and a["observations"] == 12 and a["branches"] == [6, 3], a.keys()
assert a["layers"] == b["layers"], "weights differ between 1 and 2 workers"
made = a["made"]
for k in ("command", "seed", "generations", "settings", "minutes"):
    assert k in made, k
PY
"$train" --evaluate "$dir/one.json" --episodes 4 --episode-seconds 3 --workers 2 > "$dir/eval.log"
python3 - "$dir/eval.log" <<'PY'
import json, sys
rows = [json.loads(l) for l in open(sys.argv[1])]
# Four rows against the walking evader, then four against a standing and four against a slow one.
assert [r["policy"] for r in rows] == ["trained", "fallback", "scripted", "random"] * 3, rows
assert [r["evader"] for r in rows] == ["moving"] * 4 + ["standing"] * 4 + ["slow"] * 4, rows
for r in rows:
    for k in ("episodes", "catch_rate", "mean_catch_seconds", "fall_rate", "mean_return"):
        assert k in r, (k, r)
PY
# A broken file is refused, naming it.
echo '{' > "$dir/bad.json"
if "$train" --evaluate "$dir/bad.json" 2> "$dir/err.log"; then exit 1; fi
grep -q "bad.json" "$dir/err.log"
echo ok
