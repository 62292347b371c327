#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The release preset's build of a copy of the sources in a folder of another
# name and depth than the first copy's, for the test that both give the same
# package.
#
#   build_elsewhere.sh CMAKE SOURCE_FOLDER COPY
set -u
cmake=$1 source=$2 copy=$3
. "$(dirname "$0")/package_checks.sh"

copy_sources "$source" "$copy" || exit 1
cd "$copy" || exit 1
log=$("$cmake" --preset release 2>&1 && "$cmake" --build --preset release -j 2 2>&1) ||
    { echo "$log"; echo "FAILED: the release build in $copy"; exit 1; }
echo "built the release preset in $copy"
