# SPDX-License-Identifier: MIT
# Debian's s390x (64-bit IBM Z, big-endian), built with s390x-linux-gnu-g++ (scripts/cross_test.sh s390x).
set(debian_architecture s390x)
set(debian_cpu s390x)
set(multiarch_triplet s390x-linux-gnu)
set(compiler_prefix s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
