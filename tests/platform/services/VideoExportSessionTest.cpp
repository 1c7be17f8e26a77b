/*
 * Tests asynchronous video export. A session takes an asset and a preset name, writes to outputURL
 * and runs its completion off the main thread, leaving a status and possibly an error. wideVideo
 * and noisyVideo build the source clips, and runExport waits for the completion and reports the
 * thread it ran on. The cases cover downscaling and fast start, refusing to overwrite, cancelling
 * before the start, per-preset sizes and bit-rate ceilings, passthrough byte copies, and presets
 * that cannot apply.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/RunLoop.h"
#include "platform/services/VideoAsset.h"
#include "platform/services/VideoExportSession.h"
#include "platform/services/Mp4Reader.h"
#include "tests/support/TestVideos.h"
#include "platform/testing/Wait.h"

namespace {

using services::VideoExportSession;
using services::VideoExportStatus;

// The clip is written only if absent and then reused: one white second at 960x720, which
// MediumQuality is expected to bring down to 480x360.
std::shared_ptr<services::VideoAsset> wideVideo() {
  const auto path = base::Device::documents() / "wide.mp4";
  if (!base::FileSystem::exists(path)) test_videos::write(path, {{gfx::Color::whiteColor(), 1}}, 960, 720);
  return services::VideoAsset::withPath(path);
}

// A second of changing noise: every frame costs the encoder all the bits it may spend.
std::shared_ptr<services::VideoAsset> noisyVideo() {
  const auto path = base::Device::documents() / "noise.mp4";
  services::Mp4WriterSettings settings;
  settings.width = 480;
  settings.height = 360;
  auto writer = services::Mp4Writer::open(path, settings);
  // Each byte is the top 8 bits of a linear congruential step. Every fourth byte is alpha and
  // stays 255, so only the colour is noise; 30 frames make the one-second duration checked later.
  uint32_t seed = 1;
  for (int frame = 0; frame < 30; ++frame) {
    std::vector<uint8_t> rgba(480 * 360 * 4);
    for (size_t i = 0; i < rgba.size(); ++i) {
      seed = seed * 1664525u + 1013904223u;
      rgba[i] = (i % 4 == 3) ? 255 : uint8_t(seed >> 24);
    }
    writer->append(*gfx::Image::make(480, 360, std::move(rgba)));
  }
  EXPECT_FALSE(writer->finish());
  return services::VideoAsset::withPath(path);
}

// Runs the export and waits for its completion; answers whether it came off the main thread.
bool runExport(const std::shared_ptr<VideoExportSession>& session) {
  // 0 means the completion has not run, 1 that it ran on the main thread, and 2 any other thread.
  // The counter is atomic and shared because the completion may run on another thread.
  auto done = std::make_shared<std::atomic<int>>(0);
  session->exportAsynchronously([done] { *done = base::RunLoop::main().isMainThread() ? 1 : 2; });
  EXPECT_TRUE(testing_support::waitUntil([done] { return *done != 0; }));
  return *done == 2;
}

TEST(VideoExportSession, ExportsOffTheMainThreadAndRefusesToOverwrite) {
  const auto output = base::Device::caches() / "out.mp4";
  auto session = VideoExportSession::make(wideVideo(), services::VideoExportPreset::MediumQuality);
  session->outputURL = output;
  session->shouldOptimizeForNetworkUse = true;
  // The output is expected at half size with its index at the front, since
  // shouldOptimizeForNetworkUse was set.
  EXPECT_TRUE(runExport(session));
  EXPECT_EQ(session->status(), VideoExportStatus::Completed);
  auto written = services::Mp4Reader::probe(output);
  ASSERT_TRUE(written);
  EXPECT_EQ(written->width, 480);
  EXPECT_EQ(written->height, 360);
  EXPECT_TRUE(written->fastStart);

  // The same output path, which now exists, must fail with FileAlreadyExists instead of
  // overwriting.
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
  // A file of plain text offers no presets, while the real video offers four.
  EXPECT_TRUE(VideoExportSession::exportPresetsCompatibleWithAsset(*services::VideoAsset::withPath(notVideo)).empty());
  EXPECT_EQ(VideoExportSession::exportPresetsCompatibleWithAsset(*wideVideo()).size(), 4u);

  auto session = VideoExportSession::make(wideVideo(), services::VideoExportPreset::HighestQuality);
  session->outputURL = base::Device::caches() / "cancelled.mp4";
  // Cancelling before the export begins still runs the completion; the session ends Cancelled and
  // writes no file.
  session->cancelExport();
  runExport(session);
  EXPECT_EQ(session->status(), VideoExportStatus::Cancelled);
  EXPECT_FALSE(base::FileSystem::exists(session->outputURL));
}

TEST(VideoExportSession, EachPresetHonoursItsSizeAndBitRateAndOneThatCannotApplyFails) {
  auto noisy = noisyVideo();
  ASSERT_TRUE(noisy->isPlayable());
  struct Case {
    const char* preset;
    const char* fileType;
    int width, height;
    int64_t maxBitRate;  // 0: no ceiling
    bool sameBytes;
  };
  const Case cases[] = {
      {services::VideoExportPreset::LowQuality, services::VideoFileType::MPEG4, 224, 168, 256000, false},
      {services::VideoExportPreset::MediumQuality, services::VideoFileType::MPEG4, 480, 360, 1000000, false},
      {services::VideoExportPreset::HighestQuality, services::VideoFileType::QuickTimeMovie, 480, 360, 0, false},
      {services::VideoExportPreset::Passthrough, services::VideoFileType::MPEG4, 480, 360, 0, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    auto session = VideoExportSession::make(noisy, c.preset);
    // Each case gets its own file, so none fails because its output already exists.
    session->outputURL = base::Device::caches() / ("preset-" + std::to_string(++n) + ".mp4");
    session->outputFileType = c.fileType;
    runExport(session);
    ASSERT_EQ(session->status(), VideoExportStatus::Completed) << c.preset;
    auto written = services::Mp4Reader::probe(session->outputURL);
    ASSERT_TRUE(written) << c.preset;
    EXPECT_EQ(written->width, c.width) << c.preset;
    EXPECT_EQ(written->height, c.height) << c.preset;
    EXPECT_NEAR(written->duration, 1, 1e-6) << c.preset;
    EXPECT_EQ(written->videoCodec, "h264") << c.preset;
    // The rate control may overshoot a little within its buffer.
    if (c.maxBitRate) {
      // For example, the LowQuality ceiling of 256000 allows up to 320000 bits per second.
      EXPECT_LE(written->videoBitRate, c.maxBitRate * 5 / 4) << c.preset;
    }
    if (c.sameBytes) {
      // Passthrough must copy the source byte for byte.
      EXPECT_EQ(base::FileSystem::readBytes(session->outputURL), base::FileSystem::readBytes(noisy->path()));
    }
  }

  struct Refused {
    const char* preset;
    const char* fileType;
  };
  // Two cases must fail with PresetNotApplicable and leave no file: an unknown preset name, and
  // Passthrough asked for a QuickTime movie.
  for (const Refused r : {Refused{"ExportPresetNoSuchThing", services::VideoFileType::MPEG4},
                          Refused{services::VideoExportPreset::Passthrough, services::VideoFileType::QuickTimeMovie}}) {
    auto session = VideoExportSession::make(noisy, r.preset);
    session->outputURL = base::Device::caches() / "refused.mp4";
    session->outputFileType = r.fileType;
    runExport(session);
    EXPECT_EQ(session->status(), VideoExportStatus::Failed) << r.preset;
    ASSERT_TRUE(session->error()) << r.preset;
    EXPECT_EQ(session->error()->code, VideoExportSession::kErrorPresetNotApplicable) << r.preset;
    EXPECT_FALSE(base::FileSystem::exists(session->outputURL)) << r.preset;
  }
}

}  // namespace
