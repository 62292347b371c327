# SPDX-License-Identifier: MIT
# Debian's arm64 (64-bit ARM), built with aarch64-linux-gnu-g++ (scripts/cross_test.sh arm64).
set(debian_architecture arm64)
set(debian_cpu aarch64)
set(multiarch_triplet aarch64-linux-gnu)
set(compiler_prefix aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
