#!/usr/bin/env bash
# The README's commands, run as a reader would: the game installed from the
# build folder into a scratch prefix and found on the PATH, each documented
# script and command line carried out in a scratch folder, the documented
# options and script commands compared with what the game accepts, and the
# documented button names looked up on the screens they are listed for.
#   readme_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
readme="$src/README.md"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
export PATH="$work/prefix/bin:$PATH"
command -v sumweave >/dev/null || fail "no sumweave on the PATH after the install"
run_dir="$work/scratch"
mkdir -p "$run_dir"
cd "$run_dir"

# The fenced block after each "<!-- readme-test: KIND ARG -->" marker, as
# "KIND ARG" then the block's lines, blocks separated by a line "@@end".
blocks() {
    awk '/^<!-- readme-test: / { kind = $3; arg = $4; if (arg == "-->") arg = ""; want = 1; next }
         want && /^```/ { if (inside) { print "@@end"; inside = 0; want = 0 } else { inside = 1; print kind " " arg }; next }
         inside { print }' "$readme"
}

ran_script=0
ran_shell=0
kind=""
while IFS= read -r line; do
    if [ -z "$kind" ]; then
        read -r kind arg <<<"$line"
        body=()
        continue
    fi
    if [ "$line" != "@@end" ]; then
        body+=("$line")
        continue
    fi
    case "$kind" in
    script)
        printf '%s\n' "${body[@]}" >"$arg"
        ran_script=$((ran_script + 1))
        ;;
    shell)
        for command in "${body[@]}"; do
            echo "\$ $command"
            bash -c "$command" >"$work/out.log" 2>&1 || { cat "$work/out.log" >&2; fail "'$command' failed"; }
            if grep -qi "error" "$work/out.log"; then cat "$work/out.log" >&2; fail "'$command' logged an error"; fi
            ran_shell=$((ran_shell + 1))
        done
        ;;
    *) fail "unknown readme-test block '$kind'" ;;
    esac
    kind=""
done < <(blocks)
[ "$ran_script" -gt 0 ] && [ "$ran_shell" -gt 0 ] || fail "the README has no marked script or shell blocks"
# What the documented script says it writes is there, and shows the game screen with a number placed.
grep -q '"scene": *"Main"' level-one.json || fail "the README's script did not reach the game screen"
[ -s done.png ] || fail "the README's command wrote no screenshot"

# The options: the README's synopsis and list against --help.
synopsis=$(awk '/^sumweave \[--dev\]/ { on = 1 } on { print } on && /^```/ { exit }' "$readme" | grep -o -- '--[a-z-]*' | sort -u)
listed=$(grep -o -- '^- `--[a-z-]*' "$readme" | grep -o -- '--[a-z-]*' | sort -u)
accepted=$(sumweave --help | grep -o -- '^ *--[a-z-]*' | tr -d ' ' | sort -u)
[ "$synopsis" = "$accepted" ] || fail "README synopsis [$synopsis] differs from --help [$accepted]"
for flag in $listed; do
    grep -qx -- "$flag" <<<"$accepted" || fail "the README describes $flag, which --help does not know"
done

# The script commands: each one the game knows (one concrete line apiece)
# is in the README's table as a word starting a column, and all are accepted;
# a command the game does not know is refused with status 2.
table=$(awk '/^frames N / { on = 1 } on && /^```/ { exit } on' "$readme")
declare -A example=(
    [frames]="frames 2" [wait]="wait 0.05" [tap]="tap 540 960" [press]="press 540 960" [move]="move 560 980"
    [release]="release" [drag]="drag 100 100 200 200 0.1" [key]="key Backspace" [text]="text 12"
    [screenshot]="screenshot verbs.png" [dump]="dump verbs.json" [quit]="quit" [undo]="undo?" [redo]="redo?"
    [wheel]="wheel 540 960 120"
)
verbs=$(printf '%s\n' "${!example[@]}" | sort)
for verb in $verbs; do
    grep -qE "(^|  |/ )$verb( [A-Z@]| /|$)" <<<"$table" || fail "the README's script commands lack '$verb'"
done
for verb in $verbs; do [ "$verb" = quit ] || echo "${example[$verb]}"; done >verbs.txt
echo quit >>verbs.txt
sumweave --headless --save-dir "$work/verbs-save" --script verbs.txt >"$work/verbs.log" 2>&1 ||
    { cat "$work/verbs.log" >&2; fail "the documented script commands were not all accepted"; }
[ -s verbs.png ] && [ -s verbs.json ] || fail "screenshot and dump wrote nothing"
echo "flap 1 2" >unknown.txt
status=0
sumweave --headless --save-dir "$work/verbs-save" --script unknown.txt >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "an unknown script command ended with status $status, not 2"

# The button names of the README's table, on the screens they are listed for.
names_of() { # the names in the table row starting with "| $1 |"
    grep -F "| $1 |" "$readme" | head -n1 | cut -d'|' -f3 | grep -o '`[^`]*`' | tr -d '`' | grep -v '^-'
}
cat >buttons.txt <<SCRIPT
wait 1.5
dump consent.json
tap @button(Consent)
wait 1
dump tutorial.json
tap @button(Skip tutorial)
wait 1.5
dump game.json
tap @button(More)
wait 1
dump more.json
quit
SCRIPT
sumweave --headless --dev --save-dir "$work/buttons-save" --script buttons.txt >"$work/buttons.log" 2>&1 ||
    { cat "$work/buttons.log" >&2; fail "the walk through the screens failed"; }
check_row() { # ROW DUMP
    local name
    while IFS= read -r name; do
        [ -n "$name" ] || continue
        grep -qF "\"name\": \"$name\"" "$2" || fail "the README lists '$name' for the $1, which it does not show"
    done < <(names_of "$1")
}
check_row "consent form" consent.json
check_row "game screen" game.json
check_row "more options" more.json
grep -qF '"name": "Skip tutorial"' tutorial.json || fail "the tutorial shows no 'Skip tutorial'"
echo "ok: $ran_script script(s), $ran_shell command(s), $(wc -w <<<"$accepted") options, $(wc -w <<<"$verbs") script commands"
