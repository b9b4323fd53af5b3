#!/usr/bin/env bash
# Makes the shipped level catalogue data/Levels.json with sumweave-levels.
#
#   tools/make_levels.sh [path/to/sumweave-levels]
#
# The catalogue is a run of segments of 25 levels or fewer, each a `generate`
# call with its own seed, joined by `merge` into levels 1 ... 1000. Each
# segment asks for a board that its equations span (the board played is the
# size given), a difficulty range (see `sumweave-levels stats`) a little above
# the one before, and no layout an earlier segment used. Two crossing
# equations with "+" and "-" first, "x" from level 15, "/" from level 35; the
# board grows from 5 x 5 to 13 x 13. Every level has exactly one solution, a
# blank in every equation, exact quotients and nothing weak such as "x 1".
# The same seeds always give the same catalogue; `stats --bands 50` prints
# the climb.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
tool="${1:-${SUMWEAVE_LEVELS:-$root/build/src/tools/sumweave-levels}}"
jobs="${SUMWEAVE_JOBS:-4}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

segment=0
parts=()
# count size equations blanks max-value weights difficulty [operators every level shows]
while read -r count size equations blanks max weights difficulty uses; do
    [[ -z "$count" || "$count" == \#* ]] && continue
    segment=$((segment + 1))
    part="$work/part$(printf %02d "$segment").json"
    avoid=()
    if ((${#parts[@]} > 0)); then
        "$tool" merge --out "$work/earlier.json" "${parts[@]}" >/dev/null
        avoid=(--avoid "$work/earlier.json")
    fi
    use=()
    [[ -n "$uses" ]] && use=(--use "$uses")
    "$tool" generate --count "$count" --size "$size" --equations "$equations" --blanks "$blanks" \
        --max-value "$max" --weights "$weights" --difficulty "$difficulty" --seed $((2000 + segment)) \
        --jobs "$jobs" --unique --cover --no-trivial --span "${use[@]}" "${avoid[@]}" --out "$part" >/dev/null
    parts+=("$part")
done <<'SEGMENTS'
# levels 1-14: "+" and "-" on 5 x 5; one blank, then two, then a third equation
4  5x5   2  1  10 +:0.5,-:0.5                 0:3
4  5x5   2  2  12 +:0.5,-:0.5                 3:5
6  5x5   3  3  15 +:0.5,-:0.5                 4:7
# 15-34: "x" arrives
8  5x5   3  3  20 +:0.1,-:0.1,x:1             5:8       x
12 5x5   4  4  20 +:0.1,-:0.1,x:1             6:9
# 35-65: "/" arrives, on 7 x 5
16 7x5    4  4  30 +:0.2,-:0.2,x:1,/:1         7:10      /
15 7x5    5  5  30 +:0.2,-:0.2,x:1,/:1         8.5:11.5
# 66-200: 7 x 7
10 7x7    5  5  35 +:0.1,-:0.1,x:1,/:1         9:11.5
25 7x7    5  5  35 +:0.1,-:0.1,x:1,/:1         9.5:12
25 7x7    5  5  40 +:0.1,-:0.1,x:1,/:1         10.5:12.5
25 7x7    6  6  40 +:0.1,-:0.1,x:1,/:1         11.5:13.5
25 7x7    6  6  45 +:0.1,-:0.1,x:1,/:1         12:14.5
# 201-300: 9 x 7
25 9x7    7  7  50 +:0.1,-:0.1,x:1,/:1         13:15
25 9x7    7  7  50 +:0.1,-:0.1,x:1,/:1         14:16.5
25 9x7    8  8  55 +:0.1,-:0.1,x:1,/:1         15:18
25 9x7    8  8  55 +:0.1,-:0.1,x:1,/:1         16.5:19.5
# 301-450: 9 x 9
25 9x9    7  8  60 +:0.1,-:0.1,x:1,/:1         18:21
25 9x9    7  8  60 +:0.1,-:0.1,x:1,/:1         19.5:22.5
25 9x9    8  9  60 +:0.1,-:0.1,x:1,/:1         21:24
25 9x9    8  9  65 +:0.1,-:0.1,x:1,/:1         22.5:25.5
25 9x9    9  10 65 +:0.1,-:0.1,x:1,/:1         24:27
25 9x9    9  10 70 +:0.1,-:0.1,x:1,/:1         25.5:28.5
# 451-550: 11 x 9
25 11x9   9  10 70 +:0.1,-:0.1,x:1,/:1         26.5:29.5
25 11x9   10 11 75 +:0.1,-:0.1,x:1,/:1         27.5:30.5
25 11x9   10 11 75 +:0.1,-:0.1,x:1,/:1         29:32
25 11x9   10 11 80 +:0.1,-:0.1,x:1,/:1         30:33
# 551-700: 11 x 11
25 11x11  10 12 80 +:0.1,-:0.1,x:1,/:1         31:34
25 11x11  10 12 85 +:0.1,-:0.1,x:1,/:1         32.5:35.5
25 11x11  10 12 85 +:0.1,-:0.1,x:1,/:1         34:37
25 11x11  10 13 90 +:0.1,-:0.1,x:1,/:1         35.5:38.5
25 11x11  10 13 90 +:0.1,-:0.1,x:1,/:1         37:40
25 11x11  10 13 95 +:0.1,-:0.1,x:1,/:1         38.5:41.5
# 701-800: 13 x 11
25 13x11  11 14 99 +:0.1,-:0.1,x:1,/:1         40:43
25 13x11  11 14 99 +:0.1,-:0.1,x:1,/:1         41.5:44.5
25 13x11  12 15 99 +:0.1,-:0.1,x:1,/:1         43:46
25 13x11  12 15 99 +:0.1,-:0.1,x:1,/:1         44.5:47.5
# 801-1000: 13 x 13
25 13x13  13 16 99 +:0.1,-:0.1,x:1,/:1         46:49
25 13x13  13 16 99 +:0.1,-:0.1,x:1,/:1         47.5:50.5
25 13x13  13 17 99 +:0.1,-:0.1,x:1,/:1         49:52
25 13x13  13 17 99 +:0.1,-:0.1,x:1,/:1         50.5:53.5
25 13x13  13 17 99 +:0.1,-:0.1,x:1,/:1         52:55
25 13x13  14 18 99 +:0.1,-:0.1,x:1,/:1         53.5:56.5
25 13x13  14 18 99 +:0.1,-:0.1,x:1,/:1         55:58
25 13x13  15 19 99 +:0.1,-:0.1,x:1,/:1         56.5:59.5
25 13x13  15 19 99 +:0.1,-:0.1,x:1,/:1         58:61
SEGMENTS

"$tool" merge --out "$root/data/Levels.json" "${parts[@]}"
"$tool" validate --strict "$root/data/Levels.json"
"$tool" solve "$root/data/Levels.json"
"$tool" stats --bands 50 "$root/data/Levels.json" | sed -n '/^bands/,$p'
