/*
 * Tests the mutual-help detail screen against scripted replies for the question, its answer pages,
 * posting, liking and marking solved. `openDetail` builds the screen with question id "q1" and two
 * callbacks that write into `toldCount` and `toldSolved`, then settles so the question and the
 * first answer page load. `writeAnswer` taps a button that opens the input, types, and taps send.
 * Tests that use hold/releaseHeld keep a reply pending to check what the screen does while a
 * request is out. `toldCount` starts at -1 and `toldSolved` starts empty, so a test can tell that
 * a callback never fired.
 */
#include "features/interaction/VQMutuallyDetailViewController.h"

#include <gtest/gtest.h>

#include "core/ui/VQActivityIndicatorView.h"
#include "core/ui/VQProgressHUD.h"
#include "features/shared/VQCommentThread.h"
#include "features/shared/VQNewsCommentView.h"
#include "features/shared/VQNewsDetailCommentTableViewCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "tests/features/interaction/MutualHelpFixture.h"
#include "tests/support/ErrorOverlay.h"

using mutual_help::MutualHelpTest;

namespace {

class MutualDetailTest : public MutualHelpTest {
 protected:
  std::shared_ptr<VQMutuallyDetailViewController> openDetail() {
    screen = open<VQMutuallyDetailViewController>(
        VQMutuallyDetailViewController::kStoryboard, VQMutuallyDetailViewController::kIdentifier,
        [this](VQMutuallyDetailViewController& s) {
          s.mutuallyId = "q1";
          // addCommentBlock receives the new total answer count. solutionStatusBlock receives true
          // once the question is marked solved.
          s.addCommentBlock = [this](int64_t n) { toldCount = n; };
          s.solutionStatusBlock = [this](bool solved) { toldSolved = solved; };
        });
    settle();
    return screen;
  }
  void writeAnswer(const std::string& buttonTitle, const std::string& text) {
    // An ASSERT inside a void helper returns only from the helper, so the calling test goes on
    // after a failed step.
    ASSERT_TRUE(driver.tap(buttonTitle)) << buttonTitle;
    settle();
    ASSERT_TRUE(driver.typeText(text));
    ASSERT_TRUE(driver.tap("发送"));
    settle();
  }

  std::shared_ptr<VQMutuallyDetailViewController> screen;
  // -1 marks "no count reported", because 0 and negative counts can be real values.
  int64_t toldCount = -1;
  std::optional<bool> toldSolved;
};

}  // namespace

// An empty first page with page_count "0" shows the prompt and a count of 0. The first page is
// asked with type 2, page size 10 and page 1.
TEST_F(MutualDetailTest, TheFirstAnswerReplacesThePromptAndTheListHearsTheNewCount) {
  answer("Help/Detail", mutual_help::question());
  answer("Help/GetMoreCmt", {{"code", 200}, {"page_count", "0"}, {"data", base::Value::array()}});
  answer("Help/PostComment", {{"code", 200}, {"id", "a100"}});
  openDetail();
  EXPECT_EQ(screen->title(), "详情");
  EXPECT_EQ(lastField("Help/Detail", "id"), "q1");
  EXPECT_EQ(lastField("Help/GetMoreCmt", "type"), "2");
  EXPECT_EQ(lastField("Help/GetMoreCmt", "page_size"), "10");
  EXPECT_EQ(lastField("Help/GetMoreCmt", "page_index"), "1");
  EXPECT_TRUE(driver.hasText("怎么做笔记？"));
  EXPECT_TRUE(driver.hasText("解决中"));
  EXPECT_TRUE(driver.hasText("0条回答"));
  EXPECT_TRUE(driver.hasText("赶紧来回答吧!"));

  ASSERT_TRUE(driver.tap("请填写回答内容"));
  settle();
  // The padded text is sent trimmed, with an empty rid for a top-level answer. The reply id "a100"
  // becomes the new row's commentId, and the count goes 0 → 1.
  ASSERT_TRUE(driver.typeText("  先列提纲  "));
  ASSERT_TRUE(driver.tap("发送"));
  settle();
  // The new answer is drawn in the table, the prompt gone.
  EXPECT_TRUE(driver.hasText("先列提纲"));
  EXPECT_EQ(lastField("Help/PostComment", "content"), "先列提纲");
  EXPECT_EQ(lastField("Help/PostComment", "id"), "q1");
  EXPECT_EQ(lastField("Help/PostComment", "rid"), "");
  ASSERT_EQ(screen->commentThread->rows().size(), 1u);
  EXPECT_EQ(screen->commentThread->rows()[0]->commentId.value_or(""), "a100");
  EXPECT_FALSE(driver.hasText("赶紧来回答吧!"));
  EXPECT_TRUE(driver.hasText("1条回答"));
  EXPECT_EQ(toldCount, 1);
}

// The answer goes out trimmed, blank or not; the server's answer decides. A refusal keeps the draft
// and shows the server's "msg", or the error mark alone when it sent none; a reply that is no
// dictionary says so in the usual words.
TEST_F(MutualDetailTest, ABlankAnswerGoesOutEmptyAndARefusalOrAnUnreadableReplyKeepsTheDraft) {
  answer("Help/Detail", mutual_help::question());
  answer("Help/GetMoreCmt", {{"code", 200}, {"page_count", "1"}, {"data", mutual_help::answers(0, 1)}});
  const struct {
    const char* name;
    base::Value reply;
    const char* shown;
  } cases[] = {
      {"refused", {{"code", 400}, {"msg", "回答内容不能为空"}}, "回答内容不能为空"},
      {"a list", base::Value::array({{{"code", 200}, {"id", "a1"}}}), "获取的数据不太正确\n(C3840)"},
      {"refused without a text", {{"code", 400}}, error_overlay::kMarkAlone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answer("Help/PostComment", c.reply);
    openDetail();
    // Requests and any HUD left from opening are cleared, so the checks see only this post and the
    // HUD it raises.
    server.clearRequests();
    VQProgressHUD::dismiss();
    // Three spaces trim to "" and are still sent. For every reply shape the draft "   " stays, the
    // row count stays 1 and `toldCount` stays -1.
    writeAnswer("请填写回答内容", "   ");
    ASSERT_EQ(requestCount("Help/PostComment"), 1u);
    EXPECT_EQ(lastField("Help/PostComment", "content"), "");
    ASSERT_TRUE(testing::Driver::waitUntil([] { return VQProgressHUD::isVisible(); }));
    EXPECT_EQ(error_overlay::drawn(), c.shown);
    EXPECT_EQ(toldCount, -1);
    EXPECT_EQ(screen->commentThread->rows().size(), 1u);
    EXPECT_TRUE(driver.hasText("1条回答"));
    ASSERT_TRUE(screen->commentThread->commentView);
    EXPECT_EQ(screen->commentThread->commentView->text(), "   ") << "the draft stays";
    VQProgressHUD::dismiss();
  }
}

// The server kept the answer even when its reply names no id: the row goes in with an empty id and
// the list hears the new count.
TEST_F(MutualDetailTest, AnAnswerKeptWithoutAnIdIsShownAndCounted) {
  answer("Help/Detail", mutual_help::question());
  answer("Help/GetMoreCmt", {{"code", 200}, {"page_count", "1"}, {"data", mutual_help::answers(0, 1)}});
  answer("Help/PostComment", {{"code", 200}});
  openDetail();
  // Newest first puts the new answer at the front of the rows, which the id check below reads.
  ASSERT_TRUE(driver.tap(screen->commentThread->sortByTimeButton));
  settle();
  writeAnswer("请填写回答内容", "无编号的回答");
  EXPECT_EQ(requestCount("Help/PostComment"), 1u);
  // An empty HUD status means no error text was shown for a kept answer.
  EXPECT_EQ(VQProgressHUD::currentStatus(), "");
  const auto& rows = screen->commentThread->rows();
  ASSERT_EQ(rows.size(), 2u);
  // value_or("?") tells "no id set" apart from "empty id". The row must carry "".
  EXPECT_EQ(rows.front()->commentId.value_or("?"), "");
  EXPECT_TRUE(driver.hasText("无编号的回答"));
  EXPECT_TRUE(driver.hasText("2条回答"));
  EXPECT_EQ(toldCount, 2);
  EXPECT_EQ(screen->commentThread->commentView->text(), "");
}

// A "code" of integer value sent as 200.0 is a 200: the answer is kept and counted, a like taken. A
// count the server sent below zero moves by one: "-5" answers and one more make "-4", a like on an
// answer liked by "-5" shows "-4".
TEST_F(MutualDetailTest, ACodeOf200Point0IsTakenAndCountsBelowZeroMoveByOne) {
  // The row's praise count and page_count both arrive as "-5". A like moves -5 to -4, and a new
  // answer moves the count -5 to -4, which is reported through the callback.
  base::Value rows = mutual_help::answers(0, 1);
  rows[0]["praises"] = "-5";
  answer("Help/Detail", mutual_help::question());
  answer("Help/GetMoreCmt", {{"code", 200}, {"page_count", "-5"}, {"data", rows}});
  answer("Help/PostComment", base::Value::parse(R"({"code": 200.0, "id": "a9"})"));
  answer("Help/CmtPraise", base::Value::parse(R"({"code": 200.0})"));
  openDetail();
  ASSERT_TRUE(driver.hasText("-5条回答"));
  auto cell = driver.findOf<VQNewsDetailCommentTableViewCell>();
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver.tap(cell->likeNumButton));
  settle();
  EXPECT_EQ(cell->likeNumButton->currentTitle(), "-4");
  EXPECT_EQ(screen->commentThread->rows()[0]->isLiked.value_or(""), "1");

  VQProgressHUD::dismiss();
  writeAnswer("请填写回答内容", "新回答");
  EXPECT_EQ(error_overlay::drawn(), error_overlay::kNoError);
  EXPECT_TRUE(driver.hasText("-4条回答"));
  EXPECT_EQ(toldCount, -4);
  EXPECT_EQ(screen->commentThread->commentView->text(), "");
}

// Any page with answers takes the prompt away, a full page of ten too.
TEST_F(MutualDetailTest, AnyPageWithAnswersHidesThePrompt) {
  answer("Help/Detail", mutual_help::question());
  answer("Help/GetMoreCmt", {{"code", 200}, {"page_count", "0"}, {"data", base::Value::array()}});
  openDetail();
  ASSERT_TRUE(driver.hasText("赶紧来回答吧!"));
  answer("Help/GetMoreCmt", {{"code", 200}, {"page_count", "12"}, {"data", mutual_help::answers(0, 10)}});
  ASSERT_TRUE(driver.tap(screen->commentThread->sortByTimeButton));
  settle();
  EXPECT_EQ(screen->commentThread->rows().size(), 10u);
  EXPECT_TRUE(driver.hasText("回答0"));
  EXPECT_FALSE(driver.hasText("赶紧来回答吧!"));
}

// The like reply is held. Two more taps while it is out send nothing, so exactly one request goes
// out, for answer "a0". After release the row is liked with count "1".
TEST_F(MutualDetailTest, ALikeSendsOneRequestWhileItRunsAndFlipsTheAnswer) {
  answer("Help/Detail", mutual_help::question());
  answer("Help/GetMoreCmt", {{"code", 200}, {"page_count", "1"}, {"data", mutual_help::answers(0, 1)}});
  hold("Help/CmtPraise", {{"code", 200}});
  openDetail();
  auto cell = driver.findOf<VQNewsDetailCommentTableViewCell>();
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver.tap(cell->likeNumButton));
  ASSERT_TRUE(waitForRequests("Help/CmtPraise", 1));
  ASSERT_TRUE(driver.tap(cell->likeNumButton));
  ASSERT_TRUE(driver.tap(cell->likeNumButton));
  releaseHeld();
  settle();
  EXPECT_EQ(requestCount("Help/CmtPraise"), 1u);
  EXPECT_EQ(lastField("Help/CmtPraise", "cmt_id"), "a0");
  const auto& liked = *screen->commentThread->rows()[0];
  EXPECT_EQ(liked.isLiked.value_or(""), "1");
  EXPECT_EQ(liked.likeCount.value_or(""), "1");
}

// Each reply shape must show its text and leave the answer not liked. The HUD is dismissed before
// each tap so the wait sees this like's HUD.
TEST_F(MutualDetailTest, ALikeTheServerDidNotTakeSaysWhyAndChangesNothing) {
  answer("Help/Detail", mutual_help::question());
  answer("Help/GetMoreCmt", {{"code", 200}, {"page_count", "1"}, {"data", mutual_help::answers(0, 1)}});
  const struct {
    const char* name;
    base::Value reply;
    const char* shown;
  } cases[] = {
      {"refused", {{"code", 400}, {"msg", "已经赞过"}}, "已经赞过"},
      {"a list", base::Value::array({{{"code", 200}}}), "获取的数据不太正确\n(C3840)"},
      {"refused without a text", {{"code", 400}}, error_overlay::kMarkAlone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answer("Help/CmtPraise", c.reply);
    openDetail();
    auto cell = driver.findOf<VQNewsDetailCommentTableViewCell>();
    ASSERT_TRUE(cell);
    VQProgressHUD::dismiss();
    ASSERT_TRUE(driver.tap(cell->likeNumButton));
    ASSERT_TRUE(testing::Driver::waitUntil([] { return VQProgressHUD::isVisible(); }));
    EXPECT_EQ(error_overlay::drawn(), c.shown);
    settle();
    const auto& answer = *screen->commentThread->rows()[0];
    EXPECT_NE(answer.isLiked.value_or(""), "1");
    VQProgressHUD::dismiss();
  }
}

// The pass reply is held. With the button shown, the comment bar's right space is 110. A tap while
// the request is out raises no alert. After success the status reads solved, the button hides, the
// space becomes 15 and the list is told true.
TEST_F(MutualDetailTest, MarkingSolvedAsksOnceSendsOnceAndTellsTheList) {
  answer("Help/Detail", mutual_help::question());
  answer("Help/GetMoreCmt", {{"code", 200}, {"page_count", "0"}, {"data", base::Value::array()}});
  hold("Help/Pass", {{"code", 200}});
  openDetail();
  ASSERT_FALSE(screen->solutionButton->isHidden());
  EXPECT_EQ(screen->commentBgViewRightSpaceConstraint, 110);

  ASSERT_TRUE(driver.tap("标记解决"));
  settle();
  const auto alert = driver.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "确定标记为解决吗?");
  ASSERT_TRUE(driver.answerAlert("确定"));
  ASSERT_TRUE(waitForRequests("Help/Pass", 1));
  driver.tap("标记解决");  // while the first is out the button takes no touches
  EXPECT_FALSE(driver.currentAlert());
  releaseHeld();
  settle();
  EXPECT_EQ(requestCount("Help/Pass"), 1u);
  EXPECT_EQ(lastField("Help/Pass", "id"), "q1");
  EXPECT_TRUE(driver.hasText("已解决"));
  EXPECT_TRUE(screen->solutionButton->isHidden());
  EXPECT_EQ(screen->commentBgViewRightSpaceConstraint, 15);
  EXPECT_EQ(toldSolved, std::optional<bool>(true));
}

// A 403 shows the server's msg, keeps the unsolved status and does not call the callback. The
// button must raise its alert again.
TEST_F(MutualDetailTest, AFailedPassLeavesTheButtonUsable) {
  answer("Help/Detail", mutual_help::question());
  answer("Help/GetMoreCmt", {{"code", 200}, {"page_count", "0"}, {"data", base::Value::array()}});
  answer("Help/Pass", {{"code", 403}, {"msg", "只有提问人可以标记解决"}});
  openDetail();
  ASSERT_TRUE(driver.tap("标记解决"));
  settle();
  ASSERT_TRUE(driver.answerAlert("确定"));
  settle();
  EXPECT_TRUE(driver.hasText("只有提问人可以标记解决"));
  EXPECT_FALSE(toldSolved.has_value());
  EXPECT_TRUE(driver.hasText("解决中"));
  ASSERT_TRUE(driver.tap("标记解决"));
  settle();
  EXPECT_TRUE(driver.currentAlert()) << "the button takes touches again";
}

TEST_F(MutualDetailTest, TheMarkShowsOnlyForAnUnsolvedQuestionTheViewerMayClose) {
  struct Case {
    const char* tags;
    const char* button;
    bool shown;
  };
  // Only tags "0" (unsolved) with button "1" shows the mark. Every other pair hides it and uses a
  // right space of 15.
  for (const Case& c : {Case{"0", "1", true}, Case{"1", "1", false}, Case{"0", "0", false}, Case{"2", "1", false}}) {
    answer("Help/Detail", mutual_help::question(c.tags, c.button));
    answer("Help/GetMoreCmt", {{"code", 200}, {"page_count", "0"}, {"data", base::Value::array()}});
    openDetail();
    EXPECT_EQ(!screen->solutionButton->isHidden(), c.shown) << c.tags << "/" << c.button;
    EXPECT_EQ(screen->commentBgViewRightSpaceConstraint, c.shown ? 110 : 15) << c.tags << "/" << c.button;
  }
}

// A "data" that is an array, not an object, shows the data error, builds no header model, asks for
// no answers and keeps the mark hidden.
TEST_F(MutualDetailTest, AQuestionThatIsNoObjectLeavesThePageEmpty) {
  answer("Help/Detail", {{"code", 200}, {"data", base::Value::array({1, 2})}});
  openDetail();
  EXPECT_TRUE(driver.hasText("获取的数据不太正确\n(C3840)"));
  EXPECT_FALSE(screen->headerModel);
  EXPECT_EQ(requestCount("Help/GetMoreCmt"), 0u);
  EXPECT_TRUE(screen->solutionButton->isHidden());
}

TEST_F(MutualDetailTest, TheSpinnerShowsWhileAPageOfAnswersLoads) {
  answer("Help/Detail", mutual_help::question());
  hold("Help/GetMoreCmt", {{"code", 200}, {"page_count", "12"}, {"data", mutual_help::answers(1, 10)}});
  auto spinning = [this] {
    auto spinner = screen ? screen->activityIndicatorView() : nullptr;
    return spinner && spinner->isAnimating() && testing::Driver::isVisible(*spinner);
  };
  // The screen is placed directly rather than through openDetail, whose settle would wait on the
  // held page. The spinner must show while the first page is held.
  screen = place(ui::Storyboard::instantiateAs<VQMutuallyDetailViewController>(
      VQMutuallyDetailViewController::kStoryboard, VQMutuallyDetailViewController::kIdentifier));
  screen->mutuallyId = "q1";
  ASSERT_TRUE(waitForRequests("Help/GetMoreCmt", 1));
  testing::Driver::pump();
  EXPECT_TRUE(spinning()) << "the first page is on its way";
  releaseHeld();
  settle();
  EXPECT_FALSE(spinning());
  ASSERT_EQ(screen->commentThread->rows().size(), 10u);

  // A page that fails takes the spinner away too.
  server.reply(api("Help/GetMoreCmt"), testing_support::Reply::text("down", "text/plain", 500));
  ASSERT_TRUE(driver.tap(screen->commentThread->sortByTimeButton));
  settle();
  EXPECT_FALSE(spinning()) << "a failed page leaves no spinner behind";
}

TEST_F(MutualDetailTest, ARefusedPageOfAnswersShowsTheServersTextAsItCame) {
  struct Case {
    const char* name;
    base::Value reply;
    std::string shown;
  };
  // A refused page shows the server's msg unchanged, or an empty status when there is none, and
  // adds no rows.
  const std::vector<Case> cases = {
      {"with a text", {{"code", 500}, {"msg", "回答整理中"}}, "回答整理中"},
      {"without a text", {{"code", 500}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VQProgressHUD::dismiss();
    answer("Help/Detail", mutual_help::question());
    answer("Help/GetMoreCmt", c.reply);
    openDetail();
    EXPECT_TRUE(VQProgressHUD::isVisible());
    EXPECT_EQ(VQProgressHUD::currentStatus(), c.shown);
    EXPECT_TRUE(screen->commentThread->rows().empty());
  }
}

TEST_F(MutualDetailTest, AfterAFailedPageTheRetryRestsAboveTheBarAndATapOnItAsksAgain) {
  answer("Help/Detail", mutual_help::question());
  // page_count 13 with 10 rows loaded leaves one more page. Scrolling to the footer asks for page
  // 2, which fails and leaves the retry text visible above the bottom bar.
  answer("Help/GetMoreCmt", {{"code", 200}, {"page_count", "13"}, {"data", mutual_help::answers(1, 10)}});
  openDetail();
  server.reply(api("Help/GetMoreCmt"), testing_support::Reply::text("down", "text/plain", 500));
  ASSERT_TRUE(driver.scrollToFooter(*screen->tableView));
  settle();
  auto footer = ui::RefreshFooter::installedIn(*screen->tableView);
  ASSERT_TRUE(footer);
  ASSERT_EQ(footer->stateLabel().text(), "点击重新加载");
  EXPECT_EQ(testing::Driver::sightOf(footer->stateLabel()), testing::Driver::Sight::Visible);
  EXPECT_EQ(testing::Driver::sightOf(*screen->bottomToolView), testing::Driver::Sight::Visible);

  // The retry asks page 2 again and appends 3 rows, making 13. The last row's bottom edge must sit
  // at or above the bar's top edge, within 0.5.
  answer("Help/GetMoreCmt", {{"code", 200}, {"page_count", "13"}, {"data", mutual_help::answers(11, 3)}});
  const size_t asked = requestCount("Help/GetMoreCmt");
  ASSERT_TRUE(driver.tap("点击重新加载"));
  settle();
  EXPECT_EQ(requestCount("Help/GetMoreCmt"), asked + 1);
  EXPECT_EQ(lastField("Help/GetMoreCmt", "page_index"), "2");
  EXPECT_EQ(screen->commentThread->rows().size(), 13u);
  // The list's last row shows whole above the bar at the end of the list.
  driver.scrollBy(*screen->tableView, 10000);
  settle();
  auto last = screen->tableView->cellForRowAtIndexPath(ui::IndexPath::forRow(12, 0));
  ASSERT_TRUE(last);
  EXPECT_LE(last->convertRect(last->bounds(), nullptr).maxY(),
            screen->bottomToolView->convertRect(screen->bottomToolView->bounds(), nullptr).minY() + 0.5);
}

// A further page of answers by heat still out when the sort changes to newest first is dropped when
// it comes: the newest first page is listed alone, in its order, and paging goes on from it.
TEST_F(MutualDetailTest, AFurtherPageOfTheOldSortStillOutWhenTheSortChangesIsDropped) {
  answer("Help/Detail", mutual_help::question());
  // Answers a<from>.. whose text names the sort they were listed by.
  const auto page = [](const std::string& sort, int from, int count) {
    base::Value list = base::Value::array();
    for (int n = from; n < from + count; ++n) {
      const std::string id = std::to_string(n);
      list.push_back({{"id", "a" + id}, {"uid", "u" + id}, {"name", "回答人" + id}, {"comment", sort + "a" + id},
                      {"praises", "0"}, {"cmt_praise_stauts", "0"}});
    }
    return list;
  };
  // Type "2" is by heat. Its page 2 is held until released_ turns true, or for at most 120
  // seconds, and then returns heat rows a10 to a19. Any other request returns page 1 of its sort,
  // a0 to a9, with the text prefixed by the sort.
  server.on(api("Help/GetMoreCmt"), [this, page](const testing_support::RecordedRequest& r) {
    const bool byHeat = r.formValue("type") == "2";
    if (byHeat && r.formValue("page_index") == "2") {
      std::unique_lock lock(heldMutex_);
      heldChanged_.wait_for(lock, std::chrono::seconds(120), [this] { return released_; });
      return testing_support::Reply::json({{"code", 200}, {"page_count", "25"}, {"data", page("热", 10, 10)}});
    }
    return testing_support::Reply::json({{"code", 200}, {"page_count", "25"}, {"data", page(byHeat ? "热" : "新", 0, 10)}});
  });
  openDetail();
  ASSERT_EQ(screen->commentThread->rows().size(), 10u);
  ASSERT_TRUE(driver.scrollToFooter(*screen->tableView));
  // Scrolling has sent heat page 2, the second request. The sort is changed only after scrolling
  // stops, which sends newest-first page 1 as the third request.
  ASSERT_TRUE(waitForRequests("Help/GetMoreCmt", 2));
  ASSERT_TRUE(testing::Driver::stopMoving());
  ASSERT_TRUE(driver.tap(screen->commentThread->sortByTimeButton));
  ASSERT_TRUE(waitForRequests("Help/GetMoreCmt", 3));
  ASSERT_TRUE(testing::Driver::waitUntil([this] {
    const auto& rows = screen->commentThread->rows();
    return !rows.empty() && rows[0]->content.value_or("") == "新a0";
  }));
  // The stale heat page is released only after the newest-first rows are shown, so its late
  // arrival must change nothing.
  releaseHeld();
  settle();

  const auto sent = server.requestsTo(api("Help/GetMoreCmt"));
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[2].formValue("type"), "1");
  EXPECT_EQ(sent[2].formValue("page_index"), "1");
  std::vector<std::string> shown;
  for (const auto& row : screen->commentThread->rows()) shown.push_back(row->content.value_or(""));
  std::vector<std::string> expected;
  for (int n = 0; n < 10; ++n) expected.push_back("新a" + std::to_string(n));
  EXPECT_EQ(shown, expected);
  EXPECT_FALSE(driver.findContainingText("热a"));
  ASSERT_TRUE(driver.showRow(*screen->tableView, ui::IndexPath::forRow(0, 0)));
  EXPECT_TRUE(driver.hasText("新a0"));
  // After the single newest-first page the page index is 2, so paging goes on from the new sort.
  EXPECT_EQ(screen->commentThread->pageIndex(), 2);
}
