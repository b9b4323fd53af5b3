#!/usr/bin/env bash
# Regenerates the README's screenshots in docs/screenshots/ by playing the
# game headless through automation scripts:
#   first-level.png     the first level as a new player reaches it
#   tutorial.png        the tutorial with the pointing hand
#   solving.png         a bigger level being solved: some sums right, one wrong
#   level-complete.png  the level-complete caption and confetti
#   start-1.png, start-2.png  the first frames of a first start: the splash,
#                       then the consent form over it
#   consent.png         the consent form, opened again from "Ad choices"
#   more-options.png    the more-options panel
#   ads-off.png         what Skip says after "Do not consent"
#   level-complete-1.png ... level-complete-4.png  the level-complete sequence
#   tutorial-complete.png  the tutorial's completion card
#   settings-dark.png, popup-dark.png, daily-dark.png, level-complete-dark.png,
#   calendar-dark.png   the dark theme: settings, a pop-up, 2027-03-01's daily
#                       puzzle, its completion and the calendar marking it
#   large-numbers.png   2027-03-07's daily puzzle with large numbers, pool sorted
#   level-map.png, statistics.png  the level map and the statistics panel after six levels
#   hint-explained.png, nudge.png, rewind.png  on the level of solving.png: a hint
#                       with its reason, "Where to look?", and "Where did I go
#                       wrong?" after the wrong move
#   game-de.png, game-ru.png  the game screen in German and in Russian, a number placed
#   settings-de.png, calendar-ru.png  the German settings, the Russian calendar
#   daily-result.png    the result card of 2027-12-20's daily puzzle
#   keyboard-focus.png  a blank chosen by key and the focus ring on "More"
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

# The English pictures stay English whatever this machine's locale says.
export LC_ALL=C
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

# The first level is solved by hints (one per blank), so the script does not
# depend on where its blanks are. The shots follow the sequence from the last
# number placed: the board turning right, the board shrinking, the caption
# with the confetti, the confetti falling.
blanks=$(python3 -c 'import json,sys; l=json.load(open(sys.argv[1]))["_levels"][0]["info"]; print(sum(1 for h in l["holders"] if not h["isFixed"]))' "$ROOT/data/Levels.json")
{
  printf 'wait 1.5\ntap @button(Consent)\nwait 1\ntap @button(Skip tutorial)\nwait 1.5\n'
  for _ in $(seq $((blanks - 1))); do printf 'tap @button(Hint)\nwait 1.2\n'; done
  printf 'tap @button(Hint)\nframes 30\n'
  printf 'screenshot %s\nframes 20\nscreenshot %s\nframes 25\nscreenshot %s\nframes 25\nscreenshot %s\n' \
    "$OUT/level-complete-1.png" "$OUT/level-complete-2.png" "$OUT/level-complete-3.png" "$OUT/level-complete-4.png"
  printf 'wait 0.2\n'
} > "$WORK/complete.txt"
play "$OUT/level-complete.png" "$WORK/complete.txt"

cat > "$WORK/start.txt" <<EOF
frames 2
screenshot $OUT/start-1.png
wait 1.2
screenshot $OUT/start-2.png
tap @button(Do not consent)
wait 2
tap @button(Skip tutorial)
wait 1.5
tap @button(Skip)
wait 0.8
screenshot $OUT/ads-off.png
tap @button(Ok)
wait 0.6
tap @button(More)
wait 0.8
screenshot $OUT/more-options.png
tap @button(Ad choices)
wait 1
EOF
play "$OUT/consent.png" "$WORK/start.txt"

# The tutorial's puzzle (data/Tutorial.json): its blanks in order take the
# pool's numbers in order.
cat > "$WORK/tutorial-complete.txt" <<'EOF'
wait 1.5
tap @button(Consent)
wait 1.5
tap @holder(2,0)
tap @pool(0)
wait 1
tap @holder(4,2)
tap @pool(1)
wait 1
tap @holder(0,4)
tap @pool(2)
wait 2.5
EOF
play "$OUT/tutorial-complete.png" "$WORK/tutorial-complete.txt"

# A 9 x 9 level of the shipped catalogue played as level 1: every blank but
# two gets its number, and one of the two gets the other's number, in a sum
# the other is not part of, so that sum shows wrong and the rest right.
python3 - "$ROOT/data/Levels.json" "$WORK" 301 <<'EOF'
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

# Help on the same level: a hint with its reason and a nudge on the fresh board,
# and the rewind after the wrong move of solving.png.
start='wait 1.5
tap @button(Consent)
wait 1
tap @button(Skip tutorial)
wait 1.5'
printf '%s\ntap @button(Hint)\nwait 0.6\n' "$start" > "$WORK/hint.txt"
play "$OUT/hint-explained.png" "$WORK/hint.txt" --levels "$WORK/solving-levels.json"
printf '%s\ntap @button(Nudge)\nwait 0.5\n' "$start" > "$WORK/nudge.txt"
play "$OUT/nudge.png" "$WORK/nudge.txt" --levels "$WORK/solving-levels.json"
{ cat "$WORK/solving.txt"; printf 'tap @button(Rewind)\nwait 1.2\n'; } > "$WORK/rewind.txt"
play "$OUT/rewind.png" "$WORK/rewind.txt" --levels "$WORK/solving-levels.json"

# The level map and the statistics after six levels: four solved by taps, one
# by a hint, one skipped after a rewarded ad. The map is shot on its way, the
# statistics panel is the last frame.
python3 - "$ROOT/data/Levels.json" "$WORK" "$OUT" <<'EOF'
import json, sys

catalogue, work, out = sys.argv[1:4]
levels = json.load(open(catalogue))["_levels"]
lines = ["wait 1.5", "tap @button(Consent)", "wait 1", "tap @button(Skip tutorial)", "wait 1.5"]
for number in range(1, 7):
    info = levels[number - 1]["info"]
    if number == 3:
        lines += ["tap @button(Hint)", "wait 3.5"]
        continue
    if number == 6:
        # An interstitial may be closing the level before; its "Close" comes once its countdown ends.
        lines += ["wait 3", "tap? @button(Close)", "wait 1", "tap @button(Skip)", "wait 0.6", "tap @button(Yes)", "wait 11", "tap @button(Close)",
                  "wait 3"]
        continue
    min_x = min(h["coordinate"]["x"] for h in info["holders"])
    min_y = min(h["coordinate"]["y"] for h in info["holders"])
    for slot, h in enumerate(h for h in info["holders"] if not h["isFixed"]):
        lines += ["tap @holder(%d,%d)" % (h["coordinate"]["x"] - min_x, h["coordinate"]["y"] - min_y),
                  "tap @pool(%d)" % slot, "wait 0.6"]
    lines += ["wait 3"]
lines += ["tap @button(LevelCaption)", "wait 1", "screenshot %s/level-map.png" % out, "tap @button(Close)", "wait 0.8",
          "tap @button(More)", "wait 0.8", "tap @button(Statistics)", "wait 1"]
open(work + "/statistics.txt", "w").write("\n".join(lines) + "\n")
EOF
play "$OUT/statistics.png" "$WORK/statistics.txt"
echo "wrote docs/screenshots/level-map.png"

# The dark theme on 2027-03-01: the daily puzzle is solved by hints (three blanks).
cat > "$WORK/dark.txt" <<EOF
wait 1.5
tap @button(Do not consent)
wait 1
tap @button(Skip tutorial)
wait 1.5
tap @button(More)
wait 0.6
tap @button(Settings)
wait 0.6
tap @button(Dark theme)
wait 0.4
screenshot $OUT/settings-dark.png
tap @button(Close)
wait 0.6
tap @button(Skip)
wait 0.8
screenshot $OUT/popup-dark.png
tap @button(Ok)
wait 0.6
tap @button(More)
wait 0.6
tap @button(Daily puzzle)
wait 0.8
tap @button(Play today)
wait 2.5
tap @button(Hint)
wait 1.2
screenshot $OUT/daily-dark.png
tap @button(Hint)
wait 1.2
tap @button(Hint)
frames 75
screenshot $OUT/level-complete-dark.png
wait 3
tap @button(More)
wait 0.6
tap @button(Daily puzzle)
wait 0.8
EOF
play "$OUT/calendar-dark.png" "$WORK/dark.txt" --date 2027-03-01

cat > "$WORK/large.txt" <<'EOF'
wait 1.5
tap @button(Consent)
wait 1
tap @button(Skip tutorial)
wait 1.5
tap @button(More)
wait 0.6
tap @button(Settings)
wait 0.6
tap @button(Large numbers)
wait 0.2
tap @button(Sort the pool)
wait 0.4
tap @button(Close)
wait 0.6
tap @button(More)
wait 0.6
tap @button(Daily puzzle)
wait 0.8
tap @button(Play today)
wait 2.5
EOF
play "$OUT/large-numbers.png" "$WORK/large.txt" --date 2027-03-07

# The game screen in other languages (--lang): the solving shot's level with
# one number placed by a hint, then the settings and a calendar with a solved day.
cat > "$WORK/language.txt" <<'EOF'
wait 1.5
tap @button(Consent)
wait 1
tap @button(Skip tutorial)
wait 1.5
tap @button(Hint)
wait 1.5
EOF
play "$OUT/game-de.png" "$WORK/language.txt" --lang de --levels "$WORK/solving-levels.json"
play "$OUT/game-ru.png" "$WORK/language.txt" --lang ru --levels "$WORK/solving-levels.json"
cat > "$WORK/settings-language.txt" <<'EOF'
wait 1.5
tap @button(Consent)
wait 1
tap @button(Skip tutorial)
wait 1.5
tap @button(More)
wait 0.6
tap @button(Settings)
wait 0.8
EOF
play "$OUT/settings-de.png" "$WORK/settings-language.txt" --lang de
cat > "$WORK/calendar-language.txt" <<'EOF'
# 2027-12-20's daily puzzle solved by three hints, its result card copied.
cat > "$WORK/daily-result.txt" <<'EOF'
wait 1.5
tap @button(Consent)
wait 1
tap @button(Skip tutorial)
wait 1.5
tap @button(More)
wait 0.6
tap @button(Daily puzzle)
wait 0.8
tap @button(Play today)
wait 2.5
tap @button(Hint)
wait 1.5
tap @button(Hint)
wait 1.5
tap @button(Hint)
wait 4
tap? @button(Ok)
wait 0.6
tap @button(More)
wait 0.6
tap @button(Daily puzzle)
wait 0.8
EOF
play "$OUT/calendar-ru.png" "$WORK/calendar-language.txt" --lang ru --date 2027-03-01
wait 1.2
tap @button(Hint)
wait 1.2
tap @button(Hint)
wait 4
tap @button(Copy result)
wait 0.5
EOF
play "$OUT/daily-result.png" "$WORK/daily-result.txt" --date 2027-12-20

# The first blank chosen by an arrow key and the focus ring on "More" (Shift+Tab).
cat > "$WORK/keyboard-focus.txt" <<'EOF'
wait 1.5
tap @button(Consent)
wait 1
tap @button(Skip tutorial)
wait 1.5
key Right
key BackTab
frames 2
EOF
play "$OUT/keyboard-focus.png" "$WORK/keyboard-focus.txt"
