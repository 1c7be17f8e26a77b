// Unit activity statistics and the leaders' attendance they open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "features/management/VQUnitActivitiesStatisticsLeaderAttendViewController.h"
#include "features/management/VQUnitActivitiesStatisticsViewController.h"
#include "core/ui/theme/VQFont.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Renderer.h"
#include "tests/features/management/StatisticsHarness.h"
#include "widgets/VQRefreshFooterView.h"

namespace {

using Statistics = VQUnitActivitiesStatisticsViewController;
using Attendance = VQUnitActivitiesStatisticsLeaderAttendViewController;

// A unit as the list reply carries it: id, name, and its forms under "data".
base::Value unit(const std::string& id, const std::string& name, const base::Value& forms) {
  return {{"id", id}, {"name", name}, {"data", forms}};
}

class UnitStatisticsTest : public StatisticsHarness {
 protected:
  // Every test gets the same period choices. The tests expect the last year, "2026", and the last
  // time entry, "m1", to be sent by default.
  UnitStatisticsTest() {
    answer(Statistics::kTimeListPath,
           {{"code", 200},
            {"year", {"2025", "2026"}},
            {"time", base::Value::array({{{"id", "m12"}, {"name", "2025年十二月"}}, {{"id", "m1"}, {"name", "2026年一月"}}})}});
  }
  std::shared_ptr<Statistics> openStatistics() { return open<Statistics>(Statistics::kStoryboard, Statistics::kIdentifier); }
  // The list-page requests recorded so far, in the order they were sent.
  std::vector<testing_support::RecordedRequest> pages() const { return server.requestsTo(api(Statistics::kListPath)); }
};

}  // namespace

TEST_F(UnitStatisticsTest, FormsShowTheirCountsAndPagingCountsUnits) {
  // act_num is given once as a number and once as a string, and both are read. A form shows
  // act_num with jj_num in full-width parentheses, as in "12（3）".
  const base::Value forms = base::Value::array(
      {{{"type_id", "t1"}, {"type_name", "三会一课"}, {"act_num", 12}, {"jj_num", "3"}},
       {{"type_id", "t2"}, {"type_name", "主题党日"}, {"act_num", "4"}, {"jj_num", "0"}}});
  // page_size 3 with only two units returned, which marks the last page.
  answer(Statistics::kListPath,
         {{"code", 200},
          {"result", base::Value::array({unit("d1", "演示单位党委", forms), unit("d2", "第一党支部", base::Value::array())})},
          {"page_size", 3}});
  auto statistics = openStatistics();
  EXPECT_EQ(statistics->title(), "单位活动统计");
  ASSERT_EQ(pages().size(), 1u);
  // The first page uses the default period: the last year and the last time entry.
  EXPECT_EQ(pages()[0].formValue("year"), "2026");
  EXPECT_EQ(pages()[0].formValue("time_id"), "m1");
  EXPECT_EQ(pages()[0].formValue("page_index"), "1");
  EXPECT_EQ(pages()[0].formValue("keyword"), "");
  // No unit chosen yet: the key is left out, not sent empty.
  const auto form = pages()[0].form;
  // keyword is sent exactly once, empty, while dept_id is not sent at all.
  EXPECT_EQ(std::count_if(form.begin(), form.end(), [](const auto& pair) { return pair.first == "keyword"; }), 1);
  EXPECT_EQ(std::count_if(form.begin(), form.end(), [](const auto& pair) { return pair.first == "dept_id"; }), 0);
  EXPECT_TRUE(driver.hasText("12（3）"));
  EXPECT_TRUE(driver.hasText("演示单位党委"));
  EXPECT_TRUE(driver.hasText("第一党支部"));
  EXPECT_EQ(statistics->tableView()->numberOfRowsInSection(1), 0u);
  // Two units are fewer than the page's three, however many forms they hold.
  EXPECT_EQ(statistics->refreshFooter()->state(), ui::RefreshState::NoMoreData);
}

TEST_F(UnitStatisticsTest, AGoodPageDismissesTheProgressOverlay) {
  answer(Statistics::kListPath,
         {{"code", 200}, {"result", base::Value::array({unit("d1", "演示单位党委", base::Value::array())})}, {"page_size", 20}});
  auto statistics = openStatistics();
  auto& table = *statistics->tableView();
  // A 140-point drag from the top refreshes, which asks for page one again.
  auto pull = [&] {
    table.setContentOffset({0, 0});
    driver.drag(table, 0, 140);
    settle();
  };
  // The test shows the overlay itself, so its dismissal can only come from the screen handling a
  // good page.
  VQProgressHUD::showWithStatus("加载中");
  ASSERT_TRUE(VQProgressHUD::isVisible());
  pull();
  EXPECT_EQ(pages().size(), 2u);
  EXPECT_FALSE(VQProgressHUD::isVisible());

  // A refusal shows its message instead.
  answer(Statistics::kListPath, {{"code", 500}, {"msg", "统计中"}});
  VQProgressHUD::showWithStatus("加载中");
  pull();
  EXPECT_EQ(pages().size(), 3u);
  // On a refusal the overlay is kept and shows the server's msg instead of being dismissed.
  EXPECT_EQ(VQProgressHUD::currentStatus(), "统计中");
}

TEST_F(UnitStatisticsTest, TheKeyboardGoingAwayEndsTheSearch) {
  answer(Statistics::kListPath, {{"code", 200}, {"result", base::Value::array()}, {"page_size", 20}});
  auto statistics = openStatistics();
  // The search button is found by its image, kSearchImage.
  const auto searchButtons = driver.findAllVisible(
      [](const ui::View& view) { return testing::Driver::pictureOf(view) == Statistics::kSearchImage; });
  ASSERT_FALSE(searchButtons.empty());
  ASSERT_TRUE(driver.tap(searchButtons.front()));
  settle();
  ASSERT_TRUE(statistics->isSearchShown());
  ASSERT_TRUE(driver.typeText("演示"));
  // Counts requests before the keyboard goes, so exactly one new request can be checked.
  const size_t before = pages().size();
  // Ends editing without pressing return. Once the keyboard's animation is over, the search closes
  // and the keyword is cleared. Page one is then asked with an empty keyword, even though "演示" was
  // typed.
  statistics->view()->window()->endEditing(true);
  settle();
  testing::Driver::advance(ui::Keyboard::kAnimationDuration);
  settle();
  EXPECT_FALSE(statistics->isSearchShown());
  EXPECT_EQ(statistics->keyword, "");
  ASSERT_EQ(pages().size(), before + 1);
  EXPECT_EQ(pages().back().formValue("keyword"), "");
  EXPECT_EQ(pages().back().formValue("page_index"), "1");
}

TEST_F(UnitStatisticsTest, AKeywordSearchShowsTheUnitsItNames) {
  // The server lists the units the keyword names, every unit without one.
  server.on(api(Statistics::kListPath), [](const testing_support::RecordedRequest& request) {
    const std::string keyword = request.formValue("keyword");
    base::Value units = base::Value::array();
    for (const char* name : {"演示单位党委", "第一党支部", "第二党支部"}) {
      if (keyword.empty() || std::string(name).find(keyword) != std::string::npos) {
        units.push_back(unit(name, name, base::Value::array()));
      }
    }
    return testing_support::Reply::json({{"code", 200}, {"result", units}, {"page_size", 20}});
  });
  auto statistics = openStatistics();
  ASSERT_EQ(statistics->dataArray.size(), 3u);
  const auto searchButtons = driver.findAllVisible(
      [](const ui::View& view) { return testing::Driver::pictureOf(view) == Statistics::kSearchImage; });
  ASSERT_FALSE(searchButtons.empty());
  ASSERT_TRUE(driver.tap(searchButtons.front()));
  settle();
  // A trailing space is typed on purpose. The request sends "支部", so the keyword is trimmed before
  // it is used.
  ASSERT_TRUE(driver.typeText("支部 "));
  ASSERT_TRUE(driver.pressReturn());
  settle();
  testing::Driver::advance(ui::Keyboard::kAnimationDuration);
  settle();
  // One request comes from opening and one from the search.
  ASSERT_EQ(pages().size(), 2u);
  EXPECT_EQ(pages()[1].formValue("keyword"), "支部");
  // The search keeps the default period.
  EXPECT_EQ(pages()[1].formValue("year"), "2026");
  EXPECT_EQ(pages()[1].formValue("time_id"), "m1");
  EXPECT_TRUE(driver.hasText("第一党支部"));
  EXPECT_TRUE(driver.hasText("第二党支部"));
  EXPECT_FALSE(driver.hasText("演示单位党委"));
  EXPECT_FALSE(statistics->isSearchShown());
  // After the search the bar closes and keyword is reset to empty, yet the shown list stays
  // filtered.
  EXPECT_EQ(statistics->keyword, "");
}

TEST_F(UnitStatisticsTest, AFormOpensItsLeadersAndAFailureRetriesTheSameRequest) {
  const base::Value forms =
      base::Value::array({{{"type_id", "t1"}, {"type_name", "三会一课"}, {"act_num", "12"}, {"jj_num", "3"}}});
  answer(Statistics::kListPath,
         {{"code", 200}, {"result", base::Value::array({unit("d1", "演示单位党委", forms)})}, {"page_size", 20}});
  // The detail first fails with a 500, so the attendance screen opens in its failed state.
  answer(Attendance::kDetailPath, {{"code", 500}, {"msg", "统计中"}});
  openStatistics();
  // Tapping a form's name opens the leaders' attendance for that unit and form.
  ASSERT_TRUE(driver.tap("三会一课"));
  settle();
  auto attendance = std::dynamic_pointer_cast<Attendance>(navigation->topViewController());
  ASSERT_TRUE(attendance);
  EXPECT_EQ(attendance->title(), "领导参加次数");
  // attentCount comes from the tapped form's jj_num.
  EXPECT_EQ(attendance->attentCount, "3");
  EXPECT_EQ(VQProgressHUD::lastMessage(), "统计中");
  ASSERT_EQ(attendance->emptyDataView()->state(), RXEmptyDataView::State::FailedToLoad);

  answer(Attendance::kDetailPath,
         {{"code", 200}, {"data", base::Value::array({{{"id", "l1"}, {"name", "王书记"}, {"num", 2}},
                                                      {{"id", "l2"}, {"name", "李委员"}, {"num", "1"}}})}});
  // Tapping the failed placeholder retries. Both requests carry the same unit, form and period.
  ASSERT_TRUE(driver.tap(attendance->emptyDataView()));
  settle();
  const auto requests = server.requestsTo(api(Attendance::kDetailPath));
  ASSERT_EQ(requests.size(), 2u);
  for (const auto& request : requests) {
    EXPECT_EQ(request.formValue("dept_id"), "d1");
    EXPECT_EQ(request.formValue("type_id"), "t1");
    EXPECT_EQ(request.formValue("year"), "2026");
    EXPECT_EQ(request.formValue("time_id"), "m1");
  }
  // Two leaders give four rows: the title row, one row per leader, and the closing row.
  ASSERT_EQ(attendance->tableView()->numberOfRowsInSection(1), 4u);
  EXPECT_TRUE(driver.hasText("王书记 : 2"));
  EXPECT_TRUE(driver.hasText("李委员 : 1"));
  // The title row shows attentCount in full-width parentheses.
  EXPECT_TRUE(driver.hasText("领导干部参加（3）"));
  // Row 3 is the closing row, with its own fixed height.
  EXPECT_EQ(attendance->tableView()->rectForRowAtIndexPath({1, 3}).height(), Attendance::kClosingRowHeight);
}

TEST_F(UnitStatisticsTest, NoLeadersLeaveTheTitleRowAndAnEmptyUnitNameTakesNoHeight) {
  // A success without "data" leaves only the title row.
  answer(Attendance::kDetailPath, {{"code", 200}});
  auto attendance = open<Attendance>(Attendance::kStoryboard, Attendance::kIdentifier, [](Attendance& screen) {
    screen.formName = "三会一课";
    screen.attentCount = "0";
  });
  EXPECT_EQ(attendance->tableView()->numberOfRowsInSection(1), 1u);
  EXPECT_TRUE(driver.hasText("领导干部参加（0）"));
  // One line of the form's name in its font, 10 points above and below it and 10 between the
  // (empty) unit's line and it.
  gfx::TextLayoutOptions options;
  options.maxWidth = ui::Screen::main().bounds().width() - 30;
  const double line = std::ceil(gfx::TextMetrics::boundingSize("三会一课", VQFont::describeFont(), options).height);
  // Checks that the measured line is real, so the equalities below cannot pass on a zero height.
  ASSERT_GT(line, 10);
  // unitName is not set, so its label takes no height.
  EXPECT_EQ(attendance->dataModel.unitLabelHeight, 0);
  EXPECT_EQ(attendance->dataModel.formLabelHeight, line);
  // The header row is the form's line plus 30: 10 above it, 10 below it, and 10 between it and the
  // empty unit line.
  EXPECT_EQ(attendance->tableView()->rectForRowAtIndexPath({0, 0}).height(), line + 30);
  const auto request = server.requestsTo(api(Attendance::kDetailPath)).at(0);
  // With no unit, form or period ids set, token is the only form key sent.
  for (const auto& pair : request.form) EXPECT_TRUE(pair.first == "token") << pair.first;
}

TEST_F(UnitStatisticsTest, TwoTapsOnTheRetryPlaceholderAskOnceAndListEachLeaderOnce) {
  answer(Attendance::kDetailPath, {{"code", 500}, {"msg", "统计中"}});
  auto attendance = open<Attendance>(Attendance::kStoryboard, Attendance::kIdentifier, [](Attendance& screen) {
    screen.unitId = "d1";
    screen.unitName = "演示单位党委";
    screen.formName = "三会一课";
    screen.attentCount = "6";
  });
  ASSERT_EQ(attendance->emptyDataView()->state(), RXEmptyDataView::State::FailedToLoad);

  // The retry's answer is held, so the second tap lands while the first retry is still
  // outstanding.
  hold(Attendance::kDetailPath,
       {{"code", 200}, {"data", base::Value::array({{{"id", "l1"}, {"name", "王书记"}, {"num", "3"}},
                                                    {{"id", "l2"}, {"name", "李副书记"}, {"num", "2"}},
                                                    {{"id", "l3"}, {"name", "张委员"}, {"num", "1"}}})}});
  // The first tap fades the button into a spinner; the second lands on the text above it.
  ASSERT_TRUE(driver.tap("点击重新加载"));
  // Two requests: the failed one from opening and the first retry.
  ASSERT_TRUE(waitForRequests(Attendance::kDetailPath, 2));
  // The second tap hits the placeholder's text. It must send no third request and add no duplicate
  // rows.
  ASSERT_TRUE(driver.tap("糟糕，内容不翼而飞了！"));
  releaseHeld();
  settle();

  EXPECT_EQ(requestCount(Attendance::kDetailPath), 2u);
  // Three leaders give five rows: the title row, three leader rows, and the closing row.
  ASSERT_EQ(attendance->tableView()->numberOfRowsInSection(1), 5u);
  for (const char* row : {"王书记 : 3", "李副书记 : 2", "张委员 : 1"}) {
    // Each leader's text appears in exactly one visible label, so no leader is listed twice.
    EXPECT_EQ(driver.findAllVisible([&](const ui::View& view) {
                      auto* label = dynamic_cast<const ui::Label*>(&view);
                      return label && label->text() == row;
                    }).size(),
              1u)
        << row;
  }
}

// A finger on a row: the header and the title row light up as rows do; the leader rows and the
// closing row stay white.
TEST_F(UnitStatisticsTest, APressedTitleRowLightsUpButLeaderAndClosingRowsDoNot) {
  answer(Attendance::kDetailPath,
         {{"code", 200}, {"data", base::Value::array({{{"id", "l1"}, {"name", "王书记"}, {"num", "2"}}})}});
  auto attendance = open<Attendance>(Attendance::kStoryboard, Attendance::kIdentifier, [](Attendance& screen) {
    screen.unitName = "演示单位党委";
    screen.formName = "三会一课";
    screen.attentCount = "2";
  });
  auto& table = *attendance->tableView();
  // One leader gives three rows: the title row, that leader, and the closing row.
  ASSERT_EQ(table.numberOfRowsInSection(1), 3u);
  // Highlights a cell without animation and renders the screen. It reads a pixel 5 points from the
  // cell's right edge, halfway down, then reports whether that pixel is not pure white.
  const auto pressedLooks = [&](const ui::IndexPath& path) {
    auto cell = table.cellForRowAtIndexPath(path);
    EXPECT_TRUE(cell);
    if (!cell) return false;
    cell->setHighlighted(true, false);  // as a finger coming down on it does
    // Far right, away from any text.
    const gfx::Rect frame = cell->convertRect(cell->bounds(), nullptr);
    const gfx::Pixel pixel =
        ui::Renderer::renderScreen(1)->pixelAt(int(frame.maxX() - 5), int(frame.y() + frame.height() / 2));
    // The highlight is undone before returning, so each check starts from unhighlighted cells.
    cell->setHighlighted(false, false);
    return !(pixel.r == 255 && pixel.g == 255 && pixel.b == 255);
  };
  EXPECT_TRUE(pressedLooks({0, 0})) << "the header row";
  EXPECT_TRUE(pressedLooks({1, 0})) << "the title row";
  EXPECT_FALSE(pressedLooks({1, 1})) << "a leader row";
  EXPECT_FALSE(pressedLooks({1, 2})) << "the closing row";
}
