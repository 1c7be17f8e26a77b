#pragma once
// The application's tabs, built from the bundle list "app_tabBar_tabBarItems": one dictionary per
// tab, in tab order, with "storyboard_name", "storyboard_id" (empty: the storyboard's initial
// screen), "title", "image" and "image_s". A missing or unreadable list gives no tabs; a tab whose
// screen cannot be made is left out.
#include <string>
#include <vector>

#include "core/ui/VQBaseTabBarViewController.h"
#include "platform/base/Value.h"

class VQMainTabBarViewController : public VQBaseTabBarViewController {
 public:
  static constexpr const char* kStoryboard = "Main";
  static constexpr const char* kIdentifier = "VQMainTabBarViewController";
  static constexpr const char* kTabListName = "app_tabBar_tabBarItems";

  // The tabs' bundle pictures (each tab's two), for decoding them ahead (gfx::preloadNamedImages).
  static std::vector<std::string> bundlePictures();

  // The tab dictionaries read from the bundle, in tab order.
  std::vector<base::Value> controllerItems;

  // Reads the list, then addTabs and configureTabBarAttribute.
  void viewDidLoad() override;
  // One screen per dictionary, instantiated from its storyboard, made the controller's screens.
  void addTabs();
  // No selection highlight; each screen's item from its own dictionary: images in their own colours,
  // titles bold 12 in grey 0.6, red 229/255, 50/255, 57/255 when selected, 2 points higher.
  void configureTabBarAttribute();

 private:
  // For each screen of the tabs, the index of the dictionary it was made from: a tab whose screen
  // cannot be made is left out, and the screens after it keep their own dictionaries.
  std::vector<size_t> itemOfScreen_;
};
