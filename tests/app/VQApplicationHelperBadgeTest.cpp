// Tab badges: what shows, what is stored, and how the stored badges come back on a new tab bar.
#include "tests/app/AppTestSupport.h"

#include "core/ui/VQMainTabBarViewController.h"
#include "platform/ui/TabBarItem.h"

using app_test::AppTest;

namespace {

// Returns the badge text of the tab at index on the top-most tab bar, or nullopt when there is no
// tab bar or the index is past the last tab. The callers here pass only indices from 0 up.
std::optional<std::string> shownBadge(int index) {
  auto tabs = VQApplicationHelper::topMostTabBarController();
  if (!tabs || index >= int(tabs->viewControllers().size())) return std::nullopt;
  return tabs->viewControllers()[index]->tabBarItem()->badgeValue();
}

// Reads the helper's stored badges as one object keyed by the tab index written as decimal text,
// such as "3" or "1" below, with the shown text as each value.
base::Value stored() { return VQApplicationHelper::storedBadges(); }

}  // namespace

class BadgeTest : public AppTest {
 protected:
  void SetUp() override {
    launch();
    finishLaunchScreen();
    passwordLogin();
    ASSERT_TRUE(VQApplicationHelper::topMostTabBarController());
  }
};

TEST_F(BadgeTest, CountsShowUpTo99AndZeroRemovesTheBadgeAndItsEntry) {
  struct Case {
    int64_t count;
    std::optional<std::string> text;
  };
  // Each case pairs a count with the text expected both on the tab and in the store. 150 is capped
  // to "99", while -3 and 0 both clear the badge and remove the "3" entry.
  const Case cases[] = {{1, "1"}, {42, "42"}, {99, "99"}, {150, "99"}, {-3, std::nullopt}, {0, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    VQApplicationHelper::updateTabBarItem(3, c.count);
    EXPECT_EQ(shownBadge(3), c.text);
    const base::Value badges = stored();
    const base::Value* entry = base::member(badges, "3");
    // A missing entry maps to nullopt, so one expectation covers both a stored text and a removed
    // entry.
    EXPECT_EQ(entry ? std::optional<std::string>(entry->get<std::string>()) : std::nullopt, c.text);
  }
}

TEST_F(BadgeTest, AnIndexOutsideTheTabBarIsStoredButNeverShown) {
  // -1, 5 and 99 all lie outside the five tabs checked below.
  for (int index : {-1, 5, 99}) {
    SCOPED_TRACE(index);
    VQApplicationHelper::updateTabBarItem(index, 4);
  }
  VQApplicationHelper::updateTabBarItem(1, 2);
  // Rebuilding the tab bar reads the store back. Only tab 1 shows "2", and none of the
  // out-of-range entries reaches tabs 0 to 4.
  delegate->setupTabViewController();
  for (int index = 0; index < 5; ++index) EXPECT_EQ(shownBadge(index), index == 1 ? std::optional<std::string>("2") : std::nullopt);
}

TEST_F(BadgeTest, WithAScreenPresentedOverTheTabBarOnlyTheStoreChangesUntilTheTabBarIsBuiltAgain) {
  auto tabs = VQApplicationHelper::topMostTabBarController();
  tabs->presentViewController(std::make_shared<ui::ViewController>(), false);
  // The pump lets the presentation finish, so the update below meets a tab bar that has a screen
  // over it.
  base::RunLoop::main().pump();

  VQApplicationHelper::updateTabBarItem(1, 7);
  // The covered tab bar's item stays bare, but the store still gets the entry.
  EXPECT_EQ(tabs->viewControllers()[1]->tabBarItem()->badgeValue(), std::nullopt);
  EXPECT_EQ(stored(), base::Value({{"1", "7"}}));

  // The next login builds a new tab bar, which shows what was stored.
  delegate->setupTabViewController();
  // A different instance proves that the badge below came from the store and not from the old
  // item.
  EXPECT_NE(VQApplicationHelper::topMostTabBarController(), tabs);
  EXPECT_EQ(shownBadge(1), std::optional<std::string>("7"));
}

TEST_F(BadgeTest, StoredBadgesSurviveARebuildAndGoAtLogout) {
  VQApplicationHelper::updateTabBarItem(1, 12);
  // 150 is stored and comes back after the reload as "99".
  VQApplicationHelper::updateTabBarItem(3, 150);
  // A new process over the same device folder reads the file again.
  base::UserDefaults::standard().reloadFromDisk();
  delegate->setupTabViewController();
  EXPECT_EQ(shownBadge(1), std::optional<std::string>("12"));
  EXPECT_EQ(shownBadge(3), std::optional<std::string>("99"));
  EXPECT_EQ(shownBadge(0), std::nullopt);

  VQUserHelper::sharedInstance().userLogout();
  // Logout leaves an empty object rather than a missing value, and the rebuild after it shows no
  // badge on tab 1.
  EXPECT_EQ(stored(), base::Value::object());
  delegate->setupTabViewController();
  EXPECT_EQ(shownBadge(1), std::nullopt);
}

TEST_F(BadgeTest, TheScreenForPushingIsTheSelectedTabsTopScreenEvenUnderTheFingerprintWindow) {
  auto tabs = VQApplicationHelper::topMostTabBarController();
  tabs->setSelectedIndex(2);
  auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(tabs->selectedViewController());
  ASSERT_TRUE(navigation);
  auto pushed = std::make_shared<ui::ViewController>();
  // Tab 2 holds a navigation controller, and the pushed screen becomes its top screen.
  navigation->pushViewController(pushed, false);

  delegate->setupTouchIDLoginViewController();
  ASSERT_TRUE(delegate->touchIDWindow->isKeyWindow());
  // The fingerprint window is key, yet the presenting screen is still taken from the tab bar's
  // selected tab.
  EXPECT_EQ(VQApplicationHelper::presentingViewController(), pushed);
}
