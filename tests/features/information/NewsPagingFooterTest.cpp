// The load-more footer under lists that came back empty: a drag past the end (or a tap on the
// footer) asks for the first page again, and only the footer's own load puts its text back.
#include <gtest/gtest.h>

#include <string>

#include "core/store/VQRealmManager.h"
#include "core/ui/RXEmptyDataView.h"
#include "features/information/InformationScreens.h"
#include "features/information/VQActivityDetailViewController.h"
#include "features/information/VQInformationSearchNewsListViewController.h"
#include "features/information/VQNewsDetailViewController.h"
#include "features/information/VQNewsListViewController.h"
#include "features/shared/VQCommentThread.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/features/information/CommentFixtures.h"
#include "widgets/VQRefreshFooterView.h"

namespace {

// An answer with code 200 and an empty data array, shared by the lists that should come back
// empty.
const base::Value kEmptyPage = {{"code", 200}, {"data", base::Value::array()}};

// Builds on the detail-page fixture, so the comment lists are already served and paged by ten, and
// commentTotal decides how many comments exist.
class PagingFooterTest : public comment_fixtures::DetailPageTest {
 protected:
  // A finger pushes the list up, past its last row.
  void dragPastTheEnd(ui::TableView& table) {
    // scrollToFooter fails the test if the footer cannot be reached; settle lets the load that the
    // drag starts run to its end.
    ASSERT_TRUE(driver.scrollToFooter(table));
    settle();
  }
  // The requests to an action, in order; waits until there are `count`.
  std::vector<testing_support::RecordedRequest> requests(const std::string& action, size_t count) {
    // A failed wait is only expected, so the caller still gets the requests seen so far and its
    // own ASSERT_EQ on the size reports the gap.
    EXPECT_TRUE(waitForRequests(action, count)) << action;
    settle();
    return server.requestsTo(api(action));
  }
  // The footer's text is read from its state label, the text a user sees.
  static std::string footerText(const VQRefreshFooterView& footer) { return footer.stateLabel().text(); }
};

}  // namespace

TEST_F(PagingFooterTest, AnEmptyChannelAsksForPageOneAgainFromTheFooter) {
  VQNewsCellRealm::registerSchema();
  VQRealmManager::realmUpdate();
  answer("News/List", kEmptyPage);
  auto list = open<VQNewsListViewController>(VQNewsListViewController::kStoryboard, VQNewsListViewController::kIdentifier,
                                             [](VQNewsListViewController& screen) {
                                               screen.model.ca = "News/List";
                                               screen.model.type = "3";
                                               screen.model.title = "要闻";
                                             });
  ASSERT_TRUE(list);
  requests("News/List", 1);
  // After an empty first page the footer still offers more instead of NoMoreData, and this is what
  // lets a drag ask again.
  EXPECT_EQ(footerText(*list->refreshFooter()), VQRefreshFooterView::kMoreText);
  EXPECT_NE(list->refreshFooter()->state(), ui::RefreshState::NoMoreData);

  // (The empty list's footer placeholder fills the table, so the header going back may already have
  // loaded once more.)
  const size_t before = requestCount("News/List");
  // The drag must add exactly one request, for page 1 again, counted from whatever was sent
  // before, and leave the footer Idle.
  dragPastTheEnd(*list->tableView());
  const auto sent = requests("News/List", before + 1);
  ASSERT_EQ(sent.size(), before + 1);
  EXPECT_EQ(sent.back().formValue("page_index"), "1");
  EXPECT_EQ(list->refreshFooter()->state(), ui::RefreshState::Idle);
}

TEST_F(PagingFooterTest, AnItemWithoutCommentsOrLikersAsksForTheirFirstPageAgain) {
  // With commentTotal 0 every page's count is max(0, min(10, 0 − (page−1)·10)) = 0, so each
  // comment page comes back empty.
  commentTotal = 0;
  answer("Activities/Detail", {{"code", 200}, {"title", "活动"}, {"type", "1"}, {"cmt_num", "0"}, {"praise_num", "0"},
                               {"praise_status", "0"}, {"coll_status", "0"}});
  answer("Activities/PraiseList", kEmptyPage);
  auto page = open<VQActivityDetailViewController>("Information", "VQActivityDetailViewController",
                                                   [](VQActivityDetailViewController& p) {
                                                     p.newsID = "42";
                                                     p.newsOrActivityType = 2;
                                                   });
  ASSERT_TRUE(page);
  // currentListType 1 means the comment list is the one on show.
  loaded([&] { return page->currentListType == 1; });
  requests("Activities/CmtList", 1);
  dragPastTheEnd(*page->tableView);
  // Dragging past the end of an empty comment list repeats page 1 instead of going on to page 2.
  auto sent = requests("Activities/CmtList", 2);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].formValue("page_index"), "1");

  // The like list uses the same table: the switch sets currentListType to 2 and asks for its own
  // first page, which a drag then repeats.
  ASSERT_TRUE(driver.tap(page->likeListButton));
  settle();
  ASSERT_EQ(page->currentListType, 2);
  requests("Activities/PraiseList", 1);
  dragPastTheEnd(*page->tableView);
  sent = requests("Activities/PraiseList", 2);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].formValue("page_index"), "1");
}

TEST_F(PagingFooterTest, WhileNoListShowsTheFooterOnlyPutsItsTextBack) {
  answer("Activities/Detail", {{"code", 200}, {"title", "活动"}, {"type", "1"}, {"cmt_num", "0"}, {"praise_num", "0"},
                               {"praise_status", "0"}, {"coll_status", "0"}});
  // The first comment page cannot be had: no list shows, and the footer offers it again.
  testing_support::Reply cut;
  // closeConnection drops the connection without an answer, so the first comment page fails.
  cut.closeConnection = true;
  server.reply(api("Activities/CmtList"), cut);
  auto page = open<VQActivityDetailViewController>("Information", "VQActivityDetailViewController",
                                                   [](VQActivityDetailViewController& p) {
                                                     p.newsID = "42";
                                                     p.newsOrActivityType = 2;
                                                   });
  ASSERT_TRUE(page);
  requests("Activities/CmtList", 1);
  // currentListType stays 0 because no list has loaded.
  ASSERT_EQ(page->currentListType, 0);
  const auto footer = page->commentThread->feed()->footer();
  ASSERT_EQ(footerText(*footer), VQRefreshFooterView::kRetryText);

  // A tap on the retry text puts the footer back to the "more" text and to Idle but sends nothing:
  // the request count stays at one.
  ASSERT_TRUE(driver.tap(VQRefreshFooterView::kRetryText));
  settle();
  EXPECT_EQ(footerText(*footer), VQRefreshFooterView::kMoreText);
  EXPECT_EQ(footer->state(), ui::RefreshState::Idle);
  EXPECT_EQ(requestCount("Activities/CmtList"), 1u);
}

TEST_F(PagingFooterTest, ANewsItemWithoutCommentsAsksForTheirFirstPageAgain) {
  commentTotal = 0;
  answer("News/Detail", {{"code", 200}, {"title", "新闻"}, {"cmt_num", "0"}, {"coll_status", "0"}});
  auto screen = open<VQNewsDetailViewController>("Information", "VQNewsDetailViewController",
                                                 [](VQNewsDetailViewController& s) { s.newsId = "42"; });
  ASSERT_TRUE(screen);
  loaded([&] { return screen->basicModel.has_value(); });
  requests("News/CmtList", 1);
  dragPastTheEnd(*screen->tableView);
  const auto sent = requests("News/CmtList", 2);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].formValue("page_index"), "1");
  // The repeated first page must keep the sort type that the first request used.
  EXPECT_EQ(sent[1].formValue("type"), sent[0].formValue("type"));
}

TEST_F(PagingFooterTest, ASearchSectionWithoutResultsAsksForTheFirstPageAgain) {
  answer("Search/MoreNews", kEmptyPage);
  auto list = ui::Storyboard::instantiateAs<VQInformationSearchNewsListViewController>(
      "Information", "VQInformationSearchNewsListViewController");
  ASSERT_TRUE(list);
  list->model.ca = "Search/MoreNews";
  list->model.keyword = "学习";
  show(list);
  requests("Search/MoreNews", 1);
  // The empty search section shows its empty-data view in the Empty state.
  EXPECT_EQ(list->emptyDataView()->state(), RXEmptyDataView::State::Empty);
  auto table = list->tableView.lock();
  ASSERT_TRUE(table);
  dragPastTheEnd(*table);
  const auto sent = requests("Search/MoreNews", 2);
  ASSERT_EQ(sent.size(), 2u);
  // The search list pages by last_id, not page_index; "0" asks again from the start, and the
  // keyword is sent again.
  EXPECT_EQ(sent[1].formValue("last_id"), "0");
  EXPECT_EQ(sent[1].formValue("keyword"), "学习");
}
