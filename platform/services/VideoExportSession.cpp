#include "platform/services/VideoExportSession.h"

#include <cstring>

#include "platform/base/Background.h"
#include "platform/base/FileSystem.h"
#include "platform/services/ServiceJournal.h"
#include "platform/services/VideoAsset.h"

namespace services {

namespace {

std::atomic<int> gExportsStarted{0};

int maxWidthOf(const std::string& preset) {
  if (preset == VideoExportPreset::LowQuality) return 224;
  if (preset == VideoExportPreset::MediumQuality) return 480;
  return 0;  // highest quality and passthrough keep the size
}

}  // namespace

std::vector<std::string> VideoExportSession::exportPresetsCompatibleWithAsset(const VideoAsset& asset) {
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
  if (!status_.compare_exchange_strong(expected, VideoExportStatus::Waiting)) return;
  ++gExportsStarted;
  ServiceJournal::shared().record("VideoExportSession.export");
  auto self = shared_from_this();
  base::runInBackground([self, completion = std::move(completion)] {
    self->run();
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
  if (base::FileSystem::exists(outputURL)) {
    return fail(base::Error(kErrorDomain, kErrorFileAlreadyExists, "无法存储：文件已存在"));
  }
  VideoFile video = asset_->video()->scaledToMaxWidth(maxWidthOf(preset_));
  video.container = outputFileType == VideoFileType::MPEG4 ? "mp4" : "mov";
  video.optimizedForNetworkUse = shouldOptimizeForNetworkUse;
  if (cancelled_) {
    status_ = VideoExportStatus::Cancelled;
    return;
  }
  if (!base::FileSystem::createDirectories(outputURL.parent_path()) || !video.write(outputURL)) {
    return fail(base::Error(kErrorDomain, kErrorExportFailed, "无法完成操作：不能写入文件"));
  }
  status_ = VideoExportStatus::Completed;
}

}  // namespace services
