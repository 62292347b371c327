#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Lint: clang-tidy 16 with the checks of .clang-tidy over every source of the
# project, through the compile database of the lint preset (clang++-16, every
# part configured: programs, tests, benchmarks, fuzz targets; nothing built),
# clang-format 16 over every C++ file, which must leave each unchanged, and
# the include rule (scripts/check_includes.sh: no folder includes another's
# internal headers) and the licence lines (scripts/check_licence_lines.sh:
# every source names its licence at its top). Prints the findings and exits with 1 where there are any.
#
#   scripts/lint.sh
set -e
cd "$(dirname "$0")/.."
. scripts/setup.sh
ensure_packages $lint_packages

cmake --preset lint >/dev/null
status=0

echo "== clang-tidy =="
# Every translation unit of the project's own folders; the headers they
# include are checked as .clang-tidy's HeaderFilterRegex says.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run-clang-tidy-16 -p build-lint -j "$jobs" -quiet \
    "^$PWD/(runtime|unitfrac|reversi|timewords|fraccount|fuzz|tests)/" >"$log" 2>&1 || status=1
# Without the lines that only say what ran.
grep -v -e '^clang-tidy-16 ' -e ' warnings\? generated\.$' -e '^Suppressed [0-9]* warnings' \
    -e '^Use -header-filter=' "$log" || true

echo "== clang-format =="
git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' |
    xargs -r clang-format-16 --dry-run -Werror || status=1

echo "== includes =="
scripts/check_includes.sh || status=1

echo "== licence lines =="
scripts/check_licence_lines.sh || status=1

if [ "$status" -eq 0 ]; then echo "lint: nothing found"; else echo "lint: findings above" >&2; fi
exit "$status"
