#include <gtest/gtest.h>

#include <functional>

#include "platform/gfx/Image.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Animator.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"

namespace {

std::vector<std::string> gLog;

class Screen : public ui::ViewController {
 public:
  explicit Screen(std::string name) : name_(std::move(name)) { setTitle(name_); }
  void viewDidLoad() override { gLog.push_back(name_ + " load"); }
  void viewWillAppear(bool) override { gLog.push_back(name_ + " willAppear"); }
  void viewDidAppear(bool) override { gLog.push_back(name_ + " didAppear"); }
  void viewWillDisappear(bool) override { gLog.push_back(name_ + " willDisappear"); }
  void viewDidDisappear(bool) override { gLog.push_back(name_ + " didDisappear"); }

 private:
  std::string name_;
};

std::shared_ptr<Screen> screen(const std::string& name) { return std::make_shared<Screen>(name); }

struct WindowFixture {
  std::shared_ptr<ui::Window> window = ui::Window::make(ui::Screen::main().bounds());
  testing::Driver driver;
  WindowFixture() { gLog.clear(); }
  void show(const std::shared_ptr<ui::ViewController>& root) {
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    testing::Driver::layout();
  }
};

TEST(NavigationController, PushAndPopCallTheLifecycleInOrder) {
  WindowFixture f;
  auto a = screen("A"), b = screen("B");
  auto nav = ui::NavigationController::withRoot(a);
  f.show(nav);
  EXPECT_EQ(gLog, (std::vector<std::string>{"A load", "A willAppear", "A didAppear"}));

  gLog.clear();
  nav->pushViewController(b, true);
  EXPECT_EQ(gLog, (std::vector<std::string>{"B load", "A willDisappear", "B willAppear"}));
  EXPECT_EQ(b->navigationController(), nav);
  testing::Driver::advance(ui::ViewController::kTransitionDuration);
  EXPECT_EQ(gLog, (std::vector<std::string>{"B load", "A willDisappear", "B willAppear", "A didDisappear",
                                            "B didAppear"}));
  EXPECT_FALSE(a->view()->window());  // only the top screen stays in the window

  // The platform's back button is titled by the screen below and pops.
  gLog.clear();
  ASSERT_TRUE(f.driver.tap("A"));
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_EQ(b->navigationController(), nav);  // still set while it disappears
  testing::Driver::advance(ui::ViewController::kTransitionDuration);
  EXPECT_EQ(gLog, (std::vector<std::string>{"B willDisappear", "A willAppear", "B didDisappear", "A didAppear"}));
  EXPECT_EQ(b->navigationController(), nullptr);
  EXPECT_EQ(nav->popViewController(false), nullptr);  // never below the root
}

TEST(NavigationController, PopToRootSkipsTheMiddleScreensAndBarItemsAreTappable) {
  WindowFixture f;
  ui::Animator::setFinishesImmediately(true);
  auto a = screen("A"), b = screen("B"), c = screen("C");
  auto nav = ui::NavigationController::withRoot(a);
  f.show(nav);
  nav->pushViewController(b, true);
  nav->pushViewController(c, true);
  int taps = 0;
  c->navigationItem().setRightBarButtonItem(
      ui::BarButtonItem::withTitle("阅读情况", ui::BarButtonItemStyle::Plain, [&](ui::BarButtonItem&) { ++taps; }));
  EXPECT_TRUE(f.driver.tap("阅读情况"));
  EXPECT_EQ(taps, 1);

  gLog.clear();
  auto popped = nav->popToRootViewController(true);
  EXPECT_EQ(popped.size(), 2u);
  EXPECT_EQ(gLog, (std::vector<std::string>{"C willDisappear", "A willAppear", "C didDisappear", "A didAppear"}));
  EXPECT_FALSE(f.driver.hasText("阅读情况"));
}

// A picture-only bar item keeps its picture's name and its label on the bar's button, so that it
// can be found, spoken and tapped by either (the picture itself need not exist).
TEST(NavigationController, PictureBarItemsAreFoundByLabelAndPictureName) {
  WindowFixture f;
  ui::Animator::setFinishesImmediately(true);
  auto a = screen("A");
  auto nav = ui::NavigationController::withRoot(a);
  f.show(nav);
  int taps = 0;
  auto item = ui::BarButtonItem::withImageNamed("no_such_picture_back", ui::BarButtonItemStyle::Plain,
                                                [&](ui::BarButtonItem&) { ++taps; });
  item->setAccessibilityLabel("返回");
  a->navigationItem().setLeftBarButtonItem(item);
  testing::Driver::layout();
  auto button = f.driver.findOf<ui::Button>([](const ui::Button& b) { return b.accessibilityLabel() == "返回"; });
  ASSERT_TRUE(button);
  EXPECT_EQ(testing::Driver::pictureOf(*button), "no_such_picture_back");
  EXPECT_TRUE(f.driver.tap(button));
  EXPECT_EQ(taps, 1);
}

// The buttons the bar builds draw their titles in their item's tint, else in the bar's; the bar's
// own back button too. The title of the screen is the bar's title text, not a button.
TEST(NavigationController, BarButtonsDrawInTheirItemsTintElseInTheBars) {
  WindowFixture f;
  ui::Animator::setFinishesImmediately(true);
  auto a = screen("A"), b = screen("B");
  auto nav = ui::NavigationController::withRoot(a);
  nav->navigationBar().setTintColor(gfx::Color::whiteColor());
  f.show(nav);
  nav->pushViewController(b, false);
  auto own = ui::BarButtonItem::withTitle("删除", ui::BarButtonItemStyle::Plain, [](ui::BarButtonItem&) {});
  own->setTintColor(gfx::Color::redColor());
  b->navigationItem().setRightBarButtonItems(
      {ui::BarButtonItem::withTitle("完成", ui::BarButtonItemStyle::Plain, [](ui::BarButtonItem&) {}), own});
  testing::Driver::layout();
  struct Case {
    const char* title;
    gfx::Color colour;
  };
  for (const Case& c : {Case{"完成", gfx::Color::whiteColor()}, Case{"删除", gfx::Color::redColor()},
                        Case{"A", gfx::Color::whiteColor()}}) {
    auto button = f.driver.findOf<ui::Button>([&](const ui::Button& x) { return x.currentTitle() == c.title; });
    ASSERT_TRUE(button) << c.title;
    EXPECT_EQ(button->titleLabel().textColor(), c.colour) << c.title;
  }
}

// The platform's back button draws its chevron, in the bar's tint, before its title: without it
// the title of the screen below reads as a second title.
TEST(NavigationController, TheBackButtonDrawsItsChevronBeforeItsTitle) {
  WindowFixture f;
  ui::Animator::setFinishesImmediately(true);
  auto a = screen("党员视角"), b = screen("");
  auto nav = ui::NavigationController::withRoot(a);
  const gfx::Color tint = gfx::Color::rgb255(0, 122, 255);
  nav->navigationBar().setTintColor(tint);
  f.show(nav);
  nav->pushViewController(b, false);
  testing::Driver::layout();
  auto back = f.driver.findOf<ui::Button>([](const ui::Button& x) { return x.currentTitle() == "党员视角"; });
  ASSERT_TRUE(back);
  const auto shot = ui::Renderer::render(*f.window, 2);
  const gfx::Rect button = back->convertRect(back->bounds(), nullptr);
  const gfx::Rect title = back->titleLabel().convertRect(back->titleLabel().bounds(), nullptr);
  ASSERT_GT(title.minX(), button.minX() + 12) << "room for the chevron before the title";
  size_t chevron = 0;
  for (int y = int(button.minY() * 2); y < int(button.maxY() * 2); ++y) {
    for (int x = int(button.minX() * 2); x < int(title.minX() * 2); ++x) {
      const gfx::Pixel p = shot->pixelAt(x, y);
      chevron += p.b > 200 && p.r < 100 ? 1 : 0;
    }
  }
  EXPECT_GT(chevron, 40u) << "the chevron is drawn in the tint";
  EXPECT_TRUE(f.driver.tap(back));
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

// The bar's background (its picture, else its bar tint, else its own colour) reaches up behind the
// status bar; with the bar hidden the strip shows the screen again.
TEST(NavigationController, TheBarsBackgroundFillsTheStatusBarsStrip) {
  WindowFixture f;
  ui::Animator::setFinishesImmediately(true);
  auto a = screen("A");
  auto nav = ui::NavigationController::withRoot(a);
  const gfx::Color red = gfx::Color::rgb255(231, 30, 30), blue = gfx::Color::rgb255(30, 30, 231);
  f.show(nav);
  a->view()->setBackgroundColor(gfx::Color::whiteColor());
  const auto stripIs = [&](const gfx::Color& colour) {
    testing::Driver::layout();
    const auto shot = ui::Renderer::render(*f.window, 1);
    for (const gfx::Point p : {gfx::Point{2, 2}, gfx::Point{160, 10}, gfx::Point{300, 19}}) {
      const gfx::Pixel px = shot->pixelAt(int(p.x), int(p.y));
      if (px.r != colour.red8() || px.g != colour.green8() || px.b != colour.blue8()) return false;
    }
    return true;
  };
  nav->navigationBar().setBackgroundImage(gfx::Image::filled(1, 1, red));
  EXPECT_TRUE(stripIs(red)) << "the picture";
  nav->navigationBar().setBackgroundImage(nullptr);
  nav->navigationBar().setBarTintColor(blue);
  EXPECT_TRUE(stripIs(blue)) << "the bar tint";
  nav->setNavigationBarHidden(true, false);
  EXPECT_TRUE(stripIs(gfx::Color::whiteColor())) << "no bar";
}

// The back swipe never starts on the root screen unless a delegate decides otherwise.
TEST(NavigationController, BackSwipePopsAboveTheRootAndHonoursTheDelegate) {
  WindowFixture f;
  ui::Animator::setFinishesImmediately(true);
  auto nav = ui::NavigationController::withRoot(screen("A"));
  f.show(nav);
  f.driver.swipeBack();
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  nav->pushViewController(screen("B"), true);
  f.driver.swipeBack();
  EXPECT_EQ(nav->viewControllers().size(), 1u);

  struct Veto : ui::GestureRecognizerDelegate {
    bool gestureRecognizerShouldBegin(ui::GestureRecognizer&) override { return false; }
  };
  auto veto = std::make_shared<Veto>();
  nav->interactivePopGestureRecognizer()->setDelegate(veto);
  nav->pushViewController(screen("C"), true);
  f.driver.swipeBack();
  EXPECT_EQ(nav->viewControllers().size(), 2u);
}

// The rows of the screen's picture between the bar's top and bottom (y 20 to 64) in which the title
// area (x from 80 to 240) draws something other than the bar's white.
std::pair<int, int> inkRowsOfTheTitle(const gfx::ImagePtr& screenShot) {
  int first = -1, last = -1;
  for (int y = 20; y < 64; ++y) {
    for (int x = 80; x < 240; ++x) {
      if (screenShot->pixelAt(x, y).r < 128) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  return {first, last};
}

// A title view draws its title inside the bar: a title button mirrored to put its picture on the
// right, whose label is mirrored back (laid out under its mirror, the label takes its text's size),
// and a label handed over without a size, which takes the size that fits it.
TEST(NavigationController, TitleViewsDrawTheirTitlesInsideTheBar) {
  struct Case {
    const char* what;
    std::function<std::shared_ptr<ui::View>()> titleView;
  };
  const std::vector<Case> cases = {
      {"mirrored title button",
       [] {
         auto holder = std::make_shared<ui::View>(gfx::Rect{0, 0, 180, 44});
         auto button = ui::Button::make();
         button->setFrame({0, 0, 180, 44});
         button->titleLabel().setFont(gfx::Font::boldSystemFont(20));
         button->setTitleColor(gfx::Color::blackColor());
         button->setTitle(std::string("阅读情况 "));
         button->setTransform(gfx::AffineTransform::makeScale(-1, 1));
         button->titleLabel().setTransform(gfx::AffineTransform::makeScale(-1, 1));
         holder->addSubview(button);
         return holder;
       }},
      {"label without a size",
       [] {
         auto label = std::make_shared<ui::Label>();
         label->setFont(gfx::Font::boldSystemFont(20));
         label->setText("阅读情况");
         return std::shared_ptr<ui::View>(label);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WindowFixture f;
    auto a = screen("A");
    auto nav = ui::NavigationController::withRoot(a);
    nav->navigationBar().setBarTintColor(gfx::Color::whiteColor());
    f.show(nav);
    a->navigationItem().setTitleView(c.titleView());
    testing::Driver::layout();
    // Four ideographs of 20 points, 25 high, in the middle of the bar: from y 29.5 to 54.5.
    const auto [first, last] = inkRowsOfTheTitle(ui::Renderer::renderScreen(1));
    EXPECT_GE(first, 29);
    EXPECT_LE(first, 36);
    EXPECT_GE(last, 47);
    EXPECT_LE(last, 55);
  }
}

TEST(NavigationController, HiddenBarGivesTheScreenTheWholeView) {
  WindowFixture f;
  auto a = screen("A");
  a->setEdgesForExtendedLayout(ui::RectEdgeNone);
  auto nav = ui::NavigationController::withRoot(a);
  f.show(nav);
  EXPECT_DOUBLE_EQ(a->view()->frame().y(), 64);
  nav->setNavigationBarHidden(true, true);
  testing::Driver::layout();
  EXPECT_DOUBLE_EQ(a->view()->frame().y(), 0);
  EXPECT_FALSE(f.driver.hasText("A"));  // the title went with the bar
}

TEST(ViewController, PresentAndDismissRunTheirCompletions) {
  WindowFixture f;
  auto a = screen("A");
  auto nav = ui::NavigationController::withRoot(a);
  f.show(nav);
  auto modal = screen("M");
  gLog.clear();
  bool presented = false, dismissed = false;
  a->presentViewController(modal, true, [&] { presented = true; });
  EXPECT_FALSE(presented);
  testing::Driver::advance(ui::ViewController::kTransitionDuration);
  EXPECT_TRUE(presented);
  EXPECT_EQ(modal->presentingViewController(), nav);  // the top-most container presents
  EXPECT_EQ(nav->presentedViewController(), modal);
  EXPECT_EQ(gLog, (std::vector<std::string>{"M load", "A willDisappear", "M willAppear", "A didDisappear",
                                            "M didAppear"}));
  // Presenting twice from the same screen is refused.
  a->presentViewController(screen("N"), false);
  EXPECT_EQ(nav->presentedViewController(), modal);

  gLog.clear();
  modal->dismissViewController(false, [&] { dismissed = true; });
  EXPECT_TRUE(dismissed);
  EXPECT_EQ(gLog, (std::vector<std::string>{"M willDisappear", "A willAppear", "M didDisappear", "A didAppear"}));
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  EXPECT_TRUE(a->isAppeared());
  EXPECT_EQ(a->view()->window(), f.window);
}

TEST(TabBarController, TabsShowItemsBadgesAndAskTheDelegate) {
  WindowFixture f;
  std::vector<std::shared_ptr<ui::ViewController>> tabs;
  for (const char* name : {"资讯", "互动", "学习", "管理", "我的"}) {
    tabs.push_back(ui::NavigationController::withRoot(screen(name)));
    tabs.back()->tabBarItem()->setTitle(name);
  }
  auto bar = std::make_shared<ui::TabBarController>();
  bar->setViewControllers(tabs);
  f.show(bar);
  EXPECT_EQ(bar->selectedIndex(), 0);
  tabs[1]->tabBarItem()->setBadgeValue("99");
  tabs[3]->tabBarItem()->setBadgeValue("5");
  auto buttons = f.driver.findAllOf<ui::TabBarButton>();
  ASSERT_EQ(buttons.size(), 5u);
  EXPECT_EQ(bar->tabBar().buttons()[1]->badgeLabel().text(), "99");
  EXPECT_FALSE(bar->tabBar().buttons()[1]->badgeLabel().isHidden());
  EXPECT_TRUE(bar->tabBar().buttons()[0]->badgeLabel().isHidden());
  tabs[3]->tabBarItem()->setBadgeValue(std::nullopt);
  EXPECT_TRUE(bar->tabBar().buttons()[3]->badgeLabel().isHidden());

  struct OnlyStudy : ui::TabBarControllerDelegate {
    std::vector<std::string> selected;
    bool shouldSelectViewController(ui::TabBarController&, ui::ViewController& c) override {
      return c.tabBarItem()->title() != "管理";
    }
    void didSelectViewController(ui::TabBarController&, ui::ViewController& c) override {
      selected.push_back(c.tabBarItem()->title());
    }
  };
  auto delegate = std::make_shared<OnlyStudy>();
  bar->setDelegate(delegate);
  gLog.clear();
  f.driver.tap(bar->tabBar().buttons()[2]);
  EXPECT_EQ(bar->selectedIndex(), 2);
  EXPECT_EQ(gLog, (std::vector<std::string>{"学习 load", "资讯 willDisappear", "学习 willAppear", "资讯 didDisappear",
                                            "学习 didAppear"}));
  f.driver.tap(bar->tabBar().buttons()[3]);
  EXPECT_EQ(bar->selectedIndex(), 2);
  EXPECT_EQ(delegate->selected, std::vector<std::string>{"学习"});
}

// A screen given an item of its own (as the main tabs are set up, one after the other) sets the
// bar's items again: the other tabs keep their buttons, the old one leaves, and taps still reach
// the tab they show.
TEST(TabBarController, ANewItemForOneScreenReplacesOnlyItsButton) {
  WindowFixture f;
  std::vector<std::shared_ptr<ui::ViewController>> tabs;
  for (const char* name : {"资讯", "互动", "学习"}) {
    tabs.push_back(ui::NavigationController::withRoot(screen(name)));
    tabs.back()->tabBarItem()->setTitle(name);
  }
  auto bar = std::make_shared<ui::TabBarController>();
  bar->setViewControllers(tabs);
  f.show(bar);
  const auto before = bar->tabBar().buttons();

  tabs[1]->setTabBarItem(std::make_shared<ui::TabBarItem>("圈子", nullptr, nullptr));

  const auto& after = bar->tabBar().buttons();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[2], before[2]);
  EXPECT_NE(after[1], before[1]);
  EXPECT_EQ(after[1]->item(), tabs[1]->tabBarItem());
  EXPECT_EQ(before[1]->superview(), nullptr);
  std::vector<std::shared_ptr<ui::View>> shown;
  for (const auto& view : bar->tabBar().subviews())
    if (std::dynamic_pointer_cast<ui::TabBarButton>(view)) shown.push_back(view);
  EXPECT_EQ(shown, std::vector<std::shared_ptr<ui::View>>(after.begin(), after.end()));
  ASSERT_TRUE(f.driver.tap("圈子"));
  EXPECT_EQ(bar->selectedIndex(), 1);
  ASSERT_TRUE(f.driver.tap("学习"));
  EXPECT_EQ(bar->selectedIndex(), 2);
}

TEST(TabBarController, ScreensThatHideTheBottomBarHideTheTabBar) {
  WindowFixture f;
  ui::Animator::setFinishesImmediately(true);
  auto nav = ui::NavigationController::withRoot(screen("A"));
  auto bar = std::make_shared<ui::TabBarController>();
  bar->setViewControllers({nav, ui::NavigationController::withRoot(screen("B"))});
  f.show(bar);
  auto detail = screen("D");
  detail->setHidesBottomBarWhenPushed(true);
  nav->pushViewController(detail, true);
  EXPECT_TRUE(bar->tabBar().isHidden());
  nav->popViewController(true);
  EXPECT_FALSE(bar->tabBar().isHidden());
}

}  // namespace
