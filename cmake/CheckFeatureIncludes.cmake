# The features' allowed dependencies, checked on the sources (cmake -DSOURCE_DIR=... -P this file,
# run by configure and by the test "features_include_only_allowed_headers"):
# - a feature (features/<area>) includes its own headers and those of features/shared;
# - features/shared includes no feature's headers but its own;
# - a feature's tests (tests/features/<area>) include what the feature may, and besides that only
#   another feature's registration header (the one declaring its register<Area>Module), to register
#   the screens a test opens through the storyboard.
# Each other include of a feature's header is reported with the file that has it, and the check fails.
# The libraries enforce the same at link time: a feature links the shared module, not the others.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

function(lumora_check_feature_includes source_dir)
  file(GLOB headers RELATIVE ${source_dir} ${source_dir}/features/*/*.h)
  set(registration "")
  foreach(header ${headers})
    file(STRINGS ${source_dir}/${header} found REGEX "^void register[A-Za-z]*Module\\(\\);")
    if(found)
      list(APPEND registration ${header})
    endif()
  endforeach()

  set(faults "")
  foreach(kind features tests/features)
    file(GLOB areas RELATIVE ${source_dir}/${kind} LIST_DIRECTORIES true ${source_dir}/${kind}/*)
    foreach(area ${areas})
      if(NOT IS_DIRECTORY ${source_dir}/${kind}/${area})
        continue()
      endif()
      file(GLOB_RECURSE files RELATIVE ${source_dir} ${source_dir}/${kind}/${area}/*.h ${source_dir}/${kind}/${area}/*.cpp)
      foreach(file ${files})
        file(STRINGS ${source_dir}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]features/")
        foreach(line ${lines})
          string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*" "\\1" included "${line}")
          string(REGEX REPLACE "^features/([^/]*)/.*" "\\1" owner "${included}")
          if(owner STREQUAL area OR owner STREQUAL "shared")
            continue()
          endif()
          if(kind STREQUAL "tests/features" AND NOT area STREQUAL "shared" AND included IN_LIST registration)
            continue()
          endif()
          list(APPEND faults "${file} includes ${included}")
        endforeach()
      endforeach()
    endforeach()
  endforeach()
  if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "A feature reaches another feature only through the storyboard registry; "
      "what several use belongs in features/shared (docs/architecture.md):\n  ${text}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND SOURCE_DIR)
  lumora_check_feature_includes(${SOURCE_DIR})
endif()
