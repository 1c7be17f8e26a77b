#pragma once
// A recording of the short-video kit: the segments recorded so far (one per record–pause stretch),
// each a run of camera pictures with their times. The segments together make one asset for the
// preview player and the exporter. Cancelling removes the segments.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/services/VideoFile.h"

namespace services {

class VideoAsset;

class RecordSession {
 public:
  static std::shared_ptr<RecordSession> make(std::string fileType);

  const std::string& fileType() const { return fileType_; }
  // The finished segments (the one being recorded is not among them until it ends).
  const std::vector<VideoFile>& segments() const { return segments_; }
  // Seconds recorded, the current segment included.
  double duration() const;
  bool isRecordingSegment() const { return current_.has_value(); }
  bool isCancelled() const { return cancelled_; }

  // The finished segments played one after the other; an asset without video when there are none.
  std::shared_ptr<VideoAsset> assetRepresentingSegments() const;

  // Ends the current segment and removes every segment; the session takes no more frames.
  void cancelSession(std::function<void()> completion = {});

  // --- From the recorder.
  void beginSegment(gfx::Size videoSize, int64_t bitRate, double frameRate);
  // One frame of the current segment; the picture is kept only when it differs from the last one.
  void appendFrame(const gfx::ImagePtr& picture);
  void endSegment();

 private:
  std::string fileType_;
  std::vector<VideoFile> segments_;
  std::optional<VideoFile> current_;
  int currentFrames_ = 0;
  gfx::ImagePtr lastPicture_;
  bool cancelled_ = false;
};

}  // namespace services
