# cmake -DPROGRAM=<file> -P CheckNoVideoLibraries.cmake: fails when the program loads any of the FFmpeg
# libraries at start, itself or through another library (their codecs' libraries come only with them).
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE loaded RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd ${PROGRAM} failed (${status})")
endif()
string(REGEX MATCHALL "lib(avcodec|avformat|avutil|avfilter|avdevice|swscale|swresample|postproc)\\.so[^ ]*" video "${loaded}")
if(video)
  message(FATAL_ERROR "${PROGRAM} loads the video libraries at start: ${video}")
endif()
message(STATUS "no video library among those ${PROGRAM} loads at start")
