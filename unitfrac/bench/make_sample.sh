#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes a timing sample to standard output, one "a b" per line.
#
# usage: unitfrac/bench/make_sample.sh > unitfrac/bench/sample.txt
#        unitfrac/bench/make_sample.sh KIND SEED COUNT > fresh.txt
#
# Without arguments it writes the committed sample.txt beside this script:
# 1,000 reduced fractions with b uniform in 2..32767 and a uniform in 1..b-1,
# then 100 with b < a < 2b, a drawn uniform in b+1..2b-1 and kept only where
# a person can type it (a <= 32767; a larger a would keep its low 16 bits and
# turn negative), from the seed 20240611.
#
# With arguments it writes COUNT fractions of one KIND from SEED (1 to
# 2147483646):
#   proper    reduced, b uniform in 100..32767, a uniform in 1..b-1
#   improper  reduced, b < a < 2b as above, a <= 32767
#   signed    a and b uniform over all that a person can type into the
#             program's 16-bit numbers, -32768..32767, b never 0; not reduced
# The generator is a Park-Miller sequence, so a seed gives the same list on
# every machine.
set -eu
if [ $# -eq 0 ]; then
    kind=committed seed=20240611 count=0
elif [ $# -eq 3 ]; then
    kind=$1 seed=$2 count=$3
    case $kind in proper | improper | signed) ;; *)
        echo "make_sample.sh: KIND is proper, improper or signed, not '$kind'" >&2
        exit 2
        ;;
    esac
    if ! [[ $seed =~ ^[0-9]+$ ]] || [ "$seed" -lt 1 ] || [ "$seed" -gt 2147483646 ] ||
        ! [[ $count =~ ^[0-9]+$ ]]; then
        echo "make_sample.sh: SEED is 1..2147483646 and COUNT a whole number" >&2
        exit 2
    fi
else
    echo "usage: make_sample.sh [KIND SEED COUNT]" >&2
    exit 2
fi
exec awk -v kind="$kind" -v seed="$seed" -v count="$count" 'BEGIN {
    state = seed
    if (kind == "committed") { emit(1000, 2, 0); emit(100, 2, 1) }
    else if (kind == "proper") emit(count, 100, 0)
    else if (kind == "improper") emit(count, 2, 1)
    else emit_signed(count)
}
# x_{n+1} = 48271 x_n mod (2^31 - 1): products stay below 2^47, exact in doubles.
function next_value() { state = (state * 48271) % 2147483647; return state }
# Uniform in lo..hi by rejection, so no value is favoured.
function uniform(lo, hi,    span, limit, x) {
    span = hi - lo + 1
    limit = 2147483646 - (2147483646 % span)
    do x = next_value() - 1; while (x >= limit)
    return lo + x % span
}
function gcd(x, y,    t) { while (y) { t = x % y; x = y; y = t }; return x }
function emit(count, smallest_b, improper,    b, a) {
    while (count > 0) {
        b = uniform(smallest_b, 32767)
        a = improper ? uniform(b + 1, 2 * b - 1) : uniform(1, b - 1)
        if (improper && a > 32767) continue
        if (gcd(a, b) != 1) continue
        print a, b
        count--
    }
}
function emit_signed(count,    a, b) {
    while (count > 0) {
        a = uniform(-32768, 32767)
        b = uniform(-32768, 32767)
        if (b == 0) continue
        print a, b
        count--
    }
}'
