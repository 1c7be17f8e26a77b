#pragma once
// A recording of the short-video kit: the segments recorded so far (one per record–pause stretch),
// each an MP4 file in tmp written frame by frame as the camera delivers them. The frames are encoded
// in order on a background worker of the session's own; the main thread only hands them over, and a
// segment joins the finished ones on the turn after its file is written. The segments together make
// one asset for the preview player and the exporter. Cancelling (or dropping the session) removes
// the files.
#include <atomic>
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
class SerialWork;
class VideoAsset;

struct RecordedSegment {
  std::filesystem::path file;
  double duration = 0;  // seconds
};

class RecordSession : public std::enable_shared_from_this<RecordSession> {
 public:
  static std::shared_ptr<RecordSession> make(std::string fileType);
  ~RecordSession();

  const std::string& fileType() const { return fileType_; }
  // The finished segments (the one being recorded is not among them until its file is written).
  const std::vector<RecordedSegment>& segments() const { return segments_; }
  // Seconds recorded, the current segment and the ones still being written included.
  double duration() const;
  bool isRecordingSegment() const { return recordingSegment_; }
  bool isCancelled() const { return cancelled_; }
  // Why the last segment could not be written (a full disk); its frames are lost, earlier ones kept.
  // Known once the segment has ended.
  const std::optional<base::Error>& error() const { return error_; }

  // The finished segments played one after the other; an asset without video when there are none.
  std::shared_ptr<VideoAsset> assetRepresentingSegments();

  // Ends the current segment and removes every segment; the session takes no more frames.
  void cancelSession(std::function<void()> completion = {});

  // --- From the recorder.
  void beginSegment(gfx::Size videoSize, int64_t bitRate, double frameRate);
  // One frame of the current segment (none: the last picture again).
  void appendFrame(const gfx::ImagePtr& picture);
  // Ends the current segment; `ended` runs on a later turn of the main queue, once its file is
  // written and it is among the segments (or its error is known). Without a segment being
  // recorded, `ended` comes after the segments still being written.
  void endSegment(std::function<void()> ended = {});

 private:
  struct Take;

  std::filesystem::path newFile(const std::string& kind);
  void segmentWritten(const Take& take, double duration);
  void removeFiles();

  std::string fileType_;
  int id_ = 0;
  int filesMade_ = 0;
  std::vector<RecordedSegment> segments_;
  std::vector<std::filesystem::path> joined_;
  std::vector<std::filesystem::path> begun_;  // every segment's file, written or not
  std::shared_ptr<VideoAsset> joinedAsset_;  // of the segments as they are now
  size_t joinedSegments_ = 0;
  std::shared_ptr<SerialWork> encoding_;
  std::shared_ptr<Take> take_;  // the segment being recorded; its writer is the worker's
  // Set when the session is cancelled or dropped: the worker skips what is left of its work.
  std::shared_ptr<std::atomic<bool>> dropped_ = std::make_shared<std::atomic<bool>>(false);
  bool recordingSegment_ = false;
  double frameRate_ = 30;
  int currentFrames_ = 0;
  double writingDuration_ = 0;  // of the segments ended but still being written
  std::optional<base::Error> error_;
  bool cancelled_ = false;
};

}  // namespace services
