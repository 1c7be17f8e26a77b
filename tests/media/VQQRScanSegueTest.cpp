// The branch QR scan the way a user goes through it: the scan starts from a screen, the camera sees
// a branch's QR code, the scanner closes and the branch's info page opens.
#include <gtest/gtest.h>

#include "core/net/VQNetworkConst.h"
#include "core/ui/VQOrganizationInfoProperties.h"
#include "core/ui/VQSegues.h"
#include "media/VQBeepPlayer.h"
#include "media/VQQRScannerSegues.h"
#include "media/VQQRScannerViewController.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/QRCode.h"
#include "platform/services/Camera.h"
#include "platform/services/CameraSession.h"
#include "platform/testing/TestServer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenHarness.h"

namespace {

// Takes the organization info properties, so the test can read ca and organizationID from the
// screen that the scan opens.
class InfoPage : public ui::ViewController, public VQOrganizationInfoProperties {};

}  // namespace

class QRScanSegueTest : public ScreenHarness {};

TEST_F(QRScanSegueTest, ScanningABranchCodeLandsOnItsInfoPage) {
  // Animations finish at once, so pushes and pops are complete after a pump.
  ui::Animator::setFinishesImmediately(true);
  // The server answers the branch QR endpoint with code 200, a ca of "Org/Info" and branch_id 42.
  answer("Branch/Qrcode", {{"code", 200}, {"data", {{"ca", "Org/Info"}, {"branch_id", 42}}}});
  // Opening the "Manager" storyboard screen with this identifier now builds an InfoPage.
  ui::Storyboard::registerScreen<InfoPage>("Manager", "VQOrganizationalStructureInfoDetailViewController");
  installQRScannerForSegues();

  auto home = show(std::make_shared<ui::ViewController>());
  auto nav = navigation;
  // The token hook supplies "abc", which the request carries, as checked at the end. The
  // presenting hook returns whatever is on top of the navigation stack.
  VQSegues::Hooks::shared().token = [] { return std::optional<std::string>("abc"); };
  VQSegues::Hooks::shared().presentingViewController = [nav] { return nav->topViewController(); };
  // With the camera authorised, the scanner can start its session.
  services::Camera::shared().setAuthorizationStatus(services::CameraAuthorizationStatus::Authorized);

  VQSegues::vq_showScanQRCodeViewController(home);
  base::RunLoop::main().pump();
  auto scanner = std::dynamic_pointer_cast<VQQRScannerViewController>(nav->topViewController());
  ASSERT_TRUE(scanner);
  ASSERT_TRUE(scanner->session()->isRunning());

  // The QR code holds the server's branch address with code=B1001 and is shown to the camera as a
  // 400×400 picture.
  services::Camera::shared().deliverPicture(
      gfx::QRCode::encode(server.url() + api("Branch/Qrcode") + "?code=B1001", {400, 400}));
  // The lookup goes through the test server, so the test waits until an InfoPage is on top.
  ASSERT_TRUE(driver.waitUntil(
      [&] { return std::dynamic_pointer_cast<InfoPage>(nav->topViewController()) != nullptr; }));
  auto page = std::dynamic_pointer_cast<InfoPage>(nav->topViewController());
  EXPECT_EQ(page->ca, "Org/Info");
  // The numeric branch_id 42 arrives as the string "42".
  EXPECT_EQ(page->organizationID, "42");
  // Two controllers (home and the info page) means the scanner was popped before the info page was
  // pushed.
  EXPECT_EQ(nav->viewControllers().size(), 2u) << "the scanner is gone from the stack";
  EXPECT_EQ(scanner->beepPlayer()->playCount(), 1);
  EXPECT_EQ(server.lastRequest()->queryValue("token"), "abc");
}
