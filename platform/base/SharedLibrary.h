#pragma once
// Shared libraries a program loads when it first needs them rather than at start: a library named
// at link time is mapped and relocated before main() runs, with everything it brings along, whether
// or not the run ever calls it.
//
// Each file (a path, or a soname such as "libcurl.so.4" found the usual way) is opened once per
// process, whichever thread asks first, with its symbols kept out of the global namespace, and never
// closed. A file that cannot be opened gives the loader's reason, every time it is asked for.
#include <string>

namespace base {

class SharedLibrary {
 public:
  // The opened library, or none with the reason in `reason` (when given).
  static const SharedLibrary* open(const std::string& file, std::string* reason = nullptr);

  // The address of the exported symbol, or nullptr.
  void* symbol(const char* name) const;

  // Points `function` at the exported function `name`; false, with what is missing in `missing`,
  // when the library has none. The caller names the function's type: the library's own header's
  // declaration (`decltype(&::name)`) keeps the call checked.
  template <typename Function>
  bool bind(Function*& function, const char* name, std::string* missing = nullptr) const {
    function = reinterpret_cast<Function*>(symbol(name));
    if (!function && missing) *missing = file_ + ": no " + name;
    return function != nullptr;
  }

  const std::string& file() const { return file_; }

  explicit SharedLibrary(std::string file, void* handle) : file_(std::move(file)), handle_(handle) {}

 private:
  std::string file_;
  void* handle_ = nullptr;
};

}  // namespace base
