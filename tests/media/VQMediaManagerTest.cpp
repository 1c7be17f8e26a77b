/*
 * Exercises VQMediaManager on a blank screen, with the camera and photo library authorised unless
 * a test says otherwise. The photo and video requests show an action sheet. The button chosen
 * either answers with nothing (delete), opens an image picker, or does nothing when permission is
 * refused. The block then gets the picked image, or a video thumbnail with its file. The shared
 * instance also exports videos to MP4 in the caches directory, off the main thread. It also
 * reports whether location can be used.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "media/VQMediaManager.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/RunLoop.h"
#include "platform/services/Camera.h"
#include "platform/services/ImagePickerController.h"
#include "platform/services/LocationPermission.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/services/VideoExportSession.h"
#include "platform/services/Mp4Reader.h"
#include "tests/support/TestVideos.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenHarness.h"
#include "platform/testing/Wait.h"

namespace {

using services::CameraAuthorizationStatus;
using services::PhotoLibraryAuthorizationStatus;

// A two-second video: red for the first 0.4 s, then green; without frames, a file that starts like
// an MP4 and holds no picture.
std::filesystem::path writeVideo(const std::string& name, bool withFrames = true) {
  // Without frames only a 12-byte header is written. The explicit length keeps the embedded zero
  // bytes, which would otherwise end the string.
  const auto path = base::Device::documents() / name;
  if (!withFrames) {
    EXPECT_TRUE(base::FileSystem::writeAtomically(path, std::string("\0\0\0\x18" "ftypmp42", 12)));
    return path;
  }
  // Segments are colour and duration at 64 × 48: red until 0.4 s, then green to 2 s. A frame taken
  // at 0.5 s is therefore green.
  return test_videos::write(path, {{gfx::Color::rgb255(255, 0, 0), 0.4}, {gfx::Color::rgb255(0, 255, 0), 1.6}}, 64, 48);
}

// askPhoto and askVideo record every answer, including empty ones, so tests can count calls and
// inspect nulls.
class MediaManagerTest : public ScreenHarness {
 protected:
  void SetUp() override {
    screen = showBlank(gfx::Size{320, 568});
    services::Camera::shared().setAuthorizationStatus(CameraAuthorizationStatus::Authorized);
    services::PhotoLibrary::shared().setAuthorizationStatus(PhotoLibraryAuthorizationStatus::Authorized);
    driver.pump();
  }

  std::shared_ptr<services::ImagePickerController> picker() const {
    return std::dynamic_pointer_cast<services::ImagePickerController>(screen->presentedViewController());
  }

  void askPhoto(bool showDelete = false, bool allowsEditing = false) {
    manager->takePhotoResource(screen, showDelete, allowsEditing, [this](gfx::ImagePtr image) {
      photos.push_back(image);
    });
  }
  void askVideo(bool showDelete = false) {
    manager->takeVideoResource(screen, showDelete, [this](gfx::ImagePtr thumbnail, std::optional<std::filesystem::path> url) {
      videos.push_back({thumbnail, url});
    });
  }

  std::shared_ptr<ui::ViewController> screen;
  std::shared_ptr<VQMediaManager> manager = VQMediaManager::sharedInstance();
  std::vector<gfx::ImagePtr> photos;
  std::vector<std::pair<gfx::ImagePtr, std::optional<std::filesystem::path>>> videos;
};

// Photo and video sheets differ only in the first button. The delete button is inserted before the
// last one only when showDelete is set, and the title is empty. Cancelling answers neither block
// and presents nothing.
TEST_F(MediaManagerTest, SheetsOfferTheSourcesAndDeleteOnlyWhenAsked) {
  struct Case {
    bool video;
    bool showDelete;
    std::vector<std::string> buttons;
  };
  const std::vector<Case> cases = {
      {false, false, {"拍照", "从手机相册选择", "取消"}},
      {false, true, {"拍照", "从手机相册选择", "删除", "取消"}},
      {true, false, {"拍摄", "从手机相册选择", "取消"}},
      {true, true, {"拍摄", "从手机相册选择", "删除", "取消"}},
  };
  for (const auto& c : cases) {
    c.video ? askVideo(c.showDelete) : askPhoto(c.showDelete);
    auto alert = driver.currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->buttons, c.buttons) << "video " << c.video << " delete " << c.showDelete;
    EXPECT_EQ(alert->title, "");
    ASSERT_TRUE(driver.answerAlert("取消"));
    driver.advance(1);
    EXPECT_FALSE(driver.currentAlert());
  }
  EXPECT_FALSE(screen->presentedViewController());
  EXPECT_TRUE(photos.empty());
  EXPECT_TRUE(videos.empty());
}

// The video sheet is requested right after the photo sheet is answered. Delete answers the photo
// block with a null image, and the video block with a null thumbnail and no path.
TEST_F(MediaManagerTest, DeleteReportsNothingPickedAndOpensNoPicker) {
  askPhoto(true);
  ASSERT_TRUE(driver.answerAlert("删除"));
  askVideo(true);
  ASSERT_TRUE(driver.answerAlert("删除"));
  driver.advance(1);
  ASSERT_EQ(photos.size(), 1u);
  EXPECT_EQ(photos[0], nullptr);
  ASSERT_EQ(videos.size(), 1u);
  EXPECT_EQ(videos[0].first, nullptr);
  EXPECT_FALSE(videos[0].second);
  EXPECT_FALSE(screen->presentedViewController());
}

// The camera picker asks for images only, without editing.
TEST_F(MediaManagerTest, CameraPhotoArrivesUprightAndThePickerGoes) {
  askPhoto();
  ASSERT_TRUE(driver.answerAlert("拍照"));
  driver.advance(1);
  auto shown = picker();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->sourceType, services::ImagePickerSourceType::Camera);
  EXPECT_EQ(shown->mediaTypes, std::vector<std::string>{"public.image"});
  EXPECT_FALSE(shown->allowsEditing);

  // Stored 40 × 20 pixels, taken with the phone turned: shown 20 wide and 40 high.
  auto sideways = gfx::Image::filled(40, 20, gfx::Color::rgb255(0, 0, 255))->withScale(1, gfx::ImageOrientation::Right);
  // A 40 × 20 image marked Right must arrive marked Up as 20 × 40 pixels, so the pixels themselves
  // are turned. The picker is gone afterwards.
  ASSERT_TRUE(shown->takePhoto(sideways));
  driver.advance(1);
  ASSERT_EQ(photos.size(), 1u);
  ASSERT_TRUE(photos[0]);
  EXPECT_EQ(photos[0]->orientation(), gfx::ImageOrientation::Up);
  EXPECT_EQ(photos[0]->pixelWidth(), 20);
  EXPECT_EQ(photos[0]->pixelHeight(), 40);
  EXPECT_FALSE(screen->presentedViewController());
}

TEST_F(MediaManagerTest, EditingHandsOverTheKeptSquare) {
  services::PhotoLibrary::shared().addPhoto(gfx::Image::filled(60, 30, gfx::Color::whiteColor()));
  askPhoto(false, true);
  ASSERT_TRUE(driver.answerAlert("从手机相册选择"));
  driver.advance(1);
  ASSERT_TRUE(picker());
  EXPECT_EQ(picker()->sourceType, services::ImagePickerSourceType::SavedPhotosAlbum);
  // No time is advanced here, so the edited 30 × 30 square from the 60 × 30 photo is delivered
  // during chooseItem.
  ASSERT_TRUE(picker()->chooseItem(0));
  ASSERT_EQ(photos.size(), 1u);
  EXPECT_EQ(photos[0]->size(), (gfx::Size{30, 30}));
}

// The first request is cancelled and a second is made. Only the second block runs for the later
// pick, so a stale block of the same kind is never answered.
TEST_F(MediaManagerTest, OnlyTheLatestRequestOfAKindIsAnswered) {
  services::PhotoLibrary::shared().addPhoto(gfx::Image::filled(10, 10, gfx::Color::whiteColor()));
  std::vector<std::string> answered;
  manager->takePhotoResource(screen, false, false, [&](gfx::ImagePtr) { answered.push_back("first"); });
  ASSERT_TRUE(driver.answerAlert("取消"));
  manager->takePhotoResource(screen, false, false, [&](gfx::ImagePtr) { answered.push_back("second"); });
  ASSERT_TRUE(driver.answerAlert("从手机相册选择"));
  driver.advance(1);
  ASSERT_TRUE(picker());
  // A tap on the album's tile picks it.
  ASSERT_TRUE(driver.tap(picker()->view()->viewWithTag(1)));
  driver.advance(1);
  EXPECT_EQ(answered, std::vector<std::string>{"second"});
}

// The video picker asks for movies at medium quality. Cancelling it dismisses it and answers no
// block.
TEST_F(MediaManagerTest, CancellingThePickerCallsNoBlock) {
  askVideo();
  ASSERT_TRUE(driver.answerAlert("从手机相册选择"));
  driver.advance(1);
  ASSERT_TRUE(picker());
  EXPECT_EQ(picker()->mediaTypes, std::vector<std::string>{"public.movie"});
  EXPECT_EQ(picker()->videoQuality, services::ImagePickerQuality::Medium);
  ASSERT_TRUE(driver.tap("取消"));
  driver.advance(1);
  EXPECT_FALSE(screen->presentedViewController());
  EXPECT_TRUE(videos.empty());
}

// Denied or Restricted leaves the button with no picker and no new alert. NotDetermined still
// opens the picker. An opened picker is cancelled so that the next case starts clean.
TEST_F(MediaManagerTest, RefusedPermissionMakesTheSourceButtonDoNothing) {
  struct Case {
    CameraAuthorizationStatus camera;
    PhotoLibraryAuthorizationStatus album;
    const char* button;
    bool opens;
  };
  const std::vector<Case> cases = {
      {CameraAuthorizationStatus::Denied, PhotoLibraryAuthorizationStatus::Authorized, "拍照", false},
      {CameraAuthorizationStatus::Restricted, PhotoLibraryAuthorizationStatus::Authorized, "拍照", false},
      {CameraAuthorizationStatus::NotDetermined, PhotoLibraryAuthorizationStatus::Authorized, "拍照", true},
      {CameraAuthorizationStatus::Authorized, PhotoLibraryAuthorizationStatus::Denied, "从手机相册选择", false},
      {CameraAuthorizationStatus::Authorized, PhotoLibraryAuthorizationStatus::Restricted, "从手机相册选择", false},
      {CameraAuthorizationStatus::Authorized, PhotoLibraryAuthorizationStatus::NotDetermined, "从手机相册选择", true},
  };
  for (const auto& c : cases) {
    services::Camera::shared().setAuthorizationStatus(c.camera);
    services::PhotoLibrary::shared().setAuthorizationStatus(c.album);
    askPhoto();
    ASSERT_TRUE(driver.answerAlert(c.button));
    driver.advance(1);
    EXPECT_EQ(picker() != nullptr, c.opens) << c.button;
    EXPECT_FALSE(driver.currentAlert());
    if (picker()) {
      picker()->cancel();
      driver.advance(1);
    }
  }
  EXPECT_TRUE(photos.empty());
}

TEST_F(MediaManagerTest, PickedVideoComesWithTheFrameAtHalfASecond) {
  ASSERT_TRUE(services::PhotoLibrary::shared().addVideo(writeVideo("clip.mov")));
  manager->takeVideoFromAblumWithViewController(screen, [this](gfx::ImagePtr thumbnail, std::optional<std::filesystem::path> url) {
    videos.push_back({thumbnail, url});
  });
  driver.advance(1);
  ASSERT_TRUE(picker());
  ASSERT_TRUE(picker()->chooseItem(0));
  ASSERT_TRUE(driver.settle());  // the thumbnail is read on a worker
  ASSERT_EQ(videos.size(), 1u);
  ASSERT_TRUE(videos[0].first);
  EXPECT_TRUE(test_videos::colourNear(videos[0].first->pixelAt(0, 0), {0, 255, 0, 255}));
  ASSERT_TRUE(videos[0].second);
  EXPECT_TRUE(base::FileSystem::exists(*videos[0].second));
  EXPECT_FALSE(screen->presentedViewController());
}

// A file with no frames yields a null thumbnail, but the block still gets a path whose bytes match
// the recorded file.
TEST_F(MediaManagerTest, VideoWithoutAnyFrameStillArrivesWithItsFile) {
  services::Camera::shared().setAuthorizationStatus(CameraAuthorizationStatus::Authorized);
  askVideo();
  ASSERT_TRUE(driver.answerAlert("拍摄"));
  driver.advance(1);
  ASSERT_TRUE(picker());
  const auto dark = writeVideo("dark.mov", false);
  ASSERT_TRUE(picker()->recordVideo(dark));
  ASSERT_TRUE(driver.settle());
  ASSERT_EQ(videos.size(), 1u);
  EXPECT_EQ(videos[0].first, nullptr);
  ASSERT_TRUE(videos[0].second);
  EXPECT_EQ(base::FileSystem::readBytes(*videos[0].second), base::FileSystem::readBytes(dark));
}

TEST_F(MediaManagerTest, AlbumVideoNeedsThePermission) {
  services::PhotoLibrary::shared().setAuthorizationStatus(PhotoLibraryAuthorizationStatus::Denied);
  manager->takeVideoFromAblumWithViewController(screen, [this](gfx::ImagePtr t, std::optional<std::filesystem::path> u) {
    videos.push_back({t, u});
  });
  driver.advance(1);
  EXPECT_FALSE(picker());
}

// takePhoto opens the camera picker with editing even though the camera is denied, skipping the
// check that the sheet buttons make.
TEST_F(MediaManagerTest, TakePhotoOpensThePickerWithoutAPermissionTest) {
  services::Camera::shared().setAuthorizationStatus(CameraAuthorizationStatus::Denied);
  manager->takePhoto(screen, true, true, [this](gfx::ImagePtr image) { photos.push_back(image); });
  driver.advance(1);
  ASSERT_TRUE(picker());
  EXPECT_EQ(picker()->sourceType, services::ImagePickerSourceType::Camera);
  EXPECT_TRUE(picker()->allowsEditing);
  // The platform itself keeps a refused camera from taking anything.
  EXPECT_FALSE(picker()->takePhoto(gfx::Image::filled(4, 4, gfx::Color::whiteColor())));
  EXPECT_TRUE(photos.empty());
}

// --- MP4 export

struct ExportResult {
  std::optional<std::filesystem::path> output;
  std::optional<base::Error> error;
  // Records which thread the completion ran on.
  bool onMainThread = true;
};

// The result and flag are shared pointers, so the callback can write them from another thread.
// result is assigned before done is set, so once waitUntil sees the flag the result is complete.
// No answer in time gives nullopt.
std::optional<ExportResult> exportVideo(const std::filesystem::path& source) {
  auto result = std::make_shared<std::optional<ExportResult>>();
  auto done = std::make_shared<std::atomic<bool>>(false);
  VQMediaManager::sharedInstance()->translateToMP4(source, [result, done](auto output, auto error) {
    *result = ExportResult{output, error, base::RunLoop::main().isMainThread()};
    *done = true;
  });
  if (!testing_support::waitUntil([done] { return done->load(); })) return std::nullopt;
  return *result;
}

// The output has a fixed name in caches, is fast-start, 64 wide and 2 s long. Exporting again
// fails with kErrorFileAlreadyExists and leaves the first file readable.
TEST(MediaManagerExport, ExportsToTheCachesFileOffTheMainThread) {
  const auto source = writeVideo("picked.mov");
  auto first = exportVideo(source);
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->onMainThread);
  EXPECT_FALSE(first->error);
  ASSERT_TRUE(first->output);
  EXPECT_EQ(*first->output, base::Device::caches() / "Branch_Activity_Video.mp4");
  auto exported = services::Mp4Reader::probe(*first->output);
  ASSERT_TRUE(exported);
  EXPECT_TRUE(exported->fastStart);
  EXPECT_EQ(exported->width, 64);
  EXPECT_NEAR(exported->duration, 2, 1e-6);

  // The file is still there: the platform refuses to overwrite it.
  auto second = exportVideo(source);
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->output);
  ASSERT_TRUE(second->error);
  EXPECT_EQ(second->error->code, services::VideoExportSession::kErrorFileAlreadyExists);
  EXPECT_TRUE(services::Mp4Reader::probe(*first->output));
}

TEST(MediaManagerExport, SomethingThatIsNotAVideoIsReportedAsAFailure) {
  const auto notVideo = base::Device::documents() / "notes.mov";
  ASSERT_TRUE(base::FileSystem::writeAtomically(notVideo, "just text"));
  // A text file and a missing file both fail with kErrorNotExportable, and no exported file is
  // left behind.
  for (const auto& source : {notVideo, base::Device::documents() / "missing.mov"}) {
    auto result = exportVideo(source);
    ASSERT_TRUE(result) << "no answer for " << source;
    EXPECT_FALSE(result->output);
    ASSERT_TRUE(result->error);
    EXPECT_EQ(result->error->code, VQMediaManager::kErrorNotExportable);
  }
  EXPECT_FALSE(base::FileSystem::exists(VQMediaManager::exportedVideoPath()));
}

// Location counts as available only with location services enabled and a status of NotDetermined
// or AuthorizedAlways.
TEST(MediaManagerLocation, OnlyAlwaysOrNotYetAskedCounts) {
  using Status = services::LocationAuthorizationStatus;
  struct Case {
    bool enabled;
    Status status;
    bool available;
  };
  const std::vector<Case> cases = {
      {true, Status::NotDetermined, true},  {true, Status::AuthorizedAlways, true},
      {true, Status::AuthorizedWhenInUse, false}, {true, Status::Denied, false},
      {true, Status::Restricted, false},    {false, Status::AuthorizedAlways, false},
  };
  auto& location = services::LocationPermission::shared();
  for (const auto& c : cases) {
    location.setLocationServicesEnabled(c.enabled);
    location.setAuthorizationStatus(c.status);
    EXPECT_EQ(VQMediaManager::sharedInstance()->isLocationAvailable(), c.available) << int(c.status);
  }
}

}  // namespace
