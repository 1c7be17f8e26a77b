/*
 * Runs an export on a background worker: run() checks the failure set by setFailure, then the
 * asset, presets and output folder, and hands the work to transcodeVideo, turning its progress
 * into report calls. The outcome passes through a shared slot to the completion. The failure
 * setting is one value for all exporters, guarded by its own mutex.
 */
#include "platform/services/ShortVideoExporter.h"

#include <algorithm>
#include <mutex>

#include "platform/base/Background.h"
#include "platform/base/FileSystem.h"
#include "platform/services/ServiceJournal.h"
#include "platform/services/VideoAsset.h"
#include "platform/services/VideoTranscode.h"

namespace services {

namespace {

std::mutex gFailureMutex;
std::optional<base::Error> gFailure;

}  // namespace

std::shared_ptr<ShortVideoExporter> ShortVideoExporter::make(std::shared_ptr<const VideoAsset> asset) {
  auto exporter = std::make_shared<ShortVideoExporter>();
  exporter->asset_ = std::move(asset);
  return exporter;
}

void ShortVideoExporter::setFailure(std::optional<base::Error> error) {
  std::lock_guard lock(gFailureMutex);
  gFailure = std::move(error);
}

void ShortVideoExporter::exportAsynchronously(std::function<void(std::optional<base::Error>)> completionOnMain) {
  ServiceJournal::shared().record("ShortVideoExporter.export");
  // The shared pointer keeps the exporter alive until the background job ends, so it must be owned
  // by a shared_ptr, as make gives.
  auto self = shared_from_this();
  // The background job writes the outcome here and the completion, called once the job has run,
  // reads it.
  auto result = std::make_shared<std::optional<base::Error>>();
  base::runInBackground([self, result] { *result = self->run(); },
                        [result, completionOnMain = std::move(completionOnMain)] {
                          if (completionOnMain) completionOnMain(*result);
                        });
}

void ShortVideoExporter::report(float progress) {
  // progress_ is atomic so progress() can be read from another thread while the job reports.
  progress_ = progress;
  if (auto d = delegate.lock()) d->exporterDidProgress(*this, progress);
}

std::optional<base::Error> ShortVideoExporter::run() {
  report(0);
  {
    std::lock_guard lock(gFailureMutex);
    // An injected failure wins over every other check and is returned before the asset is looked
    // at, with progress left at 0.
    if (gFailure) return gFailure;
  }
  if (!asset_ || !asset_->isPlayable()) return base::Error(kErrorDomain, kErrorNoVideo, "没有可导出的视频");
  // Only H.264 video is accepted; the audio codec matters only when the asset has a sound track,
  // so a silent asset passes with any audio preset.
  if (videoPreset.codec != "h264" || (audioPreset.codec != "aac" && asset_->info()->audioChannels > 0) ||
      (outputFileType != "mp4" && outputFileType != "mov")) {
    return base::Error(kErrorDomain, kErrorWriteFailed, "不支持的视频格式");
  }
  if (outputUrl.empty() || !base::FileSystem::createDirectories(outputUrl.parent_path())) {
    return base::Error(kErrorDomain, kErrorWriteFailed, "无法写入视频文件");
  }
  TranscodeOptions options;
  options.maxWidth = videoPreset.maxWidth;
  options.videoBitRate = videoPreset.averageBitRate;
  options.maxFrameRate = maxFrameRate;
  // A sound track is re-encoded with the audio preset (the sample rate stays the source's).
  if (asset_->info()->audioChannels > 0) options.audioChannels = std::max(1, audioPreset.channels);
  // A bit rate of 0 falls back to 64,000 bit/s.
  options.audioBitRate = audioPreset.bitRate > 0 ? audioPreset.bitRate : 64000;
  options.container = outputFileType;
  // The new file replaces an earlier export only once it is whole.
  if (auto failure = transcodeVideo({asset_->path()}, outputUrl, options,
                                    [this](float done) { report(0.05f + 0.9f * done); })) {
    return base::Error(kErrorDomain, kErrorWriteFailed, "无法写入视频文件：" + failure->localizedDescription());
  }
  report(1);
  return std::nullopt;
}

}  // namespace services
