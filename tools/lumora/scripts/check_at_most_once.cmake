# Runs a script that must succeed and whose output must match PATTERN (a regular expression) and
# show each of TEXTS at most once: what the script prints but cannot itself count, such as the rows
# of a list that must not repeat.
execute_process(COMMAND ${LUMORA} --fresh-device --script ${SCRIPT}
                RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "expected status 0, got ${status}\n${output}\n${errors}")
endif()
if(NOT output MATCHES "${PATTERN}")
  message(FATAL_ERROR "no output matching \"${PATTERN}\" in:\n${output}")
endif()
foreach(text IN LISTS TEXTS)
  string(FIND "${output}" "${text}" first)
  string(FIND "${output}" "${text}" last REVERSE)
  if(NOT first EQUAL last)
    message(FATAL_ERROR "\"${text}\" shows more than once in:\n${output}")
  endif()
endforeach()
