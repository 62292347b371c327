#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets (the fuzz preset: clang 16, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs each for SECONDS
# (default 60), from its seed corpus in fuzz/corpus/, FUZZ_JOBS of them at a
# time (default 3).
# Prints per target how long it ran, how many inputs it executed and what it
# found; the inputs behind a finding stay in build-fuzz/fuzz/runs/TARGET/findings/.
#
#   scripts/fuzz.sh [SECONDS]
set -e
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/fuzz.sh [SECONDS]   (a whole number of seconds per target, default 60)" >&2
    exit 2
fi
. scripts/setup.sh
ensure_packages

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" >/dev/null
status=0
FUZZ_SECONDS=$seconds ctest --preset fuzz -L fuzz -j "${FUZZ_JOBS:-3}" --timeout $((seconds + 600)) || status=$?
echo
cat build-fuzz/fuzz/runs/*/summary
exit "$status"
