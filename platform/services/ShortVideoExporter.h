#pragma once
// The short-video kit's exporter: re-encodes an asset with a video and an audio preset into a file,
// at most some frames per second, replacing an earlier file at the output path once the new one is
// whole (a failed export keeps the earlier file). It works on its
// own background thread and reports its progress there (0 to 1); the completion comes on the main
// queue with no error or the reason of the failure.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"

namespace services {

class ShortVideoExporter;
class VideoAsset;

class ShortVideoExporterDelegate {
 public:
  virtual ~ShortVideoExporterDelegate() = default;
  // On the exporter's own thread.
  virtual void exporterDidProgress(ShortVideoExporter& exporter, float progress) {}
};

class ShortVideoExporter : public std::enable_shared_from_this<ShortVideoExporter> {
 public:
  static constexpr const char* kErrorDomain = "lumora.recorder.export";
  static constexpr int64_t kErrorNoVideo = -1;
  static constexpr int64_t kErrorWriteFailed = -2;

  struct VideoPreset {
    std::string codec = "h264";
    int64_t averageBitRate = 0;
    int maxWidth = 0;  // 0: keep the size
  };
  struct AudioPreset {
    std::string codec = "aac";
    int channels = 0;
    int64_t bitRate = 0;
  };
  // The kit's low-quality presets: H.264 at 500,000 bit/s at most 640 wide; AAC mono 64,000 bit/s.
  static VideoPreset lowQualityVideo() { return {"h264", 500000, 640}; }
  static AudioPreset lowQualityAudio() { return {"aac", 1, 64000}; }

  static std::shared_ptr<ShortVideoExporter> make(std::shared_ptr<const VideoAsset> asset);

  VideoPreset videoPreset;
  AudioPreset audioPreset;
  double maxFrameRate = 0;  // 0: keep
  std::string outputFileType = "mp4";
  std::filesystem::path outputUrl;
  std::weak_ptr<ShortVideoExporterDelegate> delegate;

  void exportAsynchronously(std::function<void(std::optional<base::Error>)> completionOnMain);
  float progress() const { return progress_; }

  // Makes every later export fail with this error (a full disk), or succeed again with none.
  static void setFailure(std::optional<base::Error> error);

 private:
  std::optional<base::Error> run();
  void report(float progress);

  std::shared_ptr<const VideoAsset> asset_;
  std::atomic<float> progress_{0};
};

}  // namespace services
