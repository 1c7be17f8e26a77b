/*
 * Tests the hold-to-record short-video screen on a 320×568 screen at scale 2. SetUp authorises the
 * camera and photo library, presents the controller with a Receiver delegate and lays it out. It
 * then feeds the camera a green 1280×960 picture, so takes and previews have a known colour. The
 * helpers drive the record button with window touches: press on it, slide off to (160, 200) or
 * back, and release. The recorder answers from a worker, so a release waits until the main run
 * loop is idle. Tests cover the ready state, short takes, the time bar, the 8-second cap,
 * cancelling, the label flip, retake, export and its failures, backgrounding, and close.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/MediaRegistration.h"
#include "media/VQShortVideoCaptureController.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/RunLoop.h"
#include "platform/services/Camera.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/services/RecordSession.h"
#include "platform/services/RecorderFocusView.h"
#include "platform/services/ShortVideoExporter.h"
#include "platform/services/Mp4Reader.h"
#include "platform/services/VideoAsset.h"
#include "tests/support/TestVideos.h"
#include "platform/services/VideoPlayer.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/DrawnPixels.h"
#include "tests/support/ScreenHarness.h"

namespace {

using Capture = VQShortVideoCaptureController;

// Keeps every file handed over, plus whether it existed at that moment. A later take writes to the
// same path, so the file has to be checked when it arrives.
class Receiver : public VQShortVideoCaptureDelegate {
 public:
  void shortVideoCaptureFinishCapture(VQShortVideoCaptureController& capture, const std::filesystem::path& file) override {
    files.push_back(file);
    fileExisted.push_back(base::FileSystem::exists(file));
  }
  std::vector<std::filesystem::path> files;
  std::vector<bool> fileExisted;
};

class ShortVideoCaptureTest : public ScreenHarness {
 protected:
  void SetUp() override {
    ui::Screen::main().setBounds({320, 568}, 2);
    registerMedia();
    services::Camera::shared().setAuthorizationStatus(services::CameraAuthorizationStatus::Authorized);
    services::PhotoLibrary::shared().setAuthorizationStatus(services::PhotoLibraryAuthorizationStatus::Authorized);
    root = showBlank();
    ui::Application::shared().setState(ui::ApplicationState::Active);

    capture = Capture::make();
    capture->delegate = receiver;
    root->presentViewController(capture, false);
    driver.pump();
    window->layoutIfNeeded();
    // What the camera sees: a 1280 × 960 green picture.
    services::Camera::shared().deliverPicture(gfx::Image::filled(1280, 960, gfx::Color::rgb255(0, 200, 0)));
  }

  gfx::Point recordButtonCentre() const {
    auto button = capture->captureRealBtn();
    // The point (40, 40) in the button's own coordinates, converted to window coordinates by
    // passing nullptr as the target view.
    return button->convertPoint({40, 40}, nullptr);
  }
  void press() { window->sendTouch(ui::TouchPhase::Began, recordButtonCentre()); }
  void moveTo(gfx::Point point) { window->sendTouch(ui::TouchPhase::Moved, point); }
  // (160, 200) is off the record button, so moving there switches the tip into its release style.
  void slideOff() { moveTo({160, 200}); }
  void slideBack() { moveTo(recordButtonCentre()); }
  // Lets go, then waits for the recorder's answer.
  void release(gfx::Point at) {
    window->sendTouch(ui::TouchPhase::Ended, at);
    waitForTheRecorder();
  }
  // The recorder answers once its take is written on a worker.
  void waitForTheRecorder() { ASSERT_TRUE(driver.waitUntil([] { return base::RunLoop::main().isIdle(); })); }
  void releaseInside() { release(recordButtonCentre()); }
  // Holds the record button for the seconds and lets go on it.
  void hold(double seconds) {
    press();
    driver.advance(seconds);
    releaseInside();
  }

  // The preview panel is found by its tag inside the operator view. It is null whenever no preview
  // is shown.
  std::shared_ptr<ui::View> panel() const { return capture->operatorView()->viewWithTag(Capture::kPreviewTag); }
  // Reads the width constraint's constant, which follows the time left even before layout. One
  // test also checks the laid-out frame.
  double barWidth() const { return capture->middleProgressViewWidthConstraint()->constant(); }
  // Saving has ended when the delegate has a file (success) or the HUD shows a non-empty label
  // (failure text).
  bool waitForSaveToEnd() {
    return driver.waitUntil([this] {
      return !receiver->files.empty() || (capture->progressHUD() && !capture->progressHUD()->labelText().empty());
    });
  }

  std::shared_ptr<ui::ViewController> root;
  std::shared_ptr<Capture> capture;
  std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
};

TEST_F(ShortVideoCaptureTest, TheReadyScreenShowsTheCameraAndTheRing) {
  EXPECT_TRUE(capture->prefersStatusBarHidden());
  EXPECT_TRUE(capture->recorder()->isRunning());
  // The recorder is set to at most 8 s at 640×480 and 2097152 bit/s (2 × 1024 × 1024).
  EXPECT_DOUBLE_EQ(capture->recorder()->maxRecordDuration, 8);
  EXPECT_EQ(capture->recorder()->videoConfiguration.size, (gfx::Size{640, 480}));
  EXPECT_EQ(capture->recorder()->videoConfiguration.bitrate, 2097152);
  EXPECT_TRUE(capture->recorder()->session());
  EXPECT_EQ(capture->focusView()->superview(), capture->scanPreviewView());
  auto ring = capture->captureTipBtn();
  EXPECT_EQ(ring->currentTitle(), "按住拍");
  EXPECT_EQ(ring->currentTitleColor(), Capture::captureYellow());
  EXPECT_DOUBLE_EQ(ring->layer().borderWidth, 4);
  EXPECT_EQ(capture->middleTipView()->alpha(), 0);
  EXPECT_FALSE(capture->isShowingPreview());
}

TEST_F(ShortVideoCaptureTest, APressShorterThanTwoSecondsIsDiscardedAndTheNextOneCounts) {
  // Holds for 1.9 s in all, under the two seconds a take needs.
  press();
  driver.advance(1);
  EXPECT_TRUE(capture->recorder()->isRecording());
  EXPECT_EQ(capture->middleTipView()->alpha(), 1);
  EXPECT_EQ(capture->middleOperatorTip()->text(), "↑上移取消");
  EXPECT_EQ(capture->captureTipBtn()->alpha(), 0);
  driver.advance(0.9);
  releaseInside();
  // The extra half second lets the screen return to its ready state after the discard.
  driver.advance(0.5);
  EXPECT_FALSE(capture->isShowingPreview());
  EXPECT_FALSE(capture->recorder()->isRecording());
  // A duration of 0 shows that the recorder started a new session instead of keeping the short
  // take.
  EXPECT_DOUBLE_EQ(capture->recorder()->session()->duration(), 0);  // a fresh session
  EXPECT_EQ(capture->captureTipBtn()->alpha(), 1);
  EXPECT_EQ(capture->middleTipView()->alpha(), 0);

  // A 2.5-second hold passes the two-second bar and opens the preview.
  hold(2.5);
  ASSERT_TRUE(capture->isShowingPreview());
  EXPECT_NEAR(capture->recorder()->session()->duration(), 2.5, 0.05);
}

TEST_F(ShortVideoCaptureTest, TheBarShrinksWithTheTimeLeft) {
  press();
  const double full = capture->middleTipView()->bounds().size.width;
  EXPECT_DOUBLE_EQ(barWidth(), full);
  // The bar follows full × (8 − t) / 8: at t = 4 that is half, and at t = 6 a quarter. The
  // tolerance is 1% of the full width.
  driver.advance(4);
  EXPECT_NEAR(barWidth(), full / 2, full / 100);
  window->layoutIfNeeded();
  EXPECT_NEAR(capture->middleProgressView()->frame().size.width, full / 2, full / 100);
  driver.advance(2);
  EXPECT_NEAR(barWidth(), full / 4, full / 100);
}

TEST_F(ShortVideoCaptureTest, HeldPastEightSecondsThePreviewShowsWhileTheFingerIsDown) {
  press();
  // 8.1 s passes the 8-second cap. The take ends while the finger is still down, at exactly 8 s,
  // and the record button is disabled.
  driver.advance(8.1);
  waitForTheRecorder();
  ASSERT_TRUE(capture->isShowingPreview());
  EXPECT_DOUBLE_EQ(barWidth(), 0);
  EXPECT_NEAR(capture->recorder()->session()->duration(), 8, 1e-9);
  EXPECT_FALSE(capture->captureRealBtn()->isEnabled());
  ASSERT_TRUE(panel());
  // The 200-wide panel sits centred on the 320-point screen: 60 + 200 + 60 = 320.
  EXPECT_EQ(panel()->frame(), (gfx::Rect{60, 15, 200, 130}));
  EXPECT_EQ(panel()->alpha(), 1);
  EXPECT_TRUE(driver.hasText("使用"));
  EXPECT_TRUE(driver.hasText("重录"));
  ASSERT_TRUE(capture->player());
  EXPECT_TRUE(capture->player()->isPlaying());
  EXPECT_TRUE(capture->player()->loopEnabled);
  EXPECT_TRUE(test_videos::colourNear(capture->player()->currentFrame()->pixelAt(0, 0), {0, 200, 0, 255}));

  // Releasing after the cap changes nothing: the preview stays and the take is still 8 s long.
  releaseInside();
  driver.advance(1);
  EXPECT_TRUE(capture->isShowingPreview());
  EXPECT_NEAR(capture->recorder()->session()->duration(), 8, 1e-9);
}

TEST_F(ShortVideoCaptureTest, SlidingOffWarnsAndReleasingThereDiscards) {
  press();
  driver.advance(3);
  slideOff();
  EXPECT_EQ(capture->middleOperatorTip()->text(), "松手取消");
  EXPECT_EQ(capture->middleOperatorTip()->textColor(), gfx::Color::whiteColor());
  EXPECT_EQ(capture->middleOperatorTip()->backgroundColor(), Capture::captureRed());
  EXPECT_EQ(capture->middleProgressView()->backgroundColor(), Capture::captureRed());
  // Releasing off the button discards the take: there is no preview, the session is new and the
  // ring shows again.
  release({160, 200});
  driver.advance(1);
  EXPECT_FALSE(capture->isShowingPreview());
  EXPECT_DOUBLE_EQ(capture->recorder()->session()->duration(), 0);
  EXPECT_EQ(capture->captureTipBtn()->alpha(), 1);
}

TEST_F(ShortVideoCaptureTest, SlidingBackOnBeforeReleasingKeepsTheTake) {
  press();
  driver.advance(1);
  slideOff();
  driver.advance(1.5);
  // Back on the button, the tip returns to its yellow text and yellow bar, and releasing there
  // keeps the take.
  slideBack();
  EXPECT_EQ(capture->middleOperatorTip()->text(), "↑上移取消");
  EXPECT_EQ(capture->middleOperatorTip()->textColor(), Capture::captureYellow());
  EXPECT_EQ(capture->middleProgressView()->backgroundColor(), Capture::captureYellow());
  releaseInside();
  EXPECT_TRUE(capture->isShowingPreview());
}

// How the tip label is drawn on the screen: the rows its red (release) background covers, how wide
// that red is one row inside its top and its bottom edge, and how many pixels of the yellow
// (normal) text show.
struct DrawnTip {
  int redRows = 0;
  int redTopWidth = 0;
  int redBottomWidth = 0;
  int yellowRows = 0;
  // The total count of yellow pixels over all rows, unlike yellowRows, which is a height.
  size_t yellow = 0;
};

DrawnTip drawnTip(const ui::Label& label) {
  // The screen is rendered at scale 2, so each point coordinate times 2 gives the pixel row or
  // column.
  const auto screen = ui::Renderer::renderScreen(2);
  const gfx::Rect frame = label.convertRect(label.bounds(), nullptr);
  // The label and what its flip may reach on either side.
  const int x0 = int(2 * (frame.minX() - 20)), x1 = int(2 * (frame.maxX() + 20));
  const int y0 = int(2 * frame.minY()), y1 = int(2 * frame.maxY());
  const auto red = drawn::near(Capture::captureRed()), yellow = drawn::near(Capture::captureYellow(), 40);
  DrawnTip tip;
  std::vector<int> redWidths;
  int yellowFirst = -1, yellowLast = -1;
  for (int y = y0; y < y1; ++y) {
    int reds = 0, yellows = 0;
    for (int x = x0; x < x1; ++x) {
      reds += red(screen->pixelAt(x, y));
      yellows += yellow(screen->pixelAt(x, y));
    }
    // Only rows holding some red are kept, so redWidths.size() is the height of the red
    // background.
    if (reds > 0) redWidths.push_back(reds);
    if (yellows > 0) {
      if (yellowFirst < 0) yellowFirst = y;
      yellowLast = y;
    }
    tip.yellow += yellows;
  }
  tip.redRows = int(redWidths.size());
  // Index 1 and size − 2 are one row in from the top and bottom edges. With two rows or fewer,
  // both widths stay 0.
  if (redWidths.size() > 2) {
    tip.redTopWidth = redWidths[1];
    tip.redBottomWidth = redWidths[redWidths.size() - 2];
  }
  // The span from the first yellow row to the last, counting any rows in between that hold no
  // yellow.
  tip.yellowRows = yellowFirst < 0 ? 0 : yellowLast - yellowFirst + 1;
  return tip;
}

// Sliding off the button flips the tip label from the top into the release style: the normal look
// turns away first (squashed, no red yet), the label is seen edge on half-way through the 0.2 s,
// then the red release look turns in with its bottom edge nearer (drawn wider). Sliding back on
// flips it from the bottom: the red look turns away with its bottom edge nearer, and the normal
// look turns in.
TEST_F(ShortVideoCaptureTest, TheTipLabelFlipsIntoTheReleaseStyleAndBack) {
  auto label = capture->middleOperatorTip();
  press();
  driver.advance(1);
  const DrawnTip normal = drawnTip(*label);
  ASSERT_EQ(normal.redRows, 0);
  ASSERT_GT(normal.yellow, 20u);
  // The label's height in pixel rows at scale 2; the finished red look must cover all of them.
  const int fullRows = int(2 * label->bounds().height());

  slideOff();
  EXPECT_EQ(label->text(), "松手取消") << "the label holds its release style at once";
  // 0.075 s: the normal look a little more than a quarter turn away.
  driver.advance(0.075);
  DrawnTip tip = drawnTip(*label);
  EXPECT_EQ(tip.redRows, 0) << "the old look still shows";
  EXPECT_GT(tip.yellow, 10u);
  EXPECT_LT(tip.yellowRows, normal.yellowRows * 0.8) << "squashed as it turns";
  // Now at 0.1 s, half of the 0.2 s flip: the label is edge on and draws neither colour.
  driver.advance(0.025);
  tip = drawnTip(*label);
  EXPECT_EQ(tip.redRows, 0) << "edge on half-way";
  EXPECT_EQ(tip.yellow, 0u);
  // 0.125 s: the release look turning in, about 31 of the 48 rows high, its bottom edge nearer.
  driver.advance(0.025);
  tip = drawnTip(*label);
  EXPECT_EQ(tip.yellow, 0u);
  EXPECT_NEAR(tip.redRows, 31, 3);
  EXPECT_GT(tip.redBottomWidth, tip.redTopWidth + 10);
  // At 0.225 s the 0.2 s flip is over: the red covers every row, with equal widths top and bottom.
  driver.advance(0.1);
  tip = drawnTip(*label);
  EXPECT_EQ(tip.redRows, fullRows) << "the release look faces the user";
  EXPECT_NEAR(tip.redTopWidth, tip.redBottomWidth, 1);

  slideBack();
  EXPECT_EQ(label->text(), "↑上移取消");
  // Sliding back runs the flip the other way. At 0.075 s the red look is turning away, with its
  // bottom edge still nearer.
  driver.advance(0.075);
  tip = drawnTip(*label);
  EXPECT_NEAR(tip.redRows, 31, 3) << "the release look turning away";
  EXPECT_GT(tip.redBottomWidth, tip.redTopWidth + 10) << "its bottom edge comes nearer";
  // At 0.125 s the yellow look is turning in, not yet full height. At 0.225 s it matches the
  // height from before the slide.
  driver.advance(0.05);
  tip = drawnTip(*label);
  EXPECT_EQ(tip.redRows, 0);
  EXPECT_GT(tip.yellow, 10u) << "the normal look turning in";
  EXPECT_LT(tip.yellowRows, normal.yellowRows * 0.8);
  driver.advance(0.1);
  tip = drawnTip(*label);
  EXPECT_EQ(tip.redRows, 0);
  EXPECT_EQ(tip.yellowRows, normal.yellowRows);
}

TEST_F(ShortVideoCaptureTest, RetakeReturnsToTheReadyStateWithAFreshSession) {
  hold(3);
  ASSERT_TRUE(capture->isShowingPreview());
  // The old session is kept so the test can see that it was cancelled and replaced.
  auto oldSession = capture->recorder()->session();
  ASSERT_TRUE(driver.tap("重录"));
  driver.advance(1);
  // The old take is dropped once the recorder has answered the pause, on a later turn.
  waitForTheRecorder();
  EXPECT_FALSE(capture->isShowingPreview());
  EXPECT_FALSE(panel());
  EXPECT_FALSE(capture->player());
  EXPECT_TRUE(capture->captureRealBtn()->isEnabled());
  EXPECT_EQ(capture->captureTipBtn()->alpha(), 1);
  EXPECT_FALSE(capture->captureTipBtn()->isHidden());
  EXPECT_TRUE(oldSession->isCancelled());
  EXPECT_NE(capture->recorder()->session(), oldSession);
  EXPECT_DOUBLE_EQ(capture->recorder()->session()->duration(), 0);
}

TEST_F(ShortVideoCaptureTest, UseExportsSavesToTheLibraryAndHandsTheFileOver) {
  hold(3);
  const auto libraryBefore = services::PhotoLibrary::shared().items().size();
  ASSERT_TRUE(driver.tap("使用"));
  // Interaction is blocked while the export runs, and a determinate HUD on the key window shows
  // progress.
  EXPECT_TRUE(ui::Application::shared().isIgnoringInteractionEvents());
  auto hud = capture->progressHUD();
  ASSERT_TRUE(hud);
  EXPECT_EQ(hud->superview(), ui::Window::keyWindow());
  EXPECT_EQ(hud->mode(), ui::ProgressHUDMode::Determinate);
  ASSERT_TRUE(waitForSaveToEnd());
  driver.pump();

  ASSERT_EQ(receiver->files.size(), 1u);
  // Every take is handed over at the same path in the documents directory, so a later take
  // overwrites the earlier file.
  EXPECT_EQ(receiver->files[0], base::Device::documents() / "shortVideoReadyToUpload.mp4");
  EXPECT_TRUE(receiver->fileExisted[0]);
  auto video = services::Mp4Reader::probe(receiver->files[0]);
  ASSERT_TRUE(video);
  EXPECT_EQ(video->width, 640);
  EXPECT_EQ(video->height, 480);
  EXPECT_EQ(video->videoCodec, "h264");
  EXPECT_GT(video->videoBitRate, 0);
  // The exported video has at most 500000 bit/s, far below the recorder's 2097152. The audio is
  // mono AAC at most 64000 × 5 / 4 = 80000 bit/s.
  EXPECT_LE(video->videoBitRate, 500000);
  EXPECT_EQ(video->audioCodec, "aac");
  EXPECT_EQ(video->audioChannels, 1);
  EXPECT_GT(video->audioBitRate, 0);
  EXPECT_LE(video->audioBitRate, 64000 * 5 / 4);
  EXPECT_NEAR(video->duration, 3, 0.05);
  // Saving adds exactly one item to the photo library.
  EXPECT_EQ(services::PhotoLibrary::shared().items().size(), libraryBefore + 1);

  EXPECT_FALSE(ui::Application::shared().isIgnoringInteractionEvents());
  // On success the HUD shows full progress and a checkmark. It is still there after 0.9 s and gone
  // by 1.4 s.
  EXPECT_FLOAT_EQ(hud->progress(), 1);
  EXPECT_EQ(hud->mode(), ui::ProgressHUDMode::CustomView);
  ASSERT_TRUE(hud->customView());
  EXPECT_EQ(std::dynamic_pointer_cast<ui::ImageView>(hud->customView())->image(), gfx::Image::named("37x-Checkmark"));
  EXPECT_FALSE(capture->isShowingPreview());
  driver.advance(0.9);
  EXPECT_TRUE(hud->superview());
  driver.advance(0.5);
  EXPECT_FALSE(hud->superview());
  EXPECT_FALSE(capture->progressHUD());

  // A second take overwrites the file.
  services::Camera::shared().deliverPicture(gfx::Image::filled(1280, 960, gfx::Color::rgb255(0, 0, 200)));
  hold(2.2);
  ASSERT_TRUE(driver.tap("使用"));
  ASSERT_TRUE(driver.waitUntil([this] { return receiver->files.size() == 2; }));
  // The second file is read back from outputPath. Its blue first frame and its 2.2 s length show
  // that it holds the new take.
  auto second = services::VideoAsset::withPath(Capture::outputPath());
  ASSERT_TRUE(second->isPlayable());
  EXPECT_NEAR(second->duration(), 2.2, 0.05);
  EXPECT_TRUE(test_videos::colourNear(second->copyImageAtTime(0)->pixelAt(0, 0), {0, 0, 200, 255}));
}

TEST_F(ShortVideoCaptureTest, AFailedSaveShowsTheReasonForThreeSecondsAndKeepsThePreview) {
  struct Case {
    const char* name;
    bool exportFails;
  };
  // One case fails the export and the other fails the library save. Each case sets its own failure
  // and clears the other.
  for (const Case c : {Case{"export", true}, Case{"library", false}}) {
    base::Error failure("test", 1, c.exportFails ? "磁盘已满" : "相册已满");
    services::ShortVideoExporter::setFailure(c.exportFails ? std::optional(failure) : std::nullopt);
    services::PhotoLibrary::shared().setSaveFailure(c.exportFails ? std::nullopt : std::optional(failure));
    // A failed save keeps the preview, so the second case reuses the take from the first.
    if (!capture->isShowingPreview()) hold(3);
    ASSERT_TRUE(driver.tap("使用")) << c.name;
    auto hud = capture->progressHUD();
    ASSERT_TRUE(waitForSaveToEnd()) << c.name;
    // On failure the HUD shows "Failed to save" and the reason, with no image. It is still shown
    // at 2.9 s and gone by 3.4 s.
    EXPECT_EQ(hud->labelText(), "Failed to save\n" + failure.localizedDescription()) << c.name;
    EXPECT_EQ(hud->mode(), ui::ProgressHUDMode::CustomView);
    EXPECT_FALSE(hud->customView());
    EXPECT_FALSE(ui::Application::shared().isIgnoringInteractionEvents());
    EXPECT_TRUE(capture->isShowingPreview());
    EXPECT_TRUE(capture->player()->isPlaying());
    driver.advance(2.9);
    EXPECT_TRUE(hud->superview()) << c.name;
    driver.advance(0.5);
    EXPECT_FALSE(hud->superview()) << c.name;
  }
  // Neither failure hands a file to the delegate.
  EXPECT_TRUE(receiver->files.empty());
}

TEST_F(ShortVideoCaptureTest, BecomingActiveRestartsThePreviewFromItsBeginning) {
  // In the ready state, a trip to the background and back brings up no preview.
  ui::Application::shared().enterBackground();
  ui::Application::shared().enterForeground();
  EXPECT_FALSE(capture->isShowingPreview());  // the ready state keeps the camera picture

  hold(3);
  driver.advance(2);
  auto before = capture->player();
  // After a 3-second take and another 2 s of looping playback, the preview player is past 1 s.
  EXPECT_GT(before->currentTime(), 1);
  ui::Application::shared().enterBackground();
  ui::Application::shared().enterForeground();
  ASSERT_TRUE(capture->player());
  EXPECT_NE(capture->player(), before);
  EXPECT_DOUBLE_EQ(capture->player()->currentTime(), 0);
  EXPECT_TRUE(panel());
  int tagged = 0;
  // Counts the tagged panels, so a restart that leaves an old panel in place would show 2.
  for (const auto& sub : capture->scanPreviewView()->subviews()) tagged += sub->tag() == Capture::kPreviewTag;
  EXPECT_EQ(tagged, 1);
}

TEST_F(ShortVideoCaptureTest, CloseDismissesWithoutTellingTheDelegate) {
  // Closing dismisses the screen, stops the recorder and hands no file to the delegate.
  ASSERT_TRUE(driver.tap("关闭"));
  driver.advance(1);
  EXPECT_FALSE(root->presentedViewController());
  EXPECT_TRUE(receiver->files.empty());
  EXPECT_FALSE(capture->recorder()->isRunning());
}

}  // namespace
