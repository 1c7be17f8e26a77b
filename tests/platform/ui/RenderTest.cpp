#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <vector>

#include "platform/testing/ui/Driver.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/View.h"

namespace {

gfx::Pixel at(const gfx::ImagePtr& image, int x, int y) { return image->pixelAt(x, y); }

const gfx::Pixel kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255};

// A picture 20 × 10 points whose left half is red and right half green.
gfx::ImagePtr halves() {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) rgba.insert(rgba.end(), {uint8_t(x < 10 ? 255 : 0), uint8_t(x < 10 ? 0 : 255), 0, 255});
  }
  return gfx::Image::make(20, 10, std::move(rgba));
}

TEST(Renderer, DrawsBackgroundsCornersBordersImagesAndHiddenViewsNot) {
  auto root = std::make_shared<ui::View>(gfx::Rect{0, 0, 40, 40});
  root->setBackgroundColor(gfx::Color::whiteColor());
  auto red = std::make_shared<ui::View>(gfx::Rect{10, 10, 20, 20});
  red->setBackgroundColor(gfx::Color::redColor());
  red->layer().cornerRadius = 10;  // a circle: its corners stay white
  root->addSubview(red);
  auto framed = std::make_shared<ui::View>(gfx::Rect{0, 0, 8, 8});
  framed->layer().borderWidth = 2;
  framed->layer().borderColor = gfx::Color::blueColor();
  root->addSubview(framed);
  auto picture = std::make_shared<ui::ImageView>(gfx::Rect{32, 32, 8, 8});
  picture->setImage(gfx::Image::filled(4, 4, gfx::Color::greenColor()));
  root->addSubview(picture);
  auto hidden = std::make_shared<ui::View>(gfx::Rect{0, 32, 8, 8});
  hidden->setBackgroundColor(gfx::Color::blackColor());
  hidden->setHidden(true);
  root->addSubview(hidden);

  auto image = ui::Renderer::render(*root, 1);
  ASSERT_EQ(image->pixelWidth(), 40);
  EXPECT_EQ(at(image, 20, 20), (gfx::Pixel{255, 0, 0, 255}));
  EXPECT_EQ(at(image, 11, 11), (gfx::Pixel{255, 255, 255, 255}));
  EXPECT_EQ(at(image, 0, 4), (gfx::Pixel{0, 0, 255, 255}));  // border
  EXPECT_EQ(at(image, 4, 4), (gfx::Pixel{255, 255, 255, 255}));  // inside the border, no background
  EXPECT_EQ(at(image, 36, 36), (gfx::Pixel{0, 255, 0, 255}));
  EXPECT_EQ(at(image, 4, 36), (gfx::Pixel{255, 255, 255, 255}));

  // Twice the scale doubles the pixels; half alpha blends with the white below.
  red->setAlpha(0.5);
  image = ui::Renderer::render(*root, 2);
  EXPECT_EQ(image->pixelWidth(), 80);
  const gfx::Pixel blended = at(image, 40, 40);
  EXPECT_EQ(blended.r, 255);
  EXPECT_NEAR(blended.g, 128, 2);
}

TEST(Renderer, LabelsDrawTheirText) {
  auto label = std::make_shared<ui::Label>(gfx::Rect{0, 0, 60, 20});
  label->setBackgroundColor(gfx::Color::whiteColor());
  auto blank = ui::Renderer::render(*label, 1);
  label->setText("中文");
  auto written = ui::Renderer::render(*label, 1);
  int dark = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) dark += written->pixelAt(x, y).r < 128;
  EXPECT_GT(dark, 10);
  EXPECT_FALSE(std::ranges::equal(blank->rgba(), written->rgba()));
}

// A label without a background casts its shadow with its glyphs: the rest of its frame shows what
// lies beneath, not a box of the shadow's colour.
TEST(Renderer, AShadowFollowsTheTextOfALabelWithoutBackground) {
  auto screen = std::make_shared<ui::View>(gfx::Rect{0, 0, 120, 40});
  screen->setBackgroundColor(gfx::Color::blueColor());
  auto name = std::make_shared<ui::Label>(gfx::Rect{10, 5, 100, 30});
  name->setText("中文");
  name->setTextColor(gfx::Color::whiteColor());
  name->setFont(gfx::Font::systemFont(22));
  name->layer().shadowColor = gfx::Color::white(0, 0.5);
  name->layer().shadowOpacity = 1;
  name->layer().shadowOffset = {0.5, 0.5};
  screen->addSubview(name);
  auto image = ui::Renderer::render(*screen, 2);
  const gfx::Pixel pureBlue{0, 0, 255, 255};
  EXPECT_EQ(at(image, 2 * 100, 2 * 20), pureBlue) << "right of the text, inside the label";
  EXPECT_EQ(at(image, 2 * 12, 2 * 33), pureBlue) << "below the text, inside the label";
  int white = 0, shaded = 0;
  for (int y = 0; y < image->pixelHeight(); ++y) {
    for (int x = 0; x < image->pixelWidth(); ++x) {
      gfx::Pixel p = image->pixelAt(x, y);
      if (p.r > 200 && p.g > 200) ++white;
      else if (p.b > 40 && p.b < 200 && p.r < 40) ++shaded;  // blue darkened by half-black
    }
  }
  EXPECT_GT(white, 40);
  EXPECT_GT(shaded, 5);
}

// A layer's transform turns what the view shows about its centre, and a change of it inside a view
// animation turns it on the clock, as a layer animation of "transform" does.
TEST(Renderer, LayerTransformsAndTheirAnimationsAreDrawn) {
  auto root = std::make_shared<ui::View>(gfx::Rect{0, 0, 40, 40});
  root->setBackgroundColor(gfx::Color::whiteColor());
  auto arrow = std::make_shared<ui::ImageView>(gfx::Rect{10, 15, 20, 10});
  arrow->setImage(halves());
  root->addSubview(arrow);
  auto shot = [&] { return ui::Renderer::render(*root, 1); };
  auto upright = [&](const gfx::ImagePtr& image) { return at(image, 12, 20) == kRed && at(image, 27, 20) == kGreen; };
  auto turnedOver = [&](const gfx::ImagePtr& image) {
    return at(image, 12, 20) == kGreen && at(image, 27, 20) == kRed;
  };
  // A quarter turn stands the 20 × 10 picture up: 10 wide, 20 high about the same centre.
  auto standing = [&](const gfx::ImagePtr& image) {
    return at(image, 12, 20) == kWhite && at(image, 27, 20) == kWhite && at(image, 20, 12) != kWhite &&
           at(image, 20, 27) != kWhite;
  };
  ASSERT_TRUE(upright(shot()));

  arrow->layer().setTransform(ui::Transform3D::makeRotation(std::numbers::pi, 0, 0, 1));
  EXPECT_TRUE(turnedOver(shot())) << "a half turn set outside an animation shows at once";

  ui::View::animate(0.35, [&] { arrow->layer().setTransform(ui::Transform3D::identity()); });
  EXPECT_TRUE(arrow->layer().transform().isIdentity()) << "the layer holds its new transform at once";
  EXPECT_TRUE(turnedOver(shot())) << "the turn back starts where it was";
  testing::Driver::advance(0.175);
  EXPECT_TRUE(standing(shot())) << "half-way through the time: a quarter turn";
  testing::Driver::advance(0.2);
  EXPECT_TRUE(upright(shot())) << "the turn is over";

  auto spin = ui::BasicAnimation::make("transform", ui::Transform3D::identity(),
                                       ui::Transform3D::makeRotation(std::numbers::pi, 0, 0, 1), 1);
  spin->timingFunction = ui::TimingFunction::Linear;
  arrow->layer().addAnimation(spin, "spin");
  testing::Driver::advance(0.5);
  EXPECT_TRUE(standing(shot())) << "a layer animation half-way";
  testing::Driver::advance(0.6);
  EXPECT_TRUE(upright(shot())) << "the animation removed: the layer's own transform";
}

// What a picture shows of a square card on white: the colour at the card's centre, how many rows
// it covers there, and how wide it is drawn one row inside its top and its bottom edge.
struct DrawnCard {
  gfx::Pixel centre;
  int rows = 0;
  int topWidth = 0;
  int bottomWidth = 0;
};

DrawnCard drawnCard(const gfx::ImagePtr& image, int centreX, int centreY) {
  DrawnCard drawn;
  drawn.centre = at(image, centreX, centreY);
  int first = -1, last = -1;
  for (int y = 0; y < image->pixelHeight(); ++y) {
    if (at(image, centreX, y) == kWhite) continue;
    if (first < 0) first = y;
    last = y;
  }
  if (first < 0) return drawn;
  drawn.rows = last - first + 1;
  auto width = [&](int y) {
    int n = 0;
    for (int x = 0; x < image->pixelWidth(); ++x) n += at(image, x, y) != kWhite;
    return n;
  };
  drawn.topWidth = width(std::min(first + 1, last));
  drawn.bottomWidth = width(std::max(last - 1, first));
  return drawn;
}

// A flip turns the view a half turn about its horizontal axis on the clock, seen in perspective:
// the old look turns away until it is seen edge on half-way through, then the new look turns in.
// From the top, the top edge comes towards the viewer first (drawn wider, the bottom narrower) and
// the new look comes in with its bottom edge nearer; from the bottom, the other way round.
TEST(Renderer, AFlipTurnsTheOldLookAwayAndTheNewOneInAboutTheHorizontalAxis) {
  const gfx::Pixel kBlue{0, 0, 255, 255};
  struct Case {
    const char* name;
    ui::AnimationOptions flip;
    bool topComesFirst;
  };
  for (const Case& c : {Case{"from the top", ui::AnimationOptionTransitionFlipFromTop, true},
                        Case{"from the bottom", ui::AnimationOptionTransitionFlipFromBottom, false}}) {
    SCOPED_TRACE(c.name);
    auto root = std::make_shared<ui::View>(gfx::Rect{0, 0, 300, 300});
    root->setBackgroundColor(gfx::Color::whiteColor());
    auto card = std::make_shared<ui::View>(gfx::Rect{50, 50, 200, 200});
    card->setBackgroundColor(gfx::Color::blueColor());
    root->addSubview(card);
    auto shot = [&] { return drawnCard(ui::Renderer::render(*root, 1), 150, 150); };
    std::vector<bool> ended;

    ui::View::transition(card, 1, c.flip | ui::AnimationOptionCurveLinear,
                         [&] { card->setBackgroundColor(gfx::Color::greenColor()); },
                         [&](bool finished) { ended.push_back(finished); });
    EXPECT_EQ(card->backgroundColor(), gfx::Color::greenColor()) << "the view holds its new look at once";
    DrawnCard drawn = shot();
    EXPECT_EQ(drawn.centre, kBlue) << "the flip starts from the old look";
    EXPECT_EQ(drawn.rows, 200);

    // A quarter of the time: the old look an eighth of a turn away, about 146 rows high (a flat
    // squash would give 141), its near edge about 243 wide and its far edge about 170.
    testing::Driver::advance(0.25);
    drawn = shot();
    EXPECT_EQ(drawn.centre, kBlue);
    EXPECT_NEAR(drawn.rows, 146, 3);
    const int nearWidth = c.topComesFirst ? drawn.topWidth : drawn.bottomWidth;
    const int farWidth = c.topComesFirst ? drawn.bottomWidth : drawn.topWidth;
    EXPECT_NEAR(nearWidth, 243, 3);
    EXPECT_NEAR(farWidth, 170, 3);

    testing::Driver::advance(0.25);
    EXPECT_LE(shot().rows, 1) << "half-way the card is seen edge on";
    EXPECT_TRUE(ended.empty());

    // Three quarters: the new look an eighth of a turn before facing the viewer, its other edge
    // nearer.
    testing::Driver::advance(0.25);
    drawn = shot();
    EXPECT_EQ(drawn.centre, kGreen);
    EXPECT_NEAR(drawn.rows, 146, 3);
    EXPECT_NEAR(c.topComesFirst ? drawn.bottomWidth : drawn.topWidth, 243, 3);
    EXPECT_NEAR(c.topComesFirst ? drawn.topWidth : drawn.bottomWidth, 170, 3);

    testing::Driver::advance(0.3);
    drawn = shot();
    EXPECT_EQ(drawn.centre, kGreen);
    EXPECT_EQ(drawn.rows, 200);
    EXPECT_EQ(drawn.topWidth, 200);
    EXPECT_EQ(drawn.bottomWidth, 200);
    EXPECT_EQ(ended, std::vector<bool>{true});
  }
}

// A card saved from the main thread is painted on a worker from the drawing taken on the main thread:
// the picture is the one the main thread would paint, pixel for pixel. The tree exercises what the
// replay must keep in order: a clip that ends with its view (the sibling after it draws outside it),
// rounded corners, borders, alpha, a shadowed label's text and a picture.
TEST(Renderer, APicturePaintedOnAWorkerIsTheOneDrawnOnTheMainThread) {
  auto root = std::make_shared<ui::View>(gfx::Rect{0, 0, 60, 50});
  root->layer().cornerRadius = 8;
  root->setBackgroundColor(gfx::Color::whiteColor());
  auto clipped = std::make_shared<ui::View>(gfx::Rect{4, 4, 20, 20});
  clipped->layer().masksToBounds = true;
  clipped->layer().cornerRadius = 6;
  clipped->setBackgroundColor(gfx::Color::blueColor());
  auto overflowing = std::make_shared<ui::ImageView>(gfx::Rect{10, 10, 30, 15});
  overflowing->setImage(halves());
  clipped->addSubview(overflowing);
  root->addSubview(clipped);
  auto after = std::make_shared<ui::View>(gfx::Rect{30, 4, 26, 20});
  after->setBackgroundColor(gfx::Color::redColor());
  after->setAlpha(0.5);
  after->layer().borderWidth = 2;
  after->layer().borderColor = gfx::Color::greenColor();
  root->addSubview(after);
  auto label = std::make_shared<ui::Label>(gfx::Rect{4, 28, 52, 18});
  label->setText("党支部 QR");
  label->layer().shadowOpacity = 0.5;
  label->layer().shadowOffset = {1, 1};
  root->addSubview(label);

  const auto onMain = ui::Renderer::render(*root, 3);
  gfx::ImagePtr painted, paintedOpaque;
  ui::Renderer::renderInBackground(*root, 3, false, [&](gfx::ImagePtr image) { painted = std::move(image); });
  ui::Renderer::renderInBackground(*root, 3, true, [&](gfx::ImagePtr image) { paintedOpaque = std::move(image); });
  EXPECT_FALSE(painted) << "the picture comes on a later turn";
  ASSERT_TRUE(testing::Driver::settle());
  ASSERT_TRUE(painted && paintedOpaque);
  ASSERT_EQ(painted->pixelWidth(), 180);
  ASSERT_EQ(painted->pixelHeight(), 150);
  EXPECT_EQ(painted->scale(), 3);
  EXPECT_TRUE(std::ranges::equal(onMain->rgba(), painted->rgba()));
  EXPECT_EQ(at(painted, 80, 20), kWhite) << "the overflowing picture is clipped to its view";
  EXPECT_NE(at(painted, 110, 30), kWhite) << "the view after the clipped one draws outside its clip";

  // Opaque: the rounded corner is white instead of transparent; elsewhere the same picture.
  EXPECT_EQ(at(onMain, 0, 0).a, 0);
  EXPECT_EQ(at(paintedOpaque, 0, 0), kWhite);
  EXPECT_TRUE(paintedOpaque->isOpaque());
  EXPECT_EQ(at(paintedOpaque, 90, 75), at(onMain, 90, 75));
}

}  // namespace
