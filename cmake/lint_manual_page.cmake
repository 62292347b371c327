# SPDX-License-Identifier: MIT
# cmake -D MANDOC=... -D PAGE=... -D OWN_PAGES="name section;..." -D COPY_FOLDER=... -P this
#
# mandoc -T lint on one manual page, which must find nothing to say. Its
# references (Xr) are checked here against the project's own pages: mandoc
# would look each one up among the machine's installed pages and in its
# manual database, whose state (a page of this package installed, a
# database not made again since) is not the tree's. So the page's own
# references must all be the project's pages, and mandoc lints a copy of
# the page, line for line, in which each of them is plain bold text.
cmake_policy(SET CMP0057 NEW) # IN_LIST
file(STRINGS ${PAGE} lines)
set(findings "")
set(copy "")
foreach(line IN LISTS lines)
  if(line MATCHES "^\\.Xr ([^ ]+) ([^ ]+)(.*)$")
    if(NOT "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}" IN_LIST OWN_PAGES)
      string(APPEND findings "Xr ${CMAKE_MATCH_1} ${CMAKE_MATCH_2}: not one of the project's pages\n")
    endif()
    set(line ".Sy ${CMAKE_MATCH_1}${CMAKE_MATCH_3}")
  elseif(line MATCHES "Xr ")
    string(APPEND findings "an Xr inside a line, which this check does not read: ${line}\n")
  endif()
  string(APPEND copy "${line}\n")
endforeach()
get_filename_component(name ${PAGE} NAME)
file(WRITE ${COPY_FOLDER}/${name} "${copy}")

execute_process(COMMAND ${MANDOC} -T lint ${COPY_FOLDER}/${name}
  OUTPUT_VARIABLE messages ERROR_VARIABLE errors)
string(APPEND findings "${messages}${errors}")
if(findings)
  message(FATAL_ERROR "mandoc -T lint ${PAGE}:\n${findings}")
endif()
