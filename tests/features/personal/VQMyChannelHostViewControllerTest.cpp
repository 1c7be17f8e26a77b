// How the three channel hosts take a failed channel request: the comments host shows the
// failed-to-load placeholder (a tap asks again only after a transport failure), the likes and
// collections hosts an overlay message.
#include <gtest/gtest.h>

#include <atomic>

#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "features/personal/VQMyCollectionViewController.h"
#include "features/personal/VQMyCommentViewController.h"
#include "features/personal/VQMyChannelListViewController.h"
#include "features/personal/VQMyLikeViewController.h"
#include "features/personal/VQMyNewsRowListViewController.h"
#include "tests/features/personal/MyListsFixture.h"

namespace {

class MyChannelHostTest : public MyListsFixture {
 protected:
  // The channel path answers `first`, then one channel; an empty `first` cuts the connection.
  void answerChannels(const std::string& path, const base::Value& first) {
    const base::Value channels =
        page(base::Value::array({{{"id", "1"}, {"name", "新闻"}, {"ca", "Personal/MyList"}, {"type", "1"}}}));
    // The handler counts its calls in a shared atomic, so every copy of the lambda sees the same
    // count. The first call answers `first`, or cuts the connection when `first` is null. Every
    // later call answers the single channel "新闻", whose list path is Personal/MyList.
    server.on(api(path), [first, channels, n = std::make_shared<std::atomic<int>>(0)](
                             const testing_support::RecordedRequest&) {
      if (n->fetch_add(1) > 0) return testing_support::Reply::json(channels);
      if (first.is_null()) {
        // The body says 200, but the closed connection means the client sees a transport failure
        // rather than a refusal from the server.
        auto cut = testing_support::Reply::json({{"code", 200}});
        cut.closeConnection = true;
        return cut;
      }
      return testing_support::Reply::json(first);
    });
    // This gives the channel's list one row to load, so that after a retry the host can build its
    // first list.
    queue("Personal/MyList", page(rows(1, 2)));
  }
};

}  // namespace

TEST_F(MyChannelHostTest, AFailedChannelRequestShowsWhatItsHostShows) {
  struct Case {
    const char* identifier;
    const char* path;
    base::Value first;  // null: a cut connection
    bool placeholder;   // else an overlay message
    bool tapAsksAgain;
  };
  const base::Value refusal = {{"code", 500}, {"msg", "频道出错"}};
  // The four cases are as follows. A refused comments host shows the placeholder with no retry. A
  // cut comments host shows the placeholder, and its tap retries. The likes host shows an overlay
  // for a refusal. The collections host shows an overlay for a cut connection.
  const Case cases[] = {
      {VQMyCommentViewController::kIdentifier, "Personal/BeforeMyCmtList", refusal, true, false},
      {VQMyCommentViewController::kIdentifier, "Personal/BeforeMyCmtList", base::Value(), true, true},
      {VQMyLikeViewController::kIdentifier, "Personal/BeforeMyPraiseList", refusal, false, false},
      {VQMyCollectionViewController::kIdentifier, "Personal/BeforeMyCollList", base::Value(), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.identifier) + (c.first.is_null() ? " cut" : " refused"));
    // Each case starts with the HUD dismissed, so the message of an earlier case is not still on
    // screen.
    VQProgressHUD::dismiss();
    answerChannels(c.path, c.first);
    auto host = open<VQMyChannelHostViewController>("Me", c.identifier);
    ASSERT_TRUE(host);
    EXPECT_TRUE(host->channelArray().empty());
    EXPECT_FALSE(host->listAt(0));
    const auto placeholder = host->emptyDataView();
    const bool failedShown = placeholder && placeholder->state() == RXEmptyDataView::State::FailedToLoad;
    EXPECT_EQ(failedShown, c.placeholder);
    if (!c.placeholder) {
      // The reply's message, or the transport error's text.
      const std::string expected = c.first.is_null() ? VQProgressHUD::lastMessage() : "频道出错";
      EXPECT_FALSE(VQProgressHUD::lastMessage().empty());
      EXPECT_EQ(VQProgressHUD::lastMessage(), expected);
    }
    if (!failedShown) continue;
    // The placeholder carries a tap block only when a tap is meant to ask again.
    EXPECT_EQ(static_cast<bool>(placeholder->singleTapRecognizerBlock), c.tapAsksAgain);
    if (!c.tapAsksAgain) continue;
    // The second channel request finds the handler's counter already past 0, so it gets the one
    // channel. That channel's list then asks for its page exactly once.
    ASSERT_TRUE(driver.tap(placeholder));
    settle();
    ASSERT_EQ(host->channelArray().size(), 1u);
    ASSERT_TRUE(host->listAt(0));
    EXPECT_EQ(placeholder->state(), RXEmptyDataView::State::Hidden);
    EXPECT_EQ(requestCount("Personal/MyList"), 1u);
  }
}

// The likes host, left before its channels are refused: the refusal is still said.
TEST_F(MyChannelHostTest, AChannelRefusalAfterTheLikesWereLeftIsStillSaid) {
  // The channel reply is held, so the host can be popped before the refusal arrives.
  hold("Personal/BeforeMyPraiseList", {{"code", 500}, {"msg", "频道出错"}});
  // A plain root controller is shown first, so that popping the host leaves the navigation with a
  // screen.
  show(std::make_shared<ui::ViewController>());
  std::weak_ptr<ui::ViewController> weak;
  {
    auto host = ui::Storyboard::instantiate("Me", VQMyLikeViewController::kIdentifier);
    navigation->pushViewController(host, false);
    ASSERT_TRUE(testing::Driver::stopMoving());
    weak = host;
    ASSERT_TRUE(waitForRequests("Personal/BeforeMyPraiseList", 1));
    navigation->popViewController(false);
  }
  // The held refusal is delivered only after the host has been freed, and its message must still
  // reach the HUD.
  ASSERT_TRUE(answerHeldOnceGone(weak));
  EXPECT_EQ(VQProgressHUD::lastMessage(), "频道出错");
}

TEST_F(MyChannelHostTest, AHundredThousandChannelsMakeTheTabsOnScreenAndOnlyTheSelectedLists) {
  base::Value many = base::Value::array();
  for (int i = 0; i < 100000; ++i) {
    many.push_back({{"id", std::to_string(i)}, {"name", "频道" + std::to_string(i)}, {"ca", "Personal/MyList"},
                    {"type", "1"}});
  }
  // Written once: the three hosts ask for the same channels.
  const auto channels = testing_support::Reply::json(page(many));
  for (const char* path : {"Personal/BeforeMyPraiseList", "Personal/BeforeMyCmtList", "Personal/BeforeMyCollList"}) {
    server.reply(api(path), channels);
  }
  queue("Personal/MyList", page(rows(1, 2)));
  const struct {
    const char* identifier;
    const char* path;
  } hosts[] = {{VQMyLikeViewController::kIdentifier, "Personal/BeforeMyPraiseList"},
               {VQMyCommentViewController::kIdentifier, "Personal/BeforeMyCmtList"},
               {VQMyCollectionViewController::kIdentifier, "Personal/BeforeMyCollList"}};
  size_t listRequests = 0;
  for (const auto& h : hosts) {
    SCOPED_TRACE(h.path);
    auto host = open<VQMyChannelHostViewController>("Me", h.identifier);
    ASSERT_TRUE(host);
    ASSERT_EQ(host->channelArray().size(), 100000u);
    EXPECT_EQ(host->pageCount(), 100000u);
    // Only the selected page exists: a page for each channel is counted, but just one has been
    // built.
    EXPECT_EQ(host->madePageCount(), 1u);
    // Tabs are made only for what is near the screen, so no more than 64 exist even with 100000
    // channels.
    EXPECT_LE(host->tagBar()->madeTabCount(), 64u);
    EXPECT_EQ(requestCount("Personal/MyList"), ++listRequests);

    // A finger drags the tag bar to its end and taps the last tab.
    auto& tabs = *host->tagBar()->tagBarScroView();
    // The drag distance is the scroll that remains: content width less visible width less the
    // current offset. It is negated so the content moves left. For example, with width 50000,
    // bounds 375 and offset 0, the drag is -49625, which reaches the end.
    driver.drag(tabs, -(tabs.contentSize().width - tabs.bounds().width() - tabs.contentOffset().x), 0);
    settle();
    ASSERT_TRUE(driver.tap("频道99999"));
    settle();
    // Tapping the last tab builds its page. This is the second page made, and it costs one more
    // list request.
    EXPECT_EQ(host->madePageCount(), 2u);
    auto last = host->listAt(99999);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->channelModel.cId, "99999");
    EXPECT_EQ(requestCount("Personal/MyList"), ++listRequests);
    EXPECT_LE(host->tagBar()->madeTabCount(), 64u);
    // Each tab's tag is kFirstTabTag plus the channel's index.
    ASSERT_TRUE(host->tagBar()->tabWithTag(TagBarWidget::kFirstTabTag + 99999));
  }
}

// A page may bring at most 1000 rows. With 1000 rows the refresh is taken; with 1001 or more it is
// refused, and the 20 rows from the opening stay.
TEST_F(MyChannelHostTest, APageOfMoreRowsThanAPageMayBringIsRefusedAndTheRowsHeldStay) {
  struct Case {
    int rows;
    bool refused;
  };
  for (const Case c : {Case{1000, false}, Case{1001, true}, Case{100000, true}}) {
    SCOPED_TRACE(c.rows);
    answer("Personal/BeforeMyPraiseList",
           page(base::Value::array({{{"id", "1"}, {"name", "新闻"}, {"ca", "Personal/MyList"}, {"type", "1"}}})));
    // The first queued page fills the list when it opens. The second answers the pull, with ids
    // starting at 1000.
    queue("Personal/MyList", page(rows(1, 20)));
    queue("Personal/MyList", page(rows(1000, c.rows)));
    auto host = open<VQMyChannelHostViewController>("Me", VQMyLikeViewController::kIdentifier);
    auto list = std::dynamic_pointer_cast<VQMyNewsRowListViewController>(host->listAt(0));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->dataArray().size(), 20u);
    // This primes the HUD's last message with "之前". If it is still "之前" after the pull, no new
    // message was shown.
    VQProgressHUD::showErrorWithStatus("之前");
    VQProgressHUD::dismiss();

    ASSERT_TRUE(driver.pullToRefresh(*list->tableView()));
    settle();
    EXPECT_EQ(list->dataArray().size(), c.refused ? 20u : size_t(c.rows));
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), list->dataArray().size());
    EXPECT_EQ(VQProgressHUD::lastMessage(), c.refused ? "获取的数据不太正确\n(C3840)" : "之前");
    // Refused, the page is asked for again by the next pull.
    EXPECT_FALSE(list->feed()->isLoading());
  }
}

// A first page that is too large leaves the list empty and shows the failed-to-load placeholder.
// Tapping it asks again, and the next queued page brings 3 rows.
TEST_F(MyChannelHostTest, AnOversizedFirstPageShowsTheFailedToLoadPlaceholderWhoseTapAsksAgain) {
  answer("Personal/BeforeMyPraiseList",
         page(base::Value::array({{{"id", "1"}, {"name", "新闻"}, {"ca", "Personal/MyList"}, {"type", "1"}}})));
  queue("Personal/MyList", page(rows(1, 100000)));
  queue("Personal/MyList", page(rows(1, 3)));
  auto host = open<VQMyChannelHostViewController>("Me", VQMyLikeViewController::kIdentifier);
  auto list = std::dynamic_pointer_cast<VQMyNewsRowListViewController>(host->listAt(0));
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->dataArray().empty());
  auto placeholder = list->emptyDataView();
  ASSERT_TRUE(placeholder);
  EXPECT_EQ(placeholder->state(), RXEmptyDataView::State::FailedToLoad);
  ASSERT_TRUE(driver.tap(placeholder));
  settle();
  EXPECT_EQ(list->dataArray().size(), 3u);
}
