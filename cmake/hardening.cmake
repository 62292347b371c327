# SPDX-License-Identifier: MIT
# The hardening that Debian builds its own packages with (dpkg-buildflags
# with hardening=+all: stack protector, fortified libc calls, format string
# checks, position-independent executables, read-only relocations bound at
# start), and the control-flow protection and stack clash probes that newer
# Debian releases add where the target has them.
#
# On by default, so that the release preset and the package get it; the
# sanitize and fuzz presets switch it off (their instrumentation takes the
# place of the libc checks), and a Debug build leaves out the fortified
# calls, which need optimisation.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

option(HARDENED_BUILD "Build with the hardening flags of Debian's packages" ON)
if(NOT HARDENED_BUILD)
  return()
endif()

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
# A compiler may define _FORTIFY_SOURCE already, to another level.
add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
foreach(flag IN ITEMS -fcf-protection -fstack-clash-protection)
  string(MAKE_C_IDENTIFIER "HAS${flag}" variable)
  check_cxx_compiler_flag(${flag} ${variable})
  if(${variable})
    add_compile_options(${flag})
  endif()
endforeach()

check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_link_options(LINKER:-z,relro LINKER:-z,now)
