/*
 * Applies the common screen setup after loading and tints selected tab images red.
 */
#include "core/ui/VQBaseTabBarViewController.h"

#include "core/ui/VQCongifUI.h"
#include "platform/ui/TabBar.h"

void VQBaseTabBarViewController::viewDidLoad() {
  ui::TabBarController::viewDidLoad();
  VQCongifUI::initValue(shared_from_this());
  tabBar().setSelectedImageTintColor(gfx::Color::rgba(0.988, 0.184, 0.188, 1));
}
