// The camera picker for movies records what the camera sees: "录制" starts a take, "停止" hands it
// over as an MP4 that our reader opens; a cancelled take leaves no file, and a take larger than the
// room left for it is refused with a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/base/Device.h"
#include "platform/services/Camera.h"
#include "platform/services/ImagePickerController.h"
#include "platform/services/Mp4Reader.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/AlertView.h"
#include "tests/support/KeyWindow.h"
#include "tests/support/TestVideos.h"

namespace {

using services::Camera;
using services::ImagePickerController;

class Delegate : public services::ImagePickerControllerDelegate {
 public:
  void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController&,
                                                          const services::ImagePickerMediaInfo& info) override {
    picked.push_back(info);
  }
  void imagePickerControllerDidCancel(ImagePickerController&) override { ++cancelled; }
  std::vector<services::ImagePickerMediaInfo> picked;
  int cancelled = 0;
};

// Every video file the sandbox's tmp holds (the takes' own files and the copies handed over).
std::vector<std::filesystem::path> videosInTmp() {
  std::vector<std::filesystem::path> found;
  std::error_code none;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(base::Device::tmp(), none)) {
    const auto extension = entry.path().extension();
    if (extension == ".mp4" || extension == ".mov" || entry.path().filename().string().rfind(".", 0) == 0) {
      found.push_back(entry.path());
    }
  }
  return found;
}

class ImagePickerRecordingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Camera::shared().setCameras(true, true);
    Camera::shared().setAuthorizationStatus(services::CameraAuthorizationStatus::Authorized);
    picker->sourceType = services::ImagePickerSourceType::Camera;
    picker->mediaTypes = {services::MediaType::Movie};
    picker->delegate = delegate;
    window = showInKeyWindow(picker);
  }
  // The camera sees a colour for a while of the app's clock, recording or not.
  static void see(gfx::Color colour, double seconds) {
    Camera::shared().deliverPicture(gfx::Image::filled(64, 48, colour));
    testing::Driver::advance(seconds);
  }

  std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
  std::shared_ptr<ImagePickerController> picker = ImagePickerController::make();
  std::shared_ptr<ui::Window> window;
  testing::Driver driver;
};

TEST_F(ImagePickerRecordingTest, ATakeIsAnMp4OfWhatTheCameraSawWhileRecording) {
  see(gfx::Color::rgb255(0, 0, 220), 0.5);  // before the take: not in it
  EXPECT_FALSE(driver.hasText(ImagePickerController::kStopTitle));
  ASSERT_TRUE(driver.tap(ImagePickerController::kRecordTitle));
  EXPECT_TRUE(picker->isRecording());
  EXPECT_FALSE(driver.hasText(ImagePickerController::kRecordTitle)) << "one button at a time";
  see(gfx::Color::rgb255(220, 0, 0), 0.5);
  see(gfx::Color::rgb255(0, 200, 0), 0.5);
  ASSERT_TRUE(driver.tap(ImagePickerController::kStopTitle));
  EXPECT_FALSE(picker->isRecording());
  EXPECT_TRUE(driver.hasText(ImagePickerController::kRecordTitle));
  // The take is handed over once its file is written, off the main thread.
  EXPECT_FALSE(picker->startRecording()) << "the last take is still being written";
  ASSERT_TRUE(testing::Driver::settle());

  ASSERT_EQ(delegate->picked.size(), 1u);
  const auto& info = delegate->picked[0];
  EXPECT_EQ(info.mediaType, services::MediaType::Movie);
  ASSERT_TRUE(info.mediaURL);
  EXPECT_EQ(info.mediaURL->extension(), ".mp4");
  std::optional<base::Error> error;
  auto reader = services::Mp4Reader::open(*info.mediaURL, &error);
  ASSERT_TRUE(reader) << (error ? error->localizedDescription() : "");
  EXPECT_EQ(reader->info().width, 480);  // the medium quality's size
  EXPECT_EQ(reader->info().height, 360);
  EXPECT_NEAR(reader->info().duration, 1.0, 0.1);
  auto first = reader->frameAt(0.1);
  auto last = reader->frameAt(0.9);
  ASSERT_TRUE(first && last);
  EXPECT_TRUE(test_videos::colourNear(first->pixelAt(240, 180), {220, 0, 0, 255}, 12));
  EXPECT_TRUE(test_videos::colourNear(last->pixelAt(240, 180), {0, 200, 0, 255}, 12));
  // Only the file handed over stays: the take's own files are gone.
  EXPECT_EQ(videosInTmp(), std::vector<std::filesystem::path>{*info.mediaURL});
}

TEST_F(ImagePickerRecordingTest, ACancelledOrUnfittingTakeLeavesNoFile) {
  // Cancelled while recording: the delegate hears of the cancel, and no file is left.
  ASSERT_TRUE(picker->startRecording());
  see(gfx::Color::rgb255(220, 0, 0), 0.5);
  ASSERT_TRUE(driver.tap("取消"));
  EXPECT_FALSE(picker->isRecording());
  EXPECT_EQ(delegate->cancelled, 1);
  EXPECT_TRUE(delegate->picked.empty());
  EXPECT_TRUE(videosInTmp().empty());

  // A take larger than the room left is refused with a message; the picker stays to try again.
  picker->videoStorageLimit = 100;
  ASSERT_TRUE(driver.tap(ImagePickerController::kRecordTitle));
  see(gfx::Color::rgb255(0, 200, 0), 0.5);
  EXPECT_TRUE(picker->stopRecording());
  ASSERT_TRUE(testing::Driver::settle());
  auto alert = driver.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, ImagePickerController::kRefusedTitle);
  EXPECT_EQ(alert->message, ImagePickerController::kNoRoomMessage);
  ASSERT_TRUE(driver.answerAlert("确定"));
  EXPECT_TRUE(delegate->picked.empty());
  EXPECT_TRUE(videosInTmp().empty());
  EXPECT_TRUE(driver.hasText(ImagePickerController::kRecordTitle));

  // A picker that leaves the screen mid-take keeps nothing either.
  ASSERT_TRUE(picker->startRecording());
  see(gfx::Color::rgb255(0, 0, 220), 0.3);
  window->setRootViewController(std::make_shared<ui::ViewController>());
  base::RunLoop::main().pump();
  EXPECT_FALSE(picker->isRecording());
  EXPECT_TRUE(videosInTmp().empty());
}

TEST_F(ImagePickerRecordingTest, OnlyTheMovieCameraRecords) {
  EXPECT_FALSE(picker->stopRecording()) << "nothing to stop";
  Camera::shared().setAuthorizationStatus(services::CameraAuthorizationStatus::Denied);
  EXPECT_FALSE(picker->startRecording());
  Camera::shared().setAuthorizationStatus(services::CameraAuthorizationStatus::Authorized);
  auto photos = ImagePickerController::make();
  photos->sourceType = services::ImagePickerSourceType::Camera;
  EXPECT_FALSE(photos->startRecording()) << "a photo camera";
  auto album = ImagePickerController::make();
  album->mediaTypes = {services::MediaType::Movie};
  EXPECT_FALSE(album->startRecording()) << "the album";
  ASSERT_TRUE(picker->startRecording());
  EXPECT_FALSE(picker->startRecording()) << "already recording";
}

}  // namespace
