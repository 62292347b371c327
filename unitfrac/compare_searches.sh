#!/usr/bin/env bash
# Compares the fast search with the literal one, series by series, for every
# reduced fraction a/b with 1 <= a < b <= LARGEST (default 100). Not part of
# the test suite: the literal search takes minutes for some of these.
#
# usage: unitfrac/compare_searches.sh [BUILD_DIR] [SECONDS_PER_FRACTION] [LARGEST]
# A fraction whose two series do not finish within the time limit is skipped
# and listed. Exit code 1 if any fraction shows a difference.
set -u
cd "$(dirname "$0")/.."
build=${1:-build}
limit=${2:-60}
largest=${3:-100}
tool="$build/unitfrac/compare/unitfrac-compare"
if [ ! -x "$tool" ]; then
    cmake --build "$build" --target unitfrac-compare >/dev/null || exit 2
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

compare_one() {
    local a=$1 b=$2 out
    out=$(timeout "$limit" "$tool" "$a" "$b")
    case $? in
        0) echo "$out" >>"$results/same"; echo "same      $a/$b" ;;
        124) echo "$a/$b" >>"$results/skipped"; echo "skipped   $a/$b (over ${limit}s)" ;;
        *) echo "$out" >>"$results/different"; echo "DIFFERENT $a/$b"; echo "$out" ;;
    esac
}
export -f compare_one
export tool limit results

fractions | xargs -P "$(nproc)" -L 1 bash -c 'compare_one "$@"' _

same=$(cat "$results/same" 2>/dev/null | wc -l)
skipped=$(cat "$results/skipped" 2>/dev/null | wc -l)
different=$(cat "$results/different" 2>/dev/null | grep -c DIFFERENT)
echo "== $same same, $different different, $skipped skipped (over ${limit}s)"
[ "$skipped" -gt 0 ] && echo "skipped: $(sort -t/ -k2n -k1n "$results/skipped" | tr '\n' ' ')"
[ "$different" -eq 0 ]
