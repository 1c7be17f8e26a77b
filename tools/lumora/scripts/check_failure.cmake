# Runs a script that must fail: status 1 and an error message matching PATTERN.
execute_process(COMMAND ${LUMORA} --fresh-device --script ${SCRIPT}
                RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_VARIABLE output)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "expected status 1, got ${status}\n${output}\n${errors}")
endif()
if(NOT errors MATCHES "${PATTERN}")
  message(FATAL_ERROR "no error matching \"${PATTERN}\" in:\n${errors}")
endif()
if(output MATCHES "after the failure")
  message(FATAL_ERROR "the script went on after its failing line:\n${output}")
endif()
