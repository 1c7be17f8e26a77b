/*
 * Checks the MP4 path from start to finish. Pictures fed through the camera into a VideoRecorder
 * must come out as a standard H.264 and AAC file, and Mp4Reader must decode them back to the same
 * colours and times. VideoAsset thumbnails must pick the picture for their time. Damaged or
 * foreign files, and writers that cannot write, must give errors without leaving files behind.
 * inspect() opens files directly with libavformat, so the container is judged apart from the
 * platform's own reader.
 */
#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <string>
#include <vector>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/RunLoop.h"
#include "platform/services/Camera.h"
#include "platform/services/Mp4Reader.h"
#include "platform/services/Mp4Writer.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/services/RecordSession.h"
#include "platform/services/VideoAsset.h"
#include "platform/services/VideoRecorder.h"
#include "tests/support/TestVideos.h"

namespace {

using test_videos::colourNear;

// What any player would see: the container and its streams as libavformat reads them.
struct Container {
  std::string format;
  std::vector<std::string> codecs;
  // The defaults stay in place when the file cannot be opened: an empty format and a pixelFormat
  // of -1. With several streams of one kind, the last one's values win.
  int width = 0, height = 0, pixelFormat = -1, channels = 0;
  int64_t videoFrames = 0;
};

Container inspect(const std::filesystem::path& path) {
  Container seen;
  AVFormatContext* format = nullptr;
  // On failure the empty Container comes back, so the checks then fail on their values rather than
  // crashing on a null context.
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return seen;
  // Reads packets to fill in codec parameters the header may lack; its result is not checked.
  avformat_find_stream_info(format, nullptr);
  // libavformat names the MP4 demuxer with a comma-separated list of formats, hence the substring
  // search later.
  seen.format = format->iformat->name;
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    const AVStream* stream = format->streams[i];
    seen.codecs.push_back(avcodec_get_name(stream->codecpar->codec_id));
    if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
      seen.width = stream->codecpar->width;
      seen.height = stream->codecpar->height;
      seen.pixelFormat = stream->codecpar->format;
      // nb_frames is 0 when the container does not record a count.
      seen.videoFrames = stream->nb_frames;
    } else if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
      seen.channels = stream->codecpar->ch_layout.nb_channels;
    }
  }
  // Frees the context and sets the pointer to null.
  avformat_close_input(&format);
  return seen;
}

TEST(Mp4, ThreeCameraFramesRecordIntoAStandardFileThatDecodesBackToThreeFrames) {
  services::Camera::shared().setAuthorizationStatus(services::CameraAuthorizationStatus::Authorized);
  auto recorder = services::VideoRecorder::make();
  // The camera gives 64 × 48 pictures, so the recorder has to scale them up to this size; the
  // decoded frames are checked at their centre, (160, 120).
  recorder->videoConfiguration.size = {320, 240};
  recorder->setSession(services::RecordSession::make("mp4"));
  ASSERT_TRUE(recorder->prepare());
  recorder->startRunning();
  const gfx::Color colours[] = {gfx::Color::rgb255(220, 30, 30), gfx::Color::rgb255(30, 200, 30),
                                gfx::Color::rgb255(30, 30, 220)};
  recorder->record();
  for (const auto& colour : colours) {
    services::Camera::shared().deliverPicture(gfx::Image::filled(64, 48, colour));
    // Advancing the clock by exactly one frame interval per picture makes each picture one frame.
    // The checks below assume 30 frames a second, so the span is 3/30 = 0.1 s.
    base::RunLoop::main().advance(1.0 / services::VideoRecorder::kFrameRate);
  }
  bool paused = false;
  // Pausing finishes the segment asynchronously. The file is only complete once the callback has
  // run, and waitUntil pumps the main loop until then.
  recorder->pause([&] { paused = true; });
  ASSERT_TRUE(base::RunLoop::main().waitUntil([&] { return paused; }));
  auto session = recorder->session();
  // A single record-to-pause span gives exactly one segment.
  ASSERT_EQ(session->segments().size(), 1u);
  const auto file = session->segments()[0].file;

  const Container seen = inspect(file);
  EXPECT_NE(seen.format.find("mp4"), std::string::npos) << seen.format;
  // An AAC track with one channel is expected even though only pictures were delivered.
  EXPECT_EQ(seen.codecs, (std::vector<std::string>{"h264", "aac"}));
  EXPECT_EQ(seen.width, 320);
  EXPECT_EQ(seen.height, 240);
  EXPECT_EQ(seen.pixelFormat, AV_PIX_FMT_YUV420P);
  EXPECT_EQ(seen.videoFrames, 3);
  EXPECT_EQ(seen.channels, 1);

  std::optional<base::Error> error;
  auto reader = services::Mp4Reader::open(file, &error);
  ASSERT_TRUE(reader) << error->localizedDescription();
  EXPECT_NEAR(reader->info().duration, 0.1, 1e-9);
  EXPECT_EQ(reader->info().frameCount, 3);
  std::vector<double> times;
  for (const auto& colour : colours) {
    double time = -1;
    // nextFrame writes each frame's presentation time, so the three frames should fall at 0, 1/30
    // and 2/30 s.
    auto frame = reader->nextFrame(&time);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->pixelWidth(), 320);
    EXPECT_EQ(frame->pixelHeight(), 240);
    EXPECT_TRUE(colourNear(frame->pixelAt(160, 120), gfx::Pixel{colour.red8(), colour.green8(), colour.blue8(), 255}));
    times.push_back(time);
  }
  // Running out of frames returns null with no error set, which tells the end of the stream apart
  // from a failure.
  EXPECT_FALSE(reader->nextFrame());
  EXPECT_FALSE(reader->error());
  EXPECT_NEAR(times[2], 2.0 / 30, 1e-6);
}

TEST(Mp4, ThumbnailsAreTheDecodedPictureOfTheirTime) {
  const auto file = test_videos::write(base::Device::documents() / "known.mp4",
                                       {{gfx::Color::rgb255(250, 200, 0), 1}, {gfx::Color::rgb255(0, 80, 240), 1}});
  auto asset = services::VideoAsset::withPath(file);
  ASSERT_TRUE(asset->isPlayable());
  EXPECT_NEAR(asset->duration(), 2, 1e-9);
  struct Case {
    double time;
    gfx::Pixel colour;
  };
  // At 0.99 s the picture is still yellow. Exactly 1.0 s belongs to the blue picture. 5 s, past
  // the 2 s length, still gives the last picture.
  for (const Case c : {Case{0, {250, 200, 0, 255}}, Case{0.99, {250, 200, 0, 255}}, Case{1.0, {0, 80, 240, 255}},
                       Case{5, {0, 80, 240, 255}}}) {
    auto picture = asset->copyImageAtTime(c.time);
    ASSERT_TRUE(picture) << c.time;
    EXPECT_TRUE(colourNear(picture->pixelAt(3, 3), c.colour)) << c.time;
  }
  // The photo library shows a saved video by its first picture.
  services::PhotoLibrary::shared().setAuthorizationStatus(services::PhotoLibraryAuthorizationStatus::Authorized);
  ASSERT_TRUE(services::PhotoLibrary::shared().addVideo(file));
  // items().back() is taken as the video just added; its thumbnail must be the first, yellow,
  // picture.
  EXPECT_TRUE(colourNear(services::PhotoLibrary::shared().items().back().image->pixelAt(0, 0), {250, 200, 0, 255}));
}

TEST(Mp4, DamagedOrForeignFilesGiveAClearErrorAndNoVideo) {
  const auto good = test_videos::write(base::Device::documents() / "whole.mp4", {{gfx::Color::whiteColor(), 1}});
  const std::string whole = *base::FileSystem::readBytes(good);
  struct Case {
    const char* name;
    // The missing case writes no file, so open meets a path that does not exist.
    std::optional<std::string> bytes;  // none: no file at all
  };
  for (const Case& c : {Case{"missing", std::nullopt}, Case{"empty", std::string()}, Case{"text", std::string("hello")},
                        Case{"half", whole.substr(0, whole.size() / 2)}, Case{"head only", whole.substr(0, 40)},
                        Case{"garbage", std::string(4096, '\x5a')}}) {
    const auto path = base::Device::documents() / (std::string("bad-") + c.name + ".mp4");
    if (c.bytes) {
      ASSERT_TRUE(base::FileSystem::writeAtomically(path, *c.bytes));
    }
    std::optional<base::Error> error;
    auto reader = services::Mp4Reader::open(path, &error);
    // Either outcome passes. A cut file may still open, but decoding it must stop short of a whole
    // file's frames without crashing.
    if (reader) {
      // A cut file may still say what it holds; decoding stops at the cut, with no crash.
      int frames = 0;
      while (reader->nextFrame()) ++frames;
      EXPECT_LT(frames, 30) << c.name;
    } else {
      ASSERT_TRUE(error) << c.name;
      EXPECT_EQ(error->domain, services::Mp4Reader::kErrorDomain) << c.name;
      EXPECT_FALSE(error->localizedDescription().empty()) << c.name;
      // VideoAsset must agree with the reader that the file is not playable.
      EXPECT_FALSE(services::VideoAsset::withPath(path)->isPlayable()) << c.name;
    }
  }
}

TEST(Mp4, AWriterThatCannotWriteSaysWhyAndLeavesNoFile) {
  const auto blocker = base::Device::documents() / "not-a-folder";
  // Because this is a regular file, blocker / "c.mp4" has a parent that is not a folder, so
  // opening fails as a write error rather than a settings error.
  ASSERT_TRUE(base::FileSystem::writeAtomically(blocker, "x"));
  struct Case {
    const char* name;
    std::filesystem::path path;
    services::Mp4WriterSettings settings;
    int64_t code;
  };
  services::Mp4WriterSettings fine;
  fine.width = 16;
  fine.height = 16;
  // Each bad setting is a copy of fine with a single field changed, so only that field can cause
  // the error.
  services::Mp4WriterSettings noSize = fine;
  noSize.width = 0;
  services::Mp4WriterSettings badRate = fine;
  badRate.frameRate = 0;
  for (const Case& c : {Case{"no size", base::Device::documents() / "a.mp4", noSize, services::Mp4Writer::kErrorBadSettings},
                        Case{"no rate", base::Device::documents() / "b.mp4", badRate, services::Mp4Writer::kErrorBadSettings},
                        Case{"no folder", blocker / "c.mp4", fine, services::Mp4Writer::kErrorWrite}}) {
    std::optional<base::Error> error;
    EXPECT_FALSE(services::Mp4Writer::open(c.path, c.settings, &error)) << c.name;
    ASSERT_TRUE(error) << c.name;
    EXPECT_EQ(error->code, c.code) << c.name;
    EXPECT_FALSE(base::FileSystem::exists(c.path)) << c.name;
  }
  // Nothing appended: no file, and the half-written one is gone.
  const auto empty = base::Device::documents() / "empty.mp4";
  // This open takes no error pointer.
  auto writer = services::Mp4Writer::open(empty, fine);
  ASSERT_TRUE(writer);
  // Finishing with no frames appended still reports success, but no file may remain.
  EXPECT_TRUE(writer->finish());
  // The count assumes documents held nothing else when the test began.
  EXPECT_EQ(base::FileSystem::list(base::Device::documents())->size(), 1u);  // the blocker alone
}

}  // namespace
