#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# lintian on the package, with its informational and pedantic tags shown:
# no error and no warning.
#
#   lintian_test.sh PACKAGE_FOLDER
set -u
. "$(dirname "$0")/package_checks.sh"
require_tool lintian lintian
deb=$(package_in "$1") || exit 1

# lintian warns that it runs as root, on standard error.
report=$(lintian --display-info --pedantic --fail-on error,warning "$deb" 2>/dev/null)
code=$?
echo "lintian --display-info --pedantic ${deb##*/}: ${report:-nothing to say}"
[ "$code" -eq 0 ] || fail "lintian ended with $code"
finish
