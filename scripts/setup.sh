# Sourced by ./run, ./test and the scripts: installs what the build needs where it is
# missing (as root, with apt-get), or says what to install. JOBS=N limits
# the parallel build and test jobs, which are as many as the cores otherwise.
packages="g++ cmake ninja-build make pkg-config googletest libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev mandoc dpkg-dev file clang-16 libclang-rt-16-dev"

# What scripts/lint.sh needs besides.
lint_packages="clang-tidy-16 clang-format-16"

missing_packages() {
    local p missing=""
    for p in $packages "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    echo "$missing"
}

# ensure_packages [PACKAGE...]: the build's packages and the ones named.
ensure_packages() {
    local missing
    missing=$(missing_packages "$@")
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq && apt-get install -y -qq $missing >/dev/null || exit 1
    else
        echo "Please install:$missing (for example: sudo apt-get install$missing)" >&2
        exit 1
    fi
}

jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
