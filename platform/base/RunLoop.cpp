#include "platform/base/RunLoop.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

#include "platform/base/Clock.h"
#include "platform/base/IdleTimeSkip.h"
#include "platform/base/MainThread.h"
#include "platform/base/ProcessReset.h"
#include "platform/base/RunLoopTurns.h"
#include "platform/base/Timer.h"

#ifdef LUMORA_CHECK_MAIN_THREAD
#include <sanitizer/common_interface_defs.h>
#endif

namespace base {

namespace {

using SteadyClock = std::chrono::steady_clock;

// The calling thread's CPU time.
std::chrono::nanoseconds threadCpuTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// A moment on both clocks.
struct TurnClocks {
  SteadyClock::time_point wall;
  std::chrono::nanoseconds cpu;

  static TurnClocks now() { return {SteadyClock::now(), threadCpuTime()}; }
};

// The turn of work running now, and those it pumped the loop from.
struct OpenTurn {
  TurnClocks start;
  std::chrono::nanoseconds nested{0};
  std::chrono::nanoseconds nestedCpu{0};
  TurnClocks nestedStart;
  bool inNestedLoop = false;
  bool forgotten = false;  // open when the turns were reset: not recorded when it ends
  TurnNamer namer = nullptr;
  const void* namerContext = nullptr;
};

// What a turn took, less the loops it pumped, and who names it.
struct ClosedTurn {
  std::chrono::nanoseconds wall;
  std::chrono::nanoseconds cpu;
  TurnNamer namer;
  const void* namerContext;
  bool forgotten;
};

// Main thread only, like the loop's work itself.
struct TurnLog {
  std::vector<OpenTurn> open;
  MainThreadTurns record;
};

TurnLog& turnLog() {
  static TurnLog* log = new TurnLog;  // lives for the process, as the loop does
  return *log;
}

// Where a turn of this measure goes in a list kept greatest first; none when it is not kept.
template <typename Measure>
std::optional<std::vector<MainThreadTurn>::iterator> placeAmong(std::vector<MainThreadTurn>& kept,
                                                               std::chrono::nanoseconds value, Measure measure) {
  if (kept.size() == MainThreadTurns::kLongestKept && value <= measure(kept.back())) return std::nullopt;
  return std::upper_bound(kept.begin(), kept.end(), value, [&measure](std::chrono::nanoseconds v, const MainThreadTurn& t) {
    return v > measure(t);
  });
}

// The origin and the handler are made into text only for a turn that joins the longest or the
// busiest, which after the first few turns is rare: the cost of an ordinary turn stays at the
// clock reads.
template <typename Origin>
void recordTurn(const ClosedTurn& closed, bool timer, const Origin& origin) {
  if (closed.forgotten) return;
  auto& record = turnLog().record;
  ++record.count;
  record.total += closed.wall;
  record.cpuTotal += closed.cpu;
  const auto wallOf = [](const MainThreadTurn& t) { return t.duration; };
  const auto cpuOf = [](const MainThreadTurn& t) { return t.cpuTime; };
  const auto longestAt = placeAmong(record.longest, closed.wall, wallOf);
  const auto busiestAt = placeAmong(record.busiest, closed.cpu, cpuOf);
  if (!longestAt && !busiestAt) return;
  MainThreadTurn turn{closed.wall, closed.cpu, origin(),
                      closed.namer ? closed.namer(closed.namerContext) : std::string(), timer};
  const auto keep = [](std::vector<MainThreadTurn>& kept, std::vector<MainThreadTurn>::iterator at, MainThreadTurn t) {
    kept.insert(at, std::move(t));
    if (kept.size() > MainThreadTurns::kLongestKept) kept.pop_back();
  };
  if (longestAt) keep(record.longest, *longestAt, busiestAt ? turn : std::move(turn));
  if (busiestAt) keep(record.busiest, *busiestAt, std::move(turn));
}

void openTurn() {
  OpenTurn turn;
  turn.start = TurnClocks::now();
  turnLog().open.push_back(turn);
}

// How long the turn opened last took, less the loops it pumped.
ClosedTurn closeTurn() {
  const auto end = TurnClocks::now();
  auto& open = turnLog().open;
  const OpenTurn turn = open.back();
  open.pop_back();
  // The two clocks are read one after the other, so a turn that only computes can come out a few
  // microseconds busier than it was long: a thread spends no more CPU time than passes, and the CPU
  // figure is held to the wall figure (and neither below zero).
  const auto wall = std::max(end.wall - turn.start.wall - turn.nested, std::chrono::nanoseconds(0));
  const auto cpu = std::clamp(end.cpu - turn.start.cpu - turn.nestedCpu, std::chrono::nanoseconds(0), wall);
  return {wall, cpu, turn.namer, turn.namerContext, turn.forgotten};
}

// Times one turn of work; `origin` names it when it is recorded.
template <typename Origin>
class TurnScope {
 public:
  TurnScope(bool timer, Origin origin) : timer_(timer), origin_(std::move(origin)) { openTurn(); }
  ~TurnScope() { recordTurn(closeTurn(), timer_, origin_); }
  TurnScope(const TurnScope&) = delete;
  TurnScope& operator=(const TurnScope&) = delete;

 private:
  bool timer_;
  Origin origin_;
};

// Keeps work out of the time of the turn it runs inside: a loop pumped from inside the turn, or a
// timed turn of its own. Returns whether it marked the turn (false outside a turn, or inside work
// already kept out).
bool beginKeptOut() {
  auto& open = turnLog().open;
  if (open.empty() || open.back().inNestedLoop) return false;
  open.back().inNestedLoop = true;
  open.back().nestedStart = TurnClocks::now();
  return true;
}

void endKeptOut() {
  // The turns run inside have ended by now: the one at the back is the one that was marked.
  OpenTurn& turn = turnLog().open.back();
  const auto now = TurnClocks::now();
  turn.nested += now.wall - turn.nestedStart.wall;
  turn.nestedCpu += now.cpu - turn.nestedStart.cpu;
  turn.inNestedLoop = false;
}

// Keeps a loop pumped from inside a turn out of that turn's time.
class NestedLoopScope {
 public:
  NestedLoopScope() : counting_(beginKeptOut()) {}
  ~NestedLoopScope() {
    if (counting_) endKeptOut();
  }
  NestedLoopScope(const NestedLoopScope&) = delete;
  NestedLoopScope& operator=(const NestedLoopScope&) = delete;

 private:
  bool counting_ = false;
};

void runTimer(RunLoop& loop, Timer& timer, double now) {
  TurnScope turn(true, [&timer] { return timer.originLabel(); });
  loop.runReporting([&] { timer.fireScheduled(now); }, timer.originLabel());
}

}  // namespace

const MainThreadTurns& mainThreadTurns() { return turnLog().record; }

void resetMainThreadTurns() {
  // The turns running now began before the reset: none of them is counted when it ends.
  for (auto& open : turnLog().open) open.forgotten = true;
  turnLog().record = {};
}

void nameCurrentTurn(TurnNamer name, const void* context) {
  auto& open = turnLog().open;
  if (open.empty()) return;
  open.back().namer = name;
  open.back().namerContext = context;
}

TimedTurn::TimedTurn(std::string origin) : origin_(std::move(origin)), keptOut_(beginKeptOut()) { openTurn(); }

TimedTurn::~TimedTurn() {
  recordTurn(closeTurn(), false, [this] { return origin_; });
  if (keptOut_) endKeptOut();
}

RunLoop::RunLoop() : mainThread_(std::this_thread::get_id()) {}

RunLoop& RunLoop::main() {
  static RunLoop* loop = [] {
    auto* made = new RunLoop;  // lives for the process
    registerReset(ResetStage::Drain, [made] { made->waitForOutsideWork(); });
    registerReset(ResetStage::Loop, [made] { made->reset(); });
    return made;
  }();
  return *loop;
}

void mainThreadViolation(const char* what) {
  std::fprintf(stderr, "%s used off the main thread: it is main-thread only\n", what);
#ifdef LUMORA_CHECK_MAIN_THREAD
  __sanitizer_print_stack_trace();  // the checked build is the sanitizer build: name the caller
#endif
  std::fflush(stderr);
  std::abort();
}

void RunLoop::post(std::function<void()> block, std::source_location origin) {
  {
    std::lock_guard lock(mutex_);
    posted_.push_back({std::move(block), origin});
  }
  wake_.notify_all();
}

std::shared_ptr<Timer> RunLoop::after(double delay, std::function<void()> block, std::source_location origin) {
  return Timer::scheduled(delay, false, [block = std::move(block)](Timer&) { block(); }, RunLoopMode::Common,
                          origin);
}

RunLoop::FailureReporter RunLoop::setFailureReporter(FailureReporter reporter) {
  std::lock_guard lock(reporterMutex_);
  std::swap(reporter, reporter_);
  return reporter;
}

void RunLoop::report(const std::string& what, const std::string& where) {
  FailureReporter reporter;
  {
    std::lock_guard lock(reporterMutex_);
    reporter = reporter_;
  }
  if (reporter) {
    reporter(what, where);
  } else {
    std::fprintf(stderr, "run loop: %s threw: %s\n", where.c_str(), what.c_str());
  }
}

void RunLoop::runReporting(const std::function<void()>& block, const std::string& label) {
  try {
    block();
  } catch (const std::exception& error) {
    report(error.what(), label);
  } catch (...) {
    report("an exception of unknown type", label);
  }
}

void RunLoop::addTimer(std::shared_ptr<Timer> timer) {
  requireMainThread("a run-loop timer");
  timers_.push_back(std::move(timer));
}

void RunLoop::removeTimer(const Timer* timer) {
  requireMainThread("a run-loop timer");
  std::erase_if(timers_, [timer](const auto& t) { return t.get() == timer; });
}

bool RunLoop::runPostedBlocks() {
  std::deque<Posted> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(posted_);
  }
  for (auto& posted : batch) {
    TurnScope turn(false, [&posted] { return originLabel(posted.origin, "posted block"); });
    // A block that throws is reported; the rest of the batch still runs.
    try {
      posted.block();
    } catch (const std::exception& error) {
      report(error.what(), originLabel(posted.origin, "posted block"));
    } catch (...) {
      report("an exception of unknown type", originLabel(posted.origin, "posted block"));
    }
  }
  return !batch.empty();
}

void RunLoop::waitForOutsideWork() {
  // Bounded: a transfer to a server that is gone ends with an error well within it.
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + seconds(5);
  while (outstanding_.load() > 0 && steady_clock::now() < deadline) std::this_thread::sleep_for(milliseconds(1));
}

void RunLoop::reset() {
  // Completions of the last test's outside work are queued by now; drop them without running.
  waitForOutsideWork();
  std::deque<Posted> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(posted_);
  }
  dropped.clear();
  // Invalidating removes each timer from timers_, so go over a copy.
  const auto timers = timers_;
  for (const auto& timer : timers) timer->invalidate();
  timers_.clear();
  tracking_ = false;
  stopped_ = false;
  idle_time::reset();
  resetMainThreadTurns();
}

// The earliest timer due at or before `limit`, in the order of fire date then scheduling.
std::shared_ptr<Timer> RunLoop::nextTimer(double limit) const {
  std::shared_ptr<Timer> best;
  for (const auto& t : timers_) {
    if (!t->isValid() || t->fireDate() > limit) continue;
    if (tracking_ && t->mode() == RunLoopMode::Default) continue;
    if (!best || t->fireDate() < best->fireDate()) best = t;
  }
  return best;
}

bool RunLoop::fireOneDueTimer(double now) {
  auto timer = nextTimer(now);
  if (!timer) return false;
  runTimer(*this, *timer, now);
  return true;
}

void RunLoop::pump() {
  requireMainThread("the main run loop");
  NestedLoopScope nested;
  // Bounded so that a block which keeps re-posting itself cannot hang the caller.
  for (int turn = 0; turn < 100000; ++turn) {
    bool ran = runPostedBlocks();
    ran = fireOneDueTimer(Clock::shared().now()) || ran;
    if (!ran) return;
  }
}

void RunLoop::advance(double seconds) {
  Clock& clock = Clock::shared();
  if (!clock.isManual()) {
    // Real time cannot be moved: let it pass while the loop runs.
    waitUntil([] { return false; }, seconds);
    return;
  }
  NestedLoopScope nested;
  const double target = clock.now() + seconds;
  pump();
  while (auto timer = nextTimer(target)) {
    clock.setNow(timer->fireDate());
    runTimer(*this, *timer, clock.now());
    pump();
  }
  clock.setNow(target);
  pump();
}

bool RunLoop::waitUntil(const std::function<bool()>& condition, double timeoutSeconds) {
  using namespace std::chrono;
  NestedLoopScope nested;
  const auto deadline = steady_clock::now() + duration<double>(timeoutSeconds);
  for (;;) {
    pump();
    if (condition()) return true;
    if (steady_clock::now() >= deadline) return false;
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, milliseconds(5), [this] { return !posted_.empty(); });
  }
}

bool RunLoop::isIdle() const {
  if (outstanding_.load() > 0) return false;
  std::lock_guard lock(mutex_);
  return posted_.empty();
}

void RunLoop::run() {
  using namespace std::chrono;
  NestedLoopScope nested;
  stopped_ = false;
  while (!stopped_) {
    pump();
    if (stopped_) break;
    // Told to skip idle time (IdleTimeSkip.h) and idle: the clock goes to the next timer.
    const double now = Clock::shared().now();
    if (idle_time::skipsUntil() > now && isIdle() && !idle_time::anyHeldWork()) {
      double to = idle_time::skipsUntil();
      if (auto timer = nextTimer(to)) to = timer->fireDate();
      if (to > now) {
        idle_time::skipAhead(to - now);
        continue;
      }
    }
    double wait = 0.05;
    if (auto timer = nextTimer(1e300)) wait = std::clamp(timer->fireDate() - Clock::shared().now(), 0.0, 0.05);
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, duration<double>(wait), [this] { return !posted_.empty() || stopped_; });
  }
}

void RunLoop::stop() {
  post([this] { stopped_ = true; });
}

}  // namespace base
