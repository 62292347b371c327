# SPDX-License-Identifier: MIT
# Debian's ppc64el (64-bit POWER, little-endian), built with powerpc64le-linux-gnu-g++ (scripts/cross_test.sh ppc64el).
set(debian_architecture ppc64el)
set(debian_cpu ppc64le)
set(multiarch_triplet powerpc64le-linux-gnu)
set(compiler_prefix powerpc64le-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
