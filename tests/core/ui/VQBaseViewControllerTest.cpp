/*
 * Checks what VQBaseViewController gives each screen: background and layout settings, and from the
 * second screen on a back button that calls the screen's own back or else pops. It also checks a
 * spinner reused while shown and dropped on hide, page-view tracking paired by class name, and the
 * bar coming back after a screen that hid it. The small subclasses count back taps, hide the bar,
 * or set up a plain view controller through VQCongifUI. stackWith puts a root in a
 * VQBaseNavigationController shown in a key window.
 */
#include <gtest/gtest.h>

#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQActivityIndicatorView.h"
#include "core/ui/VQBaseNavigationController.h"
#include "core/ui/VQBaseTableViewController.h"
#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQCongifUI.h"
#include "core/ui/theme/VQColor.h"
#include "platform/gfx/Image.h"
#include "platform/services/Analytics.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "tests/support/KeyWindow.h"

class OwnBackScreen : public VQBaseViewController {
 public:
  // Counts back taps instead of popping.
  void back(ui::BarButtonItem*) override { ++backs; }
  int backs = 0;
};

class BarHidingScreen : public VQBaseViewController {
 public:
  // Hides the bar each time it appears, after the base setup has run.
  void viewWillAppear(bool animated) override {
    VQBaseViewController::viewWillAppear(animated);
    navigationController()->setNavigationBarHidden(true, animated);
  }
};

class PlainScreen : public ui::ViewController {
 public:
  // A plain controller that gets the common setup, back button included, only through
  // VQCongifUI::initValue.
  void viewDidLoad() override { VQCongifUI::initValue(shared_from_this()); }
};

// No members of its own; its class name is what the page-view counts are kept under.
class SettingsTableScreen : public VQBaseTableViewController {};

namespace {

struct Stack {
  std::shared_ptr<VQBaseNavigationController> nav;
  std::shared_ptr<ui::Window> window;
};

// The window is returned too, so it stays alive for the length of the test.
Stack stackWith(const std::shared_ptr<ui::ViewController>& root) {
  Stack s;
  s.nav = ui::NavigationController::withRoot<VQBaseNavigationController>(root);
  s.window = showInKeyWindow(s.nav);
  return s;
}

}  // namespace

TEST(VQBaseViewControllerTest, BackButtonFromTheSecondScreenOn) {
  auto root = std::make_shared<VQBaseViewController>();
  auto stack = stackWith(root);
  EXPECT_EQ(root->navigationItem().leftBarButtonItem(), nullptr);
  EXPECT_EQ(root->view()->backgroundColor(), VQColor::backgroundColor());
  EXPECT_FALSE(stack.nav->navigationBar().isTranslucent());
  EXPECT_EQ(root->edgesForExtendedLayout(), ui::RectEdgeNone);
  EXPECT_FALSE(root->automaticallyAdjustsScrollViewInsets());

  auto second = std::make_shared<VQBaseViewController>();
  stack.nav->pushViewController(second, false);
  auto item = second->navigationItem().leftBarButtonItem();
  ASSERT_TRUE(item);
  EXPECT_EQ(item->image(), gfx::Image::named("btn_back"));
  // The btn_back picture must really load, not merely compare equal as two missing images would.
  EXPECT_TRUE(item->image());
  EXPECT_EQ(item->style(), ui::BarButtonItemStyle::Bordered);
  // perform fires the button's action, and a second of run loop lets the pop finish.
  item->perform();
  base::RunLoop::main().advance(1);
  EXPECT_EQ(stack.nav->viewControllers().size(), 1u);
}

TEST(VQBaseViewControllerTest, TheBackButtonCallsTheScreensOwnBackElseThePlainOne) {
  auto stack = stackWith(std::make_shared<VQBaseViewController>());
  auto own = std::make_shared<OwnBackScreen>();
  stack.nav->pushViewController(own, false);
  // The override counts the tap and nothing is popped, so two screens remain.
  own->navigationItem().leftBarButtonItem()->perform();
  EXPECT_EQ(own->backs, 1);
  EXPECT_EQ(stack.nav->viewControllers().size(), 2u);

  auto plain = std::make_shared<PlainScreen>();
  stack.nav->pushViewController(plain, false);
  ASSERT_TRUE(plain->navigationItem().leftBarButtonItem());
  // PlainScreen has no back of its own, so its button pops the stack back to own.
  plain->navigationItem().leftBarButtonItem()->perform();
  base::RunLoop::main().advance(1);
  EXPECT_EQ(stack.nav->topViewController(), own);
}

TEST(VQBaseViewControllerTest, SpinnerIsReusedAndForgottenOnHide) {
  auto screen = std::make_shared<VQBaseViewController>();
  auto window = showInKeyWindow(screen);
  // Hiding before any show does nothing and creates no spinner.
  screen->hideActivityIndicatorViewInView();  // nothing to hide
  EXPECT_EQ(screen->activityIndicatorView(), nullptr);

  screen->showActivityIndicatorViewInView();
  auto spinner = screen->activityIndicatorView();
  ASSERT_TRUE(spinner);
  auto other = std::make_shared<ui::View>(gfx::Rect{0, 0, 10, 10});
  screen->view()->addSubview(other);
  // The second show reuses the same spinner and brings it back in front of other.
  screen->showActivityIndicatorViewInView();
  EXPECT_EQ(screen->activityIndicatorView(), spinner);
  EXPECT_EQ(screen->view()->subviews().back(), spinner);
  EXPECT_TRUE(spinner->isAnimating());
  const gfx::Rect screenBounds = ui::Screen::main().bounds();
  // Centred horizontally and 50 points above the screen's middle, at a fixed 34 × 34.
  EXPECT_EQ(spinner->center(), (gfx::Point{screenBounds.width() / 2, screenBounds.height() / 2 - 50}));
  EXPECT_EQ(spinner->bounds().size, (gfx::Size{34, 34}));

  screen->hideActivityIndicatorViewInView();
  EXPECT_EQ(screen->activityIndicatorView(), nullptr);
  EXPECT_FALSE(spinner->isAnimating());
  screen->showActivityIndicatorViewInView();
  // After hide, the next show builds a new spinner.
  EXPECT_NE(screen->activityIndicatorView(), spinner);
}

TEST(VQBaseViewControllerTest, SpinnerFinsFadeBehindTheBrightestOne) {
  auto shared = std::make_shared<VQActivityIndicatorView>();
  VQActivityIndicatorView& spinner = *shared;
  EXPECT_TRUE(spinner.hidesWhenStopped());
  EXPECT_EQ(spinner.numberOfSteps(), 12);
  EXPECT_EQ(spinner.alphaOfFin(0), 1.0);
  EXPECT_NEAR(spinner.alphaOfFin(11), 1 - 1.0 / 12, 1e-12);  // clockwise: fin 11 is one step behind
  spinner.startAnimating();
  // Three steps of 0.1 s plus a millisecond, so the third tick has passed when the step is read.
  base::RunLoop::main().advance(0.1 * 3 + 0.001);
  EXPECT_EQ(spinner.currentStep(), 3);
  spinner.stopAnimating();
  // Once stopped, the step no longer advances and the view hides because hidesWhenStopped is set.
  base::RunLoop::main().advance(1);
  EXPECT_EQ(spinner.currentStep(), 3);
  EXPECT_TRUE(spinner.isHidden());
}

TEST(VQBaseViewControllerTest, PageViewsArePairedByClassName) {
  auto& analytics = services::Analytics::shared();
  auto root = std::make_shared<OwnBackScreen>();
  auto stack = stackWith(root);
  // openPageViews counts page views begun and not yet ended under a class name.
  EXPECT_EQ(analytics.openPageViews("OwnBackScreen"), 1);
  auto table = std::make_shared<SettingsTableScreen>();
  stack.nav->pushViewController(table, false);
  // Pushing ends the root's page view and begins the table screen's; popping reverses both.
  EXPECT_EQ(analytics.openPageViews("OwnBackScreen"), 0);
  EXPECT_EQ(analytics.openPageViews("SettingsTableScreen"), 1);
  ASSERT_TRUE(table->emptyDataView());
  // For a table screen the placeholder sits in the table view, not in the controller's view.
  EXPECT_EQ(table->emptyDataView()->parentView(), table->tableView());
  stack.nav->popViewController(false);
  EXPECT_EQ(analytics.openPageViews("SettingsTableScreen"), 0);
  EXPECT_EQ(analytics.openPageViews("OwnBackScreen"), 1);
}

TEST(VQBaseViewControllerTest, LeavingAScreenThatHidTheBarShowsItAgain) {
  auto hiding = std::make_shared<BarHidingScreen>();
  auto stack = stackWith(hiding);
  EXPECT_TRUE(stack.nav->isNavigationBarHidden());
  // Pushing a base screen on top shows the bar again that the root had hidden.
  stack.nav->pushViewController(std::make_shared<VQBaseViewController>(), false);
  EXPECT_FALSE(stack.nav->isNavigationBarHidden());
}
