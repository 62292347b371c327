#!/usr/bin/env bash
# Builds the Debian package of a build folder, unpacks it with dpkg-deb -x
# into a scratch folder and runs each program from there with piped input.
#
#   package_test.sh CPACK BUILD_FOLDER SCRATCH_FOLDER VERSION SOURCE_FOLDER
set -u
cpack=$1 build=$2 scratch=$3 version=$4 source=$5

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

rm -rf "$scratch"
mkdir -p "$scratch"
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    echo "FAILED: cpack -G DEB"
    exit 1
fi
shopt -s nullglob
debs=("$scratch"/*.deb)
if [ ${#debs[@]} -ne 1 ]; then
    echo "FAILED: expected one .deb in $scratch, found ${#debs[@]}"
    exit 1
fi
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = textconsole ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version-1" ] || fail "Version is '$(field Version)', not $version-1"
depends=$(field Depends)
for library in libc6 libstdc++6; do
    [[ "$depends" == *"$library"* ]] || fail "Depends ('$depends') lacks $library"
done
description=$(field Description)
[[ "$description" == *"unitfrac"*"reversi"*"timewords"*"fraccount"* ]] ||
    fail "the Description does not name the four programs: '$description'"

root=$scratch/root
dpkg-deb -x "$deb" "$root" || { echo "FAILED: dpkg-deb -x"; exit 1; }

for page in unitfrac.1 timewords.1 fraccount.1 reversi.6; do
    installed=$root/usr/share/man/man${page##*.}/$page.gz
    case $page in reversi.6) folder=reversi ;; *) folder=${page%.*} ;; esac
    if [ ! -f "$installed" ]; then
        fail "no $installed"
    elif ! gzip -dc "$installed" | cmp -s - "$source/$folder/$page"; then
        fail "$installed is not $folder/$page"
    fi
done

# run NAME INPUT EXPECTED [EXIT_CODE]: the program's transcript for that
# piped input, and its exit code (0 where none is given).
run() {
    local program=$root/usr/bin/$1 output code
    if [ ! -x "$program" ]; then
        fail "no program $program"
        return
    fi
    output=$(printf '%b' "$2" | timeout 60 "$program")
    code=$?
    [ "$code" -eq "${4:-0}" ] || fail "$1 with input '$2' ended with $code"
    [ "$output" = "$(printf '%b' "$3")" ] || fail "$1 with input '$2' wrote:
$output"
    output=$("$program" --version </dev/null)
    [ "$output" = "$1 $version" ] || fail "$1 --version wrote '$output'"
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
run unitfrac '3\n0\n' 'Numerator: 3\nDenominator: 0\nRuntime error 200 at D1FA:0007.\r' 200

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) of $deb failed"
    exit 1
fi
echo "$deb: $(field Depends)"
