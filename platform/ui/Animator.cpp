/*
 * Records and times view animations. run builds a ViewAnimation and pushes it on capturing_ while
 * the block runs, so the setters' record calls land in it. It then keeps the animation in recent_,
 * and in running_ with a run-loop timer that completes it after delay + duration.
 * presentationValue reads the newest running animation of a property at the clock's now through
 * progressAt and interpolate. The timer, the immediate switch and cancelAnimations all end in
 * complete, which removes the entry from running_ and calls the completion at most once. A process
 * reset rebuilds the shared animator and turns the switch off.
 */
#include "platform/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Clock.h"
#include "platform/base/ProcessReset.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Timer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/View.h"

namespace ui {
namespace {
// Process-wide switch read by run and presentationValue; the reset in shared turns it off.
bool gFinishImmediately = false;
}

// Linear search comparing the locked weak view with the pointer given; a change whose view is gone
// locks to null.
const ViewAnimation::Change* ViewAnimation::changeOf(const View* view, const std::string& property) const {
  for (const auto& c : changes) {
    if (c.view.lock().get() == view && c.property == property) return &c;
  }
  return nullptr;
}

double ViewAnimation::progressAt(double now) const {
  const double elapsed = now - startTime;
  if (elapsed <= 0) return 0;
  // A zero duration, or a non-repeating animation past its end, is complete. A repeating one keeps
  // cycling.
  if (duration <= 0 || (!repeats() && elapsed >= duration)) return 1;
  // Example with duration 2 and autoreverse: elapsed 3.5 gives cycles 1.75 and t 0.75. The cycle
  // index 1 is odd, so t becomes 0.25 on the way back.
  const double cycles = elapsed / duration;
  double t = cycles - std::floor(cycles);
  if ((options & AnimationOptionAutoreverse) && static_cast<long long>(cycles) % 2 == 1) t = 1 - t;
  // A spring settles like an ease-out curve.
  TimingFunction curve = TimingFunction::EaseOut;
  if (!springDamping) {
    // Bits 16-19 hold the AnimationOptionCurve* value (0 ease-in-out, 1 ease-in, 2 ease-out, 3
    // linear); any other value falls to ease-in-out. Springs skip this and keep ease-out.
    switch ((options >> 16) & 0xF) {
      case 1: curve = TimingFunction::EaseIn; break;
      case 2: curve = TimingFunction::EaseOut; break;
      case 3: curve = TimingFunction::Linear; break;
      default: curve = TimingFunction::EaseInEaseOut; break;
    }
  }
  return applyTimingFunction(curve, t);
}

Animator& Animator::shared() {
  static Animator* animator = [] {
    auto* made = new Animator();  // lives for the process
    // Back to a newly made one, in place: references to it stay good.
    base::registerReset(base::ResetStage::Screens, [made] {
      // Destroying and constructing in place drops every capture, running entry, timer handle and
      // recent entry, and keeps the address already handed out.
      made->~Animator();
      new (made) Animator();
      gFinishImmediately = false;
    });
    return made;
  }();
  return *animator;
}

void Animator::setFinishesImmediately(bool immediately) { gFinishImmediately = immediately; }
bool Animator::finishesImmediately() { return gFinishImmediately; }

std::shared_ptr<ViewAnimation> Animator::run(double duration, double delay, AnimationOptions options,
                                             std::optional<double> springDamping, double springVelocity,
                                             const std::function<void()>& animations,
                                             std::function<void(bool)> completion) {
  auto a = std::make_shared<ViewAnimation>();
  // Negative durations and delays count as zero.
  a->duration = std::max(0.0, duration);
  a->delay = std::max(0.0, delay);
  a->options = options;
  a->springDamping = springDamping;
  a->springVelocity = springVelocity;
  // Because the delay is included, progressAt stays 0 through the delay.
  a->startTime = base::Clock::shared().now() + a->delay;
  a->completion = std::move(completion);

  // The push/pop bracket makes record, through isCapturing, fill this animation. Nested run calls
  // stack, and the innermost one gets the changes made inside it.
  capturing_.push_back(a);
  if (animations) animations();
  capturing_.pop_back();

  recent_.push_back(a);
  // Only the 100 newest are kept; erasing from the front keeps them oldest first.
  if (recent_.size() > 100) recent_.erase(recent_.begin());

  // A repeating animation never completes by itself; it ends when the view's animations are removed.
  std::shared_ptr<base::Timer> timer;
  std::weak_ptr<ViewAnimation> weak = a;
  // The callback holds the animation weakly: once complete has erased it from running_ and nobody
  // else holds it, a late call does nothing.
  auto done = [this, weak] {
    if (auto self = weak.lock()) complete(self, true);
  };
  if (gFinishImmediately) {
    // With the switch on, even a repeating animation is posted to complete on the next turn, with
    // finished true.
    base::RunLoop::main().post(done);
  } else if (!a->repeats()) {
    timer = base::RunLoop::main().after(a->delay + a->duration, done);
  }
  // A repeating animation is stored with a null timer and stays until cancelAnimations ends it.
  running_.emplace_back(a, timer);
  return a;
}

void Animator::performWithoutAnimation(const std::function<void()>& actions) {
  // A counter, so nested calls work; isCapturing is false while it is above zero.
  ++suppressed_;
  if (actions) actions();
  --suppressed_;
}

void Animator::record(View& view, const std::string& property, AnimationValue from, AnimationValue to) {
  if (!isCapturing()) return;
  auto& a = *capturing_.back();
  for (auto& c : a.changes) {
    if (c.view.lock().get() == &view && c.property == property) {
      c.to = std::move(to);  // set twice in one block: the first value is still where it starts
      return;
    }
  }
  // The view is held weakly, so a recorded animation does not keep its view alive.
  a.changes.push_back({view.weak_from_this(), property, std::move(from), std::move(to)});
}

std::vector<std::shared_ptr<const ViewAnimation>> Animator::running() const {
  std::vector<std::shared_ptr<const ViewAnimation>> list;
  for (const auto& [a, timer] : running_) list.push_back(a);
  return list;
}

std::optional<AnimationValue> Animator::presentationValue(const View* view, const std::string& property) const {
  // Animations that finish at once show their end at once.
  if (gFinishImmediately || running_.empty()) return std::nullopt;
  const double now = base::Clock::shared().now();
  // Walks newest first, so the latest animation that changed the property decides. During its
  // delay that animation shows its from value, and once it reaches 1 nothing is returned, even if
  // an older one is still moving.
  for (auto it = running_.rbegin(); it != running_.rend(); ++it) {
    const ViewAnimation& a = *it->first;
    const ViewAnimation::Change* change = a.changeOf(view, property);
    if (!change) continue;
    const double progress = a.progressAt(now);
    // Nothing means the view's own value, already the end value, shows.
    if (progress >= 1) return std::nullopt;
    return interpolate(change->from, change->to, progress);
  }
  return std::nullopt;
}

std::shared_ptr<const ViewAnimation> Animator::lastAnimationOf(const View* view, const std::string& property) const {
  // Searches recent_, so finished and cancelled animations count, back to the last 100 started.
  for (auto it = recent_.rbegin(); it != recent_.rend(); ++it) {
    if ((*it)->changeOf(view, property)) return *it;
  }
  return nullptr;
}

void Animator::cancelAnimations(const View* view) {
  // Collected first because complete later erases from running_. The break keeps each animation in
  // hit only once.
  std::vector<std::shared_ptr<ViewAnimation>> hit;
  for (const auto& [a, timer] : running_) {
    for (const auto& c : a->changes) {
      if (c.view.lock().get() == view) {
        hit.push_back(a);
        break;
      }
    }
  }
  for (auto& a : hit) {
    // The completion hears of it on a later turn, as the platform does.
    for (auto& [r, timer] : running_) {
      // Stopping the timer keeps it from completing the animation with finished true before the
      // posted call reports false.
      if (r == a && timer) timer->invalidate();
    }
    // The lambda holds a strong reference, so the animation lives until its completion has run.
    base::RunLoop::main().post([this, a] { complete(a, false); });
    for (auto& [r, timer] : running_) {
      // Only the timer handle is dropped. The entry stays in running_ until the posted complete
      // erases it, so presentationValue can still show it until then.
      if (r == a) timer.reset();
    }
  }
}

void Animator::complete(const std::shared_ptr<ViewAnimation>& a, bool finished) {
  // The done flag makes repeat calls do nothing: a timer, a posted finish and a cancellation may
  // all arrive, and only the first decides finished.
  if (a->done) return;
  a->done = true;
  a->finished = finished;
  std::erase_if(running_, [&](const auto& entry) { return entry.first == a; });
  if (a->completion) {
    // Moved out and cleared before the call, so the completion runs once and may start new
    // animations while it runs.
    auto completion = std::move(a->completion);
    a->completion = nullptr;
    completion(finished);
  }
}

}  // namespace ui
