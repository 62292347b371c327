# SPDX-License-Identifier: MIT
# Debian's i386 (32-bit x86, little-endian), built with i686-linux-gnu-g++ (scripts/cross_test.sh i386).
set(debian_architecture i386)
set(debian_cpu i686)
set(multiarch_triplet i386-linux-gnu)
set(compiler_prefix i686-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
