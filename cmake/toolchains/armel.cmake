# SPDX-License-Identifier: MIT
# Debian's armel (32-bit ARMv5, soft floating point), built with arm-linux-gnueabi-g++ (scripts/cross_test.sh armel).
set(debian_architecture armel)
set(debian_cpu arm)
set(multiarch_triplet arm-linux-gnueabi)
set(compiler_prefix arm-linux-gnueabi)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
