#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The include rule, checked over every C++ source below SOURCE_FOLDER (the
# project's by default; build folders, those that hold a CMakeCache.txt, and
# hidden ones left out):
#
#  - a project header is included with quotes by its folder's path: below
#    runtime/ for the run-time layer ("console/console.h"), below the project
#    root for everything else ("tests/support/pty_session.h");
#  - a header in an internal/ folder ("console/internal/screen.h") is
#    included only from its own folder (runtime/X, tests/X, or a top folder
#    such as unitfrac/, each with its subfolders), from fuzz/, and by the
#    exceptions below;
#  - a public header (one outside internal/) includes no internal one, since
#    whoever includes it would reach that one too.
#
# Prints each breach as FILE:LINE: what, and exits with 1 where there is
# any, with 2 where it finds no source or no include of a project header.
#
#   scripts/check_includes.sh [SOURCE_FOLDER]
set -u
cd "${1:-$(dirname "$0")/..}" || exit 2

# Who else reaches a folder's internal headers, one a line: a file, or a
# folder ending in /, and the folder it reaches (* for every one). The fuzz
# targets probe what they fuzz from inside; reversi's display test shows the
# board on the console's scripted device.
reaches="
fuzz/ *
reversi/tests/board_display_test.cpp runtime/console
"

# Each helper leaves its answer in a variable named after it, so that the
# loop below starts no process per include.

# folder: the folder a path belongs to, runtime/X or tests/X, else its top folder.
folder_of() {
    local rest=${1#*/}
    case $1 in
        runtime/*/* | tests/*/*) folder=${1%%/*}/${rest%%/*} ;;
        */*) folder=${1%%/*} ;;
        *) folder="" ;;
    esac
}

# header: the project header an include names, as the compiler finds it (a
# quoted one beside the including file first, then below runtime/ and the
# project root), without "." and ".." steps; empty for one not the project's.
resolve() {
    local file=$1 delimiter=$2 spelling=$3 candidate part
    local candidates=(runtime/"$spelling" "$spelling")
    [ "$delimiter" = '"' ] && [[ $file == */* ]] && candidates=("${file%/*}/$spelling" "${candidates[@]}")
    header=""
    for candidate in "${candidates[@]}"; do
        [ -f "$candidate" ] || continue
        local parts=() IFS=/
        for part in $candidate; do
            case $part in
                '' | .) ;;
                ..) [ ${#parts[@]} -gt 0 ] && unset 'parts[${#parts[@]}-1]' ;;
                *) parts+=("$part") ;;
            esac
        done
        header="${parts[*]}"
        return
    done
}

# Whether `file` may include the internal headers of `folder` from outside it.
may_reach() {
    local file=$1 folder=$2 who reached
    while read -r who reached; do
        [ -n "$who" ] || continue
        case $who in
            */) [[ $file == "$who"* ]] || continue ;;
            *) [ "$file" = "$who" ] || continue ;;
        esac
        if [ "$reached" = '*' ] || [ "$reached" = "$folder" ]; then return 0; fi
    done <<<"$reaches"
    return 1
}

is_internal() { [[ /$1 == */internal/* ]]; }

sources=$(find . \( -type d \( -name '.?*' -o -exec test -e '{}/CMakeCache.txt' \; \) \) -prune -o \
              -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.h.in' \) -print | sed 's|^\./||' | sort)
if [ -z "$sources" ]; then
    echo "check_includes: no C++ sources below $PWD" >&2
    exit 2
fi

breaches=0
checked=0
breach() {
    echo "$1"
    breaches=$((breaches + 1))
}

include_line='^[[:space:]]*#[[:space:]]*include[[:space:]]*(["<])([^">]+)[">]'
while IFS= read -r file; do
    folder_of "$file"
    file_folder=$folder
    while IFS=: read -r line text; do
        [[ $text =~ $include_line ]] || continue
        delimiter=${BASH_REMATCH[1]} spelling=${BASH_REMATCH[2]}
        resolve "$file" "$delimiter" "$spelling"
        [ -n "$header" ] || continue
        checked=$((checked + 1))
        place="$file:$line"
        by_folder=${header#runtime/}
        if [ "$delimiter" != '"' ] || [ "$spelling" != "$by_folder" ]; then
            closing='"'
            [ "$delimiter" = '<' ] && closing='>'
            breach "$place: includes $header as $delimiter$spelling$closing; include it as \"$by_folder\""
        fi
        is_internal "$header" || continue
        folder_of "$header"
        owner=$folder
        if [ "$file_folder" != "$owner" ] && ! may_reach "$file" "$owner"; then
            breach "$place: includes $header, an internal header of $owner/"
        elif [[ $file == *.h ]] && ! is_internal "$file"; then
            breach "$place: $file is a public header but includes the internal $header"
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file")
done <<<"$sources"

if [ "$checked" -eq 0 ]; then
    echo "check_includes: no include of a project header below $PWD" >&2
    exit 2
fi
if [ "$breaches" -gt 0 ]; then
    echo "check_includes: $breaches includes break the include rule (docs/design.md, Layout)" >&2
    exit 1
fi
echo "check_includes: $checked includes of project headers keep the include rule"
