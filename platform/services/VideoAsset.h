#pragma once
// A video to read (the platform's URL asset): the MP4 file a file URL or path names, with what the
// file says about its streams. An asset whose file is missing or is not a video has no video: it
// plays nothing, gives no frames and cannot be exported.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/Image.h"
#include "platform/services/FileURL.h"
#include "platform/services/Mp4Reader.h"

namespace services {

class VideoAsset {
 public:
  // Reads the file the URL text names (see filePathFromURL); other URLs give an asset without video.
  static std::shared_ptr<VideoAsset> withURL(const std::string& url);
  // With `reader`, the reader that read the file's streams is handed over, open (none without video).
  static std::shared_ptr<VideoAsset> withPath(const std::filesystem::path& path,
                                              std::unique_ptr<Mp4Reader>* reader = nullptr);

  const std::string& url() const { return url_; }
  // The file, when the asset has video.
  const std::filesystem::path& path() const { return path_; }
  bool isPlayable() const { return info_.has_value(); }
  const std::optional<Mp4Info>& info() const { return info_; }
  double duration() const { return info_ ? info_->duration : 0; }

  // The image generator's one frame at a time (decoded upright); none when the asset has no picture.
  // Safe from any thread: every call reads the file on its own.
  gfx::ImagePtr copyImageAtTime(double seconds) const;

 private:
  std::string url_;
  std::filesystem::path path_;
  std::optional<Mp4Info> info_;
};

}  // namespace services
