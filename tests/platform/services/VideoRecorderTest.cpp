/*
 * Tests the segment recorder, the video player and the player view on a simulated clock. Each
 * record/pause pair cuts a segment that a worker writes to a file. The pause callback, run on the
 * main loop, is what adds the written segment to the session. The recorder cases cover joining
 * segments, counting a segment still being written, leaving no file on cancel or drop, the
 * duration cap and the camera permission check. The player cases cover looping, items prepared on
 * a worker, drawing by the clock and end reporting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "platform/base/RunLoop.h"
#include "platform/services/Camera.h"
#include "platform/services/RecordSession.h"
#include "platform/services/VideoAsset.h"
#include "platform/services/VideoPlayer.h"
#include "platform/services/VideoRecorder.h"
#include "platform/services/VideoPlayerView.h"
#include "platform/base/Device.h"
#include "platform/ui/Renderer.h"
#include "tests/support/TestVideos.h"

namespace {

// Stores the session duration after each appended frame. On completion it stores the duration only
// when called on the main thread and -1 otherwise, so a wrong thread shows up as a value.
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
    // The 8-second cap that StopsByItselfAtTheMaximumDuration relies on.
    recorder->maxRecordDuration = 8;
    recorder->setSession(services::RecordSession::make("mp4"));
    // prepare needs the Authorized status set just above; without it, the test stops here.
    ASSERT_TRUE(recorder->prepare());
    recorder->startRunning();
  }
  // Ends the segment and waits for its answer, which comes once the worker has written the file.
  void pauseAndWait() {
    bool paused = false;
    recorder->pause([&] { paused = true; });
    // The answer is run by the main loop, so waiting pumps that loop.
    ASSERT_TRUE(base::RunLoop::main().waitUntil([&] { return paused; }));
  }
  // The session's files in tmp, written or being written (hidden until finished).
  static std::vector<std::filesystem::path> recordedFiles() {
    std::vector<std::filesystem::path> found;
    std::error_code none;
    // Files still being written are hidden but match "record-" too, so an unfinished segment also
    // counts as left behind.
    for (const auto& entry : std::filesystem::directory_iterator(base::Device::tmp(), none)) {
      if (entry.path().filename().string().find("record-") != std::string::npos) found.push_back(entry.path());
    }
    return found;
  }
  gfx::Pixel shownAt(const std::shared_ptr<services::VideoAsset>& asset, double t) {
    auto picture = asset->copyImageAtTime(t);
    // A missing picture gives a default pixel, which fails the colour checks instead of crashing.
    return picture ? picture->pixelAt(0, 0) : gfx::Pixel{};
  }

  std::shared_ptr<services::VideoRecorder> recorder = services::VideoRecorder::make();
  std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(VideoRecorderTest, SegmentsRecordWhatTheCameraSawAndJoinIntoOneAsset) {
  // The camera's picture holds until it is replaced: red for the first second, green for the next.
  services::Camera::shared().deliverPicture(gfx::Image::filled(8, 8, gfx::Color::rgb255(255, 0, 0)));
  recorder->record();
  base::RunLoop::main().advance(1);
  services::Camera::shared().deliverPicture(gfx::Image::filled(8, 8, gfx::Color::rgb255(0, 255, 0)));
  base::RunLoop::main().advance(1);
  bool paused = false;
  recorder->pause([&] { paused = true; });
  // pause never answers inline; the answer comes only once the worker has written the file.
  EXPECT_FALSE(paused);
  ASSERT_TRUE(base::RunLoop::main().waitUntil([&] { return paused; }));
  base::RunLoop::main().advance(5);  // paused: nothing recorded
  recorder->record();
  base::RunLoop::main().advance(0.5);
  pauseAndWait();

  auto session = recorder->session();
  ASSERT_EQ(session->segments().size(), 2u);
  EXPECT_NEAR(session->duration(), 2.5, 1e-9);
  // 2.5 recorded seconds at 30 frames per second give 75 frame callbacks; the 5 paused seconds add
  // none.
  EXPECT_EQ(listener->durations.size(), 75u);
  auto asset = session->assetRepresentingSegments();
  EXPECT_NEAR(asset->duration(), 2.5, 1e-9);
  // Segments join end to end: 0.5 and 1.5 lie in the first segment (red, then green), and 2.2 lies
  // in the second, which began with green still held.
  EXPECT_TRUE(test_videos::colourNear(shownAt(asset, 0.5), {255, 0, 0, 255}));
  EXPECT_TRUE(test_videos::colourNear(shownAt(asset, 1.5), {0, 255, 0, 255}));
  EXPECT_TRUE(test_videos::colourNear(shownAt(asset, 2.2), {0, 255, 0, 255}));

  std::vector<std::filesystem::path> files;
  for (const auto& segment : session->segments()) files.push_back(segment.file);
  // Cancelling deletes every segment file and resets the duration, leaving an asset that cannot
  // play.
  session->cancelSession();
  EXPECT_DOUBLE_EQ(session->duration(), 0);
  for (const auto& file : files) EXPECT_FALSE(std::filesystem::exists(file)) << file;
  EXPECT_FALSE(session->assetRepresentingSegments()->isPlayable());
}

TEST_F(VideoRecorderTest, ASegmentJoinsTheSessionOnceWrittenAndCountsWhileItIsWritten) {
  services::Camera::shared().deliverPicture(gfx::Image::filled(8, 8, gfx::Color::rgb255(0, 0, 255)));
  recorder->record();
  base::RunLoop::main().advance(1);
  auto session = recorder->session();
  std::vector<size_t> segmentsWhenAnswered;
  recorder->pause([&] { segmentsWhenAnswered.push_back(session->segments().size()); });
  EXPECT_TRUE(session->segments().empty()) << "not before its answer";
  EXPECT_NEAR(session->duration(), 1.0, 1e-9) << "the segment being written counts";
  ASSERT_TRUE(base::RunLoop::main().waitUntil([&] { return !segmentsWhenAnswered.empty(); }));
  // By the time the callback runs, the written segment is already in the session.
  EXPECT_EQ(segmentsWhenAnswered, std::vector<size_t>{1});
  EXPECT_NEAR(session->duration(), 1.0, 1e-9);
  ASSERT_EQ(session->segments().size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(session->segments()[0].file));
  EXPECT_TRUE(test_videos::colourNear(shownAt(session->assetRepresentingSegments(), 0.5), {0, 0, 255, 255}));
}

TEST_F(VideoRecorderTest, ASessionCancelledOrDroppedWhileItsFramesAreEncodedLeavesNoFile) {
  // Runs once cancelling and once only dropping the last reference. Both must leave no file in
  // tmp, both right away and after the worker answers.
  for (const bool cancel : {true, false}) {
    auto session = services::RecordSession::make("mp4");
    recorder->setSession(session);
    recorder->record();
    base::RunLoop::main().advance(1);
    bool answered = false;
    recorder->pause([&] { answered = true; });  // the worker may still be encoding
    // Detaching leaves this test's variable as the only holder of the session, which reset then
    // drops.
    recorder->setSession(nullptr);
    if (cancel) {
      session->cancelSession();
      EXPECT_DOUBLE_EQ(session->duration(), 0);
    }
    session.reset();
    EXPECT_TRUE(recordedFiles().empty()) << cancel;
    ASSERT_TRUE(base::RunLoop::main().waitUntil([&] { return answered; })) << "the pause is still answered";
    EXPECT_TRUE(recordedFiles().empty()) << cancel;
  }
}

TEST_F(VideoRecorderTest, StopsByItselfAtTheMaximumDuration) {
  recorder->record();
  // Recording stops at 8 seconds although 10 pass: 8 * 30 = 240 frames, and one completion, on the
  // main thread, at 8.
  base::RunLoop::main().advance(10);
  EXPECT_FALSE(recorder->isRecording());
  EXPECT_EQ(listener->completedAt, std::vector<double>{8});
  EXPECT_EQ(listener->durations.size(), 240u);
}

TEST_F(VideoRecorderTest, WithoutPermissionThereIsNoPreparedCamera) {
  auto other = services::VideoRecorder::make();
  services::Camera::shared().setAuthorizationStatus(services::CameraAuthorizationStatus::Denied);
  std::optional<base::Error> error;
  // The reason for the failure comes back through the optional out-parameter.
  EXPECT_FALSE(other->prepare(&error));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, services::VideoRecorder::kErrorNotAuthorized);
  // An unprepared recorder does not start running.
  other->startRunning();
  EXPECT_FALSE(other->isRunning());
}

TEST(VideoPlayer, PlaysOnceOrLoopsAndNeverEndsAnUnplayableItem) {
  const auto file = test_videos::write(base::Device::documents() / "white.mp4", {{gfx::Color::whiteColor(), 2}});
  struct Case {
    bool loop;
    bool playable;
    int ends;
    bool playingAfter;
  };
  // The clip lasts 2 seconds and the clock moves 6.5. Without looping it ends once and stops. With
  // looping it ends at 2, 4 and 6, so three ends, and keeps playing. An item that cannot play
  // never ends and still reports playing.
  for (const Case c : {Case{false, true, 1, false}, Case{true, true, 3, true}, Case{true, false, 0, true}}) {
    auto player = services::VideoPlayer::make();
    player->loopEnabled = c.loop;
    player->setItemByAsset(c.playable ? services::VideoAsset::withPath(file) : services::VideoAsset::withURL("x"));
    player->play();
    base::RunLoop::main().advance(6.5);
    EXPECT_EQ(player->endsReached(), c.ends) << c.loop << c.playable;
    EXPECT_EQ(player->isPlaying(), c.playingAfter);
    player->pause();
  }
}

TEST(VideoPlayer, AnItemPreparedOnAWorkerPlaysAsTheSameItemSetOnTheMainThread) {
  const auto file = test_videos::write(base::Device::documents() / "two.mp4",
                                       {{gfx::Color::rgb255(230, 20, 20), 1}, {gfx::Color::rgb255(20, 20, 230), 1}});
  // prepare builds the asset and its reader, here on another thread. A file that does not exist
  // gives an asset that cannot play and no reader.
  services::VideoPlayer::PreparedItem prepared, missing;
  std::thread worker([&] {
    prepared = services::VideoPlayer::prepare(file);
    missing = services::VideoPlayer::prepare(base::Device::documents() / "none.mp4");
  });
  worker.join();
  EXPECT_FALSE(missing.asset->isPlayable());
  EXPECT_FALSE(missing.reader);
  ASSERT_TRUE(prepared.asset->isPlayable());
  ASSERT_TRUE(prepared.reader);

  auto fromWorker = services::VideoPlayer::make();
  auto onMain = services::VideoPlayer::make();
  int changes = 0;
  fromWorker->frameChanged = [&] { ++changes; };
  fromWorker->setItem(std::move(prepared));
  onMain->setItemByAsset(services::VideoAsset::withPath(file));
  EXPECT_NEAR(fromWorker->item()->duration(), 2, 0.05);
  for (auto& player : {fromWorker, onMain}) player->play();
  EXPECT_EQ(changes, 1) << "the first picture is shown at once";
  for (const double t : {0.0, 0.5, 1.2}) {
    // Advancing by the difference brings currentTime to 0.5 and then to 1.2; the last point lies
    // in the blue second.
    if (t > 0) base::RunLoop::main().advance(t - fromWorker->currentTime());
    auto a = fromWorker->currentFrame(), b = onMain->currentFrame();
    ASSERT_TRUE(a && b) << t;
    EXPECT_EQ(a->pixelAt(8, 8), b->pixelAt(8, 8)) << t;
  }
  EXPECT_TRUE(test_videos::colourNear(fromWorker->currentFrame()->pixelAt(8, 8), {20, 20, 230, 255}));
  auto empty = services::VideoPlayer::make();
  // An item with no reader plays with no frame and never reaches an end.
  empty->setItem(std::move(missing));
  empty->play();
  EXPECT_FALSE(empty->currentFrame());
  base::RunLoop::main().advance(3);
  EXPECT_EQ(empty->endsReached(), 0);
  // The 2-second clip is expected to end once by 4.2 seconds.
  EXPECT_EQ(fromWorker->endsReached(), 1);
}

class EndListener : public services::VideoPlayerDelegate {
 public:
  // Stores the player's time at each end, to check when the end is reported.
  void playerDidReachEndForItem(services::VideoPlayer& player) override { endedAt.push_back(player.currentTime()); }
  std::vector<double> endedAt;
};

TEST(VideoPlayer, DrawsThePictureDueOnTheClockAndReportsTheEnd) {
  const gfx::Pixel red{230, 20, 20, 255}, blue{20, 20, 230, 255}, green{20, 200, 20, 255};
  const auto file = test_videos::write(base::Device::documents() / "three.mp4",
                                       {{gfx::Color::rgb255(230, 20, 20), 1},
                                        {gfx::Color::rgb255(20, 20, 230), 1},
                                        {gfx::Color::rgb255(20, 200, 20), 1}});
  auto player = services::VideoPlayer::make();
  auto listener = std::make_shared<EndListener>();
  player->delegate = listener;
  auto view = std::make_shared<services::VideoPlayerView>(player);
  view->setFrame({0, 0, 32, 32});
  player->setItemByURL(services::fileURL(file));
  // Renders the view and samples its centre pixel.
  auto drawn = [&] { return ui::Renderer::render(*view)->pixelAt(16, 16); };

  player->play();
  EXPECT_TRUE(test_videos::colourNear(drawn(), red));
  base::RunLoop::main().advance(1.2);
  EXPECT_TRUE(test_videos::colourNear(drawn(), blue));
  player->pause();
  base::RunLoop::main().advance(5);  // paused: the clock moves, the picture does not
  EXPECT_NEAR(player->currentTime(), 1.2, 1e-6);
  EXPECT_TRUE(test_videos::colourNear(drawn(), blue));
  // Seeking while paused redraws at once: 2.5 seconds is in the green third second, 0.1 seconds in
  // the red first.
  player->seekToTime(2.5);
  EXPECT_TRUE(test_videos::colourNear(drawn(), green));
  player->seekToTime(0.1);
  EXPECT_TRUE(test_videos::colourNear(drawn(), red));
  player->play();
  // From 0.1 seconds, 2.8 more reach 2.9, before the end at 3. The next 0.2 crosses it, and the
  // end is reported at 3, the clip's length, not 3.1.
  base::RunLoop::main().advance(2.8);
  EXPECT_TRUE(listener->endedAt.empty());
  base::RunLoop::main().advance(0.2);
  EXPECT_EQ(listener->endedAt, std::vector<double>{3});
  EXPECT_FALSE(player->isPlaying());
  // After the end the last picture stays drawn.
  EXPECT_TRUE(test_videos::colourNear(drawn(), green));
}

}  // namespace
