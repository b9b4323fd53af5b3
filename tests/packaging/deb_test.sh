#!/usr/bin/env bash
# The Debian package as a player's machine gets it: CPack builds it from the
# build folder, it is unpacked into a scratch root (as dpkg would lay it out),
# and the game starts from there, headless, with nothing of the source tree
# around it: it must find its data, play the first start and leave no error.
#   deb_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack could not build the package"; }
deb=$(ls "$work"/out/sumweave_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || fail "no sumweave_*.deb in $(ls "$work/out")"

fields=$(dpkg-deb --field "$deb" Package Architecture Depends Section)
echo "$fields"
for want in "Package: sumweave" "Section: games" "libsdl2-2.0-0" "libsdl2-ttf-2.0-0" "libsdl2-mixer-2.0-0" \
            "libsdl2-image-2.0-0" "fonts-dejavu-core"; do
    grep -qF -- "$want" <<<"$fields" || fail "the package's fields lack '$want'"
done

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
for want in ./usr/bin/sumweave ./usr/bin/sumweave-levels ./usr/share/sumweave/Levels.json \
            ./usr/share/sumweave/Presets/ColorPresets.json ./usr/share/sumweave/Sprites/IconHint.png \
            ./usr/share/applications/sumweave.desktop ./usr/share/icons/hicolor/256x256/apps/sumweave.png; do
    grep -qx -- "$want" <<<"$contents" || fail "the package does not hold $want"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop="$root/usr/share/applications/sumweave.desktop"
grep -qx "Exec=sumweave" "$desktop" || fail "the desktop entry does not start sumweave"
grep -qx "Icon=sumweave" "$desktop" || fail "the desktop entry names no sumweave icon"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop"; fi

# Started from an empty folder, so nothing but the installed tree can supply the data.
mkdir -p "$work/elsewhere" "$work/save"
cat >"$work/first-start.txt" <<SCRIPT
wait 1.5
tap @button(Consent)
wait 1.5
dump $work/state.json
quit
SCRIPT
cd "$work/elsewhere"
status=0
"$root/usr/bin/sumweave" --headless --seed 7 --save-dir "$work/save" --script "$work/first-start.txt" \
    >"$work/game.log" 2>&1 || status=$?
cat "$work/game.log"
[ "$status" -eq 0 ] || fail "the installed game exited with status $status"
if grep -qi "error" "$work/game.log"; then fail "the installed game logged errors"; fi
grep -q '"scene": *"Tutorial"' "$work/state.json" || fail "a first start did not reach the tutorial: $(head -c 300 "$work/state.json")"
[ -f "$work/save/preferences.json" ] || fail "nothing was saved in the save folder given"

"$root/usr/bin/sumweave-levels" validate "$root/usr/share/sumweave/Levels.json" >"$work/validate.log" 2>&1 ||
    { cat "$work/validate.log" >&2; fail "the installed level tool rejects the installed catalogue"; }
echo "ok: $(basename "$deb") installs and starts"
