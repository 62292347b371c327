#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# hardening-check on each program of the package: every line says yes, with
# two exceptions that the machine decides, not the build:
#  - stack clash protection is "unknown" where no function has a frame large
#    enough to need probes;
#  - control-flow integrity is "no" where the target has none, or where the
#    C library's start files lack the CET marking, so that no program linked
#    here can carry it (Debian 12's own packages neither); the program's code
#    must then still be compiled for it (endbr64, or endbr32 on i386, at
#    its functions' entries, more than a program built without
#    -fcf-protection has).
#
#   hardening_test.sh PACKAGE_FOLDER SCRATCH_FOLDER CXX_COMPILER
set -u
folder=$1 scratch=$2 compiler=$3
. "$(dirname "$0")/package_checks.sh"
require_tool hardening-check devscripts
require_package_tools
require_tool objdump binutils
require_tool readelf binutils
deb=$(package_in "$folder") || exit 1
rm -rf "$scratch"
unpack "$deb" "$scratch/root" || exit 1

# endbr64 on x86-64, endbr32 on i386.
endbr_count() { objdump -d --no-show-raw-insn "$1" | grep -cE $'\tendbr(32|64)'; }

# What this machine allows: a program of one line, linked with and without
# -fcf-protection (which only x86 targets have).
echo 'int main() { return 0; }' >"$scratch/empty.cpp"
cf_protection=none # none: the target lacks it; unmarked: the start files lack the marking
if "$compiler" -O2 -fcf-protection "$scratch/empty.cpp" -o "$scratch/marked" 2>/dev/null; then
    cf_protection=unmarked
    readelf -n "$scratch/marked" | grep -q 'x86 feature: IBT, SHSTK' && cf_protection=marked
    "$compiler" -O2 -fcf-protection=none "$scratch/empty.cpp" -o "$scratch/unmarked" ||
        { echo "FAILED: $compiler cannot build a program of one line"; exit 1; }
    unmarked_endbr=$(endbr_count "$scratch/unmarked")
fi

for program in $packaged_programs; do
    path=$scratch/root/$program
    report=$(hardening-check "$path")
    echo "$report"
    while IFS= read -r line; do
        case $line in
        "$path:" | *": yes" | *": yes "*) ;;
        " Stack clash protection: unknown, no -fstack-clash-protection instructions found") ;;
        " Control flow integrity: no, not found!")
            case $cf_protection in
            marked) fail "$program: control-flow integrity missing, though this machine's start files allow it" ;;
            unmarked)
                [ "$(endbr_count "$path")" -gt "$unmarked_endbr" ] ||
                    fail "$program: not compiled with -fcf-protection (no more endbr instructions than a program without it)"
                ;;
            esac
            ;;
        *) fail "$program:$line" ;;
        esac
    done <<<"$report"
done
case $cf_protection in
none) echo "note: the target has no control-flow protection" ;;
unmarked) echo "note: this machine's C start files lack the CET marking, so no program linked here carries it" ;;
esac
finish
