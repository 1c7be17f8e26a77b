// The notice board: its two boxes with the inbox's unread badge, the box lists paged by the last
// notice's id, and the read marks that lower the board's count.
#include <gtest/gtest.h>

#include "core/ui/RXEmptyDataView.h"
#include "features/management/VQNoticeBoardDetailViewController.h"
#include "features/management/VQNoticeBoardHomeTableViewCell.h"
#include "features/management/VQNoticeBoardHomeViewController.h"
#include "features/management/VQNoticeBoardTableViewCell.h"
#include "features/management/VQNoticeBoardViewController.h"
#include "features/management/VQManagerViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/features/management/NoticeFixture.h"
#include "widgets/VQRefreshFooterView.h"

using namespace notice_test;

namespace {

using Home = VQNoticeBoardHomeViewController;
using List = VQNoticeBoardViewController;

// Opens the notice board home as the hub would hand it over, then reaches its inbox (row 0) and
// outbox (row 1) through taps on the rows.
class NoticeBoardTest : public NoticeFixture {
 protected:
  // Fills the home's model the way the hub's notice tool item would: ca "Notice/List", code 1011
  // and the given unread count.
  static void configure(Home& home, int64_t unread) {
    home.model.ca = "Notice/List";
    home.model.code = 1011;
    home.model.numberOfUnread = unread;
  }
  // The model is configured in the open callback, so the count is already in place when the home
  // first draws its rows.
  std::shared_ptr<Home> openHome(int64_t unread) {
    return open<Home>(Home::kStoryboard, Home::kIdentifier, [unread](Home& home) { configure(home, unread); });
  }
  // The box the home's row opens, loaded.
  std::shared_ptr<List> openBox(Home& home, size_t row) {
    // The opened list is taken from the top of the navigation stack. If the row pushed anything
    // other than a box list, the cast yields null and the expectation fails.
    tapRow(*home.tableView, row);
    auto list = std::dynamic_pointer_cast<List>(navigation->topViewController());
    EXPECT_TRUE(list);
    return list;
  }
  std::shared_ptr<VQNoticeBoardHomeTableViewCell> homeCell(Home& home, size_t row) {
    return std::dynamic_pointer_cast<VQNoticeBoardHomeTableViewCell>(
        home.tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
  }
};

}  // namespace

// An unread count of 0 hides the inbox badge, 7 and 99 are shown as they are, and 150 is capped at
// "99". The outbox badge stays hidden whatever the count.
TEST_F(NoticeBoardTest, TheInboxBadgeShowsTheCountUpToNinetyNineAndTheOutboxNone) {
  struct Case {
    int64_t unread;
    bool shown;
    std::string text;
  };
  for (const Case& c : {Case{0, false, ""}, Case{7, true, "7"}, Case{99, true, "99"}, Case{150, true, "99"}}) {
    SCOPED_TRACE(c.unread);
    auto home = openHome(c.unread);
    EXPECT_EQ(home->title(), "通知公告");
    auto inbox = homeCell(*home, 0);
    ASSERT_TRUE(inbox);
    EXPECT_EQ(inbox->titleLabel->text(), "收件箱");
    EXPECT_EQ(!inbox->unreadLabel->isHidden(), c.shown);
    if (c.shown) {
      EXPECT_EQ(inbox->unreadLabel->text(), c.text);
    }
    auto outbox = homeCell(*home, 1);
    EXPECT_EQ(outbox->titleLabel->text(), "发件箱");
    EXPECT_TRUE(outbox->unreadLabel->isHidden());
  }
  // One digit makes a round badge; two make it wider.
  auto cell = VQNoticeBoardHomeTableViewCell::getInstance();
  // With one digit the badge width equals kBadgeHeight, making it round; with two digits (88) it
  // is wider.
  cell->configureCellWithDict({{"icon", "x"}, {"title", "收件箱"}, {"number", 3}});
  EXPECT_EQ(cell->unreadLabelWidth, VQNoticeBoardHomeTableViewCell::kBadgeHeight);
  cell->configureCellWithDict({{"icon", "x"}, {"title", "收件箱"}, {"number", 88}});
  EXPECT_GT(cell->unreadLabelWidth, VQNoticeBoardHomeTableViewCell::kBadgeHeight);
}

TEST_F(NoticeBoardTest, OpeningUnreadNoticesLowersTheBoardsCountNeverBelowZeroAndReadOnesChangeNothing) {
  // Three rows, the third already marked as browsed. The home starts with 1 unread, so the first
  // unread notice opened brings the count down to zero.
  base::Value rows = notices(1, 3);
  rows[2]["browsed"] = 1;
  queue("Notice/List", ok(rows));
  auto home = openHome(1);
  auto list = openBox(*home, 0);
  ASSERT_EQ(list->listArray().size(), 3u);
  // The inbox asks for type 1, starts at last_id 0 with pages of 20, and sends the signed-in
  // token.
  EXPECT_EQ(form("Notice/List", 0, "type"), "1");
  EXPECT_EQ(form("Notice/List", 0, "last_id"), "0");
  EXPECT_EQ(form("Notice/List", 0, "page_size"), "20");
  EXPECT_EQ(form("Notice/List", 0, "token"), "t0k");
  EXPECT_EQ(list->title(), "收件箱");

  // Opening row 0 pushes its detail with the notice's id, publisher and type name, marks the row
  // as read and lowers the count from 1 to 0.
  tapRow(*list->tableView(), 0);  // unread: the count falls to 0
  auto detail = std::dynamic_pointer_cast<VQNoticeBoardDetailViewController>(navigation->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->nId, "1");
  EXPECT_EQ(detail->publisherId, "p1");
  EXPECT_EQ(detail->typeName, "会议通知");
  EXPECT_TRUE(list->listArray()[0].isRead);
  EXPECT_EQ(home->model.numberOfUnread, 0);

  navigation->popViewController(false);
  settle();
  // Row 1 is also unread, but the count is already 0 and does not go below it.
  tapRow(*list->tableView(), 1);  // unread, but the count stays at 0
  EXPECT_EQ(home->model.numberOfUnread, 0);
  navigation->popViewController(false);
  settle();
  // Row 0 is read by now, so opening it again leaves the count as it is, and the inbox badge stays
  // hidden.
  tapRow(*list->tableView(), 0);  // read now: no change
  EXPECT_EQ(home->model.numberOfUnread, 0);
  EXPECT_TRUE(homeCell(*home, 0)->unreadLabel->isHidden());
}

// The outbox asks for type 2. Opening its unread notice lowers the count from 4 to 3.
TEST_F(NoticeBoardTest, TheOutboxListsTheOutboxAndItsUnreadNoticeLowersTheCountToo) {
  queue("Notice/List", ok(notices(1, 1)));
  auto home = openHome(4);
  auto list = openBox(*home, 1);
  EXPECT_EQ(form("Notice/List", 0, "type"), "2");
  tapRow(*list->tableView(), 0);
  EXPECT_EQ(home->model.numberOfUnread, 3);
  navigation->popToRootViewController(false);
  settle();
  // The inbox's own unread notice then redraws its row with what is left of the count.
  queue("Notice/List", ok(notices(1, 1)));
  auto inbox = openBox(*home, 0);
  tapRow(*inbox->tableView(), 0);
  navigation->popToRootViewController(false);
  settle();
  EXPECT_EQ(homeCell(*home, 0)->unreadLabel->text(), "2");
}

// A full page of 20 rows records "20" as the last id and leaves the footer able to load more. The
// next request sends last_id 20; its empty answer keeps the 20 rows and sets NoMoreData.
TEST_F(NoticeBoardTest, AFullPageAdvancesByTheLastIdAndAnEmptyNextPageEndsTheListKeepingTheRows) {
  queue("Notice/List", ok(notices(1, 20)));
  queue("Notice/List", ok(base::Value::array()));
  auto home = openHome(0);
  auto list = openBox(*home, 0);
  EXPECT_EQ(list->listArray().size(), 20u);
  EXPECT_EQ(list->lastID(), "20");
  EXPECT_NE(list->refreshFooter()->state(), ui::RefreshState::NoMoreData);
  dragToEnd(*list->tableView());
  EXPECT_EQ(form("Notice/List", 1, "last_id"), "20");
  EXPECT_EQ(list->listArray().size(), 20u);
  EXPECT_EQ(list->refreshFooter()->state(), ui::RefreshState::NoMoreData);
}

// A first page shorter than 20 rows ends the list at once and keeps the placeholder hidden. A 200
// whose data is not a list leaves no rows and shows the Empty state.
TEST_F(NoticeBoardTest, ShortAndEmptyFirstPages) {
  queue("Notice/List", ok(notices(1, 3)));
  auto home = openHome(0);
  auto list = openBox(*home, 0);
  EXPECT_EQ(list->refreshFooter()->state(), ui::RefreshState::NoMoreData);
  EXPECT_EQ(list->emptyDataView()->state(), RXEmptyDataView::State::Hidden);

  navigation->popViewController(false);
  settle();
  queue("Notice/List", ok("not a list"));
  auto empty = openBox(*home, 0);
  EXPECT_TRUE(empty->listArray().empty());
  EXPECT_EQ(empty->emptyDataView()->state(), RXEmptyDataView::State::Empty);
}

TEST_F(NoticeBoardTest, TransportFailuresKeepRowsAndOfferToRetry) {
  queue("Notice/List", ok(notices(1, 20)));
  auto home = openHome(0);
  auto list = openBox(*home, 0);
  // With the server stopped, loading the next page fails. The rows and the last id stay as they
  // were, and the footer's idle title becomes the retry text.
  server.stop();
  dragToEnd(*list->tableView());
  EXPECT_EQ(list->listArray().size(), 20u);
  EXPECT_EQ(list->lastID(), "20");
  EXPECT_EQ(list->refreshFooter()->titleForState(ui::RefreshState::Idle), VQRefreshFooterView::kRetryText);
}

TEST_F(NoticeBoardTest, AFailedFirstLoadShowsTheFailedPlaceholderWhoseTapBringsTheRows) {
  // Every list request gets a plain-text 500, so the first load fails and the FailedToLoad
  // placeholder is shown. The queued answer is served on the retry that tapping the placeholder
  // triggers.
  server.on(api("Notice/List"), [](const testing_support::RecordedRequest&) {
    return testing_support::Reply::text("down", "text/plain", 500);
  });
  auto home = openHome(0);
  auto list = openBox(*home, 0);
  ASSERT_EQ(list->emptyDataView()->state(), RXEmptyDataView::State::FailedToLoad);
  queue("Notice/List", ok(notices(1, 2)));
  ASSERT_TRUE(driver.tap(list->emptyDataView()));
  settle();
  EXPECT_EQ(list->listArray().size(), 2u);
  EXPECT_EQ(list->emptyDataView()->state(), RXEmptyDataView::State::Hidden);
}

// An unread row shows its read flag, sets the title at the unread offset, and with type 3 gives
// the flag a clear background. A time of "oops" leaves the date empty and zero wide. Once the row
// is read, the flag hides and the title moves to the read offset.
TEST_F(NoticeBoardTest, ARowShowsItsReadStateAndItsTypesMarker) {
  auto cell = VQNoticeBoardTableViewCell::getInstance();
  VQNoticeBoardCellModel model;
  model.title = "通知";
  model.timeStamp = "oops";
  model.type = 3;
  cell->configureCellWithModel(model);
  EXPECT_FALSE(cell->readFlag->isHidden());
  EXPECT_EQ(cell->titleLabelLeft, VQNoticeBoardTableViewCell::kUnreadTitleLeft);
  EXPECT_EQ(cell->readFlag->backgroundColor(), gfx::Color::clearColor());
  EXPECT_EQ(cell->dateLabel->text(), "");
  EXPECT_EQ(cell->dateLabelWidth, 0);
  model.isRead = true;
  model.type = 1;
  cell->configureCellWithModel(model);
  EXPECT_TRUE(cell->readFlag->isHidden());
  EXPECT_EQ(cell->titleLabelLeft, VQNoticeBoardTableViewCell::kReadTitleLeft);
}

// The time is read as a number is read from text; only a time with no number in it shows no date.
// The clock stands at 2026-01-05 08:00 UTC; 1767571200 is eight hours before.
TEST_F(NoticeBoardTest, ARowsDateReadsItsTimeAsANumberAndOnlyATimeWithoutOneShowsNone) {
  struct Case {
    const char* time;
    const char* date;
  };
  // 1767484800 is 86400 seconds before 1767571200, so that row falls a whole day short of the
  // clock. Times with no number in them, including empty and all-space ones, give no date.
  const Case cases[] = {
      {"1767571200", "8小时前"},
      {"1767571200.5", "8小时前"},  // decimal seconds
      {" 1767571200 ", "8小时前"},  // spaces around the digits
      {"+1767571200", "8小时前"},
      {"1767484800", "1天前"},
      {"", ""},
      {"  ", ""},
      {"oops", ""},
      {"-", ""},
      {"时间1767571200", ""},
  };
  // One row is built per case, and each row's time is replaced by its case's text, so row i shows
  // case i.
  base::Value rows = notices(1, static_cast<int>(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i) rows[i]["time"] = cases[i].time;
  queue("Notice/List", ok(rows));
  auto home = openHome(0);
  auto list = openBox(*home, 0);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    auto cell = std::dynamic_pointer_cast<VQNoticeBoardTableViewCell>(
        driver.showRow(*list->tableView(), ui::IndexPath::forRow(i, 0)));
    ASSERT_TRUE(cell) << c.time;
    EXPECT_EQ(cell->dateLabel->text(), c.date) << "\"" << c.time << "\"";
    // A row that shows a date needs a positive label width; a row with no date must collapse the
    // label to zero width.
    if (*c.date) {
      EXPECT_GT(cell->dateLabelWidth, 0) << c.time;
    } else {
      EXPECT_EQ(cell->dateLabelWidth, 0) << c.time;
    }
  }
}

// The hub item sends both code and unbrowsed as text. The board receives 7 unread, and reading one
// notice lowers the board's count to 6 while the hub's own item stays at 7, so the board works on
// its own copy.
TEST_F(NoticeBoardTest, TheHubOpensTheBoardWithItsOwnCopyOfTheNoticeTool) {
  queue(VQManagerViewController::kPath,
        ok(base::Value::array({{{"name", "通知公告"}, {"code", "1011"}, {"ca", "Notice/List"}, {"unbrowsed", "7"}}})));
  queue("Notice/List", ok(notices(1, 1)));
  auto hub = open<VQManagerViewController>(VQManagerViewController::kStoryboard, VQManagerViewController::kIdentifier);
  ASSERT_TRUE(driver.tapItem(*hub->collectionView, ui::IndexPath::forItem(0, 0)));
  settle();
  auto home = std::dynamic_pointer_cast<Home>(navigation->topViewController());
  ASSERT_TRUE(home);
  EXPECT_EQ(home->model.ca, "Notice/List");
  EXPECT_EQ(home->model.numberOfUnread, 7);
  auto list = openBox(*home, 0);
  tapRow(*list->tableView(), 0);
  EXPECT_EQ(home->model.numberOfUnread, 6);
  EXPECT_EQ(hub->listArray[0].numberOfUnread, 7);
}

// The board, its boxes and a notice's detail pushed over them all keep the tab bar in sight, and it
// stays when the detail is left.
TEST_F(NoticeBoardTest, ANoticesDetailKeepsTheTabBar) {
  queue("Notice/List", ok(notices(1, 2)));
  // The home is instantiated and configured by hand, then placed on a tab so that there is a tab
  // bar to check.
  auto home = ui::Storyboard::instantiateAs<Home>(Home::kStoryboard, Home::kIdentifier);
  ASSERT_TRUE(home);
  configure(*home, 0);
  auto tabs = showOnATab(home);
  auto list = openBox(*home, 0);
  ASSERT_TRUE(list);
  EXPECT_TRUE(testing::Driver::isVisible(tabs->tabBar()));

  tapRow(*list->tableView(), 0);
  auto detail = std::dynamic_pointer_cast<VQNoticeBoardDetailViewController>(navigation->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_FALSE(tabs->tabBar().isHidden());
  EXPECT_TRUE(testing::Driver::isVisible(tabs->tabBar()));
  const auto root = tabs->view();
  // The detail's bottom edge and the tab bar's top are both converted into the root view's
  // coordinates. The detail must end at or above the bar rather than under it.
  const double detailBottom = detail->view()->convertPoint({0, detail->view()->bounds().height()}, root.get()).y;
  EXPECT_LE(detailBottom, tabs->tabBar().convertPoint({0, 0}, root.get()).y) << "the detail stands above the bar";

  navigation->popViewController(false);
  settle();
  EXPECT_EQ(navigation->topViewController(), list);
  EXPECT_TRUE(testing::Driver::isVisible(tabs->tabBar()));
}
