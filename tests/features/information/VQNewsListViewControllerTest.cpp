#include <gtest/gtest.h>

#include <mutex>

#include "core/login/VQUserHelper.h"
#include "core/net/VQNetworkConst.h"
#include "core/store/VQRealmManager.h"
#include "core/ui/RXEmptyDataView.h"
#include "features/information/InformationScreens.h"
#include "features/information/VQActivityDetailViewController.h"
#include "features/information/VQNewsListViewController.h"
#include "features/information/VQWebDetailViewController.h"
#include "platform/base/RunLoop.h"
#include "platform/db/ObjectStore.h"
#include "platform/testing/TestServer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "widgets/VQRefreshFooterView.h"
#include "widgets/VQRefreshHeaderView.h"

using testing_support::Reply;

namespace {

base::Value rows(int from, int count, const base::Value& extra = base::Value::object()) {
  base::Value list = base::Value::array();
  for (int n = from; n < from + count; ++n) {
    base::Value row = {{"id", std::to_string(n)}, {"title", "新闻" + std::to_string(n)}, {"type", 1}};
    if (extra.is_object()) row.update(extra);
    list.push_back(row);
  }
  return list;
}

class NewsListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VQNetworkConst::setBaseURLs(server.url() + "/v3_1", server.url());
    VQUserHelper::sharedInstance().setToken("tok");
    VQNewsCellRealm::registerSchema();
    VQRealmManager::realmUpdate();
    registerInformationScreens();
    server.on("/v3_1/News/List", [this](const testing_support::RecordedRequest&) {
      std::lock_guard<std::mutex> lock(mutex);
      base::Value reply = replies.empty() ? base::Value{{"code", 200}, {"data", base::Value::array()}} : replies.front();
      if (replies.size() > 1) replies.erase(replies.begin());
      return Reply::json(reply);
    });
  }

  void queue(base::Value reply) {
    std::lock_guard<std::mutex> lock(mutex);
    replies.push_back(std::move(reply));
  }

  // The channel list on a navigation stack in the key window; its first page is requested.
  std::shared_ptr<VQNewsListViewController> open() {
    list = ui::Storyboard::instantiateAs<VQNewsListViewController>("Information", "VQNewsListViewController");
    list->model.ca = "News/List";
    list->model.type = "3";
    list->model.title = "要闻";
    navigation = ui::NavigationController::withRoot(list);
    window = ui::Window::make(ui::Screen::main().bounds());
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    base::RunLoop::main().pump();
    settle();
    return list;
  }

  // Waits for the answer to the request in flight.
  void settle() {
    ASSERT_TRUE(base::RunLoop::main().waitUntil([&] {
      return !list->refreshHeader()->isRefreshing() && !list->refreshFooter()->isRefreshing();
    }));
    base::RunLoop::main().pump();
  }

  void refresh() {
    list->refreshHeader()->beginRefreshing();
    settle();
  }

  void loadMore() {
    list->refreshFooter()->beginRefreshing();
    settle();
  }

  std::mutex mutex;
  std::vector<base::Value> replies;
  // Declared after what its handler reads, so that it stops before those go.
  testing_support::TestServer server;
  std::shared_ptr<VQNewsListViewController> list;
  std::shared_ptr<ui::NavigationController> navigation;
  std::shared_ptr<ui::Window> window;
};

}  // namespace

TEST_F(NewsListTest, PagesByPageIndexUntilAShortPageEndsTheList) {
  queue({{"code", 200}, {"data", rows(0, 20)}});
  queue({{"code", 200}, {"data", rows(20, 7)}});
  open();
  ASSERT_EQ(list->listArray().size(), 20u);
  EXPECT_EQ(list->pageIndex(), 2);
  auto first = server.requestsTo("/v3_1/News/List").front();
  EXPECT_EQ(first.formValue("token"), "tok");
  EXPECT_EQ(first.formValue("type"), "3");
  EXPECT_EQ(first.formValue("page_index"), "1");
  EXPECT_EQ(first.formValue("page_size"), "20");

  loadMore();
  EXPECT_EQ(server.lastRequest()->formValue("page_index"), "2");
  EXPECT_EQ(list->listArray().size(), 27u);
  EXPECT_EQ(list->refreshFooter()->state(), ui::RefreshState::NoMoreData);
  EXPECT_EQ(list->listArray().back().newsID, "26");
}

TEST_F(NewsListTest, ReadMarkSurvivesRefreshAndCommentCountComesBack) {
  queue({{"code", 200}, {"data", rows(0, 7)}});
  open();
  ASSERT_EQ(list->listArray().size(), 7u);
  EXPECT_EQ(list->refreshFooter()->state(), ui::RefreshState::NoMoreData);

  list->didSelectRowAtIndexPath(*list->tableView(), {0, 2});
  base::RunLoop::main().pump();
  auto detail = std::dynamic_pointer_cast<VQActivityDetailViewController>(navigation->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->newsID, "2");
  EXPECT_EQ(detail->titleString, "要闻");
  EXPECT_EQ(detail->newsOrActivityType, 1);
  EXPECT_TRUE(detail->hidesBottomBarWhenPushed());
  ASSERT_TRUE(detail->addCommentBlock);
  detail->addCommentBlock(5);
  EXPECT_EQ(list->listArray()[2].numberOfComments, 5);
  auto store = db::ObjectStore::defaultStore();
  EXPECT_EQ(store->objectForPrimaryKey<VQNewsCellRealm>("2")->numberOfComments, 5);

  // The server's copy never carries the read mark; the stored one is kept.
  refresh();
  ASSERT_EQ(list->listArray().size(), 7u);
  EXPECT_TRUE(list->listArray()[2].isRead);
  EXPECT_FALSE(list->listArray()[1].isRead);
  EXPECT_TRUE(store->objectForPrimaryKey<VQNewsCellRealm>("2")->isRead);
}

TEST_F(NewsListTest, RowWithAddressOpensTheWebPageAndIsStillMarkedRead) {
  queue({{"code", 200}, {"data", rows(0, 1, {{"outurl", "http://example.test/p"}})}});
  open();
  list->didSelectRowAtIndexPath(*list->tableView(), {0, 0});
  base::RunLoop::main().pump();
  auto web = std::dynamic_pointer_cast<VQWebDetailViewController>(navigation->topViewController());
  ASSERT_TRUE(web);
  EXPECT_EQ(web->urlString, "http://example.test/p");
  EXPECT_TRUE(list->listArray()[0].isRead);
}

TEST_F(NewsListTest, HeaderIsRebuiltOnlyForNewContentAndEmptyListShowsPlaceholderBelowIt) {
  const base::Value banner = base::Value::array({{{"id", "9"}, {"img", ""}, {"title", "横幅"}, {"type", 2}}});
  queue({{"code", 200}, {"banner", banner}, {"data", base::Value::array()}});
  queue({{"code", 200}, {"banner", banner}, {"data", base::Value::array()}});
  queue({{"code", 200}, {"bg_img", "http://example.test/bg.png"}, {"data", base::Value::array()}});
  open();
  EXPECT_EQ(list->headerBuildCount(), 1);
  EXPECT_TRUE(list->isEmptyData());
  const double W = ui::Screen::main().bounds().width();
  const double bannerHeader = W * 222 / 375 + 10;
  EXPECT_NEAR(list->tableView()->tableHeaderView()->frame().height(), bannerHeader, 1e-9);
  auto footer = list->heightForFooterInSection(*list->tableView(), 0);
  EXPECT_NEAR(*footer, std::max(200.0, list->tableView()->bounds().height() - bannerHeader), 1e-9);

  refresh();  // same banners: the header stays as it is
  EXPECT_EQ(list->headerBuildCount(), 1);
  refresh();  // no banners but a new background picture replaces the banner header
  EXPECT_EQ(list->headerBuildCount(), 2);
  EXPECT_EQ(list->backgoundImageStr(), "http://example.test/bg.png");
  EXPECT_NEAR(list->tableView()->tableHeaderView()->frame().height(), W * 125 / 375 + 10, 1e-9);
}

TEST_F(NewsListTest, FourButtonsMakeTwoRowsOfTheGrid) {
  base::Value buttons = base::Value::array();
  for (int i = 0; i < 4; ++i) buttons.push_back({{"ca", "Study/List"}, {"img", ""}, {"title", "按钮"}});
  queue({{"code", 200}, {"button", buttons}, {"data", rows(0, 3)}});
  open();
  const double W = ui::Screen::main().bounds().width();
  EXPECT_NEAR(list->tableView()->tableHeaderView()->frame().height(), 2 * ((W - 1) / 3 + 0.5) + 10, 1e-9);
  EXPECT_EQ(list->buttonsArray().size(), 4u);
}

TEST_F(NewsListTest, FailuresKeepRowsAndOfferRetry) {
  queue({{"code", 200}, {"data", rows(0, 20)}});
  queue({{"code", 500}, {"msg", "服务器忙"}});
  open();
  loadMore();  // a server error keeps the rows of earlier pages
  EXPECT_EQ(list->listArray().size(), 20u);
  EXPECT_EQ(list->pageIndex(), 2);

  server.stop();
  loadMore();  // a transport failure offers to load the same page again
  EXPECT_EQ(list->listArray().size(), 20u);
  EXPECT_EQ(list->pageIndex(), 2);
  EXPECT_EQ(list->refreshFooter()->titleForState(ui::RefreshState::Idle), VQRefreshFooterView::kRetryText);
}

TEST_F(NewsListTest, TransportFailureWithoutRowsShowsFailedToLoadWhoseTapRetries) {
  server.stop();
  open();
  ASSERT_TRUE(list->emptyDataView());
  EXPECT_FALSE(list->emptyDataView()->isHidden());
  ASSERT_TRUE(list->emptyDataView()->singleTapRecognizerBlock);
}
