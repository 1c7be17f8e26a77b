/*
 * Builds the main tab bar from the "Main" storyboard and checks how it turns the bundle's tab list
 * into tabs. With the shipped five-tab list it checks titles, images, placeholder roots, text
 * styling, badges and taps. With a resources folder that has no list it expects no tabs. A list
 * written into a fresh folder shows that an entry naming an unknown storyboard is skipped while
 * later tabs keep their own items. Each test first calls registerCoreUIScreens so the storyboards
 * can make their screens.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/ui/CoreUIScreens.h"
#include "core/ui/PlaceholderScreens.h"
#include "core/ui/VQBaseNavigationController.h"
#include "core/ui/VQMainTabBarViewController.h"
#include "platform/base/Bundle.h"
#include "platform/base/Device.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TabBarItem.h"
#include "tests/support/KeyWindow.h"

namespace {

// Only instantiates the controller and does not show it, so callers either put it in a key window
// or call view() on it.
std::shared_ptr<VQMainTabBarViewController> showMainTabBar() {
  auto tabs = ui::Storyboard::instantiateAs<VQMainTabBarViewController>("Main", "VQMainTabBarViewController");
  return tabs;
}

}  // namespace

TEST(VQMainTabBarViewControllerTest, FiveTabsFromTheBundleListInItsOrder) {
  registerCoreUIScreens();
  auto tabs = showMainTabBar();
  ASSERT_TRUE(tabs);
  auto window = showInKeyWindow(tabs);
  testing::Driver driver;

  // Expected titles and image names in list order; each selected image is the same name with "_s"
  // appended.
  const char* titles[] = {"资讯", "互动", "学习", "管理", "我的"};
  const char* images[] = {"tab_information", "tab_interaction", "tab_study", "tab_management", "tab_me"};
  ASSERT_EQ(tabs->controllerItems.size(), 5u);
  ASSERT_EQ(tabs->viewControllers().size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    auto item = tabs->viewControllers()[i]->tabBarItem();
    EXPECT_EQ(item->title(), titles[i]);
    EXPECT_EQ(item->image(), gfx::Image::named(images[i]));
    EXPECT_EQ(item->selectedImage(), gfx::Image::named(std::string(images[i]) + "_s"));
    // Guards the size check below: an image name that resolves to nothing would still pass the
    // equality above as null against null.
    ASSERT_TRUE(item->image()) << images[i];
    EXPECT_EQ(item->image()->size(), (gfx::Size{25, 25}));
    EXPECT_EQ(item->imageRenderingMode(), ui::ImageRenderingMode::AlwaysOriginal);
    // Each tab holds a navigation stack whose root shows the tab's title until its feature exists.
    auto nav = std::dynamic_pointer_cast<VQBaseNavigationController>(tabs->viewControllers()[i]);
    ASSERT_TRUE(nav);
    EXPECT_TRUE(std::dynamic_pointer_cast<VQPlaceholderViewController>(nav->topViewController()));
  }
  // At least two matches: the tab button's title and the placeholder root screen showing the same
  // title.
  EXPECT_TRUE(driver.findAllByText("资讯").size() >= 2);  // the tab and the placeholder screen

  // Titles: bold 12 in grey 0.6; the selected one red, keeping the font; 2 points higher.
  auto item = tabs->viewControllers()[0]->tabBarItem();
  const auto normal = item->titleTextAttributes(false);
  const auto selected = item->titleTextAttributes(true);
  EXPECT_EQ(normal.font, gfx::Font::boldSystemFont(12));
  EXPECT_EQ(normal.foregroundColor, gfx::Color::rgba(0.6, 0.6, 0.6, 1));
  EXPECT_EQ(selected.font, gfx::Font::boldSystemFont(12));
  // Red given in 0–255 channels divided by 255, e.g. 229/255 ≈ 0.898; the bar's selected image
  // tint is a separate colour, checked next.
  EXPECT_EQ(selected.foregroundColor, gfx::Color::rgba(229 / 255.0, 50 / 255.0, 57 / 255.0, 1));
  EXPECT_EQ(item->titlePositionAdjustment(), (gfx::Point{0, -2}));
  EXPECT_EQ(tabs->tabBar().selectedImageTintColor(), gfx::Color::rgba(0.988, 0.184, 0.188, 1));

  // Badges by index land on the interaction (1) and management (3) tabs.
  tabs->viewControllers()[1]->tabBarItem()->setBadgeValue("99");
  tabs->viewControllers()[3]->tabBarItem()->setBadgeValue("5");
  // Pumping lets the tab bar refresh its buttons, so the badge labels carry the new values before
  // they are read.
  driver.pump();
  const auto& buttons = tabs->tabBar().buttons();
  ASSERT_EQ(buttons.size(), 5u);
  EXPECT_EQ(buttons[1]->item()->title(), "互动");
  EXPECT_EQ(buttons[1]->badgeLabel().text(), "99");
  EXPECT_EQ(buttons[3]->item()->title(), "管理");
  EXPECT_EQ(buttons[3]->badgeLabel().text(), "5");
  EXPECT_TRUE(driver.hasText("99"));

  // A tap on a tab shows its screen.
  EXPECT_TRUE(driver.tap(buttons[2]));
  EXPECT_EQ(tabs->selectedIndex(), 2);
}

TEST(VQMainTabBarViewControllerTest, MissingListGivesNoTabsAndEmptyIdsTakeTheInitialScreen) {
  registerCoreUIScreens();
  // The main bundle is pointed at a new, empty folder under the device root, so the shipped list
  // file is not found.
  const auto folder = base::Device::root() / "bundle";
  std::filesystem::create_directories(folder);
  base::Bundle::main().setResourcesPath(folder);
  auto empty = showMainTabBar();
  ASSERT_TRUE(empty);
  // Loading the view is the step these checks wait on before reading the tab list.
  empty->view();
  EXPECT_TRUE(empty->controllerItems.empty());
  EXPECT_TRUE(empty->viewControllers().empty());

  // One tab by identifier, without a title or images; one by the initial screen.
  std::ofstream(folder / "app_tabBar_tabBarItems.json")
      << R"([{"storyboard_name": "Me", "storyboard_id": "VQMeViewController"},
             {"storyboard_name": "Study", "storyboard_id": "", "title": "学习"}])";
  auto tabs = showMainTabBar();
  tabs->view();
  ASSERT_EQ(tabs->viewControllers().size(), 2u);
  // The first entry names a storyboard id and gets a placeholder with an empty title and no image;
  // the second has an empty id and gets the storyboard's initial screen, a navigation controller.
  EXPECT_TRUE(std::dynamic_pointer_cast<VQPlaceholderViewController>(tabs->viewControllers()[0]));
  EXPECT_EQ(tabs->viewControllers()[0]->tabBarItem()->title(), "");
  EXPECT_EQ(tabs->viewControllers()[0]->tabBarItem()->image(), nullptr);
  EXPECT_TRUE(std::dynamic_pointer_cast<ui::NavigationController>(tabs->viewControllers()[1]));
  EXPECT_EQ(tabs->viewControllers()[1]->tabBarItem()->title(), "学习");
}

// A tab whose screen cannot be made is left out; every later tab keeps its own title and pictures,
// and the badges by index land on the second and the fourth tab shown.
TEST(VQMainTabBarViewControllerTest, TheTabsAfterOneThatCannotBeMadeKeepTheirOwnItems) {
  registerCoreUIScreens();
  // The shipped path is read before it is replaced, so its images folder can be linked into the
  // new folder and the named images still resolve; the error code keeps a failed link, e.g. one
  // left by an earlier run, from throwing.
  const auto shipped = base::Bundle::main().resourcesPath();
  const auto folder = base::Device::root() / "bundle";
  std::filesystem::create_directories(folder);
  std::error_code linked;
  std::filesystem::create_directory_symlink(shipped / "images", folder / "images", linked);
  base::Bundle::main().setResourcesPath(folder);
  std::ofstream(folder / "app_tabBar_tabBarItems.json") << R"([
      {"storyboard_name": "Information", "title": "资讯", "image": "tab_information", "image_s": "tab_information_s"},
      {"storyboard_name": "Interaction", "title": "互动", "image": "tab_interaction", "image_s": "tab_interaction_s"},
      {"storyboard_name": "NoSuchStoryboard", "title": "学习", "image": "tab_study", "image_s": "tab_study_s"},
      {"storyboard_name": "Manager", "title": "管理", "image": "tab_management", "image_s": "tab_management_s"},
      {"storyboard_name": "Me", "title": "我的", "image": "tab_me", "image_s": "tab_me_s"}])";
  auto tabs = showMainTabBar();
  ASSERT_TRUE(tabs);
  auto window = showInKeyWindow(tabs);
  testing::Driver driver;

  // controllerItems keeps all five list entries, while viewControllers drops the one whose
  // storyboard cannot be made, so every tab after it moves down one index.
  EXPECT_EQ(tabs->controllerItems.size(), 5u);
  ASSERT_EQ(tabs->viewControllers().size(), 4u);
  // Expected items skip the third list entry.
  const char* titles[] = {"资讯", "互动", "管理", "我的"};
  const char* images[] = {"tab_information", "tab_interaction", "tab_management", "tab_me"};
  for (size_t i = 0; i < 4; ++i) {
    auto item = tabs->viewControllers()[i]->tabBarItem();
    EXPECT_EQ(item->title(), titles[i]);
    ASSERT_TRUE(item->image()) << images[i];
    EXPECT_EQ(item->image(), gfx::Image::named(images[i]));
    EXPECT_EQ(item->selectedImage(), gfx::Image::named(std::string(images[i]) + "_s"));
  }

  // Badges go by index into the shown tabs, so index 3 is the fifth list entry once the third is
  // skipped.
  tabs->viewControllers()[1]->tabBarItem()->setBadgeValue("99");
  tabs->viewControllers()[3]->tabBarItem()->setBadgeValue("5");
  driver.pump();
  const auto& buttons = tabs->tabBar().buttons();
  ASSERT_EQ(buttons.size(), 4u);
  EXPECT_EQ(buttons[1]->item()->title(), "互动");
  EXPECT_EQ(buttons[1]->badgeLabel().text(), "99");
  EXPECT_EQ(buttons[3]->item()->title(), "我的");
  EXPECT_EQ(buttons[3]->badgeLabel().text(), "5");
  // The skipped entry's title appears nowhere on screen.
  EXPECT_FALSE(driver.hasText("学习"));
}
