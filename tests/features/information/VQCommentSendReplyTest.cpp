// What the answer to a sent comment makes of it: a 200 is a comment the server kept, with or without
// the new comment's id; the row quotes the comment the send replied to.
#include <gtest/gtest.h>

#include "core/ui/VQProgressHUD.h"
#include "features/shared/VQCommentThread.h"
#include "features/shared/VQNewsCommentView.h"
#include "features/shared/VQNewsDetailCommentTableViewCell.h"
#include "features/information/VQNewsDetailViewController.h"
#include "platform/ui/Button.h"
#include "tests/features/information/CommentFixtures.h"
#include "tests/support/ErrorOverlay.h"

namespace {

class CommentSendReplyTest : public comment_fixtures::DetailPageTest {
 protected:
  void open() {
    answer("News/Detail", {{"code", 200}, {"title", "新闻"}, {"cmt_num", "3"}, {"coll_status", "0"}});
    screen = ScreenHarness::open<VQNewsDetailViewController>(
        "Information", "VQNewsDetailViewController", [this](VQNewsDetailViewController& s) {
          s.newsId = "42";
          s.addCommentBlock = [this](int64_t n) { toldCount = n; };
        });
    loaded([&] { return screen->basicModel.has_value(); });
  }

  std::shared_ptr<VQNewsDetailViewController> screen;
  int64_t toldCount = -1;
};

}  // namespace

// The server kept the comment even when its answer names no id: the row goes in with an empty id,
// the count grows, the opener hears of it and the draft is gone (a resend would post it twice).
TEST_F(CommentSendReplyTest, ASuccessWithoutTheNewCommentsIdIsASentComment) {
  commentTotal = 3;
  const base::Value replies[] = {base::Value{{"code", 200}}, base::Value{{"code", 200}, {"id", nullptr}},
                                 base::Value{{"code", 200}, {"id", ""}}, base::Value{{"code", "200"}, {"id", {{"x", 1}}}},
                                 base::Value::parse(R"({"code": 200.0})")};
  for (const base::Value& reply : replies) {
    SCOPED_TRACE(reply.dump());
    answer("News/CommentNews", reply);
    toldCount = -1;
    open();
    ASSERT_TRUE(driver.tap(screen->commentThread->sortByTimeButton));
    settle();
    ASSERT_EQ(screen->commentThread->rows().size(), 3u);
    writeComment("写评论...", "无编号");
    ASSERT_EQ(server.requestsTo(api("News/CommentNews")).size(), 1u);
    EXPECT_EQ(VQProgressHUD::currentStatus(), "") << "no error: the comment was kept";
    const auto& rows = screen->commentThread->rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows.front()->commentId.value_or("?"), "");
    EXPECT_EQ(rows.front()->content.value_or(""), "无编号");
    EXPECT_TRUE(driver.hasText("无编号"));
    EXPECT_EQ(screen->basicModel->commentCount.value_or(""), "4");
    EXPECT_EQ(toldCount, 4);
    ASSERT_TRUE(screen->commentThread->commentView);
    EXPECT_EQ(screen->commentThread->commentView->text(), "");
    VQProgressHUD::dismiss();
    server.clearRequests();
  }
}

// The new row quotes the comment its send replied to, even when another row was tapped before the
// answer came.
TEST_F(CommentSendReplyTest, ANewReplyQuotesTheCommentItWasSentTo) {
  commentTotal = 3;
  hold("News/CommentNews", {{"code", 200}, {"id", "n1"}});
  open();
  ASSERT_TRUE(driver.tap(screen->commentThread->sortByTimeButton));
  settle();
  ASSERT_TRUE(driver.tap("评论人1"));
  settle();
  ASSERT_TRUE(driver.typeText("同意"));
  ASSERT_TRUE(driver.tap("发送"));
  ASSERT_TRUE(waitForRequests("News/CommentNews", 1));
  EXPECT_EQ(server.requestsTo(api("News/CommentNews")).back().formValue("rid"), "c1");
  ASSERT_TRUE(driver.tap("评论人2"));  // the answer is still out
  releaseHeld();
  settle();
  const auto& rows = screen->commentThread->rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows.front()->commentId, "n1");
  ASSERT_TRUE(rows.front()->replayDic);
  EXPECT_EQ(rows.front()->replayDic->replayUserName.value_or(""), "评论人1");
  EXPECT_EQ(rows.front()->replayDic->replayCommentContent.value_or(""), "新评1");
}

// A comment or comment like the server did not take (another code, or none) shows its "msg", or the
// error mark alone when it sent none, or says that a reply that is no dictionary cannot be read;
// nothing changes and the draft stays.
TEST_F(CommentSendReplyTest, ASendTheServerDidNotTakeSaysWhyAndKeepsTheDraft) {
  commentTotal = 3;
  struct Case {
    const char* name;
    base::Value reply;
    std::string shown;
  };
  const Case cases[] = {
      {"refused", {{"code", 500}, {"msg", "评论已关闭"}}, "评论已关闭"},
      {"refused without a text", {{"code", 500}}, error_overlay::kMarkAlone},
      {"a code of no 200 as a number", base::Value::parse(R"({"code": 500.0, "msg": null})"), error_overlay::kMarkAlone},
      {"no code", {{"msg", "内容含敏感词"}}, "内容含敏感词"},
      {"an empty object", base::Value::object(), error_overlay::kMarkAlone},
      {"a list", base::Value::array({{{"code", 200}, {"id", "n1"}}}), "获取的数据不太正确\n(C3840)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answer("News/CommentNews", c.reply);
    answer("News/CmtPraise", c.reply);
    toldCount = -1;
    open();
    ASSERT_EQ(screen->commentThread->rows().size(), 3u);
    VQProgressHUD::dismiss();
    writeComment("写评论...", "草稿");
    ASSERT_TRUE(testing::Driver::waitUntil([] { return VQProgressHUD::isVisible(); }));
    EXPECT_EQ(error_overlay::drawn(), c.shown) << "the comment";
    EXPECT_EQ(screen->commentThread->rows().size(), 3u);
    EXPECT_EQ(screen->basicModel->commentCount, "3");
    EXPECT_EQ(toldCount, -1);
    EXPECT_EQ(screen->commentThread->commentView->text(), "草稿");

    VQProgressHUD::dismiss();
    auto cell = driver.findOf<VQNewsDetailCommentTableViewCell>();
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver.tap(cell->likeNumButton));
    ASSERT_TRUE(testing::Driver::waitUntil([] { return VQProgressHUD::isVisible(); }));
    EXPECT_EQ(error_overlay::drawn(), c.shown) << "the comment like";
    settle();
    EXPECT_EQ(cell->likeNumButton->currentTitle(), "0");
    server.clearRequests();
  }
}
