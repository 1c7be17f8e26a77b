#include "platform/services/ShortVideoExporter.h"

#include <algorithm>
#include <mutex>

#include "platform/base/Background.h"
#include "platform/base/FileSystem.h"
#include "platform/services/ServiceJournal.h"
#include "platform/services/VideoAsset.h"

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
  auto self = shared_from_this();
  auto result = std::make_shared<std::optional<base::Error>>();
  base::runInBackground([self, result] { *result = self->run(); },
                        [result, completionOnMain = std::move(completionOnMain)] {
                          if (completionOnMain) completionOnMain(*result);
                        });
}

void ShortVideoExporter::report(float progress) {
  progress_ = progress;
  if (auto d = delegate.lock()) d->exporterDidProgress(*this, progress);
}

std::optional<base::Error> ShortVideoExporter::run() {
  report(0);
  {
    std::lock_guard lock(gFailureMutex);
    if (gFailure) return gFailure;
  }
  if (!asset_ || !asset_->isPlayable()) return base::Error(kErrorDomain, kErrorNoVideo, "没有可导出的视频");
  base::FileSystem::remove(outputUrl);  // the kit replaces an earlier export
  report(0.25f);

  VideoFile video = asset_->video()->scaledToMaxWidth(videoPreset.maxWidth);
  report(0.5f);
  video.videoCodec = videoPreset.codec;
  video.videoBitRate = videoPreset.averageBitRate;
  if (maxFrameRate > 0) video.frameRate = std::min(video.frameRate, maxFrameRate);
  if (video.audioSampleRate > 0 || !video.audioCodec.empty()) {
    video.audioCodec = audioPreset.codec;  // the sample rate stays the source's
    video.audioChannels = audioPreset.channels;
    video.audioBitRate = audioPreset.bitRate;
  }
  video.container = outputFileType;
  report(0.75f);
  if (outputUrl.empty() || !base::FileSystem::createDirectories(outputUrl.parent_path()) || !video.write(outputUrl)) {
    return base::Error(kErrorDomain, kErrorWriteFailed, "无法写入视频文件");
  }
  report(1);
  return std::nullopt;
}

}  // namespace services
