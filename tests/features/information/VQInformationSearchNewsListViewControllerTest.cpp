// A search section's "more" list: pages of 20 after the last row's id, the end of the list, the
// placeholders, the retry title and the refresh that starts over.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>

#include "core/ui/RXEmptyDataView.h"
#include "features/information/VQInformationSearchCellTableViewCell.h"
#include "features/information/VQInformationSearchNewsListViewController.h"
#include "features/information/VQKeywordHighlightLabel.h"
#include "tests/features/information/InformationSearchFixture.h"
#include "widgets/VQRefreshFooterView.h"
#include "widgets/VQRefreshHeaderView.h"

using namespace search_test;

namespace {

// Results "N<first>" ... in a "data" array.
base::Value page(int first, int count) {
  // Builds results N<first> through N<first+count-1>; for example page(21, 3) gives N21, N22 and
  // N23, and a count of 0 gives an empty "data" array, which the list takes as the end.
  base::Value data = base::Value::array();
  for (int i = first; i < first + count; ++i) {
    // The type is sent as the string "1" rather than as a number.
    data.push_back({{"id", "N" + std::to_string(i)}, {"title", "学习新闻 " + std::to_string(i)}, {"type", "1"}});
  }
  return data;
}

// Every Search/MoreNews request goes to one handler, which answers with `next` unless holdNext has
// stored a reply, in which case it parks that one request.
class MoreListTest : public SearchTest {
 protected:
  MoreListTest() {
    // The handler runs on the server's thread, so it only touches next and holding under mutex.
    server.on(api("Search/MoreNews"), [this](const RecordedRequest&) {
      // The held reply is moved out under the lock so that the test thread can queue the next
      // answer while this request is parked.
      std::optional<Reply> late;
      {
        std::lock_guard lock(mutex);
        // This returns a copy, so the same reply answers every request until answerNext replaces
        // it.
        if (!holding) return next;
        // swap leaves holding empty, so only the first request after a holdNext is parked and
        // later ones are answered at once.
        late.swap(holding);
      }
      std::unique_lock lock(heldMutex_);
      // The wait is capped at 120 seconds so a test that never releases cannot park the server
      // thread forever. The predicate covers spurious wakeups, and the held reply is sent once the
      // wait ends.
      heldChanged_.wait_for(lock, std::chrono::seconds(120), [this] { return released_; });
      return *late;
    });
  }
  // The handler reads this fixture's members: the server stops before they go.
  ~MoreListTest() override { server.stop(); }
  // Sets the reply for every later request that is not held.
  void answerNext(Reply reply) {
    std::lock_guard lock(mutex);
    next = std::move(reply);
  }
  // The next request waits on the server until releaseHeld() and then answers `reply`; the ones
  // after it are answered at once as before.
  void holdNext(Reply reply) {
    std::lock_guard lock(mutex);
    holding = std::move(reply);
  }
  // A 200 envelope whose "data" holds results first through first+count-1.
  void answerPage(int first, int count) { answerNext(Reply::json(envelope(200, "", {{"data", page(first, count)}}))); }
  // Closing the connection without a reply is what the list sees as a transport failure rather
  // than a refusal.
  void answerCut() {
    Reply cut;
    cut.closeConnection = true;
    answerNext(cut);
  }

  // This sets up the model as a section's "more" row would hand it over. The tests queue the first
  // page's answer before calling it, because that request follows the push.
  std::shared_ptr<VQInformationSearchNewsListViewController> open() {
    auto list = ui::Storyboard::instantiateAs<VQInformationSearchNewsListViewController>(
        "Information", "VQInformationSearchNewsListViewController");
    EXPECT_TRUE(list);
    list->model.ca = "Search/MoreNews";
    list->model.keyword = "学习";
    list->model.nextNavigationTitle = "新闻";
    list->model.footerTitle = "查看更多新闻";
    return push(list);
  }
  // Waits for the request and its answer to be handled.
  void expectRequest(size_t count, const std::string& lastID) {
    // count is 1-based: the request checked is the count-th one sent to Search/MoreNews since the
    // last clearRequests.
    ASSERT_TRUE(waitForRequests("Search/MoreNews", count));
    const auto sent = server.requestsTo(api("Search/MoreNews"))[count - 1];
    // last_id is "0" for a first page or a refresh, and otherwise it is the id of the last row
    // held.
    EXPECT_EQ(sent.formValue("last_id"), lastID);
    EXPECT_EQ(sent.formValue("page_size"), "20");
    EXPECT_EQ(sent.formValue("keyword"), "学习");
    EXPECT_EQ(sent.formValue("token"), "T0KEN");
    // Lets the answer reach the list before the caller reads its rows, footer or placeholder.
    settle();
  }

  // Guards next and holding, which are shared between the test thread and the server's handler.
  std::mutex mutex;
  Reply next;
  std::optional<Reply> holding;
};

TEST_F(MoreListTest, FullPagesContinueAfterTheLastIdAndAShortPageEndsTheList) {
  answerPage(1, 20);
  auto list = open();
  EXPECT_EQ(list->title(), "新闻");
  // The first page always asks from "0".
  expectRequest(1, "0");
  ASSERT_EQ(list->listArray.size(), 20u);
  // The last row's id (N20) becomes the cursor for the next page.
  EXPECT_EQ(list->lastID(), "N20");
  EXPECT_EQ(list->refreshFooter()->state(), ui::RefreshState::Idle);
  EXPECT_EQ(list->emptyDataView()->state(), RXEmptyDataView::State::Hidden);

  // An empty page after a full one checks that the list ends and keeps its 20 rows.
  answerPage(21, 0);
  ASSERT_TRUE(driver.scrollToFooter(*list->tableView.lock()));
  expectRequest(2, "N20");
  EXPECT_EQ(list->listArray.size(), 20u);
  // The page had fewer than 20 rows (here 0), so the footer stops offering more.
  EXPECT_EQ(list->refreshFooter()->state(), ui::RefreshState::NoMoreData);

  auto cell = std::dynamic_pointer_cast<VQInformationSearchCellTableViewCell>(
      driver.showRow(*list->tableView.lock(), ui::IndexPath::forRow(0, 0)));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->titleLabel->text(), "学习新闻 1");
  EXPECT_EQ(cell->titleLabel->keyWord(), "学习");
}

TEST_F(MoreListTest, EmptyFirstPageShowsTheEmptyPlaceholder) {
  answerPage(1, 0);
  auto list = open();
  expectRequest(1, "0");
  EXPECT_TRUE(list->listArray.empty());
  // With no rows at all the placeholder shows Empty, not FailedToLoad.
  EXPECT_EQ(list->emptyDataView()->state(), RXEmptyDataView::State::Empty);
  settle();
  // Time is moved on and the app settled again, to show that the empty list does not start a
  // further load by itself.
  driver.advance(1);
  settle();
  EXPECT_EQ(server.requestsTo(api("Search/MoreNews")).size(), 1u);  // the empty list asks no more
}

TEST_F(MoreListTest, FirstPageFailureOffersARetryThatStartsFromTheBeginning) {
  answerCut();
  auto list = open();
  ASSERT_TRUE(waitForRequests("Search/MoreNews", 1));
  // A cut first page leaves no rows, so the failure shows in the placeholder instead of the
  // overlay.
  ASSERT_TRUE(driver.waitUntil([&] { return list->emptyDataView()->state() == RXEmptyDataView::State::FailedToLoad; }));

  answerPage(1, 5);
  ASSERT_TRUE(list->emptyDataView()->singleTapRecognizerBlock);
  // Tapping the failed placeholder is the retry.
  ASSERT_TRUE(driver.tap(list->emptyDataView()));
  // The retry starts over from "0" and is answered with 5 rows.
  expectRequest(2, "0");
  EXPECT_EQ(list->listArray.size(), 5u);
  EXPECT_EQ(list->emptyDataView()->state(), RXEmptyDataView::State::Hidden);
  // 5 is fewer than 20, so this single page is also the last.
  EXPECT_EQ(list->refreshFooter()->state(), ui::RefreshState::NoMoreData);
}

TEST_F(MoreListTest, LaterPageFailureKeepsTheRowsAndTurnsTheFooterIntoARetry) {
  answerPage(1, 20);
  auto list = open();
  expectRequest(1, "0");
  answerCut();
  // Clears the overlay's last message so that the wait below can only pass on the failure's own
  // text.
  VQProgressHUD::showErrorWithStatus("");
  ASSERT_TRUE(driver.scrollToFooter(*list->tableView.lock()));
  ASSERT_TRUE(waitForRequests("Search/MoreNews", 2));
  ASSERT_TRUE(driver.waitUntil([] { return !VQProgressHUD::lastMessage().empty(); }));
  settle();
  EXPECT_EQ(list->listArray.size(), 20u);
  EXPECT_EQ(list->emptyDataView()->state(), RXEmptyDataView::State::Hidden);
  // A failed later page keeps the 20 rows and leaves the footer idle, but with the retry title.
  EXPECT_EQ(list->refreshFooter()->state(), ui::RefreshState::Idle);
  EXPECT_EQ(list->refreshFooter()->titleForState(ui::RefreshState::Idle), VQRefreshFooterView::kRetryText);

  // Loading again asks for the same page and puts the ordinary title back.
  answerPage(21, 3);
  ASSERT_TRUE(driver.scrollToFooter(*list->tableView.lock()));
  // No rows were added, so the retry asks again after N20.
  expectRequest(3, "N20");
  EXPECT_EQ(list->listArray.size(), 23u);
  // 20 + 3 = 23 rows, and the idle title is back to kMoreText after a successful load.
  EXPECT_EQ(list->refreshFooter()->titleForState(ui::RefreshState::Idle), VQRefreshFooterView::kMoreText);
}

TEST_F(MoreListTest, RefusedPageShowsTheServersTextAndKeepsTheRows) {
  answerPage(1, 20);
  auto list = open();
  expectRequest(1, "0");
  // A refusal: code 500 with the server's message.
  answerNext(Reply::json(envelope(500, "列表暂不可用")));
  ASSERT_TRUE(driver.scrollToFooter(*list->tableView.lock()));
  expectRequest(2, "N20");
  EXPECT_EQ(hud(), "列表暂不可用");
  EXPECT_EQ(list->listArray.size(), 20u);
  // The refused page must not leave the footer spinning.
  EXPECT_FALSE(list->refreshFooter()->isRefreshing());
}

TEST_F(MoreListTest, PullToRefreshStartsOverAndReplacesTheRows) {
  answerPage(1, 20);
  auto list = open();
  expectRequest(1, "0");
  answerPage(21, 20);
  ASSERT_TRUE(driver.scrollToFooter(*list->tableView.lock()));
  expectRequest(2, "N20");
  answerPage(41, 20);
  ASSERT_TRUE(driver.scrollToFooter(*list->tableView.lock()));
  expectRequest(3, "N40");
  // Three full pages: 3 × 20 = 60 rows, with N60 last.
  ASSERT_EQ(list->listArray.size(), 60u);

  // Ids from 101 make it visible whether the refresh replaced the rows or appended to them.
  answerPage(101, 2);
  ASSERT_TRUE(driver.pullToRefresh(*list->tableView.lock()));
  // The refresh asks from "0", although N60 is the last row held.
  expectRequest(4, "0");
  ASSERT_EQ(list->listArray.size(), 2u);
  EXPECT_EQ(list->listArray.front().sID, "N101");
  EXPECT_FALSE(list->refreshHeader()->isRefreshing());
}

// A pull while the next page is on its way: that page, refused or failed late, says so in the
// overlay, and the rows, the footer and the next page follow the pull's answer.
TEST_F(MoreListTest, ALoadMoreRefusedOrFailedAfterAPullSaysSoAndTheListFollowsThePull) {
  Reply cut;
  cut.closeConnection = true;
  const struct Case {
    const char* what;
    Reply late;
    const char* text;  // none: the transport's error text
  } cases[] = {{"refused", Reply::json(envelope(500, "列表暂不可用")), "列表暂不可用"}, {"failed", cut, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case runs in the same fixture, so the request counts restart from zero here.
    server.clearRequests();
    // Called at the start of each case so that this case's held request waits again after the
    // previous case's release.
    holdAgain();
    answerPage(1, 20);
    auto list = open();
    expectRequest(1, "0");
    // The next request, the load-more, is the one parked.
    holdNext(c.late);
    ASSERT_TRUE(driver.scrollToFooter(*list->tableView.lock()));
    ASSERT_TRUE(waitForRequests("Search/MoreNews", 2));
    // The pull's answer, N101 through N120, is queued while the load-more is still parked.
    answerPage(101, 20);
    ASSERT_TRUE(driver.pullToRefresh(*list->tableView.lock()));
    ASSERT_TRUE(waitForRequests("Search/MoreNews", 3));
    // The pull's rows must be in place before the late page is released.
    ASSERT_TRUE(driver.waitUntil([&] { return !list->listArray.empty() && list->listArray.front().sID == "N101"; }));
    ASSERT_TRUE(testing::Driver::stopMoving());
    VQProgressHUD::showStatus("-");  // marks what the overlay said before

    // The load-more now answers, after the pull has already replaced the rows.
    releaseHeld();
    ASSERT_TRUE(driver.waitUntil([] { return VQProgressHUD::lastMessage() != "-"; }));
    settle();
    if (c.text) EXPECT_EQ(hud(), c.text);
    else EXPECT_NE(hud().find("网络不给力"), std::string::npos) << hud();
    // The late page adds nothing: the list still holds exactly the pull's 20 rows.
    ASSERT_EQ(list->listArray.size(), 20u);
    EXPECT_EQ(list->listArray.front().sID, "N101");
    EXPECT_EQ(list->listArray.back().sID, "N120");
    EXPECT_FALSE(list->refreshHeader()->isRefreshing());
    // The late failure does not turn the footer into a retry.
    EXPECT_EQ(list->refreshFooter()->state(), ui::RefreshState::Idle);
    EXPECT_EQ(list->refreshFooter()->titleForState(ui::RefreshState::Idle), VQRefreshFooterView::kMoreText);

    answerPage(121, 3);
    ASSERT_TRUE(driver.scrollToFooter(*list->tableView.lock()));
    // The next page continues from N120, the pull's last row, giving 20 + 3 = 23 rows.
    expectRequest(4, "N120");
    EXPECT_EQ(list->listArray.size(), 23u);
    // Pops the list so that the next case opens a fresh one.
    navigation->popToRootViewController(false);
    settle();
  }
}

TEST_F(MoreListTest, ResultsOpenUnderTheSectionTitle) {
  base::Value data = base::Value::array();
  // The row's own "header" differs from the section title, to show which one the detail takes.
  data.push_back({{"id", "N1"}, {"title", "学习新闻"}, {"type", "2"}, {"header", "别的标题"}});
  answerNext(Reply::json(envelope(200, "", {{"data", data}})));
  auto list = open();
  expectRequest(1, "0");
  auto cell = list->tableView.lock()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver.tap(cell));
  settle();
  auto detail = std::dynamic_pointer_cast<VQActivityDetailViewController>(navigation->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->newsID, "N1");
  // The detail is titled with the list's nextNavigationTitle, not the row's "header".
  EXPECT_EQ(detail->titleString, "新闻");
  // The string type "2" arrives as the number 2.
  EXPECT_EQ(detail->newsOrActivityType, 2);
}

TEST_F(MoreListTest, AnswerAfterTheScreenIsGoneDoesNothing) {
  Reply slow = Reply::json(envelope(200, "", {{"data", page(1, 3)}}));
  // The 0.2-second delay lets the pop below happen before the answer arrives.
  slow.delaySeconds = 0.2;
  answerNext(slow);
  std::weak_ptr<VQInformationSearchNewsListViewController> weak;
  {
    auto list = open();
    weak = list;
    ASSERT_TRUE(waitForRequests("Search/MoreNews", 1));
    navigation->popViewController(false);
  }
  settle();
  // Once the late answer has been handled, nothing holds the list.
  EXPECT_TRUE(weak.expired());
}

}  // namespace
