#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/setup.sh on a machine where dpkg finds none of the packages:
#  - a normal user is told every package that ./test needs, in one line;
#  - root gets them installed without a question and without a word, the
#    package lists read once, the package checks' tools without their
#    recommends, whatever notes apt-get and debconf write meanwhile;
#  - root whose install fails sees apt-get's own words.
#
#   setup_test.sh SETUP_SCRIPT SCRATCH_FOLDER
set -u
setup=$1 scratch=$2
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# stubs FOLDER USER_ID [INSTALL_CODE]: id gives USER_ID; apt-get logs its
# environment's DEBIAN_FRONTEND and its arguments to FOLDER/calls, writes a
# note of debconf's on standard error and ends install with INSTALL_CODE;
# dpkg-query finds no package installed.
stubs() {
    rm -rf "$1"
    mkdir -p "$1"
    printf '#!/bin/sh\necho %s\n' "$2" >"$1/id"
    cat >"$1/apt-get" <<STUB
#!/bin/sh
echo "\$DEBIAN_FRONTEND apt-get \$*" >>"$1/calls"
echo "debconf: delaying package configuration, since apt-utils is not installed" >&2
case " \$* " in *" install "*) exit ${3:-0} ;; esac
STUB
    printf '#!/bin/sh\nexit 1\n' >"$1/dpkg-query"
    chmod +x "$1"/*
}

# ensure FOLDER: ensure_packages of the script, in a shell of its own.
ensure() {
    PATH="$1:$PATH" bash -c '. "$1" && ensure_packages' ensure "$setup" 2>&1
}

stubs "$scratch/user" 1000
output=$(ensure "$scratch/user")
code=$?
. "$setup"
everything="$release_packages $test_packages $package_check_packages"
[ "$code" -eq 1 ] || fail "a normal user's ensure_packages ended with $code"
[ "$output" = "Please install: $everything (as root: apt-get install $everything)" ] ||
    fail "a normal user was told:
$output"
[ ! -e "$scratch/user/calls" ] || fail "a normal user's set-up called $(cat "$scratch/user/calls")"

stubs "$scratch/root" 0
output=$(ensure "$scratch/root")
code=$?
[ "$code" -eq 0 ] || fail "root's ensure_packages ended with $code"
[ -z "$output" ] || fail "root's install wrote:
$output"
apt="noninteractive apt-get -y -qq -o Dpkg::Use-Pty=0"
expected="$apt update
$apt install $release_packages $test_packages
$apt install --no-install-recommends $package_check_packages"
calls=$(cat "$scratch/root/calls")
[ "$calls" = "$expected" ] || fail "root's install called:
$calls"

stubs "$scratch/failing" 0 100
output=$(ensure "$scratch/failing")
code=$?
[ "$code" -eq 1 ] || fail "a failed install ended with $code"
[[ "$output" == *"apt-utils is not installed"*"apt-get install g++"*failed ]] ||
    fail "a failed install wrote:
$output"

[ "$failures" -eq 0 ] || exit 1
echo "setup.sh: one line for a normal user; a quiet install as root; apt-get's words where it fails"
