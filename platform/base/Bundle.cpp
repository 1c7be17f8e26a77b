/*
 * Bundle::main builds one instance on first use and registers a storage reset that searches for
 * the folder again. Each lookup checks the name, joins it to that folder and goes to disk on every
 * call, with nothing cached.
 */
#include "platform/base/Bundle.h"

#include <cstdlib>

#include "platform/base/FileSystem.h"
#include "platform/base/ProcessReset.h"

namespace base {
namespace fs = std::filesystem;
namespace {

constexpr int kParentLevelsSearched = 3;

fs::path executableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // If /proc/self/exe cannot be read, the search starts from the working directory.
  if (ec || exe.empty()) return fs::current_path(ec);
  return exe.parent_path();
}

fs::path findResources() {
  if (const char* env = std::getenv("LUMORA_RESOURCES"); env && *env) return env;
  const fs::path start = executableFolder();
  fs::path folder = start;
  // The executable's folder and up to three parents are tried: for /a/b/c/d that is d, c, b and a.
  // A folder that is its own parent (the root) stops the search early.
  for (int level = 0; level <= kParentLevelsSearched; ++level) {
    if (FileSystem::isDirectory(folder / "resources")) return folder / "resources";
    if (!folder.has_parent_path() || folder.parent_path() == folder) break;
    folder = folder.parent_path();
  }
  // This path is returned even though it does not exist, so later lookups simply find nothing.
  return start / "resources";
}

// A resource name is relative to the resources folder and may not climb out of it.
bool isSafeResourceName(const fs::path& name) {
  // "Expression.bundle/emo_001.png" passes, while "/etc/x" and any name holding a ".." part fail,
  // even "a/../b", which would stay inside.
  if (name.empty() || name.is_absolute() || name.has_root_name()) return false;
  for (const auto& part : name) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

Bundle& Bundle::main() {
  static Bundle* bundle = [] {
    auto* made = new Bundle();  // lives for the process
    registerReset(ResetStage::Storage, [made] { made->resources_ = findResources(); });
    return made;
  }();
  return *bundle;
}

Bundle::Bundle() : resources_(findResources()) {}

fs::path Bundle::defaultResourcesPath() { return findResources(); }

const fs::path& Bundle::resourcesPath() const { return resources_; }

void Bundle::setResourcesPath(fs::path path) { resources_ = std::move(path); }

std::optional<fs::path> Bundle::pathForResource(const std::string& name, const std::string& type) const {
  // An empty type uses the name exactly as given, with no trailing dot.
  const std::string fileName = type.empty() ? name : name + "." + type;
  if (!isSafeResourceName(fileName)) return std::nullopt;
  fs::path path = resources_ / fileName;
  if (!FileSystem::exists(path)) return std::nullopt;
  return path;
}

Value Bundle::infoDictionary() const {
  auto info = FileSystem::readDictionary(resources_ / "Info.json");
  return info ? std::move(*info) : Value::object();
}

Value Bundle::objectForInfoDictionaryKey(const std::string& key) const {
  const Value info = infoDictionary();
  auto it = info.find(key);
  return it == info.end() ? Value() : *it;
}

Value Bundle::listNamed(const std::string& name) const {
  auto path = pathForResource(name, "json");
  if (!path) return Value();
  auto bytes = FileSystem::readBytes(*path);
  if (!bytes) return Value();
  // Parsing without exceptions marks malformed text as discarded, and that becomes a null Value.
  Value value = Value::parse(*bytes, nullptr, /*allow_exceptions=*/false);
  return value.is_discarded() ? Value() : value;
}

}  // namespace base
