#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times the whole unitfrac program with piped input on every fraction of a
# sample (sample.txt by default), pinned to one core, and prints the median,
# the 90th, 99th and 99.9th percentiles, the maximum, the counts under 5 ms,
# 100 ms and 1 s, the ten slowest runs and, on sample.txt, the runs of the
# fractions named in named.txt. Build Release for figures.
#
# usage: unitfrac/bench/time_sample.sh [BUILD_DIR] [CORES] [SECONDS] [ALL_RUNS] [SAMPLE]
# CORES, one core (default 0) or a list such as 5-9 or 5,7,9: with a list,
# one worker per core times its share of the sample, each run alone on its
# core. SECONDS (default 60) ends a run that takes longer; ALL_RUNS, a file
# that receives every run's time and result line ("-" for none); SAMPLE, a
# file of "a b" lines such as make_sample.sh writes.
set -eu
cd "$(dirname "$0")/../.."
build=${1:-build}
cores=${2:-0}
limit=${3:-60}
runs=${4:--}
sample=${5:-unitfrac/bench/sample.txt}
named=()
[ "$sample" = unitfrac/bench/sample.txt ] && named=(unitfrac/bench/named.txt)
cmake --build "$build" --target unitfrac unitfrac_sample_timer >/dev/null
timer=$build/unitfrac/bench/unitfrac_sample_timer
load=$(cut -d' ' -f1-3 /proc/loadavg)
case $cores in
*[-,]*)
    echo "cores $cores, load $load"
    exec "$timer" --cores "$cores" "$build/bin/unitfrac" "$sample" "$limit" "$runs" "${named[@]}"
    ;;
*)
    echo "core $cores, load $load"
    exec taskset -c "$cores" "$timer" "$build/bin/unitfrac" "$sample" "$limit" "$runs" "${named[@]}"
    ;;
esac
