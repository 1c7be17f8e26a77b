# lumora_module(NAME DIR [FLAT] [EXCLUDE sub ...] DEPS ... [TESTDEPS ...]): a static library lumora_NAME
# from every .cpp under DIR (only DIR itself with FLAT; not under the EXCLUDE subfolders, which are
# modules of their own). A folder with no sources yet becomes an interface library, so
# layers can be filled in later. TESTDEPS are linked into the module's test program as well.
set(LUMORA_MODULES "" CACHE INTERNAL "")
set(LUMORA_PCH <nlohmann/json.hpp> <string> <vector> <memory> <functional> <map> <optional>)

# One precompiled header for all modules and programs, and one for all test programs (it adds
# GoogleTest), each built once in a holder target and reused: a header per target would cost
# gigabytes of disk in the sanitizer build.
file(WRITE ${CMAKE_BINARY_DIR}/pch_holder.cpp "// holds the shared precompiled header\n")
add_library(lumora_pch OBJECT ${CMAKE_BINARY_DIR}/pch_holder.cpp)
target_link_libraries(lumora_pch PRIVATE nlohmann_json::nlohmann_json)
target_precompile_headers(lumora_pch PRIVATE ${LUMORA_PCH})

add_library(lumora_test_pch OBJECT ${CMAKE_BINARY_DIR}/pch_holder.cpp)
target_link_libraries(lumora_test_pch PRIVATE nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
target_compile_definitions(lumora_test_pch PRIVATE LUMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_precompile_headers(lumora_test_pch PRIVATE ${LUMORA_PCH} <gtest/gtest.h>)

function(lumora_module name dir)
  cmake_parse_arguments(M "FLAT" "" "DEPS;TESTDEPS;EXCLUDE" ${ARGN})
  if(M_FLAT)
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  endif()
  foreach(sub ${M_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${dir}/${sub}/")
  endforeach()
  set(target lumora_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${M_DEPS})
    target_precompile_headers(${target} REUSE_FROM lumora_pch)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()
  set(LUMORA_MODULES ${LUMORA_MODULES} ${target} CACHE INTERNAL "")
  set_property(GLOBAL APPEND PROPERTY LUMORA_MODULE_DIRS "${dir}=${target}")
  set_property(GLOBAL PROPERTY LUMORA_TESTDEPS_${target} ${M_TESTDEPS})
endfunction()

# One test program per module folder that has tests under tests/<DIR>; every test case is its
# own CTest test, so each runs in its own process. Each program also runs once whole, its cases in a
# shuffled order and twice over (<program>_whole): a case that leans on what an earlier one left in
# the process (a singleton not reset, a file in the device folder) fails there.
# The cases are listed when the program is built, beside the other build steps: listed when ctest
# starts, the programs were run one after the other before the first test could begin. On a loaded
# machine the listing alone can take many seconds, so its limit is generous: it only guards against
# a program that hangs.
set(LUMORA_TEST_DISCOVERY_TIMEOUT 300)
# The whole-program runs take the sum of their cases twice; they start first (their cost) so that
# the single cases fill the other cores meanwhile, the longest first so that the suite does not end
# with one of them running alone. Their seconds in the sanitizer build (ctest's cost data on the
# 8-core machine, 2026-12-15) order them; a program not listed counts as a short one. CTest keeps a
# cost given here over its own records, which order the rest.
set(LUMORA_WHOLE_PROGRAM_TIMEOUT 1800)
set(LUMORA_WHOLE_PROGRAM_SECONDS features_interaction=163 demo=145 features_personal=121
  features_information=78 app=77 media=49 platform_net=41 platform_services=25 features_management=17
  features_activity=17 widgets=11 features_shared=10 features_organization=10 core_login=9)
# The single cases that take about ten seconds and more (a hundred thousand rows in the sanitizer build;
# the same cost data as above). A fresh build has no record of the cases' times and would start them
# in the order they are listed, which left the slowest running alone at the end of the suite; their
# cost starts them among the long runs. The file is read by ctest after the listed cases; a name no
# longer listed is passed over.
set(LUMORA_SLOW_CASES
  MyChannelHostTest.AHundredThousandChannelsMakeTheTabsOnScreenAndOnlyTheSelectedLists=36
  SolutionTabsTest.AHundredThousandSolutionsMakeOnlyTheTabsNearTheStripAndThePageShown=30
  InformationTabTest.AChannelListLongerThanTheTabTakesIsRefusedAndTheChannelsShownStay=18
  StudyCategoryHomeTest.AHundredThousandCategoriesMakeOnlyTheTitlesNearTheScreen=18
  MyChannelHostTest.APageOfMoreRowsThanAPageMayBringIsRefusedAndTheRowsHeldStay=17
  MyChannelHostTest.AnOversizedFirstPageShowsTheFailedToLoadPlaceholderWhoseTapAsksAgain=16
  OversizedPageTest.AHundredThousandRowPageIsRefusedAndTheRowsHeldStay=16
  InformationSearchTest.AHundredThousandHotEntriesScrollInsideThePanelAndOnlyTheShownAreMade=16
  FriendCircleHomeTest.AHundredThousandCategoriesMakeTheTabsOnScreenAndOnlyTheSelectedPages=15
  HostileServer.EveryHostileReplyEndsInAnErrorOrAReadableReply=14
  LikedPeopleTest.AFullPageMovesTheCursorToItsLastLikeAndAnEmptyNextPageEndsTheList=12
  LikedPeopleTest.AFailedLaterPageKeepsTheRowsAndAsksForTheSamePageAgain=12
  LikedPeopleTest.BadAnswersToAPullDown=12
  ImageNames.EveryPictureTheCodeAsksForIsInTheResources=10
  ShortVideoCaptureTest.AFailedSaveShowsTheReasonForThreeSecondsAndKeepsThePreview=10
  ShortVideoCaptureTest.UseExportsSavesToTheLibraryAndHandsTheFileOver=9)
# The two sides of a "key=value" entry of the lists above.
function(lumora_split_entry entry key_var value_var)
  string(REPLACE "=" ";" kv ${entry})
  list(GET kv 0 key)
  list(GET kv 1 value)
  set(${key_var} ${key} PARENT_SCOPE)
  set(${value_var} ${value} PARENT_SCOPE)
endfunction()

function(lumora_slow_case_costs)
  set(file ${CMAKE_BINARY_DIR}/lumora_slow_case_costs.cmake)
  set(text "")
  foreach(entry ${LUMORA_SLOW_CASES})
    lumora_split_entry(${entry} name seconds)
    string(APPEND text "set_tests_properties([=[${name}]=] PROPERTIES COST ${seconds})\n")
  endforeach()
  file(WRITE ${file} "${text}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

function(lumora_tests)
  get_property(pairs GLOBAL PROPERTY LUMORA_MODULE_DIRS)
  foreach(pair ${pairs})
    lumora_split_entry(${pair} dir target)
    file(GLOB tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
    if(NOT tests)
      continue()
    endif()
    string(REPLACE "/" "_" exe "test_${dir}")
    add_executable(${exe} ${tests})
    get_property(testdeps GLOBAL PROPERTY LUMORA_TESTDEPS_${target})
    target_link_libraries(${exe} PRIVATE ${target} lumora_testing_main ${testdeps} GTest::gmock)
    target_compile_definitions(${exe} PRIVATE LUMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    target_precompile_headers(${exe} REUSE_FROM lumora_test_pch)
    # Every case starts the program afresh, and a position-independent program is relocated before
    # main() runs: with the sanitizers' descriptor of every global that was some four million pointers
    # (96 MB of relocations, 110 MB of data written) per start, half of a short case's CPU time. Linked
    # at a fixed address there is nothing to relocate; the programs are never shipped.
    target_link_options(${exe} PRIVATE -no-pie)
    # Listing the cases of a sanitizer build takes seconds on a loaded machine: give it room.
    # Leaks are looked for once per program, at the end of its whole runs, which run every case
    # twice: the leak checker's scan of the heap at every single case's exit was a quarter of a
    # short case's CPU time.
    gtest_discover_tests(${exe} DISCOVERY_MODE POST_BUILD DISCOVERY_TIMEOUT ${LUMORA_TEST_DISCOVERY_TIMEOUT}
      PROPERTIES ENVIRONMENT "LUMORA_RESOURCES=${PROJECT_SOURCE_DIR}/resources"
                 ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=set:detect_leaks=0")
    add_test(NAME ${exe}_whole COMMAND ${exe} --gtest_shuffle --gtest_repeat=2)
    string(REPLACE "/" "_" program "${dir}")
    set(seconds 5)
    foreach(entry ${LUMORA_WHOLE_PROGRAM_SECONDS})
      if(entry MATCHES "^${program}=([0-9]+)$")
        set(seconds ${CMAKE_MATCH_1})
      endif()
    endforeach()
    math(EXPR cost "10000 + ${seconds}")
    set_tests_properties(${exe}_whole PROPERTIES
      ENVIRONMENT "LUMORA_RESOURCES=${PROJECT_SOURCE_DIR}/resources"
      TIMEOUT ${LUMORA_WHOLE_PROGRAM_TIMEOUT} COST ${cost})
  endforeach()
  lumora_slow_case_costs()
endfunction()

# lumora_shared_module(NAME DIR LINK lib... OWNER target LOADER source PATH_MACRO macro): a shared
# module lumora_NAME from the .cpp files of DIR, linked to LINK alone and exporting only its entry (it
# links nothing of ours, so it holds no copy of our state), built beside the programs. OWNER (the
# library whose code loads it) depends on it, and the LOADER source file gets its path as PATH_MACRO.
function(lumora_shared_module name dir)
  cmake_parse_arguments(M "" "OWNER;LOADER;PATH_MACRO" "LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  set(target lumora_${name})
  add_library(${target} MODULE ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${M_LINK})
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  add_dependencies(${M_OWNER} ${target})
  set_source_files_properties(${M_LOADER} PROPERTIES
    COMPILE_DEFINITIONS "${M_PATH_MACRO}=\"$<TARGET_FILE:${target}>\""
    SKIP_PRECOMPILE_HEADERS ON)
endfunction()
