/*
 * Drives the timer built from its layout on a main run loop whose clock moves only through
 * advance. Each test gets an instance through makeTimer, starts it, moves time, and then reads the
 * count and the three two-digit labels. Face gathers the hour, minute and second texts so that a
 * whole face compares and prints at once. TickCounter is set as the delegate and records, at each
 * change notice, the tick number, the seconds text and the count. That lets the tests check that
 * the labels change before the delegate is told.
 */
#include <gtest/gtest.h>

#include "platform/base/RunLoop.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"
#include "widgets/VQCustomTimer.h"
#include "widgets/WidgetsRegistration.h"

namespace {

struct Face {
  std::string hour, minute, second;
  friend bool operator==(const Face&, const Face&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Face& f) {
    return os << f.hour << ":" << f.minute << ":" << f.second;
  }
};

Face faceOf(const VQCustomTimer& timer) {
  return {timer.hourLabel->text(), timer.minuteLabel->text(), timer.secondLabel->text()};
}

// Counts ticks and checks that the labels already show the new count when it hears of one.
class TickCounter : public VQCustomTimerDelegate {
 public:
  // The timer is held weakly, so the counter does not keep it alive; AFaceThatIsGoneStopsCounting
  // needs the timer to go when the test drops it.
  explicit TickCounter(std::weak_ptr<VQCustomTimer> timer) : timer_(std::move(timer)) {}
  void customTimerChanged() override {
    auto timer = timer_.lock();
    ++ticks;
    lastSecondShown = timer->secondLabel->text();
    countWhenHeard = timer->getTimeCount();
  }
  int ticks = 0;
  std::string lastSecondShown;
  long countWhenHeard = 0;

 private:
  std::weak_ptr<VQCustomTimer> timer_;
};

std::shared_ptr<VQCustomTimer> makeTimer() {
  // Registering the widgets again restores the timer's layout after the first test has replaced it
  // with an empty one.
  registerWidgets();
  auto timer = VQCustomTimer::getInstance();
  // EXPECT is used because ASSERT cannot appear in a function that returns a value. A null result
  // fails the test, but the caller still continues.
  EXPECT_NE(timer, nullptr);
  return timer;
}

// Moves the main run loop's clock forward, firing the timers that fall due in that span.
void advance(double seconds) { base::RunLoop::main().advance(seconds); }

}  // namespace

TEST(VQCustomTimerTest, LayoutGivesAnInitialisedFaceAndNothingWithoutIt) {
  // A layout that gives no view (as when nothing registered it) gives no timer.
  ui::Nib::registerNib(VQCustomTimer::kNibName, [] { return std::vector<std::shared_ptr<ui::View>>{}; });
  EXPECT_EQ(VQCustomTimer::getInstance(), nullptr);
  auto timer = makeTimer();
  EXPECT_EQ(faceOf(*timer), (Face{"00", "00", "00"}));
  // The outer face is rounded by 3 and each label by 2, and all of them clip to their bounds.
  EXPECT_EQ(timer->layer().cornerRadius, 3);
  EXPECT_TRUE(timer->layer().masksToBounds);
  for (const auto& label : {timer->hourLabel, timer->minuteLabel, timer->secondLabel}) {
    EXPECT_EQ(label->layer().cornerRadius, 2);
    EXPECT_TRUE(label->layer().masksToBounds);
  }
  EXPECT_EQ(timer->getTimeCount(), 0);
  EXPECT_FALSE(timer->isRunning());
}

TEST(VQCustomTimerTest, ShowsTheCountAsHoursMinutesAndSeconds) {
  auto timer = makeTimer();
  timer->startTimer();
  const struct {
    long ticks;
    Face face;
  } cases[] = {
      {1, {"00", "00", "01"}},     {59, {"00", "00", "59"}},    {60, {"00", "01", "00"}},
      {3599, {"00", "59", "59"}},  {3600, {"01", "00", "00"}},  {3661, {"01", "01", "01"}},
      {35999, {"09", "59", "59"}}, {36000, {"10", "00", "00"}}, {36061, {"10", "01", "01"}},
  };
  long elapsed = 0;
  for (const auto& c : cases) {
    // Each case holds the total count since the start, so the loop advances only by the difference
    // from the previous case. Going from 3599 to 3600 advances one second and rolls the face over
    // to 01:00:00.
    advance(double(c.ticks - elapsed));
    elapsed = c.ticks;
    EXPECT_EQ(timer->getTimeCount(), c.ticks);
    EXPECT_EQ(faceOf(*timer), c.face) << c.ticks << " ticks";
  }
}

TEST(VQCustomTimerTest, DelegateHearsEachTickAfterTheLabelsChanged) {
  auto timer = makeTimer();
  auto counter = std::make_shared<TickCounter>(timer);
  timer->delegate = counter;
  timer->startTimer();
  // The first tick falls exactly one second after the start: none has fired at 0.999 s, and one
  // has at 1.000 s.
  advance(0.999);
  EXPECT_EQ(counter->ticks, 0);
  advance(0.001);
  EXPECT_EQ(counter->ticks, 1);
  // The text is read inside the notice, so "01" shows that the label was already updated when the
  // delegate heard of the tick.
  EXPECT_EQ(counter->lastSecondShown, "01");
  advance(4);
  EXPECT_EQ(counter->ticks, 5);
  EXPECT_EQ(counter->lastSecondShown, "05");
  EXPECT_EQ(counter->countWhenHeard, 5);

  // This drops the only strong reference to the counter; the timer keeps ticking to 6 without
  // calling it.
  counter.reset();  // a delegate that went away is not called
  advance(1);
  EXPECT_EQ(timer->getTimeCount(), 6);
}

TEST(VQCustomTimerTest, PauseKeepsTheCountAndEndResetsIt) {
  auto timer = makeTimer();
  timer->startTimer();
  advance(3);
  timer->pauseTimer();
  EXPECT_FALSE(timer->isRunning());
  // Paused time is not counted, so ten more seconds leave the count at 3.
  advance(10);
  EXPECT_EQ(timer->getTimeCount(), 3);

  timer->startTimer();
  advance(1);
  EXPECT_EQ(timer->getTimeCount(), 4);
  EXPECT_EQ(faceOf(*timer), (Face{"00", "00", "04"}));

  timer->endTimer();
  EXPECT_EQ(timer->getTimeCount(), 0);
  // endTimer zeros the count but leaves the labels alone. No ticks come after the end, and the
  // next start counts up again from zero.
  EXPECT_EQ(faceOf(*timer), (Face{"00", "00", "04"}));  // until the next tick
  advance(5);
  EXPECT_EQ(timer->getTimeCount(), 0);
  timer->startTimer();
  advance(1);
  EXPECT_EQ(faceOf(*timer), (Face{"00", "00", "01"}));
}

TEST(VQCustomTimerTest, StartingAgainRestartsThePhaseWithOneTimer) {
  auto timer = makeTimer();
  // A baseline of run-loop timers, so that the check counts only what starting this timer adds.
  const size_t timersBefore = base::RunLoop::main().timerCount();
  timer->startTimer();
  advance(0.6);
  timer->startTimer();
  timer->startTimer();
  // Three starts add exactly one scheduled timer.
  EXPECT_EQ(base::RunLoop::main().timerCount(), timersBefore + 1);
  advance(0.6);  // 1.2 s after the first start, 0.6 after the last
  // Each start restarts the phase, so the tick falls due one second after the last start at 0.6 s,
  // which is 1.6 s. The count is still 0 at 1.2 s and reaches 1 at 1.6 s.
  EXPECT_EQ(timer->getTimeCount(), 0);
  advance(0.4);
  EXPECT_EQ(timer->getTimeCount(), 1);
  advance(3);
  EXPECT_EQ(timer->getTimeCount(), 4);  // one tick a second, not two
}

TEST(VQCustomTimerTest, KeepsTickingWhileTheUserScrolls) {
  auto timer = makeTimer();
  timer->startTimer();
  // Tracking mode is the run loop's state during a scroll; two seconds in it still give two ticks.
  base::RunLoop::main().setTracking(true);
  advance(2);
  base::RunLoop::main().setTracking(false);
  EXPECT_EQ(timer->getTimeCount(), 2);
}

TEST(VQCustomTimerTest, AFaceThatIsGoneStopsCounting) {
  auto timer = makeTimer();
  auto counter = std::make_shared<TickCounter>(timer);
  timer->delegate = counter;
  timer->startTimer();
  advance(1);
  const size_t timersBefore = base::RunLoop::main().timerCount();
  timer.reset();
  // Releasing the test's reference frees the timer and removes its scheduled run-loop timer, so
  // three more seconds bring no further notices.
  EXPECT_EQ(base::RunLoop::main().timerCount(), timersBefore - 1);
  advance(3);
  EXPECT_EQ(counter->ticks, 1);
}
