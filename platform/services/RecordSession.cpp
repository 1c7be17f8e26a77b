#include "platform/services/RecordSession.h"

#include <atomic>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/services/Mp4Writer.h"
#include "platform/services/VideoAsset.h"
#include "platform/services/VideoTranscode.h"

namespace services {

namespace {

std::atomic<int> gSessions{0};

// The kit records sound with every take; the camera stand-in has no microphone, so it is silence.
constexpr int kAudioChannels = 1;
constexpr int kAudioSampleRate = 44100;
constexpr int64_t kAudioBitRate = 128000;

}  // namespace

std::shared_ptr<RecordSession> RecordSession::make(std::string fileType) {
  auto session = std::make_shared<RecordSession>();
  session->fileType_ = std::move(fileType);
  session->id_ = ++gSessions;
  return session;
}

RecordSession::~RecordSession() {
  writer_.reset();
  removeFiles();
}

std::filesystem::path RecordSession::newFile(const std::string& kind) {
  return base::Device::tmp() / ("record-" + std::to_string(id_) + "-" + kind + "-" + std::to_string(++filesMade_) +
                                ".mp4");
}

void RecordSession::removeFiles() {
  for (const auto& segment : segments_) base::FileSystem::remove(segment.file);
  for (const auto& file : joined_) base::FileSystem::remove(file);
  segments_.clear();
  joined_.clear();
  joinedAsset_.reset();
  joinedSegments_ = 0;
}

double RecordSession::duration() const {
  double total = 0;
  for (const auto& segment : segments_) total += segment.duration;
  if (isRecordingSegment()) total += double(currentFrames_) / frameRate_;
  return total;
}

std::shared_ptr<VideoAsset> RecordSession::assetRepresentingSegments() {
  if (segments_.empty()) return std::make_shared<VideoAsset>();  // no video
  if (segments_.size() == 1) return VideoAsset::withPath(segments_.front().file);
  // The preview and the export both ask; the join is made once per set of segments.
  if (joinedAsset_ && joinedSegments_ == segments_.size()) return joinedAsset_;
  std::vector<std::filesystem::path> files;
  for (const auto& segment : segments_) files.push_back(segment.file);
  const auto joined = newFile("joined");
  joined_.push_back(joined);
  TranscodeOptions options;
  options.audioBitRate = kAudioBitRate;
  if (auto failure = transcodeVideo(files, joined, options)) {
    error_ = failure;
    return std::make_shared<VideoAsset>();
  }
  joinedAsset_ = VideoAsset::withPath(joined);
  joinedSegments_ = segments_.size();
  return joinedAsset_;
}

void RecordSession::cancelSession(std::function<void()> completion) {
  writer_.reset();
  failedSegment_ = false;
  currentFrames_ = 0;
  removeFiles();
  lastPicture_.reset();
  cancelled_ = true;
  if (completion) completion();
}

void RecordSession::beginSegment(gfx::Size videoSize, int64_t bitRate, double frameRate) {
  if (cancelled_ || isRecordingSegment()) return;
  Mp4WriterSettings settings;
  settings.width = int(videoSize.width);
  settings.height = int(videoSize.height);
  settings.videoBitRate = bitRate;
  settings.frameRate = frameRate;
  settings.audioChannels = kAudioChannels;
  settings.audioSampleRate = kAudioSampleRate;
  settings.audioBitRate = kAudioBitRate;
  settings.container = fileType_ == "mov" ? "mov" : "mp4";
  frameRate_ = frameRate > 0 ? frameRate : 30;
  currentFrames_ = 0;
  lastPicture_.reset();
  writing_ = newFile("segment");
  std::optional<base::Error> error;
  writer_ = Mp4Writer::open(writing_, settings, &error);
  // The take goes on (the recorder's clock and bar do not depend on the disk) but is not kept.
  failedSegment_ = !writer_;
  if (error) error_ = error;
}

void RecordSession::appendFrame(const gfx::ImagePtr& picture) {
  if (!isRecordingSegment()) return;
  if (picture) lastPicture_ = picture;
  ++currentFrames_;
  if (!writer_) return;
  const gfx::ImagePtr shown = lastPicture_ ? lastPicture_ : gfx::Image::filled(2, 2, gfx::Color::blackColor());
  if (!writer_->append(*shown)) {
    error_ = writer_->finish();
    writer_.reset();
    failedSegment_ = true;
  }
}

void RecordSession::endSegment() {
  if (!isRecordingSegment()) return;
  if (writer_ && currentFrames_ > 0) {
    if (auto failure = writer_->finish()) {
      error_ = failure;
    } else {
      segments_.push_back({writing_, double(currentFrames_) / frameRate_});
    }
  }
  writer_.reset();
  failedSegment_ = false;
  currentFrames_ = 0;
}

}  // namespace services
