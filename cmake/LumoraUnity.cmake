# The unity build (LUMORA_UNITY): each target's sources compiled in batches of up to eight. Most of a
# file's compile time goes to the headers every file reads (the JSON library, the standard library,
# the toolkit's views); in a batch they are read once.
#
# Files in one batch share one anonymous namespace, so two files that each define there a name of the
# same spelling (`using Self = ...`, a constant, a helper) would clash, or, worse for helpers of the
# same name, a call in one file could pick the other's overload. The batches are made so that no two
# files of a batch define a file-level name alike (lumora_unity_file_names). A file-level `using` (a
# using-directive, or a using-declaration outside any namespace) would reach the files after it, so
# its file closes its batch. What those rules cannot see goes into LUMORA_UNITY_SKIP.
set(LUMORA_UNITY_BATCH_SIZE 8)

# Sources compiled on their own (paths from the project's root).
set(LUMORA_UNITY_SKIP
)

# The names FILE defines at file level, read from its lines that start in column 0 (this project's
# layout puts an anonymous namespace's contents there too): type aliases, constants and variables,
# types, and free functions. Members defined out of line (`Type::name`) are not file-level names.
function(lumora_unity_file_names file out)
  set(alias_re "^using ([A-Za-z_][A-Za-z0-9_]*) =")
  set(declaration_re "^using [A-Za-z_][A-Za-z0-9_:]*::([A-Za-z_][A-Za-z0-9_]*);")
  set(type_re "^(struct|class|enum class|enum|union) ([A-Za-z_][A-Za-z0-9_]*)")
  set(value_re "^(constexpr|const|static|inline|thread_local)[^=(]* ([A-Za-z_][A-Za-z0-9_]*) ?(=|\\[|\\{|;)")
  set(function_re "^[A-Za-z_][A-Za-z0-9_:<>,*& ]* [*&]?([A-Za-z_][A-Za-z0-9_]*)\\(")
  file(STRINGS ${file} lines REGEX "^[A-Za-z_]")
  set(names "")
  foreach(line IN LISTS lines)
    if(line MATCHES "${alias_re}")
      list(APPEND names ${CMAKE_MATCH_1})
    elseif(line MATCHES "${declaration_re}")
      list(APPEND names ${CMAKE_MATCH_1})
    elseif(line MATCHES "${type_re}")
      list(APPEND names ${CMAKE_MATCH_2})
    elseif(line MATCHES "${value_re}")
      list(APPEND names ${CMAKE_MATCH_2})
    elseif(NOT line MATCHES "^(return|using|namespace|template|typedef|friend|case) " AND line MATCHES "${function_re}")
      list(APPEND names ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# Puts the sources of each of TARGETS (static libraries and programs) into batches: each file, in
# name order, joins the first open batch of its target where it defines no name another file there
# defines.
function(lumora_unity_batches)
  foreach(target ${ARGN})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(paths "")
    foreach(source ${sources})
      if(NOT source MATCHES "\\.cpp$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
      cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
      if(NOT relative IN_LIST LUMORA_UNITY_SKIP)
        list(APPEND paths ${path})
      endif()
    endforeach()
    list(LENGTH paths count)
    if(count LESS 2)
      continue()
    endif()
    list(SORT paths)
    set(open "")  # the batches that can take another file
    set(batches 0)
    foreach(path ${paths})
      lumora_unity_file_names(${path} names)
      set(chosen "")
      foreach(batch ${open})
        set(clash FALSE)
        foreach(name ${names})
          if(name IN_LIST names_${batch})
            set(clash TRUE)
            break()
          endif()
        endforeach()
        if(NOT clash)
          set(chosen ${batch})
          break()
        endif()
      endforeach()
      if(chosen STREQUAL "")
        set(chosen ${batches})
        math(EXPR batches "${batches} + 1")
        set(names_${chosen} "")
        set(size_${chosen} 0)
        list(APPEND open ${chosen})
      endif()
      list(APPEND names_${chosen} ${names})
      math(EXPR size_${chosen} "${size_${chosen}} + 1")
      set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${target}_${chosen})
      file(STRINGS ${path} using_directive REGEX "^using namespace ")
      if(size_${chosen} EQUAL LUMORA_UNITY_BATCH_SIZE OR using_directive)
        list(REMOVE_ITEM open ${chosen})
      endif()
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # GCC warns of a class that derives from a type of an anonymous namespace unless the class is
      # in the file being compiled; in a batch every file is an included one. The builds without
      # batches still warn of such a class in a header.
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endforeach()
endfunction()
