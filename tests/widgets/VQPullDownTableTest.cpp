/*
 * Tests the drop-down menu bar on a blank 375 by 667 screen. build() fills the view's option and
 * title arrays, hooks a Host delegate, adds the view to the screen and calls configMenuView. Host
 * turns each delegate callback into a string in events, and it resizes the view itself: full
 * screen when a list opens, back to bar height when it closes. Taps go through the harness driver.
 * driver.advance(0.3) lets an opening or closing animation finish before the next step, and the
 * tests expect taps made during it to be ignored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ui/theme/VQColor.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "widgets/VQPullDownTable.h"
#include "tests/support/ScreenHarness.h"

namespace {

// Grows and shrinks the view as the statistics screens do, and records what it heard.
struct Host : VQPullDownTableDelegate {
  // lock() returns null once the view is destroyed, and each callback then skips the resize.
  std::weak_ptr<VQPullDownTable> view;
  std::vector<std::string> events;
  void handlePullDownTableViewHeightChange() override {
    events.push_back("grow");
    // Keeps origin and width and takes the screen's full 667 height, so the opened list and the
    // dimmed area below it lie inside the view.
    if (auto v = view.lock()) v->setFrame({v->frame().origin, {v->frame().width(), 667}});
  }
  void handlePullDownTableViewDidDisappear() override {
    events.push_back("shrink");
    // 50.001 is the 50-point bar plus the 0.001-point closed table, the same height build() starts
    // the view with.
    if (auto v = view.lock()) v->setFrame({v->frame().origin, {v->frame().width(), 50.001}});
  }
  // " (open)" is added when the view still reports this menu as open. This shows whether the
  // delegate hears of the choice before the view resets currentSelectedMenuIndex to -1.
  void handlePullDownTableViewSelectItem(int item, int menu) override {
    auto v = view.lock();
    events.push_back("select " + std::to_string(item) + " in " + std::to_string(menu) +
                     (v && v->currentSelectedMenuIndex == menu ? " (open)" : ""));
  }
};

// For example, months(3) gives "1月", "2月", "3月", so a title of "3月" matches the third option.
std::vector<std::string> months(int count) {
  std::vector<std::string> list;
  for (int i = 1; i <= count; ++i) list.push_back(std::to_string(i) + "月");
  return list;
}

class VQPullDownTableTest : public ScreenHarness {
 protected:
  void SetUp() override {
    screen = showBlank(gfx::Size{375, 667});
    host = std::make_shared<Host>();
  }

  // configMenuView runs last, after the option and title arrays, delegate and host->view are set.
  // The pump then runs the pending layout before the tests read frames.
  std::shared_ptr<VQPullDownTable> build(std::vector<std::vector<std::string>> options,
                                         std::vector<std::string> titles) {
    // 64 points down; its height is the bar's 50 plus the closed table's 0.001.
    auto view = std::make_shared<VQPullDownTable>(gfx::Rect{0, 64, 375, 50.001});
    view->menuArary = std::move(options);
    view->menuDefultTitleArray = std::move(titles);
    view->delegate = host;
    host->view = view;
    screen->view()->addSubview(view);
    view->configMenuView();
    testing::Driver::pump();
    return view;
  }

  // Each menu's button carries tag 100 plus its index. The cast gives null for any other view, and
  // the tests assert on that.
  std::shared_ptr<ui::Button> menuButton(VQPullDownTable& view, int menu) {
    return std::dynamic_pointer_cast<ui::Button>(view.menuView->viewWithTag(100 + menu));
  }

  std::shared_ptr<ui::ViewController> screen;
  std::shared_ptr<Host> host;
};

}  // namespace

TEST_F(VQPullDownTableTest, TheBarSharesItsWidthAmongTheMenus) {
  auto view = build({months(3), {"全部", "一支部"}, {"甲", "乙"}}, {"3月", "全部", "甲"});
  EXPECT_EQ(view->menuView->frame(), (gfx::Rect{0, 0, 375, 50}));
  EXPECT_EQ(view->tableView->frame().height(), 0.001);
  for (int i = 0; i < 3; ++i) {
    auto button = menuButton(*view, i);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->frame(), (gfx::Rect{125.0 * i, 0, 125, 50}));
    EXPECT_EQ(button->titleLabel().transform().a, -1) << "mirrored back inside the mirrored button";
    EXPECT_TRUE(button->currentImage()) << "the bundle has the arrow";
  }
  EXPECT_EQ(menuButton(*view, 1)->currentTitle(), "全部 ");
  std::vector<double> separators;
  for (auto& sub : view->menuView->subviews()) {
    if (sub->frame().width() == 0.5) separators.push_back(sub->frame().x());
  }
  EXPECT_EQ(separators, (std::vector<double>{125, 250}));
}

// Rows are 45 points high and at most four show: 2 options give 2 × 45 = 90, while 9 give 4 × 45 =
// 180.
TEST_F(VQPullDownTableTest, AMenuOpensToAtMostFourRowsAndTapsWaitForTheAnimation) {
  struct Case {
    int options;
    double height;
  } cases[] = {{2, 90}, {9, 180}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    host->events.clear();
    auto view = build({months(c.options)}, {"1月"});
    ASSERT_TRUE(driver.tap(menuButton(*view, 0)));
    EXPECT_EQ(host->events, std::vector<std::string>{"grow"});
    EXPECT_EQ(view->currentSelectedMenuIndex, 0);
    EXPECT_EQ(view->tableView->frame().height(), c.height);
    // While a list is open, the view itself dims to black at 0.65 alpha.
    EXPECT_EQ(view->backgroundColor(), gfx::Color::blackColor().withAlpha(0.65));
    EXPECT_NEAR(menuButton(*view, 0)->imageView().transform().a, -1, 1e-12) << "the arrow turned";

    driver.tap(menuButton(*view, 0));  // during the opening: ignored
    EXPECT_EQ(view->currentSelectedMenuIndex, 0);
    driver.advance(0.3);
    EXPECT_FALSE(view->isInTheAnimation);
    // The capped list still holds every option; only its height is limited.
    EXPECT_EQ(view->tableView->numberOfRowsInSection(0), size_t(c.options));
    // Removing each case's view and clearing events lets the next case start from a fresh view and
    // log.
    view->removeFromSuperview();
  }
}

TEST_F(VQPullDownTableTest, ATapOnAnyMenuOrTheDimmedAreaOnlyClosesTheOpenList) {
  auto view = build({months(3), {"全部", "一支部"}}, {"3月", "全部"});
  driver.tap(menuButton(*view, 0));
  driver.advance(0.3);

  // With menu 0 open, a tap on menu 1 closes the list at once but leaves menu 1 closed. The
  // delegate hears "shrink" only when the 0.3 s close has run.
  ASSERT_TRUE(driver.tap(menuButton(*view, 1)));
  EXPECT_EQ(view->currentSelectedMenuIndex, -1) << "closed at once";
  EXPECT_EQ(view->tableView->frame().height(), 0.001);
  EXPECT_EQ(menuButton(*view, 0)->imageView().transform(), gfx::AffineTransform::identity());
  EXPECT_EQ(host->events, std::vector<std::string>{"grow"});
  driver.advance(0.3);
  EXPECT_EQ(host->events, (std::vector<std::string>{"grow", "shrink"}));
  EXPECT_EQ(menuButton(*view, 0)->currentTitle(), "3月 ") << "no choice was made";

  driver.tap(menuButton(*view, 1));
  driver.advance(0.3);
  // Menu 1 has two options, so its list ends at 64 + 50 + 90 = 204. The next tap, at y 304, falls
  // 100 points lower, in the dimmed area.
  EXPECT_EQ(view->currentSelectedMenuIndex, 1);
  // The dimmed area under the list.
  driver.tapAt({200, 64 + 50 + 90 + 100});
  EXPECT_EQ(view->currentSelectedMenuIndex, -1);
  driver.advance(0.3);
  EXPECT_EQ(host->events.back(), "shrink");
  EXPECT_EQ(view->frame().height(), 50.001);
}

TEST_F(VQPullDownTableTest, ChoosingAnOptionPutsItOnTheButtonAndMarksItNextTime) {
  auto view = build({months(3), {"全部", "一支部"}}, {"3月", "全部"});
  driver.tap(menuButton(*view, 0));
  driver.advance(0.3);
  // Index 2 because the title "3月" equals the third option. That row is drawn in the theme colour
  // and the others in color666.
  EXPECT_EQ(view->currentSelectedItemIndex, 2);
  auto label = [&](const std::string& text) { return std::dynamic_pointer_cast<ui::Label>(driver.findByText(text)); };
  EXPECT_EQ(label("3月")->textColor(), VQColor::themeColor());
  EXPECT_EQ(label("1月")->textColor(), VQColor::color666());

  ASSERT_TRUE(driver.tap("1月"));
  EXPECT_EQ(host->events, (std::vector<std::string>{"grow", "select 0 in 0 (open)"}));
  EXPECT_EQ(menuButton(*view, 0)->currentTitle(), "1月 ");
  // The chosen text replaces the menu's title in menuDefultTitleArray, so the next opening marks
  // row 0.
  EXPECT_EQ(view->menuDefultTitleArray[0], "1月");
  EXPECT_EQ(view->currentSelectedMenuIndex, -1);
  driver.advance(0.3);

  driver.tap(menuButton(*view, 0));
  driver.advance(0.3);
  EXPECT_EQ(view->currentSelectedItemIndex, 0);
  EXPECT_EQ(label("1月")->textColor(), VQColor::themeColor());
  EXPECT_EQ(label("3月")->textColor(), VQColor::color666());
}

// The title "合计" matches no option. The choice is made 0.1 s into the 0.3 s opening: it still
// reaches the delegate and the button, but the list stays open at 3 × 45 = 135.
TEST_F(VQPullDownTableTest, AnOptionChosenWhileTheListOpensLeavesItOpen) {
  auto view = build({{"全部", "一支部", "二支部"}}, {"合计"});
  driver.tap(menuButton(*view, 0));
  EXPECT_EQ(view->currentSelectedItemIndex, -1) << "no option equals the title";
  driver.advance(0.1);
  ASSERT_TRUE(driver.tap("二支部"));
  EXPECT_EQ(host->events.back(), "select 2 in 0 (open)");
  EXPECT_EQ(menuButton(*view, 0)->currentTitle(), "二支部 ");
  driver.advance(0.2);
  EXPECT_EQ(view->currentSelectedMenuIndex, 0) << "the close was refused";
  EXPECT_EQ(view->tableView->frame().height(), 135);
}
