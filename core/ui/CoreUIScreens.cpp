/*
 * Registers the core screens in one pass. The main tab bar goes first, then one placeholder for
 * each tab and the common row layouts. Then JavaScript dialog handling and the web views' picture
 * source are installed. Each registration is keyed by storyboard name and identifier, so a later
 * registration under the same key replaces these.
 */
#include "core/ui/CoreUIScreens.h"

#include "core/ui/JavaScriptAlert.h"
#include "core/ui/PlaceholderScreens.h"
#include "core/ui/VQCommonImageTableViewCell.h"
#include "core/ui/VQMainTabBarViewController.h"
#include "core/ui/VQRightImageTableViewCell.h"
#include "core/ui/VQScreenNames.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/WebView.h"

void registerCoreUIScreens() {
  ui::Storyboard::registerScreen<VQMainTabBarViewController>(VQMainTabBarViewController::kStoryboard,
                                                             VQMainTabBarViewController::kIdentifier);

  // The five tabs, in the order of the tab list.
  using namespace VQScreenNames;
  // The third argument is the title each placeholder shows in its middle.
  registerPlaceholderScreen(kInformationTab.storyboard, kInformationTab.identifier, "资讯");
  registerPlaceholderScreen(kInteractionTab.storyboard, kInteractionTab.identifier, "互动");
  registerPlaceholderScreen(kStudyTab.storyboard, kStudyTab.identifier, "学习");
  registerPlaceholderScreen(kManagerTab.storyboard, kManagerTab.identifier, "管理");
  registerPlaceholderScreen(kMeTab.storyboard, kMeTab.identifier, "我的");

  ui::Nib::registerNib(VQCommonImageTableViewCell::kNibName, [] {
    // Each call of the factory builds one new cell from its layout, so no two rows share a view.
    return std::vector<std::shared_ptr<ui::View>>{VQCommonImageTableViewCell::makeFromLayout()};
  });
  registerRightImageCellLayouts();

  JavaScriptAlert::install();
  // Web pages' pictures share the memory and the fetching of every other remote picture.
  ui::WebView::setImageSource([](const std::string& url, std::function<void(gfx::ImagePtr)> done) {
    // The web view's callback is moved into the loader, which calls it with the fetched picture.
    services::ImageLoader::shared().loadImage(url, std::move(done));
  });
}
