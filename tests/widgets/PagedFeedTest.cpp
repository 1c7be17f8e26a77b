#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RefreshListFixture.h"
#include "widgets/PagedFeed.h"

namespace {

using Page = PagedFeed::Page;

// A list that pages through a feed as the screens do: the feed's requests are kept until the test
// answers them, in any order; an answer replaces or appends rows named "r1", "r2", ...
struct FeedList {
  std::shared_ptr<ui::TableView> table =
      std::make_shared<ui::TableView>(ui::Screen::main().bounds(), ui::TableViewStyle::Plain);
  std::shared_ptr<ui::Window> window = showInKeyWindow(table);
  std::shared_ptr<RowsSource> source = std::make_shared<RowsSource>();
  std::shared_ptr<PagedFeed> feed;
  std::vector<Page> asked;
  std::vector<std::string> rows;
  int nextRow = 1;
  testing::Driver driver;

  explicit FeedList(PagedFeed::Options options = {}) : feed(PagedFeed::make(std::move(options))) {
    table->setDataSource(source);
    feed->install(*table);
    feed->load = [this](const Page& page) { asked.push_back(page); };
    table->reloadData();
    testing::Driver::layout();
  }

  // The owner's reply handler, wrapped as every list wraps it.
  void answer(const Page& page, size_t count) {
    feed->answering(page, [this, page, count] {
      if (page.replaces()) rows.clear();
      for (size_t i = 0; i < count; ++i) rows.push_back("r" + std::to_string(nextRow++));
      feed->arrived(page, count, rows.size(), rows.empty() ? std::string() : rows.back());
      show();
    })();
  }
  void fail(const Page& page) {
    feed->answering(page, [this, page] { feed->failed(page); })();
  }
  void show() {
    source->rows = rows.size();
    table->reloadData();
    testing::Driver::layout();
  }

  // A person's gestures: pulling the list down from its top, and scrolling to its end.
  void pull() {
    table->setContentOffset({0, 0});
    driver.drag(*table, 0, 140);
    testing::Driver::advance(1);
  }
  void scrollToEnd() {
    driver.scrollBy(*table, table->contentSize().height);
    testing::Driver::advance(1);
  }
  std::string footerText() const { return feed->footer()->stateLabel().text(); }
};

}  // namespace

TEST(PagedFeedTest, PagesByTheLastRowOrTheNumberUntilAShortPage) {
  struct Case {
    PagedFeed::Options options;
    std::string firstID, secondID;
    int firstIndex, secondIndex;
  };
  const Case cases[] = {
      {{.paging = PagedFeed::Paging::LastID, .pageSize = 20}, "0", "r20", 1, 1},
      {{.paging = PagedFeed::Paging::LastID, .pageSize = 20, .firstID = ""}, "", "r20", 1, 1},
      {{.paging = PagedFeed::Paging::PageIndex, .pageSize = 20}, "0", "0", 1, 2},
      {{.paging = PagedFeed::Paging::PageIndex, .pageSize = 20, .firstIndex = 0}, "0", "0", 0, 1},
  };
  for (const auto& c : cases) {
    FeedList list(c.options);
    list.pull();
    ASSERT_EQ(list.asked.size(), 1u);
    EXPECT_TRUE(list.asked[0].replaces());
    EXPECT_EQ(list.asked[0].lastID, c.firstID);
    EXPECT_EQ(list.asked[0].index, c.firstIndex);
    EXPECT_EQ(list.feed->header()->state(), ui::RefreshState::Refreshing);
    list.answer(list.asked[0], 20);
    EXPECT_EQ(list.feed->header()->state(), ui::RefreshState::Idle);

    list.scrollToEnd();
    ASSERT_EQ(list.asked.size(), 2u);
    EXPECT_FALSE(list.asked[1].replaces());
    EXPECT_EQ(list.asked[1].lastID, c.secondID);
    EXPECT_EQ(list.asked[1].index, c.secondIndex);
    EXPECT_EQ(list.footerText(), "正在加载...");
    list.answer(list.asked[1], 7);
    EXPECT_EQ(list.rows.size(), 27u);
    EXPECT_TRUE(list.feed->hasEnded());
    EXPECT_EQ(list.footerText(), "已无更多信息");

    // After the last page nothing more is asked for, until a pull starts over.
    list.scrollToEnd();
    list.feed->loadMore();
    list.feed->retry();
    EXPECT_EQ(list.asked.size(), 2u);
    list.pull();
    ASSERT_EQ(list.asked.size(), 3u);
    EXPECT_TRUE(list.asked[2].replaces());
    EXPECT_EQ(list.footerText(), "查看更多信息");
    list.answer(list.asked[2], 20);
    EXPECT_EQ(list.rows.size(), 20u);
    EXPECT_EQ(list.rows.front(), "r28");
  }
}

TEST(PagedFeedTest, AHeldReplyToAnOlderRequestChangesNothing) {
  FeedList list;
  list.feed->beginRefreshing();
  testing::Driver::advance(1);
  ASSERT_EQ(list.asked.size(), 1u);
  // A filter changes while the first page is on its way: the newer request goes out at once.
  list.feed->beginRefreshing();
  testing::Driver::advance(1);
  ASSERT_EQ(list.asked.size(), 2u);
  EXPECT_TRUE(list.feed->isLoading());

  list.answer(list.asked[0], 20);  // held back until now
  EXPECT_TRUE(list.rows.empty());
  EXPECT_TRUE(list.feed->isLoading());
  EXPECT_EQ(list.feed->header()->state(), ui::RefreshState::Refreshing);
  list.answer(list.asked[1], 3);
  EXPECT_EQ(list.rows, (std::vector<std::string>{"r1", "r2", "r3"}));
  EXPECT_EQ(list.feed->header()->state(), ui::RefreshState::Idle);
  // A second answer to the same request is no answer either.
  list.answer(list.asked[1], 3);
  EXPECT_EQ(list.rows.size(), 3u);

  // A feed gone with its list leaves the reply nothing to do.
  auto orphan = list.feed->answering(list.asked[1], [] { ADD_FAILURE() << "ran for a feed that is gone"; });
  list.feed.reset();
  orphan();
}

// What the reply to a superseded request still does (say why it failed) runs in place of the owner's
// handling of the newest: after a newer request, a cancel, or once the feed is gone.
TEST(PagedFeedTest, AReplyToASupersededRequestGoesToWhatItStillSays) {
  FeedList list;
  std::vector<std::string> heard;
  auto reply = [&](const Page& page) {
    return list.feed->answering(page, [&] { heard.push_back("newest"); }, [&] { heard.push_back("superseded"); });
  };
  list.pull();
  list.answer(list.asked[0], 20);
  list.scrollToEnd();
  ASSERT_EQ(list.asked.size(), 2u);
  auto loadMore = reply(list.asked[1]);
  list.pull();
  ASSERT_EQ(list.asked.size(), 3u);
  auto pull = reply(list.asked[2]);
  loadMore();
  EXPECT_EQ(heard, (std::vector<std::string>{"superseded"}));
  EXPECT_TRUE(list.feed->isLoading()) << "the pull's page is still awaited";
  EXPECT_EQ(list.feed->header()->state(), ui::RefreshState::Refreshing);
  pull();
  EXPECT_EQ(heard, (std::vector<std::string>{"superseded", "newest"}));

  list.feed->beginRefreshing();
  testing::Driver::advance(1);
  auto cancelled = reply(list.asked.back());
  list.feed->cancel();
  cancelled();
  EXPECT_EQ(heard.back(), "superseded");

  list.feed->refresh();
  auto orphan = reply(list.asked.back());
  list.feed.reset();
  orphan();
  EXPECT_EQ(heard.back(), "superseded");
  EXPECT_EQ(heard.size(), 4u);
}

TEST(PagedFeedTest, ARefreshDuringALoadMoreWinsAndTheLoadMoreIsDropped) {
  FeedList list;
  list.pull();
  list.answer(list.asked[0], 20);
  list.scrollToEnd();
  ASSERT_EQ(list.asked.size(), 2u);
  EXPECT_TRUE(list.feed->footer()->isRefreshing());

  list.pull();
  ASSERT_EQ(list.asked.size(), 3u);
  EXPECT_TRUE(list.asked[2].replaces());
  EXPECT_FALSE(list.feed->footer()->isRefreshing());  // the load-more's spinner stops
  list.answer(list.asked[1], 20);                      // the old list's second page
  EXPECT_EQ(list.rows.size(), 20u);
  EXPECT_EQ(list.rows.back(), "r20");
  list.answer(list.asked[2], 20);
  EXPECT_EQ(list.rows.front(), "r21");
  EXPECT_EQ(list.rows.size(), 20u);

  // The next page follows the new list.
  list.scrollToEnd();
  ASSERT_EQ(list.asked.size(), 4u);
  EXPECT_EQ(list.asked[3].lastID, "r40");
}

TEST(PagedFeedTest, AnEmptyFirstPageEndsTheListOrAsksAgainAsTheListSays) {
  struct Case {
    PagedFeed::Options options;
    bool ends;
    std::string footer;
  };
  const Case cases[] = {
      {{.emptyPage = PagedFeed::EmptyPage::Ends}, true, "已无更多信息"},
      {{.emptyPage = PagedFeed::EmptyPage::AsksAgain}, false, "查看更多信息"},
      {{.paging = PagedFeed::Paging::PageIndex, .emptyPage = PagedFeed::EmptyPage::AsksAgain}, false, "查看更多信息"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.footer);
    FeedList list(c.options);
    list.pull();
    list.answer(list.asked[0], 0);
    EXPECT_TRUE(list.rows.empty());
    EXPECT_EQ(list.feed->hasEnded(), c.ends);
    EXPECT_TRUE(list.feed->cameBackShort());
    EXPECT_EQ(list.footerText(), c.footer);
    EXPECT_FALSE(list.feed->footer()->isRefreshing());
    // A drag at the end of the empty list asks for the first page again, or for nothing.
    list.driver.drag(*list.table, 0, -80);
    testing::Driver::advance(1);
    if (c.ends) {
      EXPECT_EQ(list.asked.size(), 1u);
      EXPECT_FALSE(list.feed->footer()->isRefreshing());
      continue;
    }
    ASSERT_EQ(list.asked.size(), 2u);
    EXPECT_TRUE(list.asked[1].replaces());
    EXPECT_EQ(list.asked[1].lastID, list.asked[0].lastID);
    EXPECT_EQ(list.asked[1].index, list.asked[0].index);
    EXPECT_TRUE(list.feed->footer()->isRefreshing());  // the footer's own load shows its spinner
    list.answer(list.asked[1], 20);
    EXPECT_EQ(list.rows.size(), 20u);
    EXPECT_FALSE(list.feed->cameBackShort());
    EXPECT_EQ(list.footerText(), "查看更多信息");
    // A short later page ends the list that now holds rows.
    list.scrollToEnd();
    ASSERT_EQ(list.asked.size(), 3u);
    list.answer(list.asked[2], 0);
    EXPECT_TRUE(list.feed->hasEnded());
    EXPECT_EQ(list.footerText(), "已无更多信息");
  }
}

TEST(PagedFeedTest, TheFooterSaysWhatTheListSaysAfterAFailure) {
  struct Case {
    PagedFeed::Options options;
    std::string footer;
  };
  const Case cases[] = {
      {{.offersRetry = true}, "点击重新加载"},
      {{.offersRetry = false}, "查看更多信息"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.footer);
    FeedList list(c.options);
    list.pull();
    list.answer(list.asked[0], 20);
    list.scrollToEnd();
    ASSERT_EQ(list.asked.size(), 2u);
    list.fail(list.asked[1]);
    EXPECT_FALSE(list.feed->footer()->isRefreshing());
    EXPECT_EQ(list.footerText(), c.footer);
    // A refresh leaves the footer's text as it is; only the footer's own load puts it back.
    list.pull();
    list.answer(list.asked[2], 20);
    EXPECT_EQ(list.footerText(), c.footer);
    list.scrollToEnd();
    ASSERT_EQ(list.asked.size(), 4u);
    EXPECT_EQ(list.asked[3].lastID, "r40");
    list.answer(list.asked[3], 20);
    EXPECT_EQ(list.footerText(), "查看更多信息");
  }
}

TEST(PagedFeedTest, AFailureUnderAnEmptyListLeavesTheControlsToTheNextAnswerWhereTheListSaysSo) {
  for (const bool waits : {false, true}) {
    SCOPED_TRACE(waits);
    FeedList list({.waitsWhenEmptyFails = waits});
    list.pull();
    list.fail(list.asked[0]);
    EXPECT_FALSE(list.feed->isLoading());
    EXPECT_EQ(list.feed->header()->isRefreshing(), waits);
    // The placeholder asks again; its answer puts the header at rest.
    list.feed->retry();
    ASSERT_EQ(list.asked.size(), 2u);
    EXPECT_TRUE(list.asked[1].replaces());
    list.answer(list.asked[1], 3);
    EXPECT_FALSE(list.feed->header()->isRefreshing());
    EXPECT_EQ(list.footerText(), "已无更多信息");
    // With rows held a failure always ends the refreshing.
    list.pull();
    list.fail(list.asked[2]);
    EXPECT_FALSE(list.feed->header()->isRefreshing());
  }
  // Rows added outside a page (a comment sent to an empty list) count as held.
  FeedList list({.waitsWhenEmptyFails = true});
  list.pull();
  list.answer(list.asked[0], 0);
  list.feed->rowsChanged(1);
  list.scrollToEnd();
  ASSERT_EQ(list.asked.size(), 2u);
  list.fail(list.asked[1]);
  EXPECT_FALSE(list.feed->footer()->isRefreshing());
  EXPECT_EQ(list.footerText(), "点击重新加载");
}

TEST(PagedFeedTest, TheOpeningPageMayGoWithItsOwnKey) {
  FeedList list({.firstID = "0", .openingID = ""});
  EXPECT_EQ(list.feed->next().lastID, "");
  list.feed->refresh();
  ASSERT_EQ(list.asked.size(), 1u);
  EXPECT_EQ(list.asked[0].lastID, "");
  // Refused: the same opening page is asked again.
  list.feed->answering(list.asked[0], [&] { list.feed->refused(list.asked[0]); })();
  list.feed->retry();
  ASSERT_EQ(list.asked.size(), 2u);
  EXPECT_EQ(list.asked[1].lastID, "");
  list.answer(list.asked[1], 0);
  list.scrollToEnd();
  list.driver.drag(*list.table, 0, -80);
  testing::Driver::advance(1);
  ASSERT_EQ(list.asked.size(), 3u);
  EXPECT_EQ(list.asked[2].lastID, "");
  list.answer(list.asked[2], 0);
  // A pull starts over with the refresh's key.
  list.pull();
  ASSERT_EQ(list.asked.size(), 4u);
  EXPECT_EQ(list.asked[3].lastID, "0");
}

TEST(PagedFeedTest, AFailedPageIsAskedForAgain) {
  FeedList list;
  list.pull();
  list.fail(list.asked[0]);
  EXPECT_EQ(list.feed->header()->state(), ui::RefreshState::Idle);
  // The list's placeholder asks again: the same first page.
  list.feed->retry();
  ASSERT_EQ(list.asked.size(), 2u);
  EXPECT_TRUE(list.asked[1].replaces());
  list.answer(list.asked[1], 20);

  list.scrollToEnd();
  ASSERT_EQ(list.asked.size(), 3u);
  list.fail(list.asked[2]);
  EXPECT_EQ(list.footerText(), "点击重新加载");
  EXPECT_FALSE(list.feed->hasEnded());
  EXPECT_EQ(list.feed->next().lastID, "r20");
  // A tap on the footer's text asks for the page that failed.
  ASSERT_TRUE(list.driver.tap("点击重新加载"));
  testing::Driver::advance(1);
  ASSERT_EQ(list.asked.size(), 4u);
  EXPECT_EQ(list.asked[3].lastID, "r20");
  EXPECT_FALSE(list.asked[3].replaces());
  list.answer(list.asked[3], 20);
  EXPECT_EQ(list.rows.size(), 40u);
  EXPECT_EQ(list.footerText(), "查看更多信息");
}

TEST(PagedFeedTest, OneRequestAtATimeAndARefusedPageKeepsItsKey) {
  FeedList list({.paging = PagedFeed::Paging::PageIndex, .pageSize = 10});
  list.pull();
  list.answer(list.asked[0], 10);
  list.scrollToEnd();
  ASSERT_EQ(list.asked.size(), 2u);
  // While the page loads, neither another load-more nor a retry asks again.
  list.feed->loadMore();
  list.feed->retry();
  EXPECT_EQ(list.asked.size(), 2u);
  EXPECT_TRUE(list.feed->footer()->isRefreshing());

  list.feed->answering(list.asked[1], [&] { list.feed->refused(list.asked[1]); })();
  EXPECT_FALSE(list.feed->isLoading());
  EXPECT_FALSE(list.feed->footer()->isRefreshing());
  list.feed->loadMore();
  ASSERT_EQ(list.asked.size(), 3u);
  EXPECT_EQ(list.asked[2].index, 2);

  // A list that gives way to another drops what is out for it.
  list.feed->cancel();
  EXPECT_FALSE(list.feed->footer()->isRefreshing());
  list.answer(list.asked[2], 10);
  EXPECT_EQ(list.rows.size(), 10u);
  // A page size named by the replies; 0 never ends the list.
  list.feed->setPageSize(0);
  list.feed->loadMore();
  list.answer(list.asked[3], 3);
  EXPECT_FALSE(list.feed->hasEnded());
  EXPECT_EQ(list.feed->next().index, 3);
}

TEST(PagedFeedTest, APageOfMoreRowsThanAPageMayBringFailsBeforeAnyOfItIsTaken) {
  // Rows as a reply brings them, at its "data" or under another key.
  const auto reply = [](size_t count, const char* key = "data") {
    base::Value rows = base::Value::array();
    for (size_t i = 0; i < count; ++i) rows.push_back(base::Value::object());
    return base::Value{{"code", 200}, {key, rows}};
  };
  struct Case {
    base::Value reply;
    const char* key;
    bool accepted;
  };
  const Case cases[] = {
      {reply(PagedFeed::kMostRowsPerPage), "data", true},
      {reply(PagedFeed::kMostRowsPerPage + 1), "data", false},
      {reply(100000), "data", false},
      {reply(100000, "result"), "result", false},
      {reply(100000, "result"), "data", true},  // not the rows asked about
      {{{"code", 200}, {"data", "no list"}}, "data", true},
      {{{"code", 500}}, "data", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.dump().substr(0, 60) + " at " + c.key);
    FeedList list;
    list.pull();
    list.answer(list.asked[0], 20);
    list.scrollToEnd();
    ASSERT_EQ(list.asked.size(), 2u);
    const Page page = list.asked[1];

    std::vector<base::Error> failures;
    bool accepted = false;
    list.feed->answering(page, [&] {
      accepted = list.feed->accepts(page, c.reply, [&](const base::Error& error) { failures.push_back(error); },
                                    c.key);
    })();
    EXPECT_EQ(accepted, c.accepted);
    if (c.accepted) {
      EXPECT_TRUE(failures.empty());
      EXPECT_TRUE(list.feed->isLoading());  // the owner goes on to take the page in
      continue;
    }
    // Failed as a page that could not be read: the rows held stay, the footer offers the same page.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].code, 3840);
    EXPECT_EQ(list.rows.size(), 20u);
    EXPECT_FALSE(list.feed->isLoading());
    EXPECT_FALSE(list.feed->hasEnded());
    EXPECT_EQ(list.footerText(), "点击重新加载");
    ASSERT_TRUE(list.driver.tap("点击重新加载"));
    testing::Driver::advance(1);
    ASSERT_EQ(list.asked.size(), 3u);
    EXPECT_EQ(list.asked[2].lastID, "r20");
    EXPECT_FALSE(list.asked[2].replaces());
  }
}
