#include "platform/base/SharedLibrary.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <variant>

namespace base {

const SharedLibrary* SharedLibrary::open(const std::string& file, std::string* reason) {
  static std::mutex mutex;
  // What opening each file gave: the library, or why it cannot be used. Never unloaded.
  static auto* opened = new std::map<std::string, std::variant<SharedLibrary, std::string>>;
  const std::lock_guard lock(mutex);
  auto found = opened->find(file);
  if (found == opened->end()) {
    // RTLD_LOCAL: the library's symbols (and those of what it brings) are found through its handle
    // only, so that they cannot stand in for another library's.
    if (void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      found = opened->emplace(file, SharedLibrary(file, handle)).first;
    } else {
      const char* error = dlerror();
      found = opened->emplace(file, std::string(error ? error : "cannot open " + file)).first;
    }
  }
  if (const auto* library = std::get_if<SharedLibrary>(&found->second)) return library;
  if (reason) *reason = std::get<std::string>(found->second);
  return nullptr;
}

void* SharedLibrary::symbol(const char* name) const { return dlsym(handle_, name); }

}  // namespace base
