#!/usr/bin/env bash
# Makes the shipped level catalogue data/Levels.json with sumweave-levels.
#
#   tools/make_levels.sh [path/to/sumweave-levels]
#
# The catalogue is a run of segments, each a `generate` call with its own
# seed, joined by `merge` into levels 1 … 1000. The difficulty climbs gently:
# two crossing equations with "+" and "-" first, "x" from level 20, "/" from
# level 50, and boards growing from 5 x 5 to 11 x 11. Every level has exactly
# one solution, a blank in every equation and no "x 1" or "/ 1". The same
# seeds always give the same catalogue.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
tool="${1:-${SUMWEAVE_LEVELS:-$root/build/src/tools/sumweave-levels}}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

segment=0
parts=()
# count size equations blanks max-value weights
while read -r count size equations blanks max weights; do
    [[ -z "$count" || "$count" == \#* ]] && continue
    segment=$((segment + 1))
    part="$work/part$(printf %02d "$segment").json"
    "$tool" generate --count "$count" --size "$size" --equations "$equations" --blanks "$blanks" \
        --max-value "$max" --weights "$weights" --seed $((1000 + segment)) \
        --unique --cover --no-trivial --out "$part"
    parts+=("$part")
done <<'SEGMENTS'
# levels 1-6: two crossing equations, one blank at the crossing
6   5x5   2  1  10 +:0.5,-:0.5
# 7-14: two blanks
8   5x5   2  2  12 +:0.5,-:0.5
# 15-19: a third equation
5   7x7   3  3  15 +:0.5,-:0.5
# 20-49: multiplication arrives
15  7x7   3  3  30 +:0.3,-:0.3,x:1
15  7x7   4  4  40 +:0.3,-:0.3,x:1
# 50-99: division arrives
50  7x7   4  5  50 +:0.3,-:0.3,x:0.7,/:1
# 100-649: larger boards, more equations and blanks
100 9x9   5  6  60 +:0.4,-:0.4,x:0.7,/:1
150 9x9   6  7  70 +:0.4,-:0.4,x:0.7,/:1
150 9x9   7  8  80 +:0.4,-:0.4,x:0.7,/:1
150 9x9   8  10 90 +:0.4,-:0.4,x:0.7,/:1
# 650-1000: the largest boards
150 11x11 9  11 99 +:0.4,-:0.4,x:0.7,/:1
100 11x11 10 13 99 +:0.4,-:0.4,x:0.7,/:1
101 11x11 12 15 99 +:0.4,-:0.4,x:0.7,/:1
SEGMENTS

"$tool" merge --out "$root/data/Levels.json" "${parts[@]}"
"$tool" validate --strict "$root/data/Levels.json"
"$tool" solve "$root/data/Levels.json"
