#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# compare_searches.sh with stand-ins for the compare program: a crash or any
# failure other than a time-out counts as a difference and fails the script.
set -u
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

stand_in() { # NAME BODY
    printf '#!/usr/bin/env bash\n%s\n' "$2" >"$work/$1"
    chmod +x "$work/$1"
}
expect() { # WHAT EXPECTED_CODE EXPECTED_SUMMARY STAND_IN
    local out code
    out=$(UNITFRAC_COMPARE="$work/$4" "$script" unused 10 5 2>&1)
    code=$?
    if [ "$code" -ne "$2" ] || ! grep -qF -- "$3" <<<"$out"; then
        echo "FAIL: $1: exit code $code (wanted $2), output:"; echo "$out"
        failures=$((failures + 1))
    else
        echo "ok: $1"
    fi
}

stand_in same 'echo "$1/$2 same: nothing found"'
stand_in crashes 'if [ "$1/$2" = "2/5" ]; then kill -SEGV $$; fi; echo "$1/$2 same: nothing found"'
stand_in aborts 'if [ "$1/$2" = "3/4" ]; then exit 2; fi; echo "$1/$2 same: nothing found"'
stand_in differs 'if [ "$1/$2" = "1/3" ]; then echo "$1/$2 DIFFERENT"; exit 1; fi; echo "$1/$2 same: nothing found"'

# The reduced fractions with denominators up to 5: nine of them.
expect "all the same" 0 "== 9 same, 0 different, 0 skipped" same
expect "a crash" 1 "== 8 same, 1 different, 0 skipped" crashes
expect "a crash is named" 1 "DIFFERENT 2/5 (the compare program ended with code 139)" crashes
expect "another failure" 1 "== 8 same, 1 different, 0 skipped" aborts
expect "a difference" 1 "== 8 same, 1 different, 0 skipped" differs
[ "$failures" -eq 0 ]
