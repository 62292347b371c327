# SPDX-License-Identifier: MIT
# cmake -D MANDOC=... -D PAGE=... -D OWN_PAGES="name section;..." -P this
#
# mandoc -T lint on one manual page, which must find nothing to say, but
# that it cannot find the project's own pages that the page refers to:
# mandoc looks for them among the installed pages only.
execute_process(COMMAND ${MANDOC} -T lint ${PAGE}
  OUTPUT_VARIABLE messages ERROR_VARIABLE errors)
string(REPLACE "\n" ";" messages "${messages}${errors}")
set(findings "")
foreach(message IN LISTS messages)
  set(own OFF)
  foreach(page IN LISTS OWN_PAGES)
    if(message MATCHES "STYLE: referenced manual not found: Xr ${page}$")
      set(own ON)
    endif()
  endforeach()
  if(message AND NOT own)
    string(APPEND findings "${message}\n")
  endif()
endforeach()
if(findings)
  message(FATAL_ERROR "mandoc -T lint ${PAGE}:\n${findings}")
endif()
