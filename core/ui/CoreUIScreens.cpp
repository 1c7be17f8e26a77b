#include "core/ui/CoreUIScreens.h"

#include "core/ui/JavaScriptAlert.h"
#include "core/ui/PlaceholderScreens.h"
#include "core/ui/VQCommonImageTableViewCell.h"
#include "core/ui/VQMainTabBarViewController.h"
#include "core/ui/VQRightImageTableViewCell.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Storyboard.h"

void registerCoreUIScreens() {
  ui::Storyboard::registerScreen<VQMainTabBarViewController>("Main", "VQMainTabBarViewController");

  // The five tabs, in the order of the tab list.
  registerPlaceholderScreen("Information", "VQInformationViewController", "资讯");
  registerPlaceholderScreen("Interaction", "VQInteractionViewController", "互动");
  registerPlaceholderScreen("Study", "VQStudyViewController", "学习");
  registerPlaceholderScreen("Manager", "VQManagerViewController", "管理");
  registerPlaceholderScreen("Me", "VQMeViewController", "我的");

  ui::Nib::registerNib(VQCommonImageTableViewCell::kNibName, [] {
    return std::vector<std::shared_ptr<ui::View>>{VQCommonImageTableViewCell::makeFromLayout()};
  });
  registerRightImageCellLayouts();

  JavaScriptAlert::install();
}
