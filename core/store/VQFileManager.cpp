/*
 * Clears the Caches folder on request; a process reset rebuilds the shared instance in place.
 */
#include "core/store/VQFileManager.h"

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/ProcessReset.h"

VQFileManager& VQFileManager::sharedInstance() {
  static VQFileManager* instance = [] {
    auto* made = new VQFileManager();  // lives for the process
    base::registerReset(base::ResetStage::Client, [made] {
      made->~VQFileManager();
      new (made) VQFileManager();
    });
    return made;
  }();
  return *instance;
}

void VQFileManager::cleanCache() {
  const auto caches = base::Device::caches();
  const auto names = base::FileSystem::list(caches);
  // When Caches cannot be listed, nothing is removed. The caches path is looked up afresh on each
  // call.
  if (!names) return;
  for (const auto& name : *names) base::FileSystem::remove(caches / name);
}
