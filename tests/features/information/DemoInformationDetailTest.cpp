/*
 * Drives the activity detail page against the demo server: activity "5000", opened as type 2 in a
 * real window, is collected, commented on and liked, all in one run. Each step acts through the
 * driver or the comment thread, then waits on a value in the page's model and pumps the main run
 * loop, so that the views reflect the answer before anything is checked. The page's fields
 * (currentListType, basicModel, commentThread, likeRows) carry the state that every step reads.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/login/VQUserHelper.h"
#include "core/net/VQNetworkConst.h"
#include "demo/DemoServer.h"
#include "demo/DemoState.h"
#include "features/information/InformationScreens.h"
#include "features/information/VQActivityDetailViewController.h"
#include "features/shared/VQCommentThread.h"
#include "features/shared/VQNewsCommentView.h"
#include "platform/base/Device.h"
#include "platform/base/RunLoop.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "tests/support/BundledDemo.h"
#include "platform/testing/Wait.h"

TEST(DemoInformationDetail, ActivityCommentsLikesAndCollectAgainstTheDemoServer) {
  testing_support::DemoServer demo(testing_support::bundledDemoOptions());
  ASSERT_TRUE(testing_support::signInToDemo(demo));
  registerInformationScreens();

  auto page = ui::Storyboard::instantiateAs<VQActivityDetailViewController>("Information", "VQActivityDetailViewController");
  page->newsID = "5000";
  page->newsOrActivityType = 2;
  bool collected = false;
  page->collectStatusBlock = [&](bool state) { collected = state; };
  auto navigation = ui::NavigationController::withRoot(page);
  auto window = ui::Window::make(ui::Screen::main().bounds());
  window->setRootViewController(navigation);
  window->makeKeyAndVisible();
  auto& loop = base::RunLoop::main();
  // currentListType turns 1 once the first comment page is shown; the page holds ten rows while
  // the count label gives the item's total of twelve.
  ASSERT_TRUE(testing_support::waitUntil([&] { return page->currentListType == 1; }));
  loop.pump();
  EXPECT_EQ(page->basicModel->title, "示范活动 5000");
  EXPECT_EQ(page->commentThread->rows().size(), 10u);
  EXPECT_EQ(page->commentNumLabel->text(), "(12条)");

  testing::Driver driver;
  ASSERT_TRUE(driver.tap(page->collectButton));
  // The collect answer reaches the test through collectStatusBlock, which sets `collected` to the
  // new state.
  ASSERT_TRUE(testing_support::waitUntil([&] { return collected; }));
  loop.pump();
  EXPECT_EQ(page->collectButton->currentTitle(), "已收藏");

  auto& thread = *page->commentThread;
  // The comment is sent by calling commentViewTriggerSend directly, without a tap, and success
  // shows as the item's count going from 12 to 13, with the new comment at the head of the rows.
  thread.commentView->setText("示范新评论");
  thread.commentViewTriggerSend(*thread.commentView);
  ASSERT_TRUE(testing_support::waitUntil([&] { return page->basicModel->commentCount == "13"; }));
  loop.pump();
  EXPECT_EQ(thread.rows().front()->content, "示范新评论");

  ASSERT_TRUE(driver.tap(page->likeListButton));
  ASSERT_TRUE(testing_support::waitUntil([&] { return page->currentListType == 2; }));
  loop.pump();
  // The like check counts from the likers already listed, so the demo's existing likes do not
  // matter; the new liker goes first with the id "demo".
  const size_t before = page->likeRows.size();
  ASSERT_TRUE(driver.tap(page->likeButton));
  ASSERT_TRUE(testing_support::waitUntil([&] { return page->basicModel->isLiked == "1"; }));
  loop.pump();
  EXPECT_EQ(page->likeRows.size(), before + 1);
  EXPECT_EQ(page->likeRows.front().userId, "demo");
}
