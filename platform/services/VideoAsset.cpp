/*
 * Builds assets by opening the file with Mp4Reader once to learn its streams; an asset keeps only
 * the path and the stream info, and each frame request opens the file again.
 */
#include "platform/services/VideoAsset.h"

namespace services {

std::shared_ptr<VideoAsset> VideoAsset::withURL(const std::string& url) {
  auto path = filePathFromURL(url);
  // A URL that names no file still gives an asset, without video, that keeps the URL text as
  // given.
  auto asset = path ? withPath(*path) : std::make_shared<VideoAsset>();
  asset->url_ = url;
  return asset;
}

std::shared_ptr<VideoAsset> VideoAsset::withPath(const std::filesystem::path& path, std::unique_ptr<Mp4Reader>* reader) {
  auto asset = std::make_shared<VideoAsset>();
  asset->url_ = fileURL(path);
  auto opened = Mp4Reader::open(path);
  if (opened) {
    asset->info_ = opened->info();
    asset->path_ = path;
  }
  if (reader) *reader = std::move(opened);
  return asset;
}

gfx::ImagePtr VideoAsset::copyImageAtTime(double seconds) const {
  if (!info_) return nullptr;
  auto reader = Mp4Reader::open(path_);
  return reader ? reader->frameAt(seconds) : nullptr;
}

}  // namespace services
