#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>

#include "core/store/VQRealmManager.h"
#include "core/ui/VQScreenNames.h"
#include "core/ui/VQStudyHomeProperties.h"
#include "core/ui/RXEmptyDataView.h"
#include "features/information/InformationScreens.h"
#include "features/information/VQActivityDetailViewController.h"
#include "features/information/VQNewsListViewController.h"
#include "features/information/VQWebDetailViewController.h"
#include "features/shared/VQNewsListTableViewCell.h"
#include "platform/services/Analytics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/db/ObjectStore.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/RecordingContext.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/TableView.h"
#include "tests/support/ScreenHarness.h"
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

base::Value page(int from, int count) { return {{"code", 200}, {"data", rows(from, count)}}; }

// The channel "要闻": the server answers the list requests in the order queued (the last reply
// repeats); a request for the held page waits on the server until the test releases it.
class NewsListTest : public ScreenHarness {
 protected:
  NewsListTest() {
    signIn();
    VQNewsCellRealm::registerSchema();
    VQRealmManager::realmUpdate();
    registerInformationScreens();
    server.on(api("News/List"), [this](const testing_support::RecordedRequest& request) {
      std::unique_lock<std::mutex> lock(mutex_);
      base::Value reply = replies_.empty() ? page(0, 0) : replies_.front();
      if (replies_.size() > 1) replies_.pop_front();
      if (request.formValue("page_index") == heldPage_) released_.wait(lock, [this] { return !heldPage_; });
      return Reply::json(reply);
    });
  }
  // The handler reads what this fixture owns: the server stops first.
  ~NewsListTest() override {
    release();
    server.stop();
  }

  void queue(base::Value reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    replies_.push_back(std::move(reply));
  }
  // From now on every list request gets this reply.
  void answerAlways(base::Value reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    replies_.assign(1, std::move(reply));
  }
  void hold(const std::string& pageIndex) {
    std::lock_guard<std::mutex> lock(mutex_);
    heldPage_ = pageIndex;
  }
  void release() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      heldPage_.reset();
    }
    released_.notify_all();
  }

  void openList() {
    list = open<VQNewsListViewController>(VQNewsListViewController::kStoryboard, VQNewsListViewController::kIdentifier,
                                          [](VQNewsListViewController& screen) {
                                            screen.model.ca = "News/List";
                                            screen.model.type = "3";
                                            screen.model.title = "要闻";
                                          });
    ASSERT_TRUE(list);
  }

  // A finger brings the list back to its top, then pulls it down past the top.
  void pullToRefresh() {
    auto& table = *list->tableView();
    if (table.contentOffset().y > 0) driver.drag(table, 0, table.contentOffset().y);
    driver.drag(table, 0, 140);
  }
  // A finger pushes the list up, past its last row.
  void dragToEnd() {
    auto& table = *list->tableView();
    driver.drag(table, 0, -(table.contentSize().height + 200));
  }
  void waitForRequests(size_t count) {
    ASSERT_TRUE(testing::Driver::waitUntil([&] { return requestCount("News/List") >= count; }));
  }
  std::vector<std::string> shownIDs() const {
    std::vector<std::string> ids;
    for (const auto& row : list->listArray()) ids.push_back(row.newsID.value_or(""));
    return ids;
  }

  std::shared_ptr<VQNewsListViewController> list;

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  std::deque<base::Value> replies_;
  std::optional<std::string> heldPage_;
};

// The study-material home belongs to the study screens; the list only fills what it offers.
struct StudyHomeStandIn : ui::ViewController, VQStudyHomeProperties {};

std::vector<std::string> ids(int from, int count) {
  std::vector<std::string> out;
  for (int n = from; n < from + count; ++n) out.push_back(std::to_string(n));
  return out;
}

}  // namespace

TEST_F(NewsListTest, PagesByPageIndexUntilAShortPageEndsTheList) {
  queue(page(0, 20));
  queue(page(20, 7));
  openList();
  ASSERT_EQ(list->listArray().size(), 20u);
  EXPECT_EQ(list->pageIndex(), 2);
  auto first = server.requestsTo(api("News/List")).front();
  EXPECT_EQ(first.formValue("token"), "tok");
  EXPECT_EQ(first.formValue("type"), "3");
  EXPECT_EQ(first.formValue("page_index"), "1");
  EXPECT_EQ(first.formValue("page_size"), "20");

  dragToEnd();
  settle();
  EXPECT_EQ(server.lastRequest()->formValue("page_index"), "2");
  EXPECT_EQ(list->listArray().size(), 27u);
  EXPECT_EQ(list->refreshFooter()->state(), ui::RefreshState::NoMoreData);
  EXPECT_EQ(list->listArray().back().newsID, "26");
}

// A page asked for before a pull-to-refresh answers after the refreshed first page: it belongs to
// the list that was replaced and changes nothing; paging goes on from the refreshed page.
TEST_F(NewsListTest, ALatePageAfterAPullToRefreshChangesNothing) {
  queue(page(0, 20));
  queue(page(20, 20));   // the page whose answer comes late
  queue(page(100, 20));  // the refreshed first page
  queue(page(120, 3));   // the next page after the refresh
  openList();
  ASSERT_EQ(list->listArray().size(), 20u);

  hold("2");
  dragToEnd();
  waitForRequests(2);
  pullToRefresh();
  waitForRequests(3);
  EXPECT_EQ(server.lastRequest()->formValue("page_index"), "1");
  // The refreshed page is shown while the older page 2 is still on its way.
  ASSERT_TRUE(testing::Driver::waitUntil([&] { return shownIDs() == ids(100, 20); }));

  release();  // the older page 2 arrives now
  settle();
  EXPECT_EQ(shownIDs(), ids(100, 20));
  EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 20u);
  EXPECT_EQ(list->pageIndex(), 2);
  EXPECT_FALSE(list->refreshFooter()->isRefreshing());

  dragToEnd();
  settle();
  EXPECT_EQ(server.lastRequest()->formValue("page_index"), "2");
  EXPECT_EQ(list->listArray().size(), 23u);
  EXPECT_EQ(list->listArray().back().newsID, "122");
}

TEST_F(NewsListTest, ReadMarkSurvivesRefreshAndCommentCountComesBack) {
  queue(page(0, 7));
  openList();
  ASSERT_EQ(list->listArray().size(), 7u);
  EXPECT_EQ(list->refreshFooter()->state(), ui::RefreshState::NoMoreData);

  ASSERT_TRUE(driver.tap("新闻2"));
  settle();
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
  navigation->popViewController(false);
  settle();
  pullToRefresh();
  settle();
  EXPECT_EQ(requestCount("News/List"), 2u);
  ASSERT_EQ(list->listArray().size(), 7u);
  EXPECT_TRUE(list->listArray()[2].isRead);
  EXPECT_FALSE(list->listArray()[1].isRead);
  EXPECT_TRUE(store->objectForPrimaryKey<VQNewsCellRealm>("2")->isRead);
}

TEST_F(NewsListTest, APinnedRowShowsItsFlagWhereTheCommentBadgeWouldBe) {
  base::Value list0 = rows(0, 2);
  list0[0]["stick"] = 1;
  list0[0]["comments_count"] = 9;
  list0[1]["comments_count"] = 9;
  queue({{"code", 200}, {"data", list0}});
  openList();
  ASSERT_EQ(list->listArray().size(), 2u);

  const auto flags = driver.findAllVisible(
      [](const ui::View& view) { return testing::Driver::pictureOf(view) == "information_icon_top"; });
  ASSERT_EQ(flags.size(), 1u) << "only the pinned row carries the flag";
  auto pinned = list->tableView()->cellForRowAtIndexPath({0, 0});
  ASSERT_TRUE(pinned);
  EXPECT_TRUE(flags[0]->isDescendantOf(pinned.get()));
  EXPECT_EQ(driver.findAllByText("9评论").size(), 1u) << "the pinned row shows no comment badge";

  // The row draws the bundle's picture.
  const auto picture = gfx::Image::named("information_icon_top");
  ASSERT_TRUE(picture);
  gfx::RecordingContext context;
  ui::Renderer::drawView(context, *pinned);
  const auto images = context.operations(gfx::DrawOperation::Kind::DrawImage);
  EXPECT_TRUE(std::any_of(images.begin(), images.end(), [&](const auto& op) { return op.image == picture; }));
}

TEST_F(NewsListTest, RowWithAddressOpensTheWebPageAndIsStillMarkedRead) {
  queue({{"code", 200}, {"data", rows(0, 1, {{"outurl", "http://example.test/p"}})}});
  openList();
  ASSERT_TRUE(driver.tap("新闻0"));
  testing::Driver::pump();  // the page itself loads from elsewhere: no need to wait for it
  auto web = std::dynamic_pointer_cast<VQWebDetailViewController>(navigation->topViewController());
  ASSERT_TRUE(web);
  EXPECT_EQ(web->urlString, "http://example.test/p");
  EXPECT_TRUE(list->listArray()[0].isRead);
}

TEST_F(NewsListTest, HeaderIsRebuiltOnlyForNewContentAndEmptyListShowsPlaceholderBelowIt) {
  const base::Value banner = base::Value::array({{{"id", "9"}, {"img", ""}, {"title", "横幅"}, {"type", 2}}});
  answerAlways({{"code", 200}, {"banner", banner}, {"data", base::Value::array()}});
  openList();
  EXPECT_EQ(list->headerBuildCount(), 1);
  EXPECT_TRUE(list->isEmptyData());
  const double W = ui::Screen::main().bounds().width();
  const double bannerHeader = W * 222 / 375 + 10;
  EXPECT_NEAR(list->tableView()->tableHeaderView()->frame().height(), bannerHeader, 1e-9);
  auto footer = list->heightForFooterInSection(*list->tableView(), 0);
  EXPECT_NEAR(*footer, std::max(200.0, list->tableView()->bounds().height() - bannerHeader), 1e-9);

  pullToRefresh();  // same banners: the header stays as it is
  settle();
  EXPECT_GE(requestCount("News/List"), 2u);
  EXPECT_EQ(list->headerBuildCount(), 1);
  // No banners but a new background picture replaces the banner header.
  answerAlways({{"code", 200}, {"bg_img", "http://example.test/bg.png"}, {"data", base::Value::array()}});
  pullToRefresh();
  settle();
  EXPECT_EQ(list->headerBuildCount(), 2);
  EXPECT_EQ(list->backgoundImageStr(), "http://example.test/bg.png");
  EXPECT_NEAR(list->tableView()->tableHeaderView()->frame().height(), W * 125 / 375 + 10, 1e-9);
}

TEST_F(NewsListTest, FourButtonsMakeTwoRowsOfTheGrid) {
  base::Value buttons = base::Value::array();
  for (int i = 0; i < 4; ++i) buttons.push_back({{"ca", "Study/List"}, {"img", ""}, {"title", "按钮"}});
  queue({{"code", 200}, {"button", buttons}, {"data", rows(0, 3)}});
  openList();
  const double W = ui::Screen::main().bounds().width();
  EXPECT_NEAR(list->tableView()->tableHeaderView()->frame().height(), 2 * ((W - 1) / 3 + 0.5) + 10, 1e-9);
  EXPECT_EQ(list->buttonsArray().size(), 4u);
}

TEST_F(NewsListTest, FailuresKeepRowsAndOfferRetry) {
  queue(page(0, 20));
  queue({{"code", 500}, {"msg", "服务器忙"}});
  openList();
  dragToEnd();  // a server error keeps the rows of earlier pages
  settle();
  EXPECT_EQ(requestCount("News/List"), 2u);
  EXPECT_EQ(list->listArray().size(), 20u);
  EXPECT_EQ(list->pageIndex(), 2);

  server.stop();
  dragToEnd();  // a transport failure offers to load the same page again
  settle();
  EXPECT_EQ(list->listArray().size(), 20u);
  EXPECT_EQ(list->pageIndex(), 2);
  EXPECT_EQ(list->refreshFooter()->titleForState(ui::RefreshState::Idle), VQRefreshFooterView::kRetryText);
}

TEST_F(NewsListTest, TransportFailureWithoutRowsShowsFailedToLoadWhoseTapRetries) {
  server.stop();
  openList();
  ASSERT_TRUE(list->emptyDataView());
  EXPECT_FALSE(list->emptyDataView()->isHidden());
  ASSERT_TRUE(list->emptyDataView()->singleTapRecognizerBlock);
}

// After each reply the table shows what the list holds: the rows of every page taken, in order, the
// earlier ones kept after an error on a later page, none after a refresh that failed or came back
// empty (with the placeholder). (A drag that ends on a list shorter than the screen also asks for
// more, so some steps get two replies.)
TEST_F(NewsListTest, AfterEachReplyTheTableShowsTheRowsTheListHolds) {
  queue(page(0, 20));
  openList();
  ASSERT_EQ(list->listArray().size(), 20u);
  ui::TableView& table = *list->tableView();
  const std::string placeholder = "非常抱歉，还没有添加相关内容！";

  struct Step {
    const char* name;
    base::Value reply;
    std::function<void()> ask;
    std::vector<std::string> shown;  // the ids of the rows on show
  };
  auto joined = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<Step> steps = {
      {"a full next page", page(20, 20), [&] { dragToEnd(); }, ids(0, 40)},
      {"an error after earlier pages", {{"code", 500}, {"msg", "服务器忙"}}, [&] { dragToEnd(); }, ids(0, 40)},
      {"a short last page", page(40, 3), [&] { dragToEnd(); }, joined(ids(0, 40), ids(40, 3))},
      {"a refresh", page(100, 20), [&] { pullToRefresh(); }, ids(100, 20)},
      {"an error answering a refresh", {{"code", 500}, {"msg", "服务器忙"}}, [&] { pullToRefresh(); }, {}},
      {"an empty refresh", page(0, 0), [&] { pullToRefresh(); }, {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    answerAlways(step.reply);
    const size_t requests = requestCount("News/List");
    step.ask();
    settle();
    ASSERT_GE(requestCount("News/List") - requests, 1u);
    EXPECT_EQ(shownIDs(), step.shown);
    ASSERT_EQ(table.numberOfRowsInSection(0), step.shown.size());
    // The rows drawn on screen are the list's, in its order.
    for (const ui::IndexPath& path : table.indexPathsForVisibleRows()) {
      auto cell = std::dynamic_pointer_cast<VQNewsListTableViewCell>(table.cellForRowAtIndexPath(path));
      ASSERT_TRUE(cell);
      ASSERT_LT(path.row, step.shown.size());
      EXPECT_EQ(cell->titleLabel->text(), "新闻" + step.shown[path.row]) << path.row;
    }
    EXPECT_EQ(driver.hasText(placeholder), step.shown.empty() && step.reply.value("code", 0) == 200);
  }
  EXPECT_TRUE(list->isEmptyData());
}

// An empty channel refreshed and still empty keeps showing the placeholder where it was, whole and in
// sight; rows from a later refresh take its place.
TEST_F(NewsListTest, ARefreshThatChangesNothingStillShowsThePlaceholderInItsPlace) {
  const std::string words = "非常抱歉，还没有添加相关内容！";
  answerAlways(page(0, 0));
  openList();
  ui::TableView& table = *list->tableView();
  // Where the placeholder's picture and words are on the screen, empty when they are not in sight.
  const auto placeholderOnScreen = [&]() -> std::vector<gfx::Rect> {
    auto text = driver.findByText(words);
    auto picture = driver.findByPicture("icon_emptyData");
    if (!text || !picture || !testing::Driver::isVisible(*text) || !testing::Driver::isVisible(*picture)) return {};
    auto window = testing::Driver::keyWindow();
    return {text->convertRect(text->bounds(), window.get()), picture->convertRect(picture->bounds(), window.get())};
  };
  const auto before = placeholderOnScreen();
  ASSERT_EQ(before.size(), 2u) << "the empty channel shows no placeholder";

  pullToRefresh();
  settle();
  EXPECT_GE(requestCount("News/List"), 2u);
  EXPECT_EQ(placeholderOnScreen(), before);
  EXPECT_EQ(table.numberOfRowsInSection(0), 0u);

  // Rows replace the placeholder.
  answerAlways(page(0, 3));
  pullToRefresh();
  settle();
  ASSERT_EQ(table.numberOfRowsInSection(0), 3u);
  EXPECT_TRUE(placeholderOnScreen().empty());
  EXPECT_FALSE(driver.hasText(words));
  EXPECT_TRUE(driver.hasText("新闻0"));
}

// A tap on a banner picture opens its own address as a web page when it has one, else the item's
// detail page by its id and kind under the channel's title, without a comment callback.
TEST_F(NewsListTest, ABannerTapOpensItsAddressOrItsItem) {
  server.reply("/pages/banner", Reply::text("<html><body>横幅页</body></html>", "text/html"));
  const std::string address = server.url() + "/pages/banner";
  answerAlways({{"code", 200},
                {"banner", base::Value::array({{{"id", "8"}, {"img", ""}, {"title", "外链横幅"}, {"type", 1}, {"outurl", address}},
                                               {{"id", "9"}, {"img", ""}, {"title", "活动横幅"}, {"type", "2"}, {"outurl", ""}}})},
                {"data", rows(0, 3)}});
  openList();
  auto banner = list->bannerView();
  ASSERT_TRUE(banner);
  ASSERT_TRUE(driver.hasText("外链横幅"));

  ASSERT_TRUE(driver.tap(banner));
  settle();
  auto web = std::dynamic_pointer_cast<VQWebDetailViewController>(navigation->topViewController());
  ASSERT_TRUE(web) << "the banner with an address opened no web page";
  EXPECT_EQ(web->urlString, address);
  navigation->popViewController(false);
  settle();

  // The next picture, brought in by a swipe.
  const double W = ui::Screen::main().bounds().width();
  driver.drag(*banner->imagesScrollView(), -W * 0.6, 0, {-800, 0});
  settle();
  ASSERT_TRUE(driver.hasText("活动横幅"));
  ASSERT_TRUE(driver.tap(banner));
  ASSERT_TRUE(testing::Driver::stopMoving());
  auto detail = std::dynamic_pointer_cast<VQActivityDetailViewController>(navigation->topViewController());
  ASSERT_TRUE(detail) << "the banner without an address opened no detail page";
  EXPECT_EQ(detail->newsID, "9");
  EXPECT_EQ(detail->newsOrActivityType, 2);
  EXPECT_EQ(detail->titleString, "要闻");
  EXPECT_TRUE(detail->hidesBottomBarWhenPushed());
  EXPECT_FALSE(detail->addCommentBlock);
  EXPECT_EQ(services::Analytics::shared().events("Experience_Information_BannerClick").size(), 2u);
}

// A tap on a header button opens the study-material home with the button's request path and title.
TEST_F(NewsListTest, AHeaderButtonTapOpensTheStudyMaterialsOfItsPath) {
  ui::Storyboard::registerScreen<StudyHomeStandIn>(VQScreenNames::kStudyDataHome.storyboard,
                                                   VQScreenNames::kStudyDataHome.identifier);
  base::Value buttons = base::Value::array();
  for (const char* title : {"党章党规", "系列讲话", "理论视频", "党史"}) {
    buttons.push_back({{"ca", std::string("Study/") + title}, {"img", ""}, {"title", title}, {"type_id", "3"}});
  }
  queue({{"code", 200}, {"button", buttons}, {"data", rows(0, 3)}});
  openList();
  auto header = list->tableView()->tableHeaderView();
  ASSERT_TRUE(header);
  // The fourth button, first of the second row of the grid.
  auto fourth = driver.findOf<ui::ImageView>(
      [&](const ui::ImageView& view) { return view.tag() == 3 && view.isDescendantOf(header.get()); });
  ASSERT_TRUE(fourth);
  ASSERT_TRUE(driver.tap(fourth));
  settle();
  auto home = std::dynamic_pointer_cast<StudyHomeStandIn>(navigation->topViewController());
  ASSERT_TRUE(home) << "the button opened no study-material home";
  EXPECT_EQ(home->model.ca, "Study/党史");
  EXPECT_EQ(home->model.title, "党史");
  const auto events = services::Analytics::shared().events("Experience_Information_HeaderItem");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].attributes, (base::Value{{"title", "党史"}}));
}
