#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/cross_test.sh ARCH [CTEST OPTION...]: the dev build and its suite
# for one of Debian's other architectures (i386, armhf, armel, arm64,
# ppc64el, s390x, mips64el), cross-compiled with Debian's cross compiler
# (cmake/toolchains/ARCH.cmake) into build-cross-ARCH/. The tests run there
# as on the host: i386 natively, the rest under qemu-user, which binfmt_misc
# starts for each of the target's programs. What it needs is installed as
# ./test installs its own (scripts/setup.sh). Options after ARCH go to ctest,
# for example -L unit for the unit tests of every folder alone.
set -e
cd "$(dirname "$0")/.."
. scripts/setup.sh

architectures="i386 armhf armel arm64 ppc64el s390x mips64el"
arch=${1:-}
if [ -z "$arch" ] || [ ! -f "cmake/toolchains/$arch.cmake" ]; then
    echo "Usage: scripts/cross_test.sh ARCH [CTEST OPTION...], ARCH one of: $architectures" >&2
    exit 2
fi
shift

# The processor name under which qemu-user's binfmt entry runs the target's
# programs; none for i386, which the host runs itself.
qemu_cpu() {
    case $1 in
    armhf | armel) echo arm ;;
    arm64) echo aarch64 ;;
    ppc64el) echo ppc64le ;;
    *) echo "$1" ;;
    esac
}

# binfmt_misc, where the kernel learns which interpreter runs a foreign
# program, is not mounted on every machine: mounted before qemu-user-binfmt
# is installed, so that its entries reach the kernel, and each entry enabled
# through binfmt-support where it is not.
mount_binfmt_misc() {
    [ -e /proc/sys/fs/binfmt_misc/status ] || mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
}
enable_binfmt() {
    local entry=/proc/sys/fs/binfmt_misc/qemu-$1
    grep -qx enabled "$entry" 2>/dev/null || update-binfmts --enable "qemu-$1"
    if ! grep -qx enabled "$entry" 2>/dev/null; then
        echo "binfmt_misc does not run $1 programs through qemu-user ($entry)" >&2
        exit 1
    fi
}
[ "$arch" = i386 ] || mount_binfmt_misc
ensure_cross_packages "$arch"
[ "$arch" = i386 ] || enable_binfmt "$(qemu_cpu "$arch")"

# What qemu-user itself cannot do, left out with the reason. qemu 7.2 takes
# the host's two highest real-time signals for itself and never delivers
# them to the program it runs (62 and below come through). The limits that
# ulimit sets bind qemu-user's own process, whose stack and memory are not
# the program's: the stack's overflow and the full heap cannot be reached so.
excluded=""
if [ "$arch" != i386 ]; then
    echo "Left out under qemu-user: the endings by SIGRTMAX and SIGRTMAX-1, which qemu-user does not deliver"
    echo "Left out under qemu-user: the stack and memory limits (Limits/), which bind qemu-user itself"
    excluded='/RTMAX|^Limits/'
fi

build=build-cross-$arch
cmake --preset dev -B "$build" --toolchain "cmake/toolchains/$arch.cmake"
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure --no-tests=error --timeout 1200 -j "$jobs" \
    ${excluded:+--exclude-regex "$excluded"} "$@"
