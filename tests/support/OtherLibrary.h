#pragma once
// A shared library that is none of those the client loads on first use: the C library, wherever this
// system keeps it. A loader given it meets a real library without the functions it looks for.
#include <dlfcn.h>
#include <unistd.h>

#include <string>

namespace testing_support {

inline std::string someOtherLibrary() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&::getpid), &info) || !info.dli_fname) return "/nonexistent";
  return info.dli_fname;
}

}  // namespace testing_support
