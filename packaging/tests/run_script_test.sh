#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# ./run in a copy of the sources, as a person on a fresh machine runs it:
#  - a normal user whose machine has a compiler, CMake and Ninja, and none
#    of the test tools as far as dpkg can tell: ./run installs nothing, asks
#    for nothing, builds the release preset and starts the program;
#  - root on a machine without Ninja: ./run installs g++, cmake and
#    ninja-build, and nothing else.
# The copy's build-release/ stays for the release package's tests.
#
#   run_script_test.sh SOURCE_FOLDER SCRATCH_FOLDER
set -u
source=$1 scratch=$2
. "$(dirname "$0")/package_checks.sh"

rm -rf "$scratch"
copy_sources "$source" "$scratch/source" || exit 1

# stubs FOLDER USER_ID: id gives USER_ID; apt-get and sudo log their
# arguments to FOLDER/calls, and fail but for apt-get update, so that the
# install is logged and goes no further; dpkg-query finds no package
# installed.
stubs() {
    mkdir -p "$1"
    printf '#!/bin/sh\necho %s\n' "$2" >"$1/id"
    for tool in apt-get sudo; do
        printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\ncase " $* " in *" update "*) exit 0 ;; esac\nexit 1\n' "$tool" "$1" \
            >"$1/$tool"
    done
    printf '#!/bin/sh\nexit 1\n' >"$1/dpkg-query"
    chmod +x "$1"/*
}

# A normal user with the release tools.
stubs "$scratch/user" 1000
output=$(printf '3\n20\n' | PATH="$scratch/user:$PATH" JOBS=2 "$scratch/source/run" timewords 2>&1)
code=$?
[ "$code" -eq 0 ] || fail "./run timewords as a normal user ended with $code"
[ "$output" = "$(printf 'Hours: 3\nMinutes: 20\nTwenty minutes past three')" ] ||
    fail "./run timewords as a normal user wrote:
$output"
[ ! -e "$scratch/user/calls" ] || fail "./run as a normal user called: $(cat "$scratch/user/calls")"

# Root on a machine without Ninja: every tool on the PATH but ninja.
stubs "$scratch/root" 0
mkdir -p "$scratch/no-ninja"
IFS=: read -ra folders <<<"$PATH"
for folder in "${folders[@]}"; do
    for tool in "$folder"/*; do
        name=${tool##*/}
        [ "$name" = ninja ] || [ -e "$scratch/no-ninja/$name" ] || ln -s "$tool" "$scratch/no-ninja/$name"
    done
done
output=$(PATH="$scratch/root:$scratch/no-ninja" "$scratch/source/run" timewords </dev/null 2>&1)
[ $? -ne 0 ] || fail "./run without Ninja went on although the install failed"
calls=$(cat "$scratch/root/calls" 2>/dev/null)
[ "$calls" = "$(printf 'apt-get -y -qq -o Dpkg::Use-Pty=0 update\napt-get -y -qq -o Dpkg::Use-Pty=0 install g++ cmake ninja-build')" ] ||
    fail "./run as root without Ninja called:
$calls
$output"

finish
echo "./run: built and started timewords as a normal user; as root without Ninja it installs g++ cmake ninja-build"
