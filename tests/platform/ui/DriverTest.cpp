#include <gtest/gtest.h>

#include "platform/base/Background.h"
#include "platform/base/Clock.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

TEST(Driver, DumpShowsClassFrameTextsAndLeavesHiddenViewsOut) {
  auto window = ui::Window::make({0, 0, 320, 480});
  auto label = std::make_shared<ui::Label>(gfx::Rect{10, 20, 100, 21});
  label->setText("您没有访问权限");
  auto hidden = std::make_shared<ui::Label>(gfx::Rect{0, 0, 10, 10});
  hidden->setText("secret");
  hidden->setHidden(true);
  auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom, gfx::Rect{0, 50, 80, 30});
  button->setTitle("去下载");
  button->setEnabled(false);
  window->addSubview(label);
  window->addSubview(hidden);
  window->addSubview(button);
  window->makeKeyAndVisible();
  testing::Driver driver;
  const std::string dump = driver.dump();
  EXPECT_NE(dump.find("ui::Window (0, 0, 320, 480) level=0 key\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("  ui::Label (10, 20, 100, 21) text=\"您没有访问权限\"\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("ui::Button (0, 50, 80, 30) title=\"去下载\" disabled"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("secret"), std::string::npos);
  EXPECT_FALSE(driver.hasText("secret"));
}

// A window over the status bar takes its taps while shown; once hidden, the tap scrolls the key
// window's scroll view to the top.
TEST(Driver, StatusBarTapsGoToTheTopWindowOrScrollToTop) {
  auto main = ui::Window::make(ui::Screen::main().bounds());
  auto scroll = std::make_shared<ui::ScrollView>(main->bounds());
  scroll->setContentSize({main->bounds().width(), 5000});
  scroll->setContentOffset({0, 900});
  main->addSubview(scroll);
  main->makeKeyAndVisible();

  auto top = ui::Window::make(ui::Application::shared().statusBarFrame());
  top->setWindowLevel(ui::Window::kLevelAlert);
  int first = 0, second = 0;
  top->setTapAction([&] { ++first; });
  top->setTapAction([&] { ++second; });
  top->setHidden(false);
  testing::Driver driver;
  driver.tapStatusBar();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 900);

  top->setHidden(true);
  driver.tapStatusBar();
  EXPECT_EQ(second, 1);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
}

TEST(Driver, ATapOnACoveredViewLandsOnTheCover) {
  auto window = ui::Window::make({0, 0, 320, 480});
  auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom, gfx::Rect{0, 0, 100, 40});
  button->setTitle("提交");
  int taps = 0;
  button->addAction(ui::ControlEventTouchUpInside, [&](ui::Control&) { ++taps; });
  window->addSubview(button);
  window->makeKeyAndVisible();
  auto mask = ui::Window::make({0, 0, 320, 480});  // an overlay that takes all touches
  mask->setWindowLevel(ui::Window::kLevelAlert);
  mask->setHidden(false);
  testing::Driver driver;
  EXPECT_FALSE(driver.tap("提交"));
  EXPECT_EQ(taps, 0);
  mask->setHidden(true);
  EXPECT_TRUE(driver.tap("提交"));
  EXPECT_EQ(taps, 1);
}

}  // namespace

// Settling waits for work elsewhere (whose completion may start an animation) and then for the
// animations to end on the clock; a repeating animation (a spinner) does not hold it up.
TEST(Driver, SettleWaitsForBackgroundWorkThenForAnimationsToEnd) {
  auto window = ui::Window::make({0, 0, 320, 480});
  auto label = std::make_shared<ui::Label>(gfx::Rect{0, 0, 100, 20});
  window->addSubview(label);
  window->makeKeyAndVisible();
  auto spinner = std::make_shared<ui::View>(gfx::Rect{0, 0, 10, 10});
  window->addSubview(spinner);
  ui::View::animate(1, 0, ui::AnimationOptionRepeat, [&] { spinner->setAlpha(0.5); }, {});

  const double start = base::Clock::shared().now();
  bool faded = false;
  base::runInBackground([] {}, [&] {
    ui::View::animate(0.3, 0.2, ui::AnimationOptionNone, [&] { label->setAlpha(0); },
                      [&](bool finished) { faded = finished; });
  });
  ASSERT_TRUE(testing::Driver::settle());
  EXPECT_TRUE(faded);
  EXPECT_NEAR(base::Clock::shared().now() - start, 0.5, 0.01);
  EXPECT_TRUE(testing::Driver::settle());  // already at rest: time stands
  EXPECT_NEAR(base::Clock::shared().now() - start, 0.5, 0.01);
}
