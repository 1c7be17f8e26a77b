# Runs the shot script with SHOT as the picture's path and checks that a PNG was written there.
# The script writes the picture under this name into its working folder.
include(${CMAKE_CURRENT_LIST_DIR}/expect.cmake)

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
expect_png(${SHOT})
file(SIZE ${SHOT} size)
if(size LESS 2000)
  message(FATAL_ERROR "${SHOT} is suspiciously small (${size} bytes)")
endif()
