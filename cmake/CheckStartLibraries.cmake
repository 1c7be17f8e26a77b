# cmake -DPROGRAM=<file> -P CheckStartLibraries.cmake: fails when the program loads at start, itself
# or through another library, any library that is loaded only on first use.
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE loaded RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd ${PROGRAM} failed (${status})")
endif()
# Each entry: a name for the message and the libraries' file names (codecs and the like come only
# with the library that needs them, so these are enough).
set(on_first_use
  "video=lib(avcodec|avformat|avutil|avfilter|avdevice|swscale|swresample|postproc)\\.so[^ ]*"
  "drawing=lib(cairo|pixman-1|fontconfig|freetype|X11|xcb|xcb-render|xcb-shm|Xext|Xrender)\\.so[^ ]*"
  "QR=libZXing\\.so[^ ]*"
  "WebP=lib(webp|sharpyuv)\\.so[^ ]*"
  "curl=libcurl\\.so[^ ]*")
foreach(entry ${on_first_use})
  string(REGEX REPLACE "=.*" "" name "${entry}")
  string(REGEX REPLACE "^[^=]*=" "" pattern "${entry}")
  string(REGEX MATCHALL "${pattern}" found "${loaded}")
  if(found)
    message(FATAL_ERROR "${PROGRAM} loads the ${name} libraries at start: ${found}")
  endif()
endforeach()
message(STATUS "none of the libraries loaded on first use among those ${PROGRAM} loads at start")
