#include "features/information/VQNewsDetailViewController.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/ui/VQProgressHUD.h"
#include "features/shared/VQCommentThread.h"
#include "features/shared/VQNewsCommentView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"
#include "input/VQRichTextLabel.h"
#include "tests/features/information/CommentFixtures.h"
#include "widgets/VQRefreshFooterView.h"

using testing_support::Reply;

namespace {

class NewsDetailTest : public comment_fixtures::DetailPageTest {
 protected:
  // The item's comment count as the server sends it (text or number); none: the fixture's total.
  void open(const base::Value& count = base::Value()) {
    const base::Value commentCount = count.is_null() ? base::Value(std::to_string(commentTotal.load())) : count;
    answer("News/Detail", {{"code", 200}, {"title", "新闻"}, {"cmt_num", commentCount}, {"coll_status", "0"}});
    answer("News/CommentNews", {{"code", 200}, {"id", "new1"}});
    answer("News/CollNews", {{"code", 200}});
    screen = ScreenHarness::open<VQNewsDetailViewController>("Information", "VQNewsDetailViewController",
                                                             [this](VQNewsDetailViewController& s) {
                                                               s.newsId = "42";
                                                               s.addCommentBlock = [this](int64_t n) { toldCount = n; };
                                                               s.collectStatusBlock = [this](bool c) { toldCollected = c; };
                                                             });
    loaded([&] { return screen->basicModel.has_value(); });
  }
  const VQCommentThread& thread() const { return *screen->commentThread; }
  std::string rowText(size_t row) const { return thread().rows().at(row)->content.value_or(""); }

  std::shared_ptr<VQNewsDetailViewController> screen;
  int64_t toldCount = -1;
  std::optional<bool> toldCollected;
};

}  // namespace

TEST_F(NewsDetailTest, EmptyThreadPromptsAndTheFirstCommentReplacesThePrompt) {
  commentTotal = 0;
  open();
  EXPECT_EQ(screen->title(), "新闻详情");
  const auto first = server.requestsTo(api("News/CmtList")).front();
  EXPECT_EQ(first.formValue("type"), "2");
  EXPECT_EQ(first.formValue("page_index"), "1");
  EXPECT_EQ(first.formValue("id"), "42");
  EXPECT_EQ(first.formValue("token"), "tok");
  EXPECT_EQ(screen->commentCountLabel->text(), "(0)");
  EXPECT_TRUE(driver.hasText("赶紧来添加评论吧!"));

  writeComment("写评论...", "  第一条  ");
  EXPECT_EQ(lastField("News/CommentNews", "comment"), "第一条");
  EXPECT_EQ(lastField("News/CommentNews", "rid"), "");
  ASSERT_EQ(thread().rows().size(), 1u);
  EXPECT_EQ(thread().rows()[0]->commentId.value_or(""), "new1");
  EXPECT_FALSE(driver.hasText("赶紧来添加评论吧!"));
  EXPECT_EQ(toldCount, 1);
  EXPECT_EQ(screen->checkCommentButton->currentTitle(), "1");
  EXPECT_EQ(screen->commentCountLabel->text(), "(1)");
  EXPECT_EQ(screen->commentButton->currentTitle(), "写评论");
}

// A comment and a collect whose answers arrive after the user has left still reach the opener; the
// screen goes once they have run.
TEST_F(NewsDetailTest, AnswersThatArriveAfterLeavingStillReachTheOpener) {
  commentTotal = 3;
  open();
  hold("News/CommentNews", {{"code", 200}, {"id", "late1"}});
  hold("News/CollNews", {{"code", 200}});
  ASSERT_TRUE(driver.tap("写评论..."));
  ASSERT_TRUE(testing::Driver::stopMoving());
  ASSERT_TRUE(driver.typeText("离开前的评论"));
  ASSERT_TRUE(driver.tap("发送"));
  ASSERT_TRUE(testing::Driver::stopMoving());
  ASSERT_TRUE(driver.tap(screen->collectButton));
  ASSERT_TRUE(waitForRequests("News/CommentNews", 1));
  ASSERT_TRUE(waitForRequests("News/CollNews", 1));

  std::weak_ptr<VQNewsDetailViewController> gone = screen;
  place(std::make_shared<ui::ViewController>());  // the user is elsewhere
  screen.reset();
  EXPECT_FALSE(gone.expired());
  releaseHeld();
  settle();
  EXPECT_EQ(toldCount, 4);
  EXPECT_EQ(toldCollected, std::optional<bool>(true));
  EXPECT_TRUE(gone.expired());
}

TEST_F(NewsDetailTest, ByPopularityANewCommentWaitsForTheWholeListAndRepliesQuoteTheTappedRow) {
  commentTotal = 12;
  open();
  ASSERT_EQ(thread().rows().size(), 10u);
  // A reply to a tapped row quotes it; by popularity the new row waits for the rest of the list.
  reply("评论人3", "回复");
  EXPECT_EQ(lastField("News/CommentNews", "rid"), "c3");
  EXPECT_EQ(lastField("News/CommentNews", "re_uid"), "u3");
  EXPECT_EQ(thread().rows().size(), 10u);
  EXPECT_EQ(toldCount, 13);

  // By time the new comment goes first; a plain comment after a reply clears the reply target.
  ASSERT_TRUE(driver.tap(screen->commentThread->sortByTimeButton));
  settle();
  EXPECT_EQ(lastField("News/CmtList", "type"), "1");
  EXPECT_EQ(rowText(1), "新评1");
  writeComment("写评论", "新评论");  // the button's title since the last send
  EXPECT_EQ(lastField("News/CommentNews", "rid"), "");
  EXPECT_EQ(lastField("News/CommentNews", "re_uid"), "");
  EXPECT_EQ(rowText(0), "新评论");
  EXPECT_EQ(toldCount, 14);
}

TEST_F(NewsDetailTest, ALatePageOfTheOldSortChangesNothing) {
  commentTotal = 25;
  laterPageDelay = 0.3;  // page 2 by popularity is still out when the sort changes
  open();
  loadMore(*screen->tableView);
  ASSERT_TRUE(driver.tap(screen->commentThread->sortByTimeButton));
  settle();
  EXPECT_EQ(server.requestsTo(api("News/CmtList")).size(), 3u);
  ASSERT_EQ(thread().rows().size(), 10u);
  for (const auto& row : thread().rows()) EXPECT_EQ(row->content.value_or("").rfind("新评", 0), 0u);
  EXPECT_EQ(thread().pageIndex(), 2);
}

// A page of the old sort refused or failed after the sort changed says so; the rows, the footer and
// the next page are the new sort's.
TEST_F(NewsDetailTest, ALatePageOfTheOldSortSaysWhyItFailedAndTheNewSortStays) {
  Reply cut;
  cut.closeConnection = true;
  const struct Case {
    const char* what;
    Reply late;
    const char* text;  // none: the transport's error text
  } cases[] = {{"refused", Reply::json({{"code", 500}, {"msg", "评论暂不可用"}}), "评论暂不可用"}, {"failed", cut, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.clearRequests();
    holdAgain();
    commentTotal = 25;
    // Page 2 by popularity waits on the server until released, then answers as the case says.
    server.on(api("News/CmtList"), [this, late = c.late](const testing_support::RecordedRequest& r) {
      const int page = std::stoi(r.formValue("page_index"));
      if (page == 2 && r.formValue("type") == "2") {
        std::unique_lock lock(heldMutex_);
        heldChanged_.wait_for(lock, std::chrono::seconds(120), [this] { return released_; });
        return late;
      }
      const int count = std::max(0, std::min(10, commentTotal.load() - (page - 1) * 10));
      return Reply::json({{"code", 200}, {"data", comment_fixtures::comments((page - 1) * 10, count, r.formValue("type"))}});
    });
    open();
    loadMore(*screen->tableView);
    ASSERT_TRUE(waitForRequests("News/CmtList", 2));
    ASSERT_TRUE(driver.tap(screen->commentThread->sortByTimeButton));
    ASSERT_TRUE(driver.waitUntil([&] { return !thread().rows().empty() && rowText(0).rfind("新评", 0) == 0; }));
    ASSERT_TRUE(testing::Driver::stopMoving());
    VQProgressHUD::showStatus("-");  // marks what the overlay said before

    releaseHeld();
    ASSERT_TRUE(driver.waitUntil([] { return VQProgressHUD::lastMessage() != "-"; }));
    settle();
    if (c.text) EXPECT_EQ(VQProgressHUD::lastMessage(), c.text);
    else EXPECT_NE(VQProgressHUD::lastMessage().find("网络不给力"), std::string::npos) << VQProgressHUD::lastMessage();
    ASSERT_EQ(thread().rows().size(), 10u);
    for (const auto& row : thread().rows()) EXPECT_EQ(row->content.value_or("").rfind("新评", 0), 0u);
    EXPECT_EQ(thread().pageIndex(), 2);
    EXPECT_EQ(thread().refreshFooter()->titleForState(ui::RefreshState::Idle), VQRefreshFooterView::kMoreText);

    loadMore(*screen->tableView);
    settle();
    const auto asked = server.requestsTo(api("News/CmtList"));
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked.back().formValue("page_index"), "2");
    EXPECT_EQ(asked.back().formValue("type"), "1");
    EXPECT_EQ(thread().rows().size(), 20u);
  }
}

TEST_F(NewsDetailTest, CollectTogglesTheMarkAndTellsTheOpener) {
  open();
  ASSERT_TRUE(driver.tap("收藏"));
  settle();
  ASSERT_TRUE(toldCollected.has_value());
  EXPECT_TRUE(*toldCollected);
  EXPECT_EQ(screen->collectButton->currentTitle(), "已收藏");
  EXPECT_TRUE(screen->collectButton->isEnabled());
}

TEST_F(NewsDetailTest, EveryLabelIsDrawnInsideItsFrame) {
  commentTotal = 3;
  open("9223372036854775807");
  EXPECT_EQ(screen->commentCountLabel->text(), "(9223372036854775807)");
  EXPECT_EQ(comment_fixtures::misdrawnLabels(*window), "");
}

// A comment count the server sends past the 64-bit range, as text or as a number, is shown with all
// its digits and one comment more adds one to them; the opener, which keeps a 64-bit count, hears
// the count held at that range's end.
TEST_F(NewsDetailTest, ACommentCountOfAnySizeIsShownWholeAndCountsOneMore) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  struct Case {
    base::Value sent;
    std::string shown, after;
    int64_t told;
  };
  const Case cases[] = {
      {"9223372036854775807", "9223372036854775807", "9223372036854775808", kMax},
      {base::parseJson("9223372036854775808"), "9223372036854775808", "9223372036854775809", kMax},
      {base::parseJson("18446744073709551615"), "18446744073709551615", "18446744073709551616", kMax},
      {base::parseJson("18446744073709551617"), "18446744073709551616", "18446744073709551617", kMax},  // a double
      {base::parseJson("1e20"), "100000000000000000000", "100000000000000000001", kMax},
      {base::parseJson("4294967296"), "4294967296", "4294967297", 4294967297},
  };
  commentTotal = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent.dump());
    open(c.sent);
    EXPECT_TRUE(driver.hasText("(" + c.shown + ")"));
    writeComment("写评论...", "又一条");
    EXPECT_EQ(screen->checkCommentButton->currentTitle(), c.after);
    EXPECT_TRUE(driver.hasText("(" + c.after + ")"));
    EXPECT_EQ(toldCount, c.told);
  }
}

TEST_F(NewsDetailTest, UnsentTextShowsBehindTheDraftMarkInTheThemeColour) {
  open();
  checkDraftMark(*screen->commentButton, "写评论...", "写评论");
}

// An item the server does not have leaves the page without a comment section: no header, no
// toolbar and no load-more line under the body; an item that arrives brings the line with it.
TEST_F(NewsDetailTest, AMissingItemOffersNoCommentsToLoad) {
  answer("News/Detail", {{"code", 404}, {"msg", "内容不存在"}});
  auto missing = ScreenHarness::open<VQNewsDetailViewController>("Information", "VQNewsDetailViewController",
                                                                 [](VQNewsDetailViewController& s) { s.newsId = "9"; });
  settle();
  EXPECT_FALSE(missing->basicModel);
  EXPECT_FALSE(driver.hasText("查看更多信息"));
  EXPECT_TRUE(server.requestsTo(api("News/CmtList")).empty());

  commentTotal = 12;
  open();
  EXPECT_TRUE(driver.hasText("查看更多信息"));
}

// A long body scrolls with the screen: a drag over it moves the table, never the body inside its frame.
TEST_F(NewsDetailTest, ADragOverTheBodyScrollsTheScreenNotTheBody) {
  std::string paragraphs;
  for (int i = 0; i < 60; ++i) paragraphs += "<p>第" + std::to_string(i) + "段正文</p>";
  server.reply(api("News/WebDetail"),
               Reply::text("<html><body style='margin:30px'>" + paragraphs + "</body></html>", "text/html"));
  open();
  settle();
  ASSERT_GT(screen->webView->frame().height(), ui::Screen::main().bounds().height());
  const auto& body = *screen->webView->scrollView();
  EXPECT_FALSE(body.isScrollEnabled());
  EXPECT_FALSE(body.bounces());
  EXPECT_FALSE(body.showsHorizontalScrollIndicator());

  driver.swipe({200, 500}, {200, 200});
  ASSERT_TRUE(testing::Driver::stopMoving());
  EXPECT_GT(screen->tableView->contentOffset().y, 100);
  EXPECT_EQ(body.contentOffset().y, 0);
}

// A refused comment page shows the server's "msg" as it stands, an empty one too; the rows stay.
TEST_F(NewsDetailTest, ARefusedCommentPageShowsItsMessageAsItStands) {
  commentTotal = 3;
  open();
  ASSERT_EQ(thread().rows().size(), 3u);
  struct Case {
    const char* name;
    base::Value reply;
    const char* shown;
  };
  const Case cases[] = {
      {"with a message", {{"code", 500}, {"msg", "评论暂不可用"}}, "评论暂不可用"},
      {"without a message", {{"code", 500}}, ""},
  };
  bool byTime = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answer("News/CmtList", c.reply);
    VQProgressHUD::showStatus("-");  // the overlay says something else before
    byTime = !byTime;
    ASSERT_TRUE(driver.tap(byTime ? screen->commentThread->sortByTimeButton : screen->commentThread->sortByHotButton));
    settle();
    EXPECT_EQ(shownError(), c.shown);
    EXPECT_EQ(thread().rows().size(), 3u);
  }
}

// A comment count the item came without shows nothing between the brackets.
TEST_F(NewsDetailTest, AnItemWithoutACommentCountShowsEmptyBrackets) {
  commentTotal = 0;
  answer("News/Detail", {{"code", 200}, {"title", "新闻"}, {"coll_status", "0"}});
  screen = ScreenHarness::open<VQNewsDetailViewController>("Information", "VQNewsDetailViewController",
                                                           [](VQNewsDetailViewController& s) { s.newsId = "42"; });
  loaded([&] { return screen->basicModel.has_value(); });
  EXPECT_TRUE(driver.hasText("()"));
  EXPECT_FALSE(driver.findContainingText("null"));
}

// A comment that came without its author's name is answered under the hint "回复" alone, never
// "回复(null)", and the reply still goes to that comment.
TEST_F(NewsDetailTest, ReplyingToACommentWithoutANameHintsReplyAlone) {
  answer("News/CmtList", {{"code", 200},
                          {"data", base::Value::array({{{"id", "c7"}, {"uid", "u7"}, {"comment", "无名的评论"},
                                                        {"praises", "0"}, {"cmt_praise_stauts", "0"}}})}});
  open("1");
  ASSERT_EQ(thread().rows().size(), 1u);
  ASSERT_TRUE(driver.tap("无名的评论"));
  settle();
  EXPECT_EQ(screen->commentThread->commentView->placeholder(), "回复");
  EXPECT_FALSE(driver.findContainingText("null"));
  ASSERT_TRUE(driver.typeText("答复"));
  ASSERT_TRUE(driver.tap("发送"));
  settle();
  EXPECT_EQ(lastField("News/CommentNews", "rid"), "c7");
  EXPECT_EQ(lastField("News/CommentNews", "re_uid"), "u7");
}
