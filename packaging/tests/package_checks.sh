# SPDX-License-Identifier: MIT
# Sourced by the package tests: the count of failed checks, the skip of a
# test whose tool is missing, and the making and unpacking of a package.

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# Ends the test with the failures counted so far.
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed"
        exit 1
    fi
}

# The exit code that CTest reads as a skipped test (SKIP_RETURN_CODE).
SkippedCode=77

# require_tool TOOL PACKAGE: skips the test, in one line, where TOOL is missing.
require_tool() {
    command -v "$1" >/dev/null && return 0
    echo "skipped: $1 not found (Debian package $2, which ./test installs)"
    exit "$SkippedCode"
}

require_package_tools() {
    require_tool dpkg-deb dpkg
    require_tool dpkg-shlibdeps dpkg-dev
    require_tool file file
}

# make_package CPACK BUILD_FOLDER OUTPUT_FOLDER: the build folder's package,
# made afresh in OUTPUT_FOLDER; its path on standard output.
make_package() {
    local cpack=$1 build=$2 output=$3
    rm -rf "$output"
    mkdir -p "$output"
    if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$output" >"$output/cpack.log" 2>&1; then
        cat "$output/cpack.log" >&2
        echo "FAILED: cpack -G DEB in $build" >&2
        return 1
    fi
    package_in "$output"
}

# package_in FOLDER: the one .deb in FOLDER.
package_in() {
    local debs=("$1"/*.deb)
    if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
        echo "FAILED: expected one .deb in $1, found ${#debs[@]}" >&2
        return 1
    fi
    echo "${debs[0]}"
}

# unpack PACKAGE FOLDER: the package's files below FOLDER.
unpack() {
    rm -rf "$2"
    mkdir -p "$2"
    dpkg-deb -x "$1" "$2" || { echo "FAILED: dpkg-deb -x $1" >&2; return 1; }
}

# The programs and where the package puts them.
packaged_programs="usr/bin/unitfrac usr/bin/timewords usr/bin/fraccount usr/games/reversi"

# copy_sources SOURCE_FOLDER COPY: the sources without their build folders
# and their history, as a fresh copy of them would be.
copy_sources() {
    rm -rf "$2"
    mkdir -p "$2"
    tar -C "$1" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$2" -xf - ||
        { echo "FAILED: copying the sources into $2"; return 1; }
}
