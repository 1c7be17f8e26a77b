/*
 * Tests VideoFile, a value holding duration, size, audio settings and timed still frames. It
 * encodes to bytes and decodes back, and write and read do the same through a file. decode must
 * refuse anything but a whole, consistent encoding. scaledToMaxWidth shrinks only videos wider
 * than the limit. fileURL and filePathFromURL convert between paths and percent-encoded file URLs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Device.h"
#include "platform/services/VideoFile.h"

namespace {

// A 2-second clip: red from 0 seconds, blue from 1.5 seconds.
services::VideoFile twoPictureVideo() {
  services::VideoFile video;
  video.duration = 2;
  video.width = 32;
  video.height = 24;
  video.audioCodec = "aac";
  video.audioChannels = 1;
  video.frames = {{0, gfx::Image::filled(32, 24, gfx::Color::rgb255(255, 0, 0))},
                  {1.5, gfx::Image::filled(32, 24, gfx::Color::rgb255(0, 0, 255))}};
  return video;
}

TEST(VideoFile, WritesAndReadsBackTheParametersAndPictures) {
  const auto path = base::Device::documents() / "clip.mp4";
  ASSERT_TRUE(twoPictureVideo().write(path));
  auto read = services::VideoFile::read(path);
  ASSERT_TRUE(read);
  EXPECT_DOUBLE_EQ(read->duration, 2);
  EXPECT_EQ(read->width, 32);
  EXPECT_EQ(read->audioChannels, 1);
  ASSERT_EQ(read->frames.size(), 2u);
  struct Case {
    double time;
    gfx::Pixel pixel;
  };
  // frameAt gives the last frame starting at or before the time. So 1.49 is still red, 1.5 is
  // blue, and 9, past the end, keeps the last frame.
  for (const Case c : {Case{0, {255, 0, 0, 255}}, Case{1.49, {255, 0, 0, 255}}, Case{1.5, {0, 0, 255, 255}},
                       Case{9, {0, 0, 255, 255}}}) {
    EXPECT_EQ(read->frameAt(c.time)->pixelAt(0, 0), c.pixel) << c.time;
  }
}

TEST(VideoFile, AnythingButAWholeVideoIsRefused) {
  const std::string whole = twoPictureVideo().encode();
  std::string hugeLength = whole;
  hugeLength[8] = char(0x7F);  // the header claims two gigabytes
  std::string badPicture = whole;
  // XOR with 0x55 changes the byte whatever it held, so this encoding no longer decodes.
  badPicture[badPicture.size() - 20] ^= 0x55;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"other bytes", "not a video at all"},
      {"truncated", whole.substr(0, whole.size() - 10)},
      {"header only", whole.substr(0, 40)},
      {"huge length", hugeLength},
      {"corrupt picture", badPicture},
  };
  for (const auto& [name, bytes] : cases) EXPECT_FALSE(services::VideoFile::decode(bytes)) << name;
  EXPECT_TRUE(services::VideoFile::decode(whole));
}

TEST(VideoFile, ScalingKeepsNarrowVideosAndShrinksWideOnes) {
  auto video = twoPictureVideo();
  video.width = 1280;
  video.height = 960;
  video.frames = {{0, gfx::Image::filled(1280, 960, gfx::Color::whiteColor())}};
  // The 4:3 ratio is kept: 960 * 640 / 1280 = 480.
  auto scaled = video.scaledToMaxWidth(640);
  EXPECT_EQ(scaled.width, 640);
  EXPECT_EQ(scaled.height, 480);
  EXPECT_EQ(scaled.frames[0].image->pixelWidth(), 640);
  EXPECT_EQ(scaled.frames[0].image->pixelHeight(), 480);
  auto kept = scaled.scaledToMaxWidth(640);
  EXPECT_EQ(kept.width, 640);
  // A video already within the limit keeps the very same image object, not a redrawn copy.
  EXPECT_EQ(kept.frames[0].image, scaled.frames[0].image);
}

TEST(VideoFile, FileURLsRoundTripAndOtherAddressesNameNoFile) {
  const std::filesystem::path path = "/device/Library/Caches/feed video #1.mp4";
  // The space becomes %20 and the '#' becomes %23, so the whole name stays one path.
  EXPECT_EQ(services::fileURL(path), "file:///device/Library/Caches/feed%20video%20%231.mp4");
  EXPECT_EQ(services::filePathFromURL(services::fileURL(path)), path);
  // A bare absolute path passes through unchanged.
  EXPECT_EQ(services::filePathFromURL("/plain/path.mp4"), std::filesystem::path("/plain/path.mp4"));
  // Other schemes, relative names, a file URL with no path, and broken or cut percent escapes all
  // yield no path.
  for (const std::string url : {"http://host/a.mp4", "relative.mp4", "file://", "file:///bad%zz", "file:///cut%4", ""}) {
    EXPECT_FALSE(services::filePathFromURL(url)) << url;
  }
}

}  // namespace
