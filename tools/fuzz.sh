#!/usr/bin/env bash
# tools/fuzz.sh TARGET SECONDS [PROCESSES]
# Builds the fuzz target fuzz/TARGET.cpp with clang's libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer (build/fuzz/) and fuzzes it for SECONDS in
# PROCESSES parallel processes (default 1; libFuzzer's fork mode, which goes on
# after a crash). The corpus grows in build/fuzz/corpus/TARGET, seeded from the
# inputs the test suite replays; failing inputs land in build/fuzz/artifacts/TARGET/
# (copy them to fuzz/regressions/TARGET/ once fixed). Exits 1 when any was found.
# Targets: catalogue leveltool presets values preferences script.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
    sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
fi
target=$1
seconds=$2
processes=${3:-1}
[ -f "fuzz/$target.cpp" ] || { echo "no fuzz target \"$target\" (fuzz/$target.cpp)" >&2; exit 2; }

. tools/ensure-packages.sh
sumweave_ensure_packages clang libclang-rt-14-dev python3

build=build/fuzz
# The game's other sources are built alike (-fsanitize=fuzzer-no-link), so
# coverage reaches into them; see the top CMakeLists for the coroutine files.
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUMWEAVE_FUZZ=ON \
    -DSUMWEAVE_TESTS=OFF -DSUMWEAVE_BENCH=OFF -DSUMWEAVE_SDL=OFF >/dev/null
cmake --build "$build" --target "fuzz_$target" -j"${SUMWEAVE_BUILD_JOBS:-4}"

corpus=$build/corpus/$target
artifacts=$build/artifacts/$target
seeds=$build/seeds/$target
mkdir -p "$corpus" "$artifacts"
rm -rf "$seeds"
mkdir -p "$seeds"
cp -r fuzz/corpus/"$target"/. fuzz/regressions/"$target"/. "$seeds"/ 2>/dev/null || true
case $target in
catalogue | leveltool)
    # The shipped catalogue as small catalogues of a few levels each: whole, it
    # is too large an input to mutate quickly.
    python3 - "$seeds" <<'PY'
import json, sys
levels = json.load(open("data/Levels.json"))["_levels"]
for start in range(0, 40, 4):
    with open(f"{sys.argv[1]}/shipped-{start + 1}.json", "w") as out:
        json.dump({"_levels": levels[start:start + 4]}, out, indent=1)
PY
    ;;
presets)
    # Each shipped table under its class's selector byte (see fuzz/presets.cpp).
    i=0
    for class in AnimationClipPresets AnimationClipsPresets AudioClipPresets AudioClipsPresets BoolPresets \
        ColorPresets ColorsPresets CurvePresets FontPresets FontAssetPresets GradientPresets GradientsPresets \
        SpritePresets SpritesPresets TextPresets TextsPresets TweenAnimationPresets ValuePresets \
        Vector2IntPresets Vector2Presets Vector3IntPresets Vector3Presets; do
        { printf "\\x$(printf %02x $i)"; cat "data/Presets/$class.json"; } >"$seeds/$class.bin"
        i=$((i + 1))
    done
    ;;
values) cp data/ValueGroups/*.json "$seeds"/ ;;
preferences) cp tests/state/data/*.json "$seeds"/ ;;
esac

# Scratch files of the target processes, removed with them.
export TMPDIR
TMPDIR=$(mktemp -d "${SUMWEAVE_FUZZ_TMP:-/dev/shm}/sumweave-fuzz-$target-XXXXXX" 2>/dev/null || mktemp -d)
trap 'rm -rf "$TMPDIR"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SUMWEAVE_SOURCE_DIR=$PWD
log=$build/fuzz-$target.log
set +e
"$build/fuzz/fuzz_$target" -fork="$processes" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=16384 \
    -artifact_prefix="$artifacts/" "$corpus" "$seeds" 2>&1 | tee "$log" | grep -E '^#[0-9]+|INFO: fuzzed|ERROR|SUMMARY' 
set -e
found=$(find "$artifacts" -type f | wc -l)
# libFuzzer's last stat line holds the totals: "#N: ... oom/timeout/crash: O/T/C time: Ss ...".
last=$(grep -E "^#[0-9]+" "$log" | tail -1 || true)
executions=$(sed -E 's/^#([0-9]+).*/\1/' <<<"$last")
faults=$(grep -Eo 'oom/timeout/crash: [0-9]+/[0-9]+/[0-9]+' <<<"$last" | sed 's/.*: //' || true)
echo "fuzz $target: ${executions:-0} executions in $seconds s on $processes processes," \
    "oom/timeout/crash ${faults:-0/0/0}, $found failing inputs in $artifacts"
[ "$found" -eq 0 ]
