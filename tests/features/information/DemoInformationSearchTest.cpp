// The demo server's search: the signed-in user's search answer and a section's pages, through the
// search screen and its "more" list.
#include <gtest/gtest.h>

#include "demo/DemoServer.h"
#include "demo/DemoState.h"
#include "features/information/VQInformationSearchNewsListViewController.h"
#include "features/information/VQInformationSearchViewController.h"
#include "platform/base/Device.h"
#include "tests/features/information/InformationSearchFixture.h"
#include "tests/support/BundledDemo.h"
#include "widgets/VQRefreshFooterView.h"

using namespace search_test;

namespace {

// Every test gets its own demo server, started in the constructor and signed into before the body
// runs.
class DemoInformationSearchTest : public SearchTest {
 protected:
  DemoInformationSearchTest()
      : demo(testing_support::bundledDemoOptions()) {
    // The sign-in is only expected, so a failed sign-in is reported while the test body still
    // runs.
    EXPECT_TRUE(testing_support::signInToDemo(demo));
  }

  testing_support::DemoServer demo;
};

TEST_F(DemoInformationSearchTest, SearchAnswerAndMorePagesOfTheNewsSection) {
  ASSERT_TRUE(demo.isRunning());
  auto screen = ui::Storyboard::instantiateAs<VQInformationSearchViewController>("Information",
                                                                                 "VQInformationSearchViewController");
  push(screen);
  // The test waits for the screen's backgroundView before typing, so the keyword reaches a screen
  // that has been built.
  ASSERT_TRUE(driver.waitUntil([&] { return screen->backgroundView.lock() != nullptr; }));
  ASSERT_TRUE(driver.typeText("学习"));
  driver.pressReturn();
  ASSERT_TRUE(driver.waitUntil([&] { return !screen->searchResultArray.empty(); }));
  const auto& rows = screen->searchResultArray;
  ASSERT_EQ(rows.size(), 9u);  // news: header, 3 hits, more; activities: header and its 3 hits
  EXPECT_EQ(rows[0].headerTitle, "新闻");
  EXPECT_EQ(rows[4].footerTitle, "查看更多新闻");
  EXPECT_EQ(rows[5].headerTitle, "活动");
  // Row 2 is the first news hit, and its url is built from the demo server's own address.
  EXPECT_EQ(rows[2].url, demo.url() + "/files/welcome.html");

  ASSERT_TRUE(driver.tap("查看更多新闻"));
  driver.pump();
  // Tapping the footer title pushes the news section's "more" list, which should now be at the top
  // of the navigation stack.
  auto list = std::dynamic_pointer_cast<VQInformationSearchNewsListViewController>(nav->topViewController());
  ASSERT_TRUE(list);
  // The more list loads 20 results; one scroll to the footer brings the last 5, so the 25th has
  // sID 1025 and the footer shows NoMoreData.
  ASSERT_TRUE(driver.waitUntil([&] { return list->listArray.size() == 20; }));
  settle();
  ASSERT_TRUE(driver.scrollToFooter(*list->tableView.lock()));
  ASSERT_TRUE(driver.waitUntil([&] { return list->listArray.size() == 25; }));
  settle();
  EXPECT_EQ(list->listArray.back().sID, "1025");
  EXPECT_EQ(list->refreshFooter()->state(), ui::RefreshState::NoMoreData);
}

TEST_F(DemoInformationSearchTest, SearchWithoutAValidTokenIsSignedOut) {
  ASSERT_TRUE(demo.isRunning());
  std::optional<base::Value> reply;
  // The request goes straight through the shared networking with a token the demo does not know,
  // and the demo answers with code 1003.
  VQNetworking::sharedInstance().POST("Search/List", {{"token", "stale"}, {"keyword", "学习"}},
                                      [&](const auto&, const base::Value& r) { reply = r; });
  ASSERT_TRUE(driver.waitUntil([&] { return reply.has_value(); }));
  EXPECT_EQ(base::intValue(*reply, "code"), 1003);
}

}  // namespace
