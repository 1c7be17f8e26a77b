/*
 * Tests the "my publish" list screen: how a row opens its detail, what each row's review label
 * shows, paging by the last row's id, and recovery after a cut connection or a refused page. Each
 * test queues the server's answers, then opens the list through the fixture. It drives taps and
 * scrolls, calls `settle()`, and then checks the list's rows, its footer, its placeholder and the
 * form fields of the last request.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQActivityDetailProperties.h"
#include "features/shared/VQNewsListTableViewCell.h"
#include "features/personal/VQMyPublishViewController.h"
#include "platform/ui/Label.h"
#include "tests/features/personal/MyListsFixture.h"
#include "widgets/VQRefreshFooterView.h"

namespace {

class MyPublishTest : public MyListsFixture {
 protected:
  std::shared_ptr<VQMyPublishViewController> openList() {
    return open<VQMyPublishViewController>(VQMyPublishViewController::kStoryboard,
                                           VQMyPublishViewController::kIdentifier);
  }
  // Answers the list's requests in turn from `replies`; an empty value cuts the connection.
  void answerInTurn(std::vector<base::Value> replies) {
    // The counter lives in a shared atomic so every call of the copied handler advances the same
    // count. The index stops at the last reply, so later requests repeat it: with three replies, a
    // fourth request gets index min(3, 2) = 2.
    server.on(api(VQMyPublishViewController::kListPath),
              [replies = std::move(replies), n = std::make_shared<std::atomic<size_t>>(0)](
                  const testing_support::RecordedRequest&) {
                const size_t i = std::min(n->fetch_add(1), replies.size() - 1);
                // A null entry still answers code 200 but closes the connection, so the list sees
                // a transport failure rather than a refusal.
                if (replies[i].is_null()) {
                  auto cut = testing_support::Reply::json({{"code", 200}});
                  cut.closeConnection = true;
                  return cut;
                }
                return testing_support::Reply::json(replies[i]);
              });
  }
};

}  // namespace

// Published work information opens as an activity titled "工作信息", whatever kind the row names;
// a row without a title opens nothing.
TEST_F(MyPublishTest, ARowOpensAsWorkInformation) {
  // Two titled rows of type 1, then a third row with an empty title and type 2.
  base::Value data = rows(1, 2, {{"type", 1}});
  data.push_back({{"id", "3"}, {"title", ""}, {"type", 2}});
  queue(VQMyPublishViewController::kListPath, page(data));
  auto list = openList();
  ASSERT_EQ(list->dataArray().size(), 3u);
  // The third row is the untitled one, so the list must stay on top.
  ASSERT_TRUE(driver.tapRow(*list->tableView(), ui::IndexPath{0, 2}));
  settle();
  EXPECT_EQ(navigation->topViewController(), list);

  ASSERT_TRUE(driver.tap("条目2"));
  settle();
  auto detail = top<VQActivityDetailProperties>();
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->newsID, "2");
  EXPECT_EQ(detail->titleString, "工作信息");
  // The detail takes type 2 although the tapped row said type 1.
  EXPECT_EQ(detail->newsOrActivityType, 2);
  EXPECT_FALSE(detail->likeStatusBlock);
  EXPECT_FALSE(detail->collectStatusBlock);
}

TEST_F(MyPublishTest, RowsShowTheirReviewState) {
  base::Value data = base::Value::array();
  // An empty "pass" value must give an empty label, which the check below expects to be hidden.
  const std::pair<const char*, const char*> states[] = {{"0", "审核中"}, {"1", "已通过"}, {"2", "被驳回"}, {"", ""}};
  for (size_t i = 0; i < std::size(states); ++i)
    data.push_back({{"id", std::to_string(i + 1)}, {"title", "条目"}, {"type", 2}, {"pass", states[i].first}});
  queue(VQMyPublishViewController::kListPath, page(data));
  auto list = openList();
  for (size_t i = 0; i < std::size(states); ++i) {
    auto cell = std::dynamic_pointer_cast<VQNewsListTableViewCell>(
        list->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, i}));
    ASSERT_TRUE(cell) << i;
    EXPECT_EQ(cell->checkStatusLabel->text(), states[i].second) << i;
    // The label is hidden exactly when its expected text is empty.
    EXPECT_EQ(cell->checkStatusLabel->isHidden(), std::string(states[i].second).empty()) << i;
  }
}

// The first page holds 20 rows, so the next request sends the last id, "20". The second page holds
// only 4, which sets the footer to no more data.
TEST_F(MyPublishTest, PagesByTheLastIdUntilAShortPage) {
  queue(VQMyPublishViewController::kListPath, page(rows(1, 20)));
  queue(VQMyPublishViewController::kListPath, page(rows(21, 4)));
  auto list = openList();
  EXPECT_EQ(lastForm(VQMyPublishViewController::kListPath, "last_id"), "0");
  EXPECT_EQ(list->lastID(), "20");
  ASSERT_TRUE(driver.scrollToFooter(*list->tableView()));
  settle();
  EXPECT_EQ(lastForm(VQMyPublishViewController::kListPath, "last_id"), "20");
  EXPECT_EQ(list->dataArray().size(), 24u);
  EXPECT_EQ(list->refreshFooter()->state(), ui::RefreshState::NoMoreData);
}

// A cut connection with rows on screen keeps them and offers a retry in the footer; the retry asks
// for the same page.
TEST_F(MyPublishTest, ATransportFailureKeepsTheRowsAndRetriesTheSamePage) {
  // First page, then a cut connection on the scroll, then two rows on the retry.
  answerInTurn({page(rows(1, 20)), base::Value(), page(rows(21, 2))});
  auto list = openList();
  ASSERT_TRUE(driver.scrollToFooter(*list->tableView()));
  settle();
  EXPECT_EQ(list->dataArray().size(), 20u);
  EXPECT_FALSE(VQProgressHUD::lastMessage().empty());
  // After the failure the footer's idle title becomes the retry text instead of "no more data".
  EXPECT_EQ(list->refreshFooter()->titleForState(ui::RefreshState::Idle), VQRefreshFooterView::kRetryText);
  ASSERT_TRUE(driver.scrollToFooter(*list->tableView()));
  settle();
  // The retry asks again with last_id 20, and the two new rows give 20 + 2 = 22.
  EXPECT_EQ(lastForm(VQMyPublishViewController::kListPath, "last_id"), "20");
  EXPECT_EQ(list->dataArray().size(), 22u);
}

TEST_F(MyPublishTest, AFailedEmptyListRetriesFromItsPlaceholder) {
  // The first load is cut, so no rows are shown and the placeholder reports the failure. Tapping
  // it reloads from last_id 0.
  answerInTurn({base::Value(), page(rows(1, 3))});
  auto list = openList();
  ASSERT_TRUE(list->emptyDataView());
  EXPECT_EQ(list->emptyDataView()->state(), RXEmptyDataView::State::FailedToLoad);
  ASSERT_TRUE(driver.tap(list->emptyDataView()));
  settle();
  EXPECT_EQ(lastForm(VQMyPublishViewController::kListPath, "last_id"), "0");
  EXPECT_EQ(list->dataArray().size(), 3u);
  EXPECT_EQ(list->emptyDataView()->state(), RXEmptyDataView::State::Hidden);
}

// A refusal shows the failed-to-load placeholder even over rows of earlier pages.
TEST_F(MyPublishTest, ARefusalShowsTheFailedPlaceholder) {
  queue(VQMyPublishViewController::kListPath, page(rows(1, 20)));
  // The second page is refused with code 500 after 20 rows are already shown.
  queue(VQMyPublishViewController::kListPath, {{"code", 500}, {"msg", "服务繁忙"}});
  auto list = openList();
  ASSERT_TRUE(driver.scrollToFooter(*list->tableView()));
  settle();
  ASSERT_TRUE(list->emptyDataView());
  EXPECT_EQ(list->emptyDataView()->state(), RXEmptyDataView::State::FailedToLoad);
}
