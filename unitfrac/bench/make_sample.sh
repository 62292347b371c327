#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes the timing sample to standard output, one "a b" per line: 1,000
# reduced fractions with b uniform in 2..32767 and a uniform in 1..b-1, then
# 100 with b < a < 2b, a drawn uniform in b+1..2b-1 and kept only where a
# person can type it (a <= 32767; a larger a would keep its low 16 bits and
# turn negative). The generator is a fixed Park-Miller sequence, so the
# list is the same on every machine; sample.txt beside this script is its
# output.
#
# usage: unitfrac/bench/make_sample.sh > unitfrac/bench/sample.txt
exec awk 'BEGIN {
    state = 20240611
    emit(1000, 0)
    emit(100, 1)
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
function emit(count, improper,    b, a) {
    while (count > 0) {
        b = uniform(2, 32767)
        a = improper ? uniform(b + 1, 2 * b - 1) : uniform(1, b - 1)
        if (improper && a > 32767) continue
        if (gcd(a, b) != 1) continue
        print a, b
        count--
    }
}'
