/*
 * Reads the tab list from the bundle into controllerItems, one dictionary per tab. addTabs then
 * makes a screen for each dictionary and records in itemOfScreen_ which dictionary each kept
 * screen came from. configureTabBarAttribute uses that record so each tab's title and images match
 * its own screen even after an earlier tab was left out. It reads viewControllers(), so it has to
 * run after addTabs, as viewDidLoad does.
 */
#include "core/ui/VQMainTabBarViewController.h"

#include "platform/base/Bundle.h"
#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Image.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Storyboard.h"

namespace {

std::string textOf(const base::Value& item, const char* key) {
  const base::Value* value = base::member(item, key);
  // A missing key or a non-string value gives an empty text, which the callers treat as absent.
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

std::shared_ptr<ui::ViewController> instantiateTab(const std::string& storyboard, const std::string& identifier) {
  if (identifier.empty()) return ui::Storyboard::instantiateInitial(storyboard);
  return ui::Storyboard::instantiate(storyboard, identifier);
}

// An empty name gives no image instead of a lookup by an empty name.
gfx::ImagePtr originalImage(const std::string& name) { return name.empty() ? nullptr : gfx::Image::named(name); }

}  // namespace

std::vector<std::string> VQMainTabBarViewController::bundlePictures() {
  std::vector<std::string> names;
  const base::Value list = base::Bundle::main().listNamed(kTabListName);
  if (!list.is_array()) return names;
  for (const auto& item : list) {
    for (const char* key : {"image", "image_s"}) {
      // Two names at most per tab, "image" before "image_s"; empty ones are skipped.
      if (std::string name = textOf(item, key); !name.empty()) names.push_back(std::move(name));
    }
  }
  return names;
}

void VQMainTabBarViewController::viewDidLoad() {
  VQBaseTabBarViewController::viewDidLoad();
  // Clearing first keeps a second load from doubling the tabs.
  controllerItems.clear();
  const base::Value list = base::Bundle::main().listNamed(kTabListName);
  if (list.is_array()) {
    for (const auto& item : list) controllerItems.push_back(item);
  }
  addTabs();
  configureTabBarAttribute();
}

void VQMainTabBarViewController::addTabs() {
  std::vector<std::shared_ptr<ui::ViewController>> screens;
  itemOfScreen_.clear();
  for (size_t index = 0; index < controllerItems.size(); ++index) {
    const base::Value& item = controllerItems[index];
    auto screen = instantiateTab(textOf(item, "storyboard_name"), textOf(item, "storyboard_id"));
    if (!screen) continue;  // a tab bar cannot hold a screen that is not there
    screens.push_back(std::move(screen));
    // Example: if dictionaries 0, 1 and 2 are read and 1 gives no screen, the screens are [s0, s2]
    // and itemOfScreen_ is [0, 2].
    itemOfScreen_.push_back(index);
  }
  setViewControllers(std::move(screens));
}

void VQMainTabBarViewController::configureTabBarAttribute() {
  // A 0 × 0 image used as the selection indicator shows no highlight behind the selected tab.
  tabBar().setSelectionIndicatorImage(gfx::Image::make(0, 0, {}));

  gfx::TextAttributes normal;
  normal.font = gfx::Font::boldSystemFont(12);
  normal.foregroundColor = gfx::Color::rgba(0.6, 0.6, 0.6, 1);
  gfx::TextAttributes selected;
  selected.foregroundColor = gfx::Color::rgba(229 / 255.0, 50 / 255.0, 57 / 255.0, 1);

  const auto& screens = viewControllers();
  for (size_t index = 0; index < screens.size(); ++index) {
    const size_t own = index < itemOfScreen_.size() ? itemOfScreen_[index] : index;
    // A screen without a recorded dictionary falls back to its own index. If that index has no
    // dictionary either, an empty object gives it an untitled tab with no images.
    const base::Value item = own < controllerItems.size() ? controllerItems[own] : base::Value::object();
    auto tab = std::make_shared<ui::TabBarItem>(textOf(item, "title"), originalImage(textOf(item, "image")),
                                                originalImage(textOf(item, "image_s")));
    tab->setImageRenderingMode(ui::ImageRenderingMode::AlwaysOriginal);
    tab->setTitleTextAttributes(normal, false);
    tab->setTitleTextAttributes(selected, true);
    tab->setTitlePositionAdjustment({0, -2});
    screens[index]->setTabBarItem(tab);
  }
  // The base controller's refreshItems runs only after every screen has its new item.
  refreshItems();
}
