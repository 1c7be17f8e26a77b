#pragma once
// Tables of the functions drawing and the picture codecs call in libraries opened the first time
// they are needed (base::SharedLibrary), rather than at the program's start.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <variant>

#include "platform/base/SharedLibrary.h"

namespace gfx {

// The file the environment variable names when it is set, else `file`.
inline std::string libraryFile(const char* variable, const char* file) {
  if (const char* given = std::getenv(variable); given && *given) return given;
  return file;
}

// The functions of `file` in a Table, bound once per file and process by
// `bool Table::bind(const base::SharedLibrary&, Table&, std::string& missing)`; none, with why in
// `reason` (when given), when the file cannot be opened or lacks one of them. The first time a file
// proves unusable, stderr hears of it after `consequence` ("gfx: <consequence>: <why>").
template <typename Table>
const Table* libraryTable(const std::string& file, const char* consequence, std::string* reason) {
  static std::mutex mutex;
  static auto* bound = new std::map<std::string, std::variant<Table, std::string>>;  // never freed
  const std::lock_guard lock(mutex);
  auto found = bound->find(file);
  if (found == bound->end()) {
    std::string why;
    Table table;
    const base::SharedLibrary* library = base::SharedLibrary::open(file, &why);
    if (library && Table::bind(*library, table, why)) {
      found = bound->emplace(file, table).first;
    } else {
      std::fprintf(stderr, "gfx: %s: %s\n", consequence, why.c_str());
      found = bound->emplace(file, why).first;
    }
  }
  if (const auto* table = std::get_if<Table>(&found->second)) return table;
  if (reason) *reason = std::get<std::string>(found->second);
  return nullptr;
}

}  // namespace gfx
