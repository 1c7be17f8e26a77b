#include "features/information/VQActivityDetailViewController.h"

#include <gtest/gtest.h>

#include "core/ui/theme/VQColor.h"

#include <condition_variable>
#include <limits>
#include <mutex>

#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQBranchHomeProperties.h"
#include "core/ui/VQScreenNames.h"
#include "core/ui/VQActivityIndicatorView.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQImageScale.h"
#include "features/information/VQActivityDetailLikeTableViewCell.h"
#include "features/shared/VQCommentThread.h"
#include "features/shared/VQNewsCommentView.h"
#include "features/shared/VQNewsDetailCommentTableViewCell.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/Image.h"
#include "platform/services/Analytics.h"
#include "platform/testing/TestImages.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"
#include "widgets/ImageCarousel.h"
#include "input/VQRichTextLabel.h"
#include "tests/features/information/CommentFixtures.h"
#include "tests/support/DrawnPixels.h"
#include "tests/support/ErrorOverlay.h"
#include "tests/support/SendAnswers.h"
#include "widgets/VQRefreshFooterView.h"

using testing_support::Reply;

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

base::Value activity(const std::string& comments = "12", const std::string& likes = "0", const std::string& liked = "0") {
  return {{"code", 200},       {"title", "支部活动"}, {"name", "第一支部"},  {"time", "2026-01-04"},
          {"type", "1"},       {"is_attn", "0"},      {"atten_status", "0"}, {"branch_id", "b1"},
          {"cmt_num", comments}, {"praise_num", likes}, {"praise_status", liked}, {"coll_status", "0"},
          {"imglist", base::Value::array({{{"img", "a.png"}}, {{"img", "b.png"}}, {{"img", "c.png"}}})}};
}

class ActivityDetailTest : public comment_fixtures::DetailPageTest {
 protected:
  void SetUp() override {
    DetailPageTest::SetUp();
    user.userID = "me";
    user.userName = "我";
    user.userType = "2";
    VQUserHelper::sharedInstance().setCurrentUser(user);
    answer("Activities/Detail", activity());
    answer("News/Detail", {{"code", 200}, {"title", "新闻"}, {"cmt_num", "0"}, {"praise_list", 0},
                           {"praise_num", "0"}, {"praise_status", "0"}, {"coll_status", "1"}});
    answer("Activities/PraiseList", {{"code", 200}, {"data", base::Value::array()}});
    answer("Activities/ActPraise", {{"code", 200}});
    answer("Activities/CmtPraise", {{"code", 200}});
    answer("Activities/CommentAct", {{"code", 200}, {"id", "new1"}});
  }

  void open(int64_t kind, const std::string& title = "") {
    page = ScreenHarness::open<VQActivityDetailViewController>(
        "Information", "VQActivityDetailViewController", [&](VQActivityDetailViewController& p) {
          p.newsID = "42";
          p.newsOrActivityType = kind;
          p.titleString = title;
          p.addCommentBlock = [this](int64_t n) { toldCount = n; };
          p.likeStatusBlock = [this](bool liked) { toldLiked = liked; };
        });
    loaded([&] {
      auto placeholder = page->emptyDataView();
      return page->basicModel || (placeholder && placeholder->state() == RXEmptyDataView::State::FailedToLoad);
    });
  }
  const VQCommentThread& thread() const { return *page->commentThread; }
  std::shared_ptr<VQNewsDetailCommentTableViewCell> commentCell(size_t row) const {
    return std::dynamic_pointer_cast<VQNewsDetailCommentTableViewCell>(page->tableView->cellForRowAtIndexPath({0, row}));
  }

  VQUserModel user;
  std::shared_ptr<VQActivityDetailViewController> page;
  int64_t toldCount = -1;
  std::optional<bool> toldLiked;
};

}  // namespace

TEST_F(ActivityDetailTest, ActivityShowsHeaderBodyFirstCommentPageAndToolbar) {
  open(2);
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
  EXPECT_EQ(thread().rows().size(), 10u);
  EXPECT_EQ(thread().pageIndex(), 2);
  EXPECT_EQ(thread().sortType, VQCommentThread::kByTime);
  EXPECT_EQ(lastField("Activities/CmtList", "type"), "1");
  EXPECT_TRUE(driver.hasText("(12条)"));
  EXPECT_EQ(thread().rows().front()->content, "新评0");
  EXPECT_EQ(page->bottomToolViewSpaceConstraint, 0);
  EXPECT_EQ(page->collectButton->currentTitle(), "收藏");
  EXPECT_FALSE(page->likeButton->isHidden());

  loadMore(*page->tableView);
  settle();
  EXPECT_EQ(server.requestsTo(api("Activities/CmtList")).size(), 2u);
  EXPECT_EQ(thread().rows().size(), 10u);
  EXPECT_LT(thread().emptyPromptView->frame().height(), 1);
}

TEST_F(ActivityDetailTest, EveryLabelIsDrawnInsideItsFrameWithLongCountsAndAFoldedComment) {
  // A 600-character comment folds to three rows; long counts still fit their tabs.
  server.on(api("Activities/CmtList"), [](const testing_support::RecordedRequest&) {
    return Reply::json({{"code", 200},
                        {"data", base::Value::array({{{"id", "c0"}, {"name", "甲"}, {"comment", std::string(600, 'x')},
                                                      {"praises", "9223372036854775807"}, {"cmt_praise_stauts", "0"}},
                                                     {{"id", "c1"}, {"name", "乙"}, {"comment", "短评"}}})}});
  });
  answer("Activities/Detail", activity("12", "2"));
  open(2);
  ASSERT_TRUE(driver.hasText("展开"));
  EXPECT_TRUE(driver.hasText("(12条)"));
  EXPECT_TRUE(driver.hasText("(2条)"));
  EXPECT_EQ(comment_fixtures::misdrawnLabels(*window), "");
  // The carousel bar: the index and the total side by side at the right, neither clipped.
  EXPECT_LT(page->currentImageIndexLabel->frame().maxX(), page->totalImageCountLabel->frame().x());
  EXPECT_GT(page->currentImageIndexLabel->frame().width(), 0);

  // The folded text ends above the fold button; unfolded it takes its whole height.
  auto row = commentCell(0);
  ASSERT_TRUE(row);
  EXPECT_LE(row->contentLabel->frame().maxY(), row->showMoreButton->frame().y());
  EXPECT_EQ(row->contentLabel->numberOfLines(), VQNewsDetailCommentTableViewCell::kFoldedRows);
  ASSERT_TRUE(driver.tap(page->checkCommentButton));  // scrolls to the comments
  settle();
  ASSERT_TRUE(driver.tap("展开"));
  settle();
  EXPECT_TRUE(driver.hasText("收起"));
  EXPECT_EQ(comment_fixtures::misdrawnLabels(*window), "");
}

TEST_F(ActivityDetailTest, VideoCoverLeadsTheCarouselOnceLoaded) {
  const auto png = testing_support::numberedImage(gfx::ImageOrientation::Up)->pngData();
  server.reply("/cover.png", Reply::text(std::string(png.begin(), png.end()), "image/png"));
  const std::string cover = server.url() + "/cover.png";
  answer("Activities/Detail", {{"code", 200}, {"title", "视频"}, {"type", "0"}, {"video", "v.mp4"}, {"video_thumb", cover},
                               {"imglist", base::Value::array({{{"img", "a.png"}}, {{"img", "b.png"}}, {{"img", "c.png"}}})}});
  open(2);
  ASSERT_TRUE(page->composedVideoCover);
  EXPECT_EQ(page->totalImageCountLabel->text(), "4");
  EXPECT_EQ(page->currentImageIndexLabel->text(), "1");
  EXPECT_FALSE(page->videoIcon->isHidden());
  // The first page shows the cover with the play mark; the pictures follow, each on the
  // placeholder until it arrives (these three never do).
  const auto& pages = page->bannerView->pages();
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pages[0]->image(), page->composedVideoCover);
  const auto mark = gfx::Image::named("information_播放按钮");
  ASSERT_TRUE(mark);
  const gfx::Size canvas = page->composedVideoCover->size();
  EXPECT_EQ(canvas, (gfx::Size{page->bannerView->frame().width() * 2, page->bannerView->frame().height() * 2}));
  const auto plain = VQImageScale::scaleToSize(testing_support::numberedImage(gfx::ImageOrientation::Up), canvas, 0);
  const auto& composed = *page->composedVideoCover;
  const int cx = composed.pixelWidth() / 2, cy = composed.pixelHeight() / 2;
  EXPECT_NE(composed.pixelAt(cx, cy), plain->pixelAt(cx, cy)) << "the play mark is drawn in the middle of the cover";
  // Nowhere near the corners: there the cover shows, or, where it does not reach, nothing.
  EXPECT_EQ(composed.pixelAt(2, 2), plain->pixelAt(2, 2)) << "and nowhere near the corners";
  for (size_t i = 1; i < pages.size(); ++i) EXPECT_EQ(pages[i]->imageName(), "Default_详情页-图片") << i;
  // Not a branch item: neither avatar nor follow button.
  EXPECT_EQ(page->avatarImageViewWidthConstraint, 0);
  EXPECT_EQ(page->subscribeButtonWidthConstraint, 0);
}

// A cover of another shape than the carousel is fitted whole onto a clear canvas: the carousel's
// white shows beside it. The white counter of the bar stays readable there by its own dark halo.
TEST_F(ActivityDetailTest, AVideoCoverOfAnotherShapeIsShownWholeOnTheCarouselsWhiteUnderAReadableCounter) {
  const gfx::Color green = gfx::Color::rgb255(0, 200, 0);
  const auto png = gfx::Image::filled(10, 40, green)->pngData();
  server.reply("/tall.png", Reply::text(std::string(png.begin(), png.end()), "image/png"));
  answer("Activities/Detail", {{"code", 200}, {"title", "视频"}, {"type", "0"}, {"video", "v.mp4"},
                               {"video_thumb", server.url() + "/tall.png"}, {"imglist", base::Value::array()}});
  open(2);
  ASSERT_TRUE(page->composedVideoCover);
  ASSERT_EQ(page->bannerView->pages().front()->image(), page->composedVideoCover);
  EXPECT_EQ(page->composedVideoCover->pixelAt(2, 2).a, 0) << "the canvas beside the cover is clear";

  auto shot = drawn::picture(*page->bannerView);
  const gfx::Rect carousel = page->bannerView->bounds();
  // The tall cover stands in the middle, whole from top to bottom; the carousel's white on both sides.
  const gfx::Rect top{carousel.midX() - 5, 2, 10, 10};
  EXPECT_EQ(drawn::count(*shot, top, drawn::near(green)), 20u * 20u);
  for (double x : {20.0, carousel.maxX() - 30}) {
    const gfx::Rect side{x, 2, 10, 10};
    EXPECT_EQ(drawn::count(*shot, side, drawn::near(gfx::Color::whiteColor(), 4)), 20u * 20u) << x;
    EXPECT_EQ(drawn::count(*shot, side, drawn::near(gfx::Color::blackColor())), 0u) << x;
  }
  // The counter "1/1" at the bottom right, over that white: white figures inside a dark halo.
  const gfx::Rect counter = page->bannerBottomView->convertRect(
      page->currentImageIndexLabel->frame().unionWith(page->totalImageCountLabel->frame()), page->bannerView.get());
  const size_t white = drawn::count(*shot, counter, drawn::near(gfx::Color::whiteColor(), 4));
  const size_t dark = drawn::count(*shot, counter, [](gfx::Pixel p) { return p.r + p.g + p.b < 3 * 100; });
  EXPECT_GT(dark, 20u) << "the halo that keeps the figures readable";
  const gfx::Rect blank{counter.minX() - 60, counter.minY(), 30, counter.height()};
  EXPECT_EQ(drawn::count(*shot, blank, [](gfx::Pixel p) { return p.r + p.g + p.b < 3 * 100; }), 0u)
      << "left of the counter only the carousel's white";
  EXPECT_GT(white, 0u);
}

// Scrolled to its end, the list ends above the bottom bar: nothing of it (the section header with its
// sort switch, the empty prompt, the last comment) is left under the bar.
TEST_F(ActivityDetailTest, ScrolledToTheEndTheListEndsAboveTheBottomBar) {
  for (int comments : {0, 3}) {
    SCOPED_TRACE(comments);
    commentTotal = comments;
    answer("Activities/Detail", activity(std::to_string(comments)));
    open(2);
    settle();
    ASSERT_EQ(page->bottomToolViewSpaceConstraint, 0);
    auto& table = *page->tableView;
    const double end = table.contentSize().height + table.contentInset().bottom - table.bounds().height();
    table.setContentOffset({0, std::max(end, -table.contentInset().top)}, false);
    testing::Driver::layout();
    const gfx::Rect bar = page->bottomToolView->convertRect(page->bottomToolView->bounds(), nullptr);
    const gfx::Point contentEnd = table.convertPoint({0, table.contentSize().height}, nullptr);
    EXPECT_LE(contentEnd.y, bar.minY() + 0.5);

    // What ends the list is drawn: the prompt's text, or the last comment's.
    auto shot = drawn::picture(*window);
    std::shared_ptr<ui::View> last = comments == 0 ? std::static_pointer_cast<ui::View>(thread().emptyPromptLabel)
                                                   : std::static_pointer_cast<ui::View>(commentCell(comments - 1)->contentLabel);
    ASSERT_TRUE(last);
    const gfx::Rect drawnAt = last->convertRect(last->bounds(), nullptr);
    EXPECT_LE(drawnAt.maxY(), bar.minY());
    EXPECT_GT(drawn::count(*shot, drawnAt, [](gfx::Pixel p) { return p.a > 128 && p.r + p.g + p.b < 3 * 200; }), 10u);
  }
}

TEST_F(ActivityDetailTest, AnItemWithoutPicturesShowsThePlaceholderPicture) {
  answer("Activities/Detail", {{"code", 200}, {"title", "无图"}, {"type", "0"}});
  open(2);
  const auto& pages = page->bannerView->pages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0]->imageName(), "Default_详情页-图片");
  ASSERT_TRUE(pages[0]->image()) << "the picture is in the bundle";
  EXPECT_EQ(pages[0]->frame(), page->bannerView->bounds());
  EXPECT_GT(page->bannerView->frame().height(), 0);
  EXPECT_TRUE(testing::Driver::isVisible(*pages[0]));
  EXPECT_EQ(page->currentImageIndexLabel->text(), "1");
  EXPECT_EQ(page->totalImageCountLabel->text(), "0");
  EXPECT_TRUE(page->videoIcon->isHidden());
}

TEST_F(ActivityDetailTest, TheScreensOwnSpinnerShowsWhileTheItemAndItsBodyLoad) {
  hold("Activities/Detail", activity());
  page = ui::Storyboard::instantiateAs<VQActivityDetailViewController>("Information", "VQActivityDetailViewController");
  ASSERT_TRUE(page);
  page->newsID = "42";
  page->newsOrActivityType = 2;
  place(page);
  ASSERT_TRUE(testing::Driver::waitUntil([&] { return page->activityIndicatorView() != nullptr; }))
      << "the item request shows the spinner";
  auto spinner = page->activityIndicatorView();
  EXPECT_TRUE(spinner->isAnimating());
  EXPECT_TRUE(testing::Driver::isVisible(*spinner));
  EXPECT_FALSE(VQProgressHUD::isVisible()) << "not the overlay";

  releaseHeld();
  loaded([&] { return page->basicModel.has_value(); });
  EXPECT_FALSE(page->activityIndicatorView()) << "the body has loaded";
  EXPECT_FALSE(spinner->isAnimating());
}

// Each page of comments and each change of sort leaves the room kept for the bottom bar as it was:
// the end of a long list rests right above the bar, with no blank growing under it.
TEST_F(ActivityDetailTest, TheRoomForTheBarIsKeptOnceWhateverThePagesAndSorts) {
  commentTotal = 25;
  open(2);
  settle();
  auto& table = *page->tableView;
  const double kept = table.contentInset().bottom;
  ASSERT_TRUE(driver.scrollToFooter(table));
  settle();
  ASSERT_TRUE(driver.scrollToFooter(table));
  settle();
  ASSERT_EQ(thread().rows().size(), 25u);
  ASSERT_TRUE(driver.tap(page->commentThread->sortByHotButton));
  settle();
  EXPECT_EQ(table.contentInset().bottom, kept);

  const double end = table.contentSize().height + table.contentInset().bottom - table.bounds().height();
  table.setContentOffset({0, end}, false);
  testing::Driver::layout();
  const gfx::Rect bar = page->bottomToolView->convertRect(page->bottomToolView->bounds(), nullptr);
  const gfx::Point contentEnd = table.convertPoint({0, table.contentSize().height}, nullptr);
  EXPECT_LE(contentEnd.y, bar.minY() + 0.5);
  auto footer = ui::RefreshFooter::installedIn(table);
  ASSERT_TRUE(footer);
  EXPECT_GE(contentEnd.y, bar.minY() - footer->frame().height() - 1) << "blank under the list's end";
}

TEST_F(ActivityDetailTest, CommentsByTimeGoFirstAndTellTheOpener) {
  commentTotal = 3;
  open(2);
  ASSERT_TRUE(driver.tap(page->checkCommentButton));  // scrolls to the comments
  settle();
  // A reply to a tapped row quotes it; the next plain comment clears the reply target.
  reply("评论人1", "同意");
  EXPECT_EQ(lastField("Activities/CommentAct", "rid"), "c1");
  EXPECT_EQ(lastField("Activities/CommentAct", "re_uid"), "u1");
  ASSERT_EQ(thread().rows().size(), 4u);
  ASSERT_TRUE(thread().rows().front()->replayDic);
  EXPECT_EQ(thread().rows().front()->replayDic->replayUserName.value_or(""), "评论人1");
  EXPECT_EQ(toldCount, 13);

  writeComment("写评论", "  很好  ");  // the button's title since the last send
  EXPECT_EQ(toldCount, 14);
  EXPECT_EQ(lastField("Activities/CommentAct", "comment"), "很好");
  EXPECT_EQ(lastField("Activities/CommentAct", "rid"), "");
  EXPECT_EQ(page->basicModel->commentCount, "14");
  EXPECT_TRUE(driver.hasText("(14条)"));
  ASSERT_EQ(thread().rows().size(), 5u);
  EXPECT_EQ(thread().rows().front()->commentId, "new1");
  EXPECT_EQ(thread().rows().front()->userId, "me");
  EXPECT_EQ(page->commentButton->currentTitle(), "写评论");
}

TEST_F(ActivityDetailTest, QuickDoubleTapLikesACommentOnceAndPopularityWaitsForTheWholeList) {
  commentTotal = 12;  // the count says 12; one page of 10 is loaded
  open(2);
  auto cell = commentCell(0);
  ASSERT_TRUE(cell);
  auto comment = thread().rows()[0];
  ASSERT_TRUE(driver.tap(cell->likeNumButton));
  ASSERT_TRUE(driver.tap(cell->likeNumButton));
  settle();
  EXPECT_EQ(server.requestsTo(api("Activities/CmtPraise")).size(), 1u);
  EXPECT_EQ(lastField("Activities/CmtPraise", "cmt_id"), "c0");
  EXPECT_EQ(comment->isLiked, "1");
  EXPECT_EQ(comment->likeCount, "1");

  ASSERT_TRUE(driver.tap(thread().sortByHotButton));
  settle();
  EXPECT_EQ(lastField("Activities/CmtList", "type"), "2");
  writeComment("写评论...", "热门之后");
  EXPECT_EQ(page->basicModel->commentCount, "13");
  EXPECT_EQ(thread().rows().size(), 10u);
  // Tapping the chosen sort again sends nothing.
  const size_t lists = server.requestsTo(api("Activities/CmtList")).size();
  ASSERT_TRUE(driver.tap(thread().sortByHotButton));
  settle();
  EXPECT_EQ(server.requestsTo(api("Activities/CmtList")).size(), lists);
}

TEST_F(ActivityDetailTest, ALateCommentPageDoesNotReplaceTheLikers) {
  commentTotal = 25;
  laterPageDelay = 0.3;  // page 2 of the comments is still out when the like tab is tapped
  open(2);
  loadMore(*page->tableView);
  ASSERT_TRUE(driver.tap(page->likeListButton));
  settle();
  EXPECT_EQ(page->currentListType, 2);
  EXPECT_TRUE(thread().rows().empty());
  EXPECT_TRUE(driver.hasText("赶紧来添加您的赞吧!"));
}

TEST_F(ActivityDetailTest, LikingWithTheEmptyLikeListAddsAndRemovesOwnRow) {
  open(2);
  ASSERT_TRUE(driver.tap(page->likeListButton));
  settle();
  EXPECT_EQ(page->currentListType, 2);
  EXPECT_TRUE(driver.hasText("赶紧来添加您的赞吧!"));
  EXPECT_GT(thread().emptyPromptView->frame().height(), 1);

  ASSERT_TRUE(driver.tap(page->likeButton));
  EXPECT_FALSE(page->likeButton->isEnabled());
  settle();
  ASSERT_TRUE(toldLiked.has_value());
  EXPECT_TRUE(*toldLiked);
  EXPECT_EQ(lastField("Activities/ActPraise", "status"), "1");
  EXPECT_EQ(page->likeNumLabel->text(), "(1条)");
  ASSERT_EQ(page->likeRows.size(), 1u);
  EXPECT_EQ(page->likeRows.front().userId, "me");
  EXPECT_EQ(page->likeRows.front().type, "2");
  EXPECT_LT(thread().emptyPromptView->frame().height(), 1);

  toldLiked.reset();
  ASSERT_TRUE(driver.tap("已赞"));
  settle();
  ASSERT_TRUE(toldLiked.has_value());
  EXPECT_FALSE(*toldLiked);
  EXPECT_EQ(lastField("Activities/ActPraise", "status"), "2");
  EXPECT_TRUE(page->likeRows.empty());
  EXPECT_EQ(page->basicModel->likeCount, "0");
  EXPECT_TRUE(driver.hasText("赶紧来添加您的赞吧!"));
}

// Counts from the server changed by a like move by one, a count below zero too, and a count past the
// 64-bit range sent as text or as a number: none wraps or falls below the count shown. An un-like of
// "0" stays "0".
TEST_F(ActivityDetailTest, ItemLikeCountsMoveByOneWhateverTheirSizeAndHoldOnlyAtZero) {
  struct Case {
    base::Value likes;
    std::string liked, wantLikes;
  };
  for (const Case& c : {Case{std::to_string(kMax), "0", "9223372036854775808"}, Case{"0", "1", "0"},
                        Case{"-9223372036854775808", "1", "-9223372036854775809"}, Case{"-3", "0", "-2"},
                        Case{"-3", "1", "-4"}, Case{"7", "0", "8"},
                        Case{base::parseJson("9223372036854775808"), "0", "9223372036854775809"},
                        Case{base::parseJson("18446744073709551615"), "1", "18446744073709551614"},
                        Case{base::parseJson("18446744073709551617"), "0", "18446744073709551617"},
                        Case{base::parseJson("1e18"), "0", "1000000000000000001"},
                        Case{base::parseJson("-9223372036854775809"), "0", "-9223372036854775807"}}) {
    SCOPED_TRACE(c.likes.dump() + " liked " + c.liked);
    base::Value detail = activity("12", "0", c.liked);
    detail["praise_num"] = c.likes;
    answer("Activities/Detail", detail);
    open(2);
    ASSERT_TRUE(driver.tap(page->likeButton));
    settle();
    EXPECT_EQ(page->basicModel->likeCount, c.wantLikes);
    EXPECT_TRUE(driver.hasText("(" + c.wantLikes + "条)"));
  }
}

TEST_F(ActivityDetailTest, NewsWithoutLikeListHasNoHeaderAndNoLikeButton) {
  commentTotal = 0;
  open(1, "要闻");
  EXPECT_EQ(page->title(), "要闻");
  EXPECT_EQ(page->viewType, 0);
  EXPECT_TRUE(page->titleHeader->isHidden());
  EXPECT_NEAR(page->tableHeaderView->frame().height(), page->webView->frame().height() + 0.001, 1e-9);
  EXPECT_TRUE(page->likeButton->isHidden());
  EXPECT_DOUBLE_EQ(page->likeButtonWidthConstraint, 0.001);
  EXPECT_TRUE(page->likeNameLabel->isHidden());
  EXPECT_EQ(page->collectButton->currentTitle(), "已收藏");
  EXPECT_TRUE(driver.hasText("赶紧来添加评论吧!"));
  EXPECT_NEAR(thread().emptyPromptView->frame().height(), ui::Screen::main().bounds().height() * 100 / 667, 1e-9);
  EXPECT_EQ(server.requestsTo(api("News/CmtList")).size(), 1u);
}

// The footer loads the next page of the list on show, and nothing while no list is: neither while
// the item is still out nor under a body that failed (whose page shows no lists).
TEST_F(ActivityDetailTest, TheFooterLoadsOnlyTheListOnShow) {
  hold("Activities/Detail", activity());
  page = ui::Storyboard::instantiateAs<VQActivityDetailViewController>("Information", "VQActivityDetailViewController");
  ASSERT_TRUE(page);
  page->newsID = "42";
  page->newsOrActivityType = 2;
  place(page);
  ASSERT_TRUE(waitForRequests("Activities/Detail", 1));
  loadMore(*page->tableView);
  base::RunLoop::main().pump();
  EXPECT_EQ(requestCount("Activities/CmtList"), 0u) << "the item still out";
  EXPECT_EQ(VQProgressHUD::currentStatus(), "") << "no request to an empty path";
  releaseHeld();
  loaded([&] { return page->currentListType == 1; });

  // Likers on show: the footer pages them, not the comments.
  base::Value likers = base::Value::array();
  for (int n = 0; n < 10; ++n) likers.push_back({{"id", std::to_string(n)}, {"uid", "u" + std::to_string(n)}, {"name", "赞者"}});
  answer("Activities/PraiseList", {{"code", 200}, {"data", likers}});
  ASSERT_TRUE(driver.tap(page->likeListButton));
  settle();
  ASSERT_EQ(page->currentListType, 2);
  const size_t commentPages = requestCount("Activities/CmtList");
  loadMore(*page->tableView);
  settle();
  EXPECT_EQ(requestCount("Activities/CmtList"), commentPages);
  ASSERT_EQ(requestCount("Activities/PraiseList"), 2u);
  EXPECT_EQ(lastField("Activities/PraiseList", "page_index"), "2");

  // A body that failed: no tabs, no lists, and the footer asks for nothing.
  server.setHostile(api("Activities/WebDetail"), testing_support::Hostility::TruncatedBody);
  answer("Activities/ActAffix", {{"code", 200}, {"data", base::Value::array()}});
  server.clearRequests();
  open(2);
  // The attachments are asked for once the body has finished or failed.
  ASSERT_TRUE(waitForRequests("Activities/ActAffix", 1));
  settle();
  EXPECT_EQ(VQProgressHUD::lastMessage(), "网页加载失败");
  EXPECT_EQ(page->webView->frame().height(), 0) << "the body failed";
  loadMore(*page->tableView);
  settle();
  EXPECT_EQ(requestCount("Activities/CmtList"), 0u);
  EXPECT_EQ(page->currentListType, 0);
  EXPECT_TRUE(page->commentHeader->isHidden());
  EXPECT_LT(page->bottomToolViewSpaceConstraint, 0) << "the toolbar stays out of view";
}

// The item's actions answered after the user left the page still reach the opener (the new comment
// count, like and collect states); the page goes once they have run.
TEST_F(ActivityDetailTest, ActionsAnsweredAfterLeavingStillReachTheOpener) {
  std::optional<bool> toldCollected;
  answer("Activities/CollAct", {{"code", 200}});
  open(2);
  page->collectStatusBlock = [&](bool collected) { toldCollected = collected; };
  hold("Activities/CommentAct", {{"code", 200}, {"id", "late1"}});
  hold("Activities/ActPraise", {{"code", 200}});
  hold("Activities/CollAct", {{"code", 200}});
  ASSERT_TRUE(driver.tap("写评论..."));
  ASSERT_TRUE(testing::Driver::stopMoving());
  ASSERT_TRUE(driver.typeText("离开前"));
  ASSERT_TRUE(driver.tap("发送"));
  ASSERT_TRUE(testing::Driver::stopMoving());
  ASSERT_TRUE(driver.tap(page->likeButton));
  ASSERT_TRUE(driver.tap(page->collectButton));
  ASSERT_TRUE(waitForRequests("Activities/CommentAct", 1));
  ASSERT_TRUE(waitForRequests("Activities/ActPraise", 1));
  ASSERT_TRUE(waitForRequests("Activities/CollAct", 1));

  std::weak_ptr<VQActivityDetailViewController> gone = page;
  place(std::make_shared<ui::ViewController>());  // the user is elsewhere
  page.reset();
  EXPECT_FALSE(gone.expired()) << "the answers hold the page";
  releaseHeld();
  settle();
  EXPECT_EQ(toldCount, 13);
  EXPECT_EQ(toldLiked, std::optional<bool>(true));
  EXPECT_EQ(toldCollected, std::optional<bool>(true));
  EXPECT_TRUE(gone.expired());
}

// A comment like answered after the user left the page: the like is still recorded, or the refusal
// still shown; the page itself is gone and nothing touches it.
TEST_F(ActivityDetailTest, ACommentLikeAnsweredAfterLeavingIsStillRecordedOrRefused) {
  // The server holds each like until the test lets it answer.
  struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    bool accepted = true;
  };
  auto gate = std::make_shared<Gate>();
  server.on(api("Activities/CmtPraise"), [gate](const testing_support::RecordedRequest&) {
    std::unique_lock lock(gate->mutex);
    gate->changed.wait_for(lock, std::chrono::seconds(120), [&] { return gate->open; });
    return Reply::json(gate->accepted ? base::Value{{"code", 200}} : base::Value{{"code", 500}, {"msg", "点赞失败"}});
  });
  commentTotal = 3;
  answer("Activities/ActAffix", {{"code", 200}, {"data", base::Value::array()}});
  for (const bool accepted : {true, false}) {
    SCOPED_TRACE(accepted ? "accepted" : "refused");
    {
      std::lock_guard lock(gate->mutex);
      gate->open = false;
      gate->accepted = accepted;
    }
    open(2);
    const size_t recorded = services::Analytics::shared().events("Statistics_Information_Detail_LikeComment").size();
    const size_t asked = requestCount("Activities/CmtPraise");
    VQProgressHUD::showStatus("-");  // marks what the overlay said before
    auto cell = commentCell(0);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver.tap(cell->likeNumButton));
    ASSERT_TRUE(waitForRequests("Activities/CmtPraise", asked + 1));

    std::weak_ptr<VQActivityDetailViewController> gone = page;
    cell.reset();
    place(std::make_shared<ui::ViewController>());  // the user is elsewhere
    page.reset();
    ASSERT_TRUE(testing::Driver::stopMoving());
    EXPECT_TRUE(gone.expired());
    {
      std::lock_guard lock(gate->mutex);
      gate->open = true;
    }
    gate->changed.notify_all();
    settle();
    EXPECT_EQ(services::Analytics::shared().events("Statistics_Information_Detail_LikeComment").size(),
              recorded + (accepted ? 1 : 0));
    EXPECT_EQ(VQProgressHUD::lastMessage(), accepted ? "-" : "点赞失败");
  }
}

TEST_F(ActivityDetailTest, FailedItemRequestOffersRetryThatFindsThePageGone) {
  server.stop();
  open(2);
  ASSERT_TRUE(page->emptyDataView());
  EXPECT_EQ(page->emptyDataView()->state(), RXEmptyDataView::State::FailedToLoad);
  EXPECT_FALSE(page->basicModel.has_value());
  auto retry = page->emptyDataView()->singleTapRecognizerBlock;
  ASSERT_TRUE(retry);
  // The retry refers to the page weakly: once the page is gone a tap does nothing.
  window->setRootViewController(nullptr);
  navigation.reset();
  std::weak_ptr<VQActivityDetailViewController> weak = page;
  page.reset();
  settle();
  EXPECT_TRUE(weak.expired());
  retry();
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

TEST_F(ActivityDetailTest, TheBodyIsAsHighAsItsLaidOutPageAndGrowsWhenItsPictureArrives) {
  // Forty ideographs wrap into two lines of 20 points at the screen's 375 points (the body's margins
  // of 8 leave 359, 22 characters of 16); the picture, 150 high, arrives after the page finished.
  std::string text;
  for (int i = 0; i < 4; ++i) text += "人民日报社论今天发表";
  server.reply(api("Activities/WebDetail"),
               Reply::text("<html><body><p style='margin:0'>" + text +
                               "</p><img style='display:block' src='pics/photo.png'></body></html>",
                           "text/html"));
  const auto png = gfx::Image::filled(60, 150, gfx::Color::blueColor())->pngData();
  server.reply(api("Activities/pics/photo.png"), Reply::text(std::string(png.begin(), png.end()), "image/png"));
  ASSERT_EQ(ui::Screen::main().bounds().width(), 375);
  open(2);
  settle();
  EXPECT_EQ(server.requestsTo(api("Activities/pics/photo.png")).size(), 1u);
  EXPECT_EQ(page->webView->frame().height(), 8 + 2 * 20 + 150 + 8);
  EXPECT_EQ(page->webView->scrollView()->contentSize().height, 8 + 2 * 20 + 150 + 8);
  EXPECT_DOUBLE_EQ(page->tableHeaderView->frame().height(),
                   page->basicModel->titleHeaderHeight + page->webView->frame().height());
}

TEST_F(ActivityDetailTest, UnsentTextShowsBehindTheDraftMarkInTheThemeColour) {
  open(2);
  // Before any text, the plain titles are grey on the white bar, not the button's default white.
  for (const auto& button : {page->commentButton, page->checkCommentButton}) {
    EXPECT_EQ(button->titleLabel().textColor(), VQColor::color666()) << button->currentTitle();
  }
  checkDraftMark(*page->commentButton, "写评论...", "写评论");
}

// The comment overlay belongs to the page while it is on screen: it stays while the page slides
// away under another screen and comes back only once the page has slid back into view.
TEST_F(ActivityDetailTest, TheCommentOverlayStaysUntilThePageHasGoneAndReturnsOnceItIsBack) {
  open(2);
  const auto first = page->commentThread->commentView;
  ASSERT_TRUE(first);
  EXPECT_EQ(first->superview().get(), window.get());

  navigation->pushViewController(std::make_shared<ui::ViewController>(), true);
  testing::Driver::pump();
  EXPECT_EQ(first->superview().get(), window.get()) << "removed before the page had gone";
  ASSERT_TRUE(testing::Driver::stopMoving());
  EXPECT_FALSE(first->superview());

  navigation->popViewController(true);
  testing::Driver::pump();
  EXPECT_EQ(page->commentThread->commentView, first) << "a new overlay before the page is back";
  ASSERT_TRUE(testing::Driver::stopMoving());
  const auto second = page->commentThread->commentView;
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->superview().get(), window.get());
  // And the comment button opens it.
  ASSERT_TRUE(driver.tap(page->commentButton));
  ASSERT_TRUE(testing::Driver::stopMoving());
  EXPECT_FALSE(second->isHidden());
}

// A long body scrolls with the page: a drag over it moves the table, never the body inside its frame.
namespace {

// The branch home belongs to the organisation screens; the page only fills what it offers.
struct BranchHomeStandIn : ui::ViewController, VQBranchHomeProperties {};

base::Value followableActivity(const std::string& following) {
  base::Value item = activity();
  item["is_attn"] = "1";
  item["atten_status"] = following;
  return item;
}

}  // namespace

// The follow button of a branch item asks the server to toggle the follow, one request at a time,
// and shows the new state once the server took it; a refusal says why and leaves the state.
TEST_F(ActivityDetailTest, TheFollowButtonTogglesTheBranchOnceTheServerTookIt) {
  answer("Activities/Detail", followableActivity("0"));
  hold("Activities/AttentionBranch", {{"code", 200}});
  open(2);
  EXPECT_EQ(page->subscribeButtonWidthConstraint, 50);
  EXPECT_EQ(testing::Driver::pictureOf(*page->subscribeButton), "information_icon_关注");

  ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("关注")));
  ASSERT_TRUE(waitForRequests("Activities/AttentionBranch", 1));
  ASSERT_TRUE(testing::Driver::stopMoving());
  driver.tap(page->subscribeButton);  // a second tap while the first is out
  EXPECT_EQ(testing::Driver::pictureOf(*page->subscribeButton), "information_icon_关注") << "shown before the answer";
  releaseHeld();
  settle();
  const auto sent = server.requestsTo(api("Activities/AttentionBranch"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].formValue("branch_id"), "b1");
  EXPECT_EQ(sent[0].formValue("token"), "tok");
  EXPECT_EQ(testing::Driver::pictureOf(*page->subscribeButton), "information_icon_已关注");
  ASSERT_TRUE(driver.findByAccessibilityLabel("已关注"));

  answer("Activities/AttentionBranch", {{"code", 500}, {"msg", "关注失败"}});
  ASSERT_TRUE(driver.tap(page->subscribeButton));
  settle();
  EXPECT_EQ(error_overlay::drawn(), "关注失败");
  EXPECT_EQ(testing::Driver::pictureOf(*page->subscribeButton), "information_icon_已关注");

  // The button takes taps again: the next one unfollows.
  answer("Activities/AttentionBranch", {{"code", 200}});
  ASSERT_TRUE(driver.tap(page->subscribeButton));
  settle();
  EXPECT_EQ(requestCount("Activities/AttentionBranch"), 3u);
  EXPECT_EQ(testing::Driver::pictureOf(*page->subscribeButton), "information_icon_关注");
}

// A tap on the publisher of a branch item opens the branch's home; a follow or unfollow made there
// shows on the page's follow button when the user comes back.
TEST_F(ActivityDetailTest, ATapOnThePublisherOpensTheBranchHomeWhoseFollowsShowOnThePage) {
  ui::Storyboard::registerScreen<BranchHomeStandIn>(VQScreenNames::kBranchHome.storyboard,
                                                    VQScreenNames::kBranchHome.identifier);
  answer("Activities/Detail", followableActivity("0"));
  open(2);
  ASSERT_TRUE(driver.hasText("第一支部"));
  ASSERT_TRUE(driver.tap(page->titleInfoButton));
  settle();
  auto home = std::dynamic_pointer_cast<BranchHomeStandIn>(navigation->topViewController());
  ASSERT_TRUE(home) << "no branch home was opened";
  EXPECT_EQ(home->branchID, "b1");
  EXPECT_TRUE(home->hidesBottomBarWhenPushed());
  EXPECT_EQ(services::Analytics::shared().events("Experience_Information_Detail_HeaderClick").size(), 1u);
  ASSERT_TRUE(home->branchSubscribeStatus);

  home->branchSubscribeStatus(true);  // the user follows the branch there
  navigation->popViewController(false);
  settle();
  EXPECT_EQ(navigation->topViewController(), page);
  EXPECT_EQ(testing::Driver::pictureOf(*page->subscribeButton), "information_icon_已关注");
  home->branchSubscribeStatus(false);
  EXPECT_EQ(testing::Driver::pictureOf(*page->subscribeButton), "information_icon_关注");
  EXPECT_EQ(requestCount("Activities/AttentionBranch"), 0u) << "the branch home did the following";
}

TEST_F(ActivityDetailTest, ADragOverTheBodyScrollsThePageNotTheBody) {
  std::string paragraphs;
  for (int i = 0; i < 60; ++i) paragraphs += "<p>第" + std::to_string(i) + "段正文</p>";
  server.reply(api("News/WebDetail"),
               Reply::text("<html><body style='margin:30px'>" + paragraphs + "</body></html>", "text/html"));
  open(1);
  settle();
  ASSERT_GT(page->webView->frame().height(), ui::Screen::main().bounds().height());
  const auto& body = *page->webView->scrollView();
  EXPECT_FALSE(body.isScrollEnabled());
  EXPECT_FALSE(body.bounces());
  EXPECT_FALSE(body.showsHorizontalScrollIndicator());

  driver.swipe({200, 500}, {200, 200});
  ASSERT_TRUE(testing::Driver::stopMoving());
  EXPECT_GT(page->tableView->contentOffset().y, 100);
  EXPECT_EQ(body.contentOffset().y, 0);
}

// A refused page of either list shows the server's "msg" as it stands, an empty one too, and keeps
// the rows on show.
TEST_F(ActivityDetailTest, ARefusedCommentOrLikePageShowsItsMessageAsItStands) {
  commentTotal = 3;
  open(2);
  ASSERT_EQ(thread().rows().size(), 3u);
  struct Case {
    const char* name;
    base::Value reply;
    const char* shown;
  };
  const Case cases[] = {
      {"with a message", {{"code", 500}, {"msg", "列表暂不可用"}}, "列表暂不可用"},
      {"with an empty message", {{"code", 500}, {"msg", ""}}, ""},
      {"without a message", {{"code", 500}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answer("Activities/PraiseList", c.reply);
    VQProgressHUD::showStatus("-");  // the overlay says something else before
    ASSERT_TRUE(driver.tap(page->likeListButton));
    settle();
    EXPECT_EQ(shownError(), c.shown) << "the like page";
    EXPECT_EQ(thread().rows().size(), 3u) << "the comments stay";

    answer("Activities/CmtList", c.reply);
    VQProgressHUD::showStatus("-");
    ASSERT_TRUE(driver.tap(page->commentListButton));
    settle();
    EXPECT_EQ(shownError(), c.shown) << "the comment page";
    EXPECT_EQ(thread().rows().size(), 3u);
    serveComments("Activities/CmtList");
  }
}

// Every send and toggle of the page reads its answer alike (send_answers): the comment, a comment's
// like, the item's like and its collect are taken only when the "code" reads wholly as 200. A refusal
// says the server's "msg", or shows the error mark alone without one, and changes nothing (the draft
// stays); a reply that is no object says it cannot be read.
TEST_F(ActivityDetailTest, EachSendAndToggleIsTakenOnlyWhenItsCodeReadsWhollyAs200) {
  commentTotal = 3;
  for (const auto& a : send_answers::all({{"id", "n1"}})) {
    SCOPED_TRACE(a.name);
    for (const char* action : {"Activities/CommentAct", "Activities/CmtPraise", "Activities/ActPraise", "Activities/CollAct"}) {
      server.reply(api(action), a.reply);
    }
    toldCount = -1;
    toldLiked.reset();
    open(2);
    ASSERT_EQ(thread().rows().size(), 3u);
    // What the overlay shows once the send has been answered.
    auto sent = [&](const char* action, const std::function<void()>& gesture) {
      VQProgressHUD::dismiss();
      const size_t asked = requestCount(action);
      gesture();
      EXPECT_TRUE(testing::Driver::waitUntil([&] { return requestCount(action) > asked; })) << action;
      std::string shown = error_overlay::kNoError;
      if (a.taken) {
        settle();
        shown = error_overlay::drawn();
      } else if (testing::Driver::waitUntil([] { return VQProgressHUD::isVisible(); })) {
        shown = error_overlay::drawn();
        settle();
      }
      return shown;
    };

    EXPECT_EQ(sent("Activities/CmtPraise", [&] { ASSERT_TRUE(driver.tap(commentCell(0)->likeNumButton)); }), a.shown);
    EXPECT_EQ(lastField("Activities/CmtPraise", "cmt_id"), "c0");
    EXPECT_EQ(thread().rows()[0]->isLiked, a.taken ? "1" : "0");
    EXPECT_EQ(commentCell(0)->likeNumButton->currentTitle(), a.taken ? "1" : "0");

    EXPECT_EQ(sent("Activities/CommentAct", [&] { writeComment("写评论...", "好"); }), a.shown);
    EXPECT_EQ(lastField("Activities/CommentAct", "comment"), "好");
    EXPECT_EQ(thread().rows().size(), a.taken ? 4u : 3u);
    EXPECT_EQ(thread().rows()[0]->commentId, a.taken ? "n1" : "c0");
    EXPECT_EQ(page->basicModel->commentCount, a.taken ? "13" : "12");
    EXPECT_TRUE(driver.hasText(a.taken ? "(13条)" : "(12条)"));
    EXPECT_EQ(toldCount, a.taken ? 13 : -1);
    ASSERT_TRUE(page->commentThread->commentView);
    EXPECT_EQ(page->commentThread->commentView->text(), a.taken ? "" : "好") << "a refused comment's draft stays";

    EXPECT_EQ(sent("Activities/ActPraise", [&] { ASSERT_TRUE(driver.tap(page->likeButton)); }), a.shown);
    EXPECT_EQ(lastField("Activities/ActPraise", "status"), "1");
    EXPECT_EQ(page->basicModel->isLiked, a.taken ? "1" : "0");
    EXPECT_EQ(page->basicModel->likeCount, a.taken ? "1" : "0");
    EXPECT_EQ(page->likeButton->currentTitle(), a.taken ? "已赞" : "赞");
    EXPECT_EQ(toldLiked, a.taken ? std::optional<bool>(true) : std::nullopt);

    EXPECT_EQ(sent("Activities/CollAct", [&] { ASSERT_TRUE(driver.tap(page->collectButton)); }), a.shown);
    EXPECT_EQ(page->basicModel->isCollected, a.taken ? "1" : "0");
    EXPECT_EQ(page->collectButton->currentTitle(), a.taken ? "已收藏" : "收藏");
    VQProgressHUD::dismiss();
  }
}

// Counts the server sent below zero move by one as any other: a comment on "-5" makes "-4", a like
// on a comment liked by "-5" shows "-4".
TEST_F(ActivityDetailTest, CountsBelowZeroMoveByOne) {
  answer("Activities/Detail", activity("-5"));
  base::Value list = comment_fixtures::comments(0, 1);
  list[0]["praises"] = "-5";
  answer("Activities/CmtList", {{"code", 200}, {"data", list}});
  open(2);
  ASSERT_TRUE(driver.hasText("(-5条)"));
  ASSERT_TRUE(driver.tap(commentCell(0)->likeNumButton));
  settle();
  EXPECT_EQ(commentCell(0)->likeNumButton->currentTitle(), "-4");

  writeComment("写评论...", "一条");
  EXPECT_TRUE(driver.hasText("(-4条)"));
  EXPECT_EQ(page->checkCommentButton->currentTitle(), "-4");
  EXPECT_EQ(toldCount, -4);
}

// Counts the item came without show nothing before their unit.
TEST_F(ActivityDetailTest, AnItemWithoutCountsShowsNothingBeforeTheirUnit) {
  base::Value item = activity();
  item.erase("cmt_num");
  item.erase("praise_num");
  answer("Activities/Detail", item);
  open(2);
  EXPECT_EQ(driver.findAllByText("(条)").size(), 2u);
  EXPECT_FALSE(driver.findContainingText("null"));
}
