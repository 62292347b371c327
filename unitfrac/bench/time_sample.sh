#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times the whole unitfrac program with piped input on every fraction of
# sample.txt, pinned to one core, and prints the median, the 90th and 99th
# percentiles, the maximum, the counts under 5 ms, 100 ms and 1 s, the ten
# slowest runs and the runs of the fractions named in named.txt. Build
# Release for figures.
#
# usage: unitfrac/bench/time_sample.sh [BUILD_DIR] [CORE] [SECONDS] [ALL_RUNS]
# SECONDS (default 60) ends a run that takes longer; ALL_RUNS, a file that
# receives every run's time and result line.
set -eu
cd "$(dirname "$0")/../.."
build=${1:-build}
core=${2:-0}
limit=${3:-60}
cmake --build "$build" --target unitfrac unitfrac_sample_timer >/dev/null
echo "core $core, load $(cut -d' ' -f1-3 /proc/loadavg)"
exec taskset -c "$core" "$build/unitfrac/bench/unitfrac_sample_timer" "$build/bin/unitfrac" \
    unitfrac/bench/sample.txt "$limit" "${4:--}" unitfrac/bench/named.txt
