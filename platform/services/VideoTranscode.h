#pragma once
// Re-encoding of a video file into another, the one road of the recorder's joins and both exporters.
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/base/Error.h"
#include "platform/services/Mp4Writer.h"

namespace services {

struct TranscodeOptions {
  int maxWidth = 0;          // narrower pictures keep their size; 0 keeps every size
  int64_t videoBitRate = 0;  // 0: the encoder chooses by quality
  double maxFrameRate = 0;   // 0: the source's
  int audioChannels = -1;    // -1: as the source (a sound track or none); 0: none
  int64_t audioBitRate = 64000;
  bool fastStart = false;
  std::string container = "mp4";
};

// The size a picture of width × height gets no wider than maxWidth (even numbers, as 4:2:0 needs).
std::pair<int, int> scaledVideoSize(int width, int height, int maxWidth);

// Writes the pictures of `sources`, one after the other, into `output` (replaced only when the whole
// file is written); `progress` hears 0..1 from the calling thread and `cancelled` stops it early
// (an error with kErrorCancelled). The first failure, if any.
inline constexpr int64_t kErrorCancelled = 20;
std::optional<base::Error> transcodeVideo(const std::vector<std::filesystem::path>& sources,
                                          const std::filesystem::path& output, const TranscodeOptions& options,
                                          const std::function<void(float)>& progress = {},
                                          const std::function<bool()>& cancelled = {});

}  // namespace services
