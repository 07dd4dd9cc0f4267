#!/usr/bin/env bash
# A sample for the analytics report: bot sessions, each install in a data folder of its own,
# playing a few levels and missing some drawings on purpose, then the report over them all.
# usage: tools/analytics_sample.sh [SESSIONS]   (default 300; the report's table on stdout,
#        its picture in docs/analytics-funnel.png, or $PNG)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export binary=${SPELLSTRIDE:-$root/build/release/src/app/spellstride}
sessions=${1:-300}
out=${OUT:-$root/build/analytics-sample}
export out
png=${PNG:-$root/docs/analytics-funnel.png}
[ -x "$binary" ] || { echo "analytics_sample: no $binary; build the release preset first" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out"

# Session i: install i plays 1 to 9 level attempts, missing 10 to 49 % of its drawings; every
# third install comes back for a second launch, which goes on from its saved level.
play() {
  local i=$1
  local dir="$out/install-$i"
  local levels=$((1 + (i * 37) % 9))
  local misses=$((10 + (i * 13) % 40))
  "$binary" --headless --autoplay --levels "$levels" --seed "$i" --misses "$misses" --data-dir "$dir" \
    >/dev/null 2>&1 || true  # a lost level is an exit code of 1, and the point of the sample
  if [ $((i % 3)) -eq 0 ]; then
    "$binary" --headless --autoplay --levels 3 --seed $((i + 100000)) --misses "$misses" --data-dir "$dir" \
      >/dev/null 2>&1 || true
  fi
}
export -f play
seq 1 "$sessions" | xargs -P "${JOBS:-8}" -I{} bash -c 'play {}'
"$binary" analytics report "$out"/install-*/analytics.jsonl --png "$png"
