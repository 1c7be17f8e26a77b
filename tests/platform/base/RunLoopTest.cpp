#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <source_location>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/base/Background.h"
#include "platform/base/Clock.h"
#include "platform/base/IdleTimeSkip.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ProcessReset.h"
#include "platform/base/Random.h"
#include "platform/base/RunLoop.h"
#include "platform/base/RunLoopTurns.h"
#include "platform/base/Timer.h"
#include "platform/base/UserDefaults.h"
#include "platform/testing/Wait.h"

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
  ASSERT_TRUE(testing_support::waitUntil([&] { return completedOnMain; }));
  EXPECT_TRUE(workedOffMain);
}

// The program's loop on the real clock, told to skip idle time (the console's `wait`): an hour of
// timers runs at once, in order, each at its time on the clock. Without the skip these cases would
// sleep for half an hour.
TEST(RunLoop, SkippingIdleTimeFiresTheTimersInOrderAtTheirTimesWithoutSleeping) {
  Clock::shared().useReal();
  auto& loop = RunLoop::main();
  const double start = Clock::shared().now();
  std::vector<std::pair<std::string, double>> fired;
  const auto note = [&](const char* name) { fired.emplace_back(name, Clock::shared().now() - start); };
  loop.after(600, [&] { note("ten minutes"); });
  auto last = loop.after(1800, [&] {
    note("half an hour");
    loop.stop();
  });
  loop.after(3600, [&] { note("an hour"); });
  base::idle_time::skipUntil(last->fireDate());
  loop.run();
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[0].first, "ten minutes");
  EXPECT_GE(fired[0].second, 600);
  EXPECT_LT(fired[0].second, 1800);
  EXPECT_EQ(fired[1].first, "half an hour");
  EXPECT_GE(fired[1].second, 1800);
}

// Work elsewhere (a transfer, a background job) holds the clock to real time: its reply comes before
// a timer due long after it, as it would had the time passed.
TEST(RunLoop, SkippingIdleTimeWaitsForOutsideWorkBeforeMovingTheClock) {
  Clock::shared().useReal();
  auto& loop = RunLoop::main();
  std::vector<std::string> order;
  loop.beginOutsideWork();
  std::thread worker([&loop, &order] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    loop.post([&order] { order.push_back("reply"); });
    loop.endOutsideWork();
  });
  auto timer = loop.after(1800, [&] {
    order.push_back("timer");
    loop.stop();
  });
  base::idle_time::skipUntil(timer->fireDate());
  loop.run();
  worker.join();
  EXPECT_EQ(order, (std::vector<std::string>{"reply", "timer"}));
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

namespace {

// Takes the run loop's failure reports for the scope of a test, instead of the test main's reporter
// (which fails the test).
class CapturedReports {
 public:
  CapturedReports()
      : previous_(RunLoop::main().setFailureReporter(
            [this](const std::string& what, const std::string& where) { reports.push_back({what, where}); })) {}
  ~CapturedReports() { RunLoop::main().setFailureReporter(previous_); }

  std::vector<std::pair<std::string, std::string>> reports;

 private:
  RunLoop::FailureReporter previous_;
};

}  // namespace

TEST(RunLoop, ABlockOrTimerThatThrowsIsReportedWithItsOriginAndTheLoopGoesOn) {
  CapturedReports captured;
  std::vector<std::string> ran;
  RunLoop::main().post([] { throw std::runtime_error("posted failure"); });
  RunLoop::main().post([&] { ran.push_back("next block"); });
  auto once = RunLoop::main().after(1, [] { throw 42; });
  int repeats = 0;
  auto repeating = Timer::scheduled(1, true, [&](Timer&) {
    ++repeats;
    throw std::logic_error("every time");
  });
  RunLoop::main().advance(3.5);

  EXPECT_EQ(ran, std::vector<std::string>{"next block"});
  EXPECT_FALSE(once->isValid());  // a one-shot timer ends even when it throws
  EXPECT_EQ(repeats, 3);          // a repeating one keeps its schedule
  repeating->invalidate();
  ASSERT_EQ(captured.reports.size(), 5u);
  EXPECT_EQ(captured.reports[0].first, "posted failure");
  EXPECT_EQ(captured.reports[1].first, "an exception of unknown type");
  EXPECT_EQ(captured.reports[2].first, "every time");
  for (const auto& [what, where] : captured.reports) {
    EXPECT_NE(where.find("RunLoopTest.cpp:"), std::string::npos) << where;
  }
}

// The test main's reporter turns a report into a failure of the running test.
TEST(RunLoop, TheTestMainFailsTheRunningTestOnAReport) {
  EXPECT_NONFATAL_FAILURE(
      {
        RunLoop::main().post([] { throw std::runtime_error("thrown on the main queue"); });
        RunLoop::main().pump();
      },
      "thrown on the main queue");
}

#ifdef LUMORA_CHECK_MAIN_THREAD
TEST(MainThreadDeathTest, MainThreadOnlyObjectsStopTheCheckedBuildWhenUsedElsewhere) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(std::thread([] { Timer::scheduled(1, false, [](Timer&) {}); }).join(),
               "a run-loop timer used off the main thread");
  EXPECT_DEATH(std::thread([] { base::NotificationCenter::defaultCenter().post("n"); }).join(),
               "the notification centre used off the main thread");
}
#endif

// What one test leaves in the process-wide singletons is gone after the reset the test main runs
// between tests.
TEST(ProcessReset, SingletonsComeBackAsAFreshProcessFindsThem) {
  bool staleBlockRan = false;
  auto staleTimer = Timer::scheduled(1, true, [&](Timer&) { staleBlockRan = true; });
  RunLoop::main().post([&] { staleBlockRan = true; });
  auto token = base::NotificationCenter::defaultCenter().addObserver("n", nullptr, [&](const auto&) {
    staleBlockRan = true;
  });
  RunLoop::main().setTracking(true);
  base::UserDefaults::standard().registerDefaults({{"registered", 7}});
  base::Random::shared().setSource([] { return 4u; });

  base::resetProcessState();

  EXPECT_EQ(RunLoop::main().timerCount(), 0u);
  EXPECT_FALSE(staleTimer->isValid());
  EXPECT_TRUE(RunLoop::main().isIdle());
  EXPECT_FALSE(RunLoop::main().isTracking());
  EXPECT_EQ(base::NotificationCenter::defaultCenter().observerCount("n"), 0u);
  base::NotificationCenter::defaultCenter().post("n");
  RunLoop::main().advance(5);
  EXPECT_FALSE(staleBlockRan);
  EXPECT_EQ(base::UserDefaults::standard().integerForKey("registered"), 0);
  EXPECT_FALSE(base::Random::shared().next() == 4u && base::Random::shared().next() == 4u);
}

namespace {

using std::chrono::milliseconds;

std::string labelOf(const std::source_location& origin) {
  return std::string(origin.file_name()) + ":" + std::to_string(origin.line());
}

const base::MainThreadTurn* turnFrom(const base::MainThreadTurns& record, const std::source_location& origin) {
  for (const auto& turn : record.longest)
    if (turn.origin == labelOf(origin)) return &turn;
  return nullptr;
}

}  // namespace

TEST(RunLoopTurns, EachBlockAndTimerFiringIsATurnNamedByWhereItCameFrom) {
  auto& loop = RunLoop::main();
  base::resetMainThreadTurns();
  const auto slow = std::source_location::current();
  loop.post([] { std::this_thread::sleep_for(milliseconds(30)); }, slow);
  const auto quick = std::source_location::current();
  loop.post([] {}, quick);
  const auto timed = std::source_location::current();
  auto timer = Timer::scheduled(1, true, [](Timer&) {}, base::RunLoopMode::Default, timed);
  loop.advance(2.5);  // the two blocks, then the timer twice
  timer->invalidate();

  const auto& record = base::mainThreadTurns();
  EXPECT_EQ(record.count, 4u);
  ASSERT_EQ(record.longest.size(), 4u);
  for (size_t i = 1; i < record.longest.size(); ++i)
    EXPECT_GE(record.longest[i - 1].duration, record.longest[i].duration) << "longest first";
  const auto* slowTurn = turnFrom(record, slow);
  ASSERT_NE(slowTurn, nullptr);
  EXPECT_GE(slowTurn->duration, milliseconds(30));
  EXPECT_FALSE(slowTurn->timer);
  ASSERT_NE(turnFrom(record, quick), nullptr);
  const auto* timerTurn = turnFrom(record, timed);
  ASSERT_NE(timerTurn, nullptr);
  EXPECT_TRUE(timerTurn->timer);
  EXPECT_GE(record.total, slowTurn->duration);

  base::resetMainThreadTurns();
  EXPECT_EQ(base::mainThreadTurns().count, 0u);
  EXPECT_TRUE(base::mainThreadTurns().longest.empty());
}

TEST(RunLoopTurns, OnlyTheLongestAreKeptButEveryTurnIsCounted) {
  auto& loop = RunLoop::main();
  base::resetMainThreadTurns();
  const size_t posted = base::MainThreadTurns::kLongestKept * 3;
  for (size_t i = 0; i < posted; ++i) loop.post([] {});
  loop.pump();

  const auto& record = base::mainThreadTurns();
  EXPECT_EQ(record.count, posted);
  ASSERT_EQ(record.longest.size(), base::MainThreadTurns::kLongestKept);
  for (size_t i = 1; i < record.longest.size(); ++i)
    EXPECT_GE(record.longest[i - 1].duration, record.longest[i].duration);
}

// A block that pumps the loop (as a test or the console waiting does) is charged only its own work:
// the blocks it ran meanwhile are turns of their own, and the two never add up to more than the
// time that passed.
TEST(RunLoopTurns, ALoopPumpedFromInsideATurnIsNotChargedToIt) {
  auto& loop = RunLoop::main();
  base::resetMainThreadTurns();
  const auto outer = std::source_location::current();
  const auto inner = std::source_location::current();
  bool innerRan = false;
  loop.post(
      [&] {
        loop.post(
            [&] {
              std::this_thread::sleep_for(milliseconds(30));
              innerRan = true;
            },
            inner);
        loop.waitUntil([&] { return innerRan; });
      },
      outer);
  const auto start = std::chrono::steady_clock::now();
  loop.pump();
  const auto elapsed = std::chrono::steady_clock::now() - start;

  const auto& record = base::mainThreadTurns();
  EXPECT_EQ(record.count, 2u);
  const auto* outerTurn = turnFrom(record, outer);
  const auto* innerTurn = turnFrom(record, inner);
  ASSERT_NE(outerTurn, nullptr);
  ASSERT_NE(innerTurn, nullptr);
  EXPECT_GE(innerTurn->duration, milliseconds(30));
  EXPECT_LE(outerTurn->duration + innerTurn->duration, elapsed);
}

// A program's launch runs before its loop does, yet is the busiest turn a user may wait for.
TEST(RunLoopTurns, WorkBeforeTheLoopRunsIsTimedAsATurnOfItsOwn) {
  base::resetMainThreadTurns();
  {
    base::TimedTurn launch("the launch");
    std::this_thread::sleep_for(milliseconds(10));
    RunLoop::main().post([] {});
    RunLoop::main().pump();
  }
  const auto& record = base::mainThreadTurns();
  EXPECT_EQ(record.count, 2u);
  const auto named = std::find_if(record.longest.begin(), record.longest.end(),
                                  [](const auto& turn) { return turn.origin == "the launch"; });
  ASSERT_NE(named, record.longest.end());
  EXPECT_GE(named->duration, milliseconds(10));
  EXPECT_FALSE(named->timer);
}

namespace {

// The calling thread's CPU time.
std::chrono::nanoseconds threadCpuNow() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Works on the thread's CPU until it has spent that much of it.
void spendCpu(std::chrono::nanoseconds amount) {
  const auto until = threadCpuNow() + amount;
  volatile uint64_t sink = 0;
  while (threadCpuNow() < until) sink = sink + 1;
}

std::string namedHandler(const void* context) { return *static_cast<const std::string*>(context); }

}  // namespace

// On a busy machine a turn's wall time holds the waits for a core: the CPU time is the turn's own
// work. Each kept turn carries both, and the busiest are kept by CPU time apart from the longest.
// The two clocks are read a moment apart: a turn that only computes is never reported as having
// spent more CPU time than passed, nor the totals either.
TEST(RunLoopTurns, EachTurnCarriesItsCpuTimeAndTheBusiestAreKeptByIt) {
  auto& loop = RunLoop::main();
  base::resetMainThreadTurns();
  const auto working = std::source_location::current();
  loop.post([] { spendCpu(milliseconds(20)); }, working);
  const auto sleeping = std::source_location::current();
  loop.post([] { std::this_thread::sleep_for(milliseconds(60)); }, sleeping);
  loop.pump();

  const auto& record = base::mainThreadTurns();
  ASSERT_EQ(record.busiest.size(), 2u);
  EXPECT_EQ(record.busiest.front().origin, labelOf(working)) << "busiest in CPU first";
  EXPECT_GE(record.busiest.front().cpuTime, milliseconds(20));
  EXPECT_GE(record.busiest.front().duration, record.busiest.front().cpuTime);
  const auto* sleeper = turnFrom(record, sleeping);
  ASSERT_NE(sleeper, nullptr);
  EXPECT_LT(sleeper->cpuTime, milliseconds(20)) << "a turn waiting spends no CPU";
  EXPECT_GE(sleeper->duration, milliseconds(60));
  EXPECT_GE(record.cpuTotal, record.busiest.front().cpuTime);
  EXPECT_LE(record.cpuTotal, record.total);
}

// A turn the work names carries the handler's name; a loop pumped inside it neither takes the
// name nor charges its CPU time to it.
TEST(RunLoopTurns, ATurnNamedByItsWorkCarriesTheHandlerAndNotItsNestedTurnsCpu) {
  auto& loop = RunLoop::main();
  base::resetMainThreadTurns();
  static const std::string outerName = "reply to GET /outer";
  static const std::string innerName = "the inner handler";
  bool innerRan = false;
  loop.post([&] {
    base::nameCurrentTurn(namedHandler, &outerName);
    loop.post([&] {
      base::nameCurrentTurn(namedHandler, &innerName);
      spendCpu(milliseconds(30));
      innerRan = true;
    });
    loop.waitUntil([&] { return innerRan; });
  });
  loop.post([] {});
  loop.pump();

  const auto& record = base::mainThreadTurns();
  ASSERT_EQ(record.count, 3u);
  const auto named = [&record](const std::string& name) -> const base::MainThreadTurn* {
    for (const auto& turn : record.busiest)
      if (turn.handler == name) return &turn;
    return nullptr;
  };
  const auto* outer = named(outerName);
  const auto* inner = named(innerName);
  ASSERT_NE(outer, nullptr);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(&record.busiest.front(), inner);
  EXPECT_GE(inner->cpuTime, milliseconds(30));
  EXPECT_LT(outer->cpuTime, milliseconds(30)) << "the nested turn's work is not the outer turn's";
  EXPECT_EQ(std::count_if(record.busiest.begin(), record.busiest.end(), [](const auto& t) { return t.handler.empty(); }),
            1);
}

// A timed turn inside a turn (an input event delivered from inside the console's command) is a turn
// of its own, and its work is not the outer turn's.
TEST(RunLoopTurns, ATimedTurnInsideATurnIsATurnOfItsOwn) {
  auto& loop = RunLoop::main();
  base::resetMainThreadTurns();
  static const std::string outerName = "the outer work";
  loop.post([] {
    base::nameCurrentTurn(namedHandler, &outerName);
    base::TimedTurn inner("the inner event");
    spendCpu(milliseconds(30));
  });
  loop.pump();

  const auto& record = base::mainThreadTurns();
  ASSERT_EQ(record.count, 2u);
  ASSERT_EQ(record.busiest.size(), 2u);
  EXPECT_EQ(record.busiest.front().origin, "the inner event");
  EXPECT_GE(record.busiest.front().cpuTime, milliseconds(30));
  EXPECT_EQ(record.busiest.back().handler, outerName);
  EXPECT_LT(record.busiest.back().cpuTime, milliseconds(30)) << "the inner turn's work is not the outer turn's";
}

// Naming outside a turn (the test body, a program before its loop) is harmless and names nothing.
TEST(RunLoopTurns, NamingOutsideATurnNamesNothing) {
  base::resetMainThreadTurns();
  static const std::string name = "nowhere";
  base::nameCurrentTurn(namedHandler, &name);
  RunLoop::main().post([] {});
  RunLoop::main().pump();
  ASSERT_EQ(base::mainThreadTurns().busiest.size(), 1u);
  EXPECT_TRUE(base::mainThreadTurns().busiest.front().handler.empty());
}

