#include "platform/services/VideoAsset.h"

namespace services {

std::shared_ptr<VideoAsset> VideoAsset::withURL(const std::string& url) {
  auto asset = std::make_shared<VideoAsset>();
  asset->url_ = url;
  if (auto path = filePathFromURL(url)) asset->video_ = VideoFile::read(*path);
  return asset;
}

std::shared_ptr<VideoAsset> VideoAsset::withPath(const std::filesystem::path& path) {
  auto asset = std::make_shared<VideoAsset>();
  asset->url_ = fileURL(path);
  asset->video_ = VideoFile::read(path);
  return asset;
}

std::shared_ptr<VideoAsset> VideoAsset::withVideo(VideoFile video) {
  auto asset = std::make_shared<VideoAsset>();
  asset->video_ = std::move(video);
  return asset;
}

gfx::ImagePtr VideoAsset::copyImageAtTime(double seconds) const {
  return video_ ? video_->frameAt(seconds) : nullptr;
}

}  // namespace services
