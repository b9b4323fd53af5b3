#!/usr/bin/env bash
# The desktop game's processor time in a real window at 1080 x 1920 on a
# display without a graphics card (Xvfb, so OpenGL is Mesa's software
# rasteriser): the share of one core while the game screen stands unchanged
# (20 s) and while a pool cell is dragged round the board by the pointer (10 s).
# Each is measured RUNS times (default 5), the game pinned to one core, and
# the median printed with the runs.
#   tools/bench_desktop.sh GAME [RUNS] [game options...]   e.g. --renderer hardware
# SUMWEAVE_BENCH_CORE picks the core (default: the last one).
set -euo pipefail
game="$(realpath "$1")"
runs="${2:-5}"
shift $(( $# >= 2 ? 2 : 1 ))
core="${SUMWEAVE_BENCH_CORE:-$(($(nproc) - 1))}"
for tool in Xvfb xdotool taskset; do
    command -v "$tool" >/dev/null || { echo "bench_desktop: $tool is missing (packages xvfb, xdotool, util-linux)" >&2; exit 1; }
done
work="$(mktemp -d)"
display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 1200x2000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
hz="$(getconf CLK_TCK)"
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# A save past the first start's questions, so the game opens on level 1.
printf 'wait 1.5\ntap @button(Consent)\nwait 1\ntap @button(Skip tutorial)\nwait 1.5\n' >"$work/first.txt"
"$game" --headless --save-dir "$work/save" --script "$work/first.txt" >/dev/null 2>&1

# measure idle|drag: percent of one core
measure() {
    rm -rf "$work/run"
    cp -r "$work/save" "$work/run"
    taskset -c "$core" "$game" --save-dir "$work/run" --window 1080x1920 "$@" >"$work/log" 2>&1 &
    local pid=$!
    local window=""
    for _ in $(seq 100); do
        window="$(xdotool search --pid "$pid" --name Sumweave 2>/dev/null | head -1)" && [ -n "$window" ] && break
        sleep 0.1
    done
    sleep 4  # the level's cells come in, the screen settles
    xdotool windowmove "$window" 0 0
    local seconds t0 t1
    if [ "$mode" = idle ]; then
        seconds=20
        t0="$(ticks "$pid")"
        sleep "$seconds"
        t1="$(ticks "$pid")"
    else
        seconds=10
        xdotool mousemove --window "$window" 540 1440 mousedown 1
        t0="$(ticks "$pid")"
        /usr/bin/python3 - "$window" "$seconds" <<'EOF'
import math, subprocess, sys, time
window, seconds = sys.argv[1], float(sys.argv[2])
end, i = time.time() + seconds, 0
while time.time() < end:
    a = i / 30.0
    subprocess.run(["xdotool", "mousemove", "--window", window, str(int(540 + 300 * math.cos(a))),
                    str(int(900 + 300 * math.sin(a)))])
    time.sleep(1 / 60)
    i += 1
EOF
        t1="$(ticks "$pid")"
        xdotool mouseup 1
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "scale=2; ($t1 - $t0) * 100 / $hz / $seconds" | bc
}

for mode in idle drag; do
    values=()
    for _ in $(seq "$runs"); do values+=("$(measure "$@")"); done
    median="$(printf '%s\n' "${values[@]}" | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}')"
    echo "desktop $mode, % of one core: median $median   runs ${values[*]}"
done
grep -m1 "renderer" "$work/log" || true
