# SPDX-License-Identifier: MIT
# Debian's armhf (32-bit ARMv7 with hardware floating point), built with arm-linux-gnueabihf-g++ (scripts/cross_test.sh armhf).
set(debian_architecture armhf)
set(debian_cpu arm)
set(multiarch_triplet arm-linux-gnueabihf)
set(compiler_prefix arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
