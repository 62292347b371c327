# SPDX-License-Identifier: MIT
# Sourced by ./run, ./test and the scripts: what each needs from Debian,
# installed where it is missing (as root, with apt-get), or named in one
# line otherwise. JOBS=N limits the parallel build and test jobs, which are
# as many as the cores otherwise.

# What the release build needs, and all that ./run installs: a C++
# compiler, CMake and Ninja.
release_packages="g++ cmake ninja-build"

# What ./test needs besides: GoogleTest, libvterm and Google Benchmark for
# the tests and benchmarks, make for the test of a plain configuration,
# mandoc for the manual pages, dpkg-dev and file for the package, clang 16
# for the fuzz targets.
test_packages="make pkg-config googletest libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev mandoc dpkg-dev file clang-16 libclang-rt-16-dev"
# lintian and hardening-check (devscripts) for the package's checks, taken
# without the many packages they recommend.
package_check_packages="lintian devscripts"

# What scripts/lint.sh needs besides.
lint_packages="clang-tidy-16 clang-format-16"

missing_packages() {
    local p missing=""
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    echo "$missing"
}

# apt_get ARGUMENT...: apt-get without questions, and quiet unless it
# fails; debconf's notes (such as the one on a missing apt-utils) come only
# with the log of a failure.
apt_get() {
    local log
    log=$(DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o Dpkg::Use-Pty=0 "$@" 2>&1) || {
        echo "$log" >&2
        echo "apt-get $* failed" >&2
        exit 1
    }
}

# install_packages [--no-install-recommends] PACKAGE... [-- [--no-install-recommends] PACKAGE...]:
# the ones missing, each group with its own options; as root with apt-get,
# otherwise all of them named in one line.
install_packages() {
    local groups=() group="" missing all_missing=""
    for word in "$@" --; do
        if [ "$word" = -- ]; then
            groups+=("$group")
            group=""
        else
            group="$group $word"
        fi
    done
    for group in "${groups[@]}"; do
        set -- $group
        [ "${1:-}" = --no-install-recommends ] && shift
        all_missing="$all_missing$(missing_packages "$@")"
    done
    [ -z "$all_missing" ] && return 0
    if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null; then
        echo "Please install:$all_missing (as root: apt-get install$all_missing)" >&2
        exit 1
    fi
    # The package lists once a run, however many installs follow.
    if [ -z "${package_lists_updated:-}" ]; then
        apt_get update
        package_lists_updated=yes
    fi
    for group in "${groups[@]}"; do
        set -- $group
        local options=""
        if [ "${1:-}" = --no-install-recommends ]; then
            options=$1
            shift
        fi
        missing=$(missing_packages "$@")
        [ -n "$missing" ] && apt_get install $options $missing
    done
    return 0
}

# ensure_packages [PACKAGE...]: what ./test needs, and the ones named.
ensure_packages() {
    install_packages $release_packages $test_packages "$@" -- --no-install-recommends $package_check_packages
}

# ensure_release_tools: a C++ compiler, CMake and Ninja, however they came
# onto the machine; only where one is missing, the release packages.
ensure_release_tools() {
    if command -v cmake >/dev/null && command -v ninja >/dev/null &&
        { command -v "${CXX:-c++}" >/dev/null || command -v g++ >/dev/null || command -v clang++ >/dev/null; }; then
        return 0
    fi
    install_packages $release_packages
}

# What scripts/cross_test.sh ARCH needs besides, for one of Debian's
# architectures: its cross compiler, qemu-user registered with binfmt_misc
# to run its programs (i386 runs natively), and its own copies of the test
# libraries, installed beside the host's (multiarch).
cross_compiler_package() {
    case $1 in
    i386) echo g++-i686-linux-gnu ;;
    armhf) echo g++-arm-linux-gnueabihf ;;
    armel) echo g++-arm-linux-gnueabi ;;
    arm64) echo g++-aarch64-linux-gnu ;;
    ppc64el) echo g++-powerpc64le-linux-gnu ;;
    s390x) echo g++-s390x-linux-gnu ;;
    mips64el) echo g++-mips64el-linux-gnuabi64 ;;
    *) return 1 ;;
    esac
}
# Abseil for the 128-bit integer of the targets whose compiler has none.
cross_target_libraries="libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev libabsl-dev"

# ensure_cross_packages ARCH: the cross compiler, qemu-user and the target's
# libraries, where missing.
ensure_cross_packages() {
    local arch=$1 compiler
    compiler=$(cross_compiler_package "$arch") || { echo "Not one of Debian's architectures here: $arch" >&2; exit 2; }
    ensure_packages "$compiler" qemu-user qemu-user-binfmt binfmt-support
    local libraries="" p
    for p in libc6 $cross_target_libraries; do libraries="$libraries $p:$arch"; done
    [ -z "$(missing_packages $libraries)" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Please install, as root: dpkg --add-architecture $arch; apt-get update; apt-get install$libraries" >&2
        exit 1
    fi
    if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
        dpkg --add-architecture "$arch"
        package_lists_updated="" # the new architecture's lists
    fi
    # The target's C library at the host's own version: the two must match,
    # and the security updates may carry a newer one for some architectures
    # only, which apt then cannot pair.
    if [ -n "$(missing_packages "libc6:$arch")" ]; then
        install_packages "libc6:$arch=$(dpkg-query -W -f='${Version}' "libc6:$(dpkg --print-architecture)")"
    fi
    install_packages $libraries
}

jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
