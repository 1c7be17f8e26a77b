# Runs a script that must succeed and whose output must show each of PATTERNS (a list of regular
# expressions), in that order: what the script prints but cannot itself expect, such as tab badges.
# ARGS: more options for the program.
include(${CMAKE_CURRENT_LIST_DIR}/expect.cmake)

execute_process(COMMAND ${LUMORA} --fresh-device ${ARGS} --script ${SCRIPT}
                RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "expected status 0, got ${status}\n${output}\n${errors}")
endif()
expect_in_order("${output}" "${PATTERNS}" output)
