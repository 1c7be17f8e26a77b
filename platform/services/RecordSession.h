#pragma once
// A recording of the short-video kit: the segments recorded so far (one per record–pause stretch),
// each an MP4 file in tmp written frame by frame as the camera delivers them. The segments together
// make one asset for the preview player and the exporter. Cancelling (or dropping the session)
// removes the files.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"

namespace services {

class Mp4Writer;
class VideoAsset;

struct RecordedSegment {
  std::filesystem::path file;
  double duration = 0;  // seconds
};

class RecordSession {
 public:
  static std::shared_ptr<RecordSession> make(std::string fileType);
  ~RecordSession();

  const std::string& fileType() const { return fileType_; }
  // The finished segments (the one being recorded is not among them until it ends).
  const std::vector<RecordedSegment>& segments() const { return segments_; }
  // Seconds recorded, the current segment included.
  double duration() const;
  bool isRecordingSegment() const { return writer_ != nullptr || failedSegment_; }
  bool isCancelled() const { return cancelled_; }
  // Why the last segment could not be written (a full disk); its frames are lost, earlier ones kept.
  const std::optional<base::Error>& error() const { return error_; }

  // The finished segments played one after the other; an asset without video when there are none.
  std::shared_ptr<VideoAsset> assetRepresentingSegments();

  // Ends the current segment and removes every segment; the session takes no more frames.
  void cancelSession(std::function<void()> completion = {});

  // --- From the recorder.
  void beginSegment(gfx::Size videoSize, int64_t bitRate, double frameRate);
  // One frame of the current segment (none: the last picture again).
  void appendFrame(const gfx::ImagePtr& picture);
  void endSegment();

 private:
  std::filesystem::path newFile(const std::string& kind);
  void removeFiles();

  std::string fileType_;
  int id_ = 0;
  int filesMade_ = 0;
  std::vector<RecordedSegment> segments_;
  std::vector<std::filesystem::path> joined_;
  std::shared_ptr<VideoAsset> joinedAsset_;  // of the segments as they are now
  size_t joinedSegments_ = 0;
  std::unique_ptr<Mp4Writer> writer_;
  std::filesystem::path writing_;
  bool failedSegment_ = false;
  double frameRate_ = 30;
  int currentFrames_ = 0;
  gfx::ImagePtr lastPicture_;
  std::optional<base::Error> error_;
  bool cancelled_ = false;
};

}  // namespace services
