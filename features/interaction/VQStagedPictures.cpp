#include "features/interaction/VQStagedPictures.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/base/Date.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Strings.h"

bool stageJpegPicture(VQStagedPictures& staged, const std::vector<uint8_t>& jpeg, int64_t index, size_t limit) {
  if (jpeg.empty() || staged.size() >= limit) return false;
  const double seconds = std::floor(base::Date::now().timeIntervalSince1970());
  std::string name;
  for (int64_t i = index;; ++i) {
    name = base::format("Friend_Circle_Image_%.f_%ld.jpeg", seconds, long(i));
    const bool taken = base::FileSystem::exists(base::Device::caches() / name) ||
                       std::any_of(staged.begin(), staged.end(), [&](const auto& p) { return p->name == name; });
    if (!taken) break;
  }
  const auto path = base::Device::caches() / name;
  base::FileSystem::createDirectories(path.parent_path());
  if (!base::FileSystem::writeAtomically(path, std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()))) {
    return false;
  }
  auto picture = std::make_shared<VQUploadFileModel>();
  picture->name = name;
  picture->paramName = "file";
  picture->path = path.string();
  picture->mimeType = "image/JPEG";
  staged.push_back(picture);
  return true;
}
