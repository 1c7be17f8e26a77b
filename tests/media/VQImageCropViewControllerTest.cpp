/*
 * Drives VQImageCropViewController on a blank 320 × 568 screen, with a driver standing in for
 * taps, swipes and the clock. Each test opens the controller with an image and a list of ratio
 * choices. It then checks the clipping panel's frame, its model rectangle and the rectangle the
 * grid layer shows, and the corner handles. It also covers the animation on a ratio change,
 * clamping during drags, cutting and confirming, the scrolling choice strip and the rendered
 * pixels. Choices whose terms make no shape must fall back to the free behaviour. The ratio
 * model's text and value are tested on their own at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "media/MediaRegistration.h"
#include "media/VQClippingPanel.h"
#include "media/VQImageCropRatio.h"
#include "media/VQImageCropViewController.h"
#include "media/VQRatioMenuItem.h"
#include "platform/gfx/BitmapContext.h"
#include "platform/gfx/RecordingContext.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "platform/ui/Renderer.h"
#include "tests/support/DrawnPixels.h"
#include "tests/support/ScreenHarness.h"

namespace {

using Choice = std::shared_ptr<VQImageCropMenuItemModel>;
// The first argument false makes a fixed-shape choice with terms w : h. freeChoice passes true,
// for a rectangle the user shapes freely.
Choice ratio(int64_t w, int64_t h) { return VQImageCropMenuItemModel::make(false, w, h); }
Choice freeChoice() { return VQImageCropMenuItemModel::make(true); }

// Red on the left half, blue on the right.
gfx::ImagePtr twoColours(int width, int height) {
  // At width 400 the colour boundary falls at x 200, so the left 200 columns are red.
  gfx::BitmapContext context({double(width), double(height)}, 1, true);
  context.setFillColor(gfx::Color::rgb255(255, 0, 0));
  context.fillRect({0, 0, width / 2.0, double(height)});
  context.setFillColor(gfx::Color::rgb255(0, 0, 255));
  context.fillRect({width / 2.0, 0, width / 2.0, double(height)});
  return context.makeImage();
}

// Compares each of the four components within 0.01 and tags any failure with the case name.
void expectRect(const gfx::Rect& actual, const gfx::Rect& expected, const std::string& what = "") {
  EXPECT_NEAR(actual.origin.x, expected.origin.x, 0.01) << what;
  EXPECT_NEAR(actual.origin.y, expected.origin.y, 0.01) << what;
  EXPECT_NEAR(actual.size.width, expected.size.width, 0.01) << what;
  EXPECT_NEAR(actual.size.height, expected.size.height, 0.01) << what;
}

// Each test starts with media registered and a blank 320 × 568 screen. backs counts
// dismissCallback calls. confirmed collects every image passed to ensureCallback.
class ImageCropTest : public ScreenHarness {
 protected:
  void SetUp() override {
    registerMedia();
    root = showBlank(gfx::Size{320, 568});
  }

  // The choices and the image are set before presenting, and one second is advanced so the
  // presentation finishes. Each call makes a new controller, so loops first leave the previous one
  // through its back button.
  void open(gfx::ImagePtr image, std::vector<Choice> choices) {
    crop = VQImageCropViewController::make();
    crop->aspectRatioArray = std::move(choices);
    crop->cropImage = std::move(image);
    crop->dismissCallback = [this] { ++backs; };
    crop->ensureCallback = [this](gfx::ImagePtr image) { confirmed.push_back(image); };
    root->presentViewController(crop, true);
    driver.advance(1);
  }
  VQClippingPanel& panel() { return *crop->gridView(); }
  // A finger drag between two points of the panel (in its coordinates).
  void drag(gfx::Point from, gfx::Point to) {
    // The driver swipes in screen terms, so both points are converted out of the panel with a null
    // target view.
    driver.swipe(panel().convertPoint(from, nullptr), panel().convertPoint(to, nullptr));
  }
  std::shared_ptr<VQRatioMenuItem> cell(size_t index) {
    // A choice cell is found by its position among the scroll menu's subviews.
    return std::dynamic_pointer_cast<VQRatioMenuItem>(crop->scrollMenu()->subviews().at(index));
  }

  std::shared_ptr<ui::ViewController> root;
  std::shared_ptr<VQImageCropViewController> crop;
  int backs = 0;
  std::vector<gfx::ImagePtr> confirmed;
};

// Wide 300 × 200 gives a panel 320 × 213.33 at y 64 + 90.33, with a 5:7 rectangle 152.38 wide at x
// 83.81. Tall 100 × 400 gives a panel 98.5 × 394 at x 110.75, with a rectangle 98.5 × 137.9 at y
// 128.05.
TEST_F(ImageCropTest, ThePanelCoversTheFittedImageAndTheFirstChoiceSetsTheRectangle) {
  // The image view is 320 × 394 at (0, 64).
  struct Case {
    const char* name;
    gfx::Size image;
    std::vector<Choice> choices;
    gfx::Rect panel;
    gfx::Rect rect;
  };
  const double wideHeight = 320.0 * 200 / 300;
  const double tallWidth = 394.0 * 100 / 400;
  const std::vector<Case> cases = {
      {"wide 5:7 fills the height", {300, 200}, {ratio(5, 7)},
       {0, 64 + (394 - wideHeight) / 2, 320, wideHeight},
       {(320 - wideHeight / 1.4) / 2, 0, wideHeight / 1.4, wideHeight}},
      {"tall 5:7 fills the width", {100, 400}, {ratio(5, 7)},
       {(320 - tallWidth) / 2, 64, tallWidth, 394},
       {0, (394 - tallWidth * 1.4) / 2, tallWidth, tallWidth * 1.4}},
      {"free", {300, 200}, {freeChoice()}, {0, 64 + (394 - wideHeight) / 2, 320, wideHeight}, {0, 0, 320, wideHeight}},
      {"no choices", {320, 394}, {}, {0, 64, 320, 394}, {0, 0, 320, 394}},
  };
  for (const auto& c : cases) {
    open(gfx::Image::filled(int(c.image.width), int(c.image.height), gfx::Color::whiteColor()), c.choices);
    ASSERT_TRUE(crop->gridView()) << c.name;
    expectRect(panel().frame(), c.panel, c.name);
    // Waiting 0.3 s lets the first choice's animation end, so the presented rectangle can be
    // compared with the model one.
    driver.advance(0.3);
    expectRect(panel().clippingRect(), c.rect, c.name);
    expectRect(panel().gridLayer()->presentedClippingRect(), c.rect, c.name);
    // The handles sit on the corners, in the panel's superview.
    EXPECT_EQ(panel().rbView()->superview(), panel().superview());
    // Maps the rectangle's bottom-right corner into the superview where the handle lives.
    const gfx::Point corner = panel().toSuperview({c.rect.maxX(), c.rect.maxY()});
    EXPECT_NEAR(panel().rbView()->center().x, corner.x, 0.01) << c.name;
    EXPECT_NEAR(panel().rbView()->center().y, corner.y, 0.01) << c.name;
    // Dismissing through the back button frees the screen for the next case's open.
    ASSERT_TRUE(driver.tap(crop->view()->viewWithTag(VQImageCropViewController::kBackButtonTag)));
    driver.advance(1);
  }
}

TEST_F(ImageCropTest, ARatioChangeAnimatesTheGridOverAFifthOfASecond) {
  open(gfx::Image::filled(300, 200, gfx::Color::whiteColor()), {freeChoice(), ratio(1, 1)});
  const gfx::Rect full = panel().clippingRect();
  driver.tap(cell(1));
  const gfx::Rect square{(320 - full.size.height) / 2, 0, full.size.height, full.size.height};
  expectRect(panel().clippingRect(), square);
  driver.advance(0.1);
  const gfx::Rect midway = panel().gridLayer()->presentedClippingRect();
  EXPECT_GT(midway.size.width, square.size.width + 1);
  EXPECT_LT(midway.size.width, full.size.width - 1);
  driver.advance(0.2);
  expectRect(panel().gridLayer()->presentedClippingRect(), square);
  EXPECT_EQ(cell(1)->alpha(), 1);
}

TEST_F(ImageCropTest, DraggingTheTopLeftHandleStopsAtNineTenthsOfThePanel) {
  open(gfx::Image::filled(300, 200, gfx::Color::whiteColor()), {freeChoice()});
  const gfx::Size size = panel().bounds().size;
  // Pulling the top-left corner past the bottom-right stops it at 90 % of the panel. On 320 ×
  // 213.33 that leaves a 32 × 21.33 rectangle at (288, 192).
  drag({0, 0}, {size.width + 50, size.height + 50});
  expectRect(panel().clippingRect(), {0.9 * size.width, 0.9 * size.height, 0.1 * size.width, 0.1 * size.height});
}

// Tags 0 to 3 stand for top-left, bottom-left, top-right and bottom-right. Each drag moves the
// corner 30 across and 25 down or up, inward. The height per width must stay 1.4, the width must
// shrink, the rectangle must stay inside the panel, and the opposite corner must not move.
TEST_F(ImageCropTest, WithARatioEveryCornerDragKeepsTheRatio) {
  struct Case {
    int tag;
    gfx::Point corner;  // where the handle is, in the panel
    gfx::Point to;
  };
  open(gfx::Image::filled(300, 200, gfx::Color::whiteColor()), {ratio(5, 7)});
  driver.advance(0.3);
  for (int tag = 0; tag < 4; ++tag) {
    const gfx::Rect before = panel().clippingRect();
    const bool left = tag == 0 || tag == 1, top = tag == 0 || tag == 2;
    const gfx::Point corner{left ? before.minX() : before.maxX(), top ? before.minY() : before.maxY()};
    const gfx::Point inward{corner.x + (left ? 30 : -30), corner.y + (top ? 25 : -25)};
    drag(corner, inward);
    const gfx::Rect after = panel().clippingRect();
    EXPECT_NEAR(after.size.height / after.size.width, 1.4, 1e-9) << "tag " << tag;
    EXPECT_LT(after.size.width, before.size.width) << "tag " << tag;
    EXPECT_GE(after.minX(), -1e-9);
    EXPECT_GE(after.minY(), -1e-9);
    EXPECT_LE(after.maxX(), panel().bounds().size.width + 1e-9);
    EXPECT_LE(after.maxY(), panel().bounds().size.height + 1e-9);
    // The opposite corner stays put.
    const gfx::Point fixedBefore{left ? before.maxX() : before.minX(), top ? before.maxY() : before.minY()};
    const gfx::Point fixedAfter{left ? after.maxX() : after.minX(), top ? after.maxY() : after.minY()};
    EXPECT_NEAR(fixedAfter.x, fixedBefore.x, 1e-9) << "tag " << tag;
    EXPECT_NEAR(fixedAfter.y, fixedBefore.y, 1e-9) << "tag " << tag;
  }
}

// The rectangle is 152.38 wide from x 83.81 and fills the height. A drag from x 10 starts outside
// it and changes nothing. A drag from 160 by +440 stops at x 320 − 152.38 = 167.62. Then a drag
// from 250, now inside, by −550 stops at x 0. y stays 0 because the rectangle is as high as the
// panel.
TEST_F(ImageCropTest, OnlyADragThatStartsInsideMovesTheRectangleAndItStopsAtTheEdges) {
  open(gfx::Image::filled(300, 200, gfx::Color::whiteColor()), {ratio(5, 7)});
  driver.advance(0.3);
  const gfx::Rect start = panel().clippingRect();
  drag({10, 100}, {200, 100});  // begins left of the rectangle
  expectRect(panel().clippingRect(), start);
  drag({160, 100}, {600, 100});
  expectRect(panel().clippingRect(), {320 - start.size.width, 0, start.size.width, start.size.height});
  drag({250, 100}, {-300, 100});
  expectRect(panel().clippingRect(), {0, 0, start.size.width, start.size.height});
}

// The 80-wide square spans panel x 120 to 200. Scaled by 400 / 320 = 1.25, that is image x 150 to
// 250, a 100 × 100 cut. Its columns 0 to 49 come from the red half and 50 on from the blue.
// Confirming dismisses the controller without calling dismissCallback.
TEST_F(ImageCropTest, ConfirmWithoutCuttingHandsOverTheVisibleArea) {
  open(twoColours(400, 100), {ratio(1, 1)});  // the panel is 320 × 80, the square 80 wide in its middle
  driver.advance(0.3);
  ASSERT_TRUE(driver.tap("确定"));
  driver.advance(1);
  ASSERT_EQ(confirmed.size(), 1u);
  const auto& image = confirmed[0];
  EXPECT_EQ(image->size(), (gfx::Size{100, 100}));
  EXPECT_EQ(image->pixelAt(0, 50), (gfx::Pixel{255, 0, 0, 255}));
  EXPECT_EQ(image->pixelAt(49, 50), (gfx::Pixel{255, 0, 0, 255}));
  EXPECT_EQ(image->pixelAt(50, 50), (gfx::Pixel{0, 0, 255, 255}));
  EXPECT_FALSE(root->presentedViewController());
  EXPECT_EQ(backs, 0);
}

// The first cut replaces cropImage with the 100 × 100 square and shows it. The new panel is then
// 320 × 320 at y 64 + 37. There 2 : 1 gives a 320 × 160 rectangle, so the second cut is 100 × 50,
// red on the left and blue on the right.
TEST_F(ImageCropTest, CuttingTwiceCutsTheFirstResult) {
  open(twoColours(400, 100), {ratio(1, 1), ratio(2, 1)});
  driver.advance(0.3);
  ASSERT_TRUE(driver.tap("裁剪"));
  driver.advance(0.3);
  EXPECT_TRUE(crop->isCropped());
  EXPECT_EQ(crop->cropImage->size(), (gfx::Size{100, 100}));
  EXPECT_EQ(crop->imageBgView()->image(), crop->cropImage);
  // The new panel covers the square image (320 × 320) with the first choice again.
  expectRect(panel().frame(), {0, 64 + (394 - 320) / 2.0, 320, 320});
  driver.tap(cell(1));  // 2 : 1
  driver.advance(0.3);
  ASSERT_TRUE(driver.tap("裁剪"));
  ASSERT_TRUE(driver.tap("确定"));
  driver.advance(1);
  ASSERT_EQ(confirmed.size(), 1u);
  EXPECT_EQ(confirmed[0]->size(), (gfx::Size{100, 50}));
  EXPECT_EQ(confirmed[0]->pixelAt(10, 10), (gfx::Pixel{255, 0, 0, 255}));
  EXPECT_EQ(confirmed[0]->pixelAt(90, 10), (gfx::Pixel{0, 0, 255, 255}));
  // Each cut replaced the panel together with its handles.
  int panels = 0, handles = 0;
  // Counts panels and handles among the image view's siblings, so that panels or handles left over
  // from earlier cuts would show.
  for (const auto& view : crop->imageBgView()->superview()->subviews()) {
    panels += dynamic_cast<VQClippingPanel*>(view.get()) != nullptr;
    handles += dynamic_cast<VQImageCropClippingCircle*>(view.get()) != nullptr;
  }
  EXPECT_EQ(panels, 1);
  EXPECT_EQ(handles, 4);
}

// Cells are 50 × 50 from x 20, so the content width is max(20 + 50 · count, 320). Two cells give
// 120, held at 320 so there is nothing to scroll; ten give 520.
TEST_F(ImageCropTest, TheStripScrollsOnlyWhenItsCellsNeedIt) {
  for (size_t count : {2u, 10u}) {
    std::vector<Choice> choices = {freeChoice()};
    while (choices.size() < count) choices.push_back(ratio(5, 7));
    open(gfx::Image::filled(10, 10, gfx::Color::whiteColor()), choices);
    auto menu = crop->scrollMenu();
    EXPECT_DOUBLE_EQ(menu->contentSize().width, std::max(20.0 + 50 * count, 320.0));
    EXPECT_EQ(cell(0)->frame(), (gfx::Rect{20, 0, 50, 50}));
    EXPECT_EQ(cell(0)->titleLabel()->text(), "自定义");
    EXPECT_EQ(cell(1)->titleLabel()->text(), "5 : 7");
    EXPECT_EQ(cell(1)->frame().origin.x, 70);
    ASSERT_TRUE(driver.tap(crop->view()->viewWithTag(VQImageCropViewController::kBackButtonTag)));
    driver.advance(1);
  }
  EXPECT_EQ(backs, 2);
  EXPECT_TRUE(confirmed.empty());
}

// Tapping the already selected free choice starts no animation under kClippingRectKey and leaves
// the rectangle alone. Tapping the selected 1 : 1 again after moving the square puts it back in
// the centre.
TEST_F(ImageCropTest, TappingFreeWhileFreeChangesNothingAndARatioTapRecentres) {
  open(gfx::Image::filled(300, 200, gfx::Color::whiteColor()), {freeChoice(), ratio(1, 1)});
  const gfx::Rect full = panel().clippingRect();
  driver.tap(cell(0));
  EXPECT_FALSE(panel().gridLayer()->layer().animationForKey(VQImageCropGridLayar::kClippingRectKey));
  expectRect(panel().clippingRect(), full);

  driver.tap(cell(1));
  driver.advance(0.3);
  const gfx::Rect centred = panel().clippingRect();
  drag({160, 100}, {300, 100});
  EXPECT_GT(panel().clippingRect().origin.x, centred.origin.x + 1);
  driver.tap(cell(1));
  expectRect(panel().clippingRect(), centred);
}

// What the user sees: the picture shows unchanged inside the crop rectangle, dimmed around it, with
// the rectangle's border drawn.
TEST_F(ImageCropTest, ThePictureShowsInsideTheRectangleAndIsDimmedAroundIt) {
  open(twoColours(300, 200), {ratio(5, 7)});
  driver.advance(0.3);
  // Rendered at drawn::kScale, so every spot's pixel count is multiplied by the scale squared.
  const auto shot = ui::Renderer::renderScreen(drawn::kScale);
  const gfx::Rect rect = panel().clippingRect();
  const auto at = [&](double x, double y) { return panel().convertPoint({x, y}, nullptr); };
  // A 6 × 6 point square around the rounded screen point.
  const auto spot = [](gfx::Point p) { return gfx::Rect{std::round(p.x) - 3, std::round(p.y) - 3, 6, 6}; };
  const size_t whole = 6 * 6 * drawn::kScale * drawn::kScale;
  const gfx::Color red = gfx::Color::rgb255(255, 0, 0), blue = gfx::Color::rgb255(0, 0, 255);
  // Inside: the two halves of the picture in their own colours.
  EXPECT_EQ(drawn::count(*shot, spot(at(rect.minX() + 20, rect.midY())), drawn::near(red, 8)), whole);
  EXPECT_EQ(drawn::count(*shot, spot(at(rect.maxX() - 20, rect.midY())), drawn::near(blue, 8)), whole);
  // Around it: the same halves, dimmed, neither the picture's colour nor plain white.
  for (const gfx::Point p : {at(rect.minX() / 2, rect.midY()), at((rect.maxX() + panel().bounds().width()) / 2, rect.midY())}) {
    EXPECT_EQ(drawn::count(*shot, spot(p), drawn::near(red, 8)), 0u);
    EXPECT_EQ(drawn::count(*shot, spot(p), drawn::near(blue, 8)), 0u);
    EXPECT_EQ(drawn::count(*shot, spot(p), drawn::near(gfx::Color::whiteColor(), 8)), 0u);
  }
  // The border: a dark line down the rectangle's left edge.
  EXPECT_GT(drawn::count(*shot, {at(rect.minX(), rect.midY()).x - 1, at(0, rect.midY()).y, 2, 1}, [](gfx::Pixel p) {
    return p.r < 200;
  }), 0u);
}

// A choice whose terms make no shape (a zero term: no height per width; terms of opposite signs: a
// negative one) fixes nothing: the rectangle is the whole picture (not a line of no height, nor one
// of negative height, that would cut an empty image), and its corners move freely, as the free
// choice's do. Two negative terms make the same shape as two positive ones.
TEST_F(ImageCropTest, AChoiceWhoseTermsMakeNoShapeCutsTheWholePictureAndResizesFreely) {
  struct Case {
    int64_t width, height;
    bool free;
  };
  // 5:0, 0:7 and the mixed-sign pairs fall back to free. −5 : −7 behaves as 5 : 7.
  for (const Case& c : {Case{5, 0, true}, Case{0, 7, true}, Case{5, -7, true}, Case{-5, 7, true},
                        Case{-5, -7, false}}) {
    SCOPED_TRACE(std::to_string(c.width) + " : " + std::to_string(c.height));
    confirmed.clear();
    open(twoColours(400, 100), {ratio(c.width, c.height)});  // the panel is 320 × 80
    driver.advance(0.3);
    if (!c.free) {
      // 5 : 7 in a panel 80 high: 80 / 1.4 wide, centred; a corner drag keeps the shape.
      expectRect(panel().clippingRect(), {160 - 40 / 1.4, 0, 80 / 1.4, 80});
      const gfx::Rect before = panel().clippingRect();
      drag({before.maxX(), before.maxY()}, {before.maxX() - 20, before.maxY() - 10});
      driver.advance(0.3);
      const gfx::Rect after = panel().clippingRect();
      EXPECT_LT(after.size.width, before.size.width);
      EXPECT_NEAR(after.size.height / after.size.width, 1.4, 1e-9);
      // Dismissed directly, because continue skips the confirm that would otherwise end this case.
      crop->dismissViewController(false);
      driver.advance(1);
      continue;
    }
    // The rectangle first fills the panel, so the drag from (0, 0) grabs the top-left handle. It
    // moves only that corner, leaving the bottom-right at (320, 80).
    expectRect(panel().clippingRect(), panel().bounds(), "fitted");
    drag({0, 0}, {40, 10});
    driver.advance(0.3);
    const gfx::Rect moved = panel().clippingRect();
    EXPECT_NEAR(moved.origin.x, 40, 1);
    EXPECT_NEAR(moved.origin.y, 10, 1);
    expectRect(moved, {moved.origin.x, moved.origin.y, 320 - moved.origin.x, 80 - moved.origin.y}, "top left");
    drag({315, 75}, {300, 50});  // on the bottom-right handle, inside the screen
    driver.advance(0.3);
    const gfx::Rect resized = panel().clippingRect();
    EXPECT_NEAR(resized.maxX(), 300, 1);
    EXPECT_NEAR(resized.maxY(), 50, 1);
    expectRect(resized, {moved.origin.x, moved.origin.y, resized.maxX() - moved.origin.x, resized.maxY() - moved.origin.y},
               "bottom right");

    // Back to the whole picture and confirmed: the user gets all of it.
    panel().setClippingRect(panel().bounds());
    ASSERT_TRUE(driver.tap("确定"));
    driver.advance(1);
    ASSERT_EQ(confirmed.size(), 1u);
    ASSERT_TRUE(confirmed[0]);
    EXPECT_EQ(confirmed[0]->size(), (gfx::Size{400, 100}));
    EXPECT_EQ(confirmed[0]->pixelAt(10, 50), (gfx::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(confirmed[0]->pixelAt(390, 50), (gfx::Pixel{0, 0, 255, 255}));
  }
}

// ratio() is height over width, so 7 / 5 = 1.4, and 0 when either term is 0. description formats
// both terms with titleFormat.
TEST(ImageCropPieces, RatioText) {
  auto r = VQImageCropRatio::initWithValue1(5, 7);
  EXPECT_DOUBLE_EQ(r->ratio(), 1.4);
  EXPECT_EQ(r->description(), "5 : 7");
  r->titleFormat = "%g比%g";
  EXPECT_EQ(r->description(), "5比7");
  EXPECT_DOUBLE_EQ(VQImageCropRatio::initWithValue1(0, 7)->ratio(), 0);
  EXPECT_DOUBLE_EQ(VQImageCropRatio::initWithValue1(5, 0)->ratio(), 0);
}

}  // namespace
