/*
 * Tests of the view and layer animation machinery, run on the test Driver's clock. A view-block
 * animation applies its end values at once and records each property's from and to values; it
 * reports completion through a callback when the clock reaches delay plus duration. Layer keyframe
 * and group animations report through didStop instead. A display link fires frame callbacks.
 * Driver::advance moves the clock and runs whatever falls due, while Driver::pump runs work queued
 * for a later turn. Cancelled and immediately finished animations report only on that later turn.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/testing/ui/Driver.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Animator.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

namespace {

TEST(ViewAnimation, RecordsChangesAndCompletesOnTheClock) {
  auto v = std::make_shared<ui::View>(gfx::Rect{0, 0, 100, 100});
  v->setAlpha(0);
  std::vector<bool> completions;
  // Duration 2.0 and delay 0.5, so completion falls due at 2.5 s. The change is recorded as alpha
  // going from the earlier 0 to 1.
  auto a = ui::View::animate(2.0, 0.5, ui::AnimationOptionCurveEaseOut, [&] { v->setAlpha(1); },
                             [&](bool finished) { completions.push_back(finished); });
  EXPECT_DOUBLE_EQ(v->alpha(), 1);  // the end value at once
  const auto* change = a->changeOf(v.get(), "alpha");
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(std::get<double>(change->from), 0);
  EXPECT_EQ(std::get<double>(change->to), 1);
  EXPECT_DOUBLE_EQ(a->duration, 2.0);
  EXPECT_DOUBLE_EQ(a->delay, 0.5);

  // At 2.4 s the animation is still 0.1 s short of 2.5, so no completion has come. The next 0.1 s
  // reaches it exactly and reports finished as true.
  testing::Driver::advance(2.4);
  EXPECT_TRUE(completions.empty());
  testing::Driver::advance(0.1);
  EXPECT_EQ(completions, std::vector<bool>{true});
  // After finishing, the Animator still answers this animation as the last one for the view's
  // alpha.
  EXPECT_EQ(ui::Animator::shared().lastAnimationOf(v.get(), "alpha"), a);
}

TEST(ViewAnimation, RemovingTheAnimationsEndsThemUnfinished) {
  auto v = std::make_shared<ui::View>();
  std::vector<bool> completions;
  ui::View::animate(1.0, [&] { v->setCenter({10, 10}); }, [&](bool f) { completions.push_back(f); });
  // Repeating and autoreversing, this animation has no end of its own, so only cancellation can
  // stop it.
  ui::View::animate(1.0, 0, ui::AnimationOptionRepeat | ui::AnimationOptionAutoreverse, [&] { v->setAlpha(0.5); },
                    [&](bool f) { completions.push_back(f); });
  // Cancelling both animations of the view ends them with finished set to false, but the callbacks
  // are queued rather than run inside this call.
  ui::Animator::shared().cancelAnimations(v.get());
  EXPECT_TRUE(completions.empty());  // told on a later turn
  testing::Driver::pump();
  EXPECT_EQ(completions, (std::vector<bool>{false, false}));
  // Five more seconds is past both durations, yet nothing further is reported, so each completion
  // fires once.
  testing::Driver::advance(5);
  EXPECT_EQ(completions.size(), 2u);
}

TEST(ViewAnimation, FinishingImmediatelyCompletesOnTheNextTurn) {
  // With finishing immediately on, the spring animation's duration is skipped. Its completion
  // still waits for a pump rather than running inside animateWithSpring.
  ui::Animator::setFinishesImmediately(true);
  auto v = std::make_shared<ui::View>();
  bool done = false;
  ui::View::animateWithSpring(10, 3, 0.7, 0, 0, [&] { v->setFrame({0, 0, 5, 5}); }, [&](bool) { done = true; });
  EXPECT_FALSE(done);
  testing::Driver::pump();
  EXPECT_TRUE(done);
}

// The like button's scale animation: keyframes min, max, min, 1 at 0, 0.2, 0.8, 1 over 0.6 s.
TEST(LayerAnimation, KeyframesRunOnTheClockAndStopFinished) {
  auto v = std::make_shared<ui::View>();
  using T = ui::Transform3D;
  auto scale = ui::KeyframeAnimation::make(
      "transform", {T::makeScale(0.7, 0.7, 1), T::makeScale(1.8, 1.8, 1), T::makeScale(0.7, 0.7, 1), T::identity()},
      {0, 0.2, 0.8, 1}, 0.6);
  scale->fillMode = ui::FillMode::Forwards;
  scale->timingFunction = ui::TimingFunction::Linear;
  std::vector<bool> stops;
  scale->didStop = [&](bool finished) { stops.push_back(finished); };
  v->layer().addAnimation(scale);
  ASSERT_EQ(v->layer().animationKeys().size(), 1u);

  // 0.12 s is 0.2 of the 0.6 s duration, the second key time. With linear timing, the scale there
  // is exactly the 1.8 keyframe.
  testing::Driver::advance(0.12);  // at key time 0.2
  auto value = v->layer().presentationValue("transform");
  ASSERT_TRUE(value);
  EXPECT_NEAR(std::get<T>(*value).scaleX(), 1.8, 1e-3);  // the clock counts from 2026 in doubles
  // 0.12 + 0.48 = 0.6 s, the full duration: didStop reports true once. With fillMode Forwards the
  // key list is still empty afterwards.
  testing::Driver::advance(0.48);
  EXPECT_EQ(stops, std::vector<bool>{true});
  EXPECT_TRUE(v->layer().animationKeys().empty());  // removed on completion

  // A forever-repeating group never stops by itself; removing it stops it unfinished.
  auto spin = ui::BasicAnimation::make("transform", T::identity(), T::makeRotation(M_PI, 0, 1, 0), 1.5);
  auto group = ui::AnimationGroup::make({spin}, 1.5);
  group->repeatCount = ui::Animation::kRepeatForever;
  group->didStop = [&](bool finished) { stops.push_back(finished); };
  v->layer().addAnimation(group, "group");
  // 100 s is over sixty repeats of 1.5 s, yet stops still holds only the keyframe animation's
  // entry.
  testing::Driver::advance(100);
  EXPECT_EQ(stops.size(), 1u);
  // Removing by key reports false, and only on the pump that follows.
  v->layer().removeAnimationForKey("group");
  testing::Driver::pump();
  EXPECT_EQ(stops, (std::vector<bool>{true, false}));
}

TEST(DisplayLink, FramesComeSixtyTimesASecondUntilInvalidated) {
  int frames = 0;
  auto link = ui::DisplayLink::make([&](ui::DisplayLink&) { ++frames; });
  link->addToRunLoop();
  // Sixty frames fit in the second. The extra microsecond leaves room for a frame falling due
  // right at the one-second mark.
  testing::Driver::advance(1.0 + 1e-6);
  EXPECT_EQ(frames, 60);
  link->setPaused(true);
  testing::Driver::advance(0.5);
  EXPECT_EQ(frames, 60);
  link->setPaused(false);
  // Unpausing and then invalidating leaves the link dead: no frames arrive in the following half
  // second.
  link->invalidate();
  testing::Driver::advance(0.5);
  EXPECT_EQ(frames, 60);
}

}  // namespace
