# What the console's check scripts share.

# Fails unless FILE is a PNG.
function(expect_png file)
  file(READ ${file} signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${file} is not a PNG (starts with ${signature})")
  endif()
endfunction()

# Fails unless TEXT shows each of the regular expressions in PATTERNS, in that order; WHAT names
# the text in the message.
function(expect_in_order text patterns what)
  set(rest "${text}")
  foreach(pattern IN LISTS patterns)
    string(REGEX MATCH "${pattern}" found "${rest}")
    if(found STREQUAL "")
      message(FATAL_ERROR "no ${what} matching \"${pattern}\" (in order) in:\n${text}")
    endif()
    string(FIND "${rest}" "${found}" at)
    string(LENGTH "${found}" length)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${rest}" ${after} -1 rest)
  endforeach()
endfunction()
