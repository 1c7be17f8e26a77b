/*
 * Checks the image helpers against small bitmaps whose pixels are known. numberedImage holds 1 to
 * 8 in its red channel, row by row, as the Up case shows. Against these bitmaps the tests check
 * orientation fixing, cutting sub-images in bitmap pixels, four scaling modes with their canvases,
 * colour dots, masks, overlays, and the shared default pictures. The results are read back through
 * redChannel and pixelAt. Null inputs are checked beside each helper.
 */
#include <gtest/gtest.h>

#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQColorToImage.h"
#include "core/ui/theme/VQImage.h"
#include "core/ui/theme/VQImageScale.h"
#include "platform/testing/TestImages.h"

using gfx::Color;
using gfx::Image;
using gfx::ImageOrientation;
using gfx::Pixel;
using testing_support::numberedImage;
using testing_support::redChannel;

namespace {

// Transparent black: what canvas areas that received no drawing must read.
const Pixel kClear{0, 0, 0, 0};

}  // namespace

// Each case gives the red-channel rows that the upright copy must show for a 4 × 2 numbered bitmap
// stored with that orientation.
TEST(VQImageTest, UprightCopiesForTheEightOrientations) {
  struct Case {
    ImageOrientation orientation;
    std::vector<std::vector<int>> upright;
  } cases[] = {
      {ImageOrientation::Up, {{1, 2, 3, 4}, {5, 6, 7, 8}}},
      {ImageOrientation::Down, {{8, 7, 6, 5}, {4, 3, 2, 1}}},
      {ImageOrientation::Left, {{4, 8}, {3, 7}, {2, 6}, {1, 5}}},
      {ImageOrientation::Right, {{5, 1}, {6, 2}, {7, 3}, {8, 4}}},
      {ImageOrientation::UpMirrored, {{4, 3, 2, 1}, {8, 7, 6, 5}}},
      {ImageOrientation::DownMirrored, {{5, 6, 7, 8}, {1, 2, 3, 4}}},
      {ImageOrientation::LeftMirrored, {{1, 5}, {2, 6}, {3, 7}, {4, 8}}},  // first row becomes first column
      {ImageOrientation::RightMirrored, {{8, 4}, {7, 3}, {6, 2}, {5, 1}}},
  };
  for (const Case& c : cases) {
    // The source is made at scale 2, yet the result is expected at scale 1, so its size in points
    // equals its pixel count.
    gfx::ImagePtr fixed = VQImageScale::rotateFixImage(numberedImage(c.orientation, 2));
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->orientation(), ImageOrientation::Up);
    EXPECT_EQ(fixed->scale(), 1);  // the point scale is not kept
    EXPECT_EQ(redChannel(fixed), c.upright) << int(c.orientation);
    // At scale 1 the width in points is the number of columns, which is 2 for the four turned
    // cases and 4 for the rest.
    EXPECT_EQ(fixed->size().width, double(c.upright[0].size()));
  }
  // A portrait photo stored turned: 32 × 24 pixels of orientation right becomes 24 × 32 points.
  gfx::ImagePtr photo = Image::filled(32, 24, Color::whiteColor(), 3)->withScale(3, ImageOrientation::Right);
  // The turned photo's 32 × 24 pixels swap to 24 × 32, and at scale 1 they are also its points.
  EXPECT_EQ(VQImageScale::rotateFixImage(photo)->size(), (gfx::Size{24, 32}));
  EXPECT_EQ(VQImageScale::rotateFixImage(nullptr), nullptr);
  // Already upright at scale 1 (an album's photo, most often): nothing to copy.
  const gfx::ImagePtr upright = numberedImage(ImageOrientation::Up, 1);
  // Pointer equality: an image already upright at scale 1 comes back as the same object, not a
  // copy.
  EXPECT_EQ(VQImageScale::rotateFixImage(upright), upright);
}

TEST(VQImageTest, SubImagesAreCutFromTheBitmap) {
  gfx::ImagePtr image = numberedImage(ImageOrientation::Up, 2);
  // The rectangle is in bitmap pixels, not points: on the scale-2 image, columns 1–2 of both rows
  // give {2,3},{6,7}.
  EXPECT_EQ(redChannel(VQImageScale::getSubImage(image, {1, 0, 2, 2})), (std::vector<std::vector<int>>{{2, 3}, {6, 7}}));
  // Made whole outwards and cut to the bitmap.
  EXPECT_EQ(redChannel(VQImageScale::getSubImage(image, {2.5, 0.5, 10, 0.2})), (std::vector<std::vector<int>>{{3, 4}}));
  EXPECT_EQ(VQImageScale::getSubImage(image, {1, 0, 2, 2})->scale(), 1);
  // Rectangles wholly outside the bitmap, past its end or before its origin, give null rather than
  // an empty image.
  EXPECT_EQ(VQImageScale::getSubImage(image, {10, 10, 2, 2}), nullptr);
  EXPECT_EQ(VQImageScale::getSubImage(image, {-5, -5, 3, 3}), nullptr);
}

// Each case gives the canvas size and where the red lands for a 200 × 100 picture asked into 100 ×
// 100. Mode 0 fits it at half size, 100 × 50, centred at y 25..75 on the full canvas. Mode 1 fills
// and crops. Mode 2 shrinks the canvas to the fitted 100 × 50. Mode 3 returns a fully covered 200
// × 100 canvas.
TEST(VQImageTest, ScalingInFourModes) {
  gfx::ImagePtr image = Image::filled(200, 100, Color::redColor());
  struct Case {
    int mode;
    gfx::Size canvas;
    gfx::Rect drawn;  // where the red lands, in canvas pixels
  } cases[] = {
      {0, {100, 100}, {0, 25, 100, 50}},
      {1, {100, 100}, {0, 0, 100, 100}},
      {2, {100, 50}, {0, 0, 100, 50}},
      {3, {200, 100}, {0, 0, 200, 100}},
  };
  for (const Case& c : cases) {
    gfx::ImagePtr scaled = VQImageScale::scaleToSize(image, {100, 100}, c.mode);
    ASSERT_TRUE(scaled) << c.mode;
    EXPECT_EQ(scaled->size(), c.canvas) << c.mode;
    EXPECT_EQ(scaled->scale(), 1);
    // These probe just inside the top and bottom edges of the drawn area on its middle column.
    EXPECT_EQ(scaled->pixelAt(int(c.drawn.midX()), int(c.drawn.minY()) + 1).r, 255) << c.mode;
    EXPECT_EQ(scaled->pixelAt(int(c.drawn.midX()), int(c.drawn.maxY()) - 1).a, 255) << c.mode;
    // Only the letterboxed mode 0 leaves bands; the pixel at (50, 5) lies above its drawn band at
    // y 25.
    if (c.drawn.minY() > 0) {
      EXPECT_EQ(scaled->pixelAt(50, 5), kClear);
    }
  }
  // An unknown mode and a zero-width target both give null.
  EXPECT_EQ(VQImageScale::scaleToSize(image, {100, 100}, 7), nullptr);
  EXPECT_EQ(VQImageScale::scaleToSize(image, {0, 100}, 0), nullptr);

  // Fill crops both sides: the middle of a left-blue, right-green picture shows, its edges do not.
  std::vector<uint8_t> halves;
  // The stripes are blue for x < 10, green for x ≥ 30 and red in between. Filling 20 × 20 scales
  // the 40 × 10 picture by max(20/40, 20/10) = 2 to 80 × 20. The centred crop then drops 30 pixels
  // per side, leaving only source columns 15..25, so both edge columns are red.
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 40; ++x) {
      if (x < 10) halves.insert(halves.end(), {0, 0, 255, 255});
      else if (x >= 30) halves.insert(halves.end(), {0, 255, 0, 255});
      else halves.insert(halves.end(), {255, 0, 0, 255});
    }
  }
  gfx::ImagePtr filled = VQImageScale::scaleToSize(Image::make(40, 10, halves), {20, 20}, 1);
  for (int x : {0, 19}) EXPECT_EQ(filled->pixelAt(x, 10), (Pixel{255, 0, 0, 255})) << x;

  // A picture stored turned is scaled by how it is shown, not squashed.
  gfx::ImagePtr turned = Image::filled(200, 100, Color::redColor())->withScale(1, ImageOrientation::Right);
  gfx::ImagePtr fitted = VQImageScale::scaleToSize(turned, {100, 100}, 2);
  EXPECT_EQ(fitted->size(), (gfx::Size{50, 100}));
  EXPECT_EQ(fitted->pixelAt(25, 50).a, 255);
}

TEST(VQImageTest, ColourImagesMasksAndOverlays) {
  // The colour image is a single opaque pixel with the theme's 231, 30, 30.
  gfx::ImagePtr dot = VQColorToImage::createImageWithColor(VQColor::themeColor());
  EXPECT_EQ(dot->size(), (gfx::Size{1, 1}));
  EXPECT_EQ(dot->pixelAt(0, 0), (Pixel{231, 30, 30, 255}));

  // The mask keeps the shape's alpha, paints it in the colour, and keeps size and scale.
  std::vector<uint8_t> shape = {0, 0, 0, 255, 9, 9, 9, 0, 200, 10, 10, 128, 0, 0, 0, 0};
  gfx::ImagePtr masked = VQColorToImage::imageMaskedWithColor(Image::make(2, 2, shape, 2), Color::blueColor());
  EXPECT_EQ(masked->scale(), 2);
  EXPECT_EQ(masked->size(), (gfx::Size{1, 1}));
  EXPECT_EQ(masked->pixelAt(0, 0), (Pixel{0, 0, 255, 255}));
  EXPECT_EQ(masked->pixelAt(1, 0).a, 0);
  // A tolerance of one allows rounding at half alpha; the shape's own 200, 10, 10 is replaced by
  // the blue.
  EXPECT_NEAR(masked->pixelAt(0, 1).a, 128, 1);
  EXPECT_EQ(masked->pixelAt(0, 1).b, 255);
  EXPECT_EQ(VQColorToImage::imageMaskedWithColor(nullptr, Color::blueColor()), nullptr);

  // The overlay is drawn at twice its size, centred: a 10 × 10 mark covers 20 × 20 of a 40 × 30 cover.
  gfx::ImagePtr cover = Image::filled(80, 60, Color::greenColor(), 2);
  gfx::ImagePtr mark = Image::filled(10, 10, Color::redColor());
  gfx::ImagePtr composed = VQImage::addImage(mark, cover);
  EXPECT_EQ(composed->size(), (gfx::Size{40, 30}));
  EXPECT_EQ(composed->scale(), 1);
  const Pixel green{0, 255, 0, 255}, red{255, 0, 0, 255};
  EXPECT_EQ(composed->pixelAt(9, 15), green);
  EXPECT_EQ(composed->pixelAt(10, 15), red);
  EXPECT_EQ(composed->pixelAt(29, 24), red);
  EXPECT_EQ(composed->pixelAt(30, 15), green);
  EXPECT_EQ(composed->pixelAt(20, 4), green);
  EXPECT_EQ(composed->pixelAt(20, 5), red);
  // A missing cover gives null, while a missing mark leaves the cover's picture unchanged.
  EXPECT_EQ(VQImage::addImage(mark, nullptr), nullptr);
  EXPECT_EQ(VQImage::addImage(nullptr, cover)->pixelAt(20, 15), green);
}

TEST(VQImageTest, SharedPictures) {
  gfx::ImagePtr cover = VQImage::defaultListCoverImage();
  ASSERT_TRUE(cover);
  EXPECT_GE(cover->size().width, 40);
  EXPECT_GT(cover->size().width, cover->size().height);
  // No default avatar picture is provided, so callers get null.
  EXPECT_EQ(VQImage::defaultAvatarImage(), nullptr);
}
