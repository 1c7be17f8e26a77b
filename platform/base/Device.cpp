/*
 * Finds the simulated device folder once, lazily, and derives every sandbox path from it. root()
 * and setRoot() share one mutex-guarded path. The first root() call with no root set picks the
 * default and opens it: it creates the sandbox and keychain folders and removes leftover temporary
 * files. setRoot opens its folder the same way. Every path accessor goes through root(), so any of
 * them may cause that first open.
 */
#include "platform/base/Device.h"

#include <cstdlib>
#include <mutex>

#include "platform/base/FileSystem.h"
#include "platform/base/UserDataFolder.h"

namespace base {
namespace fs = std::filesystem;
namespace {

std::mutex& rootMutex() {
  static std::mutex m;
  return m;
}

fs::path& currentRoot() {
  // Allocated and never freed, so the path is not destroyed during static teardown.
  static fs::path* root = new fs::path;
  return *root;
}

fs::path defaultRoot() {
  // An empty LUMORA_DEVICE counts as unset.
  if (const char* env = std::getenv("LUMORA_DEVICE"); env && *env) return env;
  return userDataFolder() / "device";
}

// Opening the device: the sandbox folders (the owner's only), and no temporary file of a write
// that a killed process never finished.
void openDevice(const fs::path& root) {
  for (const char* sub : {"Application/Documents", "Application/Library/Caches", "Application/Library/Preferences",
                          "Application/tmp", "Keychain"}) {
    FileSystem::createDirectories(root / sub);
  }
  FileSystem::removeLeftoverTemporaryFiles(root);
}

}  // namespace

fs::path Device::root() {
  std::lock_guard lock(rootMutex());
  if (currentRoot().empty()) {
    currentRoot() = defaultRoot();
    openDevice(currentRoot());
  }
  return currentRoot();
}

void Device::setRoot(const fs::path& folder) {
  std::lock_guard lock(rootMutex());
  currentRoot() = folder;
  openDevice(folder);
}

fs::path Device::home() { return root() / "Application"; }
fs::path Device::documents() { return home() / "Documents"; }
fs::path Device::library() { return home() / "Library"; }
fs::path Device::caches() { return library() / "Caches"; }
fs::path Device::preferences() { return library() / "Preferences"; }
fs::path Device::tmp() { return home() / "tmp"; }
fs::path Device::keychain() { return root() / "Keychain"; }

}  // namespace base
