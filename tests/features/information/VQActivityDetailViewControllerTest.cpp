#include <gtest/gtest.h>

#include <mutex>

#include "core/login/VQUserHelper.h"
#include "core/net/VQNetworkConst.h"
#include "core/ui/RXEmptyDataView.h"
#include "features/information/InformationScreens.h"
#include "features/information/VQActivityDetailLikeTableViewCell.h"
#include "features/information/VQActivityDetailViewController.h"
#include "features/information/VQNewsCommentView.h"
#include "features/information/VQNewsDetailCommentTableViewCell.h"
#include "platform/base/RunLoop.h"
#include "platform/testing/TestImages.h"
#include "platform/testing/TestServer.h"
#include "tests/features/information/CommentFixtures.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

using testing_support::RecordedRequest;
using testing_support::Reply;

namespace {

using comment_fixtures::comments;

class ActivityDetailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VQNetworkConst::setBaseURLs(server.url() + "/v3_1", server.url());
    VQUserHelper::sharedInstance().setToken("tok");
    VQUserModel user;
    user.userID = "me";
    user.userName = "我";
    user.userType = "2";
    VQUserHelper::sharedInstance().setCurrentUser(user);
    registerInformationScreens();
    const base::Value activity = {{"code", 200},  {"title", "支部活动"}, {"name", "第一支部"}, {"time", "2026-01-04"},
                                  {"type", "1"},  {"is_attn", "0"},      {"atten_status", "0"}, {"branch_id", "b1"},
                                  {"cmt_num", "12"}, {"praise_num", "0"}, {"praise_status", "0"}, {"coll_status", "0"},
                                  {"imglist", base::Value::array({{{"img", "a.png"}}, {{"img", "b.png"}}, {{"img", "c.png"}}})}};
    server.reply("/v3_1/Activities/Detail", Reply::json(activity));
    server.reply("/v3_1/News/Detail", Reply::json({{"code", 200}, {"title", "新闻"}, {"cmt_num", "0"}, {"praise_list", 0},
                                                   {"praise_num", "0"}, {"praise_status", "0"}, {"coll_status", "1"}}));
    const std::string body = "<html><body><p>正文</p></body></html>";
    server.reply("/v3_1/Activities/WebDetail", Reply::text(body, "text/html"));
    server.reply("/v3_1/News/WebDetail", Reply::text(body, "text/html"));
    for (const char* list : {"/v3_1/Activities/CmtList", "/v3_1/News/CmtList"}) {
      server.on(list, [this](const RecordedRequest& r) {
        std::lock_guard<std::mutex> lock(mutex);
        const int page = std::stoi(r.formValue("page_index"));
        const int count = std::max(0, std::min(10, commentTotal - (page - 1) * 10));
        return Reply::json({{"code", 200}, {"data", comments((page - 1) * 10, count)}});
      });
    }
    server.reply("/v3_1/Activities/PraiseList", Reply::json({{"code", 200}, {"data", base::Value::array()}}));
    server.reply("/v3_1/Activities/ActPraise", Reply::json({{"code", 200}}));
    server.reply("/v3_1/Activities/CmtPraise", Reply::json({{"code", 200}}));
    server.reply("/v3_1/Activities/CommentAct", Reply::json({{"code", 200}, {"id", "new1"}}));
  }

  std::shared_ptr<VQActivityDetailViewController> open(int64_t kind, const std::string& title = "") {
    page = ui::Storyboard::instantiateAs<VQActivityDetailViewController>("Information", "VQActivityDetailViewController");
    page->newsID = "42";
    page->newsOrActivityType = kind;
    page->titleString = title;
    navigation = ui::NavigationController::withRoot(page);
    window = ui::Window::make(ui::Screen::main().bounds());
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    base::RunLoop::main().pump();
    return page;
  }

  void waitFor(const std::function<bool()>& condition) {
    ASSERT_TRUE(base::RunLoop::main().waitUntil(condition, 10));
    base::RunLoop::main().pump();
  }

  // The page with its body loaded and the first comment page shown.
  void openLoaded(int64_t kind) {
    open(kind);
    waitFor([&] { return page->currentListType == 1; });
  }

  // A form field of the last request to the path; empty when none was sent.
  std::string lastField(const std::string& path, const std::string& key) const {
    const auto sent = server.requestsTo(path);
    return sent.empty() ? "" : sent.back().formValue(key);
  }

  testing_support::TestServer server;
  std::mutex mutex;
  int commentTotal = 10;
  std::shared_ptr<VQActivityDetailViewController> page;
  std::shared_ptr<ui::NavigationController> navigation;
  std::shared_ptr<ui::Window> window;
};

}  // namespace

TEST_F(ActivityDetailTest, ActivityShowsHeaderBodyFirstCommentPageAndToolbar) {
  openLoaded(2);
  EXPECT_EQ(page->title(), "详情");
  EXPECT_EQ(page->viewType, 2);
  EXPECT_EQ(page->totalImageCountLabel->text(), "3");
  EXPECT_TRUE(page->videoIcon->isHidden());
  // A branch item without the follow offer: avatar but no follow button.
  EXPECT_EQ(page->avatarImageViewWidthConstraint, 35);
  EXPECT_EQ(page->subscribeButtonWidthConstraint, 0);
  EXPECT_DOUBLE_EQ(page->webView->frame().y(), page->basicModel->titleHeaderHeight);
  EXPECT_DOUBLE_EQ(page->tableHeaderView->frame().height(),
                   page->basicModel->titleHeaderHeight + page->webView->frame().height());
  // Exactly ten comments: a full page keeps loading more, the prompt stays hidden.
  EXPECT_EQ(page->commentRows.size(), 10u);
  EXPECT_EQ(page->pageIndex, 2);
  EXPECT_EQ(page->sortType, 1);
  EXPECT_EQ(lastField("/v3_1/Activities/CmtList", "type"), "1");
  EXPECT_FALSE(page->commentHeader->isHidden());
  EXPECT_EQ(page->commentNumLabel->text(), "(12条)");
  EXPECT_EQ(page->bottomToolViewSpaceConstraint, 0);
  EXPECT_EQ(page->collectButton->currentTitle(), "收藏");
  EXPECT_FALSE(page->likeButton->isHidden());

  page->requestCommentListData();
  waitFor([&] { return server.requestsTo("/v3_1/Activities/CmtList").size() == 2; });
  base::RunLoop::main().waitUntil([&] { return page->emptyPromptView->frame().height() < 1; }, 2);
  EXPECT_EQ(page->commentRows.size(), 10u);
  EXPECT_LT(page->emptyPromptView->frame().height(), 1);
}

TEST_F(ActivityDetailTest, VideoCoverLeadsTheCarouselOnceLoaded) {
  const auto png = testing_support::numberedImage(gfx::ImageOrientation::Up)->pngData();
  server.reply("/cover.png", Reply::text(std::string(png.begin(), png.end()), "image/png"));
  const std::string cover = server.url() + "/cover.png";
  server.reply("/v3_1/Activities/Detail",
               Reply::json({{"code", 200}, {"title", "视频"}, {"type", "0"}, {"video", "v.mp4"}, {"video_thumb", cover},
                            {"imglist", base::Value::array({{{"img", "a.png"}}, {{"img", "b.png"}}, {{"img", "c.png"}}})}}));
  open(2);
  waitFor([&] { return page->composedVideoCover != nullptr; });
  EXPECT_EQ(page->totalImageCountLabel->text(), "4");
  EXPECT_EQ(page->currentImageIndexLabel->text(), "1");
  EXPECT_FALSE(page->videoIcon->isHidden());
  ASSERT_EQ(page->bannerImages.size(), 4u);
  EXPECT_EQ(page->bannerImages.front(), cover);
  // Not a branch item: neither avatar nor follow button.
  EXPECT_EQ(page->avatarImageViewWidthConstraint, 0);
  EXPECT_EQ(page->subscribeButtonWidthConstraint, 0);
}

TEST_F(ActivityDetailTest, CommentsByTimeGoFirstAndTellTheOpener) {
  commentTotal = 3;
  int64_t told = -1;
  open(2);
  page->addCommentBlock = [&](int64_t count) { told = count; };
  waitFor([&] { return page->currentListType == 1; });
  // A reply to a loaded comment quotes it; the next plain comment clears the reply target.
  page->didSelectRowAtIndexPath(*page->tableView, ui::IndexPath{0, 1});
  EXPECT_EQ(page->commentView->placeholder(), "回复评论人1");
  EXPECT_EQ(page->rid, "c1");
  auto reply = page->getNewCommentWithContent("同意");
  ASSERT_TRUE(reply->replayDic);
  EXPECT_EQ(reply->replayDic->replayUserName.value_or(""), "评论人1");

  page->commentView->setPlaceholder("");
  page->commentView->setText("  很好  ");
  page->commentViewTriggerSend(*page->commentView);
  waitFor([&] { return told == 13; });
  EXPECT_EQ(lastField("/v3_1/Activities/CommentAct", "comment"), "很好");
  EXPECT_EQ(lastField("/v3_1/Activities/CommentAct", "rid"), "");
  EXPECT_EQ(page->basicModel->commentCount, "13");
  ASSERT_EQ(page->commentRows.size(), 4u);
  EXPECT_EQ(page->commentRows.front()->commentId, "new1");
  EXPECT_EQ(page->commentRows.front()->userId, "me");
  EXPECT_EQ(page->commentButton->currentTitle(), "写评论");
}

TEST_F(ActivityDetailTest, QuickDoubleTapLikesACommentOnceAndPopularityWaitsForTheWholeList) {
  commentTotal = 12;  // the count says 12; one page of 10 is loaded
  openLoaded(2);
  auto cell = std::dynamic_pointer_cast<VQNewsDetailCommentTableViewCell>(
      page->cellForRowAtIndexPath(*page->tableView, ui::IndexPath{0, 0}));
  ASSERT_TRUE(cell);
  auto comment = page->commentRows[0];
  page->handleLikeClick(*cell);
  page->handleLikeClick(*cell);
  waitFor([&] { return !page->isLikingComment; });
  EXPECT_EQ(server.requestsTo("/v3_1/Activities/CmtPraise").size(), 1u);
  EXPECT_EQ(comment->isLiked, "1");
  EXPECT_EQ(comment->likeCount, "1");

  page->sortByHotButtonClick();
  waitFor([&] { return lastField("/v3_1/Activities/CmtList", "type") == "2" && page->sortByHotButton->isEnabled(); });
  page->commentView->setText("热门之后");
  page->commentViewTriggerSend(*page->commentView);
  waitFor([&] { return page->basicModel->commentCount == "13"; });
  EXPECT_EQ(page->commentRows.size(), 10u);
  // Tapping the chosen sort again sends nothing.
  const size_t lists = server.requestsTo("/v3_1/Activities/CmtList").size();
  page->sortByHotButtonClick();
  EXPECT_EQ(server.requestsTo("/v3_1/Activities/CmtList").size(), lists);
}

TEST_F(ActivityDetailTest, LikingWithTheEmptyLikeListAddsAndRemovesOwnRow) {
  std::optional<bool> told;
  openLoaded(2);
  page->likeStatusBlock = [&](bool liked) { told = liked; };
  page->likeListButtonClick();
  waitFor([&] { return page->currentListType == 2; });
  EXPECT_EQ(page->emptyPromptLabel->text(), "赶紧来添加您的赞吧!");
  EXPECT_GT(page->emptyPromptView->frame().height(), 1);

  page->likeButtonClick();
  EXPECT_FALSE(page->likeButton->isEnabled());
  waitFor([&] { return told.has_value(); });
  EXPECT_TRUE(*told);
  EXPECT_EQ(lastField("/v3_1/Activities/ActPraise", "status"), "1");
  EXPECT_EQ(page->likeNumLabel->text(), "(1条)");
  ASSERT_EQ(page->likeRows.size(), 1u);
  EXPECT_EQ(page->likeRows.front().userId, "me");
  EXPECT_EQ(page->likeRows.front().type, "2");
  EXPECT_LT(page->emptyPromptView->frame().height(), 1);

  told.reset();
  page->likeButtonClick();
  waitFor([&] { return told.has_value(); });
  EXPECT_FALSE(*told);
  EXPECT_EQ(lastField("/v3_1/Activities/ActPraise", "status"), "2");
  EXPECT_TRUE(page->likeRows.empty());
  EXPECT_EQ(page->basicModel->likeCount, "0");
  EXPECT_FALSE(page->emptyPromptLabel->isHidden());
}

TEST_F(ActivityDetailTest, NewsWithoutLikeListHasNoHeaderAndNoLikeButton) {
  commentTotal = 0;
  open(1, "要闻");
  waitFor([&] { return page->currentListType == 1 || page->emptyPromptView->frame().height() > 1; });
  EXPECT_EQ(page->title(), "要闻");
  EXPECT_EQ(page->viewType, 0);
  EXPECT_TRUE(page->titleHeader->isHidden());
  EXPECT_NEAR(page->tableHeaderView->frame().height(), page->webView->frame().height() + 0.001, 1e-9);
  EXPECT_TRUE(page->likeButton->isHidden());
  EXPECT_DOUBLE_EQ(page->likeButtonWidthConstraint, 0.001);
  EXPECT_TRUE(page->likeNameLabel->isHidden());
  EXPECT_EQ(page->collectButton->currentTitle(), "已收藏");
  EXPECT_EQ(page->emptyPromptLabel->text(), "赶紧来添加评论吧!");
  EXPECT_NEAR(page->emptyPromptView->frame().height(), ui::Screen::main().bounds().height() * 100 / 667, 1e-9);
}

TEST_F(ActivityDetailTest, FailedItemRequestOffersRetryThatFindsThePageGone) {
  server.stop();
  open(2);
  waitFor([&] { return page->emptyDataView() && page->emptyDataView()->state() == RXEmptyDataView::State::FailedToLoad; });
  EXPECT_FALSE(page->basicModel.has_value());
  auto retry = page->emptyDataView()->singleTapRecognizerBlock;
  ASSERT_TRUE(retry);
  // The retry refers to the page weakly: once the page is gone a tap does nothing.
  window->setRootViewController(nullptr);
  navigation.reset();
  std::weak_ptr<VQActivityDetailViewController> weak = page;
  page.reset();
  base::RunLoop::main().pump();
  if (weak.expired()) retry();
}

TEST(VQActivityDetailLikeTableViewCell, BadgeFollowsTheRoleAndReusedRowsDropIt) {
  VQActivityDetailLikeTableViewCell cell;
  struct Case {
    std::optional<std::string> type;
    bool badge;
  };
  for (const Case& c : {Case{"1", true}, Case{"4", false}, Case{"3", true}, Case{std::nullopt, false}}) {
    VQActivityDetailLikeCellModel model;
    model.type = c.type;
    model.name = "张三";
    cell.dataModel = model;
    cell.refreshView();
    EXPECT_EQ(!cell.typeImageView->isHidden(), c.badge);
    EXPECT_EQ(cell.nameLabel->text(), "张三");
  }
}

TEST(VQActivityDetailViewController, BodyHeightGrowsWithTextAndParagraphs) {
  const double empty = VQActivityDetailViewController::bodyHeight("", 375);
  const double one = VQActivityDetailViewController::bodyHeight("<p>短</p>", 375);
  const double many = VQActivityDetailViewController::bodyHeight("<p>" + std::string(600, 'x') + "</p><p>b</p>", 375);
  EXPECT_GT(empty, 0);
  EXPECT_GT(one, empty);
  EXPECT_GT(many, one);
}
