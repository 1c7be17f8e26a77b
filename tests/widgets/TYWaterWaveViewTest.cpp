#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/RunLoop.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/ShapeView.h"
#include "widgets/TYWaterWaveView.h"

namespace {

// Frames on the clock; the small extra keeps rounding from losing the last frame.
void advanceFrames(int frames) { base::RunLoop::main().advance(frames * ui::DisplayLink::kFrameDuration + 1e-7); }

std::shared_ptr<TYWaterWaveView> makeWave(double percent = 0.5) {
  auto wave = std::make_shared<TYWaterWaveView>(gfx::Rect{0, 0, 200, 100});
  wave->setPercent(percent);
  return wave;
}

// The wave's point at x as the path holds it (the path starts with a move to the level, then
// one line per point from x = 0).
gfx::Point pointAt(const ui::ShapeView& shape, int x) { return shape.path().elements().at(1 + x).point; }

}  // namespace

TEST(TYWaterWaveViewTest, ShowsNothingUntilStarted) {
  auto wave = makeWave();
  advanceFrames(10);
  EXPECT_TRUE(wave->subviews().empty());
  EXPECT_FALSE(wave->isWaving());
  EXPECT_EQ(wave->currentWavePointY(), 100);
  EXPECT_NEAR(wave->waveCycle(), 7.225663103256523 / 200, 1e-15);

  wave->startWave();
  ASSERT_EQ(wave->subviews().size(), 2u);
  EXPECT_EQ(wave->subviews()[0], wave->firstWaveLayer());  // the second lies above the first
  EXPECT_EQ(wave->firstWaveLayer()->fillColor(), gfx::Color::rgb255(223, 83, 64));
  EXPECT_EQ(wave->secondWaveLayer()->fillColor(), gfx::Color::rgb255(236, 90, 66));
  advanceFrames(1);
  EXPECT_NEAR(wave->offsetX(), 0.2 / M_PI, 1e-12);
}

TEST(TYWaterWaveViewTest, LevelSettlesAtTheFillAndTheWavesBreathe) {
  auto wave = makeWave(0.5);
  wave->startWave();
  advanceFrames(200);  // 50 points at 0.56 a frame take 90 frames
  double lowest = 1e9, highest = -1e9;
  for (int frame = 0; frame < 130; ++frame) {
    advanceFrames(1);
    EXPECT_NEAR(wave->currentWavePointY(), 50, 0.56 + 1e-9);
    lowest = std::min(lowest, wave->waveAmplitude());
    highest = std::max(highest, wave->waveAmplitude());
  }
  // Steps of 0.01 in single precision may turn one step past either end.
  EXPECT_NEAR(lowest, 7, 0.0701);
  EXPECT_NEAR(highest, 11.2, 0.0701);
  EXPECT_GT(highest - lowest, 4.1);

  // Both shapes follow the level: a sine and a cosine of the same phase, closed along the bottom.
  const auto& first = *wave->firstWaveLayer();
  const auto& second = *wave->secondWaveLayer();
  const double level = wave->currentWavePointY(), amplitude = wave->waveAmplitude();
  for (int x : {0, 37, 200}) {
    const double phase = wave->waveCycle() * x + wave->offsetX();
    EXPECT_NEAR(pointAt(first, x).y, amplitude * std::sin(phase) + level, 1e-9);
    EXPECT_NEAR(pointAt(second, x).y, amplitude * std::cos(phase) + level, 1e-9);
  }
  const auto& elements = first.path().elements();
  ASSERT_EQ(elements.size(), 1u + 201u + 2u + 1u);
  EXPECT_EQ(elements[elements.size() - 3].point, (gfx::Point{200, 100}));
  EXPECT_EQ(elements[elements.size() - 2].point, (gfx::Point{0, 100}));
  EXPECT_EQ(elements.back().op, gfx::Path::Op::Close);
}

TEST(TYWaterWaveViewTest, LevelFollowsAChangedFillByAStepAFrame) {
  auto wave = makeWave(0.8);  // target line at 20
  wave->startWave();
  advanceFrames(10);
  EXPECT_NEAR(wave->currentWavePointY(), 100 - 10 * 0.56, 1e-9);  // rising from the bottom
  advanceFrames(200);
  const double settled = wave->currentWavePointY();
  EXPECT_NEAR(settled, 20, 0.56 + 1e-9);

  wave->setPercent(0.3);  // lower: sinks towards 70
  EXPECT_LT(wave->waveGrowth(), 0);
  for (int frame = 1; frame <= 5; ++frame) {
    advanceFrames(1);
    EXPECT_NEAR(wave->currentWavePointY(), settled + frame * 0.56, 1e-9);
  }
  wave->setPercent(0.9);  // higher: rises again
  EXPECT_GT(wave->waveGrowth(), 0);
  const double before = wave->currentWavePointY();
  advanceFrames(1);
  EXPECT_NEAR(wave->currentWavePointY(), before - 0.56, 1e-9);
}

TEST(TYWaterWaveViewTest, StopFreezesAndStartContinues) {
  auto wave = makeWave();
  wave->startWave();
  advanceFrames(30);
  wave->stopWave();
  const double phase = wave->offsetX(), level = wave->currentWavePointY();
  const gfx::Path picture = wave->firstWaveLayer()->path();
  advanceFrames(30);
  EXPECT_EQ(wave->offsetX(), phase);
  EXPECT_EQ(wave->firstWaveLayer()->path(), picture);
  ASSERT_EQ(wave->subviews().size(), 2u);

  wave->startWave();
  advanceFrames(1);
  EXPECT_NEAR(wave->offsetX(), phase + TYWaterWaveView::kWaveSpeed, 1e-12);
  EXPECT_NEAR(std::abs(wave->currentWavePointY() - level), 0.56, 1e-9);
  EXPECT_EQ(wave->subviews().size(), 2u);  // the same shapes, not new ones
}

TEST(TYWaterWaveViewTest, ColoursApplyAtOnceAndResetStartsAfresh) {
  auto wave = makeWave();
  wave->startWave();
  advanceFrames(20);
  wave->setSecondWaveColor(gfx::Color::blueColor());
  EXPECT_EQ(wave->secondWaveLayer()->fillColor(), gfx::Color::blueColor());

  wave->reset();
  EXPECT_FALSE(wave->isWaving());
  EXPECT_TRUE(wave->subviews().empty());
  EXPECT_EQ(wave->currentWavePointY(), 100);
  EXPECT_EQ(wave->offsetX(), 0);
  wave->startWave();
  EXPECT_EQ(wave->secondWaveLayer()->fillColor(), gfx::Color::blueColor());
}

TEST(TYWaterWaveViewTest, ResizingRecomputesTheWaveAndAViewThatIsGoneStops) {
  auto wave = makeWave();
  wave->setFrame({0, 0, 100, 60});
  EXPECT_NEAR(wave->waveCycle(), 2.3 * M_PI / 100, 1e-15);
  wave->startWave();
  advanceFrames(1);
  EXPECT_EQ(wave->firstWaveLayer()->path().elements().size(), 1u + 101u + 3u);

  const size_t timers = base::RunLoop::main().timerCount();
  wave.reset();
  EXPECT_EQ(base::RunLoop::main().timerCount(), timers - 1);
  advanceFrames(5);
}
