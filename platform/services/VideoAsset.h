#pragma once
// A video to read (the platform's URL asset): what a file URL holds, or a video made in memory (the
// recorder's segments). An asset whose source is missing or is not a video has no video: it plays
// nothing, gives no frames and cannot be exported.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/Image.h"
#include "platform/services/VideoFile.h"

namespace services {

class VideoAsset {
 public:
  // Reads the file the URL text names (see filePathFromURL); other URLs give an asset without video.
  static std::shared_ptr<VideoAsset> withURL(const std::string& url);
  static std::shared_ptr<VideoAsset> withPath(const std::filesystem::path& path);
  static std::shared_ptr<VideoAsset> withVideo(VideoFile video);

  const std::string& url() const { return url_; }
  bool isPlayable() const { return video_.has_value(); }
  const std::optional<VideoFile>& video() const { return video_; }
  double duration() const { return video_ ? video_->duration : 0; }

  // The image generator's one frame at a time (the stored pictures are already upright, so applying
  // the track's transform changes nothing); none when the asset has no picture.
  gfx::ImagePtr copyImageAtTime(double seconds) const;

 private:
  std::string url_;
  std::optional<VideoFile> video_;
};

}  // namespace services
