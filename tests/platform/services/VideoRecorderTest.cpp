#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/base/RunLoop.h"
#include "platform/services/Camera.h"
#include "platform/services/RecordSession.h"
#include "platform/services/VideoAsset.h"
#include "platform/services/VideoPlayer.h"
#include "platform/services/VideoRecorder.h"

namespace {

class Listener : public services::VideoRecorderDelegate {
 public:
  void recorderDidAppendVideoFrame(services::VideoRecorder&, services::RecordSession& session) override {
    durations.push_back(session.duration());
  }
  void recorderDidCompleteSession(services::VideoRecorder& recorder, services::RecordSession&) override {
    completedAt.push_back(base::RunLoop::main().isMainThread() ? recorder.session()->duration() : -1);
  }
  std::vector<double> durations;
  std::vector<double> completedAt;
};

class VideoRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services::Camera::shared().setAuthorizationStatus(services::CameraAuthorizationStatus::Authorized);
    recorder->delegate = listener;
    recorder->maxRecordDuration = 8;
    recorder->setSession(services::RecordSession::make("mp4"));
    ASSERT_TRUE(recorder->prepare());
    recorder->startRunning();
  }
  gfx::Pixel shownAt(const std::shared_ptr<services::VideoAsset>& asset, double t) {
    return asset->copyImageAtTime(t)->pixelAt(0, 0);
  }

  std::shared_ptr<services::VideoRecorder> recorder = services::VideoRecorder::make();
  std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(VideoRecorderTest, SegmentsRecordWhatTheCameraSawAndJoinIntoOneAsset) {
  services::Camera::shared().deliverPicture(gfx::Image::filled(8, 8, gfx::Color::rgb255(255, 0, 0)));
  recorder->record();
  base::RunLoop::main().advance(1);
  services::Camera::shared().deliverPicture(gfx::Image::filled(8, 8, gfx::Color::rgb255(0, 255, 0)));
  base::RunLoop::main().advance(1);
  bool paused = false;
  recorder->pause([&] { paused = true; });
  EXPECT_FALSE(paused);
  base::RunLoop::main().pump();
  EXPECT_TRUE(paused);
  base::RunLoop::main().advance(5);  // paused: nothing recorded
  recorder->record();
  base::RunLoop::main().advance(0.5);
  recorder->pause();

  auto session = recorder->session();
  ASSERT_EQ(session->segments().size(), 2u);
  EXPECT_NEAR(session->duration(), 2.5, 1e-9);
  EXPECT_EQ(listener->durations.size(), 75u);
  auto asset = session->assetRepresentingSegments();
  EXPECT_NEAR(asset->duration(), 2.5, 1e-9);
  EXPECT_EQ(shownAt(asset, 0.5), (gfx::Pixel{255, 0, 0, 255}));
  EXPECT_EQ(shownAt(asset, 1.5), (gfx::Pixel{0, 255, 0, 255}));
  EXPECT_EQ(shownAt(asset, 2.2), (gfx::Pixel{0, 255, 0, 255}));

  session->cancelSession();
  EXPECT_DOUBLE_EQ(session->duration(), 0);
  EXPECT_FALSE(session->assetRepresentingSegments()->isPlayable());
}

TEST_F(VideoRecorderTest, StopsByItselfAtTheMaximumDuration) {
  recorder->record();
  base::RunLoop::main().advance(10);
  EXPECT_FALSE(recorder->isRecording());
  EXPECT_EQ(listener->completedAt, std::vector<double>{8});
  EXPECT_EQ(listener->durations.size(), 240u);
}

TEST_F(VideoRecorderTest, WithoutPermissionThereIsNoPreparedCamera) {
  auto other = services::VideoRecorder::make();
  services::Camera::shared().setAuthorizationStatus(services::CameraAuthorizationStatus::Denied);
  std::optional<base::Error> error;
  EXPECT_FALSE(other->prepare(&error));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, services::VideoRecorder::kErrorNotAuthorized);
  other->startRunning();
  EXPECT_FALSE(other->isRunning());
}

TEST(VideoPlayer, PlaysOnceOrLoopsAndNeverEndsAnUnplayableItem) {
  services::VideoFile video;
  video.duration = 2;
  video.frames = {{0, gfx::Image::filled(4, 4, gfx::Color::whiteColor())}};
  struct Case {
    bool loop;
    bool playable;
    int ends;
    bool playingAfter;
  };
  for (const Case c : {Case{false, true, 1, false}, Case{true, true, 3, true}, Case{true, false, 0, true}}) {
    auto player = services::VideoPlayer::make();
    player->loopEnabled = c.loop;
    player->setItemByAsset(c.playable ? services::VideoAsset::withVideo(video) : services::VideoAsset::withURL("x"));
    player->play();
    base::RunLoop::main().advance(6.5);
    EXPECT_EQ(player->endsReached(), c.ends) << c.loop << c.playable;
    EXPECT_EQ(player->isPlaying(), c.playingAfter);
    player->pause();
  }
}

}  // namespace
