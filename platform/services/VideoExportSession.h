#pragma once
// The platform's export of a video asset into a new file with a preset: the compatible presets of an
// asset, an output URL and file type, and an asynchronous export that ends on the session's own
// background thread (not the main queue) as completed, failed (with the error) or cancelled. An
// existing file at the output path makes the export fail, as the platform's does, and so does a
// preset that cannot apply (an unknown one, or passthrough into another file type).
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"

namespace services {

class VideoAsset;

namespace VideoExportPreset {
// H.264 in the file type asked for; the sound track, if any, is re-encoded as AAC.
inline constexpr char LowQuality[] = "ExportPresetLowQuality";        // at most 224 wide, 256 kbit/s
inline constexpr char MediumQuality[] = "ExportPresetMediumQuality";  // at most 480 wide, 1 Mbit/s
inline constexpr char HighestQuality[] = "ExportPresetHighestQuality";  // the size kept, by quality
inline constexpr char Passthrough[] = "ExportPresetPassthrough";  // the file as it is (same type only)
}  // namespace VideoExportPreset

namespace VideoFileType {
inline constexpr char MPEG4[] = "public.mpeg-4";
inline constexpr char QuickTimeMovie[] = "com.apple.quicktime-movie";
}  // namespace VideoFileType

enum class VideoExportStatus { Unknown = 0, Waiting = 1, Exporting = 2, Completed = 3, Failed = 4, Cancelled = 5 };

class VideoExportSession : public std::enable_shared_from_this<VideoExportSession> {
 public:
  static constexpr const char* kErrorDomain = "lumora.video.export";
  static constexpr int64_t kErrorFileAlreadyExists = -11823;
  static constexpr int64_t kErrorExportFailed = -11800;
  static constexpr int64_t kErrorInvalidOutput = -11838;
  static constexpr int64_t kErrorPresetNotApplicable = -11822;

  // Every preset for a readable video; none for an asset without video.
  static std::vector<std::string> exportPresetsCompatibleWithAsset(const VideoAsset& asset);
  static std::shared_ptr<VideoExportSession> make(std::shared_ptr<const VideoAsset> asset, std::string preset);

  std::filesystem::path outputURL;  // a file path
  std::string outputFileType = VideoFileType::MPEG4;
  bool shouldOptimizeForNetworkUse = false;

  // Starts the export; the completion runs once on the export's background thread. A session
  // exports once; later calls do nothing.
  void exportAsynchronously(std::function<void()> completion);
  // Ends a waiting or running export as cancelled.
  void cancelExport() { cancelled_ = true; }

  // Safe from any thread.
  VideoExportStatus status() const { return status_; }
  std::optional<base::Error> error() const;
  const std::string& presetName() const { return preset_; }

  // Exports started in this process (for tests and the console).
  static int exportsStarted();

 private:
  void run();
  void fail(base::Error error);

  std::shared_ptr<const VideoAsset> asset_;
  std::string preset_;
  std::atomic<VideoExportStatus> status_{VideoExportStatus::Unknown};
  std::atomic<bool> cancelled_{false};
  mutable std::mutex mutex_;
  std::optional<base::Error> error_;
};

}  // namespace services
