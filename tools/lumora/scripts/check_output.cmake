# Runs a script that must succeed and whose output must show each of PATTERNS (a list of regular
# expressions), in that order: what the script prints but cannot itself expect, such as tab badges.
# ARGS: more options for the program.
execute_process(COMMAND ${LUMORA} --fresh-device ${ARGS} --script ${SCRIPT}
                RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "expected status 0, got ${status}\n${output}\n${errors}")
endif()
set(rest "${output}")
foreach(pattern IN LISTS PATTERNS)
  string(REGEX MATCH "${pattern}" found "${rest}")
  if(found STREQUAL "")
    message(FATAL_ERROR "no output matching \"${pattern}\" (in order) in:\n${output}")
  endif()
  string(FIND "${rest}" "${found}" at)
  string(LENGTH "${found}" length)
  math(EXPR after "${at} + ${length}")
  string(SUBSTRING "${rest}" ${after} -1 rest)
endforeach()
