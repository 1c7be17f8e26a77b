# Runs SCRIPT on a device folder of its own (DEVICE, emptied first) with a demo server (SERVER) that
# starts listening only once the app has made FLAG in that folder, which it does right after its
# first screen: the app must come up without waiting for the server, and its requests must still be
# answered.
file(REMOVE_RECURSE ${DEVICE})
file(MAKE_DIRECTORY ${DEVICE})
set(ENV{LUMORA_DEMO_SERVER} ${CMAKE_CURRENT_LIST_DIR}/late_demo_server.sh)
set(ENV{LUMORA_LATE_SERVER} ${SERVER})
set(ENV{LUMORA_LATE_FLAG} ${DEVICE}/${FLAG})
execute_process(COMMAND ${LUMORA} --device ${DEVICE} --script ${SCRIPT}
                RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_VARIABLE output)
file(REMOVE_RECURSE ${DEVICE})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "expected status 0, got ${status}\n${output}\n${errors}")
endif()
