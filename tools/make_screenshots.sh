#!/usr/bin/env bash
# Regenerates the README's screenshots in docs/screenshots/ by playing the
# game headless through automation scripts:
#   first-level.png     the first level as a new player reaches it
#   tutorial.png        the tutorial with the pointing hand
#   solving.png         a bigger level being solved: some sums right, one wrong
#   level-complete.png  the level-complete caption and confetti
# The game is built like ./run builds it, unless SUMWEAVE_BINARY names one:
#   SUMWEAVE_BINARY=build/debug/src/app/sumweave tools/make_screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
OUT="$ROOT/docs/screenshots"
mkdir -p "$OUT"

GAME=${SUMWEAVE_BINARY:-}
if [ -z "$GAME" ]; then
  cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSUMWEAVE_TESTS=OFF -DSUMWEAVE_BENCH=OFF >/dev/null
  cmake --build build/release --target sumweave -j4 >/dev/null
  GAME="$ROOT/build/release/src/app/sumweave"
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# Runs one script on a fresh save folder; the last frame is written to $1.
play() {
  local shot=$1 script=$2
  shift 2
  rm -rf "$WORK/save"
  "$GAME" --headless --seed 7 --data "$ROOT/data" --save-dir "$WORK/save" --script "$script" \
    --screenshot "$shot" "$@"
  echo "wrote ${shot#"$ROOT"/}"
}

# The start goes through the consent question; a new player lands in the tutorial.
cat > "$WORK/tutorial.txt" <<'EOF'
wait 1.5
tap @button(Consent)
wait 1.3
EOF
play "$OUT/tutorial.png" "$WORK/tutorial.txt"

cat > "$WORK/first-level.txt" <<'EOF'
wait 1.5
tap @button(Consent)
wait 1
tap @button(Skip tutorial)
wait 1.5
EOF
play "$OUT/first-level.png" "$WORK/first-level.txt"

# Level 1 has one blank: 1 + 7 = [8]. The shot falls while the caption and
# the confetti are up.
cat > "$WORK/complete.txt" <<'EOF'
wait 1.5
tap @button(Consent)
wait 1
tap @button(Skip tutorial)
wait 1.5
tap @holder(0,4)
tap @pool(0)
wait 1.8
EOF
play "$OUT/level-complete.png" "$WORK/complete.txt"

# A 9 x 9 level of the shipped catalogue played as level 1: every blank but
# two gets its number, and one of the two gets the other's number, in a sum
# the other is not part of, so that sum shows wrong and the rest right.
python3 - "$ROOT/data/Levels.json" "$WORK" 201 <<'EOF'
import json, sys

catalogue, work, number = sys.argv[1], sys.argv[2], int(sys.argv[3])
level = json.load(open(catalogue))["_levels"][number - 1]
info = level["info"]
min_x = min(h["coordinate"]["x"] for h in info["holders"])
min_y = min(h["coordinate"]["y"] for h in info["holders"])
blanks = [h for h in info["holders"] if not h["isFixed"]]
at = lambda h: (h["coordinate"]["x"] - min_x, h["coordinate"]["y"] - min_y)

def sums_of(h):
    x, y = h["coordinate"]["x"], h["coordinate"]["y"]
    found = set()
    for i, e in enumerate(info["equations"]):
        ex, ey, n, d = e["coordinate"]["x"], e["coordinate"]["y"], e["count"], e["direction"]
        cells = [(ex + k, ey) if d == 0 else (ex, ey + k) for k in range(n)]
        if (x, y) in cells:
            found.add(i)
    return found

# The wrong one (b) and the one left empty (c): different numbers, no shared
# sum, and b in sums with as few other blanks as there are, since a wrong sum
# shows every number the player placed in it as wrong.
def crowd(i):
    return sum(1 for j, h in enumerate(blanks) if j != i and sums_of(h) & sums_of(blanks[i]))

pair = min(((b, c) for b in range(len(blanks)) for c in range(len(blanks))
            if b != c and blanks[b]["value"] != blanks[c]["value"] and not sums_of(blanks[b]) & sums_of(blanks[c])),
           key=lambda p: (crowd(p[0]), -p[0]))
b, c = pair
lines = ["wait 1.5", "tap @button(Consent)", "wait 1", "tap @button(Skip tutorial)", "wait 1.5"]
for i, h in enumerate(blanks):
    if i in pair:
        continue
    lines += ["tap @holder(%d,%d)" % at(h), "tap @pool(%d)" % i, "wait 0.5"]
lines += ["tap @holder(%d,%d)" % at(blanks[b]), "tap @pool(%d)" % c, "wait 1.2"]
level = dict(level, level=1)
json.dump({"_levels": [level]}, open(work + "/solving-levels.json", "w"))
open(work + "/solving.txt", "w").write("\n".join(lines) + "\n")
EOF
play "$OUT/solving.png" "$WORK/solving.txt" --levels "$WORK/solving-levels.json"
