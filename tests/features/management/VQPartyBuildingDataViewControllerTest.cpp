// The rankings: the menus' defaults, the filters every page carries, paging by the reply's own page
// size, the kind buttons, the search strip and the user's own place. The test clock stands in
// January.
#include <gtest/gtest.h>

#include <optional>

#include "core/ui/VQActivityIndicatorView.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/management/VQPartyBuildingDataCategoryViewController.h"
#include "features/management/VQPartyBuildingDataViewController.h"
#include "features/management/VQPartyBuildingDataViews.h"
#include "features/management/VQUnitActivitiesStatisticsViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "tests/features/management/LateReply.h"
#include "tests/features/management/StatisticsHarness.h"
#include "tests/support/DrawnPixels.h"
#include "widgets/VQRefreshFooterView.h"
#include "widgets/VQRefreshHeaderView.h"

namespace {

using Rankings = VQPartyBuildingDataViewController;
using BigData = VQBigDataListViewController;

// Gives each name an id in order, "p1" for the first and "p2" for the second, so the tests can
// match the sent time_id against where a period sits in the list.
base::Value periods(std::initializer_list<const char*> names) {
  base::Value list = base::Value::array();
  int n = 0;
  for (const char* name : names) list.push_back({{"id", "p" + std::to_string(++n)}, {"name", name}});
  return list;
}

// Rows run from `from` to from+count-1, each with its rank equal to its number and credit 100
// minus it. So rankRows(1, 3) gives 成员1, 成员2 and 成员3 ranked 1 to 3, the names the keyword search
// later filters on exactly.
base::Value rankRows(int from, int count) {
  base::Value rows = base::Value::array();
  for (int n = from; n < from + count; ++n) {
    rows.push_back({{"id", std::to_string(n)}, {"name", "成员" + std::to_string(n)}, {"rank", n},
                    {"unit", "第一党支部"}, {"credit", 100 - n}, {"credit_type", "分"}});
  }
  return rows;
}

// Adds menu answers, opening the rankings and reading the requests recorded for a ranking path to
// the server and driver of StatisticsHarness.
class RankingsTest : public StatisticsHarness {
 protected:
  // Answers both menu paths with code 200. The year list is fixed to three years, and the
  // first-page test expects the last of them, 2018, in the year menu.
  void answerMenus(const base::Value& time, const base::Value& units) {
    answer(BigData::kTimeListPath, {{"code", 200}, {"year", {"2016", "2017", "2018"}}, {"time", time}});
    answer(BigData::kDeptListPath, {{"code", 200}, {"unit", units}});
  }
  // Three periods across the turn of the year and two units. The first unit, u1, is the one the
  // first page is expected to filter by.
  void answerStandardMenus() {
    answerMenus(periods({"2025年十二月", "2026年一月", "2026年二月"}),
                base::Value::array({{{"id", "u1"}, {"name", "全部单位"}}, {{"id", "u2"}, {"name", "第二党支部"}}}));
  }
  std::shared_ptr<Rankings> openRankings() { return open<Rankings>(Rankings::kStoryboard, Rankings::kIdentifier); }
  // Tests only whether the field is present, not its value, so a filter left out of the form can
  // be told apart from one sent empty.
  static bool sends(const testing_support::RecordedRequest& request, const std::string& key) {
    for (const auto& pair : request.form) {
      if (pair.first == key) return true;
    }
    return false;
  }
  // Reads the recorded requests afresh on each call, so a call made after settle() also sees
  // requests sent since the last one.
  std::vector<testing_support::RecordedRequest> pages(const char* path = Rankings::kRankPaths[0]) const {
    return server.requestsTo(api(path));
  }
};

}  // namespace

// The match is a substring test on the period's name against monthText(month), taken in list
// order. So a longer month name that contains a shorter one wins when it comes first.
TEST(BigDataMenusTest, TheDefaultPeriodIsTheFirstWhoseNameHoldsTheMonth) {
  struct Case {
    std::initializer_list<const char*> names;
    int month;
    size_t expected;
  };
  // Worked case: for month 3, "三月" is first found at index 2 of 一月..四月. For month 1, "十一月" at
  // index 0 already contains "一月", so index 0 is chosen before the real 一月 at index 2.
  const Case cases[] = {
      {{"一月", "二月", "三月", "四月"}, 3, 2},
      // A name need only contain the month: a year before it, a word after it.
      {{"2026年一月", "2026年二月", "2026年三月"}, 3, 2},
      {{"第一季度", "三月份"}, 3, 1},
      // In January a 十一月 listed before 一月 holds 一月 too; 二月 likewise settles on 十二月.
      {{"十一月", "十二月", "一月", "二月"}, 1, 0},
      {{"十一月", "十二月", "一月", "二月"}, 2, 1},
      {{"十一月", "十二月", "一月", "二月"}, 11, 0},
      // No name holds the month: the first period.
      {{"第一季度", "第二季度"}, 1, 0},
      {{"一月"}, 10, 0},
  };
  // The failure message names the month and the first period, so a failing case can be found in
  // the table.
  for (const Case& c : cases) {
    EXPECT_EQ(BigData::defaultPeriodIndex(periods(c.names), c.month), c.expected)
        << "month " << c.month << ", first name " << *c.names.begin();
  }
  // These are the Chinese month names the substring search looks for. Eleven gives the
  // three-character form that contains "一月".
  EXPECT_EQ(BigData::monthText(3), "三月");
  EXPECT_EQ(BigData::monthText(11), "十一月");
  // An empty list, or a value that is not an array at all, gives nullopt rather than 0, so "no
  // usable periods" stays distinct from "the first period".
  EXPECT_EQ(BigData::defaultPeriodIndex(base::Value::array(), 1), std::nullopt);
  EXPECT_EQ(BigData::defaultPeriodIndex(base::Value("一月"), 1), std::nullopt);
}

TEST_F(RankingsTest, TheFirstPageCarriesTheDefaultFilters) {
  answerStandardMenus();
  // Three rows against a page size of 20 make a short page, which is why the footer below ends in
  // NoMoreData after the first load.
  answer(Rankings::kRankPaths[0], {{"code", 200}, {"data", rankRows(1, 3)}, {"page_size", 20}});
  auto rankings = openRankings();
  EXPECT_EQ(rankings->title(), "个人数据统计");
  // The menu titles run year, period, unit. The period is the second name, the one holding the
  // clock's month, and the unit is the first entry.
  EXPECT_EQ(rankings->menuTitleArray, (std::vector<std::string>{"2018", "2026年一月", "全部单位"}));
  ASSERT_EQ(pages().size(), 1u);
  const auto first = pages()[0];
  // The token is compared exactly, ampersand and space included, so any change to how the form
  // value is carried shows here.
  EXPECT_EQ(first.formValue("token"), "t&k n");
  EXPECT_EQ(first.formValue("page_index"), "1");
  EXPECT_EQ(first.formValue("keyword"), "");
  EXPECT_EQ(first.formValue("year"), "2018");
  // "p2" is the id periods() gives the second name, "2026年一月", the default period chosen above.
  EXPECT_EQ(first.formValue("time_id"), "p2");
  EXPECT_EQ(first.formValue("dept_id"), "u1");
  ASSERT_EQ(rankings->listrray.size(), 3u);
  EXPECT_TRUE(driver.hasText("成员2"));
  EXPECT_EQ(rankings->refreshFooter()->state(), ui::RefreshState::NoMoreData);

  // A choice in a menu changes its filter and starts again from the first page.
  auto& menus = *rankings->pullDownTable();
  // The menus are tagged from kFirstMenuTag in title order, so +2 is the third menu, the units.
  ASSERT_TRUE(driver.tap(menus.menuView->viewWithTag(VQPullDownTable::kFirstMenuTag + 2)));  // the unit menu
  settle();
  // Row 1 of the dropdown is the second unit, u2. Choosing it should send one new page-1 request.
  ASSERT_TRUE(driver.tapRow(*menus.tableView, ui::IndexPath::forRow(1, 0)));
  settle();
  ASSERT_EQ(pages().size(), 2u);
  EXPECT_EQ(pages()[1].formValue("dept_id"), "u2");
  // The period filter survives a change in another menu; only dept_id differs from the first
  // request.
  EXPECT_EQ(pages()[1].formValue("time_id"), "p2");
}

TEST_F(RankingsTest, PagesFollowTheRepliesOwnPageSize) {
  answerStandardMenus();
  // Two rows against a page size of 2 make a full page. The index moves on to 2 and the footer
  // stays ready for more.
  answer(Rankings::kRankPaths[0], {{"code", 200}, {"data", rankRows(1, 2)}, {"page_size", 2}});
  auto rankings = openRankings();
  EXPECT_EQ(rankings->pageIndex(), 2);
  EXPECT_NE(rankings->refreshFooter()->state(), ui::RefreshState::NoMoreData);

  // Without "page_size" a page never ends the list.
  answer(Rankings::kRankPaths[0], {{"code", 200}, {"data", rankRows(3, 1)}});
  ASSERT_TRUE(driver.scrollToFooter(*rankings->tableView()));
  settle();
  // The scroll asks for page 2, the index moves to 3 and the new row is appended after the first
  // two.
  EXPECT_EQ(pages().back().formValue("page_index"), "2");
  EXPECT_EQ(rankings->pageIndex(), 3);
  EXPECT_EQ(rankings->listrray.size(), 3u);

  // A short page ends it; a good reply without rows adds none.
  answer(Rankings::kRankPaths[0], {{"code", 200}, {"page_size", 2}});
  ASSERT_TRUE(driver.scrollToFooter(*rankings->tableView()));
  settle();
  EXPECT_EQ(rankings->listrray.size(), 3u);
  EXPECT_EQ(rankings->refreshFooter()->state(), ui::RefreshState::NoMoreData);
  EXPECT_EQ(rankings->pageIndex(), 3);
}

// A page size the server sends past the 32-bit range keeps its value: a page shorter than it ends
// the list (wrapped to a negative or zero size it never would).
TEST_F(RankingsTest, APageSizePastThe32BitRangeStillEndsAShortList) {
  // Each size is larger than a 32-bit int can hold, given as JSON numbers, as a string and as a
  // float. The last case, 3, is the control: three rows are not fewer than three, so the list
  // stays open.
  const struct {
    base::Value size;
    bool ends;
  } cases[] = {
      {base::parseJson("2147483648"), true},  // 2^31
      {"2147483648", true},
      {base::parseJson("4294967296"), true},  // 2^32
      {base::parseJson("18446744073709551615"), true},
      {base::parseJson("1e20"), true},
      {3, false},
  };
  answerStandardMenus();
  for (const auto& c : cases) {
    // SCOPED_TRACE prints the size's JSON text with any failure, so it is clear which
    // representation broke.
    SCOPED_TRACE(c.size.dump());
    answer(Rankings::kRankPaths[0], {{"code", 200}, {"data", rankRows(1, 3)}, {"page_size", c.size}});
    // Each case opens a fresh screen, so the footer state checked belongs to this case's single
    // page alone.
    auto rankings = openRankings();
    ASSERT_EQ(rankings->listrray.size(), 3u);
    EXPECT_EQ(rankings->refreshFooter()->state() == ui::RefreshState::NoMoreData, c.ends);
    // The footer's end text must appear exactly when its state is NoMoreData, not just the state
    // change.
    EXPECT_EQ(driver.hasText("已无更多信息"), c.ends);
  }
}

TEST_F(RankingsTest, TheKindButtonsSwitchTheRankingAndTheCurrentOneSendsNothing) {
  answerStandardMenus();
  // Every kind's path is answered, so any switch can load at once.
  for (const char* path : Rankings::kRankPaths) answer(path, {{"code", 200}, {"data", rankRows(1, 1)}, {"page_size", 20}});
  auto rankings = openRankings();
  // Tapping the kind already shown sends no request; the count for path 0 stays at the one first
  // load.
  ASSERT_TRUE(driver.tap(Rankings::kKindTitles[0]));
  settle();
  EXPECT_EQ(pages().size(), 1u);
  ASSERT_TRUE(driver.tap(Rankings::kKindTitles[2]));
  settle();
  EXPECT_EQ(rankings->selectedIndex, 2);
  // Switching kind starts over at page 1 on that kind's own path, and only one request goes to it.
  ASSERT_EQ(pages(Rankings::kRankPaths[2]).size(), 1u);
  EXPECT_EQ(pages(Rankings::kRankPaths[2])[0].formValue("page_index"), "1");
  EXPECT_TRUE(rankings->kindButton(2)->isSelected());
  EXPECT_FALSE(rankings->kindButton(0)->isSelected());
}

// Choices made while a page is loading are not lost: the newest is asked for at once, and the pages
// of the older choices, arriving late, change nothing.
TEST_F(RankingsTest, TwoQuickKindChangesWhileAPageLoadsShowTheSecondKindsRows) {
  answerStandardMenus();
  answer(Rankings::kRankPaths[0], {{"code", 200}, {"data", rankRows(1, 2)}, {"page_size", 20}});
  auto rankings = openRankings();
  ASSERT_EQ(rankings->listrray.size(), 2u);
  // The next replies for kinds 0 and 1 are held until releaseHeld(); kind 2 answers at once. The
  // late pages carry rows 11.. and 21.., so their names would show if they were applied.
  hold(Rankings::kRankPaths[0], {{"code", 200}, {"data", rankRows(11, 3)}, {"page_size", 20}});
  hold(Rankings::kRankPaths[1], {{"code", 200}, {"data", rankRows(21, 4)}, {"page_size", 20}});
  answer(Rankings::kRankPaths[2], {{"code", 200}, {"data", rankRows(31, 5)}, {"page_size", 20}});

  // Another unit: the credits' page 1 again.
  auto& menus = *rankings->pullDownTable();
  ASSERT_TRUE(driver.tap(menus.menuView->viewWithTag(VQPullDownTable::kFirstMenuTag + 2)));
  // stopMoving waits for the dropdown's opening animation, so the row tap lands on a visible
  // table.
  ASSERT_TRUE(driver.stopMoving());  // the menu opens
  ASSERT_TRUE(driver.tapRow(*menus.tableView, ui::IndexPath::forRow(1, 0)));
  // The unit change asks kind 0 for page 1 again, the second request on that path, and it stays
  // held.
  ASSERT_TRUE(waitForRequests(Rankings::kRankPaths[0], 2));
  ASSERT_TRUE(driver.stopMoving());  // the menu folds away
  // The kind changes while kind 0's page is still out; kind 1's reply is held too.
  ASSERT_TRUE(driver.tap(Rankings::kKindTitles[1]));
  ASSERT_TRUE(waitForRequests(Rankings::kRankPaths[1], 1));
  ASSERT_TRUE(driver.tap(Rankings::kKindTitles[2]));
  ASSERT_TRUE(waitForRequests(Rankings::kRankPaths[2], 1));
  // The unit chosen before the kind changes is still sent with the newest kind's request.
  EXPECT_EQ(pages(Rankings::kRankPaths[2])[0].formValue("dept_id"), "u2");
  // Kind 2's five rows arrive while the two older replies are still held.
  ASSERT_TRUE(testing::Driver::waitUntil([&] { return rankings->listrray.size() == 5u; }));

  // The older pages arrive after the newest one. The list must keep kind 2's five rows, and the
  // pull header must not be left refreshing by them.
  releaseHeld();  // the older choices' pages arrive now
  settle();
  EXPECT_EQ(rankings->listrray.size(), 5u);
  EXPECT_TRUE(driver.hasText("成员31"));
  EXPECT_FALSE(driver.hasText("成员11"));
  EXPECT_FALSE(driver.hasText("成员21"));
  EXPECT_FALSE(rankings->refreshHeader()->isRefreshing());
}

TEST_F(RankingsTest, MenusThatCannotBeShownLeaveWithAnAlertAndNoFilters) {
  struct Case {
    const char* what;
    base::Value time;
    base::Value units;
  };
  const Case cases[] = {
      {"no units", periods({"一月"}), base::Value::array()},
      {"no periods", base::Value::array(), base::Value::array({{{"id", "u1"}, {"name", "全部单位"}}})},
      {"periods mistyped", base::Value("一月"), base::Value::array({{{"id", "u1"}, {"name", "全部单位"}}})},
  };
  for (const Case& c : cases) {
    // Clearing between cases makes pages() and the request counts refer to this case only.
    server.clearRequests();
    answerMenus(c.time, c.units);
    answer(Rankings::kRankPaths[0], {{"code", 200}, {"data", base::Value::array()}, {"page_size", 20}});
    // A plain screen is shown first so that the rankings are pushed above it and can be popped
    // back off after Cancel.
    show(std::make_shared<ui::ViewController>());
    auto rankings = push(ui::Storyboard::instantiateAs<Rankings>(Rankings::kStoryboard, Rankings::kIdentifier));
    const auto alert = driver.currentAlert();
    ASSERT_TRUE(alert) << c.what;
    EXPECT_EQ(alert->message, "菜单信息加载失败") << c.what;
    // The ranking page is still asked once, but without year or time_id. sends() checks that the
    // fields are absent, not merely empty.
    ASSERT_EQ(pages().size(), 1u) << c.what;
    EXPECT_FALSE(sends(pages()[0], "year")) << c.what;
    EXPECT_FALSE(sends(pages()[0], "time_id")) << c.what;
    ASSERT_TRUE(driver.answerAlert("取消"));
    settle();
    // Cancel takes the screen off the navigation stack.
    EXPECT_NE(navigation->topViewController(), rankings) << c.what;
  }
}

TEST_F(RankingsTest, AFailedMenuRequestOffersToLoadItAgain) {
  // The period menu is refused with code 500 while the unit menu succeeds.
  answer(BigData::kTimeListPath, {{"code", 500}, {"msg", "忙"}});
  answer(BigData::kDeptListPath, {{"code", 200}, {"unit", base::Value::array({{{"id", "u1"}, {"name", "全部单位"}}})}});
  answer(Rankings::kRankPaths[0], {{"code", 200}, {"data", rankRows(1, 1)}, {"page_size", 20}});
  auto rankings = openRankings();
  auto alert = driver.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, "菜单信息加载失败，是否继续加载");
  // No ranking page is asked for while a menu has failed.
  EXPECT_TRUE(pages().empty());
  // The period answer is replaced before "加载", so the retry succeeds with one year.
  answer(BigData::kTimeListPath, {{"code", 200}, {"year", {"2026"}}, {"time", periods({"一月"})}});
  ASSERT_TRUE(driver.answerAlert("加载"));
  settle();
  EXPECT_EQ(requestCount(BigData::kTimeListPath), 2u);
  ASSERT_EQ(pages().size(), 1u);
  // The first page then goes out with the year from the retried reply, "2026".
  EXPECT_EQ(pages()[0].formValue("year"), "2026");
}

// "加载" asks again for the menu that failed and for nothing before it, and the loading indicator
// does not come back while it is asked; both statistics screens, a refusal or a failed transfer.
TEST_F(RankingsTest, AMenuRetryAsksOnlyForTheFailedMenuWithoutTheLoadingIndicator) {
  const base::Value timeMenu = {{"code", 200}, {"year", {"2026"}}, {"time", periods({"一月"})}};
  const base::Value unitMenu = {{"code", 200}, {"unit", base::Value::array({{{"id", "u1"}, {"name", "全部单位"}}})}};
  // A refusal is a JSON reply with code 500; a lost transfer is plain text with HTTP status 502.
  // Both must lead to the same retry offer.
  const auto refusal = testing_support::Reply::json({{"code", 500}, {"msg", "忙"}});
  const auto lost = testing_support::Reply::text("down", "text/plain", 502);
  struct Case {
    const char* what;
    bool units;  // the unit statistics, else the rankings
    const char* failing;
    testing_support::Reply failure;
    // After the retry the failing menu has been asked twice and the other once. The unit
    // statistics screen asks for no unit menu, hence 0 there.
    size_t timeRequests, unitRequests;  // once the retry has been answered
  };
  const Case cases[] = {
      {"rankings, periods refused", false, BigData::kTimeListPath, refusal, 2, 1},
      {"rankings, units refused", false, BigData::kDeptListPath, refusal, 1, 2},
      {"rankings, units lost", false, BigData::kDeptListPath, lost, 1, 2},
      {"unit statistics, periods lost", true, BigData::kTimeListPath, lost, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.clearRequests();
    answer(BigData::kTimeListPath, timeMenu);
    answer(BigData::kDeptListPath, unitMenu);
    // Both menus are answered first; this overrides the failing one only.
    server.reply(api(c.failing), c.failure);
    answer(Rankings::kRankPaths[0], {{"code", 200}, {"data", rankRows(1, 1)}, {"page_size", 20}});
    // The unit statistics list is answered so that screen can finish loading once its menus are
    // in.
    answer(VQUnitActivitiesStatisticsViewController::kListPath, {{"code", 200}, {"result", base::Value::array()}});
    show(std::make_shared<ui::ViewController>());
    std::shared_ptr<BigData> screen;
    if (c.units) {
      screen = push(ui::Storyboard::instantiateAs<VQUnitActivitiesStatisticsViewController>(
          VQUnitActivitiesStatisticsViewController::kStoryboard, VQUnitActivitiesStatisticsViewController::kIdentifier));
    } else {
      screen = push(ui::Storyboard::instantiateAs<Rankings>(Rankings::kStoryboard, Rankings::kIdentifier));
    }
    const auto alert = driver.currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, "菜单信息加载失败，是否继续加载");
    // No loading indicator while the failure alert is up.
    EXPECT_FALSE(screen->activityIndicatorView());
    // The menu asked again answers only when let go.
    LateReply again(server, api(c.failing),
                    testing_support::Reply::json(std::string(c.failing) == BigData::kTimeListPath ? timeMenu : unitMenu));
    ASSERT_TRUE(driver.answerAlert("加载"));
    // Waits for the second request to the failing menu, proving the retry went out before checking
    // the indicator.
    ASSERT_TRUE(waitForRequests(c.failing, 2));
    testing::Driver::pump();
    EXPECT_FALSE(screen->activityIndicatorView()) << "the indicator is back";
    // Besides the screen's own indicator, every visible view is scanned, so an indicator added
    // anywhere would be caught.
    EXPECT_TRUE(driver.findAllVisible([](const ui::View& view) {
      return dynamic_cast<const VQActivityIndicatorView*>(&view) != nullptr;
    }).empty());
    again.letGo();
    settle();
    EXPECT_EQ(requestCount(BigData::kTimeListPath), c.timeRequests);
    EXPECT_EQ(requestCount(BigData::kDeptListPath), c.unitRequests);
    // The list behind the menus is asked exactly once, after the retried menu answers.
    EXPECT_EQ(requestCount(c.units ? VQUnitActivitiesStatisticsViewController::kListPath : Rankings::kRankPaths[0]), 1u);
    EXPECT_FALSE(driver.currentAlert());
  }
}

TEST_F(RankingsTest, AKeywordSearchShowsItsRowsAndTheKeyboardGoingAwayEndsTheSearch) {
  answerStandardMenus();
  // The server ranks whoever the keyword names, everyone without one.
  server.on(api(Rankings::kRankPaths[0]), [](const testing_support::RecordedRequest& request) {
    const std::string keyword = request.formValue("keyword");
    base::Value rows = base::Value::array();
    for (const base::Value& row : rankRows(1, 3)) {
      if (keyword.empty() || base::stringValue(row, "name") == keyword) rows.push_back(row);
    }
    return testing_support::Reply::json({{"code", 200}, {"data", rows}, {"page_size", 20}});
  });
  auto rankings = openRankings();
  // The search button is found by its picture. Opening the search must show the strip and put
  // focus in its field.
  const auto openSearch = [&] {
    const auto searchButtons = driver.findAllVisible(
        [](const ui::View& view) { return testing::Driver::pictureOf(view) == BigData::kSearchImage; });
    ASSERT_FALSE(searchButtons.empty());
    ASSERT_TRUE(driver.tap(searchButtons.front()));
    settle();
    ASSERT_TRUE(rankings->isSearchShown());
    ASSERT_TRUE(driver.hasFocus());
  };
  // The keyboard's own animation over, and what it set off at rest.
  const auto keyboardGone = [&] {
    settle();
    testing::Driver::advance(ui::Keyboard::kAnimationDuration);
    settle();
  };
  // Everyone ranked again from the first page, the strip gone and the keyword with it.
  const auto expectSearchEnded = [&](const char* how) {
    EXPECT_FALSE(rankings->isSearchShown()) << how;
    EXPECT_FALSE(driver.hasFocus()) << how;
    EXPECT_EQ(rankings->keyword, "") << how;
    EXPECT_FALSE(rankings->navigationController()->isNavigationBarHidden()) << how;
    EXPECT_EQ(pages().back().formValue("keyword"), "") << how;
    EXPECT_EQ(pages().back().formValue("page_index"), "1") << how;
    EXPECT_TRUE(driver.hasText("成员1")) << how;
    EXPECT_TRUE(driver.hasText("成员3")) << how;
  };

  // Return searches: the server gets the trimmed keyword and its rows stay on screen; the keyboard
  // it puts away ends the search (the strip and the keyword go) and asks for nothing more.
  openSearch();
  // The spaces around the keyword are there to show the trimming at the server.
  ASSERT_TRUE(driver.typeText(" 成员2 "));
  ASSERT_TRUE(driver.pressReturn());
  keyboardGone();
  // Only two requests: the search itself. The keyboard hiding after Return ends the search but
  // asks for nothing more.
  ASSERT_EQ(pages().size(), 2u);
  EXPECT_EQ(pages()[1].formValue("keyword"), "成员2");
  EXPECT_EQ(pages()[1].formValue("page_index"), "1");
  EXPECT_TRUE(driver.hasText("成员2"));
  EXPECT_FALSE(driver.hasText("成员1"));
  EXPECT_FALSE(driver.hasText("成员3"));
  // The search's single row stays on screen even though the strip and the keyword have gone.
  EXPECT_EQ(rankings->listrray.size(), 1u);
  EXPECT_FALSE(rankings->isSearchShown());
  EXPECT_FALSE(driver.hasFocus());
  EXPECT_EQ(rankings->keyword, "");
  EXPECT_FALSE(rankings->navigationController()->isNavigationBarHidden());
  // A pull asks for everyone again.
  ASSERT_TRUE(driver.pullToRefresh(*rankings->tableView()));
  settle();
  EXPECT_EQ(pages().back().formValue("keyword"), "");
  EXPECT_TRUE(driver.hasText("成员3"));

  // Editing ended from elsewhere, the keyword never sent: the same.
  openSearch();
  ASSERT_TRUE(driver.typeText("成员2"));
  // The request count before ending editing, so a reload caused by it can be detected.
  const size_t before = pages().size();
  // Editing is ended from the window rather than the search bar, and the typed keyword was never
  // sent.
  rankings->view()->window()->endEditing(true);
  keyboardGone();
  // Ending the search this way must send at least one more request, the reload without a keyword.
  EXPECT_GT(pages().size(), before);
  expectSearchEnded("editing ended");

  // The cancel button.
  openSearch();
  ASSERT_TRUE(driver.typeText("成员2"));
  ASSERT_TRUE(driver.tap(rankings->searchBar()->cancelButton()));
  keyboardGone();
  expectSearchEnded("cancel");
}

TEST_F(RankingsTest, TheOwnPlaceAndTheBadgesOfTheFirstThree) {
  answerStandardMenus();
  // The rank is the string "0" and the credit a fractional number. The header must cope with both.
  base::Value my = {{"name", "我"}, {"rank", "0"}, {"unit", "演示单位"}, {"branch", "第一党支部"},
                    {"credit", 12.5}, {"credit_type", "分"}, {"credit_name", "积分"}};
  answer(Rankings::kRankPaths[0], {{"code", 200}, {"data", rankRows(1, 4)}, {"my", my}, {"page_size", 20}});
  auto rankings = openRankings();
  auto header = driver.findOf<VQPartyBuildingDataPersonScoreHeaderView>();
  ASSERT_TRUE(header);
  // A rank of "0" shows no rank text but the null icon instead.
  EXPECT_EQ(header->rankingLabel->text(), "");
  EXPECT_FALSE(header->nullIcon->isHidden());
  // The credit keeps its fraction, 12.5, rather than being rounded.
  EXPECT_EQ(header->dataLabel->text(), "12.5");

  struct Badge {
    int64_t rank;
    std::optional<gfx::Color> colour;
    double width;
  };
  // Ranks 1 and 3 get a coloured badge 22 wide. Rank 4 gets no background and a width of 100.
  // value_or below turns the missing colour into clear.
  for (const Badge& b : {Badge{1, gfx::Color::rgb255(230, 31, 29), 22}, Badge{3, gfx::Color::rgb255(231, 163, 29), 22},
                         Badge{4, std::nullopt, 100}}) {
    auto cell = std::make_shared<VQPartyBuildingDataTableViewCell>();
    VQPartyBuildingDataCellModel row;
    row.rank = b.rank;
    row.score = "98";
    row.scoreUnit = "分";
    cell->configureCellWithModel(row);
    EXPECT_EQ(cell->indexLabelWidth, b.width) << b.rank;
    EXPECT_EQ(cell->indexLabel->backgroundColor(), b.colour.value_or(gfx::Color::clearColor())) << b.rank;
    // The score and its unit are joined without a space.
    EXPECT_EQ(cell->dataLabel->text(), "98分");
  }

  // Without a name there is no own place to show.
  answer(Rankings::kRankPaths[0], {{"code", 200}, {"data", rankRows(1, 1)}, {"my", {{"rank", 5}}}, {"page_size", 20}});
  ASSERT_TRUE(driver.pullToRefresh(*rankings->tableView()));
  settle();
  EXPECT_FALSE(driver.findOf<VQPartyBuildingDataPersonScoreHeaderView>());
}

// A place of many digits (a keyword search can list a member ranked 12,345 first) is drawn whole,
// up to eleven digits, and the name beside it stays clear of it; a short place and a badge keep
// their places in the row, the name at 65 points.
TEST_F(RankingsTest, APlaceOfManyDigitsIsDrawnWholeBesideTheName) {
  answerStandardMenus();
  // An eleven-digit rank is the longest case checked. Rank 4 covers a short place and rank 1 a
  // badge.
  const int64_t ranks[] = {12345, 99999999999, 4, 1};
  base::Value rows = base::Value::array();
  for (int64_t rank : ranks) {
    rows.push_back({{"id", std::to_string(rank)}, {"name", "张三丰"}, {"rank", rank}, {"unit", "第一党支部"},
                    {"credit", 98}, {"credit_type", "分"}});
  }
  answer(Rankings::kRankPaths[0], {{"code", 200}, {"data", rows}, {"page_size", 20}});
  auto rankings = openRankings();
  ASSERT_EQ(rankings->listrray.size(), 4u);

  // The ink of a text drawn alone, unbounded, in the row's font and colour on white.
  auto inkOf = [](const std::string& text, const gfx::Font& font) {
    auto alone = std::make_shared<ui::Label>(gfx::Rect{0, 0, 300, 22});
    alone->setBackgroundColor(gfx::Color::whiteColor());
    alone->setFont(font);
    alone->setTextColor(VQColor::color333());
    alone->setText(text);
    auto picture = drawn::picture(*alone);
    return double(drawn::count(*picture, alone->bounds(), drawn::dark));
  };
  for (size_t row = 0; row < 4; ++row) {
    const int64_t rank = ranks[row];
    SCOPED_TRACE(rank);
    auto cell = std::dynamic_pointer_cast<VQPartyBuildingDataTableViewCell>(
        driver.showRow(*rankings->tableView(), ui::IndexPath::forRow(row, 0)));
    ASSERT_TRUE(cell);
    cell->layoutIfNeeded();
    const gfx::Rect place = cell->indexLabel->frame(), name = cell->usernameLabel->frame();
    EXPECT_GE(name.minX(), place.maxX()) << "the name starts after the place";
    // The badge's slot is 40 wide from x 15, centred at 35. The 22-wide badge at x 24 spans
    // 24..46, also centred at 35.
    if (rank == 1) {
      EXPECT_EQ(place, (gfx::Rect{24, 24, 22, 22})) << "the badge in the middle of its slot";
      EXPECT_EQ(name.minX(), 65);
      continue;
    }
    if (rank == 4) {
      EXPECT_EQ(place, (gfx::Rect{15, 24, 40, 22}));
      EXPECT_EQ(name.minX(), 65);
    }
    auto picture = drawn::picture(*cell);
    const double height = cell->bounds().height();
    // Counts the dark pixels left of the name's start over the full row height, i.e. the place as
    // drawn. Within 8% of the whole number's ink means no digit is cut off or replaced by an
    // ellipsis.
    const double placeInk = drawn::count(*picture, {0, 0, name.minX(), height}, drawn::dark);
    const double whole = inkOf(std::to_string(rank), VQFont::describeBoldFont());
    EXPECT_NEAR(placeInk, whole, whole * 0.08) << "every digit drawn, no ellipsis";
    // The name's ink is counted from its start up to the data label, so a name pushed under the
    // score would come out short.
    const double nameInk = drawn::count(*picture, {name.minX(), name.minY(), cell->dataLabel->frame().minX() - name.minX(),
                                                   name.height()}, drawn::dark);
    const double wholeName = inkOf("张三丰", VQFont::describeFont());
    EXPECT_NEAR(nameInk, wholeName, wholeName * 0.08) << "the name drawn whole beside it";
  }
}

TEST_F(RankingsTest, TheCategoriesOpenBothStatistics) {
  answerStandardMenus();
  answer(Rankings::kRankPaths[0], {{"code", 200}, {"data", base::Value::array()}, {"page_size", 20}});
  // The title set on the category's model is expected to reach the rankings screen it opens.
  auto category = open<VQPartyBuildingDataCategoryViewController>(VQPartyBuildingDataCategoryViewController::kStoryboard,
                                                                  VQPartyBuildingDataCategoryViewController::kIdentifier,
                                                                  [](auto& screen) { screen.model.title = "大数据"; });
  // The category screen's own title is fixed, whatever its model title is.
  EXPECT_EQ(category->title(), "党建大数据");
  ASSERT_TRUE(driver.tap("个人数据统计"));
  settle();
  auto rankings = std::dynamic_pointer_cast<Rankings>(navigation->topViewController());
  ASSERT_TRUE(rankings);
  EXPECT_EQ(rankings->model.title, "大数据");
  // Pops without animation so the second category can be tapped at once.
  navigation->popViewController(false);
  settle();
  ASSERT_TRUE(driver.tap("单位活动统计"));
  settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<VQUnitActivitiesStatisticsViewController>(navigation->topViewController()));
}

// A page answered after the officer has left: a refusal still says why (the page's answer holds the
// screen until it has run), a failed transfer says nothing (that answer holds it weakly); nothing of
// the screen is touched.
TEST_F(RankingsTest, ARefusalAnsweredAfterLeavingStillShowsItsMessageAFailureNothing) {
  struct Case {
    const char* what;
    testing_support::Reply reply;
    bool said;
  };
  const Case cases[] = {
      {"refused", testing_support::Reply::json({{"code", 500}, {"msg", "排名计算中"}}), true},
      {"lost", testing_support::Reply::text("排名计算中", "text/plain", 502), false},
  };
  answerStandardMenus();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.clearRequests();
    answer(Rankings::kRankPaths[0], {{"code", 200}, {"data", rankRows(1, 2)}, {"page_size", 20}});
    show(std::make_shared<ui::ViewController>());
    // Only a weak pointer outlives the block, so whether the screen is freed after the pop can be
    // checked.
    std::weak_ptr<Rankings> weak;
    std::optional<LateReply> late;
    {
      auto rankings = push(ui::Storyboard::instantiateAs<Rankings>(Rankings::kStoryboard, Rankings::kIdentifier));
      ASSERT_EQ(rankings->listrray.size(), 2u);
      weak = rankings;
      // The refresh's reply is held, so it can be answered after the screen has gone.
      late.emplace(server, api(Rankings::kRankPaths[0]), c.reply);
      ASSERT_TRUE(driver.pullToRefresh(*rankings->tableView()));
      // The second request on the path is the pull's, now held.
      ASSERT_TRUE(waitForRequests(Rankings::kRankPaths[0], 2));
      navigation->popViewController(false);
    }
    // The message shown before the late reply; a lost transfer must leave it unchanged.
    const std::string before = VQProgressHUD::lastMessage();
    ASSERT_TRUE(testing::Driver::stopMoving());
    testing::Driver::pump();
    // The screen must already be freed before the reply comes. The use count is printed if it is
    // not.
    ASSERT_TRUE(weak.expired()) << weak.use_count();
    late->letGo();
    settle();
    // A refusal shows the server's message even with the screen gone; a lost transfer shows
    // nothing new.
    EXPECT_EQ(VQProgressHUD::lastMessage(), c.said ? "排名计算中" : before);
  }
}
