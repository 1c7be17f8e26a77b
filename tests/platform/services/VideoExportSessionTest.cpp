#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/RunLoop.h"
#include "platform/services/VideoAsset.h"
#include "platform/services/VideoExportSession.h"
#include "platform/services/VideoFile.h"

namespace {

using services::VideoExportSession;
using services::VideoExportStatus;

std::shared_ptr<services::VideoAsset> wideVideo() {
  services::VideoFile video;
  video.duration = 1;
  video.width = 960;
  video.height = 720;
  video.frames = {{0, gfx::Image::filled(960, 720, gfx::Color::whiteColor())}};
  return services::VideoAsset::withVideo(video);
}

// Runs the export and waits for its completion; answers whether it came off the main thread.
bool runExport(const std::shared_ptr<VideoExportSession>& session) {
  auto done = std::make_shared<std::atomic<int>>(0);
  session->exportAsynchronously([done] { *done = base::RunLoop::main().isMainThread() ? 1 : 2; });
  EXPECT_TRUE(base::RunLoop::main().waitUntil([done] { return *done != 0; }));
  return *done == 2;
}

TEST(VideoExportSession, ExportsOffTheMainThreadAndRefusesToOverwrite) {
  const auto output = base::Device::caches() / "out.mp4";
  auto session = VideoExportSession::make(wideVideo(), services::VideoExportPreset::MediumQuality);
  session->outputURL = output;
  session->shouldOptimizeForNetworkUse = true;
  EXPECT_TRUE(runExport(session));
  EXPECT_EQ(session->status(), VideoExportStatus::Completed);
  auto written = services::VideoFile::read(output);
  ASSERT_TRUE(written);
  EXPECT_EQ(written->width, 480);
  EXPECT_EQ(written->height, 360);
  EXPECT_TRUE(written->optimizedForNetworkUse);

  auto again = VideoExportSession::make(wideVideo(), services::VideoExportPreset::MediumQuality);
  again->outputURL = output;
  runExport(again);
  EXPECT_EQ(again->status(), VideoExportStatus::Failed);
  ASSERT_TRUE(again->error());
  EXPECT_EQ(again->error()->code, VideoExportSession::kErrorFileAlreadyExists);
}

TEST(VideoExportSession, OnlyVideosHavePresetsAndCancellingEndsAsCancelled) {
  const auto notVideo = base::Device::documents() / "text.mp4";
  ASSERT_TRUE(base::FileSystem::writeAtomically(notVideo, "hello"));
  EXPECT_TRUE(VideoExportSession::exportPresetsCompatibleWithAsset(*services::VideoAsset::withPath(notVideo)).empty());
  EXPECT_EQ(VideoExportSession::exportPresetsCompatibleWithAsset(*wideVideo()).size(), 4u);

  auto session = VideoExportSession::make(wideVideo(), services::VideoExportPreset::HighestQuality);
  session->outputURL = base::Device::caches() / "cancelled.mp4";
  session->cancelExport();
  runExport(session);
  EXPECT_EQ(session->status(), VideoExportStatus::Cancelled);
  EXPECT_FALSE(base::FileSystem::exists(session->outputURL));
}

}  // namespace
