// The dues calculator driven as a user does: choices through the picker, the salary typed, the
// dues read from the panel.
#include <gtest/gtest.h>

#include <cmath>

#include "core/ui/VQProgressHUD.h"
#include "features/management/VQCalculatePartyMembershipDuesViewController.h"
#include "features/management/VQCollectionIntroductionsViewController.h"
#include "features/management/VQShowPartyMembershipDuesView.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/Screen.h"
#include "tests/features/management/StatisticsHarness.h"

using testing_support::Reply;

namespace {

using Calculator = VQCalculatePartyMembershipDuesViewController;

class DuesCalculatorTest : public StatisticsHarness {
 protected:
  std::shared_ptr<Calculator> openCalculator() {
    return open<Calculator>(Calculator::kStoryboard, Calculator::kIdentifier);
  }
  // Opens the picker from the row showing `row`, marks `choice` and confirms.
  void choose(const std::string& row, const std::string& choice) {
    ASSERT_TRUE(driver.tap(row)) << row;
    settle();
    ASSERT_TRUE(driver.tap(choice)) << choice;
    settle();
    ASSERT_TRUE(driver.tap("完成"));
    settle();
  }
  // Types the salary, then drags the form a little, which puts the keyboard away.
  void typeSalary(const std::string& salary) {
    auto field = driver.findOf<ui::PlaceholderTextView>();
    ASSERT_TRUE(field);
    ASSERT_TRUE(driver.tap(field));
    driver.clearText();
    if (!salary.empty()) {
      ASSERT_TRUE(driver.typeText(salary));
    }
    settle();
    auto calculator = std::dynamic_pointer_cast<Calculator>(navigation->topViewController());
    ASSERT_TRUE(calculator);
    driver.drag(*calculator->tableView(), 0, -5);
    settle();
    EXPECT_FALSE(driver.hasFocus());
  }
  // The panel on the window, when one shows.
  std::shared_ptr<VQShowPartyMembershipDuesView> panel() const {
    return driver.findOf<VQShowPartyMembershipDuesView>(
        [](const VQShowPartyMembershipDuesView& view) { return view.window() != nullptr; });
  }
};

}  // namespace

TEST_F(DuesCalculatorTest, AnEmployedMembersMonthlySalaryShowsItsDuesToTheCent) {
  auto calculator = openCalculator();
  EXPECT_EQ(calculator->title(), "党费计算");
  choose("选择类型", "在职党员");
  choose("选择计算方式", "月薪");
  typeSalary("3001.00");
  ASSERT_TRUE(driver.tap("计算结果"));
  settle();
  auto shown = panel();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->expensesLabel->text(), "30.01元");
  EXPECT_TRUE(testing::Driver::isVisible(*shown->expensesLabel));

  ASSERT_TRUE(driver.tap(VQShowPartyMembershipDuesView::kCloseTitle));
  settle();
  EXPECT_FALSE(panel());

  choose("月薪", "年薪");
  typeSalary("36012");
  ASSERT_TRUE(driver.tap("计算结果"));
  settle();
  ASSERT_TRUE(panel());
  EXPECT_EQ(panel()->expensesLabel->text(), "30.01元");
}

// The button calculates and nothing more: the salary being typed keeps the keyboard. (A tall phone,
// on which the button stands above the keyboard.)
TEST_F(DuesCalculatorTest, CalculatingWhileTypingKeepsTheKeyboard) {
  struct Restore {
    gfx::Size size = ui::Screen::main().bounds().size;
    double scale = ui::Screen::main().scale();
    ~Restore() { ui::Screen::main().setBounds(size, scale); }
  } restore;
  ui::Screen::main().setBounds({375, 900}, restore.scale);
  openCalculator();
  choose("选择类型", "在职党员");
  choose("选择计算方式", "月薪");
  auto field = driver.findOf<ui::PlaceholderTextView>();
  ASSERT_TRUE(field);
  ASSERT_TRUE(driver.tap(field));
  ASSERT_TRUE(driver.typeText("5000"));
  settle();
  ASSERT_TRUE(driver.hasFocus());
  ASSERT_TRUE(driver.tap("计算结果"));
  settle();
  ASSERT_TRUE(panel());
  EXPECT_EQ(panel()->expensesLabel->text(), "50.00元");
  EXPECT_TRUE(driver.hasFocus());
  EXPECT_TRUE(field->isFirstResponder());
}

TEST_F(DuesCalculatorTest, TheSalaryIsReadAsFarAsItIsANumberAndOnlyANegativeOneIsRefused) {
  struct Case {
    const char* salary;
    const char* dues;     // shown in the panel, or
    const char* message;  // refused with this message
  };
  openCalculator();
  choose("选择类型", "离退休党员");
  choose("选择计算方式", "月薪");
  for (const Case& c : {Case{"", nullptr, "请输入工资数"}, Case{"-5000", nullptr, "请输入正确的工资数"},
                        Case{"abc", "0.00元", nullptr}, Case{"50,00", "0.25元", nullptr},
                        Case{"5001元", "50.01元", nullptr}}) {
    SCOPED_TRACE(c.salary);
    typeSalary(c.salary);
    ASSERT_TRUE(driver.tap("计算结果"));
    settle();
    if (c.message) {
      EXPECT_EQ(VQProgressHUD::lastMessage(), c.message);
      EXPECT_FALSE(panel());
      continue;
    }
    ASSERT_TRUE(panel());
    EXPECT_EQ(panel()->expensesLabel->text(), c.dues);
    ASSERT_TRUE(driver.tap(VQShowPartyMembershipDuesView::kCloseTitle));
    settle();
  }
}

TEST_F(DuesCalculatorTest, MissingChoicesAreNamedAndUnsalariedTypesNeedNoSalary) {
  auto calculator = openCalculator();
  ASSERT_TRUE(driver.tap("计算结果"));
  settle();
  EXPECT_EQ(VQProgressHUD::lastMessage(), "请选择类型");
  choose("选择类型", "在职党员");
  ASSERT_TRUE(driver.tap("计算结果"));
  settle();
  EXPECT_EQ(VQProgressHUD::lastMessage(), "请选择计算方式");
  EXPECT_FALSE(panel());

  choose("选择计算方式", "年薪");
  typeSalary("60000");
  // A type without salary hides the method and the salary and forgets both.
  choose("在职党员", "农民党员");
  EXPECT_FALSE(calculator->currentMethod);
  ASSERT_TRUE(driver.tap("计算结果"));
  settle();
  ASSERT_TRUE(panel());
  EXPECT_EQ(panel()->expensesLabel->text(), "0.20元-1元");
  ASSERT_TRUE(driver.tap(VQShowPartyMembershipDuesView::kCloseTitle));
  settle();

  choose("农民党员", "在职党员");
  EXPECT_TRUE(driver.findByText("选择计算方式"));
  ASSERT_TRUE(driver.tap("计算结果"));
  settle();
  EXPECT_EQ(VQProgressHUD::lastMessage(), "请选择计算方式");
  choose("选择计算方式", "月薪");
  ASSERT_TRUE(driver.tap("计算结果"));
  settle();
  EXPECT_EQ(VQProgressHUD::lastMessage(), "请输入工资数");
}

// Each choice's row is as wide as its new text: a longer member type chosen after a shorter one is
// not squeezed into the old text's width.
TEST_F(DuesCalculatorTest, AChoiceRowIsSizedToItsNewText) {
  openCalculator();
  const auto fits = [&](const std::string& text) {
    auto label = driver.findOf<ui::Label>([&](const ui::Label& l) { return l.text() == text && l.window(); });
    ASSERT_TRUE(label) << text;
    const gfx::Size needed = gfx::TextMetrics::boundingSize(text, label->font(), gfx::TextLayoutOptions{});
    EXPECT_GE(label->frame().width(), std::floor(needed.width)) << text;
    EXPECT_GE(label->frame().height(), std::floor(needed.height)) << text;
    // One line: the text needs no more height at the label's width than on an unlimited one.
    gfx::TextLayoutOptions within;
    within.maxWidth = label->frame().width();
    EXPECT_EQ(gfx::TextMetrics::boundingSize(text, label->font(), within).height, needed.height) << text;
  };
  choose("选择类型", "学生党员");
  fits("学生党员");
  choose("学生党员", "在职党员");
  choose("选择计算方式", "月薪");
  fits("月薪");
  choose("在职党员", "离退休党员");
  fits("离退休党员");
  choose("月薪", "年薪");
  fits("年薪");
  choose("离退休党员", "农民党员");
  fits("农民党员");
}

TEST_F(DuesCalculatorTest, TheInstructionsAreAGetWithTheTokenEscaped) {
  server.reply(api(Calculator::kIntroductionsPath),
               Reply::text("<html><head><title>说明</title></head><body>说明</body></html>", "text/html"));
  openCalculator();
  ASSERT_TRUE(driver.tap("党费收缴说明"));
  settle();
  auto page = std::dynamic_pointer_cast<VQCollectionIntroductionsViewController>(navigation->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->title(), "党费收缴说明");
  const auto requests = server.requestsTo(api(Calculator::kIntroductionsPath));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].queryValue("token"), "t&k n");
  EXPECT_EQ(requests[0].target.find("t&k n"), std::string::npos) << requests[0].target;
}
