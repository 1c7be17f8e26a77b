#include "platform/services/RecordSession.h"

#include <algorithm>
#include <atomic>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/RunLoop.h"
#include "platform/services/Mp4Writer.h"
#include "platform/services/SerialWork.h"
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

// A segment as the worker writes it: only the worker touches the writer and the last picture; the
// main thread reads the rest on the turn after the segment is written.
struct RecordSession::Take {
  std::filesystem::path file;
  std::unique_ptr<Mp4Writer> writer;
  gfx::ImagePtr lastPicture;
  std::optional<base::Error> error;
  bool written = false;
};

RecordSession::~RecordSession() {
  *dropped_ = true;
  if (encoding_) encoding_->waitUntilIdle();
  take_.reset();
  removeFiles();
}

std::filesystem::path RecordSession::newFile(const std::string& kind) {
  return base::Device::tmp() / ("record-" + std::to_string(id_) + "-" + kind + "-" + std::to_string(++filesMade_) +
                                ".mp4");
}

void RecordSession::removeFiles() {
  for (const auto& segment : segments_) base::FileSystem::remove(segment.file);
  for (const auto& file : begun_) base::FileSystem::remove(file);
  for (const auto& file : joined_) base::FileSystem::remove(file);
  segments_.clear();
  begun_.clear();
  joined_.clear();
  joinedAsset_.reset();
  joinedSegments_ = 0;
}

double RecordSession::duration() const {
  double total = writingDuration_;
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
  *dropped_ = true;
  if (encoding_) encoding_->waitUntilIdle();  // what is left is skipped: only a frame under way is waited for
  take_.reset();
  recordingSegment_ = false;
  currentFrames_ = 0;
  writingDuration_ = 0;
  removeFiles();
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
  recordingSegment_ = true;
  take_ = std::make_shared<Take>();
  take_->file = newFile("segment");
  begun_.push_back(take_->file);
  if (!encoding_) encoding_ = SerialWork::make();
  // A file that cannot be made does not stop the take (the recorder's clock and bar do not depend on
  // the disk), but the segment is not kept; its error is told when it ends.
  encoding_->add([take = take_, settings, dropped = dropped_] {
    if (!*dropped) take->writer = Mp4Writer::open(take->file, settings, &take->error);
  });
}

void RecordSession::appendFrame(const gfx::ImagePtr& picture) {
  if (!isRecordingSegment()) return;
  ++currentFrames_;
  encoding_->add([take = take_, picture, dropped = dropped_] {
    if (picture) take->lastPicture = picture;
    if (*dropped || !take->writer) return;
    const gfx::ImagePtr shown =
        take->lastPicture ? take->lastPicture : gfx::Image::filled(2, 2, gfx::Color::blackColor());
    if (!take->writer->append(*shown)) {
      take->error = take->writer->finish();
      take->writer.reset();
    }
  });
}

void RecordSession::endSegment(std::function<void()> ended) {
  if (!isRecordingSegment()) {
    // Answered after a segment still being written has joined the others.
    auto answer = [ended = std::move(ended)]() mutable {
      base::RunLoop::main().post([ended = std::move(ended)] {
        if (ended) ended();
      });
    };
    if (encoding_) encoding_->add(std::move(answer));
    else answer();
    return;
  }
  const double duration = double(currentFrames_) / frameRate_;
  const bool anyFrames = currentFrames_ > 0;
  recordingSegment_ = false;
  currentFrames_ = 0;
  writingDuration_ += duration;
  std::weak_ptr<RecordSession> weak = weak_from_this();
  encoding_->add([take = std::move(take_), anyFrames, duration, weak, dropped = dropped_,
                  ended = std::move(ended)]() mutable {
    if (!*dropped && take->writer && anyFrames) {
      take->error = take->writer->finish();
      take->written = !take->error;
    }
    take->writer.reset();
    base::RunLoop::main().post([take = std::move(take), duration, weak, ended = std::move(ended)] {
      if (auto self = weak.lock()) self->segmentWritten(*take, duration);
      if (ended) ended();
    });
  });
}

void RecordSession::segmentWritten(const Take& take, double duration) {
  if (cancelled_) return;  // its file went with the others
  writingDuration_ = std::max(0.0, writingDuration_ - duration);
  if (take.error) error_ = take.error;
  if (take.written) segments_.push_back({take.file, duration});
}

}  // namespace services
