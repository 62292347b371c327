#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Compares the fast search with the literal one, series by series, for every
# reduced fraction a/b with 1 <= a < b <= LARGEST (default 100). Not part of
# the test suite: the literal search takes minutes for some of these.
#
# usage: unitfrac/compare_searches.sh [BUILD_DIR] [SECONDS_PER_FRACTION] [LARGEST] [LIMIT_STEP]
# LIMIT_STEP (default 3200) sets the limit of pass k to LIMIT_STEP x k: a
# small step makes the literal search end soon on large denominators too and
# puts their primes above the bounds, where the fast search reasons by them.
# A fraction whose two series do not finish within the time limit is skipped
# and listed. A fraction whose comparison fails in any other way (a
# difference, a crash of the compare program) counts as different. Exit
# code 1 if any fraction is different. UNITFRAC_COMPARE names another compare
# program.
set -u
cd "$(dirname "$0")/.."
build=${1:-build}
limit=${2:-60}
largest=${3:-100}
step=${4:-}
tool=${UNITFRAC_COMPARE:-"$build/unitfrac/compare/unitfrac_compare"}
if [ ! -x "$tool" ]; then
    cmake --build "$build" --target unitfrac_compare >/dev/null || exit 2
fi
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

fractions() {
    for ((b = 2; b <= largest; ++b)); do
        for ((a = 1; a < b; ++a)); do
            x=$a y=$b
            while ((y)); do t=$((x % y)); x=$y; y=$t; done
            ((x == 1)) && echo "$a $b"
        done
    done
}

# One line per fraction into one of three files; appends of one short line
# from the parallel workers do not interleave.
compare_one() {
    local a=$1 b=$2 out code
    out=$(timeout "$limit" "$tool" "$a" "$b" $step 2>&1)
    code=$?
    case $code in
        0) echo "$a/$b" >>"$results/same"; echo "same      $a/$b" ;;
        124) echo "$a/$b" >>"$results/skipped"; echo "skipped   $a/$b (over ${limit}s)" ;;
        1) echo "$a/$b" >>"$results/different"; echo "DIFFERENT $a/$b"; echo "$out" ;;
        *) echo "$a/$b" >>"$results/different"
           echo "DIFFERENT $a/$b (the compare program ended with code $code)"; echo "$out" ;;
    esac
}
export -f compare_one
export tool limit results step

fractions | xargs -P "$(nproc)" -L 1 bash -c 'compare_one "$@"' _

count() { if [ -f "$1" ]; then wc -l <"$1"; else echo 0; fi; }
same=$(count "$results/same")
skipped=$(count "$results/skipped")
different=$(count "$results/different")
echo "== $same same, $different different, $skipped skipped (over ${limit}s)${step:+, limit step $step}"
[ "$skipped" -gt 0 ] && echo "skipped: $(sort -t/ -k2n -k1n "$results/skipped" | tr '\n' ' ')"
[ "$different" -gt 0 ] && echo "different: $(sort -t/ -k2n -k1n "$results/different" | tr '\n' ' ')"
[ "$different" -eq 0 ]
