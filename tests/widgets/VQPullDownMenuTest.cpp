/*
 * Exercises the drop-down menu made by getInstanceWithTopCenter on a blank 375 by 667 screen. It
 * covers the size the titles give, opening and closing through startAnimation, choosing a row, and
 * the pace of the animation. Host records the rows the menu reports as tapped. The fixture sets
 * the host as delegate and adds each built menu to the screen's view, and toggle records the
 * (shown, moving) pair handed to the block on each call. Time moves only through driver.advance,
 * so each test decides how far an animation has run before it checks the frame, isShow and
 * isMoving.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/testing/ui/Driver.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "widgets/VQPullDownMenu.h"
#include "widgets/VQPullDownMenuTableViewCell.h"
#include "widgets/WidgetsRegistration.h"
#include "tests/support/ScreenHarness.h"

namespace {

struct Host : VQPullDownMenuDelegate {
  std::vector<int> clicks;
  void handlePullDownMenuCellClick(int row) override { clicks.push_back(row); }
};

std::string repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

class VQPullDownMenuTest : public ScreenHarness {
 protected:
  void SetUp() override {
    registerWidgets();
    screen = showBlank(gfx::Size{375, 667});
    host = std::make_shared<Host>();
  }

  std::shared_ptr<VQPullDownMenu> build(const std::vector<std::string>& titles) {
    // The menu is centred on the top middle of the screen, x 187.5.
    auto menu = VQPullDownMenu::getInstanceWithTopCenter({375.0 / 2, 0}, titles);
    EXPECT_TRUE(menu);
    menu->delegate = host;
    screen->view()->addSubview(menu);
    return menu;
  }

  // The host's title tap: records what the block was told.
  void toggle(VQPullDownMenu& menu) {
    // The block receives the state as it is when the tap arrives, before the menu acts on it: the
    // first call on a closed menu gives (false, false).
    menu.startAnimation([this](bool shown, bool moving) { told.emplace_back(shown, moving); });
  }

  std::shared_ptr<ui::ViewController> screen;
  std::shared_ptr<Host> host;
  std::vector<std::pair<bool, bool>> told;
};

}  // namespace

TEST_F(VQPullDownMenuTest, TheMenuIsSizedByItsTitlesAndStartsCollapsedUnderThePoint) {
  struct Case {
    std::vector<std::string> titles;
    double width, height;
    bool bounces;
  } cases[] = {
      {{"全部体会", "我的体会"}, 60 + 80, 94, false},
      {std::vector<std::string>(5, "选项"), 30 + 80, 229, false},
      {std::vector<std::string>(8, "选项"), 30 + 80, 229, true},
      {{repeated("宽", 13)}, 195 + 80, 49, false},  // up to 200 pt the margin is 80
      {{"短", repeated("宽", 14)}, 210 + 20, 94, false},
      {{}, 80, 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.titles.size());
    auto menu = build(c.titles);
    EXPECT_EQ(menu->getViewSizeWithData(c.titles), (gfx::Size{c.width, c.height}));
    EXPECT_EQ(menu->tableView->bounces(), c.bounces);
    // The menu starts collapsed at 5 points high and centred under the point, whatever its open
    // height.
    EXPECT_EQ(menu->frame(), (gfx::Rect{375.0 / 2 - c.width / 2, 0, c.width, 5}));
    EXPECT_EQ(menu->tableView->layer().cornerRadius, 3);
    menu->removeFromSuperview();
  }
}

TEST_F(VQPullDownMenuTest, TogglesOpenAndClosedAndIgnoresTapsWhileMoving) {
  auto menu = build({"全部体会", "我的体会"});
  toggle(*menu);
  EXPECT_FALSE(menu->isHidden());
  // Opening unhides the menu and sets the full height at once; only the presented bounds animate.
  EXPECT_EQ(menu->frame().height(), 94);
  driver.advance(0.1);
  // At 0.1 s the opening is still running, so this toggle changes nothing but calls the block.
  toggle(*menu);  // while opening: only the block hears of it
  driver.advance(0.2);
  EXPECT_TRUE(menu->isShow);
  EXPECT_FALSE(menu->isMoving);
  EXPECT_EQ(menu->frame().height(), 94);

  toggle(*menu);
  // Closing drops the frame to 5 at once. The next toggle falls while the menu is moving, and
  // after 0.3 s the menu is hidden.
  EXPECT_EQ(menu->frame().height(), 5);
  toggle(*menu);
  driver.advance(0.3);
  EXPECT_FALSE(menu->isShow);
  EXPECT_TRUE(menu->isHidden());
  // In order: closed and still, closed while opening, open and still, and open while closing.
  EXPECT_EQ(told, (std::vector<std::pair<bool, bool>>{{false, false}, {false, true}, {true, false}, {true, true}}));
}

TEST_F(VQPullDownMenuTest, ChoosingARowMarksItClosesTheMenuAndTellsTheHostOnce) {
  auto menu = build({"全部体会", "我的体会"});
  auto colourOf = [&](const std::string& text) {
    auto label = std::dynamic_pointer_cast<ui::Label>(driver.findByText(text));
    // A missing label gives the clear colour, which matches neither title colour.
    return label ? label->textColor() : gfx::Color::clearColor();
  };
  toggle(*menu);
  driver.advance(0.3);
  // Row 0 is marked from the start.
  EXPECT_EQ(colourOf("全部体会"), VQPullDownMenuTableViewCell::selectedTitleColor());
  EXPECT_EQ(colourOf("我的体会"), VQPullDownMenuTableViewCell::titleColor());

  ASSERT_TRUE(driver.tap("我的体会"));
  EXPECT_EQ(host->clicks, std::vector<int>{1});
  // A tap reports its row once and starts closing the menu.
  EXPECT_TRUE(menu->isMoving);
  driver.advance(0.3);
  EXPECT_TRUE(menu->isHidden());
  EXPECT_FALSE(menu->isShow);
  // The tapped row becomes the current selection and shows as marked on the next opening.
  EXPECT_EQ(menu->currentSelectedIndex, 1);

  toggle(*menu);
  driver.advance(0.3);
  EXPECT_EQ(colourOf("我的体会"), VQPullDownMenuTableViewCell::selectedTitleColor());
  EXPECT_EQ(colourOf("全部体会"), VQPullDownMenuTableViewCell::titleColor());

  // Marking a row in code tells nobody.
  menu->setCurrentSelectedIndex(0);
  menu->refreshTableView();
  driver.pump();
  EXPECT_EQ(colourOf("全部体会"), VQPullDownMenuTableViewCell::selectedTitleColor());
  EXPECT_EQ(host->clicks, std::vector<int>{1});
}

// The list grows and shrinks at an even pace: a quarter of the way through the 0.3 s it has gone a
// quarter of the way, and so on, on the way down and on the way up.
TEST_F(VQPullDownMenuTest, TheMenuOpensAndClosesAtAnEvenPace) {
  auto menu = build({"全部体会", "我的体会"});
  const auto shownHeight = [&] {
    // The presentation value holds the bounds in flight; when no animation is running, the model
    // frame is read.
    const auto bounds = ui::Animator::shared().presentationValue(menu.get(), "bounds");
    const auto* rect = bounds ? std::get_if<gfx::Rect>(&*bounds) : nullptr;
    return rect ? rect->height() : menu->frame().height();
  };
  struct Leg {
    double from, to;
  };
  for (const Leg leg : {Leg{5, 94}, Leg{94, 5}}) {
    SCOPED_TRACE(leg.from);
    toggle(*menu);
    for (const double fraction : {0.25, 0.5, 0.75}) {
      // Each 0.075 s step is a quarter of 0.3 s, so an even pace from 5 to 94 passes 27.25, 49.5
      // and 71.75.
      driver.advance(0.075);
      EXPECT_NEAR(shownHeight(), leg.from + (leg.to - leg.from) * fraction, 0.01) << fraction;
    }
    // This brings the total to 0.305 s, past the end, so the final height holds and movement has
    // stopped.
    driver.advance(0.08);
    EXPECT_EQ(shownHeight(), leg.to);
    EXPECT_FALSE(menu->isMoving);
  }
}
