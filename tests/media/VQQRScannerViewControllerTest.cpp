#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "media/VQBeepPlayer.h"
#include "media/VQCameraSwitchButton.h"
#include "media/VQQRScannerView.h"
#include "media/VQQRScannerViewController.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Timer.h"
#include "platform/gfx/BitmapContext.h"
#include "platform/gfx/QRCode.h"
#include "platform/services/Camera.h"
#include "platform/services/CameraDevice.h"
#include "platform/services/CameraPreviewView.h"
#include "platform/services/CameraSession.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/DrawnPixels.h"
#include "tests/support/ScreenHarness.h"

namespace {

class ScannerTest : public ScreenHarness {
 protected:
  void SetUp() override {
    ui::Screen::main().setBounds({320, 568}, 2);
    services::Camera::shared().setAuthorizationStatus(services::CameraAuthorizationStatus::Authorized);
  }

  // The scanner pushed on a navigation controller in the key window, with its completions recorded.
  // Placed, not shown: the scan line's sweep never comes to rest, and its timing is under test.
  void open() {
    home = place(std::make_shared<ui::ViewController>());
    scanner = VQQRScannerViewController::make();
    scanner->setCompletionWithBlock([this](const std::optional<std::string>& text) { results.push_back(text); });
    navigation->pushViewController(scanner, false);
    layOut();
  }
  void layOut() {
    driver.pump();
    driver.layout();
  }

  static gfx::ImagePtr twoCodes(const std::string& left, const std::string& right) {
    gfx::BitmapContext context({520, 260}, 1, true);
    context.setFillColor(gfx::Color::whiteColor());
    context.fillRect({0, 0, 520, 260});
    context.drawImage(gfx::QRCode::encode(left, {230, 230}), {10, 15, 230, 230});
    context.drawImage(gfx::QRCode::encode(right, {230, 230}), {280, 15, 230, 230});
    return context.makeImage();
  }

  double lineY() const { return scanner->imgLine()->frame().y(); }

  std::shared_ptr<ui::ViewController> home;
  std::shared_ptr<VQQRScannerViewController> scanner;
  std::vector<std::optional<std::string>> results;
};

}  // namespace

TEST_F(ScannerTest, FurnitureOnA320By568Screen) {
  open();
  EXPECT_EQ(scanner->navigationItem().title(), "扫码");
  ASSERT_TRUE(scanner->navigationItem().leftBarButtonItem());
  const gfx::ImagePtr back = scanner->navigationItem().leftBarButtonItem()->image();
  ASSERT_TRUE(back);
  // A back arrow points left: the tip, its leftmost ink, sits at mid-height, and the ink at the
  // top and bottom rows lies right of it.
  int tipX = back->pixelWidth(), tipY = -1;
  for (int x = 0; x < back->pixelWidth() && tipY < 0; ++x)
    for (int y = 0; y < back->pixelHeight() && tipY < 0; ++y)
      if (back->pixelAt(x, y).a > 128) tipX = x, tipY = y;
  ASSERT_GE(tipY, 0);
  EXPECT_NEAR(tipY, back->pixelHeight() / 2, back->pixelHeight() / 6) << "the tip at mid-height";
  EXPECT_LT(tipX, back->pixelWidth() / 2) << "the tip on the left";

  // s = 220, t = 66.
  const auto& corners = scanner->cornerViews();
  ASSERT_EQ(corners.size(), 4u);
  const gfx::Point expected[] = {{49, 122}, {255, 122}, {49, 330}, {255, 330}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(corners[i]->frame(), gfx::Rect(expected[i].x, expected[i].y, 16, 16)) << i;
    EXPECT_TRUE(corners[i]->image()) << i;
  }
  EXPECT_EQ(scanner->lblTip()->frame(), gfx::Rect(0, 376, 320, 15));
  EXPECT_EQ(scanner->lblTip()->text(), "扫描支部二维码查看支部基本信息");

  // The square and its dimmed surround follow the camera view's drawing rule.
  const gfx::Rect r = scanner->cameraView()->innerViewRect();
  EXPECT_EQ(r, VQQRScannerView::innerRectForBounds(scanner->cameraView()->bounds()));
  EXPECT_EQ(r.size.width, scanner->cameraView()->bounds().size.width - 100);
  ASSERT_EQ(scanner->cameraView()->dimmingViews().size(), 4u);
  EXPECT_EQ(scanner->cameraView()->dimmingViews()[0]->frame(), gfx::Rect(0, 0, 320, r.y()));
  scanner->willRotateToInterfaceOrientation(1);
  EXPECT_EQ(scanner->cameraView()->dimmingViews().size(), 4u) << "a redraw replaces the panes";

  // With a front camera the switch exists but stays hidden; the cancel button never shows.
  ASSERT_TRUE(scanner->switchCameraButton());
  EXPECT_TRUE(scanner->switchCameraButton()->isHidden());
  EXPECT_TRUE(scanner->cancelButton()->isHidden());
  EXPECT_EQ(scanner->cancelButton()->frame().size.height, 0);
}

TEST_F(ScannerTest, ScanLineSweepsEvery2SecondsUntilACodeIsRead) {
  open();
  const gfx::Rect r = scanner->cameraView()->innerViewRect();
  ASSERT_FALSE(r.size.isEmpty());
  ASSERT_TRUE(scanner->timerScan());
  EXPECT_EQ(scanner->timerScan()->interval(), 2.0);

  auto sweep = ui::Animator::shared().lastAnimationOf(scanner->imgLine().get(), "center");
  ASSERT_TRUE(sweep);
  EXPECT_EQ(sweep->duration, 2.0);
  EXPECT_DOUBLE_EQ(lineY(), r.y() + r.size.height - 6);  // the end value, taken at once
  EXPECT_EQ(scanner->imgLine()->frame().size, (gfx::Size{320, 12}));

  base::RunLoop::main().advance(2.0);
  auto second = ui::Animator::shared().lastAnimationOf(scanner->imgLine().get(), "center");
  ASSERT_NE(second, sweep) << "the timer starts a new sweep";
  const auto* change = second->changeOf(scanner->imgLine().get(), "center");
  ASSERT_TRUE(change);
  EXPECT_DOUBLE_EQ(std::get<gfx::Point>(change->from).y, r.y() + 6);  // back at the top of the square
  EXPECT_DOUBLE_EQ(std::get<gfx::Point>(change->to).y, r.y() + r.size.height);

  services::Camera::shared().deliverPicture(gfx::QRCode::encode("B1001", {300, 300}));
  base::RunLoop::main().pump();
  EXPECT_FALSE(scanner->timerScan());
  base::RunLoop::main().advance(6.0);
  EXPECT_EQ(ui::Animator::shared().lastAnimationOf(scanner->imgLine().get(), "center"), second);
}

TEST_F(ScannerTest, OneResultThenStop) {
  open();
  ASSERT_TRUE(scanner->session()->isRunning());

  // A code of a type outside the ten is passed over and scanning goes on.
  scanner->didOutputMetadataObjects({{services::CameraMetadataType::Interleaved2of5, "0123456789", {}}});
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(scanner->session()->isRunning());

  // Two codes in one frame: only the first one read is reported, once.
  services::Camera::shared().deliverPicture(twoCodes("first", "second"));
  base::RunLoop::main().pump();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0] == "first" || results[0] == "second");
  EXPECT_EQ(scanner->beepPlayer()->playCount(), 1);
  EXPECT_FALSE(scanner->session()->isRunning());
  EXPECT_TRUE(scanner->previewLayer()->currentFrame());

  // The camera is off for good: later frames read nothing.
  services::Camera::shared().deliverPicture(gfx::QRCode::encode("third", {300, 300}));
  base::RunLoop::main().pump();
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(scanner->beepPlayer()->playCount(), 1);
}

// The camera picture lies under the square's outline and the dimmed surround: once the camera
// shows a picture, the light outline still shows over it.
TEST_F(ScannerTest, TheSquaresOutlineShowsOverTheCameraPicture) {
  open();
  const gfx::Color blue = gfx::Color::rgba(0, 0, 1, 1);
  services::Camera::shared().deliverPicture(gfx::Image::filled(90, 160, blue));
  base::RunLoop::main().pump();
  ASSERT_TRUE(scanner->previewLayer()->currentFrame());
  layOut();
  const gfx::ImagePtr shot = drawn::picture(*scanner->view());
  const gfx::Rect r = scanner->cameraView()->innerViewRect();
  const double scale = drawn::kScale;

  // The picture fills the clear square.
  const gfx::Rect middle(r.x() + 20, r.y() + 20, r.size.width - 40, r.size.height - 40);
  const auto all = [&](const gfx::Rect& points) { return drawn::count(*shot, points, [](gfx::Pixel) { return true; }); };
  EXPECT_EQ(drawn::count(*shot, middle, drawn::near(blue)), all(middle));
  // The dimmed surround is the picture darkened.
  const gfx::Rect above(r.x() + 20, r.y() - 30, r.size.width - 40, 20);
  EXPECT_EQ(drawn::count(*shot, above, drawn::near(gfx::Color::rgba(0, 0, 0.5, 1))), all(above));

  // The light grey outline over the blue picture (grey has red and green, the picture none) runs
  // down the square's left and right sides, at least one pixel wide; only the scan line (12 pt)
  // may lie across it somewhere. The corner marks sit at the ends.
  const auto outline = [](gfx::Pixel p) { return p.a > 128 && p.r > 40 && p.g > 40 && p.r < 200; };
  const double side = r.size.height - 40;
  const size_t leastRows = static_cast<size_t>((side - VQQRScannerViewController::kScanLineHeight) * scale);
  for (const double x : {r.x(), r.x() + r.size.width}) {
    const gfx::Rect edge(x - 1, r.y() + 20, 2, side);
    EXPECT_GE(drawn::count(*shot, edge, outline), leastRows) << "the side at x " << x;
  }
  // Nothing of the outline inside the square.
  EXPECT_EQ(drawn::count(*shot, middle, outline), 0u);
}

TEST_F(ScannerTest, CancelAnswersNothingAndBackLeavesWithoutAnswering) {
  open();
  scanner->back();
  layOut();
  EXPECT_EQ(navigation->topViewController(), home);
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(scanner->session()->isRunning()) << "leaving stops the camera";

  scanner->cancelAction();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], std::nullopt);
}

TEST_F(ScannerTest, SwitchingCamerasSwapsTheSessionsInput) {
  open();
  const auto& session = scanner->session();
  ASSERT_EQ(session->inputs().size(), 1u);
  EXPECT_EQ(session->inputs()[0]->device()->position(), services::CameraPosition::Back);
  // The button stays hidden on this screen, so no finger reaches it: its action is sent as the
  // control would send it, and the second switch goes through the screen's action itself.
  scanner->switchCameraButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  ASSERT_EQ(session->inputs().size(), 1u);
  EXPECT_EQ(session->inputs()[0]->device()->position(), services::CameraPosition::Front);
  scanner->switchCameraAction();
  EXPECT_EQ(session->inputs()[0]->device()->position(), services::CameraPosition::Back);
  EXPECT_EQ(session->committedConfigurations(), 2);
}

TEST_F(ScannerTest, WithoutACameraTheScreenIsBlackButFurnished) {
  services::Camera::shared().setCameras(false, false);
  EXPECT_FALSE(VQQRScannerViewController::isAvailable());
  open();
  EXPECT_FALSE(scanner->session());
  EXPECT_FALSE(scanner->previewLayer());
  EXPECT_FALSE(scanner->switchCameraButton());
  EXPECT_EQ(scanner->view()->backgroundColor(), gfx::Color::blackColor());
  EXPECT_EQ(scanner->cornerViews().size(), 4u);
  EXPECT_TRUE(scanner->lblTip());
  base::RunLoop::main().advance(4.0);  // the line still sweeps
  services::Camera::shared().deliverPicture(gfx::QRCode::encode("B1001", {300, 300}));
  base::RunLoop::main().pump();
  EXPECT_TRUE(results.empty());
}

TEST(VQQRScannerViewController, VideoOrientationFollowsTheInterfaceOrientation) {
  using services::CameraVideoOrientation;
  const std::pair<int, CameraVideoOrientation> cases[] = {
      {1, CameraVideoOrientation::Portrait},       {2, CameraVideoOrientation::PortraitUpsideDown},
      {3, CameraVideoOrientation::LandscapeRight}, {4, CameraVideoOrientation::LandscapeLeft},
      {0, CameraVideoOrientation::PortraitUpsideDown}, {9, CameraVideoOrientation::PortraitUpsideDown},
  };
  for (const auto& [interface, video] : cases) {
    EXPECT_EQ(VQQRScannerViewController::videoOrientationFromInterfaceOrientation(interface), video) << interface;
  }
}
