/*
 * Tests the work-information review screens end to end against the scripted test server: the
 * two-channel host, its paged lists, their empty and failure placeholders, the detail page's
 * header, carousel and web page, and its pass and reject actions. The fixture registers the
 * management module and signs in, and its helpers open the host or a detail page. A detail page
 * opened that way counts each call of its operationResultBlock in reports. Each test first scripts
 * the server's replies (answer, hold, LateReply, server.reply), then opens or drives a screen. It
 * calls settle before checking what was requested and shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "features/management/ManagementScreens.h"
#include "features/management/VQWorkInfoAssessmentDetailViewController.h"
#include "features/management/VQWorkInfoAssessmentListViewController.h"
#include "features/management/VQWorkInfoAssessmentViewController.h"
#include "platform/services/MoviePlayerViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"
#include "tests/features/management/LateReply.h"
#include "tests/support/ScreenHarness.h"
#include "widgets/VQCarouselBar.h"
#include "widgets/VQRefreshFooterView.h"

namespace {

using Host = VQWorkInfoAssessmentViewController;
using List = VQWorkInfoAssessmentListViewController;
using Detail = VQWorkInfoAssessmentDetailViewController;

// Builds list rows whose ids run from first to first + count - 1, as strings, each titled with the
// prefix plus its id. For example, rows(21, 4) gives ids "21" to "24", so the last row's id, the
// next page's cursor, is "24".
base::Value rows(int first, int count, const std::string& title = "待审") {
  base::Value data = base::Value::array();
  for (int i = first; i < first + count; ++i) {
    data.push_back({{"id", std::to_string(i)}, {"title", title + std::to_string(i)}, {"pass", "0"}, {"type", 2}});
  }
  return data;
}

// Wraps the rows in the success envelope (code 200) that the list requests are answered with.
base::Value page(const base::Value& data) { return {{"code", 200}, {"msg", ""}, {"data", data}}; }

class WorkInfoAssessmentTest : public ScreenHarness {
 protected:
  void SetUp() override {
    registerManagementModule();
    // The token contains an ampersand, so the request checks can tell whether it reached the
    // server as one value.
    signIn("me", "我", "t&k");
  }
  std::shared_ptr<Host> openHost() {
    return open<Host>(Host::kStoryboard, Host::kIdentifier, [](Host& host) { host.setTitle("工作信息审核"); });
  }
  std::shared_ptr<Detail> openDetail(int64_t type, const std::string& id = "9") {
    return open<Detail>(Detail::kStoryboard, Detail::kIdentifier, [&](Detail& detail) {
      detail.workId = id;
      detail.type = type;
      // Counts every report from the detail page; the tests compare reports with how many
      // operations should have reached the list.
      detail.operationResultBlock = [this] { ++reports; };
    });
  }
  int reports = 0;
};

}  // namespace

TEST_F(WorkInfoAssessmentTest, TheSecondChannelAsksForItsPageOnlyWhenItsTagIsFirstShown) {
  answer("Pending/ActList", page(rows(1, 3)));
  answer("Pending/PartyList", page(rows(50, 2)));
  auto host = openHost();
  ASSERT_EQ(host->channelArray.size(), 2u);
  EXPECT_EQ(host->channelArray[0].title, "工作信息审核");
  EXPECT_EQ(host->channelArray[1].title, "党员风采审核");
  // Only the selected first channel has loaded; the second must not have asked yet.
  ASSERT_EQ(requestCount("Pending/ActList"), 1u);
  EXPECT_EQ(requestCount("Pending/PartyList"), 0u);
  const auto first = server.requestsTo(api("Pending/ActList")).front();
  EXPECT_EQ(first.formValue("token"), "t&k");
  // A first page is asked for with last_id "0" and page_size "20"; the channel's type is "0" here
  // and "1" for the second channel.
  EXPECT_EQ(first.formValue("last_id"), "0");
  EXPECT_EQ(first.formValue("page_size"), "20");
  EXPECT_EQ(first.formValue("type"), "0");
  EXPECT_EQ(host->listAt(0)->dataArray().size(), 3u);

  ASSERT_TRUE(driver.tap("党员风采审核"));
  settle();
  ASSERT_EQ(requestCount("Pending/PartyList"), 1u);
  EXPECT_EQ(server.requestsTo(api("Pending/PartyList")).front().formValue("type"), "1");
  EXPECT_EQ(host->listAt(1)->dataArray().size(), 2u);
  ASSERT_TRUE(driver.tap("工作信息审核"));
  settle();
  EXPECT_EQ(requestCount("Pending/ActList"), 1u);  // a list already shown is not asked again
}

TEST_F(WorkInfoAssessmentTest, PagesByTheLastRowsIdAndEndsOnAShortPage) {
  answer("Pending/ActList", page(rows(1, 20)));
  auto host = openHost();
  auto list = host->listAt(0);
  // The cursor is the last row's id. A full page of 20 rows, equal to page_size, leaves the footer
  // open for more.
  EXPECT_EQ(list->lastID(), "20");
  EXPECT_NE(list->refreshFooter()->state(), ui::RefreshState::NoMoreData);

  // A 4-row page is shorter than 20, so the footer ends in NoMoreData, and the rows add up to 20 +
  // 4 = 24.
  answer("Pending/ActList", page(rows(21, 4)));
  ASSERT_TRUE(driver.scrollToFooter(*list->tableView()));
  settle();
  EXPECT_EQ(server.requestsTo(api("Pending/ActList")).back().formValue("last_id"), "20");
  EXPECT_EQ(list->dataArray().size(), 24u);
  EXPECT_EQ(list->refreshFooter()->state(), ui::RefreshState::NoMoreData);
  EXPECT_EQ(list->emptyDataView()->state(), RXEmptyDataView::State::Hidden);
}

TEST_F(WorkInfoAssessmentTest, EmptyPagesRefusalsAndTransportFailures) {
  answer("Pending/ActList", page(base::Value::array()));
  auto host = openHost();
  auto list = host->listAt(0);
  EXPECT_EQ(list->emptyDataView()->state(), RXEmptyDataView::State::Empty);

  // A refusal shows the failed-to-load placeholder even over rows, and never its message.
  answer("Pending/ActList", page(rows(1, 20)));
  ASSERT_TRUE(driver.pullToRefresh(*list->tableView()));
  settle();
  ASSERT_EQ(list->dataArray().size(), 20u);
  // A refusal is any reply whose code is not 200; this one comes after 20 rows are already shown.
  answer("Pending/ActList", {{"code", 500}, {"msg", "服务器忙"}});
  ASSERT_TRUE(driver.scrollToFooter(*list->tableView()));
  settle();
  EXPECT_EQ(list->emptyDataView()->state(), RXEmptyDataView::State::FailedToLoad);
  EXPECT_NE(VQProgressHUD::lastMessage(), "服务器忙");

  // A dead connection with rows keeps them and offers the retry in the footer.
  testing_support::Reply cut = testing_support::Reply::json(page(rows(3, 1)));
  // The body is a valid page, but the connection is cut, so the list sees a transport failure
  // rather than a refusal.
  cut.closeConnection = true;
  server.reply(api("Pending/ActList"), cut);
  // Hiding the placeholder first shows whether this failure brings it back; the check below finds
  // it stays hidden.
  list->emptyDataView()->hide();
  ASSERT_TRUE(driver.scrollToFooter(*list->tableView()));
  settle();
  // The failed request still carried the cursor "20", and the 20 rows survive.
  EXPECT_EQ(server.requestsTo(api("Pending/ActList")).back().formValue("last_id"), "20");
  EXPECT_EQ(list->dataArray().size(), 20u);
  EXPECT_EQ(list->emptyDataView()->state(), RXEmptyDataView::State::Hidden);
  EXPECT_TRUE(driver.hasText("点击重新加载"));

  // Without rows the placeholder's tap asks for the same page again.
  answer("Pending/ActList", {{"code", 500}, {"msg", ""}});
  // A refused refresh leaves the list with no rows, which the next steps need.
  ASSERT_TRUE(driver.pullToRefresh(*list->tableView()));
  settle();
  ASSERT_TRUE(list->dataArray().empty());
  server.reply(api("Pending/ActList"), cut);
  list->emptyDataView()->hide();
  ASSERT_TRUE(driver.pullToRefresh(*list->tableView()));
  settle();
  EXPECT_EQ(list->emptyDataView()->state(), RXEmptyDataView::State::FailedToLoad);
  answer("Pending/ActList", page(rows(1, 1)));
  const size_t before = requestCount("Pending/ActList");
  // The placeholder's tap handler must be set, or the tap below would do nothing.
  ASSERT_TRUE(list->emptyDataView()->singleTapRecognizerBlock);
  ASSERT_TRUE(driver.tap(list->emptyDataView()));
  settle();
  EXPECT_EQ(requestCount("Pending/ActList"), before + 1);
  // The retry asks for the first page again (last_id "0") and replaces the rows with the single
  // new one.
  EXPECT_EQ(server.requestsTo(api("Pending/ActList")).back().formValue("last_id"), "0");
  EXPECT_EQ(list->dataArray().size(), 1u);
}

TEST_F(WorkInfoAssessmentTest, ARowOpensItsDetailAndAPassThereReloadsTheListFromTheStart) {
  base::Value data = rows(1, 2);
  // A third row with an empty title; the tap on row 2 below checks that it opens nothing.
  data.push_back({{"id", "3"}, {"title", ""}});
  answer("Pending/ActList", page(data));
  answer("Pending/ActDetail", {{"code", 200}, {"title", "待审1"}});
  answer("Pending/ActPass", {{"code", 200}, {"msg", "ok"}});
  auto host = openHost();
  auto list = host->listAt(0);
  ASSERT_EQ(list->dataArray().size(), 3u);

  ASSERT_TRUE(driver.tapRow(*list->tableView(), ui::IndexPath::forRow(2, 0)));
  settle();
  EXPECT_EQ(navigation->topViewController(), std::static_pointer_cast<ui::ViewController>(host));  // no title

  ASSERT_TRUE(driver.tapRow(*list->tableView(), ui::IndexPath::forRow(1, 0)));
  settle();
  auto detail = std::dynamic_pointer_cast<Detail>(navigation->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->workId, "2");
  // The detail's type comes from the channel (0 for the first), not from the row's own "type"
  // field of 2.
  EXPECT_EQ(detail->type, 0);

  answer("Pending/ActList", page(rows(1, 1)));
  const size_t before = requestCount("Pending/ActList");
  // A successful pass pops back to the host and reloads the list from the start, so one row
  // replaces the three.
  ASSERT_TRUE(driver.tap(detail->passButton()));
  settle();
  EXPECT_EQ(navigation->topViewController(), std::static_pointer_cast<ui::ViewController>(host));
  EXPECT_EQ(requestCount("Pending/ActList"), before + 1);
  EXPECT_EQ(server.requestsTo(api("Pending/ActList")).back().formValue("last_id"), "0");
  EXPECT_EQ(list->dataArray().size(), 1u);
}

TEST_F(WorkInfoAssessmentTest, ActivityPostsShowTheirHeaderAndPageWithTheTokenEscaped) {
  base::Value pictures = base::Value::array({{{"img", server.url() + "/a.jpg"}}, {{"img", server.url() + "/b.jpg"}},
                                             {{"img", server.url() + "/c.jpg"}}});
  answer("Pending/ActDetail", {{"code", 200},
                               {"title", "主题党日"},
                               {"name", "第三支部"},
                               {"time", "2026-01-04"},
                               {"type", "1"},
                               {"imglist", pictures},
                               {"video", server.url() + "/v.mp4"},
                               {"video_thumb", server.url() + "/t.jpg"}});
  server.reply("/v3_1/Pending/ActWebDetail", testing_support::Reply::text("<p>正文</p>", "text/html"));
  // The id carries an ampersand and "x=1", so the checks below show that id and token each arrive
  // as one escaped query value.
  auto detail = openDetail(0, "9&x=1");
  ASSERT_TRUE(detail->basicModel());
  EXPECT_FALSE(detail->titleHeader()->isHidden());
  EXPECT_DOUBLE_EQ(detail->titleHeader()->frame().height(), detail->basicModel()->titleHeaderHeight);
  EXPECT_EQ(detail->currentImageIndexLabel()->text(), "1");
  // The total counts four entries, three pictures and the video. The video is the first entry: its
  // icon shows at index 1 and is hidden at index 3.
  EXPECT_EQ(detail->totalImageCountLabel()->text(), "4");
  EXPECT_FALSE(detail->videoIcon()->isHidden());
  detail->bannerDidScrollToIndex(2);
  EXPECT_TRUE(detail->videoIcon()->isHidden());
  EXPECT_EQ(detail->currentImageIndexLabel()->text(), "3");

  const auto pages = server.requestsTo("/v3_1/Pending/ActWebDetail");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].queryValue("token"), "t&k");
  EXPECT_EQ(pages[0].queryValue("id"), "9&x=1");
  EXPECT_EQ(pages[0].queryValue("x"), "");
  // The content height covers the loaded web page as well as the header.
  EXPECT_GT(detail->contentHeight(), detail->titleHeader()->frame().height());
}

TEST_F(WorkInfoAssessmentTest, TheBarCountsTheEntriesTheCarouselShowsAndTheVideoPlaysInThePlayer) {
  // The second entry has no picture: the carousel leaves it out, and so does the total.
  base::Value pictures = base::Value::array({{{"img", server.url() + "/a.jpg"}}, {{"name", "无图"}},
                                             {{"img", server.url() + "/c.jpg"}}});
  answer("Pending/ActDetail", {{"code", 200},
                               {"title", "主题党日"},
                               {"imglist", pictures},
                               {"video", server.url() + "/v.mp4"},
                               {"video_thumb", server.url() + "/t.jpg"}});
  server.reply("/v3_1/Pending/ActWebDetail", testing_support::Reply::text("<p>正文</p>", "text/html"));
  auto detail = openDetail(0, "9");
  // Three pages: the two entries with pictures and the video, without the entry that has no "img".
  const auto& pages = detail->bannerView()->pages();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(detail->totalImageCountLabel()->text(), "3");
  // "1/3": the index, the separator and the total side by side at the right.
  const auto& bar = *detail->bannerBottomView();
  EXPECT_EQ(bar.separatorLabel()->text(), "/");
  EXPECT_LE(detail->currentImageIndexLabel()->frame().maxX(), bar.separatorLabel()->frame().x());
  EXPECT_LE(bar.separatorLabel()->frame().maxX(), detail->totalImageCountLabel()->frame().x());

  // Tapping the first page, the video entry, presents the movie player on the video's URL.
  ASSERT_TRUE(driver.tap(pages[0]));
  settle();
  auto player = std::dynamic_pointer_cast<services::MoviePlayerViewController>(navigation->presentedViewController());
  ASSERT_TRUE(player) << "the movie player is presented";
  EXPECT_EQ(player->contentURL(), server.url() + "/v.mp4");
}

TEST_F(WorkInfoAssessmentTest, MemberPostsShowOnlyThePage) {
  answer("Pending/PartyDetail", {{"code", 200}, {"title", "我的初心"}});
  server.reply("/v3_1/Pending/PartyWebDetail", testing_support::Reply::text("<p>正文</p>", "text/html"));
  // Type 1 uses the Party paths; its detail page has no header, so the web view starts at the top.
  auto detail = openDetail(1);
  EXPECT_TRUE(detail->titleHeader()->isHidden());
  EXPECT_NEAR(detail->webView()->frame().y(), 0.001, 1e-9);
  EXPECT_EQ(server.requestsTo("/v3_1/Pending/PartyWebDetail").size(), 1u);
}

TEST_F(WorkInfoAssessmentTest, ADoubleTapOnPassSendsOnce) {
  answer("Pending/PartyDetail", {{"code", 200}});
  // The pass reply is held until releaseHeld, so the second tap lands while the first request is
  // still in flight.
  hold("Pending/PartyPass", {{"code", 200}, {"msg", ""}});
  auto detail = openDetail(1);
  ASSERT_TRUE(driver.tap(detail->passButton()));
  ASSERT_TRUE(waitForRequests("Pending/PartyPass", 1));
  driver.tap(detail->passButton());  // the busy overlay may take it first
  // The page counts as operating while the reply is held; after release only one request and one
  // report remain.
  EXPECT_TRUE(detail->isOperating());
  releaseHeld();
  settle();
  EXPECT_EQ(requestCount("Pending/PartyPass"), 1u);
  EXPECT_EQ(reports, 1);
}

TEST_F(WorkInfoAssessmentTest, RejectNeedsAReasonAndSendsItAsTyped) {
  answer("Pending/ActDetail", {{"code", 200}});
  answer("Pending/ActReject", {{"code", 200}, {"msg", ""}});
  // Nothing typed sends nothing; any text typed, blanks too, goes as it stands.
  for (const std::string reason : {"  ", " 图片不清晰 "}) {
    SCOPED_TRACE(reason);
    const size_t before = requestCount("Pending/ActReject");
    auto detail = openDetail(0);
    // Refusing opens the reason input. Sending with nothing typed must not reach the server.
    ASSERT_TRUE(driver.tap(detail->refuseButton()));
    settle();
    driver.tap("发送");
    settle();
    EXPECT_EQ(requestCount("Pending/ActReject"), before);
    ASSERT_TRUE(driver.typeText(reason));
    ASSERT_TRUE(driver.tap("发送"));
    settle();
    ASSERT_EQ(requestCount("Pending/ActReject"), before + 1);
    const auto sent = server.requestsTo(api("Pending/ActReject")).back();
    // The advice goes exactly as typed, blanks around it included, and the id is the page's workId
    // "9".
    EXPECT_EQ(sent.formValue("advice"), reason);
    EXPECT_EQ(sent.formValue("id"), "9");
  }
  // One report for each of the two reasons sent.
  EXPECT_EQ(reports, 2);
}

TEST_F(WorkInfoAssessmentTest, TheSourceLineIsAsHighAsItsTextInTheWidthBesideTheAvatar) {
  // A branch's post has the avatar before its source: W - 75 for the text, whatever else the reply
  // says; any other post W - 30. The label is exactly as high as its text wrapped in its width.
  struct Case {
    base::Value extra;
    double margins;
  };
  const std::string source(60, 'x');
  const double width = ui::Screen::main().bounds().width();
  // A type "1" post uses W - 75 with or without "is_attn"; a type "0" post uses W - 30.
  const Case cases[] = {{{{"type", "1"}, {"is_attn", "1"}}, 75}, {{{"type", "1"}}, 75}, {{{"type", "0"}}, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra.dump());
    base::Value reply = {{"code", 200}, {"title", "主题党日"}, {"name", source}};
    for (const auto& [key, value] : c.extra.items()) reply[key] = value;
    answer("Pending/ActDetail", reply);
    auto detail = openDetail(0);
    auto label = std::dynamic_pointer_cast<ui::Label>(driver.findByText(source));
    ASSERT_TRUE(label);
    EXPECT_DOUBLE_EQ(label->frame().width(), width - c.margins);
    // The height must equal the label's own measured size at the same width, so 60 characters wrap
    // over several lines.
    EXPECT_DOUBLE_EQ(label->frame().height(), label->sizeThatFits({width - c.margins, 0}).height);
    EXPECT_GT(label->frame().height(), 20);  // more than one line
  }
}

TEST_F(WorkInfoAssessmentTest, ARefusedOperationShowsItsMessageAndStays) {
  answer("Pending/ActDetail", {{"code", 200}});
  answer("Pending/ActPass", {{"code", 403}, {"msg", "无权审核"}});
  // The detail is built and pushed by hand, without openDetail, so that passRequest can be called
  // directly.
  auto root = show(std::make_shared<ui::ViewController>());
  auto detail = ui::Storyboard::instantiateAs<Detail>(Detail::kStoryboard, Detail::kIdentifier);
  detail->workId = "9";
  detail->operationResultBlock = [this] { ++reports; };
  push(detail);
  detail->passRequest();
  settle();
  // A 403 shows the server's message, sends no report, keeps the page on top and ends the
  // operating state.
  EXPECT_EQ(VQProgressHUD::lastMessage(), "无权审核");
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(navigation->topViewController(), std::static_pointer_cast<ui::ViewController>(detail));
  EXPECT_FALSE(detail->isOperating());
}

// Passed or rejected, then the officer goes back before the answer: the page that is gone ignores it,
// whatever it says. Nothing is said, the list hears of nothing and the screen the officer went back
// to stays; the busy overlay ended when the page went.
TEST_F(WorkInfoAssessmentTest, AnOperationAnsweredAfterLeavingThePageIsIgnored) {
  struct Case {
    const char* what;
    const char* path;
    testing_support::Reply reply;
  };
  // Three late answers: a success, a transport error (a 502 text reply) and a refused rejection.
  const Case cases[] = {
      {"passed", "Pending/ActPass", testing_support::Reply::json({{"code", 200}, {"msg", "已通过"}})},
      {"pass lost", "Pending/ActPass", testing_support::Reply::text("down", "text/plain", 502)},
      {"rejection refused", "Pending/ActReject", testing_support::Reply::json({{"code", 403}, {"msg", "无权审核"}})},
  };
  answer("Pending/ActDetail", {{"code", 200}});
  server.reply("/v3_1/Pending/ActWebDetail", testing_support::Reply::text("<p>正文</p>", "text/html"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reports and recorded requests are reset for each case, since the cases share the fixture.
    reports = 0;
    server.clearRequests();
    // Holds the operation's reply back until letGo, so the reply can arrive after the page is
    // gone.
    LateReply late(server, api(c.path), c.reply);
    auto root = show(std::make_shared<ui::ViewController>());
    // Only a weak reference outlives the block, so the expiry check below can show that the popped
    // page was released.
    std::weak_ptr<Detail> weak;
    {
      auto detail = ui::Storyboard::instantiateAs<Detail>(Detail::kStoryboard, Detail::kIdentifier);
      detail->workId = "9";
      detail->operationResultBlock = [this] { ++reports; };
      push(detail);
      weak = detail;
      if (std::string(c.path) == "Pending/ActPass") {
        ASSERT_TRUE(driver.tap(detail->passButton()));
      } else {
        ASSERT_TRUE(driver.tap(detail->refuseButton()));
        settle();
        ASSERT_TRUE(driver.typeText("图片不清晰"));
        ASSERT_TRUE(driver.tap("发送"));
      }
      // The request must be in flight and the busy overlay up before the page is popped.
      ASSERT_TRUE(waitForRequests(c.path, 1));
      testing::Driver::pump();
      ASSERT_TRUE(VQProgressHUD::isVisible());
      // Pops without animation while the reply is still held.
      navigation->popViewController(false);
    }
    // The message shown now is kept; the late reply must not replace it.
    const std::string said = VQProgressHUD::lastMessage();
    // Waits for transitions to end and pumps once, so the popped page can be released before the
    // checks.
    ASSERT_TRUE(testing::Driver::stopMoving());
    testing::Driver::pump();
    ASSERT_TRUE(weak.expired()) << weak.use_count();
    EXPECT_FALSE(VQProgressHUD::isVisible()) << "the busy overlay outlives the page";
    // Only now is the held reply delivered, to a page that no longer exists.
    late.letGo();
    settle();
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(VQProgressHUD::isVisible());
    EXPECT_EQ(VQProgressHUD::lastMessage(), said);
    EXPECT_EQ(navigation->topViewController(), root);
  }
}
