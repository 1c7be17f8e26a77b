/*
 * Reports a failed VERIFY with its condition text and file:line: it throws std::logic_error when
 * NDEBUG is not defined, and otherwise prints to stderr and returns false.
 */
#include "platform/base/Verify.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace base {

bool verifyFailed(const char* condition, const char* file, int line) {
  const std::string where = std::string(file) + ":" + std::to_string(line);
#ifndef NDEBUG
  throw std::logic_error("VERIFY(" + std::string(condition) + ") failed at " + where);
#else
  std::fprintf(stderr, "VERIFY(%s) failed at %s\n", condition, where.c_str());
  return false;
#endif
}

}  // namespace base
