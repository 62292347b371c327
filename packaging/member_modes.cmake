# SPDX-License-Identifier: MIT
# Run by cpack once it has made the package (CPACK_POST_BUILD_SCRIPTS). The
# three members of a .deb, an ar archive, carry in their headers the modes
# that their files got from the umask of the one who made it; dpkg-deb
# writes 0644 there, and so this does, so that the package's bytes do not
# depend on who made it.
#
# Each member's header of 60 bytes holds its mode in octal at byte 40, 8
# bytes wide, and its size in decimal at byte 48; a member of odd size is
# followed by one byte of padding.
set(ArchiveMagicSize 8)
set(HeaderSize 60)
set(Mode "100644  ")
set(mode_file ${CPACK_TOPLEVEL_DIRECTORY}/member_mode)
file(WRITE ${mode_file} "${Mode}")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  file(SIZE ${package} package_size)
  set(header ${ArchiveMagicSize})
  while(header LESS package_size)
    math(EXPR size_at "${header} + 48")
    file(READ ${package} member_size OFFSET ${size_at} LIMIT 10)
    string(STRIP "${member_size}" member_size)
    if(NOT member_size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${package}: no ar member header at byte ${header}")
    endif()
    math(EXPR mode_at "${header} + 40")
    execute_process(COMMAND dd of=${package} bs=1 seek=${mode_at} conv=notrunc status=none
                    INPUT_FILE ${mode_file} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${package}: the mode of the member at byte ${header} could not be set")
    endif()
    math(EXPR header "${header} + ${HeaderSize} + ${member_size} + ${member_size} % 2")
  endwhile()
endforeach()
file(REMOVE ${mode_file})
