/*
 * Tests gfx::scaledToCover. It shrinks a picture's pixels by one factor, the larger of the
 * box-to-picture ratios on the two axes, so that the result still covers the box. When no
 * shrinking is needed it returns the very same picture, and the point size is kept at any factor.
 * The box is given in shown orientation, and each output pixel averages the source area it covers,
 * weighting colour by alpha.
 */
#include "platform/gfx/ImageResampling.h"

#include <gtest/gtest.h>

namespace {

// Each picture has the same opaque colour, so pixelAt(0, 0) has to survive averaging unchanged.
// withScale attaches the orientation.
gfx::ImagePtr picture(int width, int height, double scale = 1, gfx::ImageOrientation orientation = gfx::ImageOrientation::Up) {
  return gfx::Image::filled(width, height, gfx::Color::rgb255(10, 20, 30), scale)->withScale(scale, orientation);
}

TEST(ImageResampling, ScalesDownToCoverTheBoxKeepingProportionsAndPointSize) {
  struct Case {
    const char* what;
    int width, height;
    gfx::ImageOrientation orientation;
    int boxWidth, boxHeight;
    int expectWidth, expectHeight;  // 0: the same picture back
  } cases[] = {
      {"wide picture, square box: the height decides", 1000, 400, gfx::ImageOrientation::Up, 100, 100, 250, 100},
      {"tall picture, wide box: the width decides", 300, 1200, gfx::ImageOrientation::Up, 150, 50, 150, 600},
      {"stored on its side: the box turns with it", 1000, 400, gfx::ImageOrientation::Right, 100, 200, 250, 100},
      {"already small enough", 80, 60, gfx::ImageOrientation::Up, 100, 100, 0, 0},
      {"exactly the box", 100, 100, gfx::ImageOrientation::Up, 100, 100, 0, 0},
      {"no box", 1000, 400, gfx::ImageOrientation::Up, 0, 0, 0, 0},
      {"a box of one pixel", 1000, 10, gfx::ImageOrientation::Up, 1, 1, 100, 1},
  };
  // For 1000 × 400 into 100 × 100, the factor is max(0.1, 0.25) = 0.25, which gives 250 × 100. For
  // a one-pixel box, 1000 × 10 gives max(0.001, 0.1) = 0.1, which gives 100 × 1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto image = picture(c.width, c.height, 2, c.orientation);
    const auto scaled = gfx::scaledToCover(image, c.boxWidth, c.boxHeight);
    if (c.expectWidth == 0) {
      EXPECT_EQ(scaled, image);
      continue;
    }
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->pixelWidth(), c.expectWidth);
    EXPECT_EQ(scaled->pixelHeight(), c.expectHeight);
    EXPECT_EQ(scaled->orientation(), c.orientation);
    EXPECT_NEAR(scaled->size().width, image->size().width, 1e-9) << "shown as big as before";
    // Pixel height is rounded to whole pixels, so the shown height may move by up to a point.
    EXPECT_NEAR(scaled->size().height, image->size().height, 1.0);
    EXPECT_EQ(scaled->pixelAt(0, 0), (gfx::Pixel{10, 20, 30, 255}));
  }
  EXPECT_EQ(gfx::scaledToCover(nullptr, 10, 10), nullptr);
}

TEST(ImageResampling, EachPixelAveragesWhatItCoversWithoutBleedingTransparentColour) {
  // 4 × 2: a red and a blue column pair on the left, opaque red beside transparent green on the right.
  const std::vector<uint8_t> rgba = {
      255, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0, 255, 0, 255, 0, 0,  //
      255, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0, 255, 0, 255, 0, 0,  //
  };
  const auto image = gfx::Image::make(4, 2, rgba);
  const auto scaled = gfx::scaledToCover(image, 2, 1);
  ASSERT_TRUE(scaled);
  ASSERT_EQ(scaled->pixelWidth(), 2);
  ASSERT_EQ(scaled->pixelHeight(), 1);
  // Red and blue average to 127.5 in each channel, which is rounded to 128.
  EXPECT_EQ(scaled->pixelAt(0, 0), (gfx::Pixel{128, 0, 128, 255}));
  // The transparent pixel adds only to alpha, (255 + 0) / 2 ≈ 128, so the colour stays pure red.
  EXPECT_EQ(scaled->pixelAt(1, 0), (gfx::Pixel{255, 0, 0, 128})) << "the transparent green is not mixed in";

  // A size that does not divide: 3 → 2 weighs the middle column half to each side.
  std::vector<uint8_t> columns;
  for (int row = 0; row < 3; ++row)
    for (uint8_t grey : {0, 90, 180}) columns.insert(columns.end(), {grey, grey, grey, 255});
  // Each output column covers 1.5 input columns. The left one gives (0 + 90 × 0.5) / 1.5 = 30 and
  // the right one gives (90 × 0.5 + 180) / 1.5 = 150.
  const auto two = gfx::scaledToCover(gfx::Image::make(3, 3, columns), 2, 2);
  ASSERT_TRUE(two);
  ASSERT_EQ(two->pixelWidth(), 2);
  EXPECT_EQ(two->pixelAt(0, 0), (gfx::Pixel{30, 30, 30, 255}));
  EXPECT_EQ(two->pixelAt(1, 0), (gfx::Pixel{150, 150, 150, 255}));
}

}  // namespace
