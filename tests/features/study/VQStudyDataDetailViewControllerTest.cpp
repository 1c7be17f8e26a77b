#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "core/ui/VQProgressHUD.h"
#include "core/ui/VQProgressOverlay.h"
#include "platform/base/Clock.h"
#include "features/study/VQStudyDataDetailViewController.h"
#include "features/study/VQStudyListViewController.h"
#include "features/study/VQStudyWriteExperienceViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PlaceholderTextView.h"
#include "tests/features/study/StudyHarness.h"
#include "tests/support/DrawnPixels.h"
#include "tests/support/ErrorOverlay.h"

using testing_support::Reply;

namespace {

// Longer than any message that goes by itself stays.
constexpr double kPastAnyMessage = 4;

// Whether the overlay window draws a spinner: its box shows over the screen.
bool spinnerDrawn() {
  auto& overlay = VQProgressOverlay::shared();
  if (!overlay.isVisible() || overlay.kind() != VQProgressOverlay::Kind::Spinner) return false;
  return drawn::count(*drawn::picture(overlay), overlay.bounds(), [](gfx::Pixel p) { return p.a > 128; }) > 0;
}

// The material page pushed over a blank screen, its page loaded and its timer running.
class ReadingTimerTest : public StudyHarness {
 protected:
  ReadingTimerTest() {
    // Longer than the screen, for a reader to scroll.
    std::string body;
    for (int n = 1; n <= 80; ++n) body += "<p>第" + std::to_string(n) + "段</p>";
    server.reply(api("Study/DataPage"),
                 Reply::text("<html><head><title>材料</title></head><body>" + body + "</body></html>", "text/html"));
    answer("Study/ReadTime", {{"code", 200}, {"msg", ""}});
  }

  std::shared_ptr<VQStudyDataDetailViewController> openPage() {
    show(std::make_shared<ui::ViewController>());
    auto page = ui::Storyboard::instantiateAs<VQStudyDataDetailViewController>(
        VQStudyDataDetailViewController::kStoryboard, VQStudyDataDetailViewController::kIdentifier);
    page->dataID = "m 1&x";
    page->ca = "Study/DataPage";
    page->cellIndex = 4;
    page->submitTimeBlock = [this](long minutes, long row) { reports.emplace_back(minutes, row); };
    push(page);
    EXPECT_TRUE(page->isLoaded());
    EXPECT_TRUE(page->customTimer()->isRunning());
    return page;
  }
  // A material page (or a video page) of "Study/DataPage" pushed over a blank screen.
  std::shared_ptr<VQStudyWebPageViewController> pushWebPage(bool material) {
    show(std::make_shared<ui::ViewController>());
    std::shared_ptr<VQStudyWebPageViewController> page;
    if (material) {
      auto detail = ui::Storyboard::instantiateAs<VQStudyDataDetailViewController>(
          VQStudyDataDetailViewController::kStoryboard, VQStudyDataDetailViewController::kIdentifier);
      detail->dataID = "m1";
      page = detail;
    } else {
      auto video = ui::Storyboard::instantiateAs<VQStudyVideoDetailViewController>(
          VQStudyVideoDetailViewController::kStoryboard, VQStudyVideoDetailViewController::kIdentifier);
      video->newsID = "v1";
      page = video;
    }
    page->ca = "Study/DataPage";
    navigation->pushViewController(page, false);
    return page;
  }
  // The write page over the page: through the material page's own "写体会", pushed over a video page,
  // which has no such button. None when it did not come.
  std::shared_ptr<VQStudyWriteExperienceViewController> coverWithWritePage(bool material) {
    if (material) {
      if (!driver.tap("写体会")) return nullptr;
    } else {
      navigation->pushViewController(
          ui::Storyboard::instantiateAs<VQStudyWriteExperienceViewController>(
              VQStudyWriteExperienceViewController::kStoryboard, VQStudyWriteExperienceViewController::kIdentifier),
          true);
    }
    if (!testing::Driver::stopMoving()) return nullptr;
    return std::dynamic_pointer_cast<VQStudyWriteExperienceViewController>(navigation->topViewController());
  }
  // A row of its own: nothing on the overlay, no request seen, and "Study/DataPage" (or the login
  // check before it) answers only once releaseHeld() is called.
  void holdThePage(const std::string& held = "Study/DataPage") {
    holdAgain();
    VQProgressHUD::dismiss();
    const Reply page = Reply::text("<html><body><p>材料</p></body></html>", "text/html");
    answer("Login/CheckToken", {{"code", 200}});
    server.reply(api("Study/DataPage"), page);
    if (held == "Study/DataPage") {
      holdFirst(held, page, page);
    } else {
      hold(held, {{"code", 200}});
    }
    server.clearRequests();
  }
  // Runs the clock until the page has counted `seconds` in all.
  static void readUntil(const VQStudyDataDetailViewController& page, long seconds) {
    testing::Driver::advance(static_cast<double>(seconds - page.customTimer()->getTimeCount()));
    ASSERT_EQ(page.customTimer()->getTimeCount(), seconds);
  }
  // The page's spinner, up while its held load runs, stays past the time any message that was
  // replaced had, and goes with the load's end.
  void spinnerStaysUntilTheLoadEnds(const VQStudyWebPageViewController& page) {
    testing::Driver::advance(kPastAnyMessage);
    EXPECT_TRUE(spinnerDrawn()) << "the spinner went before the load ended";
    releaseHeld();
    settle();
    EXPECT_FALSE(page.webView()->isLoading());
    EXPECT_FALSE(spinnerDrawn()) << "the spinner outlived the load";
  }
  // A study list of "Study/DataList", alone in its navigation.
  template <typename List>
  std::shared_ptr<VQStudyListViewController> openList() {
    return open<List>(List::kStoryboard, List::kIdentifier, [](List& list) { list.model.ca = "Study/DataList"; });
  }
  static size_t alerts() { return ui::AlertView::visibleAlertViews().size(); }

  std::vector<std::pair<long, long>> reports;
};

TEST_F(ReadingTimerTest, ThePageIsAGetWithTokenAndIdEscaped) {
  auto page = openPage();
  const auto requests = server.requestsTo(api("Study/DataPage"));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].queryValue("mid"), "m 1&x");
  EXPECT_EQ(requests[0].queryValue("token"), "tok");
  EXPECT_EQ(requests[0].target.find("m 1&x"), std::string::npos) << requests[0].target;
}

TEST_F(ReadingTimerTest, UnderAMinuteReportsNothingAndAFullMinuteReportsOne) {
  struct Case {
    long seconds;
    size_t submissions;
    std::vector<std::pair<long, long>> reports;
  };
  for (const Case& c : {Case{59, 0, {}}, Case{60, 1, {{1, 4}}}, Case{119, 1, {{1, 4}}}, Case{125, 1, {{2, 4}}}}) {
    server.clearRequests();
    reports.clear();
    auto page = openPage();
    // Scrolls keep the idle question away for the long readings.
    readUntil(*page, c.seconds / 2);
    ui::ScrollView& text = *page->webView()->scrollView();
    driver.scrollBy(text, 200);
    ASSERT_GT(text.contentOffset().y, 0) << "the page did not scroll";
    readUntil(*page, c.seconds);
    ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("返回")));
    settle();
    EXPECT_EQ(requestCount("Study/ReadTime"), c.submissions) << c.seconds;
    EXPECT_EQ(reports, c.reports) << c.seconds;
    if (c.submissions == 1) {
      EXPECT_EQ(server.requestsTo(api("Study/ReadTime"))[0].formValue("time"), std::to_string(c.seconds));
      EXPECT_NE(navigation->topViewController(), page);
    } else {
      ASSERT_TRUE(driver.currentAlert());
      EXPECT_EQ(driver.currentAlert()->message, "学习时间不足一分钟，不予以时间记录和积分奖励");
      ASSERT_TRUE(driver.answerAlert("退出"));
      settle();
      EXPECT_EQ(page->customTimer()->getTimeCount(), 0);
    }
  }
}

TEST_F(ReadingTimerTest, TwoIdleMinutesAskOnceAndTheQuestionsTimeIsNotCounted) {
  auto page = openPage();
  readUntil(*page, 119);
  EXPECT_EQ(alerts(), 0u);
  testing::Driver::advance(1);
  ASSERT_EQ(alerts(), 1u);
  EXPECT_EQ(driver.currentAlert()->title, "是否继续阅读?");
  EXPECT_FALSE(page->customTimer()->isRunning());
  const long counted = page->customTimer()->getTimeCount();

  // Whatever starts the timer meanwhile (a page load finishing, the screen appearing again) waits
  // for the answer: no second question, no time.
  page->webViewDidFinishLoad(*page->webView());
  page->viewDidAppear(false);
  testing::Driver::advance(300);
  EXPECT_EQ(alerts(), 1u);
  EXPECT_EQ(page->customTimer()->getTimeCount(), counted);

  ASSERT_TRUE(driver.answerAlert("继续"));
  settle();
  EXPECT_TRUE(page->customTimer()->isRunning());
  EXPECT_EQ(page->noOperationTimeCount(), 1);
}

TEST_F(ReadingTimerTest, TimeInTheBackgroundIsNotCounted) {
  auto page = openPage();
  readUntil(*page, 30);
  ui::Application::shared().enterBackground();
  testing::Driver::advance(600);
  EXPECT_EQ(page->customTimer()->getTimeCount(), 30);
  EXPECT_EQ(alerts(), 0u);
  ui::Application::shared().enterForeground();
  EXPECT_TRUE(page->customTimer()->isRunning());
  readUntil(*page, 31);
}

// Leaving by the back button after a minute records the time, and the message stays in sight while
// the page goes.
TEST_F(ReadingTimerTest, TheRecordedTimeIsSeenAfterThePageCloses) {
  auto page = openPage();
  readUntil(*page, 60);
  ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("返回")));
  ASSERT_TRUE(testing::Driver::waitUntil([&] { return !reports.empty(); }));
  ASSERT_TRUE(testing::Driver::stopMoving());
  EXPECT_NE(navigation->topViewController(), page);
  EXPECT_EQ(reports, (std::vector<std::pair<long, long>>{{1, 4}}));
  EXPECT_EQ(VQProgressHUD::currentStatus(), "本次记录浏览时间1分钟");
  EXPECT_TRUE(driver.hasText("本次记录浏览时间1分钟"));
}

// The time is recorded once the answer comes, also when the page went meanwhile: the list's row
// takes the minutes and the message is shown.
TEST_F(ReadingTimerTest, AReportAnsweredAfterThePageWentStillReachesTheList) {
  hold("Study/ReadTime", {{"code", 200}, {"msg", ""}});
  auto page = openPage();
  readUntil(*page, 100);
  ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("返回")));
  ASSERT_TRUE(waitForRequests("Study/ReadTime", 1));
  std::weak_ptr<VQStudyDataDetailViewController> gone = page;
  navigation->popViewController(false);
  page.reset();
  base::RunLoop::main().pump();
  ASSERT_TRUE(gone.expired());
  releaseHeld();
  settle();
  EXPECT_EQ(reports, (std::vector<std::pair<long, long>>{{1, 4}}));
  EXPECT_EQ(VQProgressHUD::lastMessage(), "本次记录浏览时间1分钟");
}

// A refused login check leaves the page empty: going on reading after the under-a-minute question
// counts nothing, since there is nothing to read.
TEST_F(ReadingTimerTest, WithoutAPageGoingOnCountsNoTime) {
  answer("Login/CheckToken", {{"code", 400}});
  show(std::make_shared<ui::ViewController>());
  auto page = ui::Storyboard::instantiateAs<VQStudyDataDetailViewController>(
      VQStudyDataDetailViewController::kStoryboard, VQStudyDataDetailViewController::kIdentifier);
  page->dataID = "m1";
  page->ca = "Study/DataPage";
  push(page);
  EXPECT_FALSE(page->isLoaded());
  EXPECT_EQ(requestCount("Study/DataPage"), 0u);
  ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("返回")));
  settle();
  ASSERT_TRUE(driver.currentAlert());
  EXPECT_EQ(driver.currentAlert()->message, "学习时间不足一分钟，不予以时间记录和积分奖励");
  ASSERT_TRUE(driver.answerAlert("取消"));
  settle();
  EXPECT_FALSE(page->customTimer()->isRunning());
  testing::Driver::advance(90);
  EXPECT_EQ(page->customTimer()->getTimeCount(), 0);
  EXPECT_EQ(requestCount("Study/ReadTime"), 0u);
}

TEST_F(ReadingTimerTest, AFailedReportResumesReadingWithTheCountKept) {
  answer("Study/ReadTime", {{"code", 500}, {"msg", "稍后再试"}});
  auto page = openPage();
  readUntil(*page, 70);
  ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("返回")));
  settle();
  EXPECT_EQ(requestCount("Study/ReadTime"), 1u);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(navigation->topViewController(), page);
  EXPECT_TRUE(page->customTimer()->isRunning());
  EXPECT_GE(page->customTimer()->getTimeCount(), 70);
}

// The page's loading spinner is its own: a load that starts while a screen was pushed over the page
// shows none there, and a load that ends then (or after another part of the app put up a message
// over the page) leaves that overlay up.
TEST_F(ReadingTimerTest, ALoadWhileAScreenCoversThePageLeavesThatScreensOverlayAlone) {
  enum class Page { Material, Video };
  enum class Over { WritePage, Message };
  struct Case {
    const char* name;
    const char* held;  // what answers only once the other overlay shows
    Page page;
    Over over;
  };
  const Case cases[] = {
      {"the login check answers after the write page was pushed", "Login/CheckToken", Page::Material, Over::WritePage},
      {"the page answers after the write page was pushed", "Study/DataPage", Page::Material, Over::WritePage},
      {"a video page's login check answers after a screen was pushed", "Login/CheckToken", Page::Video,
       Over::WritePage},
      {"the page answers after a message was put up over it", "Study/DataPage", Page::Video, Over::Message},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    holdThePage(c.held);
    auto page = pushWebPage(c.page == Page::Material);
    ASSERT_TRUE(testing::Driver::stopMoving());
    ASSERT_TRUE(waitForRequests(c.held, 1));

    std::string other;
    if (c.over == Over::Message) {
      ASSERT_TRUE(spinnerDrawn()) << "no loading spinner";
      other = "网络不给力";
      VQProgressHUD::showErrorWithStatus(other);
    } else {
      auto write = coverWithWritePage(c.page == Page::Material);
      ASSERT_TRUE(write);
      write->textView()->setText(" ");
      ASSERT_TRUE(driver.tap("发布"));
      other = "请填写内容";
    }
    ASSERT_TRUE(testing::Driver::stopMoving());
    ASSERT_EQ(VQProgressHUD::currentStatus(), other);

    releaseHeld();
    settle();
    EXPECT_EQ(requestCount("Study/DataPage"), 1u);
    EXPECT_FALSE(page->webView()->isLoading());
    EXPECT_EQ(VQProgressHUD::currentStatus(), other);
    EXPECT_TRUE(driver.hasText(other));
  }
}

// A page left for a pushed screen while its page still loads shows its spinner again when it comes
// back before the load ends, and the load's end takes it down.
TEST_F(ReadingTimerTest, APageBackBeforeItsLoadEndsShowsItsSpinnerUntilTheEnd) {
  for (const bool material : {true, false}) {
    SCOPED_TRACE(material ? "material page" : "video page");
    holdThePage();
    auto page = pushWebPage(material);
    ASSERT_TRUE(testing::Driver::stopMoving());
    ASSERT_TRUE(waitForRequests("Study/DataPage", 1));
    ASSERT_TRUE(spinnerDrawn()) << "no loading spinner";

    ASSERT_TRUE(coverWithWritePage(material));
    ASSERT_NE(navigation->topViewController(), page);
    EXPECT_FALSE(spinnerDrawn()) << "the page's spinner over the pushed screen";
    ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("返回")));
    ASSERT_TRUE(testing::Driver::stopMoving());
    ASSERT_EQ(navigation->topViewController(), page);
    ASSERT_TRUE(page->webView()->isLoading());
    EXPECT_TRUE(spinnerDrawn()) << "the page came back loading without its spinner";
    EXPECT_EQ(VQProgressHUD::currentStatus(), "");

    releaseHeld();
    settle();
    EXPECT_FALSE(page->webView()->isLoading());
    EXPECT_FALSE(spinnerDrawn()) << "the spinner outlived the load";
    EXPECT_EQ(requestCount("Study/DataPage"), 1u);
  }
}

// The write page closes over the page and leaves a message, while the page still loads or before its
// load starts (the login check answers late): that message stays its time, never the page's spinner.
TEST_F(ReadingTimerTest, AMessageLeftByTheWritePageStaysOverThePageLoadingOrStartingToLoad) {
  using Kind = VQProgressOverlay::Kind;
  struct Case {
    const char* name;
    const char* held;  // "Study/DataPage": the page loads all along; the login check: it starts after
    const char* text;
    base::Value answer;  // to "Study/RecordFeeling"
    Kind kind;
    const char* message;
    bool closesItself;  // else the user goes back with "返回"
    size_t sent;        // publications that reached the server
  };
  const Case cases[] = {
      {"published", "Study/DataPage", "有收获", {{"code", 200}, {"msg", ""}}, Kind::Success, "操作成功", true, 1},
      {"a blank text", "Study/DataPage", " \n ", {{"code", 200}}, Kind::Error, "请填写内容", false, 0},
      {"a refusal", "Study/DataPage", "有收获", {{"code", 500}, {"msg", "内容不合规"}}, Kind::Error, "内容不合规",
       false, 1},
      {"published before the login check answered", "Login/CheckToken", "有收获", {{"code", 200}, {"msg", ""}},
       Kind::Success, "操作成功", true, 1},
      {"a blank text before the login check answered", "Login/CheckToken", " ", {{"code", 200}}, Kind::Error,
       "请填写内容", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool loadingAllAlong = c.held == std::string("Study/DataPage");
    holdThePage(c.held);
    answer("Study/RecordFeeling", c.answer);
    auto page = pushWebPage(true);
    ASSERT_TRUE(testing::Driver::stopMoving());
    ASSERT_TRUE(waitForRequests(c.held, 1));
    EXPECT_EQ(spinnerDrawn(), loadingAllAlong);

    auto write = coverWithWritePage(true);
    ASSERT_TRUE(write);
    write->textView()->setText(c.text);
    ASSERT_TRUE(driver.tap("发布"));
    // The answer, on the main queue only: the clock stays where it is.
    auto& overlay = VQProgressOverlay::shared();
    ASSERT_TRUE(testing::Driver::waitUntil([&] { return overlay.lastMessage() == c.message; }));
    if (!c.closesItself) {
      ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("返回")));
    }
    ASSERT_TRUE(testing::Driver::stopMoving());
    ASSERT_EQ(navigation->topViewController(), page);
    if (!loadingAllAlong) {
      // The page's load starts and ends under the message.
      releaseHeld();
      ASSERT_TRUE(testing::Driver::waitUntil(
          [&] { return requestCount("Study/DataPage") == 1 && !page->webView()->isLoading(); }));
    }
    EXPECT_EQ(page->webView()->isLoading(), loadingAllAlong);
    EXPECT_EQ(error_overlay::drawn(c.kind), c.message);
    EXPECT_FALSE(spinnerDrawn());

    // Drawn for its time.
    const double now = base::Clock::shared().now();
    EXPECT_TRUE(overlay.dismissTime()) << "no message that goes by itself";
    testing::Driver::advance(std::max(0.0, overlay.dismissTime().value_or(now) - now - 0.05));
    EXPECT_EQ(error_overlay::drawn(c.kind), c.message) << "the message went before its time";
    testing::Driver::advance(0.1);
    EXPECT_EQ(error_overlay::drawn(c.kind), error_overlay::kNoError);
    EXPECT_EQ(page->webView()->isLoading(), loadingAllAlong);

    releaseHeld();
    settle();
    EXPECT_FALSE(page->webView()->isLoading());
    EXPECT_FALSE(spinnerDrawn());
    EXPECT_EQ(requestCount("Study/DataPage"), 1u);
    EXPECT_EQ(requestCount("Study/RecordFeeling"), c.sent);
  }
}

// A row tapped while its list's error is still up: the page's load shows its spinner over that
// message, and the spinner stays past the time the message had, until the load ends.
TEST_F(ReadingTimerTest, APageOpenedUnderItsListsMessageShowsItsSpinnerUntilItsLoadEnds) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<VQStudyListViewController>()> open;
  };
  const Case cases[] = {
      {"materials", [this] { return openList<VQStudyDataListViewController>(); }},
      {"study office", [this] { return openList<VQStudyOfficeListViewController>(); }},
      {"videos", [this] { return openList<VQStudyVideoListViewController>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    holdThePage();
    answer("Study/DataList", ok(rows(0, 3, materialRow)));
    auto shownList = c.open();
    ASSERT_TRUE(shownList);
    ASSERT_EQ(shownList->rowCount(), 3u);

    // A pull that dies on the connection: the list keeps its rows and says so.
    auto cut = Reply::json(ok(base::Value::array()));
    cut.closeConnection = true;
    server.reply(api("Study/DataList"), cut);
    ASSERT_TRUE(driver.pullToRefresh(*shownList->tableView()));
    settle();
    const std::string message = error_overlay::drawn();
    ASSERT_NE(message.find("网络不给力"), std::string::npos) << message;

    ASSERT_TRUE(driver.tapRow(*shownList->tableView(), {0, 1}));
    ASSERT_TRUE(testing::Driver::stopMoving());
    auto page = std::dynamic_pointer_cast<VQStudyWebPageViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitForRequests("Study/DataPage", 1));
    ASSERT_TRUE(page->webView()->isLoading());
    EXPECT_TRUE(spinnerDrawn()) << "the list's message kept the page's spinner away";
    EXPECT_EQ(error_overlay::drawn(), error_overlay::kNoError);
    spinnerStaysUntilTheLoadEnds(*page);
  }
}

// A link in the material page starts a load while the page's own message is up (the reading time
// it could not record): the spinner replaces that message until the load ends.
TEST_F(ReadingTimerTest, ALinkFollowedUnderThePagesOwnMessageShowsTheSpinnerUntilItsLoadEnds) {
  auto lost = Reply::json({{"code", 200}});
  lost.closeConnection = true;
  struct Case {
    const char* name;
    Reply report;         // to "Study/ReadTime"
    const char* message;  // what the page says of it
  };
  const Case cases[] = {
      {"a refusal", Reply::json({{"code", 500}, {"msg", "稍后再试"}}), "稍后再试"},
      {"a lost connection", lost, "网络不给力，学习时间提交失败，请检查网络后再重试"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    holdThePage("Study/LinkedPage");
    // A link on the page's first line.
    server.reply(api("Study/DataPage"),
                 Reply::text("<html><body><a href='LinkedPage'>下一篇</a><p>材料</p></body></html>", "text/html"));
    server.reply(api("Study/ReadTime"), c.report);
    auto page = openPage();
    readUntil(*page, 70);
    ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("返回")));
    settle();
    ASSERT_EQ(navigation->topViewController(), page);
    ASSERT_EQ(VQProgressHUD::currentStatus(), c.message);
    ASSERT_TRUE(driver.hasText(c.message));

    // A finger on the link (its window fills the screen).
    driver.tapAt(page->webView()->convertPoint({20, 18}, nullptr));
    ASSERT_TRUE(waitForRequests("Study/LinkedPage", 1)) << "the link was not followed";
    ASSERT_TRUE(page->webView()->isLoading());
    EXPECT_TRUE(spinnerDrawn()) << "the page's message kept its spinner away";
    EXPECT_FALSE(driver.hasText(c.message));
    spinnerStaysUntilTheLoadEnds(*page);
  }
}

}  // namespace
