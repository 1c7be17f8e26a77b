/*
 * Drives the placeholder that a VQBaseViewController lays over its view when there is nothing to
 * show, through its empty, failed-to-load and no-permission states. Each test shows the screen in
 * a key window and takes the placeholder from emptyDataView. Show and hide animate, so the tests
 * advance the driver's clock by 0.3 s before reading alpha or text. Among the states tested, only
 * the failed state passes taps on to singleTapRecognizerBlock, and a retry that fails at once
 * rebuilds that state with the spinner showing in place of the button.
 */
#include <gtest/gtest.h>

#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQBaseViewController.h"
#include "core/ui/theme/VQColor.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "tests/support/KeyWindow.h"

namespace {

// Tallies of direct subviews by kind; a view matching more than one cast counts in each.
struct Counts {
  int images = 0, labels = 0, buttons = 0, spinners = 0;
};

// Looks one level deep only, so views nested inside a subview are not counted.
Counts countSubviews(const ui::View& view) {
  Counts counts;
  for (const auto& sub : view.subviews()) {
    if (dynamic_cast<ui::ImageView*>(sub.get())) ++counts.images;
    if (dynamic_cast<ui::Label*>(sub.get())) ++counts.labels;
    if (dynamic_cast<ui::Button*>(sub.get())) ++counts.buttons;
    if (dynamic_cast<ui::ActivityIndicatorView*>(sub.get())) ++counts.spinners;
  }
  return counts;
}

class RXEmptyDataViewTest : public ::testing::Test {
 protected:
  // The screen must be in a key window before the placeholder is read, and the test stops if the
  // screen made none.
  void SetUp() override {
    screen = std::make_shared<VQBaseViewController>();
    window = showInKeyWindow(screen);
    placeholder = screen->emptyDataView();
    ASSERT_TRUE(placeholder);
  }
  std::shared_ptr<VQBaseViewController> screen;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<RXEmptyDataView> placeholder;
  testing::Driver driver;
};

}  // namespace

// Before any state is shown, the placeholder covers the screen's bounds, is fully transparent,
// sits backmost among the subviews and ignores taps.
TEST_F(RXEmptyDataViewTest, StartsHiddenAtTheBackOfTheScreen) {
  EXPECT_EQ(placeholder->parentView(), screen->view());
  EXPECT_EQ(placeholder->frame(), screen->view()->bounds());
  EXPECT_EQ(placeholder->alpha(), 0);
  EXPECT_EQ(screen->view()->subviews().front(), placeholder);
  EXPECT_FALSE(placeholder->singleTapRecognizer()->isEnabled());
}

TEST_F(RXEmptyDataViewTest, EmptyStateShowsTheScreensTextOrTheDefault) {
  // An empty emptyDescription falls back to the default text; a non-empty one is shown as given.
  for (const std::string description : {"", "暂无通知"}) {
    placeholder->emptyDescription = description;
    placeholder->showEmptyData();
    // The 0.3 s lets the fade-in finish before alpha is read.
    driver.advance(0.3);
    EXPECT_EQ(placeholder->alpha(), 1);
    EXPECT_EQ(placeholder->backgroundColor(), VQColor::backgroundColor());
    // Showing a state brings the placeholder to the front; hiding sends it back to the first
    // position.
    EXPECT_EQ(screen->view()->subviews().back(), placeholder);
    EXPECT_TRUE(driver.hasText(description.empty() ? "非常抱歉，还没有添加相关内容！" : description));
    auto picture = driver.findOf<ui::ImageView>();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->imageName(), "icon_emptyData");
    EXPECT_TRUE(picture->image()) << "the bundle has the picture";
    // The picture is centred 100 points above the middle; the label 15 points below it.
    EXPECT_EQ(picture->center().y, placeholder->frame().center().y - 100);
  }
  // A tap on the empty state does nothing.
  int retries = 0;
  placeholder->singleTapRecognizerBlock = [&] { ++retries; };
  driver.tap(placeholder);
  EXPECT_EQ(retries, 0);

  placeholder->hide();
  driver.advance(0.3);
  EXPECT_EQ(placeholder->alpha(), 0);
  EXPECT_EQ(screen->view()->subviews().front(), placeholder);
  EXPECT_FALSE(driver.hasText("非常抱歉，还没有添加相关内容！"));
}

TEST_F(RXEmptyDataViewTest, FailedStateRetriesOncePerTapAndShowsTheIndicator) {
  int retries = 0;
  placeholder->singleTapRecognizerBlock = [&] { ++retries; };
  placeholder->showFailedToLoad();
  placeholder->showFailedToLoad();  // twice: one of each, not two
  driver.advance(0.3);
  // Calling showFailedToLoad twice must replace its subviews rather than stack them: exactly one
  // of each kind.
  Counts counts = countSubviews(*placeholder);
  EXPECT_EQ(counts.images, 1);
  EXPECT_EQ(counts.labels, 1);
  EXPECT_EQ(counts.buttons, 1);
  EXPECT_EQ(counts.spinners, 1);
  EXPECT_TRUE(driver.hasText("糟糕，内容不翼而飞了！"));
  auto button = driver.findOf<ui::Button>();
  auto spinner = driver.findAllOf<ui::ActivityIndicatorView>();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->currentTitle(), "点击重新加载");
  // The button is disabled, yet tapping at it below still counts one retry.
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(button->alpha(), 1);  // the retry button, after the animation

  EXPECT_TRUE(driver.tap(button));
  EXPECT_EQ(retries, 1);
  EXPECT_EQ(button->alpha(), 0);  // the loading look
  // A second tap while loading counts again, so the retry does not switch the recognizer off.
  driver.tap(placeholder);
  EXPECT_EQ(retries, 2);

  // Data arrives: hidden; no tap reaches the placeholder any more.
  placeholder->hide();
  driver.advance(0.3);
  // After hide, taps no longer reach the block, so the count stays at 2.
  driver.tap(placeholder);
  EXPECT_EQ(retries, 2);
}

// Offline, the retry fails before the tap is over: the new placeholder shows the indicator in
// place of its button until its own show animation brings the button back.
TEST_F(RXEmptyDataViewTest, ARetryThatFailsAtOnceShowsTheIndicatorOnTheNewPlaceholderForItsAnimation) {
  // The block fails again straight away, as an offline retry would, rebuilding the failed state
  // from inside the tap.
  placeholder->singleTapRecognizerBlock = [this] { placeholder->showFailedToLoad(); };
  placeholder->showFailedToLoad();
  driver.advance(0.3);
  auto oldButton = driver.findOf<ui::Button>();
  ASSERT_TRUE(driver.tap(placeholder));

  // Looked up in the placeholder itself: a view at alpha 0 is not one the driver sees.
  std::shared_ptr<ui::Button> button;
  std::shared_ptr<ui::ActivityIndicatorView> spinner;
  for (const auto& sub : placeholder->subviews()) {
    if (auto b = std::dynamic_pointer_cast<ui::Button>(sub)) button = b;
    if (auto a = std::dynamic_pointer_cast<ui::ActivityIndicatorView>(sub)) spinner = a;
  }
  ASSERT_TRUE(button);
  ASSERT_TRUE(spinner);
  EXPECT_FALSE(driver.findOf<ui::Button>()) << "no retry button shows";
  EXPECT_NE(button, oldButton) << "the retry built the failed state anew";
  // Only one button remains, so the rebuild removed the old one rather than adding a second.
  EXPECT_EQ(countSubviews(*placeholder).buttons, 1);
  EXPECT_EQ(button->alpha(), 0);
  EXPECT_EQ(spinner->alpha(), 1);
  EXPECT_TRUE(spinner->isAnimating());

  // At 0.25 s into the new show animation the button is still hidden.
  driver.advance(0.25);
  EXPECT_EQ(button->alpha(), 0);
  driver.advance(0.06);
  // A further 0.06 s, 0.31 s in all, ends the animation: button at 1, spinner at 0.
  EXPECT_EQ(button->alpha(), 1);
  EXPECT_EQ(spinner->alpha(), 0);
}

TEST_F(RXEmptyDataViewTest, NoPermissionStateIgnoresTaps) {
  int retries = 0;
  placeholder->singleTapRecognizerBlock = [&] { ++retries; };
  placeholder->showFailedToLoad();
  // showNotHaveAuthorities after showFailedToLoad replaces the failed state, so its text goes and
  // taps stop counting.
  placeholder->showNotHaveAuthorities();
  driver.advance(0.3);
  EXPECT_TRUE(driver.hasText("您没有访问权限"));
  EXPECT_FALSE(driver.hasText("糟糕，内容不翼而飞了！"));
  driver.tap(placeholder);
  EXPECT_EQ(retries, 0);
  EXPECT_EQ(placeholder->state(), RXEmptyDataView::State::NotHaveAuthorities);
}
