#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/gfx/BitmapContext.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/RecordingContext.h"
#include "platform/testing/TestImages.h"
#include "tests/support/OtherLibrary.h"
#include "tests/support/ScopedEnvironment.h"

using gfx::BitmapContext;
using gfx::Color;
using gfx::Image;
using gfx::ImageOrientation;
using gfx::Pixel;
using gfx::Rect;
using testing_support::numberedImage;
using testing_support::redChannel;

namespace {

const Pixel kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kClear{0, 0, 0, 0};

}  // namespace

TEST(DrawingContextTest, FillsClearsAndClipsAtTheContextsScale) {
  BitmapContext context({10, 5}, 2);
  ASSERT_EQ(context.pixelWidth(), 20);
  context.setFillColor(Color::redColor());
  context.fillRect({0, 0, 10, 5});
  context.clearRect({0, 0, 5, 5});
  context.saveState();
  context.clipToRect({7.5, 0, 2.5, 5});
  context.setFillColor(Color::blueColor());
  context.fillRect({0, 0, 10, 5});
  context.restoreState();
  context.translate(5, 0);
  context.fillRect({0, 0, 1, 1});  // red again after restore, moved by the translation
  gfx::ImagePtr image = context.makeImage();
  EXPECT_EQ(image->scale(), 2);
  EXPECT_EQ(image->size(), (gfx::Size{10, 5}));
  EXPECT_EQ(image->pixelAt(9, 5), kClear);
  EXPECT_EQ(image->pixelAt(12, 5), kRed);
  EXPECT_EQ(image->pixelAt(15, 5), kBlue);
  EXPECT_EQ(image->pixelAt(19, 9), kBlue);
  EXPECT_EQ(image->pixelAt(10, 0), kRed);
}

TEST(DrawingContextTest, PathsArcsAndAlpha) {
  BitmapContext context({20, 20}, 1);
  context.setFillColor(Color::blackColor());
  // A half disc below the centre line: clockwise from 0 to pi sweeps the lower half on screen.
  context.fillPath(gfx::Path::arc({10, 10}, 8, 0, std::numbers::pi, true).close());
  gfx::ImagePtr image = context.makeImage();
  EXPECT_EQ(image->pixelAt(10, 15).a, 255);
  EXPECT_EQ(image->pixelAt(10, 5).a, 0);

  BitmapContext faded({4, 4}, 1, true);
  faded.setAlpha(0.5);
  faded.setFillColor(Color::blackColor());
  faded.fillRect({0, 0, 4, 4});
  Pixel p = faded.makeImage()->pixelAt(1, 1);
  EXPECT_NEAR(p.r, 127, 1);  // half black over the opaque context's white
  EXPECT_EQ(p.a, 255);

  BitmapContext stroked({10, 10}, 1);
  stroked.setStrokeColor(Color::redColor());
  stroked.setLineWidth(2);
  stroked.strokeLine({0, 5}, {10, 5});
  EXPECT_EQ(stroked.makeImage()->pixelAt(5, 4), kRed);
  EXPECT_EQ(stroked.makeImage()->pixelAt(5, 2), kClear);
}

TEST(DrawingContextTest, DrawnImagesAreShownUpright) {
  // Where the stored pixel numbered 1 (top left) and 4 (top right) appear, per orientation.
  struct Case {
    ImageOrientation orientation;
    std::vector<std::vector<int>> upright;
  } cases[] = {
      {ImageOrientation::Up, {{1, 2, 3, 4}, {5, 6, 7, 8}}},
      {ImageOrientation::Down, {{8, 7, 6, 5}, {4, 3, 2, 1}}},
      {ImageOrientation::UpMirrored, {{4, 3, 2, 1}, {8, 7, 6, 5}}},
      {ImageOrientation::DownMirrored, {{5, 6, 7, 8}, {1, 2, 3, 4}}},
      {ImageOrientation::Left, {{4, 8}, {3, 7}, {2, 6}, {1, 5}}},
      {ImageOrientation::Right, {{5, 1}, {6, 2}, {7, 3}, {8, 4}}},
      {ImageOrientation::LeftMirrored, {{1, 5}, {2, 6}, {3, 7}, {4, 8}}},
      {ImageOrientation::RightMirrored, {{8, 4}, {7, 3}, {6, 2}, {5, 1}}},
  };
  for (const Case& c : cases) {
    gfx::ImagePtr image = numberedImage(c.orientation);
    BitmapContext context(image->size(), 1);
    context.drawImage(image, {{0, 0}, image->size()});
    EXPECT_EQ(redChannel(context.makeImage()), c.upright) << int(c.orientation);
  }
}

TEST(DrawingContextTest, TextIsDrawnWhereTheModelPutsIt) {
  BitmapContext context({64, 20}, 1);
  context.drawText("中中", {0, 0}, gfx::Font::systemFont(16), Color::blackColor());
  gfx::ImagePtr image = context.makeImage();
  int inked = 0, outside = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 64; ++x) {
      if (image->pixelAt(x, y).a == 0) continue;
      (x < 32 ? inked : outside)++;
    }
  }
  EXPECT_GT(inked, 20);
  EXPECT_EQ(outside, 0);  // two ideographs take 2 × 16 points and no more
}

// The mean x of the inked pixels in the rows [top, bottom) between the columns [left, right).
double inkCentreX(const gfx::Image& image, int top, int bottom, int left, int right) {
  double sum = 0;
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (image.pixelAt(x, y).a < 128) continue;
      sum += x;
      ++count;
    }
  }
  return count ? sum / count : -1;
}

TEST(DrawingContextTest, ASlantedRunLeansItsGlyphsAboutTheBaselineAndKeepsTheirPlaces) {
  // Two upright stems, then the same two with the first slanted: its top moves right by about the
  // obliqueness times its height, its foot stays, and the second stem does not move at all.
  const gfx::Font font = gfx::Font::systemFont(40);
  const auto draw = [&](double obliqueness) {
    gfx::TextAttributes plain;
    plain.font = font;
    gfx::AttributedString text("I  I", plain);
    gfx::TextAttributes slant;
    slant.obliqueness = obliqueness;
    if (obliqueness != 0) text.addAttributes({0, 1}, slant);
    BitmapContext context({100, 60}, 1);
    context.drawText(text, {0, 0, 100, 60});
    return context.makeImage();
  };
  const gfx::ImagePtr upright = draw(0);
  const gfx::ImagePtr slanted = draw(0.2);
  const int first = int(std::ceil(gfx::TextMetrics::width("I ", font)));
  const int second = int(std::floor(gfx::TextMetrics::width("I  ", font)));
  // The glyph's top and foot: the stem spans about a cap height (30) above the baseline (40).
  const auto lean = [&](const gfx::Image& image, int left, int right) {
    return inkCentreX(image, 12, 18, left, right) - inkCentreX(image, 34, 40, left, right);
  };
  EXPECT_NEAR(lean(*upright, 0, first), 0, 1);
  EXPECT_NEAR(lean(*slanted, 0, first), 0.2 * 22, 1.5);
  EXPECT_NEAR(inkCentreX(*slanted, 34, 40, 0, first), inkCentreX(*upright, 34, 40, 0, first), 1);
  EXPECT_GT(inkCentreX(*upright, 0, 60, second, 100), 0);
  EXPECT_EQ(inkCentreX(*slanted, 0, 60, second, 100), inkCentreX(*upright, 0, 60, second, 100));
}

TEST(DrawingContextTest, RecordingKeepsOperationsWithTheirState) {
  gfx::RecordingContext context({100, 100});
  context.setFillColor(Color::redColor());
  context.saveState();
  context.translate(10, 20);
  context.setStrokeColor(Color::blueColor());
  context.setLineWidth(3);
  context.strokeRect({0, 0, 5, 5});
  context.restoreState();
  context.fillRect({1, 2, 3, 4});
  context.drawText("标题", {0, 0}, gfx::Font::systemFont(17), Color::whiteColor());
  context.restoreState();  // unbalanced: ignored

  const auto& ops = context.operations();
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].kind, gfx::DrawOperation::Kind::StrokeRect);
  EXPECT_EQ(ops[0].paintColor(), Color::blueColor());
  EXPECT_EQ(ops[0].state.lineWidth, 3);
  EXPECT_EQ(ops[0].state.transform, gfx::AffineTransform::makeTranslation(10, 20));
  EXPECT_EQ(ops[1].describe(), "fillRect {1, 2, 3, 4} #FF0000");
  EXPECT_TRUE(ops[1].state.transform.isIdentity());
  EXPECT_EQ(context.texts(), std::vector<std::string>{"标题"});
  EXPECT_EQ(ops[2].rect, (Rect{0, 0, 34, 21.25}));
}

TEST(DrawingContextTest, ImageContextStack) {
  EXPECT_EQ(gfx::Graphics::currentContext(), nullptr);
  EXPECT_EQ(gfx::Graphics::imageFromCurrentImageContext(), nullptr);
  gfx::Graphics::beginImageContext({3, 2}, false, 0);  // 0: the screen's scale
  gfx::Graphics::currentContext()->setFillColor(Color::redColor());
  gfx::Graphics::currentContext()->fillRect({0, 0, 3, 2});
  gfx::RecordingContext recording;
  gfx::Graphics::pushContext(recording);
  EXPECT_EQ(gfx::Graphics::currentContext(), &recording);
  gfx::Graphics::popContext();
  gfx::ImagePtr image = gfx::Graphics::imageFromCurrentImageContext();
  gfx::Graphics::endImageContext();
  EXPECT_EQ(gfx::Graphics::currentContext(), nullptr);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->scale(), gfx::Graphics::defaultScale());
  EXPECT_EQ(image->pixelWidth(), 3 * int(gfx::Graphics::defaultScale()));
  EXPECT_EQ(image->pixelAt(0, 0), kRed);
  gfx::Graphics::endImageContext();  // nothing left: no effect
}

TEST(DrawingContextTest, RoundedRectsAndEllipsesLeaveTheCornersEmpty) {
  BitmapContext context({20, 20}, 1);
  context.setFillColor(Color::redColor());
  context.fillPath(gfx::Path::roundedRect({0, 0, 20, 20}, 8));
  gfx::ImagePtr rounded = context.makeImage();
  EXPECT_EQ(rounded->pixelAt(0, 0), kClear);
  EXPECT_EQ(rounded->pixelAt(10, 0), kRed);
  EXPECT_EQ(rounded->pixelAt(10, 10), kRed);
  EXPECT_EQ(gfx::Path::roundedRect({0, 0, 20, 10}, 50).bounds(), (Rect{0, 0, 20, 10}));  // radius capped

  BitmapContext oval({20, 10}, 1);
  oval.setFillColor(Color::redColor());
  oval.fillEllipse({0, 0, 20, 10});
  EXPECT_EQ(oval.makeImage()->pixelAt(1, 1), kClear);
  EXPECT_EQ(oval.makeImage()->pixelAt(10, 5), kRed);
}

namespace {

struct InkBox {
  int left = 1 << 20, right = -1, coloured = 0;
};

// Where the drawn pixels lie across, and how many of them are neither grey nor black.
InkBox inkOf(const gfx::ImagePtr& image) {
  InkBox box;
  for (int y = 0; y < image->pixelHeight(); ++y) {
    for (int x = 0; x < image->pixelWidth(); ++x) {
      Pixel p = image->pixelAt(x, y);
      if (p.a == 0) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      if (p.a > 128 && (std::abs(p.r - p.g) > 40 || std::abs(p.g - p.b) > 40)) ++box.coloured;
    }
  }
  return box;
}

}  // namespace

TEST(DrawingContextTest, EmojiAreDrawnInColourWithinTheirAdvance) {
  struct Case {
    const char* text;
    double width;  // what the text metrics give at 20 points
  };
  // A pictograph of the emoji planes, one of the symbol block with the emoji selector, and an
  // emoji between ideographs.
  for (const Case& c : {Case{"😀", 20}, Case{"❤️", 20}, Case{"中👍文", 60}}) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(gfx::TextMetrics::width(c.text, gfx::Font::systemFont(20)), c.width);
    BitmapContext context({80, 30}, 2);
    context.drawText(c.text, {0, 0}, gfx::Font::systemFont(20), Color::blackColor());
    EXPECT_TRUE(context.missingGlyphs().empty());
    InkBox ink = inkOf(context.makeImage());
    EXPECT_GT(ink.coloured, 40) << "drawn in its own colours";
    EXPECT_GE(ink.left, 0);
    EXPECT_LE(ink.right, int(c.width * 2)) << "stays within the advance the metrics gave it";
  }
}

TEST(DrawingContextTest, ACharacterNoFontHasIsCountedAsMissing) {
  BitmapContext context({80, 30}, 1);
  // U+0378 is unassigned; the ideograph and the emoji around it are not missing.
  context.drawText("中\u0378😀", {0, 0}, gfx::Font::systemFont(20), Color::blackColor());
  EXPECT_EQ(context.missingGlyphs(), std::vector<char32_t>{0x378});
}

TEST(DrawingContextTest, AShadowedLayerCastsTheShapeOfWhatItDrew) {
  // White text on a transparent canvas, its shadow one point down and right.
  BitmapContext context({40, 30}, 1);
  context.beginTransparencyLayer();
  context.drawText("中", {4, 4}, gfx::Font::systemFont(20), Color::whiteColor());
  context.endTransparencyLayer(gfx::Shadow{{1, 1}, Color::blackColor()});
  gfx::ImagePtr image = context.makeImage();
  int white = 0, dark = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      Pixel p = image->pixelAt(x, y);
      if (p.a < 200) continue;
      (p.r > 200 ? white : dark)++;
    }
  }
  EXPECT_GT(white, 20);
  EXPECT_GT(dark, 5);
  // Outside the glyph the canvas stays clear: no box behind the text.
  EXPECT_EQ(image->pixelAt(38, 28), kClear);
  EXPECT_EQ(image->pixelAt(5, 27), kClear);

  gfx::RecordingContext recording;
  recording.beginTransparencyLayer();
  recording.endTransparencyLayer(gfx::Shadow{{0.5, 0.5}, Color::blackColor()});
  ASSERT_EQ(recording.operations(gfx::DrawOperation::Kind::EndTransparencyLayer).size(), 1u);
  EXPECT_EQ(recording.operations().back().shadow->offset, (gfx::Size{0.5, 0.5}));
}

// Without a usable Cairo every drawing does nothing, as on a bitmap that could not be made: the
// image is the blank canvas of the asked size, the state still follows saves and restores, and the
// context says why.
TEST(DrawingContextTest, WithoutCairoNothingIsDrawnAndTheContextSaysWhy) {
  const auto notALibrary = base::Device::documents() / "text.so";
  ASSERT_TRUE(base::FileSystem::writeAtomically(notALibrary, "not a shared library"));
  struct Case {
    const char* name;
    std::string file;
    std::string reason;  // part of what the context says
  };
  const std::string absent = (base::Device::documents() / "absent.so").string();
  for (const Case& c : {Case{"missing", absent, absent}, Case{"not a library", notALibrary.string(), notALibrary.string()},
                        Case{"no Cairo in it", testing_support::someOtherLibrary(), ": no cairo_"}}) {
    SCOPED_TRACE(c.name);
    testing_support::ScopedEnvironment environment;
    environment.set(gfx::kCairoLibraryVariable, c.file);

    BitmapContext context({6, 4}, 2, true);
    EXPECT_NE(context.failure().find("nothing can be drawn"), std::string::npos) << context.failure();
    EXPECT_NE(context.failure().find(c.reason), std::string::npos) << context.failure();
    context.saveState();
    context.setFillColor(Color::redColor());
    context.translate(1, 1);
    context.beginTransparencyLayer();
    context.fillRect({0, 0, 6, 4});
    context.strokeLine({0, 0}, {6, 4});
    context.clipToRect({0, 0, 3, 3});
    context.drawImage(Image::filled(2, 2, Color::blueColor()), {0, 0, 6, 4});
    context.drawText("中文", {0, 0}, gfx::Font::systemFont(10), Color::blackColor());
    context.endTransparencyLayer(gfx::Shadow{{1, 1}, Color::blackColor()});
    context.clearRect({0, 0, 1, 1});
    EXPECT_EQ(context.state().fillColor, Color::redColor());
    context.restoreState();
    EXPECT_TRUE(context.state().transform.isIdentity());

    const gfx::ImagePtr image = context.makeImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 12);
    EXPECT_EQ(image->pixelHeight(), 8);
    EXPECT_EQ(image->scale(), 2);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 12; ++x) ASSERT_EQ(image->pixelAt(x, y), kClear) << x << "," << y;

    // Image contexts begin and end as before, with the blank canvas for an image.
    gfx::Graphics::beginImageContext({2, 2}, false, 1);
    gfx::Graphics::currentContext()->fillRect({0, 0, 2, 2});
    const gfx::ImagePtr fromStack = gfx::Graphics::imageFromCurrentImageContext();
    gfx::Graphics::endImageContext();
    ASSERT_TRUE(fromStack);
    EXPECT_EQ(fromStack->pixelAt(1, 1), kClear);
    EXPECT_EQ(gfx::Graphics::currentContext(), nullptr);
  }

  // The library is found again once the variable is gone.
  BitmapContext context({2, 2}, 1);
  EXPECT_EQ(context.failure(), "");
  context.setFillColor(Color::redColor());
  context.fillRect({0, 0, 2, 2});
  EXPECT_EQ(context.makeImage()->pixelAt(1, 1), kRed);
}

// A bitmap too large for Cairo is the same failure: nothing drawn, the reason given.
TEST(DrawingContextTest, ABitmapThatCannotBeMadeSaysWhy) {
  BitmapContext context({40000, 1}, 1);
  EXPECT_NE(context.failure().find("no bitmap of 40000 × 1 pixels"), std::string::npos) << context.failure();
  context.setFillColor(Color::redColor());
  context.fillRect({0, 0, 10, 1});
  context.drawText("中", {0, 0}, gfx::Font::systemFont(10), Color::blackColor());
  const gfx::ImagePtr image = context.makeImage();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixelAt(5, 0), kClear);
}

// An image larger than Cairo's surfaces go is left out; what is drawn before and after stays.
TEST(DrawingContextTest, AnImageTooLargeToDrawIsLeftOut) {
  BitmapContext context({4, 4}, 1);
  context.setFillColor(Color::redColor());
  context.fillRect({0, 0, 4, 2});
  context.drawImage(Image::filled(40000, 1, Color::blueColor()), {0, 0, 4, 4});
  context.fillRect({0, 2, 4, 2});
  const gfx::ImagePtr image = context.makeImage();
  EXPECT_EQ(image->pixelAt(1, 0), kRed);
  EXPECT_EQ(image->pixelAt(1, 3), kRed);
  EXPECT_EQ(context.failure(), "");
}

// A pattern colour repeats its picture at its size in points from the origin of the coordinates it
// is filled in, at any scale, and its alpha fades every repeat.
TEST(DrawingContextTest, APatternColourTilesItsPictureFromTheOrigin) {
  // A dash: 4 points of red, then 2 clear, one point high, at 2 pixels a point.
  std::vector<uint8_t> dash;
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 12; ++x) {
      const bool ink = x < 8;
      dash.insert(dash.end(), {uint8_t(ink ? 255 : 0), 0, 0, uint8_t(ink ? 255 : 0)});
    }
  }
  const Color pattern = Color::pattern(Image::make(12, 2, std::move(dash), 2));
  ASSERT_TRUE(pattern.patternImage());
  EXPECT_EQ(pattern, Color::pattern(pattern.patternImage()));
  EXPECT_FALSE(pattern == Color::blackColor());
  EXPECT_EQ(Color::pattern(nullptr), Color::clearColor());

  struct Case {
    double scale, alpha, originX;
  } cases[] = {{1, 1, 0}, {2, 1, 0}, {1, 0.5, 0}, {1, 1, 3}};
  for (const Case& c : cases) {
    BitmapContext context({30, 3}, c.scale);
    context.translate(c.originX, 0);
    context.setFillColor(pattern.withAlpha(c.alpha));
    context.fillRect({-c.originX, 0, 30, 3});
    const gfx::ImagePtr image = context.makeImage();
    for (double x = 0.5; x < 30; x += 1) {
      // Points from the filled coordinates' origin: ink on 0..4 of every 6, in every row.
      const double local = std::fmod(x - c.originX + 60, 6);
      for (double y : {0.5, 2.5}) {
        const Pixel p = image->pixelAt(int(x * c.scale), int(y * c.scale));
        if (local < 4) {
          EXPECT_EQ(p.r, 255) << "scale " << c.scale << " x " << x;
          EXPECT_NEAR(p.a, 255 * c.alpha, 1) << "scale " << c.scale << " x " << x;
        } else {
          EXPECT_EQ(p.a, 0) << "scale " << c.scale << " x " << x;
        }
      }
    }
  }
}
