#!/usr/bin/env bash
# Autoplayer win share of a mode over levels x seeds: one fresh data directory per run.
#   scripts/cubes_winshare.sh MODE FIRST LAST SEEDS [SECONDS]
set -u
mode=${1:-cubes}; first=${2:-1}; last=${3:-20}; seeds=${4:-3}; seconds=${5:-120}
bin=${TAMBLO_BIN:-build/release/app/tamblo}
total=0; won=0
for level in $(seq "$first" "$last"); do
  lw=0
  for seed in $(seq 1 "$seeds"); do
    dir=$(mktemp -d)
    out=$("$bin" --headless --mode "$mode" --level "$level" --seed "$seed" --autoplay --seconds "$seconds" --data-dir "$dir" 2>/dev/null)
    rm -rf "$dir"
    if grep -q '"value":"WinPass"' <<<"$out" && ! grep -q '"value":"Lost"' <<<"$out"; then lw=$((lw + 1)); fi
  done
  echo "level $level: $lw/$seeds"
  won=$((won + lw)); total=$((total + seeds))
done
echo "won $won of $total ($((100 * won / total)) %)"
