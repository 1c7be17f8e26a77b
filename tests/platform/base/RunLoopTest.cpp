#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/base/Background.h"
#include "platform/base/Clock.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Timer.h"

using base::Clock;
using base::RunLoop;
using base::Timer;

TEST(RunLoop, PostedBlocksRunOnALaterTurnInOrder) {
  std::vector<int> order;
  RunLoop::main().post([&] { order.push_back(1); });
  RunLoop::main().post([&] {
    order.push_back(2);
    RunLoop::main().post([&] { order.push_back(4); });
  });
  order.push_back(0);
  RunLoop::main().post([&] { order.push_back(3); });
  RunLoop::main().pump();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(RunLoop, RepeatingTimerFiredAtOnceThenEveryInterval) {
  std::vector<double> firedAt;
  const double start = Clock::shared().now();
  auto timer = Timer::scheduled(120, true, [&](Timer&) { firedAt.push_back(Clock::shared().now() - start); },
                                base::RunLoopMode::Common);
  timer->fire();
  RunLoop::main().advance(119);
  EXPECT_EQ(firedAt, (std::vector<double>{0}));
  RunLoop::main().advance(250);
  EXPECT_EQ(firedAt, (std::vector<double>{0, 120, 240, 360}));
  timer->invalidate();
  RunLoop::main().advance(1000);
  EXPECT_EQ(firedAt.size(), 4u);
  EXPECT_EQ(RunLoop::main().timerCount(), 0u);
}

TEST(RunLoop, DueWorkRunsInTimeOrderAcrossTimers) {
  std::vector<std::string> order;
  auto a = RunLoop::main().after(3, [&] { order.push_back("a3"); });
  auto b = Timer::scheduled(1, true, [&](Timer& t) {
    order.push_back("b");
    if (order.size() > 4) t.invalidate();
  });
  auto c = RunLoop::main().after(2.5, [&] { order.push_back("c2.5"); });
  c->invalidate();
  RunLoop::main().advance(10);
  // At t=3 both are due; the one scheduled first fires first.
  EXPECT_EQ(order, (std::vector<std::string>{"b", "b", "a3", "b", "b"}));
}

TEST(RunLoop, DefaultModeTimersWaitWhileTracking) {
  int fired = 0, commonFired = 0;
  auto t = Timer::scheduled(1, false, [&](Timer&) { ++fired; });
  auto c = Timer::scheduled(1, false, [&](Timer&) { ++commonFired; }, base::RunLoopMode::Common);
  RunLoop::main().setTracking(true);
  RunLoop::main().advance(2);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(commonFired, 1);
  RunLoop::main().setTracking(false);
  RunLoop::main().pump();
  EXPECT_EQ(fired, 1);
}

TEST(RunLoop, BackgroundCompletionHopsToMainThread) {
  std::atomic<bool> workedOffMain{false};
  bool completedOnMain = false;
  base::runInBackground([&] { workedOffMain = !RunLoop::main().isMainThread(); },
                        [&] { completedOnMain = RunLoop::main().isMainThread(); });
  ASSERT_TRUE(RunLoop::main().waitUntil([&] { return completedOnMain; }, 5));
  EXPECT_TRUE(workedOffMain);
}

TEST(NotificationCenter, ObserversFilterByNameAndSenderAndGoAwayWithTheirToken) {
  auto& center = base::NotificationCenter::defaultCenter();
  int any = 0, fromA = 0;
  int a = 0, b = 0;
  auto t1 = center.addObserver("n", nullptr, [&](const base::Notification&) { ++any; });
  auto t2 = center.addObserver("n", &a, [&](const base::Notification& n) {
    ++fromA;
    EXPECT_EQ(base::stringValue(n.userInfo, "k"), "v");
  });
  center.post("n", &a, {{"k", "v"}});
  center.post("n", &b);
  center.post("other", &a);
  EXPECT_EQ(any, 2);
  EXPECT_EQ(fromA, 1);
  t2.reset();
  center.post("n", &a, {{"k", "v"}});
  EXPECT_EQ(fromA, 1);
  EXPECT_EQ(any, 3);
}

TEST(RunLoop, ATimerMayInvalidateItselfAndGoOnUsingItsCaptures) {
  std::vector<std::string> log;
  auto name = std::make_shared<std::string>("countdown");
  auto timer = Timer::scheduled(1, true, [&log, name](Timer& t) {
    t.invalidate();
    log.push_back(*name);  // the closure must still be alive here
  });
  name.reset();
  timer->fire();
  RunLoop::main().advance(5);
  EXPECT_EQ(log, (std::vector<std::string>{"countdown"}));
}
