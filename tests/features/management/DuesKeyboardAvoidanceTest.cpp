// The dues calculator under the keyboard: the salary row being typed into stands above the
// keyboard, as drawn, and the list comes back when the keyboard goes.
#include <gtest/gtest.h>

#include "features/management/VQCalculatePartyMembershipDuesViewController.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/Renderer.h"
#include "tests/features/management/StatisticsHarness.h"
#include "tests/support/DrawnPixels.h"

namespace {

using Calculator = VQCalculatePartyMembershipDuesViewController;

class DuesKeyboardAvoidanceTest : public StatisticsHarness {
 protected:
  // Opens the picker from the row showing `row`, marks `choice` and confirms.
  void choose(const std::string& row, const std::string& choice) {
    ASSERT_TRUE(driver.tap(row)) << row;
    settle();
    ASSERT_TRUE(driver.tap(choice)) << choice;
    settle();
    ASSERT_TRUE(driver.tap("完成"));
    settle();
  }
};

TEST_F(DuesKeyboardAvoidanceTest, TheSalaryRowStandsAboveTheKeyboardWhileTyped) {
  auto calculator = open<Calculator>(Calculator::kStoryboard, Calculator::kIdentifier);
  choose("选择类型", "在职党员");
  choose("选择计算方式", "月薪");
  auto& table = *calculator->tableView();
  const gfx::EdgeInsets insetBefore = table.contentInset();
  const gfx::Point offsetBefore = table.contentOffset();

  auto field = driver.findOf<ui::PlaceholderTextView>();
  ASSERT_TRUE(field);
  ASSERT_TRUE(driver.tap(field));
  ASSERT_TRUE(driver.typeText("3001.00"));
  settle();

  ASSERT_TRUE(ui::Keyboard::shared().isVisible());
  const gfx::Rect keyboard = ui::Keyboard::shared().frame();
  const gfx::Rect shown = field->convertRect(field->bounds(), nullptr);
  EXPECT_EQ(testing::Driver::sightOf(*field), testing::Driver::Sight::Visible);
  EXPECT_LE(shown.maxY() + 10, keyboard.y() + 0.5);
  EXPECT_GE(shown.y(), 64);  // below the navigation bar
  auto screen = ui::Renderer::renderScreen(drawn::kScale);
  ASSERT_TRUE(screen);
  EXPECT_EQ(drawn::count(*screen, shown, drawn::near(gfx::Color::rgb255(209, 213, 219), 2)), 0u);
  EXPECT_GT(drawn::count(*screen, shown, drawn::dark), 0u);  // the typed salary

  // A small drag of the form puts the keyboard away; the list takes its inset and place back.
  driver.drag(table, 0, -5);
  settle();
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
  EXPECT_EQ(table.contentInset(), insetBefore);
  EXPECT_EQ(table.contentOffset(), table.clampedOffset(offsetBefore));
}

}  // namespace
