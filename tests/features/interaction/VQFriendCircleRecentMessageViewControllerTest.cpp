/*
 * Tests the recent friend-circle messages screen against the test server and the object store. The
 * fixture signs in as "me", registers the stored record class and counts the "new message checked"
 * notification. Each test answers or holds Moments/PollComment, opens the screen, and checks the
 * rows shown, the records stored under the user, and the number of announcements. Polled messages
 * appear in the server's order above a row that opens the history, which lists the user's stored
 * records newest first. Separate checks trace row heights from configCellData through a long
 * scrolled list.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/store/VQRealmManager.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQNotificationHelper.h"
#include "core/ui/VQProgressHUD.h"
#include "features/interaction/FriendCircleScreens.h"
#include "features/interaction/InteractionScreens.h"
#include "features/interaction/VQFriendCircleMessageTableViewCell.h"
#include "features/interaction/VQFriendCircleRecentMessageViewController.h"
#include "input/VQRichTextLabel.h"
#include "platform/db/ObjectStore.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "tests/support/ScreenHarness.h"
#include "widgets/VQRefreshFooterView.h"

namespace {

using Record = VQFriendCircleMessageRealmModel;
using Screen = VQFriendCircleRecentMessageViewController;

// Builds one polled message. Its post id is "p" + id, so id "4" opens the post "p4". img is empty
// unless a picture URL is given.
base::Value message(const std::string& id, const std::string& time, const std::string& text, const std::string& img = "") {
  return {{"mid", "p" + id}, {"uid", "20001"}, {"cmt_id", id}, {"cmt_content", text}, {"cmt_time", time},
          {"favicon", ""}, {"uname", "王芳"}, {"img", img}, {"content", "帖子" + id}};
}

// Wraps the messages in a code 200 reply. An empty vector gives an empty data array, which is the
// "nothing new" case.
base::Value poll(std::vector<base::Value> messages) {
  base::Value data = base::Value::array();
  for (auto& m : messages) data.push_back(std::move(m));
  return {{"code", 200}, {"data", data}};
}

// Many messages, the nth sent at 1767600000 + n: its comment one line ("第n条"), five lines (the
// same line and four more) or none, in turn.
std::vector<base::Value> manyMessages(int count) {
  // Example: n = 1 has the five-line comment and no picture, n = 2 has an empty comment and a
  // picture, and n = 3 has "第3条" and no picture. An odd n never carries a picture.
  std::vector<base::Value> messages;
  for (int n = 1; n <= count; ++n) {
    const std::string first = "第" + std::to_string(n) + "条";
    const std::string comment = n % 3 == 0 ? first : n % 3 == 1 ? first + "\n二\n三\n四\n五" : "";
    messages.push_back(message(std::to_string(n), std::to_string(1767600000 + n), comment, n % 2 ? "" : "http://x/p.png"));
  }
  return messages;
}

// Scrolls to the end of the list; rows further down may still change how tall it is, so until the
// end stays where it is.
void scrollToEnd(ui::TableView& table) {
  // Each pass scrolls to the current maximum offset and lays out. It stops once the content height
  // is unchanged; after 100 passes without that, the test fails.
  for (int i = 0; i < 100; ++i) {
    const double end = table.contentSize().height;
    table.setContentOffset({0, std::max(0.0, table.maximumContentOffset().y)});
    testing::Driver::layout();
    if (table.contentSize().height == end) return;
  }
  ADD_FAILURE() << "the list never came to an end";
}

class RecentMessagesTest : public ScreenHarness {
 protected:
  void SetUp() override {
    signIn("me");
    registerInteractionModule();
    // Registering the stored class lets the object store read and write message records.
    VQRealmManager::registerStoredClass(Record::storedClass());
    // Counts each announcement that messages were checked; the tests compare this with how many
    // replies were accepted.
    checked = VQNotificationHelper::sharedInstance().addNotificationFriendCircleNewMessageCheckd(
        [this](const base::Notification&) { ++checkedCount; });
    show(std::make_shared<ui::ViewController>());
  }
  void TearDown() override { VQNotificationHelper::sharedInstance().removeNotificationFriendCircleNewMessageCheckd(checked); }

  std::shared_ptr<Screen> openMessages() {
    auto screen = ui::Storyboard::instantiateAs<Screen>(Screen::kStoryboard, Screen::kIdentifier);
    EXPECT_TRUE(screen);
    return push(screen);
  }
  std::vector<Record> stored(const std::string& user = "me") {
    // Only the records stored under the given user; other users' records stay out of every count.
    return db::ObjectStore::defaultStore()->objects<Record>(db::Query::equal("user_identifier", user));
  }
  std::vector<std::string> shownIds(const Screen& screen) {
    std::vector<std::string> ids;
    // A record without cmt_id shows as "?" rather than being skipped, so the list length stays
    // exact.
    for (const auto& record : screen.dataArray()) ids.push_back(record.cmt_id.value_or("?"));
    return ids;
  }
  VQNotificationHelper::Token checked;
  int checkedCount = 0;
};

TEST_F(RecentMessagesTest, NewMessagesAreShownStoredUnderTheUserAndAnnounced) {
  answer("Moments/PollComment", poll({message("3", "1767600000", "好"), message("1", "1767500000", "赞"),
                                      message("2", "1767550000", "同意", "http://x/p.png")}));
  auto screen = openMessages();
  EXPECT_EQ(screen->title(), "消息");
  EXPECT_EQ(server.requestsTo(api("Moments/PollComment")).front().formValue("token"), "tok");
  EXPECT_EQ(checkedCount, 1);
  EXPECT_TRUE(screen->showNewMessageType());
  // The order is 3, 1, 2, exactly as sent, not sorted by time.
  EXPECT_EQ(shownIds(*screen), (std::vector<std::string>{"3", "1", "2"})) << "in the server's order";
  // Three messages plus the row that opens the history.
  ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), 4u);
  EXPECT_TRUE(driver.hasText(Screen::kMoreMessagesText));
  EXPECT_EQ(stored().size(), 3u);

  auto withPicture = std::dynamic_pointer_cast<VQFriendCircleMessageTableViewCell>(
      screen->tableView()->cellForRowAtIndexPath({0, 2}));
  ASSERT_TRUE(withPicture);
  // A message with a picture shows the picture and hides the post text.
  EXPECT_FALSE(withPicture->postImageView->isHidden());
  EXPECT_TRUE(withPicture->postLabel->isHidden());
  EXPECT_EQ(withPicture->nameLabel->text(), "王芳");
}

TEST_F(RecentMessagesTest, AMessageFetchedTwiceIsStoredAndShownTwiceAndTheHistoryIsNewestFirstByNumber) {
  // "999" is older than "1000", though it sorts after it as text.
  answer("Moments/PollComment", poll({message("8", "999", "早"), message("9", "1000", "晚")}));
  openMessages();
  navigation->popViewController(false);
  settle();
  // The second poll repeats message 9, and message 10 shares its time.
  answer("Moments/PollComment", poll({message("9", "1000", "晚"), message("10", "1000", "同时")}));
  auto screen = openMessages();
  EXPECT_EQ(checkedCount, 2) << "every good reply is announced";
  // Three messages in each of two polls would make six; here it is two plus two, with the repeated
  // 9 counted every time it arrives.
  EXPECT_EQ(stored().size(), 4u) << "a record for every message received";

  ASSERT_TRUE(driver.tap(Screen::kMoreMessagesText));
  settle();
  EXPECT_FALSE(screen->showNewMessageType());
  // Numeric time puts 999 last. The stored order lists 10, 9 and 9 at time 1000, and 8 last.
  EXPECT_EQ(shownIds(*screen), (std::vector<std::string>{"10", "9", "9", "8"}));
  EXPECT_EQ(driver.findAllByText("晚").size(), 2u) << "the message fetched twice shows twice";
  ASSERT_TRUE(screen->footer());
  // The history has loaded everything, so the footer shows no more data.
  EXPECT_EQ(screen->footer()->state(), ui::RefreshState::NoMoreData);
}

// The server counts polled messages as delivered: however many a poll brings, all are stored,
// announced and listed, and the history lists them all, newest first.
TEST_F(RecentMessagesTest, APollOfMoreThanAThousandMessagesIsStoredAndListedWhole) {
  constexpr int kMany = 1200;
  answer("Moments/PollComment", poll(manyMessages(kMany)));
  auto screen = openMessages();
  EXPECT_EQ(checkedCount, 1);
  const auto records = stored();
  // All 1200 are stored, in the order they were received.
  ASSERT_EQ(records.size(), size_t(kMany));
  EXPECT_EQ(records.front().cmt_id, "1");
  EXPECT_EQ(records.back().cmt_id, std::to_string(kMany));
  EXPECT_NE(screen->emptyDataView()->state(), RXEmptyDataView::State::FailedToLoad);
  // 1200 message rows plus the history row.
  ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), size_t(kMany) + 1);
  // Message 1 has the five-line comment, so its first line is matched together with the newline
  // that follows.
  EXPECT_TRUE(driver.findContainingText("第1条\n")) << "the first message on top";
  scrollToEnd(*screen->tableView());
  EXPECT_TRUE(driver.hasText("第1200条")) << "the last message at the end";

  ASSERT_TRUE(driver.tap(Screen::kMoreMessagesText));
  settle();
  const auto ids = shownIds(*screen);
  ASSERT_EQ(ids.size(), size_t(kMany));
  EXPECT_EQ(ids.front(), "1200");
  EXPECT_EQ(ids.back(), "1");
  screen->tableView()->setContentOffset({0, 0});
  testing::Driver::layout();
  EXPECT_TRUE(driver.hasText("第1200条")) << "the newest message on top";
  scrollToEnd(*screen->tableView());
  EXPECT_TRUE(driver.findContainingText("第1条\n")) << "the oldest message at the end";
  EXPECT_EQ(screen->footer()->state(), ui::RefreshState::NoMoreData);
}

// Rows are laid out as they come into view, each as tall as its own comment makes it: wherever the
// user scrolls, the rows stand where laying every row out first would put them, and the list ends
// right below its last row.
TEST_F(RecentMessagesTest, EveryRowOfALongHistoryStandsWhereItsCommentsHeightPutsIt) {
  // The same 1200 messages are stored directly as received for "me". The poll then brings nothing,
  // so the screen opens on the history.
  auto received = base::modelsFromArray<VQFriendCircleMessageTableViewCellModel>(poll(manyMessages(1200))["data"]);
  ASSERT_FALSE(db::ObjectStore::writeDefault([&](db::ObjectStore& store) { Record::storeReceived(store, received, "me"); }));
  answer("Moments/PollComment", poll({}));
  auto screen = openMessages();
  ASSERT_EQ(screen->dataArray().size(), received.size());
  // Newest first: the last received on top.
  std::vector<double> tops{0};
  // tops holds running sums of cellHeight in history order: tops[i] is where row i starts, and
  // tops[i + 1] - tops[i] is its height.
  for (auto message = received.rbegin(); message != received.rend(); ++message) {
    VQFriendCircleMessageTableViewCell::configCellData(*message);
    tops.push_back(tops.back() + message->cellHeight);
  }
  ui::TableView& table = *screen->tableView();
  auto rowsStandRight = [&](const std::string& where) {
    const auto rows = table.indexPathsForVisibleRows();
    ASSERT_FALSE(rows.empty()) << where;
    for (const auto& row : rows) {
      const gfx::Rect frame = table.cellForRowAtIndexPath(row)->frame();
      EXPECT_EQ(frame.y(), tops[row.row]) << where << ", row " << row.row;
      EXPECT_EQ(frame.height(), tops[row.row + 1] - tops[row.row]) << where << ", row " << row.row;
    }
  };
  rowsStandRight("on top");
  // The offset lands 37 points above row 600's top, so a partly visible row is checked too.
  table.setContentOffset({0, tops[600] - 37});
  testing::Driver::layout();
  rowsStandRight("half way");
  scrollToEnd(table);
  rowsStandRight("at the end");
  // The content ends exactly at the sum of all row heights.
  EXPECT_EQ(table.contentSize().height, tops.back());
}

TEST_F(RecentMessagesTest, MessagesWithoutAnIdAreStoredAndShownAsTheyCameToo) {
  base::Value keyless = message("", "1767600000", "无编号");
  // Both messages lack cmt_id, so nothing could tell them apart.
  keyless.erase("cmt_id");
  answer("Moments/PollComment", poll({keyless, keyless}));
  auto screen = openMessages();
  EXPECT_EQ(stored().size(), 2u);
  EXPECT_EQ(driver.findAllByText("无编号").size(), 2u);

  ASSERT_TRUE(driver.tap(Screen::kMoreMessagesText));
  settle();
  EXPECT_EQ(screen->dataArray().size(), 2u);
  EXPECT_EQ(driver.findAllByText("无编号").size(), 2u) << "both in the history";
}

TEST_F(RecentMessagesTest, NothingNewShowsTheUsersOwnHistoryAtOnce) {
  const auto failure = db::ObjectStore::writeDefault([](db::ObjectStore& store) {
    // One record for "me" and a copy under "other"; only the first belongs in the history.
    Record mine;
    mine.cmt_id = "5";
    mine.cmt_time = "1767600000";
    mine.user_identifier = "me";
    store.add(mine);
    Record theirs = mine;
    theirs.user_identifier = "other";
    store.add(theirs);
  });
  ASSERT_FALSE(failure);
  answer("Moments/PollComment", {{"code", 200}, {"data", base::Value::array()}});
  auto screen = openMessages();
  EXPECT_EQ(checkedCount, 1);
  EXPECT_FALSE(screen->showNewMessageType());
  EXPECT_EQ(shownIds(*screen), (std::vector<std::string>{"5"}));
  // A history with nothing new has no extra row beneath it.
  EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 1u) << "no further row in the history";
}

TEST_F(RecentMessagesTest, ClearingAsksFirstAndRemovesOnlyTheUsersMessages) {
  answer("Moments/PollComment", poll({message("1", "1767600000", "好")}));
  ASSERT_FALSE(db::ObjectStore::writeDefault([](db::ObjectStore& store) {
    Record theirs;
    theirs.cmt_id = "7";
    theirs.user_identifier = "other";
    store.add(theirs);
  }));
  auto screen = openMessages();

  // Clearing first asks for confirmation; "取消" leaves the store untouched.
  screen->cleanMessage();
  auto alerts = ui::AlertView::visibleAlertViews();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0]->message(), "确定清除全部消息吗？");
  ASSERT_TRUE(alerts[0]->tapButtonTitled("取消"));
  settle();
  EXPECT_EQ(stored().size(), 1u) << "cancelled: nothing changes";

  screen->cleanMessage();
  ASSERT_TRUE(ui::AlertView::visibleAlertViews().front()->tapButtonTitled("确定"));
  settle();
  EXPECT_TRUE(stored().empty());
  EXPECT_EQ(stored("other").size(), 1u);
  EXPECT_TRUE(screen->dataArray().empty());

  // With the list now empty, clearing asks nothing.
  screen->cleanMessage();
  EXPECT_TRUE(ui::AlertView::visibleAlertViews().empty()) << "nothing shown: no question";
}

TEST_F(RecentMessagesTest, RefusedOrMalformedRepliesStoreNothingAndAnnounceNothing) {
  struct Case {
    const char* name;
    base::Value body;
  };
  // A code other than 200, and data that is not a list, are both rejected.
  const std::vector<Case> cases = {{"refused", {{"code", 500}, {"msg", "服务器忙"}}},
                                   {"data not a list", {{"code", 200}, {"data", "oops"}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answer("Moments/PollComment", c.body);
    auto screen = openMessages();
    EXPECT_EQ(checkedCount, 0);
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(screen->dataArray().empty());
    // The screen is popped before the next case, so each case opens a fresh one.
    navigation->popViewController(false);
    settle();
  }
}

TEST_F(RecentMessagesTest, AnAnswerArrivingAfterTheUserLeftIsStillStoredAnnouncedOrShown) {
  struct Case {
    const char* name;
    base::Value body;
    size_t stored;
    int announced;
    std::string overlay;
  };
  const std::vector<Case> cases = {
      {"messages", poll({message("1", "1767600000", "好"), message("2", "1767600001", "赞")}), 2, 1, ""},
      {"nothing new", poll({}), 0, 1, ""},
      {"refused", {{"code", 500}, {"msg", "服务器忙"}}, 0, 0, "服务器忙"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty history for "me", a zero count, no HUD and no recorded
    // requests.
    ASSERT_FALSE(db::ObjectStore::writeDefault([](db::ObjectStore& store) { Record::deleteHistory(store, "me"); }));
    checkedCount = 0;
    VQProgressHUD::dismiss();
    server.clearRequests();
    holdAgain();
    hold("Moments/PollComment", c.body);
    std::weak_ptr<Screen> gone;
    {
      // Inside the block the only strong reference to the screen ends up being the navigation
      // stack's, so popping it must free the screen.
      auto screen = ui::Storyboard::instantiateAs<Screen>(Screen::kStoryboard, Screen::kIdentifier);
      ASSERT_TRUE(screen);
      gone = screen;
      navigation->pushViewController(screen, false);  // not settled: its poll is held
    }
    ASSERT_TRUE(testing::Driver::stopMoving());
    ASSERT_TRUE(waitForRequests("Moments/PollComment", 1));
    navigation->popViewController(false);
    ASSERT_TRUE(testing::Driver::stopMoving());  // the reply is still held: no settling
    ASSERT_TRUE(gone.expired()) << "the screen left with the user";
    // The reply arrives only after the screen is gone, and it is still stored, announced or shown.
    releaseHeld();
    settle();
    EXPECT_EQ(stored().size(), c.stored);
    EXPECT_EQ(checkedCount, c.announced) << "the home drops its prompt";
    EXPECT_EQ(VQProgressHUD::currentStatus(), c.overlay);
  }
}

TEST_F(RecentMessagesTest, ALostConnectionOffersARetry) {
  // A plain-text 500 reply is treated as a failed load and shows the retry placeholder.
  server.reply(api("Moments/PollComment"), testing_support::Reply::text("down", "text/plain", 500));
  auto screen = openMessages();
  ASSERT_EQ(screen->emptyDataView()->state(), RXEmptyDataView::State::FailedToLoad);
  // A message without a time, the other with one.
  answer("Moments/PollComment", poll({message("1", "", "好"), message("2", "1767600000", "赞")}));
  // Tapping the placeholder polls again, and this time the poll is answered.
  ASSERT_TRUE(driver.tap(screen->emptyDataView()));
  settle();
  EXPECT_EQ(screen->dataArray().size(), 2u);
  EXPECT_EQ(screen->emptyDataView()->state(), RXEmptyDataView::State::Hidden) << "the rows are not left under the placeholder";
  auto timeOf = [&](size_t row) {
    auto cell = std::dynamic_pointer_cast<VQFriendCircleMessageTableViewCell>(
        screen->tableView()->cellForRowAtIndexPath({0, row}));
    return cell ? cell->timeLabel->text() : "<no row>";
  };
  // An empty time leaves the label empty instead of showing a date.
  EXPECT_EQ(timeOf(0), "") << "no time rather than one of 1970";
  EXPECT_NE(timeOf(1), "");
}

TEST_F(RecentMessagesTest, ATappedMessageOpensItsPost) {
  answer("Moments/PollComment", poll({message("4", "1767600000", "好")}));
  openMessages();
  // Tapping the sender's name opens the post; its mid is the "p"-prefixed id from message().
  ASSERT_TRUE(driver.tap("王芳"));
  settle();
  auto detail = std::dynamic_pointer_cast<VQFriendCirclePostDetailViewController>(navigation->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->mid, "p4");
}

TEST(FriendCircleMessageLayout, TheCommentShowsAtMostTwoLines) {
  VQFriendCircleMessageTableViewCellModel empty;
  VQFriendCircleMessageTableViewCell::configCellData(empty);
  // An empty comment gets a 20-high label and an 89-high cell; a one-line comment gets 19 and 88,
  // so in both cases the cell is 69 more than the label.
  EXPECT_DOUBLE_EQ(empty.contentLabelHeight, 20);
  EXPECT_DOUBLE_EQ(empty.cellHeight, 89);

  VQFriendCircleMessageTableViewCellModel one;
  one.cmt_content = "好";
  VQFriendCircleMessageTableViewCell::configCellData(one);
  EXPECT_DOUBLE_EQ(one.contentLabelHeight, 19);
  EXPECT_DOUBLE_EQ(one.cellHeight, 88);

  VQFriendCircleMessageTableViewCellModel two = one, five = one;
  two.cmt_content = "一\n二";
  five.cmt_content = "一\n二\n三\n四\n五";
  VQFriendCircleMessageTableViewCell::configCellData(two);
  VQFriendCircleMessageTableViewCell::configCellData(five);
  EXPECT_GT(two.contentLabelHeight, one.contentLabelHeight);
  // Five lines measure the same as two: the label stops at two lines.
  EXPECT_DOUBLE_EQ(five.contentLabelHeight, two.contentLabelHeight);
}

}  // namespace
