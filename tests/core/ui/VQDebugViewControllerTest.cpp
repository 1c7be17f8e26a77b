#include <gtest/gtest.h>

#include "core/net/VQNetworkMode.h"
#include "core/ui/VQCongifUI.h"
#include "core/ui/VQDebugViewController.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Animator.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

TEST(VQDebugViewController, OpensFromTheDebugStoryboardAndItsControlsChangeNothing) {
  ui::Animator::setFinishesImmediately(true);
  VQDebugViewController::registerScreen();
  auto window = ui::Window::make(ui::Screen::main().bounds());
  auto home = std::make_shared<ui::ViewController>();
  auto nav = ui::NavigationController::withRoot<ui::NavigationController>(home);
  window->setRootViewController(nav);
  window->makeKeyAndVisible();

  VQCongifUI::showDebugTool(home);
  base::RunLoop::main().pump();
  auto debug = std::dynamic_pointer_cast<VQDebugViewController>(nav->topViewController());
  ASSERT_TRUE(debug);
  EXPECT_EQ(debug->tableView()->numberOfRowsInSection(0), 2u);
  auto toggle = debug->inspectorSwitch.lock();
  auto modes = debug->networkModeSegmented.lock();
  ASSERT_TRUE(toggle);
  ASSERT_TRUE(modes);

  toggle->setOn(true);
  toggle->sendActionsForControlEvents(ui::ControlEventValueChanged);
  modes->setSelectedSegmentIndex(1);
  modes->sendActionsForControlEvents(ui::ControlEventValueChanged);
  base::RunLoop::main().pump();
  EXPECT_EQ(nav->topViewController(), debug);
  EXPECT_EQ(VQNetworkMode::networkMode(), 0);
  EXPECT_FALSE(base::UserDefaults::standard().objectForKey(VQNetworkMode::kNetworkModeKey));
}
