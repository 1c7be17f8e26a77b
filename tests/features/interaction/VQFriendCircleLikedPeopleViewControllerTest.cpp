/*
 * Screen tests for the list of people who liked a post and for the accept list, run through
 * ScreenHarness against a local server that answers "Moments/Zanlist" and "moments/acceptlist".
 * The liked list pages with a last_id cursor and a page size of 20: a page of twenty keeps the
 * footer ready and moves the cursor, a shorter page ends the list, and a pull-down starts again
 * from "0". A failed first load shows the empty-data placeholder, whose tap retries; a failed
 * later page keeps the rows and shows the footer's retry text. Each test answers the requests,
 * opens a screen, drives taps and scrolls, then checks the model array, the footer and header
 * states and the HUD text.
 */
#include <gtest/gtest.h>

#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "features/interaction/FriendCircleScreens.h"
#include "features/interaction/InteractionScreens.h"
#include "features/interaction/VQFriendCircleAcceptListCell.h"
#include "features/interaction/VQFriendCircleLikedPeopleTableViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/support/ScreenHarness.h"
#include "widgets/VQRefreshFooterView.h"
#include "widgets/VQRefreshHeaderView.h"

namespace {

using Liked = VQFriendCircleLikedPeopleViewController;
using Accept = VQFriendCircleAcceptListViewController;

// One liked row as the server sends it; special is the badge code, "0" by default.
base::Value person(int id, const std::string& special = "0") {
  return {{"id", std::to_string(id)}, {"favicon", "http://x/" + std::to_string(id) + ".png"},
          {"uid", "u" + std::to_string(id)}, {"uname", "人" + std::to_string(id)}, {"special", special}};
}

// Rows `first` to `last` (inclusive), as one "Moments/Zanlist" reply.
base::Value likes(int first, int last) {
  base::Value data = base::Value::array();
  // With last below first, as in likes(0, -1), the data array stays empty: an empty page.
  for (int i = first; i <= last; ++i) data.push_back(person(i));
  return {{"code", 200}, {"data", data}};
}

class LikedPeopleTest : public ScreenHarness {
 protected:
  void SetUp() override {
    signIn("me");
    registerInteractionModule();
  }
  // The mid is set in the configure step, so the first request already carries it.
  std::shared_ptr<Liked> openList(const std::string& mid = "1012") {
    return open<Liked>(Liked::kStoryboard, Liked::kIdentifier, [&](Liked& s) { s.mid = mid; });
  }
  std::vector<std::string> names(const Liked& screen) {
    std::vector<std::string> out;
    // Rows without a name show as "?" so a missing name still fails the comparison.
    for (const auto& p : screen.dataArray()) out.push_back(p.name.value_or("?"));
    return out;
  }
  // Reads last_id from the most recent Zanlist request; at least one request must have been made.
  std::string lastIdAsked() { return server.requestsTo(api("Moments/Zanlist")).back().formValue("last_id"); }
};

}  // namespace

TEST_F(LikedPeopleTest, TheFirstPageListsThePeopleWithTheirBadgesAndAShortPageEndsTheList) {
  base::Value data = base::Value::array();
  // Special codes 1, 2 and 3 carry a badge icon; "4" and an empty code carry none, so their badge
  // view is hidden.
  const std::vector<std::pair<std::string, std::string>> badges = {
      {"1", "information_icon_观察员"}, {"2", "information_icon_辅导员"}, {"3", "information_icon_评论员"}, {"4", ""}, {"", ""}};
  for (size_t i = 0; i < badges.size(); ++i) data.push_back(person(static_cast<int>(i) + 1, badges[i].first));
  answer("Moments/Zanlist", {{"code", 200}, {"data", data}});
  auto screen = openList("1012");
  EXPECT_EQ(screen->title(), "关注列表");
  const auto request = server.requestsTo(api("Moments/Zanlist")).front();
  EXPECT_EQ(request.formValue("token"), "tok");
  EXPECT_EQ(request.formValue("mid"), "1012");
  EXPECT_EQ(request.formValue("last_id"), "0");
  EXPECT_EQ(request.formValue("page_size"), "20");
  EXPECT_EQ(names(*screen), (std::vector<std::string>{"人1", "人2", "人3", "人4", "人5"}));
  // Five rows are fewer than the page size of 20, so the footer ends the list.
  EXPECT_EQ(screen->footer()->state(), ui::RefreshState::NoMoreData);

  for (size_t row = 0; row < badges.size(); ++row) {
    auto cell = std::dynamic_pointer_cast<VQFriendCircleLikedPeopleTableViewCell>(
        screen->tableView()->cellForRowAtIndexPath({0, row}));
    ASSERT_TRUE(cell);
    SCOPED_TRACE("special " + badges[row].first);
    EXPECT_EQ(cell->typeImageView->isHidden(), badges[row].second.empty());
    EXPECT_EQ(cell->nameLabel->text(), "人" + std::to_string(row + 1));
    // Each cell's tag is its row index, and every row is 65 points high.
    EXPECT_EQ(cell->tag(), static_cast<int>(row));
    EXPECT_DOUBLE_EQ(*screen->heightForRowAtIndexPath(*screen->tableView(), {0, row}), 65);
  }

  // Tapping a name pushes that person's timeline, which requests "Moments/UserList"; it gets an
  // empty answer here.
  answer("Moments/UserList", {{"code", 200}, {"favicon", ""}, {"data", base::Value::array()}});
  ASSERT_TRUE(driver.tap("人3"));
  settle();
  auto timeline = std::dynamic_pointer_cast<VQFriendCircleTimeLineViewController>(navigation->topViewController());
  ASSERT_TRUE(timeline);
  EXPECT_EQ(timeline->userModel->userId, "u3");
  EXPECT_EQ(timeline->userModel->name, "人3");
  EXPECT_EQ(timeline->userModel->avatar, "http://x/3.png");
}

TEST_F(LikedPeopleTest, AFullPageMovesTheCursorToItsLastLikeAndAnEmptyNextPageEndsTheList) {
  answer("Moments/Zanlist", likes(1, 20));
  auto screen = openList();
  // After a full page the cursor is the id of its last row.
  EXPECT_EQ(screen->lastID(), "20");
  EXPECT_NE(screen->footer()->state(), ui::RefreshState::NoMoreData);

  // An empty next page ends the list without showing the failed placeholder.
  answer("Moments/Zanlist", likes(0, -1));
  ASSERT_TRUE(driver.scrollToFooter(*screen->tableView()));
  settle();
  EXPECT_EQ(lastIdAsked(), "20");
  EXPECT_EQ(screen->dataArray().size(), 20u);
  EXPECT_EQ(screen->footer()->state(), ui::RefreshState::NoMoreData);
  EXPECT_FALSE(screen->emptyDataView()->state() == RXEmptyDataView::State::FailedToLoad);

  // A pull-down after the end starts again from the first page and the footer is ready again.
  answer("Moments/Zanlist", likes(1, 20));
  ASSERT_TRUE(driver.pullToRefresh(*screen->tableView()));
  settle();
  EXPECT_EQ(lastIdAsked(), "0");
  EXPECT_EQ(screen->dataArray().size(), 20u) << "the refresh replaced the list";
  EXPECT_NE(screen->footer()->state(), ui::RefreshState::NoMoreData);
}

// Rows 6 and 20 are not objects and are dropped, leaving 18, yet twenty items arrived, so the list
// is not ended; the cursor is "19", the last id that could be read.
TEST_F(LikedPeopleTest, APageIsFullByWhatTheServerSentEvenWhenSomeRowsCannotBeRead) {
  base::Value reply = likes(1, 20);
  reply["data"][5] = "not a person";
  reply["data"][19] = 7;
  answer("Moments/Zanlist", reply);
  auto screen = openList();
  EXPECT_EQ(screen->dataArray().size(), 18u);
  EXPECT_NE(screen->footer()->state(), ui::RefreshState::NoMoreData) << "twenty came: there may be more";
  EXPECT_EQ(screen->lastID(), "19") << "the last row that could be read";
}

// No likes at all end the list with the placeholder hidden, not marked as failed.
TEST_F(LikedPeopleTest, APostWithoutLikesShowsAnEndedEmptyListWithoutAPlaceholder) {
  answer("Moments/Zanlist", likes(0, -1));
  auto screen = openList();
  EXPECT_TRUE(screen->dataArray().empty());
  EXPECT_EQ(screen->footer()->state(), ui::RefreshState::NoMoreData);
  EXPECT_EQ(screen->emptyDataView()->state(), RXEmptyDataView::State::Hidden);
}

TEST_F(LikedPeopleTest, AFailedFirstLoadShowsThePlaceholderAndItsRetryRemovesIt) {
  // Status 500 makes the load fail whatever the body says.
  server.reply(api("Moments/Zanlist"), testing_support::Reply::json({{"code", 200}}, 500));
  auto screen = openList();
  EXPECT_EQ(screen->emptyDataView()->state(), RXEmptyDataView::State::FailedToLoad);
  EXPECT_TRUE(screen->dataArray().empty());

  answer("Moments/Zanlist", likes(1, 3));
  // Tapping the placeholder retries from the first page and leaves the header not refreshing.
  ASSERT_TRUE(driver.tap(screen->emptyDataView()));
  settle();
  EXPECT_EQ(lastIdAsked(), "0");
  EXPECT_EQ(screen->emptyDataView()->state(), RXEmptyDataView::State::Hidden) << "a short page still removes it";
  EXPECT_EQ(names(*screen), (std::vector<std::string>{"人1", "人2", "人3"}));
  EXPECT_FALSE(screen->header()->isRefreshing());
}

TEST_F(LikedPeopleTest, AFailedLaterPageKeepsTheRowsAndAsksForTheSamePageAgain) {
  answer("Moments/Zanlist", likes(1, 20));
  auto screen = openList();
  // The later page fails: the 20 rows and the cursor stay, and the footer shows its retry text.
  server.reply(api("Moments/Zanlist"), testing_support::Reply::json({{"code", 200}}, 500));
  ASSERT_TRUE(driver.scrollToFooter(*screen->tableView()));
  settle();
  EXPECT_EQ(screen->dataArray().size(), 20u);
  EXPECT_EQ(screen->footer()->stateLabel().text(), VQRefreshFooterView::kRetryText);
  EXPECT_EQ(screen->lastID(), "20");

  // The next scroll asks again with cursor "20" and appends the two new rows.
  answer("Moments/Zanlist", likes(21, 22));
  ASSERT_TRUE(driver.scrollToFooter(*screen->tableView()));
  settle();
  EXPECT_EQ(lastIdAsked(), "20");
  EXPECT_EQ(screen->dataArray().size(), 22u);
}

TEST_F(LikedPeopleTest, BadAnswersToAPullDown) {
  struct Case {
    const char* what;
    base::Value reply;
    size_t rowsLeft;
    std::string message;
  };
  // A code other than 200 empties the list and shows the server's msg; data that is an object
  // instead of an array keeps all 20 rows and shows the generic message.
  const std::vector<Case> cases = {
      {"another code empties the list", {{"code", 500}, {"msg", "服务器忙"}}, 0, "服务器忙"},
      {"a list of the wrong kind changes nothing", {{"code", 200}, {"data", {{"id", "1"}}}}, 20, "获取的数据不太正确"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    answer("Moments/Zanlist", likes(1, 20));
    auto screen = openList();
    answer("Moments/Zanlist", c.reply);
    ASSERT_TRUE(driver.pullToRefresh(*screen->tableView()));
    settle();
    EXPECT_EQ(screen->dataArray().size(), c.rowsLeft);
    EXPECT_TRUE(VQProgressHUD::currentStatus().starts_with(c.message)) << VQProgressHUD::currentStatus();
    EXPECT_FALSE(screen->header()->isRefreshing());
    // The HUD is dismissed so that the next case reads only its own message.
    VQProgressHUD::dismiss();
  }
}

// An accept row's height is name + 30 + unit + 10 + branch + 20, but a row with no unit and no
// branch is 60 plus the name; only the last row hides its separation line.
TEST_F(LikedPeopleTest, TheAcceptListMeasuresItsRowsAndDrawsNoLineUnderTheLast) {
  base::Value data = base::Value::array();
  data.push_back({{"uid", "1"}, {"uname", "王芳"}, {"favicon", ""}, {"unit", "市委办公室"}, {"branch", "第一党支部"}});
  data.push_back({{"uid", "2"}, {"uname", "李强"}, {"favicon", ""}, {"unit", ""}});
  answer("moments/acceptlist", {{"code", 200}, {"data", data}});
  auto screen = open<Accept>(Accept::kStoryboard, Accept::kIdentifier, [](Accept& s) { s.mid = "1007"; });
  EXPECT_EQ(screen->title(), "已解决");
  const auto request = server.requestsTo(api("moments/acceptlist")).front();
  EXPECT_EQ(request.formValue("mid"), "1007");
  EXPECT_EQ(request.formValue("token"), "tok");
  ASSERT_EQ(screen->dataArray().size(), 2u);
  const auto& full = screen->dataArray()[0];
  const auto& bare = screen->dataArray()[1];
  EXPECT_GT(full.unitStringHeight, 0);
  EXPECT_EQ(full.cellHeight, full.nameStringHeight + 30 + full.unitStringHeight + 10 + full.branchStringHeight + 20);
  EXPECT_EQ(bare.unitStringHeight, 0);
  EXPECT_EQ(bare.cellHeight, 60 + bare.nameStringHeight) << "no unit and branch: 60 points and the name";

  auto table = screen->tableView();
  auto first = std::dynamic_pointer_cast<VQFriendCircleAcceptListCell>(table->cellForRowAtIndexPath({0, 0}));
  auto last = std::dynamic_pointer_cast<VQFriendCircleAcceptListCell>(table->cellForRowAtIndexPath({0, 1}));
  ASSERT_TRUE(first && last);
  EXPECT_FALSE(first->separationLine->isHidden());
  EXPECT_TRUE(last->separationLine->isHidden());
  EXPECT_EQ(first->unitLabel->text(), "市委办公室");
  EXPECT_EQ(*screen->heightForRowAtIndexPath(*table, {0, 1}), bare.cellHeight);
}

TEST_F(LikedPeopleTest, TheAcceptListRetriesAFailedLoadFromItsPlaceholder) {
  server.reply(api("moments/acceptlist"), testing_support::Reply::json({{"code", 200}}, 500));
  auto screen = open<Accept>(Accept::kStoryboard, Accept::kIdentifier, [](Accept& s) { s.mid = "1007"; });
  EXPECT_EQ(screen->emptyDataView()->state(), RXEmptyDataView::State::FailedToLoad);
  // After the failure no activity indicator is left on the screen; the placeholder's tap then
  // loads the one row.
  EXPECT_FALSE(screen->activityIndicatorView());
  answer("moments/acceptlist", {{"code", 200}, {"data", {{{"uid", "1"}, {"uname", "王芳"}}}}});
  ASSERT_TRUE(driver.tap(screen->emptyDataView()));
  settle();
  EXPECT_EQ(screen->emptyDataView()->state(), RXEmptyDataView::State::Hidden);
  EXPECT_EQ(screen->dataArray().size(), 1u);
}
