#pragma once
// A video as the simulated phone stores it. There is no codec here: a "video" is a file of our own
// container, honest about what it holds — the stream parameters a real encoder would have used
// (size, bit rates, audio) and the distinct pictures the camera saw, each with the time it appeared.
// A picture is shown from its time until the next one's; the last one until the end.
//
// Layout of a file: the 8 bytes "LUMVID1\n", a 4-byte big-endian length, that many bytes of a JSON
// header (the parameters and the frame times), then per frame a 4-byte big-endian length and that
// many bytes of PNG. Anything else (or a truncated file) is not a video.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Image.h"

namespace services {

struct VideoFrame {
  double time = 0;
  gfx::ImagePtr image;
};

struct VideoFile {
  double duration = 0;  // seconds
  int width = 0;        // pixels of the encoded picture
  int height = 0;
  double frameRate = 30;
  std::string container = "mp4";  // "mp4" or "mov"
  std::string videoCodec = "h264";
  int64_t videoBitRate = 0;  // bit/s, 0 when unknown
  std::string audioCodec;    // empty: no sound track
  int audioChannels = 0;
  int64_t audioBitRate = 0;
  double audioSampleRate = 0;
  bool optimizedForNetworkUse = false;
  std::vector<VideoFrame> frames;  // in time order

  // The same video re-encoded no wider than `maxWidth` (the height scaled alike, pictures redrawn);
  // a video that is narrow enough keeps its size.
  VideoFile scaledToMaxWidth(int maxWidth) const;

  // The picture shown at a time (the first one before the first time); none without frames.
  gfx::ImagePtr frameAt(double seconds) const;

  std::string encode() const;
  static std::optional<VideoFile> decode(const std::string& bytes);
  static std::optional<VideoFile> read(const std::filesystem::path& path);
  // Written atomically: a reader sees the old file or the whole new one.
  bool write(const std::filesystem::path& path) const;
};

// The path a media URL text names: "file://" URLs (percent-escapes undone) and absolute paths; none
// for other schemes or relative text.
std::optional<std::filesystem::path> filePathFromURL(const std::string& url);
// The file URL of a path ("file:///...").
std::string fileURL(const std::filesystem::path& path);

}  // namespace services
