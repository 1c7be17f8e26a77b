/*
 * Keeps a layer's running animations and answers what they show now. addAnimation stores a clone
 * under a key, replacing any entry with that key, and arranges finish through a main-run-loop
 * timer (or the next turn when animations finish immediately). finish marks the entry done, drops
 * it if it is removed on completion, and calls didStop(true). Removal invalidates the timer and
 * posts didStop(false) for a later turn. presentationValue combines the entries by fill mode.
 * Transform changes are also recorded with the Animator so view animations can carry them.
 */
#include "platform/ui/Layer.h"

#include <algorithm>

#include "platform/base/Clock.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Timer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Animator.h"

namespace ui {
namespace {
// The name view animations record a change of the layer's transform under.
constexpr const char* kTransformProperty = "layer.transform";
}  // namespace

// No timer of this layer fires after it is gone.
Layer::~Layer() {
  for (auto& r : animations_) {
    if (r.timer) r.timer->invalidate();
  }
}

void Layer::setTransform(const Transform3D& transform) {
  // Only a layer with an owner view records the change, old value and new.
  if (owner_) Animator::shared().record(*owner_, kTransformProperty, transform_, transform);
  transform_ = transform;
}

Transform3D Layer::presentationTransform() const {
  std::optional<AnimationValue> value = presentationValue("transform");
  // An explicit layer animation of "transform" wins over a recorded view animation; with neither,
  // the model transform shows.
  if (!value && owner_) value = Animator::shared().presentationValue(owner_, kTransformProperty);
  if (const auto* t = value ? std::get_if<Transform3D>(&*value) : nullptr) return *t;
  return transform_;
}

void Layer::addAnimation(const std::shared_ptr<Animation>& animation, std::string key) {
  if (!animation) return;
  // Generated keys count per layer: "animation-1", "animation-2", and so on.
  if (key.empty()) key = "animation-" + std::to_string(++generatedKeys_);
  // A replaced animation stops unfinished.
  removeAnimationForKey(key);

  Running r;
  r.key = key;
  r.animation = animation->clone();
  // A negative beginTime is treated as 0, starting now.
  r.startTime = base::Clock::shared().now() + std::max(0.0, r.animation->beginTime);
  if (r.animation->didStart) base::RunLoop::main().post(r.animation->didStart);

  std::weak_ptr<Layer> weak = weak_from_this();
  // finish matches this pointer too, so a late timer of a replaced animation with the same key
  // cannot finish its successor.
  const Animation* which = r.animation.get();
  // Holds the layer weakly, so a pending end keeps no layer alive.
  auto done = [weak, key, which] {
    if (auto self = weak.lock()) self->finish(key, which);
  };
  // Infinite animations get no timer and end only when removed.
  if (Animator::finishesImmediately() && !r.animation->isInfinite()) {
    base::RunLoop::main().post(done);
  } else if (!r.animation->isInfinite()) {
    // The delay is the start offset plus the active duration: beginTime 0.5 and active duration 1
    // give 1.5 s.
    r.timer = base::RunLoop::main().after(r.startTime - base::Clock::shared().now() + r.animation->activeDuration(),
                                          done);
  }
  animations_.push_back(std::move(r));
}

std::shared_ptr<const Animation> Layer::animationForKey(const std::string& key) const {
  for (const auto& r : animations_) {
    if (r.key == key) return r.animation;
  }
  return nullptr;
}

std::vector<std::string> Layer::animationKeys() const {
  std::vector<std::string> keys;
  for (const auto& r : animations_) keys.push_back(r.key);
  return keys;
}

std::optional<double> Layer::startTimeForKey(const std::string& key) const {
  for (const auto& r : animations_) {
    if (r.key == key) return r.startTime;
  }
  return std::nullopt;
}

void Layer::removeAnimationForKey(const std::string& key) {
  auto it = std::find_if(animations_.begin(), animations_.end(), [&](const Running& r) { return r.key == key; });
  if (it == animations_.end()) return;
  // The entry leaves the list before stop runs.
  Running r = std::move(*it);
  animations_.erase(it);
  stop(std::move(r), false);
}

void Layer::removeAllAnimations() {
  auto all = std::move(animations_);
  // Left in a known empty state after the move.
  animations_.clear();
  for (auto& r : all) stop(std::move(r), false);
}

void Layer::finish(const std::string& key, const Animation* which) {
  auto it = std::find_if(animations_.begin(), animations_.end(),
                         [&](const Running& r) { return r.key == key && r.animation.get() == which; });
  // A finished entry kept for its fill is not finished twice.
  if (it == animations_.end() || it->finished) return;
  it->finished = true;
  it->timer.reset();
  // Taken before the erase so didStop stays reachable.
  auto animation = it->animation;
  if (animation->removedOnCompletion) animations_.erase(it);
  if (animation->didStop) animation->didStop(true);
}

void Layer::stop(Running r, bool finished) {
  if (r.timer) r.timer->invalidate();
  // A finished entry has already reported.
  if (r.finished || !r.animation->didStop) return;
  // The platform tells the delegate on a later turn, never inside the removing call.
  auto callback = r.animation->didStop;
  base::RunLoop::main().post([callback, finished] { callback(finished); });
}

double Layer::presentationNumber(const std::string& keyPath, double modelValue) const {
  const std::optional<AnimationValue> value = presentationValue(keyPath);
  const double* number = value ? std::get_if<double>(&*value) : nullptr;
  return number ? *number : modelValue;
}

std::optional<AnimationValue> Layer::presentationValue(const std::string& keyPath) const {
  const double now = base::Clock::shared().now();
  std::optional<AnimationValue> value;
  for (const auto& r : animations_) {
    const Animation& a = *r.animation;
    const double local = now - r.startTime;
    // A finished entry counts as after even if the clock has not reached its end.
    const bool before = local < 0, after = r.finished || local >= a.activeDuration();
    if (before && a.fillMode != FillMode::Backwards && a.fillMode != FillMode::Both) continue;
    if (after && a.fillMode != FillMode::Forwards && a.fillMode != FillMode::Both) continue;
    // Entries are visited in insertion order, so the last one that has a value for the key path
    // decides.
    if (auto v = a.valueAt(keyPath, local)) value = v;  // later animations win
  }
  return value;
}

}  // namespace ui
