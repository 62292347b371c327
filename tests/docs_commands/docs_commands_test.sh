#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The commands that the README and docs/ show, against the tree and this
# build: every source path they name is in the tree, every preset is one of
# CMakePresets.json, every built path and target is one that this build has
# (the bench and release presets build the same targets in the same
# places), no repeated run takes its input from a redirection, which only
# the first run would read; and the quick ones, the repeated runs of a
# program on a small input, run against this build, each run taking the
# whole input.
#
#   docs_commands_test.sh SOURCE_FOLDER BUILD_FOLDER SCRATCH_FOLDER
set -u
sources=$1 build=$(cd "$2" && pwd) scratch=$3
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

presets=$(grep -o '"name": *"[^"]*"' "$sources/CMakePresets.json" | sed 's/.*"\([^"]*\)"$/\1/' | sort -u)
targets=$(cmake --build "$build" --target help 2>/dev/null | sed -n 's/^\([^ :]*\):.*/\1/p; s/^\.\.\. \([^ ]*\).*/\1/p')
is_preset() { grep -qx -- "$1" <<<"$presets"; }
is_target() { grep -qx -- "$1" <<<"$targets"; }

# blocks FILE: each code block (lines indented by four blanks) on one line,
# its commands joined by " ; ", continued lines joined, "$ " prompts dropped.
blocks() {
    awk '
        /^    / { line = substr($0, 5); sub(/^\$ /, "", line)
                  if (continued) block = block " " line; else block = block (block == "" ? "" : " ; ") line
                  continued = sub(/ *\\$/, "", block); next }
        { if (block != "") print block; block = ""; continued = 0 }
        END { if (block != "") print block }' "$1"
}

check_block() {
    local file=$1 block=$2 word previous="" made="" in_targets=no
    for word in $block; do
        [ "$previous" = -B ] && made="$made ${word#build-}"
        previous=$word
    done
    previous=""
    for word in $block; do
        word=${word%\'} word=${word#\'}
        case $word in
        --target) in_targets=yes ;;
        -* | ";" | "&&" | "|" | ">" | "<") in_targets=no ;;
        *) [ $in_targets = yes ] && { is_target "$word" || fail "$file: no target '$word': $block"; } ;;
        esac
        [ "$previous" = --preset ] && { is_preset "$word" || fail "$file: no preset '$word': $block"; }
        case $word in
        build-*/*)
            local folder=${word%%/*} rest=${word#*/}
            folder=${folder#build-}
            is_preset "$folder" || [[ " $made " == *" $folder "* ]] ||
                fail "$file: build-$folder is no preset's folder: $block"
            [ -e "$build/$rest" ] || fail "$file: this build has no $rest: $block"
            ;;
        ./* | [a-z]*/*)
            [[ $word == */dev/null || $word == *DIR* || $word == *.deb ]] ||
                [ -e "$sources/${word#./}" ] || fail "$file: no $word in the tree: $block"
            ;;
        esac
        previous=$word
    done
    # A redirection inside quotes is the quoted shell's, one for each run.
    if [[ $block =~ (perf\ stat\ [^\;\']*-r|hyperfine)[^\;\']*\<\  ]]; then
        fail "$file: a repeated run whose input is redirected, which only its first run reads: $block"
    fi
}

run_quick_block() {
    local block=$1 log
    block=${block//build-bench\//$build\/}
    block=$(sed -E 's/taskset -c [0-9,]+ //g' <<<"$block")
    if ! perf stat -r 1 true >/dev/null 2>&1; then
        echo "not run, for want of a working perf: $block"
        return
    fi
    mkdir -p "$scratch"
    log=$(cd "$scratch" && bash -c "$block" 2>&1)
    local code=$?
    [ "$code" -eq 0 ] || fail "'$block' ended with $code: $(tail -n 5 <<<"$log")"
    [[ $log != *"input ended"* ]] || fail "a run of '$block' found its input ended: $(grep -m1 'input ended' <<<"$log")"
    echo "ran: $block"
}

cd "$sources" || exit 1
for file in README.md docs/*.md; do
    while IFS= read -r block; do
        check_block "$file" "$block"
        [[ $block == *"perf stat"* ]] && run_quick_block "$block"
    done < <(blocks "$sources/$file")
done

[ "$failures" -eq 0 ] || exit 1
echo "the commands of README.md and docs/ name what the tree and this build hold"
