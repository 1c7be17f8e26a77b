// How the three channel hosts take a failed channel request: the comments host shows the
// failed-to-load placeholder (a tap asks again only after a transport failure), the likes and
// collections hosts an overlay message.
#include <gtest/gtest.h>

#include <atomic>

#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "features/personal/VQMyCollectionViewController.h"
#include "features/personal/VQMyCommentViewController.h"
#include "features/personal/VQMyLikeViewController.h"
#include "tests/features/personal/MyListsFixture.h"

namespace {

class MyChannelHostTest : public MyListsFixture {
 protected:
  // The channel path answers `first`, then one channel; an empty `first` cuts the connection.
  void answerChannels(const std::string& path, const base::Value& first) {
    const base::Value channels =
        page(base::Value::array({{{"id", "1"}, {"name", "新闻"}, {"ca", "Personal/MyList"}, {"type", "1"}}}));
    server.on(api(path), [first, channels, n = std::make_shared<std::atomic<int>>(0)](
                             const testing_support::RecordedRequest&) {
      if (n->fetch_add(1) > 0) return testing_support::Reply::json(channels);
      if (first.is_null()) {
        auto cut = testing_support::Reply::json({{"code", 200}});
        cut.closeConnection = true;
        return cut;
      }
      return testing_support::Reply::json(first);
    });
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
  const Case cases[] = {
      {VQMyCommentViewController::kIdentifier, "Personal/BeforeMyCmtList", refusal, true, false},
      {VQMyCommentViewController::kIdentifier, "Personal/BeforeMyCmtList", base::Value(), true, true},
      {VQMyLikeViewController::kIdentifier, "Personal/BeforeMyPraiseList", refusal, false, false},
      {VQMyCollectionViewController::kIdentifier, "Personal/BeforeMyCollList", base::Value(), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.identifier) + (c.first.is_null() ? " cut" : " refused"));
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
    EXPECT_EQ(static_cast<bool>(placeholder->singleTapRecognizerBlock), c.tapAsksAgain);
    if (!c.tapAsksAgain) continue;
    ASSERT_TRUE(driver.tap(placeholder));
    settle();
    ASSERT_EQ(host->channelArray().size(), 1u);
    ASSERT_TRUE(host->listAt(0));
    EXPECT_EQ(placeholder->state(), RXEmptyDataView::State::Hidden);
    EXPECT_EQ(requestCount("Personal/MyList"), 1u);
  }
}
