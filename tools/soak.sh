#!/usr/bin/env bash
# tools/soak.sh crash [KILLS] [PROCESSES]   (default 1000 kills, 4 processes)
# tools/soak.sh monkey [EVENTS] [PROCESSES] (default 1000000 events, 4 processes)
# The long forms of the crash-injection and monkey tests that ./test runs
# short: the same tests (tests/scenes/CrashInjectionTest.cpp, MonkeyTest.cpp),
# built optimised in build/soak/, with the work split into PROCESSES chains
# that run side by side, each with a save folder of its own. SUMWEAVE_CRASH_SEED
# / SUMWEAVE_MONKEY_SEED pick other moments and events. Exits 1 on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-}
case $kind in
crash) count=${2:-1000} suite=CrashInjection test=EveryKillLeavesOldOrNewValuesAndACleanStart ;;
monkey) count=${2:-1000000} suite=Monkey test=RandomPlayKeepsEveryLevelsNumbers ;;
*) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
esac
processes=${3:-4}
. tools/ensure-packages.sh
sumweave_ensure_packages
cmake -S . -B build/soak -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUMWEAVE_TESTS=ON -DSUMWEAVE_BENCH=OFF >/dev/null
cmake --build build/soak --target tests_scenes sumweave -j"${SUMWEAVE_BUILD_JOBS:-4}"
upper=$(echo "$kind" | tr a-z A-Z)
export SUMWEAVE_SOURCE_DIR=$PWD
export SUMWEAVE_${upper}_CHAINS=$processes
if [ "$kind" = crash ]; then export SUMWEAVE_CRASH_KILLS=$count; else export SUMWEAVE_MONKEY_EVENTS=$count; fi
logs=build/soak/$kind-logs
rm -rf "$logs"
mkdir -p "$logs"
pids=()
for ((chain = 0; chain < processes; chain++)); do
    build/soak/tests_scenes --gtest_filter="Chains/$suite.$test/$chain" >"$logs/chain-$chain.log" 2>&1 &
    pids+=($!)
done
failed=0
for ((chain = 0; chain < processes; chain++)); do
    if ! wait "${pids[$chain]}"; then failed=1; echo "chain $chain failed: $logs/chain-$chain.log" >&2; fi
    grep -h "^chain " "$logs/chain-$chain.log" || true
done
exit $failed
