#include <gtest/gtest.h>

#include <mutex>

#include "core/login/VQUserHelper.h"
#include "core/net/VQNetworkConst.h"
#include "features/information/InformationScreens.h"
#include "features/information/VQNewsCommentView.h"
#include "features/information/VQNewsDetailViewController.h"
#include "platform/base/RunLoop.h"
#include "platform/testing/TestServer.h"
#include "tests/features/information/CommentFixtures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

using testing_support::RecordedRequest;
using testing_support::Reply;

namespace {

using comment_fixtures::comments;

class NewsDetailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VQNetworkConst::setBaseURLs(server.url() + "/v3_1", server.url());
    VQUserHelper::sharedInstance().setToken("tok");
    VQUserModel user;
    user.userID = "me";
    user.userName = "我";
    VQUserHelper::sharedInstance().setCurrentUser(user);
    registerInformationScreens();
    server.reply("/v3_1/News/WebDetail", Reply::text("<html><body><p>正文</p></body></html>", "text/html"));
    server.reply("/v3_1/News/CommentNews", Reply::json({{"code", 200}, {"id", "new1"}}));
    server.reply("/v3_1/News/CollNews", Reply::json({{"code", 200}}));
    server.on("/v3_1/News/CmtList", [this](const RecordedRequest& r) {
      std::lock_guard<std::mutex> lock(mutex);
      const int page = std::stoi(r.formValue("page_index"));
      const int count = std::max(0, std::min(10, commentTotal - (page - 1) * 10));
      return Reply::json({{"code", 200}, {"data", comments((page - 1) * 10, count)}});
    });
  }

  void open(int total) {
    commentTotal = total;
    server.reply("/v3_1/News/Detail", Reply::json({{"code", 200}, {"title", "新闻"}, {"cmt_num", std::to_string(total)},
                                                   {"coll_status", "0"}}));
    screen = ui::Storyboard::instantiateAs<VQNewsDetailViewController>("Information", "VQNewsDetailViewController");
    screen->newsId = "42";
    screen->addCommentBlock = [this](int64_t count) { toldCount = count; };
    screen->collectStatusBlock = [this](bool collected) { toldCollected = collected; };
    navigation = ui::NavigationController::withRoot(screen);
    window = ui::Window::make(ui::Screen::main().bounds());
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    base::RunLoop::main().pump();
    // The first comment page has been shown: its rows, or the empty prompt.
    const size_t rows = static_cast<size_t>(std::min(total, 10));
    ASSERT_TRUE(base::RunLoop::main().waitUntil([&] {
      return screen->basicModel && screen->commentArray.size() == rows &&
             (rows > 0 || screen->emptyPromptView->frame().height() > 1);
    }, 10));
    base::RunLoop::main().pump();
  }

  void send(const std::string& text) {
    ASSERT_TRUE(screen->commentView);
    screen->commentView->setText(text);
    const size_t before = server.requestsTo("/v3_1/News/CommentNews").size();
    screen->commentViewTriggerSend(*screen->commentView);
    ASSERT_TRUE(base::RunLoop::main().waitUntil(
        [&] { return server.requestsTo("/v3_1/News/CommentNews").size() > before && toldCount > lastTold; }, 10));
    lastTold = toldCount;
    base::RunLoop::main().pump();
  }

  testing_support::TestServer server;
  std::mutex mutex;
  int commentTotal = 0;
  int64_t toldCount = -1, lastTold = -1;
  std::optional<bool> toldCollected;
  std::shared_ptr<VQNewsDetailViewController> screen;
  std::shared_ptr<ui::NavigationController> navigation;
  std::shared_ptr<ui::Window> window;
};

}  // namespace

TEST_F(NewsDetailTest, EmptyThreadPromptsAndTheFirstCommentReplacesThePrompt) {
  open(0);
  EXPECT_EQ(screen->title(), "新闻详情");
  const auto first = server.requestsTo("/v3_1/News/CmtList").front();
  EXPECT_EQ(first.formValue("type"), "2");
  EXPECT_EQ(first.formValue("page_index"), "1");
  EXPECT_EQ(first.formValue("id"), "42");
  EXPECT_EQ(screen->commentCountLabel->text(), "(0)");
  EXPECT_FALSE(screen->emptyPromptLabel->isHidden());
  EXPECT_EQ(screen->emptyPromptLabel->text(), "赶紧来添加评论吧!");

  send("  第一条  ");
  EXPECT_EQ(server.requestsTo("/v3_1/News/CommentNews").back().formValue("comment"), "第一条");
  ASSERT_EQ(screen->commentArray.size(), 1u);
  EXPECT_EQ(screen->commentArray[0]->commentId.value_or(""), "new1");
  EXPECT_TRUE(screen->emptyPromptLabel->isHidden());
  EXPECT_EQ(toldCount, 1);
  EXPECT_EQ(screen->checkCommentButton->currentTitle(), "1");
  EXPECT_EQ(screen->commentCountLabel->text(), "(1)");
}

TEST_F(NewsDetailTest, ByPopularityANewCommentWaitsForTheWholeListAndRepliesQuoteLoadedRows) {
  open(12);
  ASSERT_EQ(screen->commentArray.size(), 10u);
  // A reply to a loaded comment quotes it; the row shown by popularity waits for the rest of the list.
  screen->rid = "c3";
  screen->re_uid = "u3";
  screen->commentView->setPlaceholder("回复评论人3");
  send("回复");
  EXPECT_EQ(server.requestsTo("/v3_1/News/CommentNews").back().formValue("re_uid"), "u3");
  EXPECT_EQ(screen->commentArray.size(), 10u);
  EXPECT_EQ(toldCount, 13);
  auto quoted = screen->getNewCommentWithContent("x");
  ASSERT_TRUE(quoted->replayDic);
  EXPECT_EQ(quoted->replayDic->replayUserName.value_or(""), "评论人3");
  screen->rid = "c99";
  EXPECT_FALSE(screen->getNewCommentWithContent("x")->hasQuote());

  // By time the new comment goes first; a plain comment clears the reply target.
  screen->sortByTimeButtonClick();
  ASSERT_TRUE(base::RunLoop::main().waitUntil([&] { return screen->sortByTimeButton->isEnabled(); }, 10));
  screen->commentView->setPlaceholder("");
  send("新评论");
  EXPECT_EQ(server.requestsTo("/v3_1/News/CommentNews").back().formValue("rid"), "");
  EXPECT_EQ(screen->commentArray.front()->content.value_or(""), "新评论");
  EXPECT_EQ(toldCount, 14);
}

TEST_F(NewsDetailTest, CollectTogglesTheMarkAndTellsTheOpener) {
  open(1);
  EXPECT_EQ(screen->collectButton->currentTitle(), "收藏");
  screen->collectBtnClick();
  ASSERT_TRUE(base::RunLoop::main().waitUntil([&] { return toldCollected.has_value(); }, 10));
  base::RunLoop::main().pump();
  EXPECT_TRUE(*toldCollected);
  EXPECT_EQ(screen->collectButton->currentTitle(), "已收藏");
  EXPECT_TRUE(screen->collectButton->isEnabled());
}
