/*
 * Runs one export per session on a background worker: the status moves from Unknown to Waiting
 * when exportAsynchronously is accepted, then to Exporting, and ends as Completed, Failed or
 * Cancelled. run() checks source, output path, preset and container in that order, then either
 * copies the source file for Passthrough or transcodes it with the preset's width and bit rate.
 * fail() stores the error under the mutex before setting the status, so a caller that sees Failed
 * finds the error. A process-wide counter counts accepted exports.
 */
#include "platform/services/VideoExportSession.h"

#include <cstring>

#include "platform/base/Background.h"
#include "platform/base/FileSystem.h"
#include "platform/services/ServiceJournal.h"
#include "platform/services/VideoAsset.h"
#include "platform/services/VideoTranscode.h"

namespace services {

namespace {

std::atomic<int> gExportsStarted{0};

struct PresetSettings {
  int maxWidth;
  int64_t bitRate;
};

std::optional<PresetSettings> settingsOf(const std::string& preset) {
  // HighestQuality passes 0 for both width and bit rate; an unknown name gives none, which run()
  // rejects unless it is Passthrough.
  if (preset == VideoExportPreset::LowQuality) return PresetSettings{224, 256000};
  if (preset == VideoExportPreset::MediumQuality) return PresetSettings{480, 1000000};
  if (preset == VideoExportPreset::HighestQuality) return PresetSettings{0, 0};
  return std::nullopt;
}

std::string containerOf(const std::string& fileType) {
  // An unknown file type gives an empty text, which run() rejects.
  if (fileType == VideoFileType::MPEG4) return "mp4";
  if (fileType == VideoFileType::QuickTimeMovie) return "mov";
  return {};
}

}  // namespace

std::vector<std::string> VideoExportSession::exportPresetsCompatibleWithAsset(const VideoAsset& asset) {
  // A playable asset gets all four presets, Passthrough included, though run() accepts Passthrough
  // only into an MPEG-4 file.
  if (!asset.isPlayable()) return {};
  return {VideoExportPreset::LowQuality, VideoExportPreset::MediumQuality, VideoExportPreset::HighestQuality,
          VideoExportPreset::Passthrough};
}

std::shared_ptr<VideoExportSession> VideoExportSession::make(std::shared_ptr<const VideoAsset> asset,
                                                             std::string preset) {
  auto session = std::make_shared<VideoExportSession>();
  session->asset_ = std::move(asset);
  session->preset_ = std::move(preset);
  return session;
}

int VideoExportSession::exportsStarted() { return gExportsStarted; }

std::optional<base::Error> VideoExportSession::error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

void VideoExportSession::exportAsynchronously(std::function<void()> completion) {
  VideoExportStatus expected = VideoExportStatus::Unknown;
  // Only the first call on a session is accepted; later calls find the status no longer Unknown
  // and return without calling their completion.
  if (!status_.compare_exchange_strong(expected, VideoExportStatus::Waiting)) return;
  ++gExportsStarted;
  ServiceJournal::shared().record("VideoExportSession.export");
  auto self = shared_from_this();
  base::runInBackground([self, completion = std::move(completion)] {
    self->run();
    // The completion runs on the background worker right after run(); it reads the result from the
    // session's status and error.
    if (completion) completion();
  });
}

void VideoExportSession::fail(base::Error error) {
  {
    std::lock_guard lock(mutex_);
    error_ = std::move(error);
  }
  status_ = VideoExportStatus::Failed;
}

void VideoExportSession::run() {
  // A cancel set before the worker started ends the export without touching the output.
  if (cancelled_) {
    status_ = VideoExportStatus::Cancelled;
    return;
  }
  status_ = VideoExportStatus::Exporting;
  if (!asset_ || !asset_->isPlayable()) {
    return fail(base::Error(kErrorDomain, kErrorExportFailed, "无法完成操作：来源不是视频"));
  }
  if (outputURL.empty() || !outputURL.has_filename()) {
    return fail(base::Error(kErrorDomain, kErrorInvalidOutput, "无法完成操作：输出位置无效"));
  }
  // An existing file at the output is never overwritten; the export fails instead.
  if (base::FileSystem::exists(outputURL)) {
    return fail(base::Error(kErrorDomain, kErrorFileAlreadyExists, "无法存储：文件已存在"));
  }
  const std::string container = containerOf(outputFileType);
  const auto settings = settingsOf(preset_);
  const bool passthrough = preset_ == VideoExportPreset::Passthrough;
  // The source keeps its own container on passthrough; ours are MPEG-4.
  if (container.empty() || (!settings && !passthrough) || (passthrough && container != "mp4")) {
    return fail(base::Error(kErrorDomain, kErrorPresetNotApplicable, "无法完成操作：预设不适用于此视频"));
  }
  if (!base::FileSystem::createDirectories(outputURL.parent_path())) {
    return fail(base::Error(kErrorDomain, kErrorExportFailed, "无法完成操作：不能写入文件"));
  }
  if (passthrough) {
    // A failed copy removes whatever reached the output, so a later export on the same path does
    // not fail on an existing file.
    if (!base::FileSystem::copy(asset_->path(), outputURL)) {
      base::FileSystem::remove(outputURL);
      return fail(base::Error(kErrorDomain, kErrorExportFailed, "无法完成操作：不能写入文件"));
    }
  } else {
    TranscodeOptions options;
    options.maxWidth = settings->maxWidth;
    options.videoBitRate = settings->bitRate;
    options.fastStart = shouldOptimizeForNetworkUse;
    options.container = container;
    // The transcode gets no progress callback and polls the cancel flag.
    auto failure = transcodeVideo({asset_->path()}, outputURL, options, {}, [this] { return bool(cancelled_); });
    // Cancellation is checked before the failure, so an export cancelled mid-way ends Cancelled
    // even if the transcode also reported an error.
    if (cancelled_) {
      status_ = VideoExportStatus::Cancelled;
      return;
    }
    if (failure) {
      return fail(base::Error(kErrorDomain, kErrorExportFailed, "无法完成操作：" + failure->localizedDescription()));
    }
  }
  status_ = VideoExportStatus::Completed;
}

}  // namespace services
