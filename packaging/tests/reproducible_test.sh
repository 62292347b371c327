#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Two packages of the same sources are the same bytes: the package of each
# build folder named (or of the one folder, twice), made at different
# seconds with SOURCE_DATE_EPOCH unset, so that the time of every file in
# them comes from the changelog, and under different umasks, so that no
# mode comes from the one who makes it. Prints the checksums.
#
#   reproducible_test.sh CPACK SCRATCH_FOLDER CHANGELOG BUILD_FOLDER [BUILD_FOLDER]
set -u
cpack=$1 scratch=$2 changelog=$3 first=$4 second=${5:-$4}
. "$(dirname "$0")/package_checks.sh"
require_package_tools
unset SOURCE_DATE_EPOCH

first_deb=$(umask 002 && make_package "$cpack" "$first" "$scratch/first") || exit 1
# A package that took the time of its making would differ from here on.
started=$(date +%s)
while [ "$(date +%s)" = "$started" ]; do sleep 0.1; done
second_deb=$(umask 022 && make_package "$cpack" "$second" "$scratch/second") || exit 1

sha256sum "$first_deb" "$second_deb"
cmp -s "$first_deb" "$second_deb" || fail "the two packages differ"

expected=$(date -u -d "@$(dpkg-parsechangelog -l "$changelog" -S Timestamp)" '+%Y-%m-%d %H:%M')
times=$(dpkg-deb --fsys-tarfile "$first_deb" | tar -tv | awk '{ print $4 " " $5 }' | sort -u)
[ "$times" = "$expected" ] || fail "the files' times are not the changelog's ($expected): $times"

modes=$(dpkg-deb --fsys-tarfile "$first_deb" | tar -tv | awk '$1 ~ /^d/ { print $1 }' | sort -u)
[ "$modes" = "drwxr-xr-x" ] || fail "folders of other modes than drwxr-xr-x: $modes"

finish
