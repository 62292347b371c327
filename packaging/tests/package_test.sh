#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package of a build folder, checks its fields and files
# (the layout, the manual pages, the copyright file against LICENSE, the
# changelog against the version), unpacks it with dpkg-deb -x into a
# scratch folder and runs each program from there with piped input. The
# package is for ARCHITECTURE (a Debian name, or host for the host's) and
# holds the build folder's own programs, which a cross build made for it.
#
#   package_test.sh CPACK BUILD_FOLDER SCRATCH_FOLDER VERSION SOURCE_FOLDER MAINTAINER ARCHITECTURE
set -u
cpack=$1 build=$2 scratch=$3 version=$4 source=$5 maintainer=$6 architecture=$7
. "$(dirname "$0")/package_checks.sh"
require_package_tools
require_tool readelf binutils

deb=$(make_package "$cpack" "$build" "$scratch") || exit 1

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = textconsole ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Section)" = misc ] || fail "Section is '$(field Section)', not misc"
[ "$(field Maintainer)" = "$maintainer" ] || fail "Maintainer is '$(field Maintainer)', not '$maintainer'"
[ "$architecture" != host ] || architecture=$(dpkg --print-architecture)
[ "$(field Architecture)" = "$architecture" ] || fail "Architecture is '$(field Architecture)', not $architecture"
[[ "${deb##*/}" == *"_$architecture.deb" ]] || fail "the package's name ${deb##*/} does not end in _$architecture.deb"
depends=$(field Depends)
for library in libc6 libstdc++6; do
    [[ "$depends" == *"$library"* ]] || fail "Depends ('$depends') lacks $library"
done
description=$(field Description)
[[ "$description" == *"unitfrac"*"reversi"*"timewords"*"fraccount"* ]] ||
    fail "the Description does not name the four programs: '$description'"

root=$scratch/root
unpack "$deb" "$root" || exit 1

# Debian's layout: the game in /usr/games, its page in section 6.
files=$(cd "$root" && find . -type f | sort)
expected=$(printf './%s\n' $packaged_programs usr/share/doc/textconsole/changelog.gz \
    usr/share/doc/textconsole/copyright usr/share/man/man1/fraccount.1.gz usr/share/man/man1/timewords.1.gz \
    usr/share/man/man1/unitfrac.1.gz usr/share/man/man6/reversi.6.gz | sort)
[ "$files" = "$expected" ] || fail "the package holds
$files
where it should hold
$expected"

for page in unitfrac.1 timewords.1 fraccount.1 reversi.6; do
    installed=$root/usr/share/man/man${page##*.}/$page.gz
    folder=${page%.*}
    if [ ! -f "$installed" ]; then
        fail "no $installed"
    elif ! gzip -dc "$installed" | cmp -s - "$source/$folder/$page"; then
        fail "$installed is not $folder/$page"
    fi
done

# The copyright file in Debian's machine-readable form, with the holder and
# the terms of LICENSE.
copyright=$root/usr/share/doc/textconsole/copyright
holder=$(sed -n 's/^Copyright (c) //p' "$source/LICENSE" | head -n 1)
if [ ! -f "$copyright" ]; then
    fail "no $copyright"
else
    [ "$(head -n 1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
        fail "the copyright file does not start with the Format line of DEP-5"
    grep -qx "Copyright: $holder" "$copyright" || fail "the copyright file does not name '$holder'"
    grep -qx "License: Expat" "$copyright" || fail "the copyright file does not name the Expat (MIT) licence"
    # The terms: the continuation lines of the last License field, " ." for an empty line.
    terms=$(sed -n '/^License: Expat$/,$p' "$copyright" | sed -n 's/^ \.$//p; s/^ //p')
    [ "$terms" = "$(sed -n '/^Permission is hereby granted/,$p' "$source/LICENSE")" ] ||
        fail "the licence terms of the copyright file are not those of LICENSE"
fi

changelog=$root/usr/share/doc/textconsole/changelog.gz
if [ ! -f "$changelog" ]; then
    fail "no $changelog"
else
    gzip -dc "$changelog" >"$scratch/changelog"
    logged=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)
    [ "$logged" = "$version" ] || fail "the changelog's last entry is $logged, not $version"
fi

# Each program is the build folder's, for the same machine (its class, byte
# order and processor, as the ELF header names them).
machine_of() { readelf -h "$1" | sed -n 's/^ *\(Class\|Data\|Machine\): *//p' | paste -sd , -; }
for program in $packaged_programs; do
    built=$build/bin/${program##*/}
    [ -f "$root/$program" ] && [ -f "$built" ] || continue
    [ "$(machine_of "$root/$program")" = "$(machine_of "$built")" ] ||
        fail "$program is for $(machine_of "$root/$program"), the build's for $(machine_of "$built")"
done

# run PROGRAM INPUT EXPECTED [EXIT_CODE]: the program's transcript for that
# piped input, and its exit code (0 where none is given).
run() {
    local program output code
    for program in $packaged_programs; do
        [ "${program##*/}" = "$1" ] && break
    done
    program=$root/$program
    if [ ! -x "$program" ]; then
        fail "no program $program"
        return
    fi
    output=$(printf '%b' "$2" | timeout 60 "$program")
    code=$?
    [ "$code" -eq "${4:-0}" ] || fail "$1 with input '$2' ended with $code"
    [ "$output" = "$(printf '%b' "$3")" ] || fail "$1 with input '$2' wrote:
$output"
    output=$("$program" --version </dev/null | head -n 2)
    [ "$output" = "$1 (textconsole) $version
Copyright (C) $holder" ] || fail "$1 --version began with '$output'"
}

run timewords '3\n20\n' 'Hours: 3\nMinutes: 20\nTwenty minutes past three'
run fraccount '\n' 'No of diff. fractions 0<a<b<1000 : 303791'
run unitfrac '3\n7\n' 'Numerator: 3\nDenominator: 7\n\nOptimal Solution: 4 7 28'
run reversi '.....0*..*0.....-1\n' '....\n.0*.\n.*0.\n....\n\nStrategy 2
........\n........\n........\n...0*...\n...*0...\n........\n........\n........
\n-1
........\n........\n........\n...0*...\n...*0...\n........\n........\n........
Black and White Draw'
# The run-time error report that unitfrac(1) gives as its example.
run unitfrac '3\n0\n' 'Numerator: 3\nDenominator: 0\nRuntime error 200 at D1FA:0008.' 200

finish
echo "$deb: $(field Depends)"
