/*
 * Checks the app's navigation look and behaviour. The bar gets a solid background image and white
 * title and items, and the back swipe may start only above the root. The status-bar top window
 * keeps one window across creatTopWindow calls, with the latest block replacing the earlier one,
 * and hiding that window lets taps reach the screen below.
 */
#include <gtest/gtest.h>

#include "core/ui/VQBaseNavigationController.h"
#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQTopWindow.h"
#include "core/ui/theme/VQFont.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "tests/support/KeyWindow.h"

TEST(VQBaseNavigationControllerTest, RedBarWithWhiteTitleAndItems) {
  auto nav = ui::NavigationController::withRoot<VQBaseNavigationController>(std::make_shared<VQBaseViewController>());
  auto window = showInKeyWindow(nav);
  auto& bar = nav->navigationBar();
  ASSERT_TRUE(bar.backgroundImage());
  // The bar background is a 1 × 1 image whose single pixel carries the colour, with the bar tint
  // left clear so the image shows.
  EXPECT_EQ(bar.backgroundImage()->size(), (gfx::Size{1, 1}));
  const gfx::Pixel red = bar.backgroundImage()->pixelAt(0, 0);
  EXPECT_EQ(red, (gfx::Pixel{231, 30, 30, 255}));
  EXPECT_EQ(bar.tintColor(), gfx::Color::whiteColor());
  EXPECT_EQ(bar.barTintColor(), gfx::Color::clearColor());
  EXPECT_EQ(bar.titleTextAttributes().foregroundColor, gfx::Color::whiteColor());
  EXPECT_EQ(bar.titleTextAttributes().font, VQFont::applicationTitleFont());
}

TEST(VQBaseNavigationControllerTest, BackSwipeStartsOnlyAboveTheRoot) {
  auto root = std::make_shared<VQBaseViewController>();
  auto nav = ui::NavigationController::withRoot<VQBaseNavigationController>(root);
  auto window = showInKeyWindow(nav);
  testing::Driver driver;
  auto swipe = nav->interactivePopGestureRecognizer();
  // With only the root on the stack the swipe must not begin, so the swipe below leaves one
  // controller.
  EXPECT_FALSE(nav->gestureRecognizerShouldBegin(*swipe));
  driver.swipeBack();
  driver.advance(1);
  EXPECT_EQ(nav->viewControllers().size(), 1u);

  nav->pushViewController(std::make_shared<VQBaseViewController>(), false);
  // After a non-animated push the swipe may begin, and finishing it pops back to the root.
  EXPECT_TRUE(nav->gestureRecognizerShouldBegin(*swipe));
  driver.swipeBack();
  driver.advance(1);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_EQ(nav->topViewController(), root);
}

TEST(VQTopWindowTest, TheLastBlockRunsAndHiddenLetsTapsThrough) {
  auto screen = std::make_shared<VQBaseViewController>();
  auto window = showInKeyWindow(screen);
  int belowTaps = 0;
  auto below = std::make_shared<ui::View>(gfx::Rect{0, 0, ui::Screen::main().bounds().width(), 40});
  below->setTapAction([&] { ++belowTaps; });
  screen->view()->addSubview(below);

  int first = 0, second = 0;
  auto top = VQTopWindow::creatTopWindow(screen, [&] { ++first; });
  // A second call returns the same window and swaps in the new block, so only second counts the
  // status-bar tap.
  EXPECT_EQ(VQTopWindow::creatTopWindow(screen, [&] { ++second; }), top);
  EXPECT_EQ(top->windowLevel(), ui::Window::kLevelAlert);
  EXPECT_EQ(top->frame(), ui::Application::shared().statusBarFrame());
  testing::Driver driver;
  driver.tapStatusBar();
  driver.advance(1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // The top window sits at alert level over the status bar and takes the tap, so the view below
  // gets none.
  EXPECT_EQ(belowTaps, 0);

  VQTopWindow::hide();
  // The point (10, 10) lies in the 40-point strip; with the top window hidden, the tap reaches the
  // strip.
  driver.tapAt({10, 10});
  driver.advance(1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(belowTaps, 1);
  // Hiding keeps the window, so the next creatTopWindow call can hand back the same one.
  EXPECT_EQ(VQTopWindow::window(), top);
}
