#include "platform/services/RecordSession.h"

#include "platform/services/VideoAsset.h"

namespace services {

std::shared_ptr<RecordSession> RecordSession::make(std::string fileType) {
  auto session = std::make_shared<RecordSession>();
  session->fileType_ = std::move(fileType);
  return session;
}

double RecordSession::duration() const {
  double total = 0;
  for (const auto& segment : segments_) total += segment.duration;
  if (current_) total += current_->duration;
  return total;
}

std::shared_ptr<VideoAsset> RecordSession::assetRepresentingSegments() const {
  if (segments_.empty()) return std::make_shared<VideoAsset>();  // no video
  VideoFile joined = segments_.front();
  joined.frames.clear();
  joined.duration = 0;
  for (const auto& segment : segments_) {
    for (const auto& frame : segment.frames) joined.frames.push_back({joined.duration + frame.time, frame.image});
    joined.duration += segment.duration;
  }
  return VideoAsset::withVideo(std::move(joined));
}

void RecordSession::cancelSession(std::function<void()> completion) {
  current_.reset();
  segments_.clear();
  lastPicture_.reset();
  cancelled_ = true;
  if (completion) completion();
}

void RecordSession::beginSegment(gfx::Size videoSize, int64_t bitRate, double frameRate) {
  if (cancelled_ || current_) return;
  VideoFile segment;
  segment.width = int(videoSize.width);
  segment.height = int(videoSize.height);
  segment.videoBitRate = bitRate;
  segment.frameRate = frameRate;
  segment.container = fileType_;
  // The kit records sound with every take.
  segment.audioCodec = "aac";
  segment.audioChannels = 1;
  segment.audioSampleRate = 44100;
  segment.audioBitRate = 128000;
  current_ = std::move(segment);
  currentFrames_ = 0;
  lastPicture_.reset();
}

void RecordSession::appendFrame(const gfx::ImagePtr& picture) {
  if (!current_) return;
  const double time = double(currentFrames_) / current_->frameRate;
  if (picture && picture != lastPicture_) {
    current_->frames.push_back({time, picture});
    lastPicture_ = picture;
  }
  ++currentFrames_;
  current_->duration = double(currentFrames_) / current_->frameRate;
}

void RecordSession::endSegment() {
  if (!current_) return;
  if (currentFrames_ > 0) segments_.push_back(std::move(*current_));
  current_.reset();
}

}  // namespace services
