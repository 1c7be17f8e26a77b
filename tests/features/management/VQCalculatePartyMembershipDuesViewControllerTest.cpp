// The dues calculator driven as a user does: choices through the picker, the salary typed, the
// dues read from the panel.
#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "core/ui/VQProgressHUD.h"
#include "features/management/VQCalculatePartyMembershipDuesViewController.h"
#include "features/management/VQCollectionIntroductionsViewController.h"
#include "features/management/VQShowPartyMembershipDuesView.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlaceholderTextView.h"
#include "platform/ui/Screen.h"
#include "tests/features/management/StatisticsHarness.h"
#include "tests/support/DrawnPixels.h"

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
  // The panel's vertical centre as its layer shows it now.
  static double shownY(const VQShowPartyMembershipDuesView& shown) {
    const auto y = shown.bgView->layer().presentationValue("position.y");
    return y ? std::get<double>(*y) : shown.bgView->center().y;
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

// The result panel springs from below the screen to the middle on the clock: it passes the middle
// by about a third of its way, swings back and rests a little over 2 s after the tap. Meanwhile a
// second tap on the button lands on the shade, and a second show changes nothing: the spring goes
// on as it was, with the first amount. At rest the panel is drawn in the middle over the shade.
TEST_F(DuesCalculatorTest, TheResultSpringsToTheMiddleOnceHoweverOftenItIsShown) {
  openCalculator();
  choose("选择类型", "学生党员");
  ASSERT_TRUE(driver.tap("计算结果"));
  auto shown = panel();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->expensesLabel->text(), "0.20元");
  const double height = ui::Screen::main().bounds().height();
  const double start = shownY(*shown);
  EXPECT_GT(start - VQShowPartyMembershipDuesView::kPanelHeight / 2, height - 1) << "it starts below the screen";
  const double rest = height / 2;
  // 0 where the panel starts, 1 at its rest in the middle.
  const auto travelled = [&] { return (shownY(*shown) - start) / (rest - start); };
  const auto springStart = shown->bgView->layer().startTimeForKey("positionAnimation");
  ASSERT_TRUE(springStart);

  struct Moment {
    double time;
    double fromTravel, toTravel;
    bool showAgain = false;
  };
  double now = 0;
  for (const Moment& m : {Moment{0.1, 0.35, 0.40, true}, Moment{0.33, 1.30, 1.35}, Moment{0.67, 0.87, 0.91},
                          Moment{1.0, 1.02, 1.05}, Moment{2.0, 0.995, 1.005}}) {
    SCOPED_TRACE(m.time);
    driver.advance(m.time - now);
    now = m.time;
    EXPECT_GE(travelled(), m.fromTravel);
    EXPECT_LE(travelled(), m.toTravel);
    EXPECT_TRUE(shown->isShowing);
    if (m.showAgain) {
      EXPECT_FALSE(driver.tap("计算结果")) << "the shade takes the second tap";
      shown->setExpenses("9.99元");
      shown->show();
      EXPECT_EQ(shown->bgView->layer().startTimeForKey("positionAnimation"), springStart);
    }
  }
  EXPECT_EQ(shown->expensesLabel->text(), "0.20元");
  EXPECT_EQ(driver.findAllOf<VQShowPartyMembershipDuesView>().size(), 1u);
  driver.advance(2.08 - now);
  EXPECT_FALSE(shown->bgView->layer().animationForKey("positionAnimation"));
  EXPECT_FALSE(shown->isShowing);
  EXPECT_DOUBLE_EQ(shownY(*shown), rest);

  // Drawn: the white panel across the middle of the screen, the shade where it started.
  const auto picture = drawn::picture(*shown->window());
  const gfx::Rect panelFrame = shown->bgView->frame();
  // Between the amount and the close button, a little below the panel's centre.
  const gfx::Rect middle{panelFrame.minX() + 10, rest + 6, panelFrame.width() - 20, 4};
  EXPECT_GT(drawn::count(*picture, middle, drawn::near(gfx::Color::whiteColor(), 8)), size_t(0.9 * middle.width() * 4 * 4));
  const gfx::Rect below{panelFrame.minX() + 10, height - 20, panelFrame.width() - 20, 4};
  EXPECT_EQ(drawn::count(*picture, below, drawn::near(gfx::Color::whiteColor(), 60)), 0u);
  EXPECT_TRUE(testing::Driver::isVisible(*shown->expensesLabel));
}

// Closed, at rest or while it still springs, the panel goes up from where it shows, without a jump,
// to its own height above the top edge in 0.55 s (halfway at half the time), and only then leaves
// the window.
TEST_F(DuesCalculatorTest, ClosingSendsThePanelUpFromWhereItShowsAndOffTheWindow) {
  openCalculator();
  choose("选择类型", "农民党员");
  for (double closedAt : {2.1, 0.33}) {
    SCOPED_TRACE(closedAt);
    ASSERT_TRUE(driver.tap("计算结果"));
    auto shown = panel();
    ASSERT_TRUE(shown);
    driver.advance(closedAt);
    const double from = shownY(*shown);
    ASSERT_TRUE(driver.tap(VQShowPartyMembershipDuesView::kCloseTitle));
    EXPECT_DOUBLE_EQ(shownY(*shown), from);
    const double away = -VQShowPartyMembershipDuesView::kPanelHeight;
    driver.advance(0.275);
    EXPECT_NEAR(shownY(*shown), (from + away) / 2, 0.5);
    driver.advance(0.27);
    EXPECT_TRUE(panel()) << "still going";
    driver.advance(0.01);
    EXPECT_FALSE(panel());
    EXPECT_FALSE(shown->isShowing);
    settle();
  }
}
