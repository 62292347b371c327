#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times again, alone on one core, the slowest fractions of a timing run
# (an ALL_RUNS file of time_sample.sh), and lists them with their new times,
# the slowest first: a run of many in parallel shares the machine's caches
# and memory with its neighbours, so the slow ones get their own figures.
#
# usage: unitfrac/bench/retime_slowest.sh BUILD_DIR CORE COUNT ALL_RUNS [SECONDS]
# Prints "a/b seconds result" lines; SECONDS (default 60) ends a run that
# takes longer.
set -eu
if [ $# -lt 4 ] || [ $# -gt 5 ]; then
    echo "usage: retime_slowest.sh BUILD_DIR CORE COUNT ALL_RUNS [SECONDS]" >&2
    exit 2
fi
build=$1 core=$2 count=$3 all_runs=$4 limit=${5:-60}
here=$(dirname "$0")
slowest=$(mktemp)
again=$(mktemp)
trap 'rm -f "$slowest" "$again"' EXIT
sort -k2,2 -g -r "$all_runs" | head -n "$count" | cut -d' ' -f1 | tr / ' ' >"$slowest"
"$here/time_sample.sh" "$build" "$core" "$limit" "$again" "$slowest" >/dev/null
sort -k2,2 -g -r "$again"
