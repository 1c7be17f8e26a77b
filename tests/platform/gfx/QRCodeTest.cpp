#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/gfx/BitmapContext.h"
#include "platform/gfx/QRCode.h"
#include "tests/support/OtherLibrary.h"
#include "tests/support/ScopedEnvironment.h"

namespace {

bool onlyBlackAndWhite(const gfx::Image& image) {
  for (int y = 0; y < image.pixelHeight(); ++y) {
    for (int x = 0; x < image.pixelWidth(); ++x) {
      const gfx::Pixel p = image.pixelAt(x, y);
      const bool black = p == gfx::Pixel{0, 0, 0, 255};
      const bool white = p == gfx::Pixel{255, 255, 255, 255};
      if (!black && !white) return false;
    }
  }
  return true;
}

}  // namespace

TEST(QRCode, ImagesOfTextsDecodeBackToTheTextInHardBlackAndWhite) {
  const struct {
    std::string text;
    gfx::Size size;
  } cases[] = {
      {"http://127.0.0.1:8931/v3_1/Branch/Qrcode?code=B1001", {500, 500}},
      {"扫描支部二维码查看支部基本信息", {500, 500}},
      {"x", {123, 123}},              // a size that is no multiple of the module count
      {std::string(600, 'q'), {777, 777}},  // a large symbol
      {"wide", {640, 320}},           // the whole size is filled, stretched
      {"20261214", {200, 200}},       // digits only
      {std::string("\x00\xff\x80\x81 raw", 8), {300, 300}},  // bytes that are no text come back as they went in
  };
  for (const auto& c : cases) {
    const gfx::ImagePtr image = gfx::QRCode::encode(c.text, c.size);
    ASSERT_TRUE(image) << c.text;
    EXPECT_EQ(image->pixelWidth(), static_cast<int>(c.size.width));
    EXPECT_EQ(image->pixelHeight(), static_cast<int>(c.size.height));
    EXPECT_EQ(image->scale(), 1);
    EXPECT_TRUE(onlyBlackAndWhite(*image)) << c.text;
    if (c.size.width != c.size.height) continue;  // a stretched symbol is not for reading
    const auto codes = gfx::QRCode::decode(*image);
    ASSERT_EQ(codes.size(), 1u) << c.text;
    EXPECT_EQ(codes[0].type, gfx::CodeType::QR);
    EXPECT_EQ(codes[0].text, c.text);
  }
}

TEST(QRCode, ModulesAreSquareBlocksWithAQuietZone) {
  const std::string text = "x";
  const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  const gfx::ImagePtr modules = gfx::QRCode::moduleImage(data);
  ASSERT_TRUE(modules);
  EXPECT_EQ(modules->pixelWidth(), 21 + 2);  // version 1 and one module of quiet zone each side
  for (int i = 0; i < modules->pixelWidth(); ++i) {
    EXPECT_EQ(modules->pixelAt(i, 0), (gfx::Pixel{255, 255, 255, 255}));
    EXPECT_EQ(modules->pixelAt(0, i), (gfx::Pixel{255, 255, 255, 255}));
  }
  EXPECT_EQ(modules->pixelAt(1, 1), (gfx::Pixel{0, 0, 0, 255}));  // the finder pattern's corner

  // At 10 pixels a module, every 10 × 10 block has the colour of its module: no blurred edges.
  const gfx::ImagePtr big = gfx::QRCode::encode(data, {230, 230});
  for (int y = 0; y < 230; ++y)
    for (int x = 0; x < 230; ++x) ASSERT_EQ(big->pixelAt(x, y), modules->pixelAt(x / 10, y / 10)) << x << "," << y;
}

TEST(QRCode, RefusesWhatCannotBeMade) {
  EXPECT_FALSE(gfx::QRCode::encode("text", {0, 500}));
  EXPECT_FALSE(gfx::QRCode::encode(std::string(8000, 'x'), {500, 500}));  // beyond the largest symbol
}

TEST(QRCode, PicturesWithoutCodesAndSeveralCodes) {
  EXPECT_TRUE(gfx::QRCode::decode(*gfx::Image::filled(200, 200, gfx::Color::whiteColor())).empty());

  // Two codes side by side on one picture are both found.
  gfx::BitmapContext context({520, 260}, 1, true);
  context.setFillColor(gfx::Color::whiteColor());
  context.fillRect({0, 0, 520, 260});
  context.drawImage(gfx::QRCode::encode("left", {230, 230}), {10, 15, 230, 230});
  context.drawImage(gfx::QRCode::encode("right", {230, 230}), {280, 15, 230, 230});
  std::set<std::string> texts;
  for (const auto& code : gfx::QRCode::decode(*context.makeImage())) texts.insert(code.text);
  EXPECT_EQ(texts, (std::set<std::string>{"left", "right"}));
}

TEST(QRCode, ACodeOnAPhotoLikePictureIsFoundWhereItIs) {
  // Smooth colour gradients with fine grain, as a camera sees a table top.
  const int width = 640, height = 480;
  std::vector<uint8_t> photo(size_t(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &photo[(size_t(y) * width + x) * 4];
      const int grain = int((uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u) >> 27);  // 0...31
      p[0] = uint8_t(std::min(255, 90 + x / 5 + grain));
      p[1] = uint8_t(std::min(255, 60 + y / 4 + grain));
      p[2] = uint8_t(std::min(255, 40 + (x + y) / 8 + grain));
      p[3] = 255;
    }
  }
  gfx::BitmapContext context({double(width), double(height)}, 1, true);
  context.drawImage(gfx::Image::make(width, height, std::move(photo)), {0, 0, double(width), double(height)});
  const gfx::Rect placed{350, 120, 220, 220};
  context.drawImage(gfx::QRCode::encode("扫描支部二维码 B1001", placed.size), placed);

  const auto codes = gfx::QRCode::decode(*context.makeImage());
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0].type, gfx::CodeType::QR);
  EXPECT_EQ(codes[0].text, "扫描支部二维码 B1001");
  EXPECT_TRUE(placed.contains(codes[0].bounds)) << codes[0].bounds.x() << "," << codes[0].bounds.y();
  EXPECT_GT(codes[0].bounds.width(), placed.width() / 2);
}

// Without a usable QR module nothing is made or found, and why is said; the module the build made
// is used again once the variable is gone.
TEST(QRCode, AMissingOrBrokenModuleMakesAndReadsNothingAndSaysWhy) {
  const gfx::ImagePtr picture = gfx::QRCode::encode("B1001", {200, 200});  // with the real module
  ASSERT_TRUE(picture);
  const auto notALibrary = base::Device::documents() / "text.so";
  ASSERT_TRUE(base::FileSystem::writeAtomically(notALibrary, "not a shared library"));
  struct Case {
    const char* name;
    std::string module;
    std::string reason;  // part of what unavailableReason() says
  };
  const std::string absent = (base::Device::documents() / "absent.so").string();
  for (const Case& c : {Case{"missing", absent, absent}, Case{"not a library", notALibrary.string(), notALibrary.string()},
                        Case{"no entry", testing_support::someOtherLibrary(), ": no lumora_qr_library"}}) {
    SCOPED_TRACE(c.name);
    testing_support::ScopedEnvironment environment;
    environment.set(gfx::QRCode::kModuleVariable, c.module);
    EXPECT_EQ(gfx::QRCode::moduleFile(), c.module);
    EXPECT_NE(gfx::QRCode::unavailableReason().find(c.reason), std::string::npos) << gfx::QRCode::unavailableReason();
    EXPECT_FALSE(gfx::QRCode::encode("B1001", {200, 200}));
    const std::string text = "x";
    EXPECT_FALSE(gfx::QRCode::moduleImage(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
    EXPECT_TRUE(gfx::QRCode::decode(*picture).empty());
  }

  EXPECT_EQ(gfx::QRCode::unavailableReason(), "");
  const auto codes = gfx::QRCode::decode(*picture);
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0].text, "B1001");
}
