#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source file names its licence: an SPDX-License-Identifier line among
# its first three lines (after a #! line, in the file's own comment form).
# Sources are the C++ files, the CMake files, the shell scripts (and the
# run, test and .ci/run commands) and the manual pages below SOURCE_FOLDER
# (the project's by default); build folders, those that hold a
# CMakeCache.txt, hidden folders but .ci, and fuzz corpora are left out.
#
# Prints each file that lacks the line and exits with 1 where there is any,
# with 2 where it finds no source at all.
#
#   scripts/check_licence_lines.sh [SOURCE_FOLDER]
set -u
cd "${1:-$(dirname "$0")/..}" || exit 2

tag='SPDX-License-Identifier: MIT'
checked=0 missing=0
while IFS= read -r -d '' file; do
    checked=$((checked + 1))
    if ! head -n 3 "$file" | grep -qF "$tag"; then
        echo "${file#./}: no '$tag' line at the top"
        missing=$((missing + 1))
    fi
done < <(find . \( -type d \( \( -name '.?*' ! -name .ci \) -o -name corpus -o \
    -exec test -e '{}/CMakeCache.txt' \; \) \) -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.h.in' -o -name CMakeLists.txt -o -name '*.cmake' \
    -o -name '*.sh' -o -name '*.py' -o -name '*.[16]' -o -path ./run -o -path ./test -o -path ./.ci/run \) \
    -print0)

if [ "$checked" -eq 0 ]; then
    echo "check_licence_lines: no source found below $(pwd)"
    exit 2
fi
if [ "$missing" -gt 0 ]; then
    echo "check_licence_lines: $missing of $checked sources without their licence line"
    exit 1
fi
echo "check_licence_lines: all $checked sources name their licence"
