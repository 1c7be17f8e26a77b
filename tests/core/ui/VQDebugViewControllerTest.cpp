/*
 * Checks that the debug tool opened from a plain home screen shows a debug screen with two rows.
 * It then flips the inspector switch and picks the second network mode, and checks that only the
 * controls change: the screen stays on top, the stored network mode stays 0 and nothing is written
 * under the network-mode key.
 */
#include <gtest/gtest.h>

#include "core/net/VQNetworkMode.h"
#include "core/ui/VQCongifUI.h"
#include "core/ui/VQDebugViewController.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Animator.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenHarness.h"

class DebugScreenTest : public ScreenHarness {};

TEST_F(DebugScreenTest, OpensFromTheDebugStoryboardAndItsControlsChangeNothing) {
  // Animations finish at once, so a single settle() sees the debug screen fully pushed.
  ui::Animator::setFinishesImmediately(true);
  VQDebugViewController::registerScreen();
  auto home = show(std::make_shared<ui::ViewController>());

  VQCongifUI::showDebugTool(home);
  settle();
  auto debug = std::dynamic_pointer_cast<VQDebugViewController>(navigation->topViewController());
  ASSERT_TRUE(debug);
  EXPECT_EQ(debug->tableView()->numberOfRowsInSection(0), 2u);
  auto toggle = debug->inspectorSwitch.lock();
  auto modes = debug->networkModeSegmented.lock();
  ASSERT_TRUE(toggle);
  ASSERT_TRUE(modes);

  ASSERT_TRUE(driver.tap(toggle));
  EXPECT_TRUE(toggle->isOn());
  // The middle of the second segment.
  const auto bounds = modes->bounds();
  // Example: a control 200 wide with 2 segments gives 100 per segment, so x = 150 is the middle of
  // segment index 1.
  const double segment = bounds.width() / static_cast<double>(modes->numberOfSegments());
  driver.tapAt(modes->convertPoint({segment * 1.5, bounds.height() / 2}, nullptr));
  EXPECT_EQ(modes->selectedSegmentIndex(), 1);
  settle();
  EXPECT_EQ(navigation->topViewController(), debug);
  // The segment tap changed the control only; the mode read back is still the default.
  EXPECT_EQ(VQNetworkMode::networkMode(), 0);
  EXPECT_FALSE(base::UserDefaults::standard().objectForKey(VQNetworkMode::kNetworkModeKey));
}
