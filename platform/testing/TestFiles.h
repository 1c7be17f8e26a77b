#pragma once
// File checks the tests of stored data share.
#include <sys/stat.h>

#include <filesystem>

namespace testing_support {

// The permission bits of a file (0 when there is none).
inline unsigned fileMode(const std::filesystem::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

}  // namespace testing_support
