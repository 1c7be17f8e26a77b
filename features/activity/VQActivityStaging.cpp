/*
 * Builds the staging folder's paths under Caches and empties the folder.
 */
#include "features/activity/VQActivityStaging.h"

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"

namespace VQActivityStaging {

std::filesystem::path folder() { return base::Device::caches() / kFolderName; }
// Each photo tile gets its own file by number; for example, tile 2 gives
// Branch_Activity_Image_2.jpeg.
std::string imageName(int64_t tile) { return "Branch_Activity_Image_" + std::to_string(tile) + ".jpeg"; }
std::filesystem::path imagePath(int64_t tile) { return folder() / imageName(tile); }
std::filesystem::path videoPath() { return folder() / kVideoName; }
std::filesystem::path thumbPath() { return folder() / kThumbName; }

void clean() {
  // The folder is removed whole and made again, so nothing staged earlier survives.
  base::FileSystem::remove(folder());
  base::FileSystem::createDirectories(folder());
}

}  // namespace VQActivityStaging
