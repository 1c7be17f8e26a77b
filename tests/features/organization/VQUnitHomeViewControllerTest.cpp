/*
 * Tests the branch home screen. Its list pages by a last_id cursor with page_size 20. An empty
 * branch shows its own footer text, and a pull beyond 50 points reloads with cursor 0. The follow
 * button appears only when is_attn allows it, and it reports each state the server accepts to the
 * opener through branchSubscribeStatus. A failed load shows a retry footer when rows exist and the
 * placeholder when none do. A follow answered after the page was popped and destroyed must still
 * reach the opener and the HUD. Smaller checks cover the placeholder avatar and the heartbeatView
 * helper.
 */
#include <gtest/gtest.h>

#include <future>
#include <optional>

#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "features/organization/VQUnitHomeViewController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Storyboard.h"
#include "tests/features/organization/OrganizationScreensFixture.h"
#include "tests/support/DrawnPixels.h"
#include "widgets/VQRefreshFooterView.h"

namespace {

using Screen = VQUnitHomeViewController;

// Makes count rows with consecutive ids starting at first, so the last id of rows(20) is "20".
base::Value rows(int count, int first = 1) {
  base::Value list = base::Value::array();
  for (int i = 0; i < count; ++i) {
    list.push_back({{"id", std::to_string(first + i)}, {"title", "活动" + std::to_string(first + i)}, {"type", 2}});
  }
  return list;
}

// follows fills attn_status and canFollow fills is_attn; by default the branch is followable but
// not followed.
base::Value page(const base::Value& data, const char* follows = "0", const char* canFollow = "1") {
  return {{"code", 200}, {"msg", ""},      {"data", data},         {"unit", "演示单位党委"},
          {"branch", "第一党支部"}, {"is_attn", canFollow}, {"attn_status", follows}, {"icon", ""}};
}

class BranchHomeTest : public organization_test::OrganizationScreensTest {
 protected:
  void SetUp() override {
    OrganizationScreensTest::SetUp();
    // registerScreen is called after the fixture's own setup, before any test opens a page.
    Screen::registerScreen();
  }
  std::shared_ptr<Screen> openHome(std::function<void(bool)> reported = {}) {
    return open<Screen>(Screen::kStoryboard, Screen::kIdentifier, [&](Screen& screen) {
      screen.branchID = "42";
      screen.branchSubscribeStatus = reported;
    });
  }
  // Reads a field of the latest list request only.
  std::string lastForm(const std::string& key) const {
    return server.requestsTo(api(Screen::kListPath)).back().formValue(key);
  }
};

}  // namespace

TEST_F(BranchHomeTest, TheFirstPageAsksWithoutACursorAndAFullPageSetsIt) {
  answer(Screen::kListPath, page(rows(20)));
  auto home = openHome();
  ASSERT_EQ(requestCount(Screen::kListPath), 1u);
  // The first page sends no cursor at all.
  EXPECT_FALSE(sent(Screen::kListPath, "last_id"));
  EXPECT_EQ(lastForm("branch_id"), "42");
  EXPECT_EQ(lastForm("page_size"), "20");
  EXPECT_EQ(lastForm("token"), "t0k");
  // The cursor becomes the id of the last row received.
  EXPECT_EQ(home->lastID(), "20");
  EXPECT_EQ(home->listArray.size(), 20u);
  EXPECT_EQ(home->branchNameLabel->text(), "第一党支部");
  EXPECT_EQ(home->unitNameLabel->text(), "演示单位党委");

  // The next page is empty: no more data, and the list is not called empty.
  answer(Screen::kListPath, page(base::Value::array()));
  ASSERT_TRUE(driver.scrollToFooter(*home->tableView));
  settle();
  // The next page posts the stored cursor.
  EXPECT_EQ(lastForm("last_id"), "20");
  EXPECT_EQ(home->footer()->state(), ui::RefreshState::NoMoreData);
  // A page of no rows after earlier rows means no more data, and the earlier rows stay.
  EXPECT_FALSE(home->isEmptyData);
  EXPECT_EQ(home->listArray.size(), 20u);
}

TEST_F(BranchHomeTest, AnEmptyBranchShowsItsEmptyFooterAndAPullRefreshSendsCursorZero) {
  answer(Screen::kListPath, page(base::Value::array(), "0", "0"));
  auto home = openHome();
  EXPECT_TRUE(home->isEmptyData);
  EXPECT_TRUE(driver.findByText(Screen::kEmptyText));
  // A branch that cannot be followed hides the button and lowers its names.
  EXPECT_TRUE(home->followButton->isHidden());
  // A branch that cannot be followed sets the offset to 25, against 0 when the button shows.
  EXPECT_EQ(home->infoViewButtom, 25);

  answer(Screen::kListPath, page(rows(2)));
  home->reloadNetworkData();
  settle();
  // A reload posts cursor "0" explicitly, unlike the first load, which leaves it out.
  EXPECT_EQ(lastForm("last_id"), "0");
  EXPECT_FALSE(home->isEmptyData);
  // The refreshing flag is cleared once the reload's reply has been applied.
  EXPECT_FALSE(home->isRefreshing);
  EXPECT_EQ(home->listArray.size(), 2u);
}

TEST_F(BranchHomeTest, APullArmsARefreshOnlyBeyondFiftyPointsAndNotWhileOneRuns) {
  answer(Screen::kListPath, page(rows(3)));
  auto home = openHome();
  auto& table = *home->tableView;
  struct Case {
    double offset;  // where the list is let go
    bool refreshing;
    bool reloads;
  };
  // Exactly 50 does not arm; 51 reloads; 51 while a refresh already runs does not.
  for (const Case& c : {Case{-50, false, false}, Case{-51, false, true}, Case{-51, true, false}}) {
    SCOPED_TRACE(std::to_string(c.offset) + (c.refreshing ? " while refreshing" : ""));
    home->isRefreshing = c.refreshing;
    const size_t before = requestCount(Screen::kListPath);
    table.setContentOffset({0, 0});
    // Past the top the content follows the finger at half its speed; let go, the list springs back.
    driver.drag(table, 0, -2 * c.offset);
    settle();
    // The armed flag must be clear after each release, so no case carries into the next.
    EXPECT_FALSE(Screen::refreshArmed());
    EXPECT_EQ(requestCount(Screen::kListPath), before + (c.reloads ? 1 : 0));
    if (c.reloads) {
      EXPECT_EQ(lastForm("last_id"), "0");
    }
  }
}

TEST_F(BranchHomeTest, TheFollowToggleReportsEachNewStateToTheOpener) {
  answer(Screen::kListPath, page(rows(1)));
  std::vector<bool> reported;
  auto home = openHome([&](bool on) { reported.push_back(on); });
  ASSERT_FALSE(home->followButton->isHidden());
  EXPECT_EQ(home->infoViewButtom, 0);
  // Unselected because attn_status is "0".
  EXPECT_FALSE(home->followButton->isSelected());

  answer(Screen::kFollowPath, {{"code", 200}, {"msg", ""}});
  ASSERT_TRUE(driver.tap(home->followButton));
  settle();
  EXPECT_TRUE(home->followButton->isSelected());
  EXPECT_EQ(server.requestsTo(api(Screen::kFollowPath)).back().formValue("branch_id"), "42");
  ASSERT_TRUE(driver.tap(home->followButton));
  settle();
  // One report per accepted toggle: on, then off.
  EXPECT_EQ(reported, (std::vector<bool>{true, false}));

  // A refusal keeps the state and tells the opener nothing.
  answer(Screen::kFollowPath, {{"code", 500}, {"msg", "关注失败"}});
  ASSERT_TRUE(driver.tap(home->followButton));
  settle();
  EXPECT_FALSE(home->followButton->isSelected());
  // After a refusal the button is enabled again.
  EXPECT_TRUE(home->followButton->isEnabled());
  EXPECT_EQ(reported.size(), 2u);
  EXPECT_EQ(VQProgressHUD::lastMessage(), "关注失败");
}

TEST_F(BranchHomeTest, AFailureWithRowsOffersARetryAndWithoutRowsThePlaceholder) {
  answer(Screen::kListPath, page(rows(20)));
  auto home = openHome();
  // A raw 500 with an empty text body; this reply also serves the second page opened below.
  server.reply(api(Screen::kListPath), testing_support::Reply::text("", "text/plain", 500));
  ASSERT_TRUE(driver.scrollToFooter(*home->tableView));
  settle();
  EXPECT_EQ(home->listArray.size(), 20u);
  // With rows shown, the failure turns the footer's idle title into the retry text instead of the
  // placeholder.
  EXPECT_EQ(home->footer()->titleForState(ui::RefreshState::Idle), VQRefreshFooterView::kRetryText);
  EXPECT_NE(home->emptyDataView()->state(), RXEmptyDataView::State::FailedToLoad);

  // Without rows the failed-to-load placeholder shows, and a tap on it asks for the page again.
  auto empty = openHome();
  EXPECT_TRUE(empty->listArray.empty());
  ASSERT_EQ(empty->emptyDataView()->state(), RXEmptyDataView::State::FailedToLoad);
  EXPECT_TRUE(testing::Driver::isVisible(*empty->emptyDataView()));
  const size_t asked = requestCount(Screen::kListPath);
  answer(Screen::kListPath, page(rows(2)));
  ASSERT_TRUE(driver.tap("点击重新加载"));
  settle();
  // The tap sends exactly one new request, and the rows it brings hide the placeholder.
  EXPECT_EQ(requestCount(Screen::kListPath), asked + 1);
  EXPECT_EQ(empty->listArray.size(), 2u);
  EXPECT_FALSE(testing::Driver::isVisible(*empty->emptyDataView()));
}

// The page is left while the toggle is on its way: the opener still hears of a change made on the
// server, and the user still sees why a toggle failed.
TEST_F(BranchHomeTest, AFollowAnsweredAfterThePageWasLeftStillReachesTheOpenerAndTheUser) {
  struct Case {
    const char* name;
    std::optional<base::Value> body;  // none: the connection fails
    std::vector<bool> reported;
    const char* overlay;
  };
  // The page starts followed, so the tap unfollows; only the accepted case reports false, while a
  // refusal or a failed connection reports nothing but must show its message.
  for (const Case& c : {Case{"followed", base::Value{{"code", 200}, {"msg", ""}}, {false}, ""},
                        Case{"refused", base::Value{{"code", 500}, {"msg", "取消关注失败"}}, {}, "取消关注失败"},
                        Case{"failed", std::nullopt, {}, "500服务器内部错误"}}) {
    answer(Screen::kListPath, page(rows(1), "1"));
    std::vector<bool> reported;
    // A root under the page gives the swipe back somewhere to land.
    auto root = std::make_shared<ui::ViewController>();
    show(root);
    auto home = ui::Storyboard::instantiateAs<Screen>(Screen::kStoryboard, Screen::kIdentifier);
    ASSERT_TRUE(home) << c.name;
    home->branchID = "42";
    home->branchSubscribeStatus = [&](bool on) { reported.push_back(on); };
    push(home);
    ASSERT_TRUE(home->followButton->isSelected()) << c.name;

    // The server holds its answer until the page is gone (and lets it go should the case stop early).
    auto gate = std::make_shared<std::promise<void>>();
    std::shared_future<void> opened = gate->get_future().share();
    // Sets the promise at most once, because a second set_value on a std::promise throws; the
    // destructor releases it if an ASSERT ends the case early, so the handler never waits out its
    // timeout.
    struct Release {
      std::shared_ptr<std::promise<void>> gate;
      bool released = false;
      void operator()() {
        if (!released) gate->set_value();
        released = true;
      }
      ~Release() { (*this)(); }
    } release{gate};
    const auto reply = c.body ? testing_support::Reply::json(*c.body)
                              : testing_support::Reply::text("", "text/plain", 500);
    // The handler blocks until released, or for at most 120 seconds, before answering.
    server.on(api(Screen::kFollowPath), [opened, reply](const testing_support::RecordedRequest&) {
      opened.wait_for(std::chrono::seconds(120));
      return reply;
    });
    const size_t asked = requestCount(Screen::kFollowPath);
    ASSERT_TRUE(driver.tap(home->followButton)) << c.name;
    // The follow request must reach the server before the page is left.
    ASSERT_TRUE(waitForRequests(Screen::kFollowPath, asked + 1)) << c.name;
    driver.swipeBack();
    ASSERT_TRUE(testing::Driver::stopMoving());
    ASSERT_EQ(navigation->topViewController(), root) << c.name;
    std::weak_ptr<Screen> gone = home;
    // Dropping the test's reference must destroy the page, so the reply is handled with no page
    // alive.
    home.reset();
    ASSERT_TRUE(gone.expired()) << c.name << ": the page outlived its leaving";

    VQProgressHUD::dismiss();
    // The HUD is cleared and its last message kept, so success can be checked as adding no new
    // message.
    const std::string before = VQProgressHUD::lastMessage();
    release();
    settle();
    EXPECT_EQ(reported, c.reported) << c.name;
    // An empty overlay marks the case that expects no new message.
    if (*c.overlay) {
      EXPECT_NE(VQProgressHUD::lastMessage().find(c.overlay), std::string::npos)
          << c.name << ": " << VQProgressHUD::lastMessage();
    } else {
      EXPECT_EQ(VQProgressHUD::lastMessage(), before) << c.name << ": a follow that worked says nothing";
    }
  }
}

TEST_F(BranchHomeTest, ABranchWithoutAnIconShowsThePlaceholderAvatar) {
  answer(Screen::kListPath, page(rows(1)));
  auto home = openHome();
  // The icon is empty, yet an image is set.
  ASSERT_TRUE(home->avatarView->image());
  // The middle of the round avatar is drawn, not left open on the header's backdrop.
  const auto picture = drawn::picture(*home->avatarView);
  const gfx::Rect middle{20, 20, 30, 30};
  // More than nine tenths of the pixels in the 30-point middle square must be nearly opaque.
  EXPECT_GT(drawn::count(*picture, middle, [](gfx::Pixel p) { return p.a > 200; }),
            drawn::count(*picture, middle, [](gfx::Pixel) { return true; }) * 9 / 10);
}

TEST_F(BranchHomeTest, AHeartbeatOfOneTenthASecondOrLessDoesNothing) {
  auto view = std::make_shared<ui::View>();
  // A last argument of 0.1 adds no animation, so 0.1 itself counts as too short.
  Screen::heartbeatView(view, 0.35, 1.2, 0.1);
  EXPECT_FALSE(view->layer().animationForKey("heartbeatView"));
  Screen::heartbeatView(view, 0.35, 1.2, 0.5);
  auto beat = view->layer().animationForKey("heartbeatView");
  ASSERT_TRUE(beat);
  // The expected 0.7 matches 0.35 / 0.5.
  EXPECT_FLOAT_EQ(beat->repeatCount, 0.7f);
}
