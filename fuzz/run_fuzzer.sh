#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one fuzz target for a while, starting from its seed corpus, and prints
# one line: the target, how long it ran, how many inputs it executed and
# what it found.
#
#   run_fuzzer.sh NAME FUZZER SEEDS WORKDIR SECONDS [libFuzzer options...]
#
# FUZZ_SECONDS in the environment overrides SECONDS. WORKDIR is made afresh:
# corpus/ takes the inputs found on the way (the seeds stay as they are),
# findings/ the inputs that broke something, log libFuzzer's output and
# summary the line printed. The exit status is 1 for any finding, except
# that with -ignore_timeouts=1 (in fork mode) inputs that ran too long are
# listed but count as no failure.
set -u
name=$1 fuzzer=$2 seeds=$3 work=$4 seconds=${FUZZ_SECONDS:-$5}
shift 5

rm -rf "$work"
mkdir -p "$work/corpus" "$work/findings"
started=$(date +%s)
"$fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 -artifact_prefix="$work/findings/" "$@" \
    "$work/corpus" "$seeds" >"$work/log" 2>&1
status=$?
timeouts_tolerated=no
for option in "$@"; do [ "$option" = -ignore_timeouts=1 ] && timeouts_tolerated=yes; done
elapsed=$(($(date +%s) - started))

# In-process runs end with their final stats; fork mode reports the total
# of its jobs on each status line.
executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n 1)
[ -n "$executions" ] || executions=$(sed -n 's/^#\([0-9]\+\):.*/\1/p' "$work/log" | tail -n 1)
[ -n "$executions" ] || executions=0

findings="" failed=no
for kind in crash leak oom timeout slow-unit; do
    count=$(find "$work/findings" -name "$kind-*" | wc -l)
    [ "$count" -gt 0 ] || continue
    findings="$findings, $kind: $count"
    [ "$kind" = timeout ] && [ "$timeouts_tolerated" = yes ] || failed=yes
done
findings=${findings#, }
[ -n "$findings" ] || findings="none"
# Fork mode ends with the status of its last job, also of one that ran out of time.
if [ "$status" -ne 0 ] && ! { [ "$timeouts_tolerated" = yes ] && [ "$status" -eq 70 ]; }; then
    failed=yes
    findings="$findings (libFuzzer exit status $status)"
fi

summary=$(printf '%-22s %6s s %12s executions   findings: %s' "$name" "$elapsed" "$executions" "$findings")
echo "$summary" | tee "$work/summary"
if [ "$findings" != none ]; then
    # What broke, as the target or the sanitizer said it, and where the input is.
    grep -E '^(property broken|==[0-9]+==ERROR|SUMMARY|.*runtime error:|ALARM)' "$work/log" | head -n 20
    find "$work/findings" -type f | head -n 10
fi
[ "$failed" = no ]
