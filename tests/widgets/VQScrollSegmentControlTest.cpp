/*
 * Tests the scrolling segment control on a 320 by 568 screen. build() sets the share flag, adds
 * the control to the screen, hooks a Host that records every selected index, and sets the buttons.
 * It then sets the normal and selected title colours and the font, and lays everything out.
 * Buttons either share the control's width or take a fixed 64 points, a fifth of 320. Other tests
 * cover the red underline bar, the faded masks at a long row's ends, scrolling a half-hidden
 * button into view, and how the normal-state background picture is drawn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Image.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "widgets/VQScrollSegmentControl.h"
#include "tests/support/ScreenHarness.h"

namespace {

struct Host : VQScrollSegmentControlDelegate {
  std::vector<int> selections;
  void didSelectItemAtIndex(int index) override { selections.push_back(index); }
};

// Seven titles, more than the five 64-point buttons that fit in 320 points, so the row scrolls.
const std::vector<std::string> kSeven{"一", "二", "三", "四", "五", "六", "七"};

class VQScrollSegmentControlTest : public ScreenHarness {
 protected:
  void SetUp() override {
    screen = showBlank(gfx::Size{320, 568});
    host = std::make_shared<Host>();
  }

  // Set up as the organisation home does: share, titles, delegate, then the look.
  std::shared_ptr<VQScrollSegmentControl> build(const std::vector<std::string>& titles, bool share) {
    auto control = VQScrollSegmentControl::make({0, 0, 320, 40});
    // true shares the width equally among the buttons; false gives each one 64 points, as the
    // cases below show.
    control->averageAssign = share;
    screen->view()->addSubview(control);
    control->delegate = host;
    control->setButtons(titles);
    control->setTitleColor(gfx::Color::blackColor(), ui::ControlStateNormal);
    control->setTitleColor(gfx::Color::redColor(), ui::ControlStateSelected);
    control->setFont(gfx::Font::systemFont(16));
    // Lays the control out so the button, scroll view and bar frames are final before the tests
    // read them.
    testing::Driver::layout();
    return control;
  }

  std::shared_ptr<ui::ViewController> screen;
  std::shared_ptr<Host> host;
};

}  // namespace

// Shared: 320 / 3 ≈ 106.67 each, and the content fills the 320. Three fifths take 192, and the
// left inset of (320 − 192) / 2 = 64 centres them. Seven fifths take 448, more than 320, so there
// is no inset and the row scrolls.
TEST_F(VQScrollSegmentControlTest, ButtonsShareTheWidthOrTakeAFifthEachAndShortRowsAreCentred) {
  struct Case {
    size_t count;
    bool share;
    double width;
    double contentWidth;
    double leftInset;
  } cases[] = {
      {3, true, 320.0 / 3, 320, 0},
      {3, false, 64, 192, 64},
      {7, false, 64, 448, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << (c.share ? " shared" : " fifths"));
    auto control = build(std::vector<std::string>(kSeven.begin(), kSeven.begin() + long(c.count)), c.share);
    for (size_t i = 0; i < c.count; ++i) {
      auto button = control->buttonAtIndex(int(i));
      ASSERT_TRUE(button);
      EXPECT_NEAR(button->frame().x(), double(i) * c.width, 1e-9);
      EXPECT_NEAR(button->frame().width(), c.width, 1e-9);
      EXPECT_EQ(button->frame().height(), 40);
    }
    EXPECT_NEAR(control->scrollView()->contentSize().width, c.contentWidth, 1e-9);
    EXPECT_NEAR(control->scrollView()->contentInset().left, c.leftInset, 1e-9);
    // Removes each case's control so the next case builds on an empty screen.
    control->removeFromSuperview();
  }
}

// Only a change of segment reports to the host. A tap on the selected "动态", setSelectedIndex on
// the current index, and an index past the last button all add nothing. The log ends {0, 2, 1}.
TEST_F(VQScrollSegmentControlTest, SelectionTellsTheDelegateOncePerNewSegment) {
  auto control = build({"动态", "简介", "成员"}, true);
  EXPECT_EQ(host->selections, std::vector<int>{0}) << "setting the buttons selects the first";
  EXPECT_TRUE(control->buttonAtIndex(0)->isSelected());

  driver.tap("动态");  // already selected
  ASSERT_TRUE(driver.tap("成员"));
  EXPECT_EQ(control->selectedIndex(), 2);
  EXPECT_TRUE(control->buttonAtIndex(2)->isSelected());
  EXPECT_FALSE(control->buttonAtIndex(0)->isSelected());
  EXPECT_EQ(control->buttonAtIndex(2)->currentTitleColor(), gfx::Color::redColor());

  control->setSelectedIndex(2);  // the current one
  control->setSelectedIndex(7);  // no such button
  EXPECT_EQ(control->selectedIndex(), 2);
  control->setSelectedIndex(1);
  EXPECT_EQ(host->selections, (std::vector<int>{0, 2, 1}));
}

TEST_F(VQScrollSegmentControlTest, TheBarIsAsWideAsTheTitleAndCentredUnderTheButton) {
  auto control = build({"动态", "简介", "成员"}, true);
  ASSERT_TRUE(driver.tap("简介"));
  // The 0.2 s advance lets the bar's move finish before its frame is read.
  driver.advance(0.2);
  auto bar = control->bottomBar();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->backgroundColor(), gfx::Color::redColor());
  // The bar sits in the scroll view, so it scrolls with the buttons.
  EXPECT_EQ(bar->superviewPtr(), control->scrollView().get());
  // Two wide characters at 16 pt: 32 pt, centred under the middle button.
  EXPECT_NEAR(bar->frame().width(), 32, 1e-9);
  EXPECT_NEAR(bar->frame().height(), 2, 1e-9);
  // y 38 is the 40-point height less the bar's 2, so the bar lies along the bottom edge.
  EXPECT_NEAR(bar->frame().y(), 38, 1e-9);
  EXPECT_NEAR(bar->center().x, control->buttonAtIndex(1)->center().x, 1e-9);
  // The move was animated over 0.2 s.
  auto animation = ui::Animator::shared().lastAnimationOf(bar.get(), "center");
  ASSERT_TRUE(animation);
  EXPECT_EQ(animation->duration, 0.2);

  // Another layout pass rebuilds the bar in the same place.
  control->setNeedsLayout();
  testing::Driver::layout();
  // The bar is fetched again after the second layout because it may be a new view.
  EXPECT_NEAR(control->bottomBar()->center().x, control->buttonAtIndex(1)->center().x, 1e-9);
  EXPECT_EQ(control->scrollView()->subviews().back(), control->bottomBar());
}

TEST_F(VQScrollSegmentControlTest, ALongRowFadesItsEndsAndRevealsAHalfHiddenButtonWithRoomBeyondIt) {
  auto control = build(kSeven, false);
  auto scroll = control->scrollView();
  auto left = control->leftMask(), right = control->rightMask();
  ASSERT_TRUE(left && right);
  // The masks ignore touches, so taps on the faded ends reach the buttons underneath.
  EXPECT_FALSE(left->isUserInteractionEnabled());
  EXPECT_EQ(left->colors, (std::vector<gfx::Color>{gfx::Color::whiteColor(), gfx::Color::clearColor()}));
  EXPECT_EQ(left->locations, (std::vector<float>{0.0f, 0.2f}));
  EXPECT_EQ(right->locations, (std::vector<float>{0.8f, 1.0f}));

  // Content 448 in 320: the right mask fades out over the last 50 pt of scrolling.
  struct Case {
    double offset, leftAlpha, rightAlpha;
  } cases[] = {{0, 0, 1}, {25, 0.5, 1}, {78, 1, 1}, {103, 1, 0.5}, {128, 1, 0}};
  for (const auto& c : cases) {
    scroll->setContentOffset({c.offset, 0});
    EXPECT_NEAR(left->alpha(), c.leftAlpha, 1e-9) << c.offset;
    EXPECT_NEAR(right->alpha(), c.rightAlpha, 1e-9) << c.offset;
  }

  // Button 5 (320...384) half shows at offset 40; a tap scrolls it in with 25 pt to spare.
  scroll->setContentOffset({40, 0});
  ASSERT_TRUE(driver.tap("六"));
  EXPECT_EQ(control->selectedIndex(), 5);
  // At offset 40 the view shows 40 to 360, and button 5 spans 320 to 384. The tap moves the offset
  // to 89, which leaves 25 points to the button's right.
  EXPECT_EQ(scroll->contentOffset().x, 384 + 25 - 320);
  // Button 1 (64...128) half hidden at the left edge comes in with 25 pt to its left.
  scroll->setContentOffset({80, 0});
  ASSERT_TRUE(driver.tap("二"));
  // At offset 80, button 1 (64 to 128) is cut at the left edge. The tap moves the offset to 39,
  // which leaves 25 points to its left.
  EXPECT_EQ(scroll->contentOffset().x, 64 - 25);
}

TEST_F(VQScrollSegmentControlTest, TheNormalBackgroundPictureAlsoTilesTheControlBesideTheButtons) {
  // Three fifths centred in 320: the control itself shows in the 64 pt at either end.
  auto control = build({"动态", "简介", "成员"}, false);
  const gfx::Pixel blue{0, 0, 255, 255};
  // Renders at scale 1, so pixel coordinates equal points.
  auto before = ui::Renderer::render(*control, 1);
  EXPECT_FALSE(before->pixelAt(20, 10) == blue);

  control->setBackgroundImage(gfx::Image::filled(4, 4, gfx::Color::rgb255(0, 0, 255)), ui::ControlStateNormal);
  testing::Driver::layout();
  auto shot = ui::Renderer::render(*control, 1);
  // x 5, 30 and 60 fall in the left 64-point margin, and 262, 300 and 315 in the right one (256 to
  // 320). No button covers them, so the control's own background shows there.
  for (int x : {5, 30, 60, 262, 300, 315}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(shot->pixelAt(x, 10), blue);
  }
  // Another state's picture leaves the control as it is.
  auto other = VQScrollSegmentControl::make({0, 0, 320, 40});
  other->setBackgroundColor(gfx::Color::whiteColor());
  // Only the normal-state picture is expected to change the control's background; this
  // selected-state one leaves the white colour set just before.
  other->setBackgroundImage(gfx::Image::filled(4, 4, gfx::Color::rgb255(0, 0, 255)), ui::ControlStateSelected);
  EXPECT_EQ(other->backgroundColor(), gfx::Color::whiteColor());
}
