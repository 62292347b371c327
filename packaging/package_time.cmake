# SPDX-License-Identifier: MIT
# Read by cpack before it makes the package (CPACK_PROJECT_CONFIG_FILE).
# cpack gives every file of the package the time SOURCE_DATE_EPOCH names;
# where the environment does not name one, it is the time of the
# changelog's last entry, as dpkg-buildpackage takes it.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(
    COMMAND dpkg-parsechangelog -l ${CPACK_TEXTCONSOLE_CHANGELOG} -S Timestamp
    RESULT_VARIABLE result OUTPUT_VARIABLE seconds ERROR_VARIABLE errors
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(result EQUAL 0 AND seconds MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${seconds})
  else()
    message(WARNING "No time from ${CPACK_TEXTCONSOLE_CHANGELOG} (${result}${errors}): "
                    "the package's files carry the time of packaging")
  endif()
endif()
