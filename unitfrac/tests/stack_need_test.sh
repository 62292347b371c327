#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The search's stack need stays within what unitfrac(1) promises: each of
# the fractions whose searches go deepest or longest still ends with its
# result line under `ulimit -s` of that many KB.
#
# usage: stack_need_test.sh UNITFRAC [KB]   (KB defaults to the page's 96)
set -u
program=$1
kilobytes=${2:-96}
failed=0
check() {
    local a=$1 b=$2 want=$3 got
    got=$( (ulimit -s "$kilobytes" && printf '%s\n%s\n' "$a" "$b" | "$program" 2>/dev/null) | tr -d '\r' |
        grep -E 'Optimal Solution|No solution' | tail -n 1 | sed 's/ *$//')
    if [ "$got" != "$want" ]; then
        echo "$a/$b under ulimit -s $kilobytes: got '$got', want '$want'"
        failed=1
    fi
}
check 3 7 "Optimal Solution: 4 7 28"
check 7 4 "Optimal Solution: 2 3 4 5 6 9 12 18 20"
check 26674 30577 "Optimal Solution: 2 3 27 828 4052 4914 7091 9117 13169 712413523"
check 11330 26179 "Optimal Solution: 3 12 75 376 7896 292425"
exit "$failed"
