# SPDX-License-Identifier: MIT
# A cross build for one of Debian's architectures, with Debian's cross
# compiler and the target's libraries installed beside the host's (multiarch,
# /usr/lib/<triplet>). Each architecture's file names its triplet and its
# compiler's prefix, then takes this one; scripts/cross_test.sh installs both.
# The programs built run through qemu-user, registered with binfmt_misc, so
# the tests run them as they would run the host's.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${debian_cpu})
set(CMAKE_C_COMPILER ${compiler_prefix}-gcc)
set(CMAKE_CXX_COMPILER ${compiler_prefix}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${multiarch_triplet})

# The target's libraries and CMake packages, never the host's; the tools
# (mandoc, dpkg-deb, bash) are the host's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${multiarch_triplet}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The Debian architecture name, for the package's name and control file.
set(DEBIAN_ARCHITECTURE ${debian_architecture} CACHE STRING "The Debian architecture the build is for")
