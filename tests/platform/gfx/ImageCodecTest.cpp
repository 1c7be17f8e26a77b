/*
 * Exercises gfx::Image's codecs end to end. PNG and JPEG pictures are encoded and decoded again, a
 * JPEG's EXIF orientation is read, WebP is decoded through the library loaded at run time, and
 * damaged bytes are refused. Image::named looks pictures up under the bundle's images folder,
 * preferring @2x files, and caches them. A preload on a worker thread is shared with the main
 * thread, and WebP fails when the library variable points at nothing. The named-image tests each
 * write files under base::Device::root() / "bundle" and point the main bundle there before asking
 * for anything.
 */
#include <gtest/gtest.h>
#include <webp/encode.h>

#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/base/Bundle.h"
#include "platform/base/Device.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/ImagePreload.h"
#include "platform/gfx/WebPLibrary.h"
#include "tests/support/ScopedEnvironment.h"

using gfx::Image;
using gfx::ImageOrientation;
using gfx::Pixel;

namespace {

// A 3 × 2 picture with a different colour in every pixel and one half-transparent pixel.
gfx::ImagePtr sample() {
  // Rows are stored top to bottom with four bytes per pixel, so each row here is 12 bytes. The
  // pixel with alpha 128 shows that partial transparency survives a lossless round trip.
  std::vector<uint8_t> rgba = {
      255, 0, 0, 255,   0, 255, 0, 255,   0, 0, 255, 255,  //
      10, 20, 30, 255,  200, 100, 50, 128, 255, 255, 255, 255,
  };
  return Image::make(3, 2, rgba);
}

// A JPEG with an EXIF APP1 segment whose orientation tag holds the value, inserted after SOI.
std::vector<uint8_t> withExifOrientation(std::vector<uint8_t> jpeg, uint16_t value) {
  std::vector<uint8_t> tiff = {'M', 'M', 0, 42, 0, 0, 0, 8,                 // big-endian header, IFD at 8
                               0, 1,                                        // one entry
                               0x01, 0x12, 0, 3, 0, 0, 0, 1, uint8_t(value >> 8), uint8_t(value), 0, 0,
                               0, 0, 0, 0};                                 // no next IFD
  std::vector<uint8_t> app1 = {'E', 'x', 'i', 'f', 0, 0};
  app1.insert(app1.end(), tiff.begin(), tiff.end());
  // A JPEG segment length counts its own two length bytes and the payload, but not the FF E1
  // marker in front of it.
  uint16_t length = uint16_t(app1.size() + 2);
  std::vector<uint8_t> segment = {0xFF, 0xE1, uint8_t(length >> 8), uint8_t(length)};
  segment.insert(segment.end(), app1.begin(), app1.end());
  // Offset 2 is just past the two-byte SOI marker, so the EXIF segment becomes the first segment
  // the decoder meets.
  jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
  return jpeg;
}

}  // namespace

TEST(ImageCodecTest, PngRoundTripKeepsEveryPixelExactly) {
  gfx::ImagePtr image = sample();
  std::vector<uint8_t> png = image->pngData();
  EXPECT_EQ(Image::sniffFormat(png), gfx::ImageFormat::Png);
  // Decoding at scale 2 makes the 3 × 2 pixel picture 1.5 × 1 points, which is checked below.
  gfx::ImagePtr back = Image::decode(png, 2);
  ASSERT_TRUE(back);
  // PNG is lossless, so the bytes must match exactly, including the half-transparent alpha.
  EXPECT_EQ(std::vector<uint8_t>(back->rgba().begin(), back->rgba().end()),
            std::vector<uint8_t>(image->rgba().begin(), image->rgba().end()));
  EXPECT_EQ(back->scale(), 2);
  EXPECT_EQ(back->size(), (gfx::Size{1.5, 1}));
}

TEST(ImageCodecTest, JpegRoundTripIsCloseAndQualityMatters) {
  gfx::ImagePtr image = Image::filled(32, 32, gfx::Color::rgb255(231, 30, 30));
  std::vector<uint8_t> high = image->jpegData(0.9);
  std::vector<uint8_t> low = image->jpegData(0.1);
  ASSERT_FALSE(high.empty());
  EXPECT_EQ(Image::sniffFormat(high), gfx::ImageFormat::Jpeg);
  gfx::ImagePtr back = Image::decode(high);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixelWidth(), 32);
  Pixel p = back->pixelAt(16, 16);
  // JPEG is lossy, so each channel only has to come within 4 of the colour that was encoded.
  EXPECT_NEAR(p.r, 231, 4);
  EXPECT_NEAR(p.g, 30, 4);
  EXPECT_EQ(p.a, 255);
  EXPECT_EQ(back->orientation(), ImageOrientation::Up);

  // A noisy picture shows the quality in the size.
  std::vector<uint8_t> noise(64 * 64 * 4);
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = (i % 4 == 3) ? 255 : uint8_t((i * 7919) % 251);
  gfx::ImagePtr noisy = Image::make(64, 64, noise);
  // A flat colour compresses to nearly the same size at any quality, so varying bytes are needed
  // to make quality visible in the output size.
  EXPECT_GT(noisy->jpegData(0.9).size(), noisy->jpegData(0.1).size());
  // Alpha is flattened over black.
  gfx::ImagePtr half = Image::filled(8, 8, gfx::Color::rgba(1, 1, 1, 0.5));
  // White at alpha 0.5 over black gives about 255 × 0.5 = 127.5, so a value near 128 is expected.
  // Quality 1 keeps the JPEG error small.
  Pixel flattened = Image::decode(half->jpegData(1))->pixelAt(4, 4);
  EXPECT_NEAR(flattened.r, 128, 3);
  EXPECT_EQ(flattened.a, 255);
}

TEST(ImageCodecTest, JpegExifOrientationBecomesTheImageOrientation) {
  std::vector<uint8_t> jpeg = Image::filled(4, 2, gfx::Color::whiteColor())->jpegData(0.8);
  struct Case {
    uint16_t exif;
    ImageOrientation orientation;
  } cases[] = {{1, ImageOrientation::Up},           {3, ImageOrientation::Down},
               {6, ImageOrientation::Right},        {8, ImageOrientation::Left},
               {2, ImageOrientation::UpMirrored},   {5, ImageOrientation::LeftMirrored},
               {7, ImageOrientation::RightMirrored}, {4, ImageOrientation::DownMirrored}};
  for (const Case& c : cases) {
    // withExifOrientation takes its argument by value, so every case inserts one fresh segment
    // into the unmodified JPEG.
    gfx::ImagePtr image = Image::decode(withExifOrientation(jpeg, c.exif));
    ASSERT_TRUE(image) << c.exif;
    EXPECT_EQ(image->orientation(), c.orientation) << c.exif;
  }
  gfx::ImagePtr right = Image::decode(withExifOrientation(jpeg, 6));
  // With EXIF value 6 the stored 4 × 2 pixels are shown turned, so width and height swap in the
  // point size.
  EXPECT_EQ(right->size(), (gfx::Size{2, 4}));  // shown turned
  EXPECT_EQ(right->pixelWidth(), 4);          // stored as taken
}

TEST(ImageCodecTest, WebPDecodes) {
  gfx::ImagePtr image = sample();
  uint8_t* output = nullptr;
  // The WebP data is made with libwebp itself, losslessly, with a row stride of 3 pixels × 4
  // bytes. Because of that the decoded pixels can be compared exactly.
  size_t size = WebPEncodeLosslessRGBA(image->rgba().data(), 3, 2, 3 * 4, &output);
  ASSERT_GT(size, 0u);
  std::vector<uint8_t> webp(output, output + size);
  // The encoder's buffer belongs to libwebp and is freed with WebPFree only after it has been
  // copied into the vector.
  WebPFree(output);
  EXPECT_EQ(Image::sniffFormat(webp), gfx::ImageFormat::WebP);
  gfx::ImagePtr back = Image::decode(webp);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixelWidth(), 3);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(back->pixelAt(x, y), image->pixelAt(x, y)) << x << "," << y;
  }
}

TEST(ImageCodecTest, BrokenDataDecodesToNothing) {
  std::vector<uint8_t> png = sample()->pngData();
  std::vector<uint8_t> jpeg = sample()->jpegData(0.5);
  // The cases are empty input, plain text, half a PNG, the first 20 bytes of a JPEG, and a
  // RIFF/WEBP header with no chunk data behind it.
  std::vector<uint8_t> cases[] = {
      {},
      {'h', 'e', 'l', 'l', 'o'},
      std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2),
      std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 20),
      {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', ' '},
  };
  // The byte count in the message identifies which case failed.
  for (const auto& bytes : cases) EXPECT_EQ(Image::decode(bytes), nullptr) << bytes.size();
  EXPECT_EQ(Image::fromFile(base::Device::root() / "missing.png"), nullptr);
}

TEST(ImageCodecTest, NamedImagesComeFromTheBundlesImagesFolder) {
  std::filesystem::path resources = base::Device::root() / "bundle";
  // Expression.bundle is an ordinary folder inside images, and it is reached below through a name
  // with a slash.
  std::filesystem::create_directories(resources / "images" / "Expression.bundle");
  auto write = [&](const std::string& name, const gfx::ImagePtr& image) {
    std::vector<uint8_t> png = image->pngData();
    std::ofstream(resources / "images" / name, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  };
  write("icon.png", Image::filled(10, 10, gfx::Color::redColor()));
  write("icon@2x.png", Image::filled(20, 20, gfx::Color::blueColor()));
  write("plain.png", Image::filled(7, 3, gfx::Color::greenColor()));
  write("Expression.bundle/emo_001@2x.png", Image::filled(8, 8, gfx::Color::greenColor()));
  std::filesystem::create_directories(base::Device::root() / "outside");
  base::Bundle::main().setResourcesPath(resources);

  gfx::ImagePtr icon = Image::named("icon");
  ASSERT_TRUE(icon);
  // The blue pixel and the 10 × 10 point size show that the 20 × 20 @2x file was chosen over the
  // red icon.png.
  EXPECT_EQ(icon->scale(), 2);  // the @2x form is preferred
  EXPECT_EQ(icon->size(), (gfx::Size{10, 10}));
  EXPECT_EQ(icon->pixelAt(0, 0), (Pixel{0, 0, 255, 255}));
  // Getting the same pointer back shows the second lookup came from the cache.
  EXPECT_EQ(Image::named("icon"), icon);  // cached
  EXPECT_EQ(Image::named("plain")->scale(), 1);
  EXPECT_EQ(Image::named("Expression.bundle/emo_001.png")->size(), (gfx::Size{4, 4}));
  EXPECT_EQ(Image::named("Expression.bundle/emo_001")->size(), (gfx::Size{4, 4}));
  EXPECT_EQ(Image::named(""), nullptr);
  EXPECT_EQ(Image::named("nothing"), nullptr);
  // A name that climbs out of the images folder gives nothing, even though the folder it points
  // toward exists.
  EXPECT_EQ(Image::named("../../outside/x"), nullptr);
}

TEST(ImageCodecTest, FullScreenNamedPicturesAreNotKeptButSmallerOnesAre) {
  std::filesystem::path resources = base::Device::root() / "bundle";
  std::filesystem::create_directories(resources / "images");
  auto write = [&](const std::string& name, int width, int height) {
    std::vector<uint8_t> png = Image::filled(width, height, gfx::Color::redColor())->pngData();
    std::ofstream(resources / "images" / name, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  };
  write("banner.png", 750, 400);  // the widest picture the interface draws again and again
  write("launch.png", 640, 960);  // the smallest full-screen picture
  base::Bundle::main().setResourcesPath(resources);

  const gfx::ImagePtr banner = Image::named("banner");
  ASSERT_TRUE(banner);
  // The banner is kept: asking again returns the same object.
  EXPECT_EQ(Image::named("banner"), banner);

  gfx::ImagePtr launch = Image::named("launch");
  ASSERT_TRUE(launch);
  EXPECT_EQ(launch->pixelAt(320, 480), (Pixel{255, 0, 0, 255}));
  // The weak pointer expires only when no strong reference remains, including any held by the name
  // cache.
  const std::weak_ptr<const Image> held = launch;
  launch.reset();
  EXPECT_TRUE(held.expired()) << "the name cache keeps a full-screen picture";
  const gfx::ImagePtr again = Image::named("launch");
  ASSERT_TRUE(again);
  // The launch picture is decoded again from the file after it was dropped.
  EXPECT_EQ(again->pixelWidth(), 640);
}

// A picture decoded ahead on a worker and asked for on the main thread meanwhile is decoded once:
// the main thread waits for the worker's picture instead of decoding its own.
TEST(ImageCodecTest, APictureAskedForWhileAWorkerDecodesItIsDecodedOnceAndShared) {
  std::filesystem::path resources = base::Device::root() / "bundle";
  std::filesystem::create_directories(resources / "images");
  std::vector<uint8_t> png = Image::filled(30, 30, gfx::Color::blueColor())->pngData();
  std::ofstream(resources / "images" / "badge@2x.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), png.size());
  base::Bundle::main().setResourcesPath(resources);

  const std::thread::id mainThread = std::this_thread::get_id();
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::thread::id> decoders;
  bool waited = false, released = false;
  // The observer records which thread reports Decoding for "badge". The worker is held inside its
  // Decoding report until the main thread reports Waiting, or until released is set.
  gfx::observeNamedImages([&](std::string_view name, gfx::NamedImageEvent event) {
    if (name != "badge") return;
    std::unique_lock lock(mutex);
    if (event == gfx::NamedImageEvent::Waiting) {
      waited = true;
    } else {
      decoders.push_back(std::this_thread::get_id());
    }
    changed.notify_all();
    // The worker holds its decoding until the main thread has asked.
    if (event == gfx::NamedImageEvent::Decoding && std::this_thread::get_id() != mainThread)
      changed.wait(lock, [&] { return waited || released; });
  });

  // This starts the worker decode of "badge" that the main thread will then ask for.
  gfx::preloadNamedImages({"badge"});
  {
    std::unique_lock lock(mutex);
    // Blocking until the worker has reported Decoding makes sure the main thread's request
    // overlaps the worker's decode.
    changed.wait(lock, [&] { return !decoders.empty(); });
  }
  // This is expected to report Waiting, which frees the worker, and then to return the worker's
  // picture.
  const gfx::ImagePtr onMain = Image::named("badge");
  {
    std::lock_guard lock(mutex);
    // Setting released frees a worker that never saw Waiting, so a failing run still finishes
    // instead of hanging.
    released = true;
  }
  changed.notify_all();
  // Idle means any work queued for the main run loop has run before the cache is asked again.
  ASSERT_TRUE(base::RunLoop::main().waitUntil([] { return base::RunLoop::main().isIdle(); }));
  const gfx::ImagePtr again = Image::named("badge");

  // The lock is held while reading, because the observer may still be called on another thread.
  std::lock_guard lock(mutex);
  ASSERT_TRUE(onMain);
  EXPECT_EQ(onMain->pixelAt(0, 0), (Pixel{0, 0, 255, 255}));
  EXPECT_EQ(onMain->scale(), 2);
  ASSERT_EQ(decoders.size(), 1u) << "decoded on the main thread as well";
  EXPECT_NE(decoders.front(), mainThread);
  EXPECT_TRUE(waited);
  EXPECT_EQ(again, onMain) << "kept: the worker's picture is the one cached";
  EXPECT_EQ(decoders.size(), 1u);
}

// Without a usable WebP library WebP pictures read as damaged ones do, with why; PNG and JPEG, which
// are linked, are not touched. The library the system has is used again once the variable is gone.
TEST(ImageCodecTest, WithoutTheWebPLibraryItsPicturesAreUnreadableAndOthersAreNot) {
  const gfx::ImagePtr image = sample();
  uint8_t* output = nullptr;
  const size_t size = WebPEncodeLosslessRGBA(image->rgba().data(), 3, 2, 3 * 4, &output);
  ASSERT_GT(size, 0u);
  const std::vector<uint8_t> webp(output, output + size);
  WebPFree(output);

  // The path names a file that is never created, so loading a library from it fails.
  const std::string absent = (base::Device::documents() / "absent.so").string();
  {
    // The environment change lasts only to the end of this block. After that, WebP decoding works
    // again, as checked below.
    testing_support::ScopedEnvironment environment;
    environment.set(gfx::kWebPLibraryVariable, absent);
    EXPECT_EQ(Image::decode(webp), nullptr);
    std::string reason;
    // The failure reason has to name the path that could not be loaded.
    EXPECT_FALSE(gfx::WebPLibrary::get(&reason));
    EXPECT_NE(reason.find(absent), std::string::npos) << reason;
    // PNG and JPEG do not go through the WebP library, so they still decode while it is
    // unavailable.
    const gfx::ImagePtr png = Image::decode(image->pngData());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->pixelAt(1, 1), image->pixelAt(1, 1));
    EXPECT_TRUE(Image::decode(image->jpegData(0.9)));
  }

  const gfx::ImagePtr back = Image::decode(webp);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixelAt(2, 0), image->pixelAt(2, 0));
}
