#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The licence-line check on a small tree where every source names its
# licence, then on copies of it with one source that does not, of each kind
# it reads: each copy must fail, naming that file, and files it does not
# read (a build folder's, a corpus entry, a text file) must not count.
#
#   missing_lines_test.sh CHECK SCRATCH
set -u
check=$1 scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"

tag='SPDX-License-Identifier: MIT'
kept=$scratch/kept
write() {
    mkdir -p "$(dirname "$kept/$1")"
    printf '%s\n' "${@:2}" >"$kept/$1"
}
write runtime/console/console.h "// $tag" '#pragma once'
write runtime/console/console.cpp "// $tag" '#include "console/console.h"'
write unitfrac/CMakeLists.txt "# $tag" 'add_library(x x.cpp)'
write cmake/hardening.cmake "# $tag"
write scripts/lint.sh '#!/usr/bin/env bash' "# $tag"
write run '#!/usr/bin/env bash' "# $tag"
write .ci/run '#!/usr/bin/env bash' "# $tag"
write unitfrac/unitfrac.1 ".\\\" $tag" '.Dd December 24, 2026'
write reversi/reversi.6 ".\\\" $tag" '.Dd December 24, 2026'
write command_line/version.h.in "// $tag"
# Not sources: no line needed.
write build-dev/CMakeCache.txt ''
write build-dev/copy.cpp 'int x;'
write fuzz/corpus/screen/seed.cpp 'not a source'
write README.md '# Readme'

failures=0
fail() {
    echo "FAILED: $1"
    failures=$((failures + 1))
}

if ! output=$(bash "$check" "$kept" 2>&1); then
    fail "the tree that keeps the rule: $output"
fi

# Each copy replaces one file with a version whose licence line is gone or
# comes too late.
breach() {
    local file=$1 copy=$scratch/copy-$2
    shift 2
    rm -rf "$copy"
    cp -r "$kept" "$copy"
    printf '%s\n' "$@" >"$copy/$file"
    if output=$(bash "$check" "$copy" 2>&1); then
        fail "$file without its line passed: $output"
    elif ! grep -qF "$file: no" <<<"$output"; then
        fail "$file without its line was not named: $output"
    fi
}
breach runtime/console/console.h header '#pragma once'
breach runtime/console/console.cpp source '#include "console/console.h"'
breach unitfrac/CMakeLists.txt cmake_lists 'add_library(x x.cpp)'
breach cmake/hardening.cmake cmake_module '# no licence here'
breach scripts/lint.sh script '#!/usr/bin/env bash' '# lint'
breach run run_command '#!/usr/bin/env bash'
breach .ci/run ci_command '#!/usr/bin/env bash'
breach unitfrac/unitfrac.1 page '.Dd December 24, 2026'
breach reversi/reversi.6 game_page '.Dd December 24, 2026'
breach command_line/version.h.in configured '// version'
breach runtime/console/screen.h late_line '// one' '// two' '// three' "// $tag"

# No source at all is an error of its own.
mkdir -p "$scratch/empty"
bash "$check" "$scratch/empty" >/dev/null 2>&1
[ $? -eq 2 ] || fail "a tree without sources did not end with 2"

[ "$failures" -eq 0 ] && echo "missing_lines_test: every breach caught"
exit $((failures > 0))
