#pragma once
// What the photo album view reports: a tap on an image (its index in the images) or on the video
// cover (the video's URL). Both optional.
#include <cstdint>
#include <string>

class PhotoAlbumViewDelegate {
 public:
  virtual ~PhotoAlbumViewDelegate() = default;
  virtual void photoAlbumClickImageAtIndex(int64_t index) {}
  virtual void photoAlbumClickVideo(const std::string& videoURL) {}
};
