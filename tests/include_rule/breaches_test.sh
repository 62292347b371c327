#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The include check on a small tree that keeps the rule, then on copies of
# it with one include added that breaks it: each copy must fail, naming the
# breach.
#
#   breaches_test.sh CHECK SCRATCH
set -u
check=$1 scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"

# A file of the tree with the include lines given.
write() {
    local file=$1
    shift
    mkdir -p "$(dirname "$kept/$file")"
    printf '%s\n' "$@" >"$kept/$file"
}

kept=$scratch/kept
write runtime/console/console.h '#pragma once'
write runtime/console/internal/screen.h '#include "console/console.h"'
write runtime/console/console.cpp '#include "console/console.h"' '#  include "console/internal/screen.h"' \
    '#include <vector>' '#include "gtest/gtest.h"'
write runtime/console/tests/internal/scripted_device.h '#include "console/internal/screen.h"'
write runtime/real6/real6.cpp '#include "console/console.h"'
write unitfrac/number_theory/internal/ratio.h '#pragma once'
write unitfrac/internal/fraction.h '#include "unitfrac/number_theory/internal/ratio.h"'
write unitfrac/fraction.cpp '#include "unitfrac/internal/fraction.h"'
write unitfrac/tests/fraction_test.cpp '#include "unitfrac/internal/fraction.h"'
write fuzz/screen_fuzzer.cpp '#include "console/internal/screen.h"' '#include "unitfrac/internal/fraction.h"'
write reversi/board.cpp '#include "console/console.h"'
write reversi/tests/board_display_test.cpp '#include "console/tests/internal/scripted_device.h"'
write reversi/tests/board_test.cpp '#include "tests/support/pty_session.h"'
write tests/support/pty_session.h '#pragma once'
write tests/support/internal/child_process.h '#include "tests/support/pty_session.h"'
write tests/support/pty_session.cpp '#include "tests/support/pty_session.h"' '#include "tests/support/internal/child_process.h"'
write tests/options/options_test.cpp '#include "tests/support/pty_session.h"'
# A build folder's files are not the sources.
write build-dev/CMakeCache.txt ''
write build-dev/copy/reversi/board.cpp '#include "unitfrac/internal/fraction.h"'

failures=0
fail() {
    echo "FAILED: $1"
    failures=$((failures + 1))
}

if ! output=$(bash "$check" "$kept" 2>&1); then
    fail "the tree that keeps the rule: $output"
fi

# name | file | the include added | what the check must say
cases=(
    'another folder reaches an internal header|reversi/board.cpp|#include "unitfrac/internal/fraction.h"|reversi/board.cpp:2: includes unitfrac/internal/fraction.h, an internal header of unitfrac/'
    'a run-time folder reaches another one|runtime/real6/real6.cpp|#include "console/internal/screen.h"|an internal header of runtime/console/'
    'a folder of tests/ reaches another one|tests/options/options_test.cpp|#include "tests/support/internal/child_process.h"|an internal header of tests/support/'
    'a header of a subfolder from outside|reversi/board.cpp|#include "unitfrac/number_theory/internal/ratio.h"|an internal header of unitfrac/'
    'the exception reaches only its folder|reversi/tests/board_display_test.cpp|#include "unitfrac/internal/fraction.h"|an internal header of unitfrac/'
    'the exception is one file|reversi/tests/board_test.cpp|#include "console/internal/screen.h"|an internal header of runtime/console/'
    'a public header includes an internal one|runtime/console/console.h|#include "console/internal/screen.h"|runtime/console/console.h is a public header but includes the internal runtime/console/internal/screen.h'
    'a spelling beside the file|runtime/console/console.cpp|#include "internal/screen.h"|include it as "console/internal/screen.h"'
    'a spelling through ..|reversi/board.cpp|#include "../unitfrac/internal/fraction.h"|an internal header of unitfrac/'
    'a spelling below the project root|reversi/board.cpp|#include "runtime/console/console.h"|include it as "console/console.h"'
    'angle brackets|reversi/board.cpp|#include <console/console.h>|as <console/console.h>; include it as "console/console.h"'
    'blanks in the directive|reversi/board.cpp|  #  include   "unitfrac/internal/fraction.h"|an internal header of unitfrac/'
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name file include expected <<<"$entry"
    broken=$scratch/broken
    rm -rf "$broken"
    cp -R "$kept" "$broken"
    printf '%s\n' "$include" >>"$broken/$file"
    output=$(bash "$check" "$broken" 2>&1)
    status=$?
    if [ "$status" -ne 1 ]; then
        fail "$name: exit code $status, not 1: $output"
    elif [[ $output != *"$expected"* ]]; then
        fail "$name: no \"$expected\" in: $output"
    else
        echo "caught: $name"
    fi
done

empty=$scratch/empty
mkdir -p "$empty"
bash "$check" "$empty" >/dev/null 2>&1
status=$?
[ "$status" -eq 2 ] || fail "a folder without sources: exit code $status, not 2"

[ "$failures" -eq 0 ] || exit 1
echo "the check catches each of the ${#cases[@]} breaches"
