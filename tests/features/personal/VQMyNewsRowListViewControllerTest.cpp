/*
 * These tests cover the likes and collections hosts and their lists of news rows. The channel
 * reply becomes tags, and only the visible list asks for its page, starting with last_id 0 and
 * page_size 20. A full page lets the list ask again from its last id, while a short page ends it.
 * Opening a row pushes a detail page that reports the item's new like or collect state through a
 * block. On return, the row is dropped only if the last report was false, and it is found by id
 * rather than by position. A report that arrives late from an item opened earlier drops nothing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQActivityDetailProperties.h"
#include "features/personal/VQMyCollectionViewController.h"
#include "features/personal/VQMyLikeViewController.h"
#include "features/personal/VQMyNewsRowListViewController.h"
#include "tests/features/personal/MyListsFixture.h"
#include "widgets/VQRefreshFooterView.h"
#include "widgets/VQRefreshHeaderView.h"

namespace {

// There are three channels, each with its own list path and type. The tests queue pages only for
// the paths they expect to be asked.
base::Value channels() {
  return page(base::Value::array({{{"id", "1"}, {"name", "新闻"}, {"ca", "Personal/MyPraiseNews"}, {"type", "1"}},
                                  {{"id", "2"}, {"name", "活动"}, {"ca", "Personal/MyPraiseAct"}, {"type", "2"}},
                                  {{"id", "3"}, {"name", "通知"}, {"ca", "Personal/MyPraiseNote"}, {"type", "3"}}}));
}

class MyLikesTest : public MyListsFixture {
 protected:
  std::shared_ptr<VQMyLikeViewController> openLikes() {
    return open<VQMyLikeViewController>(VQMyLikeViewController::kStoryboard, VQMyLikeViewController::kIdentifier);
  }
  std::shared_ptr<VQMyNewsRowListViewController> list(VQMyLikeViewController& host, size_t i) {
    return std::dynamic_pointer_cast<VQMyNewsRowListViewController>(host.listAt(i));
  }
  // A row without an id shows as "", so it still takes its place in the comparison.
  std::vector<std::string> ids(const VQMyNewsRowListViewController& list) {
    std::vector<std::string> out;
    for (const auto& row : list.dataArray()) out.push_back(row.newsID.value_or(""));
    return out;
  }
  // Taps the row's title, then tells the list what the detail page would: the item's new like state.
  void openAndReport(const std::string& title, std::optional<bool> liked, std::optional<bool> again = {}) {
    ASSERT_TRUE(driver.tap(title));
    settle();
    auto detail = top<VQActivityDetailProperties>();
    ASSERT_TRUE(detail);
    ASSERT_TRUE(detail->likeStatusBlock);
    // Either report may be absent. With neither, the detail page reports nothing, and the row must
    // survive that.
    if (liked) detail->likeStatusBlock(*liked);
    if (again) detail->likeStatusBlock(*again);
    back();
  }
};

}  // namespace

TEST_F(MyLikesTest, ChannelsBecomeTagsAndOnlyTheShownListAsksForItsPage) {
  queue("Personal/BeforeMyPraiseList", channels());
  queue("Personal/MyPraiseNews", page(rows(1, 3)));
  queue("Personal/MyPraiseAct", page(rows(100, 2)));
  auto host = openLikes();
  ASSERT_EQ(host->channelArray().size(), 3u);
  EXPECT_EQ(host->tagBar()->tagBarArray, (std::vector<std::string>{"新闻", "活动", "通知"}));
  EXPECT_EQ(requestCount("Personal/MyPraiseNews"), 1u);
  EXPECT_EQ(requestCount("Personal/MyPraiseAct"), 0u);
  // The first request sends the channel's type, last_id "0" and the page size of 20.
  EXPECT_EQ(lastForm("Personal/MyPraiseNews", "type"), "1");
  EXPECT_EQ(lastForm("Personal/MyPraiseNews", "last_id"), "0");
  EXPECT_EQ(lastForm("Personal/MyPraiseNews", "page_size"), "20");

  // A swipe to the second page selects its tag and loads its list once.
  auto& pager = *host->scrollView();
  // Dragging left by one pager width moves to the second page.
  driver.drag(pager, -pager.bounds().width(), 0);
  settle();
  EXPECT_EQ(host->tagBar()->selectedIndex, 1);
  EXPECT_EQ(requestCount("Personal/MyPraiseAct"), 1u);
  ASSERT_EQ(list(*host, 1)->dataArray().size(), 2u);
  // The third channel is never shown, so it is never asked for.
  EXPECT_EQ(requestCount("Personal/MyPraiseNote"), 0u);
}

TEST_F(MyLikesTest, AFullPageAdvancesByTheLastIdAndAShortPageEndsTheList) {
  queue("Personal/BeforeMyPraiseList", channels());
  // A page of 20 rows is full, so the list may ask for more. The page of 5 is short, so it ends
  // the list.
  queue("Personal/MyPraiseNews", page(rows(1, 20)));
  queue("Personal/MyPraiseNews", page(rows(21, 5)));
  auto host = openLikes();
  auto likes = list(*host, 0);
  ASSERT_EQ(likes->dataArray().size(), 20u);
  EXPECT_EQ(likes->lastID(), "20");
  auto& table = *likes->tableView();
  // The drag goes beyond the content height by 200, which pulls the footer into view and loads the
  // next page.
  driver.drag(table, 0, -(table.contentSize().height + 200));
  settle();
  EXPECT_EQ(lastForm("Personal/MyPraiseNews", "last_id"), "20");
  EXPECT_EQ(likes->dataArray().size(), 25u);
  EXPECT_EQ(likes->refreshFooter()->state(), ui::RefreshState::NoMoreData);
}

TEST_F(MyLikesTest, AnEmptyFirstPageShowsTheEmptyPlaceholder) {
  queue("Personal/BeforeMyPraiseList", channels());
  queue("Personal/MyPraiseNews", page(base::Value::array()));
  auto host = openLikes();
  EXPECT_EQ(list(*host, 0)->emptyDataView()->state(), RXEmptyDataView::State::Empty);
}

// The row of the item un-liked in the detail page goes when the list shows again; found by its id,
// so a refresh while the page was open (other rows at that position now) drops the right one.
TEST_F(MyLikesTest, AnUnlikedItemsRowGoesByItsIdEvenAfterARefreshReorderedTheList) {
  queue("Personal/BeforeMyPraiseList", channels());
  queue("Personal/MyPraiseNews", page(rows(1, 3)));
  auto host = openLikes();
  auto likes = list(*host, 0);
  // A pull whose answer comes while the item is open: item 2 is then the first row, a new item
  // stands where it was.
  queue("Personal/MyPraiseNews", page(base::Value::array({rows(2, 1)[0], rows(9, 1)[0], rows(1, 1)[0]})));
  // The refresh's answer is held until releaseHeld, so it lands while the detail page is open.
  holdQueued("Personal/MyPraiseNews");
  ASSERT_TRUE(driver.pullToRefresh(*likes->tableView()));
  ASSERT_TRUE(testing::Driver::stopMoving());
  ASSERT_TRUE(driver.tap("条目2"));
  ASSERT_TRUE(testing::Driver::stopMoving());
  auto detail = top<VQActivityDetailProperties>();
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->newsID, "2");
  EXPECT_EQ(detail->titleString, "新闻");
  // The un-like is reported before the reordered page arrives. The row stays until the list shows
  // again.
  detail->likeStatusBlock(false);
  releaseHeld();
  settle();
  ASSERT_EQ(ids(*likes), (std::vector<std::string>{"2", "9", "1"}));
  back();
  // Item 2 sat at index 1 when it was opened and at index 0 after the refresh. Dropping by
  // position would have removed "9" instead, whereas dropping by id removes "2".
  EXPECT_EQ(ids(*likes), (std::vector<std::string>{"9", "1"}));
  // Once the list has been handled on return, the opened item is forgotten.
  EXPECT_FALSE(likes->openedItemID());
}

TEST_F(MyLikesTest, ReturningKeepsTheRowUnlessTheLastReportedStateWasUnliked) {
  struct Case {
    std::optional<bool> first, second;
    std::vector<std::string> left;
  };
  // The cases: no report keeps the row. False then true keeps it, because the last report counts.
  // True then false drops it.
  for (const Case& c : {Case{std::nullopt, std::nullopt, {"1", "2"}}, Case{false, true, {"1", "2"}},
                        Case{true, false, {"1"}}}) {
    queue("Personal/BeforeMyPraiseList", channels());
    queue("Personal/MyPraiseNews", page(rows(1, 2)));
    auto host = openLikes();
    auto likes = list(*host, 0);
    openAndReport("条目2", c.first, c.second);
    EXPECT_EQ(ids(*likes), c.left);
  }
}

TEST_F(MyLikesTest, DroppingTheLastRowShowsTheEmptyPlaceholder) {
  queue("Personal/BeforeMyPraiseList", channels());
  queue("Personal/MyPraiseNews", page(rows(1, 1)));
  auto host = openLikes();
  openAndReport("条目1", false);
  auto likes = list(*host, 0);
  EXPECT_TRUE(likes->dataArray().empty());
  EXPECT_EQ(likes->emptyDataView()->state(), RXEmptyDataView::State::Empty);
}

TEST_F(MyLikesTest, ARowWithoutTitleOpensNothing) {
  queue("Personal/BeforeMyPraiseList", channels());
  // The title is empty (and the type is a number), so tapping the row must push nothing.
  queue("Personal/MyPraiseNews", page(base::Value::array({{{"id", "5"}, {"title", ""}, {"type", 1}}})));
  auto host = openLikes();
  auto likes = list(*host, 0);
  ASSERT_TRUE(driver.tapRow(*likes->tableView(), ui::IndexPath{0, 0}));
  settle();
  EXPECT_EQ(navigation->topViewController(), host);
}

TEST_F(MyLikesTest, TheCollectionsListDropsAnUncollectedItem) {
  queue("Personal/BeforeMyCollList",
        page(base::Value::array({{{"id", "1"}, {"name", "收藏"}, {"ca", "Personal/MyColl"}, {"type", "1"}}})));
  queue("Personal/MyColl", page(rows(1, 2)));
  auto host = open<VQMyCollectionViewController>(VQMyCollectionViewController::kStoryboard,
                                                 VQMyCollectionViewController::kIdentifier);
  ASSERT_TRUE(driver.tap("条目1"));
  settle();
  auto detail = top<VQActivityDetailProperties>();
  ASSERT_TRUE(detail && detail->collectStatusBlock);
  // A collections detail page gets only the collect block; it has no like block.
  EXPECT_FALSE(detail->likeStatusBlock);
  detail->collectStatusBlock(false);
  back();
  auto collections = std::dynamic_pointer_cast<VQMyNewsRowListViewController>(host->listAt(0));
  ASSERT_EQ(collections->dataArray().size(), 1u);
  EXPECT_EQ(collections->dataArray()[0].newsID, "2");
}

// Item 1 is un-liked (or un-collected) in its page and left; item 2 is opened; then item 1's answer
// comes: no row goes, item 2's least of all, when the list shows again.
TEST_F(MyLikesTest, ALateAnswerForAnItemOpenedBeforeDropsNoRow) {
  struct Case {
    const char* channelPath;
    const char* listPath;
    std::function<std::shared_ptr<VQMyChannelHostViewController>()> openHost;
    // The report function picks which block of the detail page stands for the item's state.
    std::function<std::function<void(bool)>(VQActivityDetailProperties&)> report;
  };
  const Case cases[] = {
      {"Personal/BeforeMyPraiseList", "Personal/MyPraiseNews",
       [&] { return std::shared_ptr<VQMyChannelHostViewController>(openLikes()); },
       [](VQActivityDetailProperties& detail) { return detail.likeStatusBlock; }},
      {"Personal/BeforeMyCollList", "Personal/MyColl",
       [&] {
         return std::shared_ptr<VQMyChannelHostViewController>(open<VQMyCollectionViewController>(
             VQMyCollectionViewController::kStoryboard, VQMyCollectionViewController::kIdentifier));
       },
       [](VQActivityDetailProperties& detail) { return detail.collectStatusBlock; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listPath);
    queue(c.channelPath, page(base::Value::array({{{"id", "1"}, {"name", "新闻"}, {"ca", c.listPath}, {"type", "1"}}})));
    queue(c.listPath, page(rows(1, 3)));
    auto host = c.openHost();
    ASSERT_TRUE(host);
    auto rowsList = std::dynamic_pointer_cast<VQMyNewsRowListViewController>(host->listAt(0));
    ASSERT_TRUE(rowsList);
    ASSERT_TRUE(driver.tap("条目1"));
    settle();
    auto first = top<VQActivityDetailProperties>();
    ASSERT_TRUE(first);
    // A copy of item 1's block is kept after its page has been left.
    auto lateAnswer = c.report(*first);
    ASSERT_TRUE(lateAnswer);
    back();
    ASSERT_TRUE(driver.tap("条目2"));
    settle();
    // The late false arrives while item 2 is open. It must not drop item 1's row, and it must not
    // drop item 2's row either.
    lateAnswer(false);
    back();
    EXPECT_EQ(ids(*rowsList), (std::vector<std::string>{"1", "2", "3"}));
    // The row titled 条目2 is still on screen.
    EXPECT_TRUE(driver.findByText("条目2"));
  }
}
