/*
 * Checks the member timeline screen, which is pushed for a user id over a root screen and answered
 * by a stub UserList reply. The post and page helpers build replies whose times are offsets from
 * kNow, so the day grouping follows the test clock. Paging is driven by scrolling to the table
 * footer, and the last_id of each new request is compared with the screen's lastId. Post
 * notifications are sent through the shared helper to check that the open screen removes or
 * updates its rows.
 */
#include <gtest/gtest.h>

#include "core/ui/VQNotificationHelper.h"
#include "core/ui/VQProgressHUD.h"
#include "features/interaction/FriendCircleScreens.h"
#include "features/interaction/InteractionScreens.h"
#include "features/interaction/VQFriendCircleTimeLineImageCell.h"
#include "features/interaction/VQFriendCircleTimeLineTextCell.h"
#include "features/interaction/VQFriendCircleTimeLineViewController.h"
#include "input/VQRichTextLabel.h"
#include "platform/gfx/RecordingContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Renderer.h"
#include "tests/support/DrawnPixels.h"
#include "tests/support/ScreenHarness.h"
#include "widgets/VQRefreshFooterView.h"

namespace {

using Screen = VQFriendCircleTimeLineViewController;

// The test clock stands at 2026-01-05 08:00:00 UTC.
constexpr int64_t kNow = 1767600000;
// Seconds in one day; kNow − kDay lands on the previous calendar day, which gives a row with its
// own date.
constexpr int64_t kDay = 86400;

// anon "1" marks the post as anonymous. pictures adds that many image entries, and such posts are
// shown in the image cell rather than the text cell.
base::Value post(int id, int64_t time, const std::string& anon = "0", int pictures = 0) {
  base::Value images = base::Value::array();
  for (int i = 0; i < pictures; ++i) images.push_back(base::Value{{"img", "http://x/" + std::to_string(i) + ".png"}});
  return {{"mid", std::to_string(id)}, {"uid", "x"}, {"content", "帖子" + std::to_string(id)},
          {"time", std::to_string(time)}, {"anon", anon}, {"img", images}};
}

// A null favicon leaves the key out entirely, while an empty string sends an empty favicon; the
// second test tells these two cases apart.
base::Value page(std::vector<base::Value> posts, base::Value favicon = "http://x/me.png") {
  base::Value data = base::Value::array();
  for (auto& p : posts) data.push_back(std::move(p));
  base::Value reply{{"code", 200}, {"cover", "http://x/cover.png"}, {"data", data}};
  if (!favicon.is_null()) reply["favicon"] = favicon;
  return reply;
}

class TimeLineTest : public ScreenHarness {
 protected:
  void SetUp() override {
    signIn("me");
    registerInteractionModule();
    show(std::make_shared<ui::ViewController>());
  }
  // The user is set before the push because the screen loads as it appears. The old avatar lets
  // tests see whether a favicon replaced it.
  std::shared_ptr<Screen> openTimeline(const std::string& userId, const std::string& name = "王芳") {
    auto screen = ui::Storyboard::instantiateAs<Screen>(Screen::kStoryboard, Screen::kIdentifier);
    EXPECT_TRUE(screen);
    screen->userModel->userId = userId;
    screen->userModel->name = name;
    screen->userModel->avatar = "http://x/old.png";
    return push(screen);
  }
  std::vector<std::string> mids(const Screen& screen) {
    std::vector<std::string> ids;
    // "?" stands for a row without a mid, so such a row still shows up in the compared list.
    for (const auto& p : screen.dataArray()) ids.push_back(p.mid.value_or("?"));
    return ids;
  }
};

TEST_F(TimeLineTest, TheOwnTimelineIsTheAlbumWithAnonymousPostsAndTheMessages) {
  // The own timeline keeps anonymous post 1. With two posts, fewer than the page size of 10,
  // paging ends.
  answer("Moments/UserList", page({post(1, kNow - 60, "1"), post(2, kNow - 120)}));
  auto screen = openTimeline("me");
  EXPECT_EQ(screen->title(), "相册");
  const auto request = server.requestsTo(api("Moments/UserList")).front();
  EXPECT_EQ(request.formValue("user_id"), "me");
  EXPECT_EQ(request.formValue("last_id"), "0");
  EXPECT_EQ(request.formValue("page_size"), "10");
  EXPECT_EQ(mids(*screen), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(screen->footer()->state(), ui::RefreshState::NoMoreData) << "a short page ends the timeline";
  EXPECT_EQ(screen->userModel->roomImageBg, "http://x/cover.png");
  // The reply's favicon replaces the avatar that was set before opening.
  EXPECT_EQ(screen->userModel->avatar, "http://x/me.png");

  answer("Moments/PollComment", {{"code", 200}, {"data", base::Value::array()}});
  ASSERT_TRUE(driver.tap("消息"));
  settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<VQFriendCircleRecentMessageViewController>(navigation->topViewController()));
}

TEST_F(TimeLineTest, AnotherMembersFullPageDropsAnonymousPostsAndPagesOnByTheLastShown) {
  std::vector<base::Value> posts;
  // Every third post (3, 6, 9) is anonymous, so 7 of the 10 remain on another member's timeline.
  for (int i = 1; i <= 10; ++i) posts.push_back(post(i, kNow - i * 60, i % 3 == 0 ? "1" : "0"));
  answer("Moments/UserList", page(posts, ""));
  auto screen = openTimeline("20001");
  EXPECT_EQ(screen->title(), "王芳");
  EXPECT_EQ(screen->dataArray().size(), 7u);
  // lastId is the mid of the last row shown, here post 10, which is not anonymous.
  EXPECT_EQ(screen->lastId(), "10");
  // Ten posts fill the page size, so the footer still expects more.
  EXPECT_NE(screen->footer()->state(), ui::RefreshState::NoMoreData) << "the page was full";
  EXPECT_EQ(screen->userModel->avatar, "http://x/old.png") << "an empty favicon keeps the avatar";

  std::vector<base::Value> anonymous;
  for (int i = 11; i <= 20; ++i) anonymous.push_back(post(i, kNow - i * 60, "1"));
  // Every post on this page is anonymous, so nothing new is shown; the reply also has no favicon.
  answer("Moments/UserList", page(anonymous, nullptr));
  ASSERT_TRUE(driver.scrollToFooter(*screen->tableView()));
  settle();
  EXPECT_EQ(server.requestsTo(api("Moments/UserList")).back().formValue("last_id"), "10");
  EXPECT_EQ(screen->dataArray().size(), 7u);
  EXPECT_EQ(screen->lastId(), "10") << "nothing shown: the same page is asked for again";
  EXPECT_FALSE(screen->userModel->avatar) << "a missing favicon clears the avatar";
}

TEST_F(TimeLineTest, PostsAreGroupedByDayWithTodayOnlyOnTheFirstRow) {
  answer("Moments/UserList",
         page({post(1, kNow - 60, "0", 4), post(2, kNow - 120), post(3, kNow - 180, "0", 1), post(4, kNow - kDay)}));
  auto screen = openTimeline("me");
  const auto& rows = screen->dataArray();
  ASSERT_EQ(rows.size(), 4u);
  // Only the first row of each day shows the date, and only rows of the current day are flagged as
  // today.
  EXPECT_TRUE(rows[0].isShowDate && rows[0].isToday);
  EXPECT_FALSE(rows[1].isShowDate);
  EXPECT_FALSE(rows[2].isShowDate);
  EXPECT_TRUE(rows[3].isShowDate && !rows[3].isToday);
  auto table = screen->tableView();
  // A row is 10 points taller than its cell, while the last row of a day, here index 2, is 20
  // points taller.
  EXPECT_DOUBLE_EQ(*screen->heightForRowAtIndexPath(*table, {0, 0}), rows[0].cellHeight + 10);
  EXPECT_DOUBLE_EQ(*screen->heightForRowAtIndexPath(*table, {0, 2}), rows[2].cellHeight + 20) << "the day's last row";

  auto first = std::dynamic_pointer_cast<VQFriendCircleTimeLineImageCell>(table->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->dayLabel->text(), "今天");
  EXPECT_TRUE(first->monthLabel->isHidden());
  EXPECT_EQ(first->postImageNumLabel->text(), "共4张");
  auto yesterday = std::dynamic_pointer_cast<VQFriendCircleTimeLineTextCell>(table->cellForRowAtIndexPath({0, 3}));
  ASSERT_TRUE(yesterday);
  // Rows from an earlier day show day-of-month and month labels instead of the today label.
  EXPECT_EQ(yesterday->dayLabel->text(), "04");
  EXPECT_EQ(yesterday->monthLabel->text(), "1月");
  auto single = std::dynamic_pointer_cast<VQFriendCircleTimeLineImageCell>(table->cellForRowAtIndexPath({0, 2}));
  ASSERT_TRUE(single);
  EXPECT_EQ(single->postImageNumLabel->text(), "") << "one picture: no count";
}

TEST_F(TimeLineTest, DeletedPostsLeaveAndAcceptedSolutionsAreRecorded) {
  answer("Moments/UserList", page({post(1, kNow - 60), post(2, kNow - 120), post(3, kNow - 180)}));
  auto screen = openTimeline("me");
  auto& notifications = VQNotificationHelper::sharedInstance();
  struct Case {
    int32_t type;
    const char* mid;
    std::vector<std::string> left;
    const char* acceptOfFirst;
  };
  // A like change leaves the rows alone; deleting unknown mid 9 changes nothing; publishing a
  // solution on post 1 sets its accept to "1"; deleting post 1 removes its row.
  const std::vector<Case> cases = {
      {VQNotificationHelper::kPostLikeChanged, "1", {"1", "2", "3"}, nullptr},
      {VQNotificationHelper::kPostDeleted, "9", {"1", "2", "3"}, nullptr},
      {VQNotificationHelper::kSolutionPublished, "1", {"1", "2", "3"}, "1"},
      {VQNotificationHelper::kPostDeleted, "1", {"2", "3"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + c.mid);
    base::Value operation{{"mid", c.mid}, {"typeId", "3"}};
    notifications.postNotificationFriendCirclePostOperation(c.type, &operation);
    settle();
    EXPECT_EQ(mids(*screen), c.left);
    if (c.acceptOfFirst) {
      EXPECT_EQ(screen->dataArray()[0].accept, c.acceptOfFirst);
    }
  }
  // Once post 1 is gone, post 2 must take over the date and today flags.
  EXPECT_TRUE(screen->dataArray()[0].isShowDate && screen->dataArray()[0].isToday) << "the new first row starts the day";
}

TEST_F(TimeLineTest, ABodyTapOpensThePostAndFailuresKeepTheRows) {
  // A full page, so that there is a next page to fail.
  std::vector<base::Value> posts;
  for (int i = 1; i <= 10; ++i) posts.push_back(post(i, kNow - i * 60));
  answer("Moments/UserList", page(posts));
  auto screen = openTimeline("me");
  ASSERT_TRUE(driver.tap("帖子1"));
  settle();
  auto detail = std::dynamic_pointer_cast<VQFriendCirclePostDetailViewController>(navigation->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->mid, "1");
  // Popping without animation puts the timeline back on top before the footer is scrolled.
  navigation->popViewController(false);
  settle();

  // A refused page shows the server's message and keeps all 10 rows.
  answer("Moments/UserList", {{"code", 500}, {"msg", "服务器忙"}});
  ASSERT_TRUE(driver.scrollToFooter(*screen->tableView()));
  settle();
  EXPECT_TRUE(driver.hasText("服务器忙"));
  EXPECT_EQ(screen->dataArray().size(), 10u);
  // A plain-text 500 cannot be parsed. The footer then offers its retry text, and last_id stays
  // 10, so the same page is asked for again.
  server.reply(api("Moments/UserList"), testing_support::Reply::text("down", "text/plain", 500));
  ASSERT_TRUE(driver.scrollToFooter(*screen->tableView()));
  settle();
  EXPECT_EQ(screen->dataArray().size(), 10u);
  EXPECT_EQ(server.requestsTo(api("Moments/UserList")).back().formValue("last_id"), "10");
  EXPECT_TRUE(driver.hasText(VQRefreshFooterView::kRetryText));
}

TEST_F(TimeLineTest, PostsThatAreNoListAreRefusedAsUnreadableAndTheRowsStay) {
  struct Case {
    const char* what;
    base::Value data;
  };
  const std::vector<Case> cases = {{"an object", {{"mid", "1"}, {"content", "帖子1"}}}, {"a text", "帖子"}, {"a number", 3}};
  // The expected overlay text is the unreadable-data message followed by a bracketed code, and it
  // is compared in full.
  const std::string unreadable = "获取的数据不太正确\n(C3840)";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    VQProgressHUD::dismiss();
    // Clearing the requests means back() and the last_id checks see only this case's calls.
    server.clearRequests();
    const base::Value bad{{"code", 200}, {"cover", "http://x/cover.png"}, {"data", c.data}};
    // A first page: nothing is listed, and the same page is asked for again.
    answer("Moments/UserList", bad);
    auto screen = openTimeline("me");
    EXPECT_EQ(VQProgressHUD::currentStatus(), unreadable);
    EXPECT_TRUE(screen->dataArray().empty());
    std::vector<base::Value> posts;
    for (int i = 1; i <= 10; ++i) posts.push_back(post(i, kNow - i * 60));
    answer("Moments/UserList", page(posts));
    ASSERT_TRUE(driver.scrollToFooter(*screen->tableView()));
    settle();
    // The failed first page leaves last_id at 0, so the first page is asked for again.
    EXPECT_EQ(server.requestsTo(api("Moments/UserList")).back().formValue("last_id"), "0");
    ASSERT_EQ(screen->dataArray().size(), 10u);

    // A later page: the rows stay, and the same page is asked for again.
    VQProgressHUD::dismiss();
    answer("Moments/UserList", bad);
    ASSERT_TRUE(driver.scrollToFooter(*screen->tableView()));
    settle();
    EXPECT_EQ(VQProgressHUD::currentStatus(), unreadable);
    EXPECT_EQ(screen->dataArray().size(), 10u);
    EXPECT_TRUE(driver.hasText("帖子10"));
    answer("Moments/UserList", page({post(11, kNow - 11 * 60)}));
    ASSERT_TRUE(driver.scrollToFooter(*screen->tableView()));
    settle();
    // After the failed later page, the next request still asks for the page after post 10.
    EXPECT_EQ(server.requestsTo(api("Moments/UserList")).back().formValue("last_id"), "10");
    EXPECT_EQ(screen->dataArray().size(), 11u);
    // Popping lets the next case push a fresh timeline over the root.
    navigation->popViewController(false);
    settle();
  }
}

}  // namespace

// "今天" is drawn whole in the date column: its second character lies past the first's 24 points.
TEST_F(TimeLineTest, TodayIsDrawnWithBothItsCharacters) {
  answer("Moments/UserList", page({post(1, kNow - 60)}));
  auto screen = openTimeline("me");
  auto cell = std::dynamic_pointer_cast<VQFriendCircleTimeLineCell>(screen->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  ASSERT_EQ(cell->dayLabel->text(), "今天");
  const gfx::Rect label = cell->dayLabel->frame();
  // The box for the second character starts 26 points into the label, past the first 24-point
  // character, and is 22 wide. More than 20 dark pixels in it means the character was drawn.
  const gfx::Rect secondCharacter{label.minX() + 26, label.minY(), 22, label.height()};
  EXPECT_GT(drawn::count(*drawn::picture(*cell), secondCharacter, drawn::dark), 20u) << "only 今 shows";
}

// A long text-only post shows its first three lines as they are: the third is cut, not marked.
TEST_F(TimeLineTest, ALongPostShowsThreeLinesWithoutATruncationMark) {
  base::Value longPost = post(1, kNow - 60);
  std::string text;
  // Twelve repeats of the phrase give far more text than three lines can hold.
  for (int i = 0; i < 12; ++i) text += "党员视角里的一段很长很长的文字";
  longPost["content"] = text;
  answer("Moments/UserList", page({longPost}));
  auto screen = openTimeline("me");
  auto cell = std::dynamic_pointer_cast<VQFriendCircleTimeLineCell>(screen->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  // Layout gives the label its final width before it is drawn.
  testing::Driver::layout();
  gfx::RecordingContext context;
  ui::Renderer::drawView(context, *cell->contentLabel);
  std::vector<std::string> lines;
  // Each DrawText operation is one drawn line. Joined together, the lines must be a prefix of the
  // text and contain no ellipsis.
  for (const auto& op : context.operations(gfx::DrawOperation::Kind::DrawText)) lines.push_back(op.text.string());
  ASSERT_EQ(lines.size(), 3u);
  std::string shown;
  for (const auto& line : lines) shown += line;
  EXPECT_TRUE(text.starts_with(shown)) << shown;
  EXPECT_EQ(shown.find("…"), std::string::npos);
}
