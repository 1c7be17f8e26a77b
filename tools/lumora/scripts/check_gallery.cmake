# Runs SCRIPT in the gallery mode into the folder GALLERY and checks what it wrote: the list of
# registered screens showing REGISTERED (a regular expression), one note a picture, each picture a
# PNG, and the notes showing each of PATTERNS (regular expressions) in that order.
include(${CMAKE_CURRENT_LIST_DIR}/expect.cmake)

file(REMOVE_RECURSE ${GALLERY})
execute_process(COMMAND ${LUMORA} --fresh-device --gallery ${GALLERY} --script ${SCRIPT}
                RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "expected status 0, got ${status}\n${output}\n${errors}")
endif()

file(READ ${GALLERY}/registered.json registered)
if(NOT registered MATCHES "${REGISTERED}")
  message(FATAL_ERROR "the registered screens show no \"${REGISTERED}\":\n${registered}")
endif()

file(STRINGS ${GALLERY}/screens.jsonl notes ENCODING UTF-8)
list(LENGTH notes count)
if(count EQUAL 0)
  message(FATAL_ERROR "no screen pictured")
endif()
foreach(note IN LISTS notes)
  if(NOT note MATCHES "\"picture\":\"([0-9]+\\.png)\"")
    message(FATAL_ERROR "a note without its picture: ${note}")
  endif()
  set(picture ${GALLERY}/${CMAKE_MATCH_1})
  if(NOT EXISTS ${picture})
    message(FATAL_ERROR "no picture ${picture}")
  endif()
  expect_png(${picture})
endforeach()

string(JOIN "\n" all ${notes})
expect_in_order("${all}" "${PATTERNS}" note)
