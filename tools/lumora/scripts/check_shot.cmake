# Runs the shot script with SHOT as the picture's path and checks that a PNG was written there.
# The script writes the picture under this name into its working folder.
get_filename_component(folder ${SHOT} DIRECTORY)
file(REMOVE ${SHOT})
execute_process(COMMAND ${LUMORA} --fresh-device --script ${SCRIPT}
                WORKING_DIRECTORY ${folder}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the shot script ended with status ${status}")
endif()
if(NOT EXISTS ${SHOT})
  message(FATAL_ERROR "no picture at ${SHOT}")
endif()
file(READ ${SHOT} signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${SHOT} is not a PNG (starts with ${signature})")
endif()
file(SIZE ${SHOT} size)
if(size LESS 2000)
  message(FATAL_ERROR "${SHOT} is suspiciously small (${size} bytes)")
endif()
