# SPDX-License-Identifier: MIT
# Debian's mips64el (64-bit MIPS, little-endian), built with mips64el-linux-gnuabi64-g++ (scripts/cross_test.sh mips64el).
set(debian_architecture mips64el)
set(debian_cpu mips64)
set(multiarch_triplet mips64el-linux-gnuabi64)
set(compiler_prefix mips64el-linux-gnuabi64)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
