// The information tab against the demo server: the demo user's channels and a channel paged by
// "page_index" into a full page and a short one.
#include <gtest/gtest.h>

#include "core/login/VQUserHelper.h"
#include "core/net/VQNetworkConst.h"
#include "core/store/VQRealmManager.h"
#include "demo/DemoServer.h"
#include "demo/DemoState.h"
#include "features/information/InformationScreens.h"
#include "features/information/VQInformationViewController.h"
#include "features/information/VQNewsListViewController.h"
#include "platform/base/Device.h"
#include "platform/base/RunLoop.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "widgets/VQRefreshFooterView.h"
#include "widgets/VQRefreshHeaderView.h"
#include "tests/support/BundledDemo.h"
#include "platform/testing/Wait.h"

TEST(DemoInformationNews, ChannelsAndTwoPagesOfTheFirstChannel) {
  testing_support::DemoServer demo(testing_support::bundledDemoOptions());
  ASSERT_TRUE(testing_support::signInToDemo(demo));
  // The news list stores its cells through the realm, so the schema is registered and the realm
  // updated before the tab is made.
  VQNewsCellRealm::registerSchema();
  VQRealmManager::realmUpdate();
  registerInformationScreens();

  auto tab = ui::Storyboard::instantiateAs<VQInformationViewController>("Information", "VQInformationViewController");
  auto navigation = ui::NavigationController::withRoot(tab);
  auto window = ui::Window::make(ui::Screen::main().bounds());
  window->setRootViewController(navigation);
  window->makeKeyAndVisible();
  // newsAnswersHandled counts the channel answers the tab has handled; after one arrives, at least
  // two lists and the publish item codes must exist.
  ASSERT_TRUE(testing_support::waitUntil([&] { return tab->newsAnswersHandled() > 0; }));
  ASSERT_GE(tab->lists().size(), 2u);
  EXPECT_FALSE(tab->publishItemCodesArray().empty());

  auto list = tab->lists()[0];
  // The first channel loads page one through its refresh header; once that stops, it holds 20
  // items and at least one banner.
  ASSERT_TRUE(testing_support::waitUntil([&] { return !list->refreshHeader()->isRefreshing(); }));
  EXPECT_EQ(list->listArray().size(), 20u);
  EXPECT_FALSE(list->bannerArray().empty());
  // Scrolling to the footer asks for page two; the channel has 27 items, so only 7 more arrive,
  // short of page one's 20, and the footer turns to NoMoreData.
  ASSERT_TRUE(testing::Driver().scrollToFooter(*list->tableView()));
  ASSERT_TRUE(testing_support::waitUntil([&] { return !list->refreshFooter()->isRefreshing(); }));
  EXPECT_EQ(list->listArray().size(), 27u);
  EXPECT_EQ(list->refreshFooter()->state(), ui::RefreshState::NoMoreData);
}
